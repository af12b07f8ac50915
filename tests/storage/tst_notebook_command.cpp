// Notebook commands and their transaction, 64-bit row ids, and a notebook
// file that another program replaces or removes between commands.

#include "storage/notebook_statements.h"
#include "support/dm_fixture.h"
#include "support/file_replacer.h"
#include "support/notebook_builder.h"

#include <QtTest>

using namespace mp;
using namespace mp::test;

namespace {

// Cut to 32 bits this is 1, the id of the row init() adds, so a narrowed id would quietly reach
// that row and give "first" instead of failing.
constexpr qint64 BigId = Q_INT64_C(4294967297); // 2^32 + 1

// Closes the shared query before returning, but not the transaction, which
// commandEndsItsTransaction() finds active after the call. A missing row gives a null string,
// which compares equal to an empty one.
QString bodyOf(RowId aid)
{
    dm->qry_MP.setSql(BookSql::SelectBody);
    dm->qry_MP.bind(QStringLiteral("A"), aid);
    dm->qry_MP.open();
    const QString body = dm->qry_MP.isEmpty() ? QString() : dm->qry_MP.text(QStringLiteral("CONTENTCN"));
    dm->qry_MP.close();
    return body;
}

// Writes without committing: the caller either commits on dm->trn_MP or leaves the change for the
// end of the command to settle.
void saveBody(RowId aid, const QString &body)
{
    dm->qry_MPTmp.setSql(BookSql::SaveBody);
    dm->qry_MPTmp.bind(QStringLiteral("C"), body);
    dm->qry_MPTmp.bind(QStringLiteral("S"), QStringLiteral("Text"));
    dm->qry_MPTmp.bind(QStringLiteral("AID"), aid);
    dm->qry_MPTmp.execSql();
}

} // namespace

// Qt Test calls init() and cleanup() around each test function and around each row of a _data
// function, so every case starts from a freshly written notebook with the single row AID 1. The
// tests open it through dm and then wrap their statements in NotebookCommand objects, whose scope
// decides when a command ends.
class TestNotebookCommand : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void commandEndsItsTransaction_data();
    void commandEndsItsTransaction();
    void rowIdsReadAndBindAs64Bit();
    void nextCommandSeesReplacedFile_data();
    void nextCommandSeesReplacedFile();
    void removedFileFailsTheStatement();

private:
    std::unique_ptr<DmFixture> f;
    QString path;
};

void TestNotebookCommand::init()
{
    f = std::make_unique<DmFixture>();
    QVERIFY(f->create());
    path = f->file("notes.db");
    NotebookBuilder nb(path);
    nb.add(0, "a", "first", "Text");
}

void TestNotebookCommand::cleanup()
{
    // Assigning a new fixture in init() builds it before the old one is destroyed; the reset here
    // keeps two from existing at once.
    f.reset();
}

void TestNotebookCommand::commandEndsItsTransaction_data()
{
    QTest::addColumn<bool>("write");
    QTest::addColumn<bool>("fail");
    // The body the file must hold once the command object has gone.
    QTest::addColumn<QString>("stored");
    QTest::newRow("read") << false << false << "first";
    QTest::newRow("write left open") << true << false << "second"; // as the next commit would have
    QTest::newRow("failure after a write") << true << true << "first";
}

void TestNotebookCommand::commandEndsItsTransaction()
{
    QFETCH(bool, write);
    QFETCH(bool, fail);
    QFETCH(QString, stored);
    dm->OpenNotebook(path);
    try {
        // Declared inside the try block so that a thrown Failure destroys it during unwinding,
        // before the checks after the block run.
        const auto command = dm->NotebookCommand();
        QCOMPARE(bodyOf(1), QString("first"));
        QVERIFY(dm->trn_MP.active());
        if (write)
            saveBody(1, "second");
        if (fail)
            throw Failure("failed");
    } catch (const Failure &) {
    }
    QVERIFY(!dm->trn_MP.active());
    QCOMPARE(readBook(path).first().CONTENTCN.toString(), stored);
    // A command inside another one ends the transaction it finds too: the
    // outer command has no write pending while events run.
    {
        const auto outer = dm->NotebookCommand();
        bodyOf(1);
        {
            const auto inner = dm->NotebookCommand();
            bodyOf(1);
        }
        // outer is still alive here, so the transaction must have been ended by inner and not by
        // the end of outer.
        QVERIFY(!dm->trn_MP.active());
    }
}

void TestNotebookCommand::rowIdsReadAndBindAs64Bit()
{
    {
        NotebookBuilder nb(path);
        nb.exec(QString("INSERT INTO BOOK (AID, PID, ISDIR, DIRTEXT, CONTENTCN) VALUES (%1, 0, 1, 'big', 'big body')")
                    .arg(BigId));
        nb.exec(QString("INSERT INTO BOOK (AID, PID, ISDIR, DIRTEXT) VALUES (%1, %2, 0, 'deep')")
                    .arg(BigId + 5)
                    .arg(BigId));
    }
    dm->OpenNotebook(path);
    const auto command = dm->NotebookCommand();
    QCOMPARE(bodyOf(BigId), QString("big body"));
    QCOMPARE(bodyOf(1), QString("first"));

    dm->qry_MP.setSql(BookSql::SelectChildren);
    dm->qry_MP.bind("P", BigId);
    dm->qry_MP.open();
    // With P cut to 1 the count would be 0, as row 1 has no children.
    QCOMPARE(dm->qry_MP.recordCount(), 1);
    QCOMPARE(dm->qry_MP.integer("AID"), BigId + 5);
    QCOMPARE(dm->qry_MP.integer("PID"), BigId);
    dm->qry_MP.close();

    QCOMPARE(dm->GetAncestorPath(BigId + 5), QString("big >> deep"));
    QCOMPARE(dm->GetAncestorPath(BigId), QString("big"));

    dm->qry_MPTmp.setSql(BookSql::InsertChild);
    dm->qry_MPTmp.bind("P", BigId);
    dm->qry_MPTmp.bind("I", 0);
    dm->qry_MPTmp.bind("D", "new");
    dm->qry_MPTmp.bind("S", "Text");
    dm->qry_MPTmp.execSql();
    dm->trn_MP.commit();
    const RowId added = dm->GetLastInsertAID();
    // SQLite numbers a new row one above the largest row id: that is BigId + 5, so the new one is
    // BigId + 6, or 4294967303.
    QCOMPARE(added, BigId + 6);
    QCOMPARE(readBook(path).last(), (BookRow{BigId + 6, BigId, 0, "new", QVariant(), "Text"}));
}

void TestNotebookCommand::nextCommandSeesReplacedFile_data()
{
    QTest::addColumn<ReplaceWay>("way");
    QTest::addColumn<bool>("sameStamp");
    QTest::newRow("in place, other stamp") << ReplaceWay::InPlace << false;
    QTest::newRow("in place, same stamp") << ReplaceWay::InPlace << true;
    QTest::newRow("renamed over, other stamp") << ReplaceWay::RenameOver << false;
    QTest::newRow("renamed over, same stamp") << ReplaceWay::RenameOver << true;
}

void TestNotebookCommand::nextCommandSeesReplacedFile()
{
    QFETCH(ReplaceWay, way);
    QFETCH(bool, sameStamp);
    // Written by the same statements as the notebook (same header stamp),
    // or by more of them.
    const QString other = f->file("other.db");
    {
        NotebookBuilder nb(other);
        nb.add(0, "a", "FIRST", "Text");
        if (!sameStamp)
            nb.add(0, "b", QString(9000, QLatin1Char('b')), "Text");
    }
    // Stops the case when the two stamps do not agree or differ as its row asks, since it would
    // then prove nothing about a stale cache.
    QCOMPARE(sqliteCacheStamp(other) == sqliteCacheStamp(path), sameStamp);

    dm->OpenNotebook(path);
    {
        // Reads the old content first, so that the connection has something stale to hold on to
        // when the file changes.
        const auto command = dm->NotebookCommand();
        QCOMPARE(bodyOf(1), QString("first"));
    }
    replaceFile(way, path, fileBytes(other));
    {
        const auto command = dm->NotebookCommand();
        QCOMPARE(bodyOf(1), QString("FIRST"));
        // Saving on top of old cached pages would damage the new file, which the integrity check
        // and the comparison of all rows below would show.
        saveBody(1, "saved");
        dm->trn_MP.commit();
    }
    QCOMPARE(integrityCheck(path), QString("ok"));
    QVector<BookRow> expected = readBook(other);
    expected[0].CONTENTCN = "saved";
    QCOMPARE(readBook(path), expected);
}

void TestNotebookCommand::removedFileFailsTheStatement()
{
    dm->OpenNotebook(path);
    {
        const auto command = dm->NotebookCommand();
        bodyOf(1);
    }
    QVERIFY(QFile::remove(path));
    // Stays empty when nothing is thrown, and the check of its text then fails.
    QString message;
    try {
        const auto command = dm->NotebookCommand();
        saveBody(1, "lost");
        dm->trn_MP.commit();
    } catch (const Failure &failure) {
        message = failure.message();
    }
    QVERIFY2(message.contains("no longer there"), qPrintable(message));
    QVERIFY(!dm->trn_MP.active());
    QVERIFY(!QFile::exists(path)); // no empty notebook made in its place
}

QTEST_MAIN(TestNotebookCommand)
#include "tst_notebook_command.moc"
