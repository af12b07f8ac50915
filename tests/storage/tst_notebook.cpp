/*
 * Runs the SQL statements of BookSql against real notebook files through the global data module. A
 * test usually fills a file with NotebookBuilder in an inner scope, opens it with OpenNotebook,
 * then sets, binds and runs statements on qry_MP or qry_MPTmp. Both queries work inside the
 * transaction trn_MP, so written rows must be committed before readBook, which looks from another
 * connection, can see them. Literal ids in the tests are AIDs, which count up from 1 in the order
 * the rows were added.
 */
#include "storage/notebook_statements.h"
#include "support/dm_fixture.h"
#include "support/notebook_builder.h"

#include <QtTest>

using namespace mp;
using namespace mp::test;

// Runs every statement on BOOK through the data module's queries.
class TestNotebook : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before and cleanup after each test function, and for data-driven tests
    // around each row, so no notebook carries over from one case to the next.
    void init();
    void cleanup();
    void opensTrimmedPathWithSpacesAndChinese();
    void checkRejectsFilesThatAreNoNotebooks_data();
    void checkRejectsFilesThatAreNoNotebooks();
    void recycleBinLookupIsExact();
    void topLevelIgnoresCaseChildrenAreBytewise();
    void countsChildren();
    void readsBody();
    void nodeCommandStatementsWriteRows();
    void lastInsertIdSurvivesOtherStatements();
    void titleSearch_data();
    void titleSearch();
    void bodySearch_data();
    void bodySearch();
    void lookupStatements();
    void ancestorPath();
    void failedWriteLeavesBookAsItWas();
    void statementStartsTransactionOnlyWhenInactive();
    void emptyTextBindsAsTextNotNull();

private:
    QStringList column(SqlQuery &query, const QString &name);
    std::unique_ptr<DmFixture> f;
    // Only the name is set in init. The file comes into being when a test builds or writes it.
    QString path;
};

void TestNotebook::init()
{
    f = std::make_unique<DmFixture>();
    QVERIFY(f->create());
    path = f->file("notes.db");
}

void TestNotebook::cleanup()
{
    f.reset();
}

// Walks the whole result from the first record, wherever the cursor stood, and leaves it at the
// end. The query must already be open.
QStringList TestNotebook::column(SqlQuery &query, const QString &name)
{
    QStringList values;
    for (query.first(); !query.eof(); query.next())
        values << query.text(name);
    return values;
}

void TestNotebook::opensTrimmedPathWithSpacesAndChinese()
{
    const QString folder = f->file("我的 笔记");
    // The folder has to exist before the builder can create a file in it.
    QDir().mkpath(folder);
    const QString file = folder + "/代码 片段.db";
    {
        NotebookBuilder nb(file);
        nb.add(0, "A");
    }
    // Blanks and tabs around the path are dropped, while those inside the folder and file names
    // stay.
    dm->OpenNotebook("  " + file + " \t");
    QCOMPARE(dm->NotebookPath(), file);
    QVERIFY(dm->con_MP.connected());
    dm->CheckNotebookFile();
    dm->qry_MP.setSql(BookSql::SelectTopLevel);
    dm->qry_MP.open();
    QCOMPARE(column(dm->qry_MP, "DIRTEXT"), QStringList({"A"}));
}

void TestNotebook::checkRejectsFilesThatAreNoNotebooks_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("error");
    // Repeated 40 times, the 38 bytes make 1520, more than the 100-byte header by which SQLite
    // knows its files.
    QTest::newRow("text file") << QByteArray("just some text, not a database at all\n").repeated(40)
                               << "file is not a database";
    // Empty content is a marker: the test then builds a valid database and removes its BOOK table.
    QTest::newRow("SQLite without BOOK") << QByteArray() << "no such table: BOOK";
}

void TestNotebook::checkRejectsFilesThatAreNoNotebooks()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, error);
    if (content.isEmpty()) {
        NotebookBuilder nb(path);
        nb.exec("DROP TABLE BOOK");
        nb.exec("CREATE TABLE OTHER (X INTEGER)");
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // Stays empty if neither call throws, and then the comparison at the end fails. Either call
    // may be the one that raises the error.
    QString message;
    try {
        dm->OpenNotebook(path);
        dm->CheckNotebookFile();
    } catch (const Failure &failure) {
        message = failure.message();
    }
    QCOMPARE(message, error);
}

void TestNotebook::recycleBinLookupIsExact()
{
    {
        NotebookBuilder nb(path);
        // The title ends in a blank, which the lookup must not trim away.
        nb.add(0, "文档回收站 ");
    }
    dm->OpenNotebook(path);
    dm->qry_MP.setSql(BookSql::FindRecycleBin);
    dm->qry_MP.bind("D", BookSql::RecycleBinTitle);
    dm->qry_MP.open();
    QCOMPARE(dm->qry_MP.recordCount(), 0); // a blank after the title is another title

    dm->qry_MP.setSql(BookSql::InsertRecycleBin);
    dm->qry_MP.bind("P", -1);
    dm->qry_MP.bind("I", -1);
    dm->qry_MP.bind("D", BookSql::RecycleBinTitle);
    dm->qry_MP.execSql();
    // Without the commit, readBook below would not see the new row.
    dm->trn_MP.commit();

    dm->qry_MP.setSql(BookSql::FindRecycleBin);
    dm->qry_MP.bind("D", BookSql::RecycleBinTitle);
    dm->qry_MP.open();
    QCOMPARE(dm->qry_MP.recordCount(), 1);
    const auto rows = readBook(path);
    QCOMPARE(rows.last().PID, -1);
    QCOMPARE(rows.last().ISDIR, -1);
    // The insert sets neither body nor syntax, so both columns stay NULL.
    QVERIFY(rows.last().CONTENTCN.isNull());
    QVERIFY(rows.last().SYNTAX.isNull());
}

void TestNotebook::topLevelIgnoresCaseChildrenAreBytewise()
{
    {
        NotebookBuilder nb(path);
        // b goes in before B, so the two orders can be told apart: ignoring case they are equal
        // and b stays first, while bytewise B (0x42) comes before a (0x61) and b (0x62).
        nb.add(0, "b");
        nb.add(0, "B");
        nb.add(0, "a");
        nb.add(-1, "文档回收站");
        const qint32 parent = nb.addDir(0, "parent");
        nb.add(parent, "b");
        nb.add(parent, "B");
        nb.add(parent, "a");
        // Neither 0 nor -1 is its parent, so the row must not show up at the top level.
        nb.add(7777, "elsewhere");
    }
    dm->OpenNotebook(path);
    dm->qry_MP.setSql(BookSql::SelectTopLevel);
    dm->qry_MP.open();
    QCOMPARE(column(dm->qry_MP, "DIRTEXT"), QStringList({"a", "b", "B", "parent", "文档回收站"}));

    dm->qry_MP.setSql(BookSql::SelectChildren);
    // The folder "parent" was the fifth row added, so its AID is 5.
    dm->qry_MP.bind("P", 5);
    dm->qry_MP.open();
    QCOMPARE(column(dm->qry_MP, "DIRTEXT"), QStringList({"B", "a", "b"}));
    QCOMPARE(column(dm->qry_MP, "PID"), QStringList({"5", "5", "5"}));
}

void TestNotebook::countsChildren()
{
    {
        NotebookBuilder nb(path);
        const qint32 parent = nb.addDir(0, "p");
        nb.add(parent, "x");
        nb.add(parent, "y");
    }
    dm->OpenNotebook(path);
    dm->qry_MP.setSql(BookSql::CountChildren);
    dm->qry_MP.bind("P", 1);
    dm->qry_MP.open();
    QCOMPARE(dm->qry_MP.integer("C"), 2);
    // The statement stays set, so a new value and another open are enough. A node without children
    // still yields one record, with the count 0.
    dm->qry_MP.bind("P", 2);
    dm->qry_MP.open();
    QCOMPARE(dm->qry_MP.integer("C"), 0);
}

void TestNotebook::readsBody()
{
    {
        NotebookBuilder nb(path);
        nb.add(0, "code", "int main() {}\n", "C++");
        // Added without a body, so CONTENTCN is NULL, which is not the same as an empty body.
        nb.add(0, "never saved");
    }
    dm->OpenNotebook(path);
    dm->qry_MP.setSql(BookSql::SelectBody);
    dm->qry_MP.bind("A", 1);
    dm->qry_MP.open();
    QCOMPARE(dm->qry_MP.text("CONTENTCN"), QString("int main() {}\n"));
    QCOMPARE(dm->qry_MP.text("SYNTAX"), QString("C++"));
    dm->qry_MP.bind("A", 2);
    dm->qry_MP.open();
    // Asks for the field itself, because the point is NULL and not how it reads as text.
    QVERIFY(dm->qry_MP.field("CONTENTCN").isNull());
}

void TestNotebook::nodeCommandStatementsWriteRows()
{
    {
        NotebookBuilder nb(path);
        // Gets AID 1 and "top" gets AID 2; the steps below rely on both numbers.
        nb.add(-1, "文档回收站", QVariant(), QString(), -1);
        nb.add(0, "top");
    }
    dm->OpenNotebook(path);
    SqlQuery &q = dm->qry_MPTmp;
    // Takes no parent: the statement itself puts the row at the top level, with PID 0.
    q.setSql(BookSql::InsertTopLevelSibling);
    q.bind("D", "new top");
    q.bind("S", "SQL");
    q.execSql();
    // Read before the next insert, which would replace it.
    const qint32 top = dm->GetLastInsertAID();
    QCOMPARE(top, 3);

    q.setSql(BookSql::InsertChild);
    q.bind("P", top);
    q.bind("I", 0);
    q.bind("D", "child");
    q.bind("S", "Text");
    q.execSql();
    const qint32 child = dm->GetLastInsertAID();
    // The new row now has a child, so it is marked as a folder. ISDIR becomes 1, as the row check
    // at the end shows.
    q.setSql(BookSql::SetIsDir);
    q.bind("A", top);
    q.execSql();

    q.setSql(BookSql::InsertSibling);
    q.bind("P", top);
    q.bind("I", 0);
    q.bind("D", "sibling");
    q.bind("S", "JS");
    q.execSql();
    const qint32 sibling = dm->GetLastInsertAID();

    q.setSql(BookSql::Rename);
    q.bind("D", "renamed");
    q.bind("S", "Pascal");
    q.bind("A", sibling);
    q.execSql();

    // Moves the child under the recycle bin, row 1. Its old parent keeps ISDIR 1, since SetParent
    // touches only the moved row.
    q.setSql(BookSql::SetParent);
    q.bind("P", 1);
    q.bind("A", child);
    q.execSql();
    q.setSql(BookSql::ClearIsDir);
    q.bind("A", 2);
    q.execSql();

    q.setSql(BookSql::SaveBody);
    q.bind("C", "body text");
    q.bind("S", "JS");
    // This statement calls its key parameter AID, where the others here use A.
    q.bind("AID", sibling);
    q.execSql();
    dm->trn_MP.commit();

    const auto rows = readBook(path);
    QCOMPARE(rows.size(), 5);
    // The index is one less than the AID. The extra parentheses keep the macro from splitting the
    // braces at their commas.
    QCOMPARE(rows.at(2), (BookRow{3, 0, 1, "new top", QVariant(), "SQL"}));
    QCOMPARE(rows.at(3), (BookRow{4, 1, 0, "child", QVariant(), "Text"}));
    QCOMPARE(rows.at(4), (BookRow{5, 3, 0, "renamed", "body text", "JS"}));
    QCOMPARE(rows.at(1).ISDIR, 0);
    QVERIFY(rows.at(2).CONTENTCN.isNull());
}

void TestNotebook::lastInsertIdSurvivesOtherStatements()
{
    {
        // A builder that adds nothing still leaves a file with an empty BOOK table.
        NotebookBuilder nb(path);
    }
    dm->OpenNotebook(path);
    QCOMPARE(dm->GetLastInsertAID(), -1); // empty BOOK: no row to read it from
    dm->qry_MPTmp.setSql(BookSql::InsertTopLevelSibling);
    dm->qry_MPTmp.bind("D", "x");
    dm->qry_MPTmp.bind("S", "");
    dm->qry_MPTmp.execSql();
    // An update and a commit come between the insert and the read, and neither may change the id.
    dm->qry_MPTmp.setSql(BookSql::SetIsDir);
    dm->qry_MPTmp.bind("A", 1);
    dm->qry_MPTmp.execSql();
    dm->trn_MP.commit();
    QCOMPARE(dm->GetLastInsertAID(), 1);
}

// Shared by the title and body searches. Each row stands for one case, so a new row has to be
// checked against the expected lists of both.
static void addSearchRows(NotebookBuilder &nb)
{
    nb.add(0, "Alpha Beta", "select * from t", "SQL");
    nb.add(0, "alpha beta", "Alpha body", "Text"); // same title but other case
    nb.add(0, "ALPHA", "");                        // empty body: never a title hit
    nb.add(0, "alphanull");                        // NULL body
    nb.add(0, "blanks", "   \t");                  // TRIM only strips blanks: tab stays
    nb.add(0, "only blanks", "     ");
    nb.add(0, "O'Brien", "it's here");
    nb.add(0, "100% sure", "50% off");
    nb.add(0, "a_b", "x_y");
    nb.add(0, "中文标题", "中文内容");
}

void TestNotebook::titleSearch_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("titles");
    // ALPHA and alphanull match by title too, but drop out because their bodies are empty or NULL.
    QTest::newRow("two letters any case") << "al" << QStringList({"Alpha Beta", "alpha beta"});
    QTest::newRow("apostrophe literal") << "o'b" << QStringList({"O'Brien"});
    // Matches any title, so the list shows the body filter alone: seven of the ten rows remain,
    // without ALPHA, alphanull and "only blanks". They come in bytewise order.
    QTest::newRow("percent is a wildcard")
        << "%" << QStringList({"100% sure", "Alpha Beta", "O'Brien", "a_b", "alpha beta", "blanks", "中文标题"});
    // The underscore also stands for the blank in "Alpha Beta", between the a and the B.
    QTest::newRow("underscore is a wildcard") << "a_b" << QStringList({"Alpha Beta", "a_b", "alpha beta"});
    QTest::newRow("underscore matches any") << "o_b" << QStringList({"O'Brien"});
    QTest::newRow("Chinese") << "中文" << QStringList({"中文标题"});
    QTest::newRow("nothing") << "zzz" << QStringList();
}

void TestNotebook::titleSearch()
{
    QFETCH(QString, text);
    QFETCH(QStringList, titles);
    {
        NotebookBuilder nb(path);
        addSearchRows(nb);
    }
    dm->OpenNotebook(path);
    dm->qry_MP.setSql(BookSql::TitleSearch);
    dm->qry_MP.bind("C", QLatin1String(""));
    // likePattern leaves % and _ working as wildcards, as the data rows expect, unlike the title
    // index, which takes them literally.
    dm->qry_MP.bind("T", BookSql::likePattern(text));
    dm->qry_MP.open();
    QCOMPARE(column(dm->qry_MP, "DIRTEXT"), titles);
}

void TestNotebook::bodySearch_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("titles");
    // Only the body counts: "Alpha body" is found, while rows with "alpha" just in the title are
    // not.
    QTest::newRow("case ignored, one per row") << "alp" << QStringList({"alpha beta"});
    QTest::newRow("apostrophe literal") << "it's" << QStringList({"O'Brien"});
    QTest::newRow("percent wildcard") << "0%" << QStringList({"100% sure"});
    QTest::newRow("underscore wildcard") << "x_y" << QStringList({"a_b"});
    QTest::newRow("Chinese") << "内" << QStringList({"中文标题"});
}

void TestNotebook::bodySearch()
{
    QFETCH(QString, text);
    QFETCH(QStringList, titles);
    {
        NotebookBuilder nb(path);
        addSearchRows(nb);
    }
    dm->OpenNotebook(path);
    dm->qry_MP.setSql(BookSql::BodySearch);
    dm->qry_MP.bind("T", BookSql::likePattern(text));
    dm->qry_MP.open();
    QCOMPARE(column(dm->qry_MP, "DIRTEXT"), titles);
}

void TestNotebook::lookupStatements()
{
    {
        NotebookBuilder nb(path);
        const qint32 a = nb.addDir(0, "A");
        const qint32 b = nb.addDir(a, " Same ");
        nb.add(b, "same", "body", "Java");
    }
    dm->OpenNotebook(path);
    dm->qry_MP.setSql(BookSql::SelectByTitle);
    // Matches both " Same " and "same", so case and outer blanks are ignored.
    dm->qry_MP.bind("D", "SAME");
    dm->qry_MP.open();
    QCOMPARE(dm->qry_MP.recordCount(), 2);

    dm->qry_MP.setSql(BookSql::SelectById);
    dm->qry_MP.bind("A", 3);
    dm->qry_MP.open();
    QCOMPARE(dm->qry_MP.text("CONTENTCN"), QString("body"));
    QCOMPARE(dm->qry_MP.integer("PID"), 2);

    dm->qry_MPTmp.setSql(BookSql::SelectParentAndTitle);
    dm->qry_MPTmp.bind("A", 2);
    dm->qry_MPTmp.open();
    QCOMPARE(dm->qry_MPTmp.integer("PID"), 1);
    // The blanks are ignored only for matching; the title comes back as it was stored.
    QCOMPARE(dm->qry_MPTmp.text("DIRTEXT"), QString(" Same "));

    dm->qry_MPTmp.setSql(BookSql::SelectIdByTitle);
    dm->qry_MPTmp.bind("D", "same");
    dm->qry_MPTmp.open();
    QCOMPARE(column(dm->qry_MPTmp, "AID"), QStringList({"2", "3"}));

    dm->qry_MPTmp.setSql(BookSql::SelectEntry);
    dm->qry_MPTmp.bind("A", 3);
    dm->qry_MPTmp.open();
    QCOMPARE(dm->qry_MPTmp.text("SYNTAX"), QString("Java"));
}

void TestNotebook::ancestorPath()
{
    qint32 a, b, c, bin, binned, loop;
    {
        NotebookBuilder nb(path);
        a = nb.addDir(0, "A");
        b = nb.addDir(a, "B");
        c = nb.add(b, "C");
        bin = nb.add(-1, "文档回收站", QVariant(), QString(), -1);
        binned = nb.add(bin, "old");
        loop = nb.add(0, "loop");
        // Makes the row its own parent. The single arg call fills both places of %1.
        nb.exec(QString("UPDATE BOOK SET PID = %1 WHERE AID = %1").arg(loop));
    }
    dm->OpenNotebook(path);
    // The path includes the node asked for, so passing the parent of a node tells where that node
    // lies.
    QCOMPARE(dm->GetAncestorPath(b), QString("A >> B")); // the parent of C
    // 0 and -1 are the parent values of top-level rows, not nodes, so the path is empty.
    QCOMPARE(dm->GetAncestorPath(0), QString());
    QCOMPARE(dm->GetAncestorPath(-1), QString());
    QCOMPARE(dm->GetAncestorPath(bin), QString("文档回收站"));
    QCOMPARE(dm->GetAncestorPath(9999), QString()); // missing row ends the walk
    // The title appears once: the walk has to notice the cycle and stop instead of circling
    // forever.
    QCOMPARE(dm->GetAncestorPath(loop), QString("loop"));
    Q_UNUSED(c);
    Q_UNUSED(binned);
}

void TestNotebook::failedWriteLeavesBookAsItWas()
{
    {
        NotebookBuilder nb(path);
        nb.add(0, "keep", "body", "Text");
        // Refuses just the rename to "boom", so the insert before it succeeds. ABORT undoes only
        // the failing statement and leaves the transaction open with the insert still in it.
        nb.exec("CREATE TRIGGER refuse BEFORE UPDATE ON BOOK WHEN NEW.DIRTEXT = 'boom' "
                "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    const auto before = readBook(path);
    dm->OpenNotebook(path);
    QString message;
    try {
        dm->qry_MPTmp.setSql(BookSql::InsertChild);
        dm->qry_MPTmp.bind("P", 1);
        dm->qry_MPTmp.bind("I", 0);
        dm->qry_MPTmp.bind("D", "child");
        dm->qry_MPTmp.bind("S", "Text");
        dm->qry_MPTmp.execSql();
        dm->qry_MPTmp.setSql(BookSql::Rename);
        dm->qry_MPTmp.bind("D", "boom");
        dm->qry_MPTmp.bind("S", "Text");
        dm->qry_MPTmp.bind("A", 1);
        // Throws here, so the commit below is skipped and the handler rolls back the insert made
        // earlier.
        dm->qry_MPTmp.execSql();
        dm->trn_MP.commit();
    } catch (const Failure &failure) {
        message = failure.message();
        dm->trn_MP.rollback();
    }
    QCOMPARE(message, QString("refused"));
    QVERIFY(!dm->trn_MP.active());
    // Closes the connection first, so the comparison shows what is really in the file.
    dm->con_MP.disconnect();
    QCOMPARE(readBook(path), before);
}

void TestNotebook::statementStartsTransactionOnlyWhenInactive()
{
    {
        NotebookBuilder nb(path);
        nb.add(0, "a");
    }
    dm->OpenNotebook(path);
    QVERIFY(!dm->trn_MP.active());
    dm->qry_MP.setSql(BookSql::SelectTopLevel);
    // Even a plain select starts the transaction, if none is active.
    dm->qry_MP.open();
    QVERIFY(dm->trn_MP.active());
    dm->qry_MPTmp.setSql(BookSql::Rename);
    dm->qry_MPTmp.bind("D", "b");
    dm->qry_MPTmp.bind("S", "");
    dm->qry_MPTmp.bind("A", 1);
    // Joins the transaction that the select on the other query began, so one commit ends the work
    // of both.
    dm->qry_MPTmp.execSql();
    // Not yet committed: another connection still sees the old title.
    QCOMPARE(readBook(path).first().DIRTEXT, QString("a"));
    dm->trn_MP.commit();
    QVERIFY(!dm->trn_MP.active());
    QCOMPARE(readBook(path).first().DIRTEXT, QString("b"));
}

void TestNotebook::emptyTextBindsAsTextNotNull()
{
    {
        NotebookBuilder nb(path);
        nb.add(0, "a", "body", "Text");
    }
    dm->OpenNotebook(path);
    dm->qry_MPTmp.setSql(BookSql::SaveBody);
    // A null QString must be stored as empty text, because NULL in this column stands for no body
    // at all.
    dm->qry_MPTmp.bind("C", QString());
    dm->qry_MPTmp.bind("S", QString());
    dm->qry_MPTmp.bind("AID", 1);
    dm->qry_MPTmp.execSql();
    dm->trn_MP.commit();
    const auto row = readBook(path).first();
    // Checked separately, because NULL also turns into an empty string in toString and the next
    // comparison would not notice it.
    QVERIFY(!row.CONTENTCN.isNull());
    QCOMPARE(row.CONTENTCN.toString(), QString(""));
    QVERIFY(!row.SYNTAX.isNull());
}

QTEST_MAIN(TestNotebook)
#include "tst_notebook.moc"
