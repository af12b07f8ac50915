// The salvage of a damaged notebook: every row that can still be read goes
// into the new notebook exactly as stored, what cannot is listed by row id,
// and the damaged file is only ever read.

#include "storage/notebook_salvage.h"
#include "storage/notebook_statements.h"
#include "support/damaged_file.h"
#include "support/file_replacer.h"
#include "support/notebook_builder.h"

#include <QDir>
#include <QMap>
#include <QTemporaryDir>
#include <QtTest>

using namespace mp::test;

// Both tests build the same notebook, damage the file, keep its bytes and then salvage it into a
// second file in the same folder. The rows read before the damage are the measure for what was
// copied and what was reported lost.
class TestNotebookSalvage : public QObject {
    Q_OBJECT
private slots:
    void readableRowsAreCopiedExactly_data();
    void readableRowsAreCopiedExactly();
    void fileThatIsNoDatabaseGivesNoNotebook();
};

namespace {

const QString History = mp::BookSql::HistoryTable;
// Finds the page to overwrite in the "body" case. With 8000 characters before it and 12000 after
// it, the marker lies in an overflow page at SQLite's default page size of 4096 bytes, away from
// the row's key.
const QByteArray BodyMarker = "MIDDLE-OF-THE-LARGE-BODY";

// Many pages of rows, one body over several overflow pages, node versions.
qint64 buildNotebook(const QString &path)
{
    NotebookBuilder nb(path);
    nb.exec(mp::BookSql::CreateHistoryTable);
    nb.exec(mp::BookSql::CreateHistoryIndex);
    const qint64 folder = nb.addDir(0, "folder");
    // Every third node (i = 0, 3, 6...) goes to the top level, the other 200 into the folder.
    // Sixty repeats make each body some hundred bytes long, which spreads the rows over many
    // pages.
    for (int i = 0; i < 300; ++i)
        nb.add(i % 3 ? folder : 0, QString("node %1").arg(i), QString("body %1 ").arg(i).repeated(60), "C++");
    const QString large = QString("x").repeated(8000) + QString::fromLatin1(BodyMarker) + QString("y").repeated(12000);
    const qint64 largeNode = nb.add(folder, "large", large, "Text");
    // The versions belong to the row ids 4, 8 ... 240. The day i % 9 + 1 stays between 1 and 9, so
    // the fixed 0 before it gives a two-digit date: i = 8 gives 09, i = 9 gives 01.
    for (int i = 1; i <= 60; ++i)
        nb.exec(QString("INSERT INTO %1 (AID, SAVEDAT, SYNTAX, CONTENTCN, NODEPID, NODETITLE) VALUES "
                        "(%2, '2024-01-0%3 10:00:00', 'Text', '%4', 0, 'node')")
                    .arg(History)
                    .arg(i * 4)
                    .arg(i % 9 + 1)
                    .arg(QString("version %1 ").arg(i).repeated(50)));
    nb.exec(mp::BookSql::CreateParentIndex);
    nb.exec(mp::BookSql::CreateTitleIndex);
    return largeNode;
}

// True when the id lies in one of the ranges reported for that table; the same id in another table
// does not count.
bool lost(const mp::SalvageOutcome &outcome, const QString &table, qint64 id)
{
    for (const mp::LostRows &rows : outcome.lost)
        if (rows.table == table && rows.holds(id))
            return true;
    return false;
}

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

void TestNotebookSalvage::readableRowsAreCopiedExactly_data()
{
    QTest::addColumn<QString>("damage"); // see damageFile; "body" overwrites a page of the large body
    QTest::newRow("sound") << "sound";
    QTest::newRow("truncated") << "truncated";
    QTest::newRow("page overwritten in the middle") << "overwritten";
    QTest::newRow("page of a large body overwritten") << "body";
}

void TestNotebookSalvage::readableRowsAreCopiedExactly()
{
    QFETCH(QString, damage);
    QTemporaryDir folder;
    const QString path = folder.filePath("notes.db");
    const qint64 largeNode = buildNotebook(path);
    // Read before the damage, since afterwards a plain read could fail, and keyed by row id so
    // that the comparison does not depend on the order of the copied rows.
    QMap<qint64, BookRow> rows;
    for (const BookRow &row : readBook(path))
        rows.insert(row.AID, row);
    QMap<qint64, QStringList> versions;
    for (const QStringList &version : readTable(path, History))
        versions.insert(version.first().toLongLong(), version);
    QVERIFY(damage == "body" ? overwritePageHolding(path, BodyMarker) : damageFile(path, damage));
    // Taken after the damage was done, so a difference at the end can only come from the salvage.
    const QByteArray before = fileBytes(path);
    const QString salvaged = folder.filePath("notes-salvaged.db");

    const mp::SalvageOutcome outcome = mp::SalvageNotebook(path, salvaged);

    QVERIFY2(outcome.written, qPrintable(outcome.reason));
    // Every row copied is the row as stored; every row left out lies in a
    // listed range; no row copied does.
    const QVector<BookRow> copied = readBook(salvaged);
    QCOMPARE(outcome.rows, copied.size());
    for (const BookRow &row : copied) {
        QVERIFY(rows.contains(row.AID));
        QVERIFY2(row == rows.value(row.AID), qPrintable(row.DIRTEXT));
        QVERIFY(!lost(outcome, "BOOK", row.AID));
    }
    int left = 0;
    // The opposite direction: a row neither copied nor listed would have been lost without a word.
    for (const BookRow &row : std::as_const(rows)) {
        const bool wasCopied =
            std::any_of(copied.cbegin(), copied.cend(), [&row](const BookRow &c) { return c.AID == row.AID; });
        QVERIFY2(wasCopied || lost(outcome, "BOOK", row.AID), qPrintable(row.DIRTEXT));
        left += wasCopied ? 0 : 1;
    }
    const QVector<QStringList> copiedVersions = readTable(salvaged, History);
    QCOMPARE(outcome.versions, copiedVersions.size());
    for (const QStringList &version : copiedVersions)
        QCOMPARE(version, versions.value(version.first().toLongLong()));
    for (const QStringList &version : std::as_const(versions))
        QVERIFY(copiedVersions.contains(version) || lost(outcome, History, version.first().toLongLong()));

    if (damage == "sound") {
        QCOMPARE(outcome.lost.size(), 0);
        QCOMPARE(copied.size(), rows.size());
        QCOMPARE(copiedVersions.size(), versions.size());
    } else {
        // The damage must have cost at least one row of either table, otherwise the case would
        // prove nothing; where it falls is left open.
        QVERIFY(left > 0 || copiedVersions.size() < versions.size());
        QVERIFY(copied.size() > 0);
    }
    if (damage == "body") {
        // Only that one row is lost: its key still reads, its body does not.
        QCOMPARE(outcome.lost.size(), 1);
        QCOMPARE(outcome.lost.first().first, largeNode);
        QCOMPARE(outcome.lost.first().last, largeNode);
        QCOMPARE(left, 1);
    }
    // The two lists run in parallel: entry i of `unreadable` words entry i of `lost`, from the
    // table name to SQLite's text for a corrupt file.
    QCOMPARE(outcome.unreadable.size(), outcome.lost.size());
    for (int i = 0; i < outcome.lost.size(); ++i) {
        QVERIFY(outcome.unreadable.at(i).startsWith(outcome.lost.at(i).table + ": "));
        QVERIFY(outcome.unreadable.at(i).endsWith(" (database disk image is malformed)"));
    }
    QCOMPARE(integrityCheck(salvaged), "ok");
    // The damaged file is only read: same bytes, nothing beside it.
    QCOMPARE(fileBytes(path), before);
    QCOMPARE(filesIn(folder.path()), QStringList({"notes-salvaged.db", "notes.db"}));
}

// With no readable database at all, the outcome carries SQLite's reason behind the path, and no
// empty or half-made notebook may stay in the folder.
void TestNotebookSalvage::fileThatIsNoDatabaseGivesNoNotebook()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("notes.db");
    buildNotebook(path);
    QVERIFY(damageFile(path, "not SQLite"));
    const QByteArray before = fileBytes(path);

    const mp::SalvageOutcome outcome = mp::SalvageNotebook(path, folder.filePath("notes-salvaged.db"));

    QVERIFY(!outcome.written);
    QCOMPARE(outcome.reason, path + ": file is not a database");
    QCOMPARE(fileBytes(path), before);
    QCOMPARE(filesIn(folder.path()), QStringList{"notes.db"});
}

QTEST_GUILESS_MAIN(TestNotebookSalvage)
#include "tst_notebook_salvage.moc"
