// Whole branches into the recycle bin, emptying the bin, and the versions a
// save keeps: what BOOK and the history table hold afterwards, and that a
// failure at any step leaves both as they were.

#include "storage/node_history.h"
#include "storage/notebook_service.h"
#include "storage/notebook_statements.h"
#include "storage/u_dm.h"
#include "support/chosen_node.h"
#include "support/dm_fixture.h"
#include "support/notebook_locker.h"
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

// 1 bin (PID -1) > 6 "old" > 7 "older";  2 "Folder" > 3 "Sub" > 4 "leaf";
// 5 "Note" (top level, a body)
struct BranchFixture {
    // Declared first because the service below comes from it.
    DmFixture f;
    QString path;
    NotebookService *service = nullptr;

    bool open()
    {
        path = f.file("book.db");
        // The builder fills the file before the service opens it. The busy timeout of 0 makes
        // statements on a locked file fail at once, so the lock cases need not wait.
        service = f.openNotebook(
            path,
            [](NotebookBuilder &nb) {
                // The first row, so it gets id 1, which the two rows for the bin's contents rely
                // on. Ids follow the order of these calls: 2 Folder, 3 Sub, 4 leaf, 5 Note, 6 old,
                // 7 older.
                nb.add(-1, BookSql::RecycleBinTitle, QVariant(), QString(), 1);
                const qint64 folder = nb.addDir(0, "Folder");
                const qint64 sub = nb.add(folder, "Sub", "sub body", "Text", 1);
                nb.add(sub, "leaf", "leaf body", "SQL");
                nb.add(0, "Note", "note body", "Text");
                const qint64 old = nb.add(1, "old", "old body", "Text", 1);
                nb.add(old, "older", "older body", "Text");
            },
            QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        return service != nullptr;
    }
    // Goes through a builder of its own and not through the service, so it acts like another
    // program changing the open file.
    void exec(const QString &sql) { NotebookBuilder(path).exec(sql); }
    // Read from the file by path, past the service. As ids run from 1 without gaps, the row with
    // id n is at index n - 1; tests use this as in expected[2] for Sub.
    QVector<BookRow> rows() const { return readBook(path); }
    QVector<QStringList> history() const { return readTable(path, BookSql::HistoryTable); }
    // A row as the tree would show it now.
    ChosenNode node(RowId aid) const { return test::chosenRow(path, aid); }
    // The versions of a row as its node's history lists them.
    QVector<NodeVersionEntry> versions(RowId aid) { return service->History().Versions(service->Body(aid).origin); }
    // Saves a body into a row as the editor would, from the row as it is.
    SaveOutcome save(RowId aid, const QString &body, VersionKeeping *versions = nullptr)
    {
        // The origin is read just before the save, so the row is as the save expects it. Tests
        // that need an older view take the origin or the chosen node themselves, before they
        // change the file.
        const ShownBody shown = service->Body(aid);
        return service->SaveBody(shown.origin, body, QStringLiteral("Text"), false, versions);
    }
};

using Locker = mp::test::NotebookLocker;

// Fixed times counted in minutes from nine o'clock, so the rules about time do not depend on the
// real clock. For example, at(10) is ten past nine.
QDateTime at(int minutes)
{
    return QDateTime(QDate(2024, 1, 5), QTime(9, 0)).addSecs(minutes * 60);
}

} // namespace

// Each test builds a fresh notebook, changes it through the service and compares whole tables read
// back from the file. Failure cases take their snapshot just before the refused call and expect it
// unchanged.
class TestBranchesAndHistory : public QObject {
    Q_OBJECT
private slots:
    void branchMovesWithOneParentChange();
    void branchMoveRefusedByTheFile_data();
    void branchMoveRefusedByTheFile();
    void restoredNodeKeepsItsVersions();
    void failedRestoreLeavesEverything();
    void emptyingTheBinDeletesEveryRowBelowIt();
    void failedEmptyingLeavesEverything_data();
    void failedEmptyingLeavesEverything();
    void openCreatesTheHistoryTableOnly();
    void saveKeepsThePreviousBody_data();
    void saveKeepsThePreviousBody();
    void versionsAreListedNewestFirst();
    void fiftyVersionsAtMost();
    void failedSaveKeepsNeither();
    void savedHistoryWithoutTheTableCreatesIt();
    void aReusedRowIdShowsNoVersionsOfTheNodeBefore();
    void versionsOfAnOlderTableAreTiedToTheirRows();
    void aForeignHistoryTableIsLeftAndSavesGoOn_data();
    void aForeignHistoryTableIsLeftAndSavesGoOn();
    void editStretchRule_data();
    void editStretchRule();
};

void TestBranchesAndHistory::branchMovesWithOneParentChange()
{
    BranchFixture s;
    QVERIFY(s.open());
    // The count covers all levels below a node but not the node itself: Sub and leaf for Folder,
    // nothing for Note.
    QCOMPARE(s.service->CountRowsBelow(2), 2);
    QCOMPARE(s.service->CountRowsBelow(5), 0);
    QVector<BookRow> expected = s.rows();
    RecycleMove move;
    move.node = s.node(3); // "Sub" with "leaf", the only child of "Folder"
    move.bin = s.node(1);
    // Sub is Folder's only child, so Folder has to lose its folder mark in the same move.
    move.emptiesParent = true;
    s.service->MoveToRecycleBin(move);
    // Only the top of the branch gets a new parent. The leaf keeps pointing at Sub and so moves
    // along without being written.
    expected[2].PID = 1;   // Sub
    expected[1].ISDIR = 0; // Folder
    QCOMPARE(s.rows(), expected);
    // A transaction left open would keep its lock on the file and carry over into the next
    // command.
    QVERIFY(!dm->trn_MP.active());
}

void TestBranchesAndHistory::branchMoveRefusedByTheFile_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<qint64>("node");
    // The value expected in the error id after the failure; it tells how far the move got.
    QTest::addColumn<int>("stage");
    // Another window moved the node elsewhere, or its parent into the bin, meanwhile.
    QTest::newRow("moved elsewhere") << QString("UPDATE BOOK SET PID = 6 WHERE AID = 3") << qint64(3) << 1;
    // Sub itself is untouched here, but its parent now hangs below "old", giving 1 > 6 > 2 > 3.
    // Looking at Sub's own parent alone would miss that it is already in the bin.
    QTest::newRow("already below the bin") << QString("UPDATE BOOK SET PID = 6 WHERE AID = 2") << qint64(3) << 1;
    // Asks to move the bin into itself, which must be refused without any change to the file.
    QTest::newRow("the bin itself") << QString() << qint64(1) << 1;
    // The word is a marker for the test and not SQL; it makes the test hold a lock during the
    // move.
    QTest::newRow("locked notebook") << QString("lock") << qint64(3) << 1;
    // The trigger lets the change of parent through and refuses the change of the folder mark. The
    // step already done must therefore be undone.
    QTest::newRow("old parent refuses") << QString("CREATE TRIGGER t BEFORE UPDATE OF ISDIR ON BOOK BEGIN "
                                                   "SELECT RAISE(ABORT, 'refused by test'); END")
                                        << qint64(3) << 3;
}

void TestBranchesAndHistory::branchMoveRefusedByTheFile()
{
    QFETCH(QString, change);
    QFETCH(qint64, node);
    QFETCH(int, stage);
    BranchFixture s;
    QVERIFY(s.open());
    // Filled before the file is changed, so the move carries the state a tree would still be
    // showing.
    RecycleMove move; // as the tree showed it
    move.node = s.node(node);
    move.bin = s.node(1);
    move.emptiesParent = true;
    if (!change.isEmpty() && change != "lock")
        s.exec(change);
    // Taken after the outside change, so the comparison shows only what the refused move did.
    const QVector<BookRow> before = s.rows();
    {
        // Empty except in the lock row. The block releases the lock before the rows are read back
        // below.
        std::optional<Locker> lock;
        if (change == "lock")
            lock.emplace(s.path);
        QVERIFY_THROWS_EXCEPTION(Failure, s.service->MoveToRecycleBin(move));
    }
    QCOMPARE(dm->BL_DMprop_ErrorID, stage);
    QCOMPARE(s.rows(), before);
    QVERIFY(!dm->trn_MP.active());
}

void TestBranchesAndHistory::restoredNodeKeepsItsVersions()
{
    BranchFixture s;
    QVERIFY(s.open());
    // No keeping argument is passed, and the save still keeps the previous body.
    QCOMPARE(s.save(5, "second"), SaveOutcome::Saved); // "Note" keeps "note body"
    QCOMPARE(s.versions(5).size(), 1);
    s.service->MoveToRecycleBin({s.node(5), s.node(1), false, false});
    QCOMPARE(s.versions(5).size(), 1);
    const RestoredNode restored = s.service->RestoreFromRecycleBin(s.node(5), s.node(1));
    // Note came from the top level, so it returns there and the parent reported is 0.
    QCOMPARE(restored.place, RestoredNode::Place::FormerTopLevel);
    QCOMPARE(restored.parent, 0);
    // Index 4 is the row with id 5, Note.
    QCOMPARE(s.rows()[4].PID, 0);
    // Its versions went with it, there and back.
    QCOMPARE(s.versions(5).size(), 1);
    QVERIFY(!dm->trn_MP.active());
}

void TestBranchesAndHistory::failedRestoreLeavesEverything()
{
    BranchFixture s;
    QVERIFY(s.open());
    s.service->MoveToRecycleBin({s.node(3), s.node(1), false, true}); // "Sub" leaves "Folder"
    // The state after the move into the bin, which a failed restore has to leave as it is.
    const QVector<BookRow> before = s.rows();
    const QVector<QStringList> remembered = readTable(s.path, BookSql::RecycleOriginTable);
    // The record made by the move: the node's id and title, then those of the parent it left.
    QCOMPARE(remembered, QVector<QStringList>({{"3", "Sub", "2", "Folder"}}));
    // Marking "Folder" as a folder again is the restore's last write.
    s.exec("CREATE TRIGGER t BEFORE UPDATE OF ISDIR ON BOOK BEGIN SELECT RAISE(ABORT, 'refused by test'); END");
    QVERIFY_THROWS_EXCEPTION(Failure, s.service->RestoreFromRecycleBin(s.node(3), s.node(1)));
    // Both tables are compared, because a restore that lost the record of the former parent could
    // not be repeated.
    QCOMPARE(s.rows(), before);
    QCOMPARE(readTable(s.path, BookSql::RecycleOriginTable), remembered);
    QVERIFY(!dm->trn_MP.active());
    // Without the trigger it goes back below "Folder", marked a folder again.
    s.exec("DROP TRIGGER t");
    // The same call succeeds once the trigger is gone, which shows that the failure left nothing
    // in the way.
    const RestoredNode restored = s.service->RestoreFromRecycleBin(s.node(3), s.node(1));
    QCOMPARE(restored.place, RestoredNode::Place::FormerParent);
    QCOMPARE(restored.parent, 2);
    QVector<BookRow> expected = before;
    expected[2].PID = 2;
    expected[1].ISDIR = 1;
    QCOMPARE(s.rows(), expected);
    // A completed restore uses up the record.
    QCOMPARE(readTable(s.path, BookSql::RecycleOriginTable), QVector<QStringList>());
}

void TestBranchesAndHistory::emptyingTheBinDeletesEveryRowBelowIt()
{
    BranchFixture s;
    QVERIFY(s.open());
    QCOMPARE(s.save(6, "old body, second"), SaveOutcome::Saved);   // a version of a row in the bin
    QCOMPARE(s.save(7, "older body, second"), SaveOutcome::Saved); // of one deeper in it
    QCOMPARE(s.save(5, "note body, second"), SaveOutcome::Saved);  // and of one outside it
    // Each save kept one earlier body, two of them for rows in the bin.
    QCOMPARE(s.history().size(), 3);
    QCOMPARE(s.service->CountRowsBelow(1), 2);

    QVector<BookRow> expected = s.rows();
    // The return value counts the deleted rows, here old and older. The bin's own row stays.
    QCOMPARE(s.service->EmptyRecycleBin(s.node(1)), 2);
    // Removes two entries from index 5 on, the rows with ids 6 and 7.
    expected.remove(5, 2); // "old" and "older"
    expected[0].ISDIR = 0;
    QCOMPARE(s.rows(), expected);
    const QVector<QStringList> history = s.history();
    QCOMPARE(history.size(), 1);
    // The second column holds the id of the row a version belongs to.
    QCOMPARE(history.first().value(1), QString("5")); // only the note's version stays
    QVERIFY(!dm->trn_MP.active());
    QCOMPARE(s.service->EmptyRecycleBin(s.node(1)), 0); // an empty bin empties again without error
}

void TestBranchesAndHistory::failedEmptyingLeavesEverything_data()
{
    QTest::addColumn<QString>("change");
    // The stages follow the order of the work: 0 checks the bin, 1 deletes the versions, 2 deletes
    // the rows, 3 clears the bin's folder mark. A failure at a later stage has more to undo.
    QTest::addColumn<int>("stage");
    QTest::newRow("locked notebook") << QString("lock") << 0; // the bin cannot even be checked
    QTest::newRow("history refuses") << QString("CREATE TRIGGER t BEFORE DELETE ON MINTPAGE_NODE_HISTORY BEGIN "
                                                "SELECT RAISE(ABORT, 'refused by test'); END")
                                     << 1;
    // Only the deeper of the two rows refuses, after the versions have been deleted. Those
    // versions have to come back as well.
    QTest::newRow("rows refuse") << QString("CREATE TRIGGER t BEFORE DELETE ON BOOK WHEN OLD.AID = 7 BEGIN "
                                            "SELECT RAISE(ABORT, 'refused by test'); END")
                                 << 2;
    QTest::newRow("bin refuses") << QString("CREATE TRIGGER t BEFORE UPDATE OF ISDIR ON BOOK BEGIN "
                                            "SELECT RAISE(ABORT, 'refused by test'); END")
                                 << 3;
    // The row chosen as the bin no longer exists under its id, so nothing may be deleted.
    QTest::newRow("bin row gone") << QString("UPDATE BOOK SET AID = 100, PID = -1 WHERE AID = 1") << 0;
    // Id 1 still exists but has another title and another parent. The id alone must not be enough
    // to pass a row off as the bin, or the contents of an ordinary node would be deleted.
    QTest::newRow("bin row is another node") << QString("UPDATE BOOK SET DIRTEXT = 'Work', PID = 0 WHERE AID = 1") << 0;
}

void TestBranchesAndHistory::failedEmptyingLeavesEverything()
{
    QFETCH(QString, change);
    QFETCH(int, stage);
    BranchFixture s;
    QVERIFY(s.open());
    // Puts one version into the history. Without it the trigger on deleted versions would have no
    // row to fire on.
    QCOMPARE(s.save(7, "older body, second"), SaveOutcome::Saved);
    // Chosen before the change, so the two rows that alter the bin are called with an outdated
    // view of it.
    const ChosenNode bin = s.node(1);
    if (change != "lock")
        s.exec(change);
    // Both snapshots include the change made by the test, so only the effect of the failed call
    // can make a difference.
    const QVector<BookRow> before = s.rows();
    const QVector<QStringList> history = s.history();
    {
        std::optional<Locker> lock;
        if (change == "lock")
            lock.emplace(s.path);
        QVERIFY_THROWS_EXCEPTION(Failure, s.service->EmptyRecycleBin(bin));
    }
    QCOMPARE(dm->BL_DMprop_ErrorID, stage);
    QCOMPARE(s.rows(), before);
    QCOMPARE(s.history(), history);
    QVERIFY(!dm->trn_MP.active());
}

void TestBranchesAndHistory::openCreatesTheHistoryTableOnly()
{
    BranchFixture s;
    QVERIFY(s.open());
    // Opening the notebook is enough to create the table; nothing has been saved yet.
    QVERIFY(mp::test::tableNames(s.path).contains(BookSql::HistoryTable));
    // BOOK keeps exactly its columns.
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "columns");
    {
        // The block ends the query before the connection is removed below.
        db.setDatabaseName(s.path);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec("SELECT name FROM pragma_table_info('BOOK')"));
        QStringList columns;
        while (q.next())
            columns << q.value(0).toString();
        // The names and their order must match exactly, so a column added to BOOK would fail here.
        QCOMPARE(columns, QStringList({"AID", "PID", "ISDIR", "DIRTEXT", "CONTENTCN", "SYNTAX", "STARTCOUNT"}));
    }
    // Drops the last handle to the connection, which Qt requires before the connection can be
    // removed.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("columns");
}

void TestBranchesAndHistory::saveKeepsThePreviousBody_data()
{
    QTest::addColumn<qint64>("aid");
    QTest::addColumn<QString>("body");
    // Whether the caller asks for a version, and next to it whether one must result. Asking is not
    // enough: there must be an earlier body, and it must differ from the new one.
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("kept");
    QTest::newRow("changed body") << qint64(5) << "new body" << true << true;
    QTest::newRow("same body") << qint64(5) << "note body" << true << false;
    // Folder has no stored body, so there is nothing to keep even though the save changes the row.
    QTest::newRow("never saved (NULL)") << qint64(2) << "first body" << true << false;
    QTest::newRow("not asked to keep") << qint64(5) << "new body" << false << false;
}

void TestBranchesAndHistory::saveKeepsThePreviousBody()
{
    QFETCH(qint64, aid);
    QFETCH(QString, body);
    QFETCH(bool, asked);
    QFETCH(bool, kept);
    BranchFixture s;
    QVERIFY(s.open());
    const QVector<BookRow> before = s.rows();
    VersionKeeping keeping;
    keeping.keep = asked;
    keeping.at = at(0);
    QCOMPARE(s.save(aid, body, &keeping), SaveOutcome::Saved);
    // The save reports through the structure passed in whether it really kept a version.
    QCOMPARE(keeping.kept, kept);
    // The body is written in every row, with or without a version.
    QCOMPARE(s.rows()[aid - 1].CONTENTCN.toString(), body);
    const QVector<NodeVersionEntry> versions = s.versions(aid);
    QCOMPARE(versions.size(), kept ? 1 : 0);
    if (kept) {
        QCOMPARE(versions.first().savedAt, at(0));
        // The bodies in the fixture are single lines, so the first line is the whole earlier body.
        QCOMPARE(versions.first().firstLine, before[aid - 1].CONTENTCN.toString());
        // A version is fetched by its id together with the node it should belong to. The result is
        // empty if the two do not fit, hence the check before it is used.
        const std::optional<NodeVersion> version =
            s.service->History().Version(versions.first().id, s.service->Body(aid).origin);
        QVERIFY(version);
        QCOMPARE(version->body, before[aid - 1].CONTENTCN.toString());
        QCOMPARE(version->syntax, before[aid - 1].SYNTAX.toString());
        QCOMPARE(version->aid, aid);
    }
}

void TestBranchesAndHistory::versionsAreListedNewestFirst()
{
    BranchFixture s;
    QVERIFY(s.open());
    // Each save keeps the body before it, so three saves leave "note body", the two-line text and
    // "third" as versions. The long last text is the current body and is not listed.
    const QString bodies[] = {"\n\n   second 二\nmore", "third", QString(3000, QChar(u'长'))};
    for (const QString &body : bodies)
        QCOMPARE(s.save(5, body), SaveOutcome::Saved);
    const QVector<NodeVersionEntry> versions = s.versions(5);
    QCOMPARE(versions.size(), 3);
    QCOMPARE(versions[0].firstLine, QString("third"));
    QCOMPARE(versions[1].firstLine, QString("second 二")); // the first line that is not blank
    // The size counts UTF-8 bytes and not characters: this text has 18 characters but takes 20
    // bytes, because 二 needs three.
    QCOMPARE(versions[1].size, QByteArray("\n\n   second 二\nmore").size());
    QCOMPARE(versions[2].firstLine, QString("note body"));
    QVERIFY(versions[0].id > versions[1].id);
    // Folder was not saved, so its list is empty.
    QCOMPARE(s.versions(2).size(), 0);
    // An unknown id gives an empty result and no error.
    QVERIFY(!s.service->History().Version(12345, s.service->Body(5).origin));
    QVERIFY(!s.service->History().Version(versions[0].id, s.service->Body(4).origin)); // another node's
}

void TestBranchesAndHistory::fiftyVersionsAtMost()
{
    BranchFixture s;
    QVERIFY(s.open());
    // Another node's versions: one older than all of this node's, one among
    // them (newer than the ones it drops) and one after the trims.
    QCOMPARE(s.save(4, "leaf, second"), SaveOutcome::Saved);
    // The first save keeps "note body" and save i keeps "body i-1". With a limit of 50 that makes
    // 53 saves and 53 versions, of which the three oldest must go, leaving "body 3" to "body 52".
    for (int i = 1; i <= MaxVersionsPerNode + 3; ++i) {
        QCOMPARE(s.save(5, QString("body %1").arg(i)), SaveOutcome::Saved);
        // Places a version of the leaf in the middle of the other node's, so that trimming by age
        // over the whole table would hit it.
        if (i == 10)
            QCOMPARE(s.save(4, "leaf, third"), SaveOutcome::Saved);
    }
    QCOMPARE(s.save(4, "leaf, fourth"), SaveOutcome::Saved);
    const QVector<NodeVersionEntry> versions = s.versions(5);
    QCOMPARE(versions.size(), MaxVersionsPerNode);
    // The last body written is the current one, so the newest version is the one before it: the
    // limit plus 2.
    QCOMPARE(versions.first().firstLine, QString("body %1").arg(MaxVersionsPerNode + 2));
    QCOMPARE(versions.last().firstLine, QString("body 3")); // "note body", 1 and 2 dropped
    // Other nodes keep theirs, however many versions the table holds.
    QStringList leafVersions;
    for (const NodeVersionEntry &version : s.versions(4))
        leafVersions << version.firstLine;
    QCOMPARE(leafVersions, QStringList({"leaf, third", "leaf, second", "leaf body"}));
}

void TestBranchesAndHistory::failedSaveKeepsNeither()
{
    BranchFixture s;
    QVERIFY(s.open());
    // Read before the trigger and the lock exist, so the saves below fail while writing and not
    // while reading.
    const ShownBody shown = s.service->Body(5);
    s.exec("CREATE TRIGGER t BEFORE UPDATE OF CONTENTCN ON BOOK BEGIN SELECT RAISE(ABORT, 'refused by test'); END");
    const QVector<BookRow> before = s.rows();
    VersionKeeping keeping;
    QVERIFY_THROWS_EXCEPTION(Failure, s.service->SaveBody(shown.origin, "new", "Text", false, &keeping));
    // The report must not claim a version when the save failed.
    QVERIFY(!keeping.kept);
    QCOMPARE(s.rows(), before);
    // The version and the new body stand or fall together. A version left here would record a
    // change that did not happen.
    QCOMPARE(s.history().size(), 0);
    {
        // A locked file must fail the save as well, and must not leave a version either.
        const Locker lock(s.path);
        QVERIFY_THROWS_EXCEPTION(Failure, s.service->SaveBody(shown.origin, "new", "Text"));
    }
    QCOMPARE(s.history().size(), 0);
}

void TestBranchesAndHistory::savedHistoryWithoutTheTableCreatesIt()
{
    BranchFixture s;
    QVERIFY(s.open());
    s.exec("DROP TABLE MINTPAGE_NODE_HISTORY"); // as in a file opened while it was locked
    // A missing table reads as an empty history and not as an error.
    QCOMPARE(s.versions(5).size(), 0);
    QCOMPARE(s.service->EmptyRecycleBin(s.node(1)), 2); // no history to delete is no error
    QCOMPARE(s.save(5, "second"), SaveOutcome::Saved);
    // The save created the table again and kept "note body" in the same go.
    QCOMPARE(s.versions(5).size(), 1);
}

namespace {

// A notebook whose BOOK another program made: AID a plain INTEGER PRIMARY
// KEY, so SQLite gives the highest id again once its row is deleted.
NotebookService *openWithoutAutoincrement(DmFixture &f, const QString &path, const QStringList &setUp)
{
    // The set-up statements run inside the builder, before the service opens the file, so the
    // service meets the tables as another program left them.
    return f.openNotebook(path, [&setUp](NotebookBuilder &nb) {
        nb.exec("DROP TABLE BOOK");
        // The same seven columns in the same order as the usual table; only the kind of key
        // differs.
        nb.exec("CREATE TABLE BOOK (AID INTEGER PRIMARY KEY, PID INTEGER, ISDIR INTEGER, DIRTEXT TEXT, "
                "CONTENTCN TEXT, SYNTAX TEXT, STARTCOUNT INTEGER)");
        // The bin is row 1 and "diary" row 2, the ids the tests below use directly.
        nb.exec("INSERT INTO BOOK (AID, PID, ISDIR, DIRTEXT) VALUES (1, -1, -1, '文档回收站')");
        nb.exec("INSERT INTO BOOK (AID, PID, ISDIR, DIRTEXT, CONTENTCN, SYNTAX) VALUES (2, 0, 0, 'diary', "
                "'monday', 'Text')");
        for (const QString &sql : setUp)
            nb.exec(sql);
    });
}

// Reads the row's origin anew for every save, so that the previous save does not make it outdated.
SaveOutcome saveInto(NotebookService &service, RowId aid, const QString &body)
{
    return service.SaveBody(service.Body(aid).origin, body, QStringLiteral("Text"));
}

} // namespace

void TestBranchesAndHistory::aReusedRowIdShowsNoVersionsOfTheNodeBefore()
{
    DmFixture f;
    const QString path = f.file("reused.db");
    NotebookService *service = openWithoutAutoincrement(f, path, {});
    QVERIFY(service);
    QCOMPARE(saveInto(*service, 2, "tuesday"), SaveOutcome::Saved);
    // The two saves keep "monday" and "tuesday", so two versions are tied to id 2.
    QCOMPARE(saveInto(*service, 2, "wednesday"), SaveOutcome::Saved);
    const QVector<NodeVersionEntry> diary = service->History().Versions(service->Body(2).origin);
    QCOMPARE(diary.size(), 2);

    // Another program deletes "diary"; the next sibling gets its id.
    NotebookBuilder(path).exec("DELETE FROM BOOK WHERE AID = 2");
    // With "diary" gone the highest id left is 1, so SQLite hands out 2 again. The versions of
    // "diary" still carry that id.
    const RowId reused = service->AddSibling(test::chosenRow(path, 1), "newnote", "Text");
    QCOMPARE(reused, 2);
    const BodyOrigin newnote = service->Body(reused).origin;
    // Matching by id alone would show the deleted node's two versions here.
    QCOMPARE(service->History().Versions(newnote).size(), 0);
    // Even asking for an old version by its own id must fail for the new node.
    QVERIFY(!service->History().Version(diary.first().id, newnote));

    // Opened for writing again, the versions of the deleted node are gone.
    NotebookBuilder(path).exec("DELETE FROM BOOK WHERE AID = 2");
    // Opening clears out versions whose row no longer exists. Row 2 was deleted again just before,
    // so nothing in the table has an owner.
    service->Open(path);
    QCOMPARE(readTable(path, BookSql::HistoryTable).size(), 0);
}

void TestBranchesAndHistory::versionsOfAnOlderTableAreTiedToTheirRows()
{
    // The table as an older version of the program made it, with a version
    // of "diary" and one of a row deleted since.
    DmFixture f;
    const QString path = f.file("older.db");
    // The table made here lacks the columns that tie a version to its node. Its two versions
    // belong to row 2, which exists, and row 9, which does not.
    NotebookService *service = openWithoutAutoincrement(
        f, path,
        {"CREATE TABLE MINTPAGE_NODE_HISTORY (HID INTEGER PRIMARY KEY, AID INTEGER NOT NULL, SAVEDAT TEXT NOT "
         "NULL, SYNTAX TEXT, CONTENTCN TEXT)",
         "INSERT INTO MINTPAGE_NODE_HISTORY (AID, SAVEDAT, SYNTAX, CONTENTCN) VALUES (2, "
         "'2024-01-05T09:00:00.000Z', 'Text', 'sunday'), (9, '2024-01-05T09:00:00.000Z', 'Text', 'gone')"});
    QVERIFY(service);
    const QVector<QStringList> history = readTable(path, BookSql::HistoryTable);
    QCOMPARE(history.size(), 1); // the deleted row's version went
    // Skips the first four columns. After the body come the two values filled in on opening, which
    // match the parent and the title of "diary".
    QCOMPARE(history.first().mid(4), QStringList({"sunday", "0", "diary"}));
    const QVector<NodeVersionEntry> versions = service->History().Versions(service->Body(2).origin);
    QCOMPARE(versions.size(), 1);
    QCOMPARE(versions.first().firstLine, QString("sunday"));
    // A rename carries the versions along; they stay the node's.
    service->Rename(test::chosenRow(path, 2), "journal", "Text");
    // The title is part of what ties versions to a node, so a rename has to update them too.
    // Otherwise the list would be empty after it.
    QCOMPARE(service->History().Versions(service->Body(2).origin).size(), 1);
}

// In both rows the name of the history table is taken by something that cannot hold versions. A
// view is included because it is neither a table to be written nor a free name.
void TestBranchesAndHistory::aForeignHistoryTableIsLeftAndSavesGoOn_data()
{
    QTest::addColumn<QString>("made");
    QTest::newRow("a table of other columns") << "CREATE TABLE MINTPAGE_NODE_HISTORY (HID TEXT, FOO INTEGER)";
    QTest::newRow("a view") << "CREATE VIEW MINTPAGE_NODE_HISTORY AS SELECT AID AS HID, 1 AS FOO FROM BOOK";
}

void TestBranchesAndHistory::aForeignHistoryTableIsLeftAndSavesGoOn()
{
    QFETCH(QString, made);
    DmFixture f;
    const QString path = f.file("foreign.db");
    NotebookService *service = openWithoutAutoincrement(f, path, {made});
    QVERIFY(service);
    // Collects the schema entries of that name, each joined into one text. Besides the name they
    // include the type and the SQL text, so a replaced or altered table shows up as a difference.
    const auto schema = [&path] {
        QStringList entries;
        for (const QStringList &entry : readTable(path, "sqlite_master"))
            if (entry.value(1) == BookSql::HistoryTable)
                entries << entry.join('|');
        return entries;
    };
    const QStringList before = schema();
    QCOMPARE(before.size(), 1);
    // Told once, with the reason.
    const QString notice = service->History().TakeNotice();
    QVERIFY2(notice.contains(BookSql::HistoryTable), qPrintable(notice));
    // Taking the notice also clears it, so a second call gives an empty text.
    QCOMPARE(service->History().TakeNotice(), QString());
    // Saves write the body, keep no version, and leave the table as it was.
    VersionKeeping keeping;
    QCOMPARE(service->SaveBody(service->Body(2).origin, "tuesday", "Text", false, &keeping), SaveOutcome::Saved);
    // The save succeeds without a version, even if one was asked for.
    QVERIFY(!keeping.kept);
    QCOMPARE(readBook(path)[1].CONTENTCN.toString(), QString("tuesday"));
    QCOMPARE(service->History().Versions(service->Body(2).origin).size(), 0);
    // The bin has no rows below it, so 0 is right. The point is that emptying does not fail on a
    // history table it cannot use.
    QCOMPARE(service->EmptyRecycleBin(test::chosenRow(path, 1)), 0);
    QCOMPARE(schema(), before);
}

void TestBranchesAndHistory::editStretchRule_data()
{
    // Saves of one stretch: minute of the save, whether it leaves edit mode,
    // whether its body changed; what each save keeps.
    QTest::addColumn<QList<int>>("minutes");
    // The four lists of a row run in parallel, one entry for each save, so they must have the same
    // length.
    QTest::addColumn<QList<bool>>("leaving");
    QTest::addColumn<QList<bool>>("changed");
    QTest::addColumn<QList<bool>>("keeps");
    using L = QList<bool>;
    // Counted from the last version kept: the saves at 1 and 9 come too soon after 0, the one at
    // 10 is due, 11 is too soon after 10, and 21 is eleven minutes later.
    QTest::newRow("first auto-save keeps, then one per ten minutes")
        << QList<int>{0, 1, 9, 10, 11, 21} << L{0, 0, 0, 0, 0, 0} << L{1, 1, 1, 1, 1, 1} << L{1, 0, 0, 1, 0, 1};
    // The save at minute 2 keeps a version although only two minutes have passed, because it
    // leaves edit mode.
    QTest::newRow("leaving keeps one") << QList<int>{0, 1, 2} << L{0, 0, 1} << L{1, 1, 1} << L{1, 0, 1};
    // A save that changed nothing kept nothing: the next one still keeps.
    QTest::newRow("unchanged first save") << QList<int>{0, 1, 2} << L{0, 0, 0} << L{0, 1, 1} << L{1, 1, 0};
    // Minute 5 comes 25 minutes before the last version kept. A negative distance must not block
    // versions until the clock has caught up.
    QTest::newRow("clock set back") << QList<int>{30, 5} << L{0, 0} << L{1, 1} << L{1, 1};
}

// Plays the part of the editor without a notebook: asks the stretch before each save whether to
// keep a version, then reports back what became of it.
void TestBranchesAndHistory::editStretchRule()
{
    QFETCH(QList<int>, minutes);
    QFETCH(QList<bool>, leaving);
    QFETCH(QList<bool>, changed);
    QFETCH(QList<bool>, keeps);
    EditStretch stretch;
    stretch.Begin();
    QList<bool> kept;
    for (int i = 0; i < minutes.size(); ++i) {
        VersionKeeping keeping = stretch.ForSave(at(minutes[i]), leaving[i]);
        // A save keeps a version only if it was asked to and the body changed. This outcome, not
        // the request, decides when the next version is due.
        keeping.kept = keeping.keep && changed[i]; // what the save reports
        // Records the request. In the row with an unchanged first save it is 1 twice in a row,
        // because the first request led to no version.
        kept << keeping.keep;
        stretch.Saved(keeping);
    }
    QCOMPARE(kept, keeps);
    // A new stretch keeps its first save again.
    stretch.Begin();
    // Uses the same time as the last save, so only the new beginning can be the reason for
    // keeping.
    QVERIFY(stretch.ForSave(at(minutes.last()), false).keep);
}

QTEST_MAIN(TestBranchesAndHistory)
#include "tst_branches_and_history.moc"
