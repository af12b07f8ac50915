// The notebook service on a test notebook, without any window: what each
// call returns, what BOOK holds afterwards, and the stage a failure leaves.

#include "storage/branch_files.h"
#include "storage/notebook_service.h"
#include "storage/notebook_statements.h"
#include "storage/u_dm.h"
#include "support/chosen_node.h"
#include "support/damaged_file.h"
#include "support/dm_fixture.h"
#include "support/file_replacer.h"
#include "support/notebook_builder.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

using namespace mp;
using mp::test::BookRow;
using mp::test::DmFixture;
using mp::test::NotebookBuilder;
using mp::test::readBook;
using mp::test::readTable;

namespace {

// A data module with the service on a small notebook:
//   1 "Folder" (ISDIR 1) > 3 "b", 4 "B", 5 "a";  2 "Note"
struct ServiceFixture {
    DmFixture f;
    QString path;
    NotebookService *service = nullptr; // the data module's own
    QString connectOptions;             // Qt's SQLite options for the notebook connection

    // `change` runs on the notebook file before the service opens it.
    bool open(const QString &change = QString())
    {
        // The path is set before the notebook is built, because rows(), node(), bin() and failOn()
        // all work on the file at this path and not through the service.
        path = f.file("book.db");
        service = f.openNotebook(
            path,
            [&change](NotebookBuilder &nb) {
                // The order of these calls fixes the row ids: folder 1, "Note" 2, "b" 3, "B" 4,
                // "a" 5. The tests use the numbers directly, so a row added here has to go last,
                // and even then the ids expected for new rows (6 and up) would shift.
                const qint64 folder = nb.addDir(0, "Folder");
                nb.add(0, "Note", "note body", "SQL");
                nb.add(folder, "b", "small b", "Text");
                nb.add(folder, "B", "capital B", "C++");
                // The one row with a NULL body, for the cases where "no body" and "empty body"
                // could be mixed up.
                nb.add(folder, "a", QVariant(), QString());
                if (!change.isEmpty())
                    nb.exec(change);
            },
            connectOptions);
        return service != nullptr;
    }
    // Makes the statements that fire the trigger ("BEFORE INSERT ON BOOK")
    // fail.
    void failOn(const QString &when)
    {
        // ABORT undoes only the statement that fired the trigger and leaves the transaction open.
        // What earlier statements of the same command wrote is therefore still pending, and the
        // service has to roll it back itself.
        NotebookBuilder(path).exec("CREATE TRIGGER fail " + when
                                   + " BEGIN SELECT RAISE(ABORT, 'refused by test'); END");
    }
    // Reads whatever file is at the path now. After a rename this is the replacement, even while
    // the service still holds the old file open.
    QVector<BookRow> rows() const { return readBook(path); }
    // A row as the tree would show it now.
    ChosenNode node(RowId aid) const { return test::chosenRow(path, aid); }
    // The recycle bin, added by listing the top level when it is missing.
    ChosenNode bin()
    {
        // TopLevel adds the bin when it is missing, so this call can write a row. Tests that
        // compare BOOK before and after a command, or count on the next free id, have to call
        // bin() first.
        int step = 0;
        service->TopLevel(step);
        for (const BookRow &row : rows())
            if (row.DIRTEXT == BookSql::RecycleBinTitle)
                return node(row.AID);
        return {};
    }
    // The bytes of another notebook, whose one row is "gamma".
    QByteArray anotherNotebook() const
    {
        // Built as a real notebook of its own, so that the bytes put over the first one form a
        // file the service can open and write to.
        const QString other = f.file("other.db");
        NotebookBuilder(other).add(0, "gamma", "gamma body", "Text");
        return test::fileBytes(other);
    }
    QStringList titles(const QVector<BookNode> &nodes) const
    {
        QStringList list;
        for (const BookNode &node : nodes)
            list << node.title;
        return list;
    }
};

} // namespace

// Most tests follow one path: open the small notebook, take nodes as the tree would show them, let
// another connection change the file where the case needs it, call the service, then compare the
// rows at the path. Many also check that trn_MP is inactive, since the service and other users of
// the data module share that transaction.
class TestNotebookService : public QObject {
    Q_OBJECT
private slots:
    void damagedFileFailsAsDamagedAndIsNoticedOnce_data();
    void damagedFileFailsAsDamagedAndIsNoticedOnce();
    void topLevelAddsTheRecycleBinOnce();
    void failedTopLevelKeepsTheCommittedBin();
    void childrenAndCounts();
    void nodeCommandsWriteTheirRows();
    void failedCommandLeavesBookAsBefore_data();
    void failedCommandLeavesBookAsBefore();
    void searchesAndLookups();
    void bodyIsHandedOverAsTheDriverReadsIt_data();
    void bodyIsHandedOverAsTheDriverReadsIt();
    void saveAndDropWriteAndCommit();
    void noTransactionOutlivesACall();
    void openAddsTheTreeIndexes_data();
    void openAddsTheTreeIndexes();
    void saveWritesOnlyTheNodeItRead_data();
    void saveWritesOnlyTheNodeItRead();
    void dropRefusesACycleInTheFile();
    void replacementDuringASearchIsSeenByTheNextCommand();
    void writeCommittedWhileReplacedFails();
    void writesToARowDeletedElsewhereFail_data();
    void writesToARowDeletedElsewhereFail();
    void rowIdsBeyond32Bits_data();
    void rowIdsBeyond32Bits();
};

void TestNotebookService::damagedFileFailsAsDamagedAndIsNoticedOnce_data()
{
    QTest::addColumn<QString>("file"); // see damageFile; "no BOOK": a sound database without the table
    QTest::addColumn<bool>("damaged"); // SQLite calls it damaged
    QTest::newRow("truncated") << "truncated" << true;
    QTest::newRow("not SQLite") << "not SQLite" << true;
    QTest::newRow("no BOOK") << "no BOOK" << false;
}

void TestNotebookService::damagedFileFailsAsDamagedAndIsNoticedOnce()
{
    QFETCH(QString, file);
    QFETCH(bool, damaged);
    DmFixture f;
    f.create();
    const QString path = f.file("damaged.db");
    {
        NotebookBuilder nb(path);
        // Three hundred rows of some hundred bytes each fill many pages, so a truncated file
        // really lacks part of the table.
        for (int i = 0; i < 300; ++i)
            nb.add(0, QString::number(i), QString("body %1 ").arg(i).repeated(60));
        // The file stays a sound database, yet the statements on BOOK fail. That must come out as
        // a plain Failure, without a notice about damage.
        if (file == "no BOOK")
            nb.exec("ALTER TABLE BOOK RENAME TO OTHER");
    }
    QVERIFY(file == "no BOOK" || test::damageFile(path, file));
    NotebookService &service = dm->Notebook();
    QStringList notices;
    // Collects the path of each notice, so the list shows both how often the user would be told
    // and about which file.
    service.SetDamagedNotice([&notices](const QString &noticed) { notices << noticed; });
    // Each read after the first that fails is told no more.
    const auto readAll = [&service] {
        int failures = 0;
        int damage = 0;
        for (const std::function<void()> &read :
             std::initializer_list<std::function<void()>>{[&] { service.CheckFile(); },
                                                          [&] {
                                                              int step = 0;
                                                              service.TopLevel(step);
                                                          },
                                                          [&] { service.Body(1); }}) {
            // FileDamaged is caught ahead of Failure so that the two kinds are counted apart; each
            // read adds to one counter at most.
            try {
                read();
            } catch (const FileDamaged &) {
                ++damage;
            } catch (const Failure &) {
                ++failures;
            }
        }
        return std::make_pair(damage, failures);
    };

    // Whether Open itself throws is left open here. The test counts what the reads after it
    // report, and the notices of both together.
    try {
        service.Open(path);
    } catch (const Failure &) {
    }
    const auto [damage, failures] = readAll();

    // All three reads fail in each case: as damage for the first two files, as ordinary failures
    // for the sound file without BOOK. Three damaged reads still make a single notice.
    QCOMPARE(damage, damaged ? 3 : 0);
    QCOMPARE(failures, damaged ? 0 : 3);
    QCOMPARE(notices, damaged ? QStringList{path} : QStringList());
    // Opened again, the file is told of again, once.
    try {
        service.Open(path);
    } catch (const Failure &) {
    }
    readAll();
    QCOMPARE(notices.size(), damaged ? 2 : 0);
    // The service belongs to the data module and the notice refers to a local list, so it is taken
    // off before the list is gone.
    service.SetDamagedNotice({});
}

void TestNotebookService::topLevelAddsTheRecycleBinOnce()
{
    ServiceFixture s;
    QVERIFY(s.open());
    int step = 0;
    QCOMPARE(s.titles(s.service->TopLevel(step)), QStringList({"Folder", "Note", "文档回收站"}));
    // The step tells how far the call came. A listing that succeeds ends at 3, the same number at
    // which a failing read of the top level stops.
    QCOMPARE(step, 3);
    const BookRow bin = s.rows().last();
    QCOMPARE(bin.DIRTEXT, QString("文档回收站"));
    // Ordinary top-level rows have parent 0; the bin has -1 and is still listed with them, after
    // the others.
    QCOMPARE(bin.PID, -1);
    QCOMPARE(bin.ISDIR, -1);
    s.service->TopLevel(step);
    QCOMPARE(s.rows().size(), 6); // no second bin
}

void TestNotebookService::bodyIsHandedOverAsTheDriverReadsIt_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<qint64>("aid");
    QTest::newRow("text") << QString() << qint64(2);
    QTest::newRow("NULL body") << QString() << qint64(5);
    // CAST of a blob AS TEXT stores the bytes as they are. This puts a NUL, or in the next case
    // invalid UTF-8, into a text column.
    QTest::newRow("Chinese and a NUL") << "UPDATE BOOK SET CONTENTCN = CAST(X'E4BBB7E6A0BC0061' AS TEXT) WHERE AID = 3"
                                       << qint64(3);
    QTest::newRow("bytes that are not UTF-8")
        << "UPDATE BOOK SET CONTENTCN = CAST(X'61C328FF62' AS TEXT) WHERE AID = 3" << qint64(3);
    // For an id without a row, `expected` below keeps its default values, and the service has to
    // hand over the same.
    QTest::newRow("no such row") << QString() << qint64(99);
}

void TestNotebookService::bodyIsHandedOverAsTheDriverReadsIt()
{
    QFETCH(QString, change);
    QFETCH(qint64, aid);
    ServiceFixture s;
    QVERIFY(s.open(change));
    // The row as Qt's driver reads it.
    BookRow expected;
    for (const BookRow &row : s.rows())
        if (row.AID == aid)
            expected = row;
    // The driver's text is turned back into UTF-8. For bytes that are not valid UTF-8 the result
    // holds replacement characters, so the expected bytes differ from those stored in the file.
    const QByteArray bytes = expected.CONTENTCN.toString().toUtf8();

    int calls = 0;
    // A failed QCOMPARE leaves only the lambda, though it still marks the test as failed. The
    // counter proves that the callback ran, and just once, also for an id without a row.
    s.service->ReadBody(aid, [&](const BodyBeingRead &read) {
        ++calls;
        QCOMPARE(read.utf8.toByteArray(), bytes);
        QCOMPARE(read.syntax, expected.SYNTAX.toString());
        QCOMPARE(read.origin.aid, expected.AID);
        QCOMPARE(read.origin.pid, expected.PID);
        QCOMPARE(read.origin.title, expected.DIRTEXT);
        // A NULL body and a missing row both give no bytes but not the same origin: row 5 gets the
        // fingerprint of zero bytes, row 99 a default one.
        QCOMPARE(read.origin.body, expected.AID ? BodyFingerprint::of(QByteArrayView(bytes)) : BodyFingerprint());
    });
    QCOMPARE(calls, 1);
    const ShownBody copy = s.service->Body(aid);
    QCOMPARE(copy.utf8, bytes);
    QCOMPARE(copy.origin.body, expected.AID ? BodyFingerprint::of(QByteArrayView(bytes)) : BodyFingerprint());
    // Whatever was read, a save of it is accepted as the body it had.
    if (expected.AID) {
        // SaveBody checks the row against the fingerprint in the origin. Were that check made on
        // the raw bytes, the body with invalid UTF-8 would count as changed although nobody
        // touched it.
        QCOMPARE(s.service->SaveBody(copy.origin, "saved", "Text"), SaveOutcome::Saved);
        // The ids run from 1 to 5 without a gap, so row n is at index n - 1. The tests below index
        // the rows in the same way.
        QCOMPARE(s.rows().at(int(aid) - 1).CONTENTCN.toString(), QString("saved"));
    }
}

void TestNotebookService::failedTopLevelKeepsTheCommittedBin()
{
    // A table without SYNTAX: the bin's insert works and is committed, the
    // top-level read fails at step 3.
    DmFixture f;
    QVERIFY(f.create());
    const QString path = f.file("old.db");
    {
        // The handle lives in its own block, because removeDatabase must not be called while a
        // QSqlDatabase object still uses the connection.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "old layout");
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QVERIFY(QSqlQuery(db).exec("CREATE TABLE BOOK (AID INTEGER PRIMARY KEY, PID INTEGER, ISDIR INTEGER, "
                                   "DIRTEXT TEXT, CONTENTCN TEXT)"));
        db.close();
    }
    QSqlDatabase::removeDatabase("old layout");
    NotebookService &service = dm->Notebook();
    service.Open(path);
    int step = 0;
    QVERIFY_THROWS_EXCEPTION(Failure, service.TopLevel(step));
    QCOMPARE(step, 3);
    // The bin is row 1 of a table that was empty, and it stays although the call that added it
    // threw: its insert was committed on its own. Its body is NULL, which readTable writes as
    // "<NULL>".
    QCOMPARE(readTable(path, "BOOK"), QVector<QStringList>({{"1", "-1", "-1", "文档回收站", "<NULL>"}}));
    QVERIFY(!dm->trn_MP.active());
}

void TestNotebookService::childrenAndCounts()
{
    ServiceFixture s;
    QVERIFY(s.open());
    QCOMPARE(s.service->CountChildren(1), 3);
    // Children are ordered byte-wise: capitals first.
    const QVector<BookNode> children = s.service->Children(1);
    // "B" comes before "a" since its byte 0x42 is below 0x61. An order that ignores case would
    // give "a" first.
    QCOMPARE(s.titles(children), QStringList({"B", "a", "b"}));
    QCOMPARE(children.first().aid, 4);
    QCOMPARE(children.first().pid, 1);
    QCOMPARE(s.service->Body(4).utf8, QByteArray("capital B"));
    QCOMPARE(s.service->Body(4).syntax, QString("C++"));
    QCOMPARE(s.service->Body(999).utf8, QByteArray()); // unknown row: empty
    QCOMPARE(s.service->Body(999).syntax, QString());
}

void TestNotebookService::nodeCommandsWriteTheirRows()
{
    ServiceFixture s;
    QVERIFY(s.open());
    // A sibling takes over the parent of the given node: 0 beside "Note", 1 beside "b". A child
    // gets the node's own id as its parent. The calls run in this order, which gives the ids 6, 7
    // and 8.
    const RowId top = s.service->AddSibling(s.node(2), "Top", "Java");
    const RowId sibling = s.service->AddSibling(s.node(3), "Inner", "CSS");
    const RowId child = s.service->AddChild(s.node(2), "Child", "JS");
    QCOMPARE(top, 6);
    QCOMPARE(sibling, 7);
    QCOMPARE(child, 8);
    s.service->Rename(s.node(3), "renamed", "VB");
    // The third value asks to mark the target as a folder, the fourth to clear that mark on the
    // old parent. The fourth is false here because "Folder" keeps other children.
    s.service->MoveToRecycleBin({s.node(5), s.bin(), true, false}); // the bin is row 9
    const QVector<BookRow> rows = s.rows();
    QCOMPARE(rows[5].PID, 0);
    QCOMPARE(rows[5].ISDIR, 0);
    QCOMPARE(rows[6].PID, 1);
    QCOMPARE(rows[7].PID, 2);
    QCOMPARE(rows[1].ISDIR, 1); // "Note" received a child
    QCOMPARE(rows[2].DIRTEXT, QString("renamed"));
    QCOMPARE(rows[2].SYNTAX.toString(), QString("VB"));
    QCOMPARE(rows[4].PID, 9);
    // The bin was added with ISDIR -1; receiving its first node turns that into 1.
    QCOMPARE(rows[8].ISDIR, 1);
    QVERIFY(rows[7].CONTENTCN.isNull());
}

void TestNotebookService::failedCommandLeavesBookAsBefore_data()
{
    // clang-format off
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<int>("stage");
    // The stage is the number the command leaves in BL_DMprop_ErrorID. The same refused insert is
    // stage 1 for a top-level sibling and stage 3 for a sibling inside a folder.
    QTest::newRow("add top-level sibling, insert") << "sibling top" << "BEFORE INSERT ON BOOK" << 1;
    QTest::newRow("add sibling, insert") << "sibling" << "BEFORE INSERT ON BOOK" << 3;
    QTest::newRow("add child, insert") << "child" << "BEFORE INSERT ON BOOK" << 1;
    // The child is already inserted when its parent is marked, so an unchanged table shows that
    // the insert was taken back.
    QTest::newRow("add child, mark the parent") << "child" << "BEFORE UPDATE ON BOOK" << 2;
    QTest::newRow("move, re-parent") << "move" << "BEFORE UPDATE OF PID ON BOOK" << 1;
    // A move sets ISDIR twice at most: to 1 on the bin, to 0 on the old parent. This trigger stops
    // the first of them; the WHEN clause of the next case lets the 1 pass and stops the 0.
    QTest::newRow("move, mark the bin") << "move" << "BEFORE UPDATE OF ISDIR ON BOOK" << 2;
    QTest::newRow("move, clear the old parent")
        << "move" << "BEFORE UPDATE OF ISDIR ON BOOK WHEN NEW.ISDIR = 0" << 3;
    QTest::newRow("rename") << "rename" << "BEFORE UPDATE ON BOOK" << 0;
    QTest::newRow("save") << "save" << "BEFORE UPDATE ON BOOK" << 0;
    // The trigger refuses the mark on the new parent but not the change of PID. An unchanged table
    // therefore means that both writes stand or fall together.
    QTest::newRow("drop") << "drop" << "BEFORE UPDATE OF ISDIR ON BOOK" << 0;
    // clang-format on
}

void TestNotebookService::failedCommandLeavesBookAsBefore()
{
    QFETCH(QString, command);
    QFETCH(QString, trigger);
    QFETCH(int, stage);
    ServiceFixture s;
    QVERIFY(s.open());
    // Fetched before the trigger exists and before the rows are noted. Adding the bin later would
    // meet the insert trigger or count as a change.
    const ChosenNode bin = s.bin();
    const QVector<BookRow> before = s.rows();
    s.failOn(trigger);
    // A value that none of the stages has, so a match further down shows that the command itself
    // set the stage.
    dm->BL_DMprop_ErrorID = -7;
    try {
        // The move depends on the stage. Stages 1 and 2 move "Note" from the top level, with the
        // bin's mark requested only for 2; stage 3 moves "a" out of "Folder" and requests only
        // that the old parent's mark be cleared.
        if (command == "sibling top")
            s.service->AddSibling(s.node(2), "x", "Text");
        else if (command == "sibling")
            s.service->AddSibling(s.node(3), "x", "Text");
        else if (command == "child")
            s.service->AddChild(s.node(2), "x", "Text");
        else if (command == "move")
            s.service->MoveToRecycleBin({s.node(stage == 3 ? 5 : 2), bin, stage == 2, stage == 3});
        else if (command == "rename")
            s.service->Rename(s.node(3), "x", "Text");
        else if (command == "save")
            s.service->SaveBody(s.service->Body(3).origin, "lost?", "Text");
        else if (command == "drop")
            s.service->Drop({s.node(5), s.node(2), true, false});
        QFAIL("the command did not fail");
    } catch (const Failure &failure) {
        // The text comes from the trigger. Without this check a command failing for some other
        // reason would pass the test.
        QVERIFY2(failure.message().contains("refused by test"), qPrintable(failure.message()));
    }
    // Rename, save and drop are left out: the 0 in their rows only fills the column and is not an
    // expected stage.
    if (command != "rename" && command != "save" && command != "drop")
        QCOMPARE(dm->BL_DMprop_ErrorID, stage);
    QCOMPARE(s.rows(), before);
    QVERIFY(!dm->trn_MP.active());
}

void TestNotebookService::searchesAndLookups()
{
    ServiceFixture s;
    QVERIFY(s.open());
    // Title search: rows with a body only, distinct titles.
    SearchHits hits = s.service->TitleSearch("b");
    // The search ignores case, and both spellings are reported as titles of their own, capitals
    // first.
    QCOMPARE(hits.size(), 2);
    QCOMPARE(hits.title(0), QString("B"));
    QCOMPARE(hits.title(1), QString("b"));
    // A title hit stands for a title, not for one row, so it carries no row id. Such a hit leads
    // to its rows through RowsTitled, while body hits give the id directly.
    QVERIFY(!hits.hasRows());
    // Body search carries the row ids.
    hits = s.service->BodySearch("body");
    QCOMPARE(hits.size(), 1);
    QCOMPARE(hits.aid(0), 2);
    // "'" is matched literally, "_" is a wildcard.
    QVERIFY(s.service->BodySearch("'").isEmpty());
    // Finds "note body": "_" stands for the "o".
    QCOMPARE(s.service->BodySearch("n_te").size(), 1);

    const QVector<BookEntry> twins = s.service->RowsTitled("B");
    // The lookup by title ignores case too, so "B" gives the rows 3 and 4.
    QCOMPARE(twins.size(), 2);
    QCOMPARE(s.service->RowById(4)->body, QString("capital B"));
    QCOMPARE(s.service->RowById(4)->pid, 1);
    QVERIFY(!s.service->RowById(999));
    // The path includes the node itself; for a top-level node it is just the title.
    QCOMPARE(s.service->AncestorPath(1), QString("Folder"));
    QCOMPARE(s.service->Entry(3)->title, QString("b"));
}

void TestNotebookService::saveAndDropWriteAndCommit()
{
    ServiceFixture s;
    QVERIFY(s.open());
    // The body of row 5 is NULL in the file. Saving over it without a conflict shows that it still
    // counts as the body that was read.
    QCOMPARE(s.service->SaveBody(s.service->Body(5).origin, "new body", "Pascal"), SaveOutcome::Saved);
    // Drops "a" onto "Note" with the mark requested, which makes "Note" a folder. The row keeps
    // the body saved just before.
    s.service->Drop({s.node(5), s.node(2), true, false});
    const QVector<BookRow> rows = s.rows();
    QCOMPARE(rows[4].CONTENTCN.toString(), QString("new body"));
    QCOMPARE(rows[4].SYNTAX.toString(), QString("Pascal"));
    QCOMPARE(rows[4].PID, 2);
    QCOMPARE(rows[1].ISDIR, 1);
}

void TestNotebookService::noTransactionOutlivesACall()
{
    ServiceFixture s;
    QVERIFY(s.open());
    int step = 0;
    // Reads are checked as well as writes: a read transaction left open keeps its lock on the
    // SQLite file and can stop other programs from committing.
    s.service->TopLevel(step);
    QVERIFY(!dm->trn_MP.active());
    s.service->Children(1);
    QVERIFY(!dm->trn_MP.active());
    s.service->TitleSearch("a");
    QVERIFY(!dm->trn_MP.active());
    s.service->AddChild(s.node(2), "c", "Text");
    QVERIFY(!dm->trn_MP.active());
}

namespace {
QStringList bookIndexes(const QString &path)
{
    QStringList names;
    // The columns of sqlite_master are type, name and table name, in this order. Its rows come in
    // order of creation, hence the sort before names are compared.
    for (const QStringList &row : readTable(path, "sqlite_master"))
        if (row.value(0) == "index" && row.value(2) == "BOOK")
            names << row.value(1);
    names.sort();
    return names;
}
} // namespace

void TestNotebookService::openAddsTheTreeIndexes_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("connectOptions");
    QTest::addColumn<QStringList>("indexes");
    QTest::addColumn<bool>("branchReadable");
    // `indexes` is what the file holds after opening, and `branchReadable` tells whether the
    // children can be listed at all. A failure to add the indexes must not keep the notebook from
    // opening.
    QTest::newRow("writable") << QString() << QString() << QStringList({"BOOK_DIRTEXT", "BOOK_PID"}) << true;
    // New notebooks already carry the parent index under the same name.
    QTest::newRow("parent index already there") << QString("CREATE INDEX BOOK_PID ON BOOK (PID)") << QString()
                                                << QStringList({"BOOK_DIRTEXT", "BOOK_PID"}) << true;
    // Tests run as root, which writes a file whatever its mode says, so the
    // read-only notebook is opened read-only through SQLite's own flag: the
    // same refusal ("attempt to write a readonly database") a user without
    // write permission meets.
    QTest::newRow("read-only") << QString() << QString("QSQLITE_OPEN_READONLY") << QStringList() << true;
    // Index creation failing another way: the title column is missing.
    QTest::newRow("index refused") << QString("ALTER TABLE BOOK DROP COLUMN DIRTEXT") << QString() << QStringList()
                                   << false;
}

void TestNotebookService::openAddsTheTreeIndexes()
{
    QFETCH(QString, change);
    QFETCH(QString, connectOptions);
    QFETCH(QStringList, indexes);
    QFETCH(bool, branchReadable);
    ServiceFixture s;
    // Has to be set before open(), which passes the options on to the notebook connection.
    s.connectOptions = connectOptions;
    QVERIFY(s.open(change));
    QCOMPARE(bookIndexes(s.path), indexes); // both or none: one transaction
    QVERIFY(!dm->trn_MP.active());
    // The user is not told of indexes that could not be added.
    QVERIFY(s.f.fakes.prompter.messages.isEmpty());
    if (branchReadable) { // the notebook works as it is
        QCOMPARE(s.titles(s.service->Children(1)), QStringList({"B", "a", "b"}));
        // "b" (3) and "B" (4) share the key; the title index lists "B" first,
        // the table "b": a title hit shows (and saves) the table's first row.
        QCOMPARE(s.service->RowsTitled("B").first().aid, 3);
    }
    s.service->Open(s.path); // opening again is no error either
    QCOMPARE(bookIndexes(s.path), indexes);
}

void TestNotebookService::saveWritesOnlyTheNodeItRead_data()
{
    QTest::addColumn<QString>("otherProgram"); // what another program does after the body was read
    QTest::addColumn<bool>("overwrite");
    QTest::addColumn<SaveOutcome>("outcome");
    // clang-format off
    QTest::newRow("nothing")            << QString()                                           << false << SaveOutcome::Saved;
    // The syntax is not part of what a save compares, so another program's change to it is simply
    // written over.
    QTest::newRow("syntax changed")     << QString("UPDATE BOOK SET SYNTAX = 'SQL' WHERE AID = 3") << false << SaveOutcome::Saved;
    QTest::newRow("row deleted")        << QString("DELETE FROM BOOK WHERE AID = 3")          << false << SaveOutcome::RowGone;
    // `overwrite` does not bring a deleted row back: there is nothing left to update, so the
    // outcome stays RowGone.
    QTest::newRow("row deleted, overwrite") << QString("DELETE FROM BOOK WHERE AID = 3")      << true  << SaveOutcome::RowGone;
    // `overwrite` waives the check of the body alone. With another title or parent the row counts
    // as a different node, and the save is refused all the same.
    QTest::newRow("renamed")            << QString("UPDATE BOOK SET DIRTEXT = 'c' WHERE AID = 3") << true << SaveOutcome::RowIsAnotherNode;
    QTest::newRow("moved")              << QString("UPDATE BOOK SET PID = 2 WHERE AID = 3")   << true  << SaveOutcome::RowIsAnotherNode;
    QTest::newRow("body changed")       << QString("UPDATE BOOK SET CONTENTCN = 'theirs' WHERE AID = 3") << false << SaveOutcome::BodyChanged;
    // "small b" and "small c" both have seven bytes, so a comparison of lengths would miss this
    // change.
    QTest::newRow("body changed, same length") << QString("UPDATE BOOK SET CONTENTCN = 'small c' WHERE AID = 3") << false << SaveOutcome::BodyChanged;
    QTest::newRow("body changed, overwrite") << QString("UPDATE BOOK SET CONTENTCN = 'theirs' WHERE AID = 3") << true << SaveOutcome::Saved;
    // Emptying counts as a change too: the fingerprint of seven bytes does not match that of none.
    QTest::newRow("body emptied")       << QString("UPDATE BOOK SET CONTENTCN = NULL WHERE AID = 3") << false << SaveOutcome::BodyChanged;
    // clang-format on
}

void TestNotebookService::saveWritesOnlyTheNodeItRead()
{
    QFETCH(QString, otherProgram);
    QFETCH(bool, overwrite);
    QFETCH(SaveOutcome, outcome);
    ServiceFixture s;
    QVERIFY(s.open());
    // The origin has to be taken before the other program writes. It holds the id, parent, title
    // and body fingerprint against which the save is checked.
    const ShownBody shown = s.service->Body(3);
    QCOMPARE(shown.origin.aid, 3);
    QCOMPARE(shown.origin.pid, 1);
    QCOMPARE(shown.origin.title, QString("b"));
    if (!otherProgram.isEmpty())
        NotebookBuilder(s.path).exec(otherProgram);
    // Noted after the other program's change, so any further difference is the work of the save.
    const QVector<BookRow> before = s.rows();

    QCOMPARE(s.service->SaveBody(shown.origin, "mine", "Pascal", overwrite), outcome);
    QVector<BookRow> expected = before;
    if (outcome == SaveOutcome::Saved) {
        // Index 2 is row 3. It exists whenever the outcome is Saved, while in the cases with a
        // deleted row this index would be another node.
        expected[2].CONTENTCN = "mine";
        expected[2].SYNTAX = "Pascal";
    }
    QCOMPARE(s.rows(), expected);
    QVERIFY(!dm->trn_MP.active());
}

void TestNotebookService::dropRefusesACycleInTheFile()
{
    ServiceFixture s;
    QVERIFY(s.open("INSERT INTO BOOK (AID, PID, ISDIR, DIRTEXT) VALUES (6, 3, 0, 'c')"));
    // This window's tree: Folder (1) > b (3) > c (6), and B (4). Another
    // window has meanwhile dropped b onto B.
    const ChosenNode capitalB = s.node(4);
    const ChosenNode c = s.node(6);
    // The file now has Folder (1) > B (4) > b (3) > c (6), while the chosen nodes still show c in
    // a branch apart from B.
    NotebookBuilder(s.path).exec("UPDATE BOOK SET PID = 4 WHERE AID = 3");
    const QVector<BookRow> before = s.rows();
    // Dropping B onto c here would put each below the other.
    QVERIFY_THROWS_EXCEPTION(Failure, s.service->Drop({capitalB, c, true, false}));
    // With the drop written, the parents would run 6, 3, 4 and back to 6: a loop cut off from the
    // top level. The refusal has to rest on the parents in the file, as the window's tree shows no
    // conflict.
    QCOMPARE(s.rows(), before);
    QVERIFY(!dm->trn_MP.active());
    // A drop onto a node outside the branch still works.
    s.service->Drop({capitalB, s.node(2), true, false});
    // Index 3 is row 4, now below "Note". The nodes below it move along without a write, since
    // they refer to their parent by id.
    QCOMPARE(s.rows()[3].PID, 2);
}

void TestNotebookService::replacementDuringASearchIsSeenByTheNextCommand()
{
    ServiceFixture s;
    QVERIFY(s.open());
    // Prepared before the search, so that the callback has nothing to do but the rename.
    const QByteArray replacement = s.anotherNotebook();
    // Enough rows for the search to run long enough to let events run.
    NotebookBuilder(s.path).exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                                 "INSERT INTO BOOK (PID, ISDIR, DIRTEXT, CONTENTCN, SYNTAX) "
                                 "SELECT 2, 0, 'filler ' || i, 'filler body', 'Text' FROM n");
    int notices = 0;
    s.service->SetReplacedNotice([&] { ++notices; });
    bool replaced = false;
    // A sync tool renames a new copy over the notebook while the search runs.
    s.service->BodySearch("body", [&] {
        // The callback can run many times during one search; the flag limits the rename to the
        // first.
        if (!replaced) {
            test::replaceByRename(s.path, replacement);
            replaced = true;
        }
        return false;
    });
    QVERIFY(replaced);
    // The search finishes on the file it had open. The replacement is looked for at the start of a
    // command, not during one.
    QCOMPARE(notices, 0);
    // The next command finds the file now at the path: the node chosen in
    // the old one is not written into it, whatever row has its id there.
    QVERIFY_THROWS_EXCEPTION(NodeChanged, s.service->AddChild(s.node(1), "after", "Text"));
    // The node passed above was itself read from the new file, as node() goes by the path. The
    // refusal therefore comes from finding the replacement, not from a title that does not match.
    QCOMPARE(notices, 1);
    QCOMPARE(s.rows().size(), 1);
    // Chosen in the file now there, a node takes the write.
    const RowId added = s.service->AddChild(s.node(1), "after", "Text");
    QCOMPARE(notices, 1);
    const QVector<BookRow> rows = s.rows();
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].DIRTEXT, QString("gamma"));
    QCOMPARE(rows[1].DIRTEXT, QString("after"));
    // The id returned belongs to the row in the new file, which shows that the service's
    // connection has moved over to it.
    QCOMPARE(rows[1].AID, added);
}

void TestNotebookService::writeCommittedWhileReplacedFails()
{
    ServiceFixture s;
    QVERIFY(s.open());
    const QByteArray replacement = s.anotherNotebook();
    const QString folder = s.f.file("import");
    // A file in the folder and one in a subfolder give the import several steps, so that there is
    // a point halfway.
    QVERIFY(QDir().mkpath(folder + "/sub"));
    for (const QString &name : {QString("one.txt"), QString("sub/two.txt")}) {
        QFile file(folder + "/" + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("text");
    }
    // The import is renamed over halfway: its rows went to the file that is gone.
    BranchFiles files(dm->con_MP);
    bool replaced = false;
    // The rename happens when the import reports its second step. The open connection goes on
    // writing to the old file, so its statements can all succeed; the import still has to fail, as
    // its rows are not in the file at the path.
    QVERIFY_THROWS_EXCEPTION(Failure, files.importFolder(folder, 0, [&](int done, int) {
        if (done == 2 && !replaced) {
            test::replaceByRename(s.path, replacement);
            replaced = true;
        }
    }));
    QVERIFY(replaced);
    QVERIFY(!dm->trn_MP.active());
    QCOMPARE(s.rows().size(), 1); // the file at the path is the replacement, untouched
    // The next write finds the replacement and refuses; later ones write to it.
    QVERIFY_THROWS_EXCEPTION(NodeChanged, s.service->AddChild(s.node(1), "after", "Text"));
    // The refused write left the replacement with its single row. The same call succeeds next, now
    // that the service works on the new file.
    QCOMPARE(s.rows().size(), 1);
    s.service->AddChild(s.node(1), "after", "Text");
    QCOMPARE(s.rows().size(), 2);
}

void TestNotebookService::writesToARowDeletedElsewhereFail_data()
{
    QTest::addColumn<QString>("command");
    // The row name doubles as the command, and the chain of ifs in the test picks the call by it.
    // Its final else stands for "sibling of a child".
    for (const char *command : {"rename", "move to bin", "drop", "drop onto it", "child of it", "sibling of a child"})
        QTest::newRow(command) << QString(command);
}

void TestNotebookService::writesToARowDeletedElsewhereFail()
{
    QFETCH(QString, command);
    ServiceFixture s;
    QVERIFY(s.open());
    const ChosenNode bin = s.bin(); // row 6
    // Row 7 lies below row 5. The bin took 6 before it, so the ids do not collide.
    NotebookBuilder(s.path).exec("INSERT INTO BOOK (AID, PID, ISDIR, DIRTEXT) VALUES (7, 5, 0, 'a1')");
    // As the tree showed them, before another program deleted row 5 (its child stays).
    const ChosenNode five = s.node(5);
    const ChosenNode child = s.node(7);
    // Only the row itself goes; its child still names 5 as parent. A new sibling of that child
    // would get the same missing parent and show up nowhere in the tree.
    NotebookBuilder(s.path).exec("DELETE FROM BOOK WHERE AID = 5");
    const QVector<BookRow> before = s.rows();
    try {
        if (command == "rename")
            s.service->Rename(five, "x", "Text");
        else if (command == "move to bin")
            s.service->MoveToRecycleBin({five, bin, true, true});
        else if (command == "drop")
            s.service->Drop({five, s.node(2), true, false});
        else if (command == "drop onto it")
            s.service->Drop({s.node(3), five, true, false});
        else if (command == "child of it")
            s.service->AddChild(five, "x", "Text");
        else
            s.service->AddSibling(child, "x", "Text"); // a sibling of one of its children
        QFAIL("the command did not fail");
    } catch (const Failure &failure) {
        // The text says that the node is no longer in the notebook file, which tells this refusal
        // from other failures.
        QVERIFY2(failure.message().contains("已不在笔记本文件中"), qPrintable(failure.message()));
    }
    QCOMPARE(s.rows(), before);
    QVERIFY(!dm->trn_MP.active());
}

namespace {

// "AID PID ISDIR title: body" of a row, or of a listed node without its body.
QString line(const BookRow &row)
{
    // The last two texts go in with one arg() call, so a "%" and digit inside a title are not
    // taken for a place to fill.
    return QStringLiteral("%1 %2 %3 %4: %5")
        .arg(row.AID)
        .arg(row.PID)
        .arg(row.ISDIR)
        .arg(row.DIRTEXT, row.CONTENTCN.toString());
}
QString line(const BookNode &node)
{
    return QStringLiteral("%1 %2 %3 %4").arg(node.aid).arg(node.pid).arg(node.isdir).arg(node.title);
}
QString line(const BookEntry &entry)
{
    // Entries have no folder mark, so this form has one number fewer than that of a row.
    return QStringLiteral("%1 %2 %3: %4").arg(entry.aid).arg(entry.pid).arg(entry.title, entry.body);
}
// Picks the overload of line() by the element type, which lets listed nodes and found entries
// share the joining.
template <typename Row> QString lines(const QVector<Row> &rows)
{
    QStringList list;
    for (const Row &row : rows)
        list << line(row);
    return list.join(QStringLiteral(", "));
}

} // namespace

void TestNotebookService::rowIdsBeyond32Bits_data()
{
    // Every call that takes or returns a row id, on rows whose ids cut to 32
    // bits are the ids of other rows:
    //   1 "one" > 2 "two", 3 "three";  2^32+1 "Big" > 2^32+2 "child";
    //   2^32+3 "other";  2^32+4 the bin. New rows get 2^32+5.
    QTest::addColumn<QString>("answer");      // what the call returned
    QTest::addColumn<QStringList>("written"); // rows new or changed afterwards
    // clang-format off
    QTest::newRow("top level")
        << "4294967297 0 1 Big, 1 0 1 one, 4294967299 0 0 other, 4294967300 -1 0 文档回收站" << QStringList();
    // "Big" has one child. Cut to 32 bits its id 4294967297 becomes 1, and row 1 has two, so a
    // shortened id gives a wrong number and not an error.
    QTest::newRow("count children") << "1" << QStringList();
    QTest::newRow("children") << "4294967298 4294967297 0 child" << QStringList();
    QTest::newRow("body") << "child body from 4294967298 below 4294967297" << QStringList();
    QTest::newRow("add sibling") << "4294967301"
        << QStringList{"4294967301 4294967297 0 new: "};
    // Chosen beside row 1, so the parent is 0. The new id still follows the largest in the table,
    // 4294967300.
    QTest::newRow("add top-level sibling") << "4294967301"
        << QStringList{"4294967301 0 0 new: "};
    // The parent is listed too, because receiving its first child turns its ISDIR from 0 to 1.
    QTest::newRow("add child") << "4294967301"
        << QStringList{"4294967298 4294967297 1 child: child body", "4294967301 4294967298 0 new: "};
    QTest::newRow("rename") << ""
        << QStringList{"4294967298 4294967297 0 renamed: child body"};
    // Three rows change: "Big" loses its only child and its folder mark, the child gets the bin as
    // parent, and the bin is marked.
    QTest::newRow("move to bin") << ""
        << QStringList{"4294967297 0 0 Big: big body", "4294967298 4294967300 0 child: child body",
                       "4294967300 -1 1 文档回收站: "};
    QTest::newRow("drop") << ""
        << QStringList{"4294967297 0 0 Big: big body", "4294967298 4294967299 0 child: child body",
                       "4294967299 0 1 other: other body"};
    QTest::newRow("body search") << "4294967298 child" << QStringList();
    QTest::newRow("rows titled") << "4294967298 4294967297 child: child body" << QStringList();
    QTest::newRow("row by id") << "4294967298 4294967297 child: child body" << QStringList();
    QTest::newRow("ancestor path") << "Big >> child" << QStringList();
    // The entry comes back with parent 0 although the row has one: this lookup does not fill in
    // the parent.
    QTest::newRow("same-title entry") << "4294967298 0 child: child body" << QStringList();
    QTest::newRow("save") << "saved"
        << QStringList{"4294967298 4294967297 0 child: mine"};
    // The title has one row: the hit's body is that row's, and so is the save.
    QTest::newRow("save from a title hit") << "saved"
        << QStringList{"4294967298 4294967297 0 child: mine"};
    // clang-format on
}

void TestNotebookService::rowIdsBeyond32Bits()
{
    // The name of the data row selects the call below, so both have to be changed together; a name
    // without a branch ends in the QFAIL.
    const QString call = QString::fromLatin1(QTest::currentDataTag());
    QFETCH(QString, answer);
    QFETCH(QStringList, written);
    constexpr RowId Big = Q_INT64_C(4294967297);
    DmFixture f;
    QVERIFY(f.create());
    const QString path = f.file("big.db");
    {
        NotebookBuilder nb(path);
        // Takes the row id from the caller, unlike add(), where the builder chooses it. An empty
        // body is written as NULL without quotes, not as an empty text.
        auto insert = [&](RowId aid, RowId pid, int isdir, const QString &title, const QString &body) {
            nb.exec(QStringLiteral("INSERT INTO BOOK (AID, PID, ISDIR, DIRTEXT, CONTENTCN, SYNTAX) "
                                   "VALUES (%1, %2, %3, '%4', %5, 'Text')")
                        .arg(aid)
                        .arg(pid)
                        .arg(isdir)
                        .arg(title, body.isEmpty() ? QString("NULL") : "'" + body + "'"));
        };
        insert(1, 0, 1, "one", "small one");
        insert(2, 1, 0, "two", "small two");
        insert(3, 1, 0, "three", "small three");
        insert(Big, 0, 1, "Big", "big body");
        insert(Big + 1, Big, 0, "child", "child body");
        insert(Big + 2, 0, 0, "other", "other body");
        // With the bin already in the file, "top level" adds no row, which is why it expects
        // nothing written.
        insert(Big + 3, -1, 0, "文档回收站", QString());
    }
    NotebookService &service = dm->Notebook();
    service.Open(path);
    // Read after Open, so whatever opening does to the file is not put down to the call under
    // test.
    const QVector<BookRow> before = readBook(path);

    QString got;
    int step = 0;
    if (call == "top level")
        got = lines(service.TopLevel(step));
    else if (call == "count children")
        got = QString::number(service.CountChildren(Big));
    else if (call == "children")
        got = lines(service.Children(Big));
    else if (call == "body") {
        const ShownBody shown = service.Body(Big + 1);
        got = QStringLiteral("%1 from %2 below %3")
                  .arg(QString::fromUtf8(shown.utf8))
                  .arg(shown.origin.aid)
                  .arg(shown.origin.pid);
    } else if (call == "add sibling")
        got = QString::number(service.AddSibling(test::chosenRow(path, Big + 1), "new", "Text"));
    else if (call == "add top-level sibling")
        got = QString::number(service.AddSibling(test::chosenRow(path, 1), "new", "Text"));
    else if (call == "add child")
        got = QString::number(service.AddChild(test::chosenRow(path, Big + 1), "new", "Text"));
    else if (call == "rename")
        service.Rename(test::chosenRow(path, Big + 1), "renamed", "Text");
    else if (call == "move to bin")
        service.MoveToRecycleBin({test::chosenRow(path, Big + 1), test::chosenRow(path, Big + 3), true, true});
    else if (call == "drop")
        service.Drop({test::chosenRow(path, Big + 1), test::chosenRow(path, Big + 2), true, true});
    else if (call == "body search") {
        const SearchHits hits = service.BodySearch("child body");
        // The hits are joined without a separator; the expected answer holds for exactly one hit.
        for (int hit = 0; hit < hits.size(); ++hit)
            got += QStringLiteral("%1 %2").arg(hits.aid(hit)).arg(hits.title(hit));
    } else if (call == "rows titled")
        got = lines(service.RowsTitled("CHILD"));
    else if (call == "row by id")
        got = line(*service.RowById(Big + 1));
    else if (call == "ancestor path")
        got = service.AncestorPath(Big + 1);
    else if (call == "same-title entry")
        got = line(*service.Entry(Big + 1));
    else if (call == "save" || call == "save from a title hit") {
        // The origin comes either from reading the body by id or from a list entry found by title.
        // Both have to carry the full id for the save to reach the right row.
        const BodyOrigin origin = call == "save"
                                      ? service.Body(Big + 1).origin
                                      : originOf(service.RowsTitled("CHILD").first(), BodyOrigin::List::TitleHit);
        got = service.SaveBody(origin, "mine", "Text") == SaveOutcome::Saved ? "saved" : "not saved";
    } else {
        QFAIL("no call of that name");
    }
    QCOMPARE(got, answer);

    QStringList changed;
    // A row counts as changed when no equal row existed before, which covers new rows as well as
    // altered ones. A deleted row would not appear here.
    for (const BookRow &row : readBook(path))
        if (!before.contains(row))
            changed << line(row);
    QCOMPARE(changed, written);
}

QTEST_MAIN(TestNotebookService)
#include "tst_notebook_service.moc"
