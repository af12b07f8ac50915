// Conflict copies a sync tool leaves beside a notebook, and merging one
// into the notebook node by node: what BOOK and the node history hold
// afterwards, with the history deciding which side changed a body.

#include "storage/conflict_copies.h"
#include "storage/conflict_merge.h"
#include "storage/notebook_service.h"
#include "storage/notebook_statements.h"
#include "support/chosen_node.h"
#include "support/dm_fixture.h"
#include "support/file_replacer.h"
#include "support/notebook_builder.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <functional>

using namespace mp;
using mp::test::BookRow;
using mp::test::DmFixture;
using mp::test::NotebookBuilder;
using mp::test::readBook;
using mp::test::readTable;

namespace {

// One file of the notebook edited as the program edits it.
class Side {
public:
    // Opening the path here makes it the service's current notebook, so every edit below lands in
    // that file. The service is borrowed, not owned, and the caller closes it.
    Side(NotebookService &service, QString path) : m_service(service), m_path(std::move(path))
    {
        m_service.Open(m_path);
    }
    // Looks the row up in the file at m_path for each call, so a node just added, renamed or moved
    // is found as it is now stored.
    ChosenNode node(RowId aid) const { return test::chosenRow(m_path, aid); }
    // Gives the first row with this title, or 0 if there is none. Since add() takes 0 to mean the
    // top level, a mistyped title would put a new node there.
    RowId idOf(const QString &title) const
    {
        for (const BookRow &row : readBook(m_path))
            if (row.DIRTEXT == title)
                return row.AID;
        return 0;
    }
    // A parent of 0 means the top level, reached by adding a sibling to "Other". That node must
    // still carry this title, so a top-level add has to come before any rename of it.
    RowId add(RowId parent, const QString &title, const QString &body)
    {
        const RowId added = parent == 0 ? m_service.AddSibling(node(idOf("Other")), title, "Text")
                                        : m_service.AddChild(node(parent), title, "Text");
        save(added, body);
        return added;
    }
    void save(RowId aid, const QString &body)
    {
        // The origin is read again right before each save, so repeated saves of one node each
        // start from the body now stored. A failed QCOMPARE leaves only this helper; the calling
        // test runs on with the failure recorded.
        QCOMPARE(m_service.SaveBody(m_service.Body(aid).origin, body, "Text"), SaveOutcome::Saved);
    }
    void rename(RowId aid, const QString &title) { m_service.Rename(node(aid), title, "Text"); }
    // Drops the node onto the target, which becomes its parent: move(3, 5) puts "Note" below
    // "Target".
    void move(RowId aid, RowId target) { m_service.Drop({node(aid), node(target), true, false}); }
    // Row 1 is the recycle bin because MergeFixture adds it first. Recycling is a drop onto that
    // row, with the same flags as move().
    void recycle(RowId aid) { m_service.MoveToRecycleBin({node(aid), node(1), true, false}); }
    void emptyBin() { m_service.EmptyRecycleBin(node(1)); }

private:
    NotebookService &m_service;
    QString m_path;
};

using Edit = std::function<void(Side &)>;

// The node's parent title ("" at the top level), body and versions, oldest first.
struct NodeState {
    QString parent;
    QString body;
    QStringList versions;
    bool operator==(const NodeState &o) const { return parent == o.parent && body == o.body && versions == o.versions; }
};

// Reads the file itself instead of asking the service. Titles should be unique in the notebook:
// with two rows of one title, the later row sets parent and body while the versions of both are
// gathered.
NodeState stateOf(const QString &path, const QString &title)
{
    const QVector<BookRow> rows = readBook(path);
    NodeState state{"<none>", QString(), {}};
    for (const BookRow &row : rows) {
        if (row.DIRTEXT != title)
            continue;
        state.parent.clear();
        for (const BookRow &parent : rows)
            if (parent.AID == row.PID)
                state.parent = parent.DIRTEXT;
        state.body = row.CONTENTCN.toString();
        // Column 1 of a history row holds the node's id and column 4 the body that was kept. The
        // versions come in the order readTable returns them.
        for (const QStringList &version : readTable(path, BookSql::HistoryTable))
            if (version.at(1).toLongLong() == row.AID)
                state.versions << version.at(4);
    }
    return state;
}

// 1 bin;  2 "Folder" > 3 "Note", 6 "Tip";  4 "Other";  5 "Target" (a folder)
struct MergeFixture {
    DmFixture f;
    QString notebook;
    QString copy;
    NotebookService *service = nullptr;
    test::FakeClock clock;

    // Builds the notebook and copies it before any edit, so both files start with the same rows,
    // ids and bodies. Whatever differs later was done through edit().
    bool build(const QString &copyName)
    {
        notebook = f.file("notes.db");
        copy = f.file(copyName);
        service = f.openNotebook(notebook, [](NotebookBuilder &nb) {
            // The order of these calls fixes the row ids used as plain numbers in the tests. "Tip"
            // comes last and gets 6 although it sits in "Folder"; a new node inserted in between
            // would shift the ids after it.
            nb.add(-1, BookSql::RecycleBinTitle, QVariant(), QString(), -1);
            const qint64 folder = nb.addDir(0, "Folder");
            nb.add(folder, "Note", "base note", "Text");
            nb.add(0, "Other", "base other", "Text");
            nb.addDir(0, "Target");
            nb.add(folder, "Tip", "base tip", "Text");
        });
        // Closed before the file is copied, so the copy is not taken while the service has the
        // notebook open.
        service->Close();
        return service && QFile::copy(notebook, copy);
    }
    // Opens, edits and closes one file at a time, because both sides share a single service. Edits
    // made through it go by the same code the program uses, history included.
    void edit(const QString &path, const Edit &edit)
    {
        Side side(*service, path);
        edit(side);
        service->Close();
    }
    // Opens the notebook as the merge target and hands over the copy only as a path. The notebook
    // stays open in the service afterwards. Failures thrown by the merge pass through to the test.
    MergeReport merge()
    {
        service->Open(notebook);
        return MergeConflictCopy(*service, copy, clock);
    }
};

// For a side that stays as the fixture built it.
const Edit none = [](Side &) {};

} // namespace

// QTest::addColumn and QFETCH need both types known to the meta-type system, and the macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(NodeState)

namespace QTest {
// Lets a failed QCOMPARE print both states. QTest frees the result with delete[], hence qstrdup.
// Passing the three strings to one arg() call keeps a "%2" inside a title from being replaced in
// turn.
template <> char *toString(const NodeState &s)
{
    return qstrdup(qPrintable(
        QStringLiteral("parent \"%1\", body \"%2\", versions [%3]").arg(s.parent, s.body, s.versions.join(", "))));
}
} // namespace QTest

class TestConflictMerge : public QObject {
    Q_OBJECT
private slots:
    void conflictCopyNames_data();
    void conflictCopyNames();
    void copiesBesideTheNotebook();
    void mergeCases_data();
    void mergeCases();
    void bothSidesGiveOneNewRowIdToDifferentNodes();
    void syncedNotebookEditedOnTwoMachines();
    void theCopyIsNeverWrittenAndMovesToTheBackupFolder();
    void failuresWriteNothing_data();
    void failuresWriteNothing();
    void aNotebookReplacedBeforeTheMergeIsNotWritten();
};

// Each tool's pattern has to match in full, and the rows with "none" break one part of it at a
// time.
void TestConflictMerge::conflictCopyNames_data()
{
    QTest::addColumn<QString>("notebook");
    QTest::addColumn<QString>("candidate");
    QTest::addColumn<int>("kind");
    // The kinds travel as int so that the enum needs no meta-type of its own. This local name
    // hides the empty Edit called none above.
    const int none = int(ConflictCopyKind::None);
    const int syncthing = int(ConflictCopyKind::Syncthing);
    const int nextcloud = int(ConflictCopyKind::Nextcloud);
    const int dropbox = int(ConflictCopyKind::Dropbox);
    // clang-format off
    QTest::newRow("syncthing") << "notes.db" << "notes.sync-conflict-20240105-093012-ABCDEFG.db" << syncthing;
    // Only the last suffix is the extension: the marker goes between "notes.2024" and ".db", not
    // after the first dot.
    QTest::newRow("syncthing, two dots") << "notes.2024.db" << "notes.2024.sync-conflict-20240105-093012-ABCDEFG.db" << syncthing;
    QTest::newRow("syncthing, no extension") << "notes" << "notes.sync-conflict-20240105-093012-ABCDEFG" << syncthing;
    QTest::newRow("syncthing, chinese name") << "笔记.db" << "笔记.sync-conflict-20240105-093012-7QXZ2KL.db" << syncthing;
    QTest::newRow("nextcloud") << "notes.db" << "notes (conflicted copy 2024-01-05 093012).db" << nextcloud;
    QTest::newRow("dropbox") << "notes.db" << "notes (Laptop's conflicted copy 2024-01-05).db" << dropbox;
    // The device part may hold spaces and an apostrophe of its own, and need not end in "'s".
    QTest::newRow("dropbox, user and device") << "notes.db" << "notes (Anna Li's MacBook conflicted copy 2024-01-05).db" << dropbox;
    QTest::newRow("the notebook itself") << "notes.db" << "notes.db" << none;
    // The base name must match whole; "notes2" starting with "notes" is not enough.
    QTest::newRow("another notebook's copy") << "notes.db" << "notes2.sync-conflict-20240105-093012-ABCDEFG.db" << none;
    QTest::newRow("another extension") << "notes.db" << "notes.sync-conflict-20240105-093012-ABCDEFG.txt" << none;
    QTest::newRow("something after it") << "notes.db" << "notes.sync-conflict-20240105-093012-ABCDEFG.db.tmp" << none;
    // Seven digits, where a date needs eight.
    QTest::newRow("syncthing, short date") << "notes.db" << "notes.sync-conflict-2024015-093012-ABCDEFG.db" << none;
    // Eight digits, but month 13. The digits have to form a real date, and in the next row (hour
    // 25) a real time.
    QTest::newRow("syncthing, no such day") << "notes.db" << "notes.sync-conflict-20241305-093012-ABCDEFG.db" << none;
    QTest::newRow("syncthing, no such time") << "notes.db" << "notes.sync-conflict-20240105-253012-ABCDEFG.db" << none;
    QTest::newRow("syncthing, no device") << "notes.db" << "notes.sync-conflict-20240105-093012.db" << none;
    QTest::newRow("syncthing temporary file") << "notes.db" << ".syncthing.notes.db.tmp" << none;
    // Without a device name the time is required; the form that has a device name carries the date
    // alone.
    QTest::newRow("nextcloud, no time") << "notes.db" << "notes (conflicted copy 2024-01-05).db" << none;
    QTest::newRow("nextcloud, no such day") << "notes.db" << "notes (conflicted copy 2024-02-30 093012).db" << none;
    // The place of the device name holds only a space, which does not count as a name.
    QTest::newRow("dropbox, no device") << "notes.db" << "notes ( conflicted copy 2024-01-05).db" << none;
    QTest::newRow("a copy the user made") << "notes.db" << "notes (copy).db" << none;
    // Names are compared with case, whatever the file system does.
    QTest::newRow("letter case differs") << "notes.db" << "Notes.sync-conflict-20240105-093012-ABCDEFG.db" << none;
    // clang-format on
}

void TestConflictMerge::conflictCopyNames()
{
    QFETCH(QString, notebook);
    QFETCH(QString, candidate);
    QFETCH(int, kind);
    QCOMPARE(int(conflictCopyKind(notebook, candidate)), kind);
}

void TestConflictMerge::copiesBesideTheNotebook()
{
    QTemporaryDir folder;
    // Two names belong to the notebook. The third conflict name belongs to "other", and the .bak
    // file carries no conflict marker.
    const QStringList names{"notes.db", "notes.sync-conflict-20240105-093012-ABCDEFG.db",
                            "notes (conflicted copy 2024-01-06 101500).db", "other.sync-conflict-20240105-093012-X.db",
                            "notes.db.bak"};
    for (const QString &name : names) {
        // The files are left empty: a copy is recognised by its name, without reading what is in
        // it.
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // Its name fits the pattern exactly, so only a check for regular files can keep it out of the
    // result.
    QVERIFY(QDir(folder.path()).mkdir("notes.sync-conflict-20240107-093012-ABCDEFG.db")); // a folder
    // The order is part of the check. A space sorts before a dot, so the copy dated January 6
    // comes before the one dated January 5: by name, not by date.
    QCOMPARE(conflictCopiesBeside(folder.filePath("notes.db")),
             QStringList({folder.filePath("notes (conflicted copy 2024-01-06 101500).db"),
                          folder.filePath("notes.sync-conflict-20240105-093012-ABCDEFG.db")}));
}

// Each row edits one or both sides from the same start and names one node to check. Bodies are
// settled by history: a side whose versions hold the other side's current body is the later one.
// Titles and positions carry no such history, so the notebook's are kept and the difference is
// only reported.
void TestConflictMerge::mergeCases_data()
{
    QTest::addColumn<Edit>("inNotebook");
    QTest::addColumn<Edit>("inCopy");
    QTest::addColumn<QString>("title");      // the node to look at afterwards
    QTest::addColumn<NodeState>("expected"); // its parent, body and versions
    QTest::addColumn<QString>("reported");   // the report's section naming it
    const Edit changeNote = [](Side &s) { s.save(3, "notebook note"); };
    const Edit changeNoteInCopy = [](Side &s) { s.save(3, "copy note"); };
    // The copy's history holds "base note", which is still the notebook's body, so only the copy
    // moved on. Its body is taken, and the replaced one becomes a version.
    QTest::newRow("body changed in the copy")
        << none << changeNoteInCopy << "Note" << NodeState{"Folder", "copy note", {"base note"}} << "取副本正文";
    QTest::newRow("body changed in the notebook")
        << changeNote << none << "Note" << NodeState{"Folder", "notebook note", {"base note"}} << "保留本库正文";
    // Neither current body is among the other side's versions. The notebook keeps its own, and the
    // copy's is added as the newest version so that no text is lost.
    QTest::newRow("body changed on both sides")
        << changeNote << changeNoteInCopy << "Note" << NodeState{"Folder", "notebook note", {"base note", "copy note"}}
        << "[两边都改过]";
    // The step in between, "copy one", is not expected among the notebook's versions.
    QTest::newRow("the copy changed it again after the notebook's body") << none << Edit([](Side &s) {
        s.save(3, "copy one");
        s.save(3, "copy two");
    }) << "Note" << NodeState{"Folder", "copy two", {"base note"}} << "取副本正文";
    // Filling the empty body of a new node leaves no version, so the list is empty here and holds
    // only "first" in the history case below.
    QTest::newRow("added in the copy") << none << Edit([](Side &s) { s.add(2, "New", "new body"); }) << "New"
                                       << NodeState{"Folder", "new body", {}} << "从副本添加";
    // The inner add() runs first and its id becomes the parent of "Inner". The merge has to bring
    // in "Box" before it and link the child to the id "Box" has in the notebook.
    QTest::newRow("added in the copy below a node added there")
        << none << Edit([](Side &s) { s.add(s.add(5, "Box", "box body"), "Inner", "inner body"); }) << "Inner"
        << NodeState{"Box", "inner body", {}} << "从副本添加";
    QTest::newRow("added in the copy with its history")
        << none << Edit([](Side &s) { s.save(s.add(2, "New", "first"), "second"); }) << "New"
        << NodeState{"Folder", "second", {"first"}} << "从副本添加";
    // A node the copy lacks is never taken as deleted there; it stays and is listed.
    QTest::newRow("added in the notebook") << Edit([](Side &s) { s.add(2, "Mine", "my body"); }) << none << "Mine"
                                           << NodeState{"Folder", "my body", {}} << "副本中没有";
    // Looked up by the old title, because the notebook's title is the one that remains.
    QTest::newRow("renamed in the copy") << none << Edit([](Side &s) { s.rename(4, "Other renamed"); }) << "Other"
                                         << NodeState{"", "base other", {}} << "标题或位置不同";
    QTest::newRow("renamed in the notebook") << Edit([](Side &s) { s.rename(4, "Other renamed"); }) << none
                                             << "Other renamed" << NodeState{"", "base other", {}} << "标题或位置不同";
    QTest::newRow("moved in the copy") << none << Edit([](Side &s) { s.move(3, 5); }) << "Note"
                                       << NodeState{"Folder", "base note", {}} << "标题或位置不同";
    QTest::newRow("moved in the notebook") << Edit([](Side &s) { s.move(3, 5); }) << none << "Note"
                                           << NodeState{"Target", "base note", {}} << "标题或位置不同";
    // An edit outweighs a removal: the node leaves the bin for its former parent and takes the
    // copy's body.
    QTest::newRow("removed in the notebook, changed in the copy")
        << Edit([](Side &s) { s.recycle(3); }) << changeNoteInCopy << "Note"
        << NodeState{"Folder", "copy note", {"base note"}} << "从回收站取回";
    // A move to the bin in the copy does not carry over to the notebook.
    QTest::newRow("removed in the copy, changed in the notebook")
        << changeNote << Edit([](Side &s) { s.recycle(3); }) << "Note"
        << NodeState{"Folder", "notebook note", {"base note"}} << "保留本库正文";
    QTest::newRow("deleted for good in the copy, changed in the notebook") << changeNote << Edit([](Side &s) {
        s.recycle(3);
        s.emptyBin();
    }) << "Note" << NodeState{"Folder", "notebook note", {"base note"}} << "副本中没有";
    // With its row gone from the notebook, the node looks like one added in the copy. It comes
    // back even though the copy never changed it.
    QTest::newRow("deleted for good in the notebook, kept in the copy") << Edit([](Side &s) {
        s.recycle(3);
        s.emptyBin();
    }) << none << "Note" << NodeState{"Folder", "base note", {}} << "从副本添加";
}

void TestConflictMerge::mergeCases()
{
    QFETCH(Edit, inNotebook);
    QFETCH(Edit, inCopy);
    QFETCH(QString, title);
    QFETCH(NodeState, expected);
    QFETCH(QString, reported);
    MergeFixture m;
    QVERIFY(m.build("notes.sync-conflict-20240105-093012-ABCDEFG.db"));
    // The two sides are edited independently, both from the state build() left; neither sees the
    // other's edits until the merge.
    m.edit(m.notebook, inNotebook);
    m.edit(m.copy, inCopy);
    const MergeReport report = m.merge();
    QCOMPARE(stateOf(m.notebook, title), expected);
    const QStringList lines = report.Lines();
    // QStringList::indexOf matches a pattern against the whole line, so ".*" takes in whatever
    // follows the heading. The heading is escaped because one of them has square brackets, which
    // would otherwise form a character class.
    const qsizetype section = lines.indexOf(QRegularExpression("^" + QRegularExpression::escape(reported) + ".*"));
    // Has to come before the next check: with -1, mid(section + 1) would start at the top and
    // search the whole report.
    QVERIFY2(section >= 0, qPrintable(lines.join('\n')));
    QVERIFY2(lines.mid(section + 1).join('\n').contains(title), qPrintable(lines.join('\n')));
    QCOMPARE(mp::test::integrityCheck(m.notebook), QString("ok"));
}

void TestConflictMerge::bothSidesGiveOneNewRowIdToDifferentNodes()
{
    MergeFixture m;
    QVERIFY(m.build("notes (conflicted copy 2024-01-05 093012).db"));
    // The fixture fills ids 1 to 6, so the first node added on either side gets 7. An equal id
    // alone must not make two rows the same node.
    m.edit(m.notebook, [](Side &s) { QCOMPARE(s.add(2, "Mine", "my body"), RowId(7)); });
    m.edit(m.copy, [](Side &s) { QCOMPARE(s.add(2, "Theirs", "their body"), RowId(7)); });
    m.merge();
    QCOMPARE(stateOf(m.notebook, "Mine"), (NodeState{"Folder", "my body", {}}));
    QCOMPARE(stateOf(m.notebook, "Theirs"), (NodeState{"Folder", "their body", {}}));
    // Six built rows plus one new node from each side.
    QCOMPARE(readBook(m.notebook).size(), 8);
}

void TestConflictMerge::syncedNotebookEditedOnTwoMachines()
{
    // One notebook in a synced folder, edited on two machines while they
    // could not see each other; the sync tool kept this machine's file and
    // renamed the other's beside it as Syncthing names a conflict.
    MergeFixture m;
    QVERIFY(m.build("notes.sync-conflict-20240105-093012-LAPTOP7.db"));
    m.edit(m.notebook, [](Side &s) {
        // "Target" is the parent on purpose: it is recycled further down, and "Plan" goes into the
        // bin with it.
        s.add(5, "Plan", "plan here");     // 7
        s.rename(4, "Other (desk)");       // a rename
        s.save(3, "note from the desk");   // both sides change Note
        s.save(s.idOf("Plan"), "plan v2"); // its own history
    });
    m.edit(m.copy, [](Side &s) {
        const RowId trip = s.add(0, "Trip", "trip body"); // 7 as well
        s.add(trip, "Day 1", "day one");                  // 8
        s.move(6, trip);                                  // a move
        s.save(3, "note from the laptop");
        s.save(3, "note from the laptop, later");
        s.save(5, "target written on the laptop");
    });
    m.edit(m.notebook, [](Side &s) { s.recycle(5); }); // removed here, changed there
    const MergeReport report = m.merge();

    // The tree as paths with bodies, and every node's versions, oldest first.
    QStringList tree;
    // Walks from each row up to the top and prepends titles, so "Day 1" becomes "Trip > Day 1". A
    // PID of 0 or below ends the walk. It relies on every positive PID naming a row in BOOK, since
    // pid changes only when a parent is found.
    for (const BookRow &row : readBook(m.notebook)) {
        QStringList path{row.DIRTEXT};
        for (RowId pid = row.PID; pid > 0;)
            for (const BookRow &parent : readBook(m.notebook))
                if (parent.AID == pid) {
                    path.prepend(parent.DIRTEXT);
                    pid = parent.PID;
                    break;
                }
        tree << path.join(" > ") + " = " + row.CONTENTCN.toString();
    }
    // Sorted so that the comparison does not depend on the order of rows in BOOK.
    tree.sort();
    // Nine rows: six built, "Plan" from the notebook, "Trip" and "Day 1" from the copy. "Tip"
    // stays in "Folder" despite the copy's move, and "Plan" returns with "Target" although the
    // copy never had it.
    QCOMPARE(tree,
             QStringList({"Folder = ", "Folder > Note = note from the desk", "Folder > Tip = base tip",
                          "Other (desk) = base other", "Target = target written on the laptop",
                          "Target > Plan = plan v2", "Trip = trip body", "Trip > Day 1 = day one", "文档回收站 = "}));
    QCOMPARE(stateOf(m.notebook, "Note").versions, QStringList({"base note", "note from the laptop, later"}));
    QCOMPARE(stateOf(m.notebook, "Plan").versions, QStringList({"plan here"}));
    // The notebook's "Target" had an empty body, so taking the copy's text replaces nothing worth
    // a version.
    QCOMPARE(stateOf(m.notebook, "Target").versions, QStringList());
    QCOMPARE(stateOf(m.notebook, "Trip").versions, QStringList());
    QCOMPARE(report.bothChanged, QStringList({"Folder >> Note"}));
    QCOMPARE(report.takenOutOfBin, QStringList({"Target"}));
    QCOMPARE(report.added, QStringList({"Trip", "Trip >> Day 1"}));
    // The notebook's title or path stands on the left, the copy's on the right.
    QCOMPARE(report.renamedOrMoved, QStringList({"Other (desk)  <>  Other", "Folder >> Tip  <>  Trip >> Tip"}));
    QVERIFY(QFileInfo(report.movedCopyTo).isFile());
    QVERIFY(!QFileInfo::exists(m.copy));
    // The notebook as it was before the merge is kept.
    QCOMPARE(readBook(report.backupPath).size(), 7);
}

void TestConflictMerge::theCopyIsNeverWrittenAndMovesToTheBackupFolder()
{
    MergeFixture m;
    QVERIFY(m.build("notes.sync-conflict-20240105-093012-ABCDEFG.db"));
    m.edit(m.copy, [](Side &s) { s.save(3, "copy note"); });
    QFile copy(m.copy);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    // Taken after the last edit of the copy, as the reference for the moved file.
    const QByteArray bytes = copy.readAll();
    copy.close();
    QVERIFY(QFile::setPermissions(m.copy, QFile::ReadOwner)); // SQLite could not even take a lock for writing
    const MergeReport report = m.merge();
    // The copy keeps its file name and only changes folder.
    const QString moved = QDir(m.f.file("DBBackup")).filePath(QFileInfo(m.copy).fileName());
    QCOMPARE(report.movedCopyTo, moved);
    QFile after(moved);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), bytes);
    // Leftover side files would show that SQLite had written, or kept a journal or shared memory,
    // beside the databases.
    QCOMPARE(QDir(m.f.file("")).entryList({"*-journal", "*-wal", "*-shm"}, QDir::Files), QStringList());
    QCOMPARE(stateOf(m.notebook, "Note").body, QString("copy note"));
    QVERIFY(report.backupPath.endsWith("-merge.backup-KX"));
}

// The merge fails for a different reason in each row: the copy is no database, it lacks the node
// table, or the notebook cannot keep the version that a double change calls for.
void TestConflictMerge::failuresWriteNothing_data()
{
    QTest::addColumn<QString>("copyBytes"); // empty: the copy as the fixture made it
    // Either SQL to run on the copy, the word "foreign" for the longer set-up in the test, or
    // empty.
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<QString>("reason");
    QTest::newRow("not a database") << "no database here"
                                    << ""
                                    << "file is not a database";
    QTest::newRow("no BOOK") << ""
                             << "DROP TABLE BOOK"
                             << "no such table: BOOK";
    QTest::newRow("foreign history table, a body changed on both sides") << ""
                                                                         << "foreign"
                                                                         << "keeps no history";
}

void TestConflictMerge::failuresWriteNothing()
{
    QFETCH(QString, copyBytes);
    QFETCH(QString, setUp);
    QFETCH(QString, reason);
    MergeFixture m;
    QVERIFY(m.build("notes.sync-conflict-20240105-093012-ABCDEFG.db"));
    if (!copyBytes.isEmpty()) {
        QFile copy(m.copy);
        QVERIFY(copy.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // 16 bytes repeated 200 times give 3200, well beyond the 100-byte header by which SQLite
        // knows its files.
        copy.write(copyBytes.toUtf8().repeated(200));
    } else if (setUp == "foreign") {
        // A view takes the name of the history table in the notebook only; the copy was made
        // earlier and is untouched. Both sides then change "Note", so the merge would have to
        // store the copy's body as a version and finds no place for it.
        NotebookBuilder foreign(m.notebook);
        foreign.exec("DROP TABLE IF EXISTS MINTPAGE_NODE_HISTORY");
        foreign.exec("CREATE VIEW MINTPAGE_NODE_HISTORY AS SELECT 1 AS X");
        m.edit(m.notebook, [](Side &s) { s.save(3, "notebook note"); });
        m.edit(m.copy, [](Side &s) { s.save(3, "copy note"); });
    } else {
        NotebookBuilder(m.copy).exec(setUp);
    }
    // Read after the set-up, which edits the notebook itself in the "foreign" case, so a
    // difference later can only come from the merge.
    const QVector<BookRow> before = readBook(m.notebook);
    try {
        m.merge();
        QFAIL("the merge went through");
    } catch (const Failure &failure) {
        QVERIFY2(failure.message().contains(reason), qPrintable(failure.message()));
    }
    QCOMPARE(readBook(m.notebook), before);
    // The copy moves away only after a merge that succeeded; here it must still be in place for
    // another try.
    QVERIFY(QFileInfo::exists(m.copy));
}

void TestConflictMerge::aNotebookReplacedBeforeTheMergeIsNotWritten()
{
    // A sync tool renames another copy over the notebook after the user
    // saw its tree: the merge must not write into the file now there.
    MergeFixture m;
    QVERIFY(m.build("notes.sync-conflict-20240105-093012-ABCDEFG.db"));
    m.edit(m.copy, [](Side &s) { s.add(2, "New", "new body"); });
    const QString other = m.f.file("other.db");
    QVERIFY(QFile::copy(m.notebook, other));
    // The extra row makes the replacement a valid notebook that can be told from the first one.
    NotebookBuilder(other).add(0, "only in the other file", "x", "Text");
    // Opened by hand and not through m.merge(), which would open the notebook again after the swap
    // and so accept the new file.
    m.service->Open(m.notebook);
    m.service->Body(3); // the tree read the notebook
    mp::test::replaceByRename(m.notebook, mp::test::fileBytes(other));
    // Read after the swap, so it describes the replacement, extra row included. That is the file
    // the merge must leave alone.
    const QVector<BookRow> before = readBook(m.notebook);
    try {
        MergeConflictCopy(*m.service, m.copy, m.clock);
        QFAIL("the merge went through");
    } catch (const Failure &failure) {
        QVERIFY2(failure.message().contains("被其他程序替换"), qPrintable(failure.message()));
    }
    QCOMPARE(readBook(m.notebook), before);
    QVERIFY(QFileInfo::exists(m.copy));
}

// Runs with a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestConflictMerge)
#include "tst_conflict_merge.moc"
