// The pop-up commands on the main window: a branch into the recycle bin,
// emptying the bin, and the history of a node (kept by the editor's saves,
// shown by its dialog, taken back into the editor).

#include "dialogs/node_history_dialog.h"
#include "dialogs/u_Dialog_Inputbox.h"
#include "editor/u_frame_SynEditor.h"
#include "main_window_fixture.h"
#include "shell/command_table.h"
#include "shell/node_history_command.h"
#include "shell/u_frame_Toolbar.h"
#include "storage/notebook_statements.h"
#include "support/notebook_locker.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>
#include <Qsci/qsciscintilla.h>

using namespace mp::test;

namespace {

// Drives the real main window against a small notebook file and compares three things after each
// command: the rows in the file, the items in the tree and the messages recorded by the fake
// prompter. Answers are queued in the prompter before a command is triggered, and modal dialogs
// are operated by a TestHook set beforehand. Since tree rows are loaded when a node is expanded,
// the helpers expand nodes on the way to a target. Tests of failures lock the file from outside or
// put a foreign table or file in the way.
const QString Bin = QStringLiteral("文档回收站");

// 1 bin > 6 "old";  2 "Folder" > 3 "Sub" > 4 "leaf", 7 "other";  5 "Note"
void buildNotebook(const QString &path)
{
    // The order of the calls fixes the ids, 1 to 7, and the tests rely on it: readBook() gives row
    // AID at index AID - 1, so index 2 is "Sub", 4 is "Note" and 5 is "old". A new row belongs at
    // the end.
    NotebookBuilder nb(path);
    nb.add(-1, Bin, QVariant(), QString(), 1);
    const qint64 folder = nb.addDir(0, "Folder");
    const qint64 sub = nb.add(folder, "Sub", "sub body", "Text", 1);
    nb.add(sub, "leaf", "leaf body", "SQL");
    nb.add(0, "Note", "first", "Text");
    nb.add(1, "old", "old body", "Text");
    nb.add(folder, "other", "other body", "Text");
}

// Looks at direct children only and returns the first match, or null. The parent must not be null,
// and must have been expanded for its real rows to be there.
QTreeWidgetItem *child(QTreeWidgetItem *parent, const QString &title)
{
    for (int i = 0; i < parent->childCount(); ++i)
        if (parent->child(i)->text(0) == title)
            return parent->child(i);
    return nullptr;
}

// What the pop-up menu shows enabled for the current node.
bool enabledInMenu(QMenu *menu, QAction *action)
{
    // Emitting the signal runs whatever updates the actions before the menu appears, without
    // opening a pop-up that would block the test. Reading the action without it could give the
    // state for an earlier node.
    emit menu->aboutToShow();
    return action->isVisible() && action->isEnabled();
}

using Locker = mp::test::NotebookLocker;

// A row reads as id, title, parent id, parent title: {"3", "Sub", "2", "Folder"} for "Sub" taken
// out of "Folder". From the top level the parent id is 0 and its title NULL.
const QString OriginTable = QStringLiteral("MINTPAGE_RECYCLE_ORIGIN");

// Opens the path of titles from the top level and returns its node.
QTreeWidgetItem *nodeAt(MainWindowFixture &m, const QStringList &path)
{
    // The path must hold at least one title. A title that isn't found makes the node null, which
    // ends the loop and is returned to the caller.
    QTreeWidgetItem *node = m.topLevel(path.first());
    for (int i = 1; node && i < path.size(); ++i) {
        node->setExpanded(true);
        node = child(node, path.at(i));
    }
    return node;
}

// Moves the node at the path into the bin with 至回收站, answering Yes.
void moveToBin(MainWindowFixture &m, const QStringList &path)
{
    // The node has to be current before the command runs, since the command works on the current
    // node, and the answer has to be queued before the question is asked.
    m.tree()->setCurrentItem(nodeAt(m, path));
    m.f.fakes.prompter.confirmAnswers << true;
    QVERIFY(m.window->Commands->Trigger("MoveNodeToRecycle"));
}

// The rows of the table of remembered parents; none without the table.
QVector<QStringList> rememberedParents(const QString &notebook)
{
    // An absent table and an empty one both give an empty list, so callers can't tell them apart.
    // A foreign table of the same name is read as well.
    return tableNames(notebook).contains(OriginTable) ? readTable(notebook, OriginTable) : QVector<QStringList>();
}

// Returns the id of the first row with the title, or -1. That can't be mistaken for 0, which
// stands for the top level as a parent id.
qint64 rowTitled(const QString &notebook, const QString &title)
{
    for (const BookRow &row : readBook(notebook))
        if (row.DIRTEXT == title)
            return row.AID;
    return -1;
}

} // namespace

// The tests that need a window build their own fixture and notebook, so none depends on another's
// order. The TestHook members are static and outlive a test, which is why each user sets them back
// to empty.
class TestBranchAndHistoryCommands : public QObject {
    Q_OBJECT
private slots:
    void branchItemIsOfferedOnlyWhereItMayRun_data();
    void branchItemIsOfferedOnlyWhereItMayRun();
    void branchMovesAfterConfirmingItsSize_data();
    void branchMovesAfterConfirmingItsSize();
    void branchMoveAnsweredNoChangesNothing();
    void topLevelBranchGoesToTheBinAfterOneQuestion_data();
    void topLevelBranchGoesToTheBinAfterOneQuestion();
    void restorePutsTheNodeBackWhereItCameFrom_data();
    void restorePutsTheNodeBackWhereItCameFrom();
    void rememberedParentsGoWithTheirRows();
    void restoreInALockedNotebookChangesNothing();
    void anOpenBinThatWasEmptiedShowsTheNextNode_data();
    void anOpenBinThatWasEmptiedShowsTheNextNode();
    void emptyingTheBinWarnsAndDeletes();
    void emptyingALockedNotebookChangesNothing();
    void emptyingTheBinCopiesTheNotebookFirst_data();
    void emptyingTheBinCopiesTheNotebookFirst();
    void threeSavesAndTheFirstVersionRestored();
    void historyFromASearchHit();
    void historyDialogMarksChangedLines();
    void foreignHistoryTableNeitherStopsSavesNorTheClose();
};

void TestBranchAndHistoryCommands::branchItemIsOfferedOnlyWhereItMayRun_data()
{
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<bool>("offered");
    QTest::newRow("node with children") << QStringList({"Folder", "Sub"}) << true;
    QTest::newRow("top-level folder") << QStringList({"Folder"}) << true;
    QTest::newRow("node without children") << QStringList({"Folder", "other"}) << false;
    // The bin has a child, "old", and still isn't offered the move: having children is not enough.
    QTest::newRow("the bin") << QStringList({Bin}) << false;
}

void TestBranchAndHistoryCommands::branchItemIsOfferedOnlyWhereItMayRun()
{
    QFETCH(QStringList, path);
    QFETCH(bool, offered);
    MainWindowFixture m;
    buildNotebook(m.notebookPath());
    m.open(m.notebookPath());
    QTreeWidgetItem *node = m.topLevel(path.first());
    // Each parent is expanded first because its children are loaded by that. For a top-level path
    // mid(1) is empty and the loop does nothing.
    for (const QString &title : path.mid(1)) {
        node->setExpanded(true);
        node = child(node, title);
    }
    m.tree()->setCurrentItem(node);
    QCOMPARE(enabledInMenu(m.frame()->TreePage()->PopmOperationNode, m.item("meniMoveBranchToRecycle")), offered);
    // The same menu is also checked for the item that empties the bin, which is enabled for the
    // bin row and for none of the others.
    QCOMPARE(enabledInMenu(m.frame()->TreePage()->PopmOperationNode, m.item("meniClearRecycle")), path.first() == Bin);
}

void TestBranchAndHistoryCommands::branchMovesAfterConfirmingItsSize_data()
{
    QTest::addColumn<bool>("binOpen");
    QTest::newRow("into a closed bin") << false;
    QTest::newRow("into an open bin") << true;
}

void TestBranchAndHistoryCommands::branchMovesAfterConfirmingItsSize()
{
    QFETCH(bool, binOpen);
    MainWindowFixture m;
    buildNotebook(m.notebookPath());
    m.open(m.notebookPath());
    QTreeWidgetItem *bin = m.topLevel(Bin);
    // With an open bin the moved branch has to be added to rows already shown; with a closed one
    // the move meets a bin whose rows were not loaded by the test. Both must end in the same tree.
    if (binOpen) {
        bin->setExpanded(true); // loads the bin's rows
        QCOMPARE(m.titles(bin), QStringList({"old"}));
    }
    QTreeWidgetItem *folder = m.topLevel("Folder");
    folder->setExpanded(true);
    m.tree()->setCurrentItem(child(folder, "Sub"));
    const QVector<BookRow> before = readBook(m.notebookPath());
    m.f.fakes.prompter.confirmAnswers << true;
    m.item("meniMoveBranchToRecycle")->trigger();

    // The count includes the branch's own node: "Sub" and "leaf" make 2. Comparing the whole list
    // also proves that nothing else was asked or told.
    QCOMPARE(m.f.fakes.prompter.messages, QStringList(" 确定要将分支 \"Sub\" (共 2 个节点) 移动到 文档回收站 中吗 "));
    QVector<BookRow> expected = before;
    // Index 2 is id 3, "Sub", and 1 is the bin's id. "leaf" keeps "Sub" as its parent, so the
    // branch stays whole without touching its rows.
    expected[2].PID = 1; // only "Sub" changes its parent
    QCOMPARE(readBook(m.notebookPath()), expected);
    // The next sibling is selected; the bin shows the branch, which expands.
    QCOMPARE(m.tree()->currentItem()->text(0), QString("other"));
    QVERIFY(bin->isExpanded()); // it showed children before the move
    QTreeWidgetItem *moved = child(bin, "Sub");
    QVERIFY(moved);
    // A branch both inserted by the move and loaded from the file would appear twice here.
    QCOMPARE(m.titles(bin), QStringList({"Sub", "old"})); // each once
    // The moved branch shows an expand button before anything expands it.
    QVERIFY(moved->childCount() > 0);
    moved->setExpanded(true);
    QCOMPARE(m.titles(moved), QStringList({"leaf"}));
    QCOMPARE(m.titles(folder), QStringList({"other"}));
}

void TestBranchAndHistoryCommands::branchMoveAnsweredNoChangesNothing()
{
    MainWindowFixture m;
    buildNotebook(m.notebookPath());
    m.open(m.notebookPath());
    QTreeWidgetItem *folder = m.topLevel("Folder");
    folder->setExpanded(true);
    m.tree()->setCurrentItem(child(folder, "Sub"));
    const QVector<BookRow> before = readBook(m.notebookPath());
    // No answer is queued, which the fake prompter takes as No.
    m.item("meniMoveBranchToRecycle")->trigger(); // answered No
    QCOMPARE(readBook(m.notebookPath()), before);
    QCOMPARE(m.tree()->currentItem()->text(0), QString("Sub"));
}

void TestBranchAndHistoryCommands::topLevelBranchGoesToTheBinAfterOneQuestion_data()
{
    QTest::addColumn<QString>("item");
    // Both commands must behave alike on a top-level node with children, so the same checks run
    // for each.
    QTest::newRow("至回收站") << "meniMoveToRecycle";
    QTest::newRow("分支移到回收站") << "meniMoveBranchToRecycle";
}

void TestBranchAndHistoryCommands::topLevelBranchGoesToTheBinAfterOneQuestion()
{
    QFETCH(QString, item);
    MainWindowFixture m;
    buildNotebook(m.notebookPath());
    m.open(m.notebookPath());
    m.tree()->setCurrentItem(m.topLevel("Folder"));
    QVERIFY(enabledInMenu(m.frame()->TreePage()->PopmOperationNode, m.item(qPrintable(item))));
    const QVector<BookRow> before = readBook(m.notebookPath());
    m.f.fakes.prompter.confirmAnswers << true;
    m.item(qPrintable(item))->trigger();

    // All of "Folder", "Sub", "leaf" and "other" are counted, which gives 4. A single entry in the
    // list shows that the plain move does not ask its own question on top of the branch question.
    QCOMPARE(m.f.fakes.prompter.messages,
             QStringList(" 确定要将分支 \"Folder\" (共 4 个节点) 移动到 文档回收站 中吗 "));
    QVector<BookRow> expected = before;
    // Index 1 is id 2, "Folder". The three nodes below it keep their parents.
    expected[1].PID = 1; // only "Folder" changes its parent
    QCOMPARE(readBook(m.notebookPath()), expected);
    // Where it came from: the top level.
    QCOMPARE(rememberedParents(m.notebookPath()), QVector<QStringList>({{"2", "Folder", "0", "<NULL>"}}));
    // The bin is shown last although its id is the lowest.
    QCOMPARE(m.titles(), QStringList({"Note", Bin}));
    QCOMPARE(m.tree()->currentItem()->text(0), QString("Note"));
    QTreeWidgetItem *bin = m.topLevel(Bin);
    // The test did not expand the bin, so the move itself must have filled it with real rows.
    QCOMPARE(m.titles(bin), QStringList({"Folder", "old"}));
}

void TestBranchAndHistoryCommands::restorePutsTheNodeBackWhereItCameFrom_data()
{
    QTest::addColumn<QStringList>("moved"); // moved into the bin first, unless it is there already
    QTest::addColumn<QString>("meanwhile"); // what happens while it lies in the bin
    QTest::addColumn<QString>("parent");    // where 还原 puts it; empty: the top level
    QTest::addColumn<QString>("told");      // what the message says; empty: no message
    const QStringList sub{"Folder", "Sub"};
    // clang-format off
    QTest::newRow("into its folder, shown open") << sub << "" << "Folder" << "";
    QTest::newRow("into its folder, collapsed") << sub << "collapse" << "Folder" << "";
    QTest::newRow("a top-level branch to the top") << QStringList({"Folder"}) << "" << "" << "";
    // The rename goes through the window, and the remembered parent must still be found though its
    // title is no longer the one "Sub" left.
    QTest::newRow("into its folder, renamed meanwhile") << sub << "rename" << "Folder v2" << "";
    QTest::newRow("its folder in the bin too") << sub << "folder to the bin" << "" << " \"Sub\" 原来的上级节点 \"Folder\" 也在 文档回收站 中, 已还原到顶层 ";
    QTest::newRow("its folder deleted by another program") << sub << "delete" << "" << " \"Sub\" 原来的上级节点 \"Folder\" 已不在库中, 已还原到顶层 ";
    // A matching id alone must not count as the old parent: row 2 exists again, but as "Work", so
    // "Sub" goes to the top level.
    QTest::newRow("its folder's id given to another node") << sub << "reuse" << "" << " \"Sub\" 原来的上级节点 \"Folder\" 已不在库中, 已还原到顶层 ";
    // "old" was put in the bin by the builder, not by a move, so there is no record of a parent.
    QTest::newRow("nothing remembered") << QStringList({Bin, "old"}) << "" << "" << " 没有记录 \"old\" 原来所在的位置, 已还原到顶层 ";
    QTest::newRow("a table of that name that is not ours") << sub << "foreign table" << "" << " 没有记录 \"Sub\" 原来所在的位置, 已还原到顶层 ";
    // clang-format on
}

void TestBranchAndHistoryCommands::restorePutsTheNodeBackWhereItCameFrom()
{
    QFETCH(QStringList, moved);
    QFETCH(QString, meanwhile);
    QFETCH(QString, parent);
    QFETCH(QString, told);
    MainWindowFixture m;
    buildNotebook(m.notebookPath());
    // Created before the window opens the file, so the program meets a table with its own name but
    // other columns when it would store the parent.
    const QString foreign = "CREATE TABLE MINTPAGE_RECYCLE_ORIGIN (AID INTEGER, WHENCE TEXT)";
    if (meanwhile == "foreign table")
        NotebookBuilder(m.notebookPath()).exec(foreign);
    m.open(m.notebookPath());
    const QString title = moved.last();
    // A path that begins with the bin is already where the test needs it.
    if (moved.first() != Bin)
        moveToBin(m, moved);
    // Null when "Folder" itself was moved. It is used only in the collapse and rename cases, where
    // "Sub" was moved and the folder is still at the top level.
    QTreeWidgetItem *folder = m.topLevel("Folder");
    if (meanwhile == "collapse") {
        // Finding "Sub" had expanded the folder, so it has to be closed again for this case.
        folder->setExpanded(false);
    } else if (meanwhile == "rename") {
        m.tree()->setCurrentItem(folder);
        // The hook must be in place before the rename starts, because that call opens the input
        // dialog and the hook fills it in and confirms it.
        TfrmInputBoxDialog::TestHook = [](TfrmInputBoxDialog &dialog) {
            dialog.editNodeName->setText("Folder v2");
            dialog.buttOKClick();
        };
        m.frame()->TreePage()->ChangeNodeNameSyntax();
        TfrmInputBoxDialog::TestHook = {};
    } else if (meanwhile == "folder to the bin") {
        moveToBin(m, {"Folder"});
    } else if (meanwhile == "delete") {
        // Deleted through the builder, behind the window's back: the tree still shows "Folder"
        // while its row is gone from the file.
        NotebookBuilder(m.notebookPath()).exec("DELETE FROM BOOK WHERE AID = 2");
    } else if (meanwhile == "reuse") {
        NotebookBuilder(m.notebookPath()).exec("DELETE FROM BOOK WHERE AID = 2");
        NotebookBuilder(m.notebookPath()).exec("INSERT INTO BOOK (AID, PID, ISDIR, DIRTEXT) VALUES (2, 0, 1, 'Work')");
    }
    // Taken before the restore, so that the checks below follow this very row and not merely a
    // title.
    const qint64 id = rowTitled(m.notebookPath(), title);
    QTreeWidgetItem *inBin = nodeAt(m, {Bin, title});
    QVERIFY(inBin);
    m.tree()->setCurrentItem(inBin);
    QVERIFY(enabledInMenu(m.frame()->TreePage()->PopmOperationNode, m.item("meniRestoreFromRecycle")));
    // Drops the questions asked by the moves above, so only what the restore says is left to
    // compare.
    m.f.fakes.prompter.messages.clear();
    m.item("meniRestoreFromRecycle")->trigger();

    QCOMPARE(m.f.fakes.prompter.messages, told.isEmpty() ? QStringList() : QStringList(told));
    const QVector<BookRow> rows = readBook(m.notebookPath());
    // Looked up by the title the folder has now, "Folder v2" after the rename. A missing title
    // gives -1 and fails the next check.
    const qint64 parentId = parent.isEmpty() ? 0 : rowTitled(m.notebookPath(), parent);
    QVERIFY(parentId >= 0);
    for (const BookRow &row : rows) {
        if (row.AID == id)
            QCOMPARE(row.PID, parentId);
        if (row.AID == parentId)
            QCOMPARE(row.ISDIR, 1);
        // After restoring "old" the bin is empty and must read 0; after restoring "Sub" it still
        // holds "old" and must read 1.
        if (row.DIRTEXT == Bin) // marked a folder while it holds anything
            QCOMPARE(row.ISDIR,
                     std::count_if(rows.cbegin(), rows.cend(), [&](const BookRow &r) { return r.PID == row.AID; }) > 0
                         ? 1
                         : 0);
    }
    // Nothing is remembered of it any more; a table that is not ours is left as it was.
    const QVector<QStringList> origins = rememberedParents(m.notebookPath());
    // The foreign table was created empty and must still be empty: neither the move nor the
    // restore may write to it.
    if (meanwhile == "foreign table")
        QVERIFY(origins.isEmpty());
    for (const QStringList &origin : origins)
        QVERIFY(origin.first() != QString::number(id));
    // The restored node is the current one, shown once at its place.
    QTreeWidgetItem *current = m.tree()->currentItem();
    QVERIFY(current);
    QCOMPARE(current->text(0), title);
    // At the top level a null string is compared with the empty one from the table; QString treats
    // the two as equal.
    QCOMPARE(current->parent() ? current->parent()->text(0) : QString(), parent);
    // Counts the title among its siblings. A node inserted and also loaded when the folder opens
    // would give 2.
    QCOMPARE((current->parent() ? m.titles(current->parent()) : m.titles()).count(title), 1);
    QCOMPARE(m.titles(m.topLevel(Bin)).count(title), 0);
    // The restored path must be shown too: "Folder >> Sub" inside the folder, or the bare title at
    // the top level.
    QCOMPARE(m.window->labeDirStructureText->text(),
             "目录结构:  " + (parent.isEmpty() ? title : parent + " >> " + title));
}

void TestBranchAndHistoryCommands::rememberedParentsGoWithTheirRows()
{
    MainWindowFixture m;
    buildNotebook(m.notebookPath());
    m.open(m.notebookPath());
    moveToBin(m, {"Folder", "Sub"});
    moveToBin(m, {"Note"});
    QCOMPARE(rememberedParents(m.notebookPath()).size(), 2);
    // Another program deletes "Note" from the bin: opening the notebook
    // again forgets where it came from.
    NotebookBuilder(m.notebookPath()).exec("DELETE FROM BOOK WHERE DIRTEXT = 'Note'");
    // Loading the notebook again is what clears records whose rows are gone. The record of "Sub"
    // stays, as its row is still in the bin.
    QVERIFY(m.window->LoadRootNodes(m.notebookPath()));
    QCOMPARE(rememberedParents(m.notebookPath()), QVector<QStringList>({{"3", "Sub", "2", "Folder"}}));
    // Emptying the bin forgets the rest with the rows.
    m.tree()->setCurrentItem(m.topLevel(Bin));
    m.f.fakes.prompter.confirmAnswers << true;
    QVERIFY(m.window->Commands->Trigger("ClearRecycle"));
    QCOMPARE(rememberedParents(m.notebookPath()), QVector<QStringList>());
    QCOMPARE(rowTitled(m.notebookPath(), "Sub"), -1);
}

void TestBranchAndHistoryCommands::restoreInALockedNotebookChangesNothing()
{
    MainWindowFixture m;
    buildNotebook(m.notebookPath());
    // Must come before the connection is opened, since connect options take effect on opening.
    // Without it SQLite would wait for the lock before reporting the error.
    dm->con_MP.setConnectOptions("QSQLITE_BUSY_TIMEOUT=0");
    m.open(m.notebookPath());
    moveToBin(m, {"Folder", "Sub"});
    const QVector<BookRow> before = readBook(m.notebookPath());
    const QVector<QStringList> remembered = rememberedParents(m.notebookPath());
    // The bin is expanded and the node selected before the lock is taken, because loading rows has
    // to read the file.
    m.tree()->setCurrentItem(nodeAt(m, {Bin, "Sub"}));
    {
        // The block ends the lock before the file is read again for the comparisons below.
        const Locker lock(m.notebookPath());
        // True even though the restore fails: the result does not report the error, so the message
        // has to be checked.
        QVERIFY(m.window->Commands->Trigger("RestoreFromRecycle"));
    }
    const QString message = m.f.fakes.prompter.messages.last();
    QVERIFY2(message.startsWith(" 从 文档回收站 还原节点时发生错误, 节点没有移动 \r\n"), qPrintable(message));
    QVERIFY2(message.contains("locked"), qPrintable(message));
    QCOMPARE(readBook(m.notebookPath()), before);
    QCOMPARE(rememberedParents(m.notebookPath()), remembered);
    // A failed restore must leave the tree as it was too, or it would disagree with the unchanged
    // file.
    QCOMPARE(m.tree()->currentItem()->text(0), QString("Sub"));
    QCOMPARE(m.tree()->currentItem()->parent(), m.topLevel(Bin));
}

void TestBranchAndHistoryCommands::anOpenBinThatWasEmptiedShowsTheNextNode_data()
{
    QTest::addColumn<QString>("emptiedBy");
    QTest::newRow("清空回收站") << "ClearRecycle";
    QTest::newRow("还原 of its only node") << "RestoreFromRecycle";
}

void TestBranchAndHistoryCommands::anOpenBinThatWasEmptiedShowsTheNextNode()
{
    QFETCH(QString, emptiedBy);
    MainWindowFixture m;
    buildNotebook(m.notebookPath());
    m.open(m.notebookPath());
    QTreeWidgetItem *bin = m.topLevel(Bin);
    m.tree()->setCurrentItem(nodeAt(m, {Bin, "old"})); // the bin open, showing its one node
    // Finding "old" left it current, which suits the restore. Emptying is offered on the bin, so
    // the bin is selected for that row.
    if (emptiedBy == "ClearRecycle")
        m.tree()->setCurrentItem(bin);
    m.f.fakes.prompter.confirmAnswers << true;
    QVERIFY(m.window->Commands->Trigger(emptiedBy));
    QCOMPARE(bin->childCount(), 0);

    moveToBin(m, {"Note"});
    bin->setExpanded(true);
    QCOMPARE(m.titles(bin), QStringList({"Note"})); // no placeholder shown as a node
    // Closing and opening again gives the bin a chance to reload; a node both inserted and loaded
    // would show up twice.
    bin->setExpanded(false);
    bin->setExpanded(true); // and in step with the file
    QCOMPARE(m.titles(bin), QStringList({"Note"}));
}

void TestBranchAndHistoryCommands::emptyingTheBinWarnsAndDeletes()
{
    MainWindowFixture m;
    buildNotebook(m.notebookPath());
    m.open(m.notebookPath());
    QTreeWidgetItem *bin = m.topLevel(Bin);
    bin->setExpanded(true);
    m.tree()->setCurrentItem(bin);
    // Read once and then edited into the expected end state, so rows not mentioned below are
    // proved untouched.
    QVector<BookRow> expected = readBook(m.notebookPath());

    m.item("meniClearRecycle")->trigger(); // answered No: nothing happens
    QCOMPARE(readBook(m.notebookPath()), expected);
    const QString warning = m.f.fakes.prompter.messages.last();
    QVERIFY(warning.contains("1 个节点"));
    QVERIFY(warning.contains("无法撤销"));
    QVERIFY(warning.contains("DBBackup"));

    m.f.fakes.prompter.confirmAnswers << true;
    m.item("meniClearRecycle")->trigger();
    // Index 5 is id 6, the bin's only row. With it gone the bin no longer holds anything, so its
    // folder mark must go as well.
    expected.remove(5); // "old"
    expected[0].ISDIR = 0;
    QCOMPARE(readBook(m.notebookPath()), expected);
    QCOMPARE(bin->childCount(), 0);
    QCOMPARE(m.tree()->currentItem(), bin);

    // No answer is queued and none is needed, since an empty bin ends the command before the
    // question.
    m.item("meniClearRecycle")->trigger(); // an empty bin only says so
    QCOMPARE(m.f.fakes.prompter.messages.last(), QString(" 文档回收站 中没有节点 "));
}

void TestBranchAndHistoryCommands::emptyingALockedNotebookChangesNothing()
{
    MainWindowFixture m;
    buildNotebook(m.notebookPath());
    dm->con_MP.setConnectOptions("QSQLITE_BUSY_TIMEOUT=0");
    m.open(m.notebookPath());
    QTreeWidgetItem *bin = m.topLevel(Bin);
    m.tree()->setCurrentItem(bin);
    const QVector<BookRow> before = readBook(m.notebookPath());
    QStringList &messages = m.f.fakes.prompter.messages;
    {
        const Locker lock(m.notebookPath());
        // The lock is there from the start, so already counting the nodes fails. The single
        // message shows that no question was asked on the strength of an unknown count.
        m.item("meniClearRecycle")->trigger();
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages.last().startsWith(" 统计 文档回收站 中的节点数时发生错误, 没有删除任何节点 \r\n"));
    }
    // Locked between the question and the deletion: the step is named.
    m.f.fakes.prompter.confirmAnswers << true;
    // Held in an optional so that the lock can be taken inside the callback and released at a
    // chosen point further down.
    std::optional<Locker> lock;
    // Runs when the question is asked, after the count has succeeded. The file is thus free while
    // counting and locked by the time the deletion starts.
    m.f.fakes.prompter.onConfirm = [&](const QString &) { lock.emplace(m.notebookPath()); };
    m.item("meniClearRecycle")->trigger();
    // The callback refers to local variables and would lock the file again at any further
    // question, so it is removed first.
    m.f.fakes.prompter.onConfirm = {};
    lock.reset();
    QVERIFY(messages.last().startsWith(" 清空回收站时发生错误, 没有删除任何节点 \r\n")); // checking the bin
    QVERIFY(messages.last().contains("locked"));
    QCOMPARE(readBook(m.notebookPath()), before);
}

void TestBranchAndHistoryCommands::emptyingTheBinCopiesTheNotebookFirst_data()
{
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("copyBlocked"); // a file stands where DBBackup goes
    QTest::newRow("answered yes") << true << false;
    QTest::newRow("answered no") << false << false;
    QTest::newRow("copy fails") << true << true;
}

void TestBranchAndHistoryCommands::emptyingTheBinCopiesTheNotebookFirst()
{
    QFETCH(bool, answer);
    QFETCH(bool, copyBlocked);
    MainWindowFixture m;
    buildNotebook(m.notebookPath());
    const QString folder = m.f.file("DBBackup");
    // An ordinary file with the folder's name makes it impossible to create the folder, so the
    // copy must fail.
    if (copyBlocked) {
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    TfrmMain &w = m.open(m.notebookPath(), true);
    m.tree()->setCurrentItem(m.topLevel(Bin));
    const QVector<BookRow> before = readBook(m.notebookPath());
    m.f.fakes.prompter.confirmAnswers << answer;
    m.item("meniClearRecycle")->trigger();
    const QStringList &messages = m.f.fakes.prompter.messages;
    // One message in all three rows: the error when the copy fails, otherwise the question. The
    // queued answer is not used in the failing row.
    QCOMPARE(messages.size(), 1);

    if (copyBlocked) {
        // No copy, no question, nothing deleted; the message says why.
        QVERIFY2(messages.last().startsWith(" 清空 文档回收站 之前备份库文件时发生错误, 没有删除任何节点 \r\n"),
                 qPrintable(messages.last()));
        // The ending is the operating system's own text for a path where a file stands in place of
        // a folder.
        QVERIFY2(messages.last().endsWith("DBBackup: Not a directory"), qPrintable(messages.last()));
        QCOMPARE(readBook(m.notebookPath()), before);
        return;
    }
    // The copy made before the question is the one the warning names.
    const QString copyName = "my notes_2024-01-05_090000-bin.backup-KX";
    // The name comes from the fake clock, 2024-01-05 at 09:00:00, and the ending "-bin" keeps it
    // apart from the day's copy.
    QVERIFY2(messages.last().contains(" 删除前的库文件已备份为 " + copyName + " (库文件旁的 DBBackup 文件夹), "),
             qPrintable(messages.last()));
    if (!answer) {
        QCOMPARE(readBook(m.notebookPath()), before);
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList()); // a copy nobody needs is not kept
        return;
    }
    // The copy must hold the rows from before the deletion, "old" included, or it could not bring
    // them back.
    QCOMPARE(readBook(folder + "/" + copyName), before);
    QVERIFY(readBook(m.notebookPath()) != before);

    // The day's copy at close goes beside it and replaces nothing of it.
    QVERIFY(w.close());
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList({"my notes_2024-01-05.backup-KX", copyName}));
    QCOMPARE(readBook(folder + "/" + copyName), before);
    // The day's copy is made at close and so holds the emptied notebook, while the earlier copy
    // still has the full one.
    QCOMPARE(readBook(folder + "/my notes_2024-01-05.backup-KX"), readBook(m.notebookPath()));
}

void TestBranchAndHistoryCommands::threeSavesAndTheFirstVersionRestored()
{
    MainWindowFixture m;
    buildNotebook(m.notebookPath());
    TfrmMain &w = m.open(m.notebookPath(), true);
    TFraSynEditor *editor = w.SynEditor;
    FakeClock &clock = m.f.fakes.clock;
    m.tree()->setCurrentItem(m.topLevel("Note"));
    // Three stretches of editing, each saved by the save command.
    for (const char *body : {"second", "third", "fourth"}) {
        // This switches the editor from reading to editing, and the save below switches it back.
        // Each round keeps the text it replaces: saving "second" stores "first" as a version.
        editor->meniReadOnlyEditClick();
        editor->SynEditContent->selectAll();
        editor->SynEditContent->replaceSelectedText(body);
        editor->meniWritableSaveClick();
        QVERIFY(editor->IsReadOnly());
        clock.time = clock.time.addSecs(60);
    }
    // An editing stretch with auto-saves: one version per ten minutes.
    editor->meniReadOnlyEditClick();
    // Texts "fourth0" to "fourth0123" are auto-saved 30 seconds apart. All four fall within ten
    // minutes, so only the first of them keeps a version, "fourth".
    for (int tick = 0; tick < 4; ++tick) {
        editor->SynEditContent->append(QString::number(tick));
        editor->TimeAutoSaveContentTimer();
        clock.time = clock.time.addSecs(30);
    }
    editor->SynEditContent->append("!");
    editor->meniWritableSaveClick();
    // Kept: first, second, third, fourth (the stretch's first auto-save), fourth0123 (leaving).
    const QVector<mp::NodeVersionEntry> versions = dm->Notebook().History().Versions(dm->Notebook().Body(5).origin);
    QStringList lines;
    for (const mp::NodeVersionEntry &version : versions)
        lines << version.firstLine;
    // "fourth0123!" is not listed because it is the current text; versions are what a save has
    // replaced.
    QCOMPARE(lines, QStringList({"fourth0123", "fourth", "third", "second", "first"}));

    // Restore the first version: the dialog lists them newest first.
    TNodeHistoryDialog::TestHook = [](TNodeHistoryDialog &dialog) {
        QCOMPARE(dialog.trevVersions->topLevelItemCount(), 5);
        QCOMPARE(dialog.memoCurrent->toPlainText(), QString("fourth0123!"));
        // With five versions, newest first, index 4 is the oldest.
        dialog.trevVersions->setCurrentItem(dialog.trevVersions->topLevelItem(4));
        QCOMPARE(dialog.memoVersion->toPlainText(), QString("first"));
        dialog.buttRestore->click();
    };
    auto *history = w.findChild<TNodeHistoryCommand *>();
    QVERIFY(history);
    QVERIFY(enabledInMenu(m.frame()->TreePage()->PopmOperationNode, m.item("meniNodeHistory")));
    m.item("meniNodeHistory")->trigger();
    TNodeHistoryDialog::TestHook = {};
    // Restoring puts the old text into the editor as an unsaved change. The file is written only
    // by the save below, which in turn keeps "fourth0123!" as the newest version, so the restore
    // can itself be undone.
    QVERIFY(!editor->IsReadOnly());
    QVERIFY(editor->IsModified());
    QCOMPARE(editor->ContentText(), QString("first"));
    QCOMPARE(readBook(m.notebookPath())[4].CONTENTCN.toString(), QString("fourth0123!")); // not saved yet
    editor->meniWritableSaveClick();
    QCOMPARE(readBook(m.notebookPath())[4].CONTENTCN.toString(), QString("first"));
    QCOMPARE(dm->Notebook().History().Versions(dm->Notebook().Body(5).origin).first().firstLine,
             QString("fourth0123!"));
}

void TestBranchAndHistoryCommands::historyFromASearchHit()
{
    MainWindowFixture m;
    buildNotebook(m.notebookPath());
    TfrmMain &w = m.open(m.notebookPath(), true);
    m.tree()->setCurrentItem(m.topLevel("Note"));
    w.SynEditor->meniReadOnlyEditClick();
    w.SynEditor->SynEditContent->setText("second");
    w.SynEditor->meniWritableSaveClick();

    m.frame()->spebSearchSwitchClick();
    m.frame()->SearchPage()->combSearchType->setCurrentText("内容");
    m.frame()->SearchPage()->edibSearchText->setText("second");
    // Hits may arrive after the text is set, so this keeps the event loop running until the count
    // is 1 or the wait times out.
    QTRY_COMPARE(m.frame()->SearchPage()->trevContentSearch->hitCount(), 1);
    m.frame()->SearchPage()->trevContentSearch->setCurrentHit(0);
    QCOMPARE(w.SynEditor->ContentText(), QString("second"));

    QVERIFY(enabledInMenu(m.frame()->SearchPage()->PopmSearchHit, m.item("meniHitHistory")));
    // Set inside the hook and checked outside it: a 0 would show that the dialog was not opened at
    // all.
    int listed = 0;
    TNodeHistoryDialog::TestHook = [&listed](TNodeHistoryDialog &dialog) {
        listed = dialog.trevVersions->topLevelItemCount();
        dialog.buttClose->click();
    };
    m.item("meniHitHistory")->trigger();
    TNodeHistoryDialog::TestHook = {};
    // The one version is "first", replaced by the save above.
    QCOMPARE(listed, 1);
    QVERIFY(w.SynEditor->IsReadOnly()); // closed: nothing restored
    QCOMPARE(w.SynEditor->ContentText(), QString("second"));
}

void TestBranchAndHistoryCommands::historyDialogMarksChangedLines()
{
    const QVector<mp::NodeVersionEntry> versions = {{7, QDateTime(QDate(2024, 1, 5), QTime(9, 0)), "SQL", 12, "a"}};
    // The list entries carry only a first line, so the dialog gets the full body through this
    // function. It returns the same body for whatever id is asked.
    const auto load = [](qint64 id) {
        return std::optional<mp::NodeVersion>(
            mp::NodeVersion{id, 5, QDateTime(QDate(2024, 1, 5), QTime(9, 0)), "SQL", "a\nold\nb\nc"});
    };
    TNodeHistoryDialog dialog("Note", versions, load, "a\nb\nnew\nc\nd");
    QCOMPARE(dialog.memoVersion->toPlainText(), QString("a\nold\nb\nc"));
    // Line numbers count from 0. Both texts share a, b and c in that order, which leaves "old" at
    // 1 in the version and "new" at 2 and "d" at 4 in the current text.
    QCOMPARE(dialog.MarkedVersionLines(), QVector<int>({1}));
    QCOMPARE(dialog.MarkedCurrentLines(), QVector<int>({2, 4}));
    QVERIFY(dialog.buttRestore->isEnabled());
}

void TestBranchAndHistoryCommands::foreignHistoryTableNeitherStopsSavesNorTheClose()
{
    MainWindowFixture m;
    buildNotebook(m.notebookPath());
    // Made before the window opens the file. It has the history table's name but not its columns,
    // so it must be recognised as foreign.
    NotebookBuilder(m.notebookPath()).exec("CREATE TABLE MINTPAGE_NODE_HISTORY (HID TEXT, FOO INTEGER)");
    TfrmMain &w = m.open(m.notebookPath(), true);
    QStringList &messages = m.f.fakes.prompter.messages;
    const QString told =
        " 笔记本文件中的 MINTPAGE_NODE_HISTORY 不是本程序的历史版本表: 保存这个笔记本时不保留历史版本, "
        "该表保持原样 \r\n";
    // Told once on opening, before any save could run into the table.
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().startsWith(told), qPrintable(messages.first()));
    m.frame()->LoadRootNodes(m.notebookPath()); // opened again: not told again
    QCOMPARE(messages.size(), 1);

    m.tree()->setCurrentItem(m.topLevel("Note"));
    w.SynEditor->meniReadOnlyEditClick();
    // Typed at the start of the text and not saved by hand: the close has to write it, giving
    // "typed first".
    QTest::keyClicks(w.SynEditor->SynEditContent, "typed ");
    QVERIFY(w.close());
    QCOMPARE(readBook(m.notebookPath())[4].CONTENTCN.toString(), QString("typed first"));
    // Still the one message from opening, so neither the save nor the close complained about the
    // table.
    QCOMPARE(messages.size(), 1);
    // The foreign table had no rows and must not have gained any.
    QCOMPARE(readTable(m.notebookPath(), "MINTPAGE_NODE_HISTORY").size(), 0);
}

QTEST_MAIN(TestBranchAndHistoryCommands)
#include "tst_branch_and_history_commands.moc"
