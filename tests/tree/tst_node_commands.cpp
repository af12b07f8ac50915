/*
 * Runs the tree's add, rename and move-to-recycle-bin commands in a real main window and compares
 * the stored rows with what the tree, editor, path label and syntax box show. A typical case
 * builds a notebook in a closed block, opens it, selects a node, sets the answers and then runs
 * the command. Dialog answers go through a static hook that outlives a single case and is
 * therefore cleared after each; confirmations and messages go through the fixture's fake prompter.
 * Failures are provoked with SQLite triggers or with tables that lack an expected column.
 */
#include "dialogs/u_Dialog_Inputbox.h"
#include "editor/u_frame_SynEditor.h"
#include "shell/main_window_fixture.h"
#include "shell/u_frame_Toolbar.h"
#include "tree/tree_items.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <Qsci/qsciscintilla.h>

using namespace mp::test;

namespace {

// Answers the next node name dialog with a title and a syntax, or cancels it.
void answerDialog(const QString &title, const QString &syntax = QStringLiteral("Text"))
{
    // Title and syntax are captured by value because the hook runs later, when this function's
    // arguments no longer exist.
    TfrmInputBoxDialog::TestHook = [title, syntax](TfrmInputBoxDialog &dialog) {
        dialog.editNodeName->setText(title);
        const auto found = dialog.lisbSyntaxName->findItems(syntax, Qt::MatchExactly);
        // A syntax that is not in the list leaves the dialog's own choice in place, so a misspelt
        // name in a test shows up only as a wrong syntax afterwards.
        if (!found.isEmpty())
            dialog.lisbSyntaxName->setCurrentItem(found.first());
        dialog.buttOKClick();
    };
}

void cancelDialog()
{
    TfrmInputBoxDialog::TestHook = [](TfrmInputBoxDialog &dialog) {
        dialog.buttCancelClick();
        dialog.reject();
    };
}

// The defaults the next dialog was opened with.
struct SeenDefaults {
    QString caption, prompt, title, syntax;
};

// Stores what the dialog shows and then rejects it, so a recorded command is also a cancelled one.
// The hook keeps a reference, so seen must live as long as the hook can still run.
void recordDialog(SeenDefaults &seen)
{
    TfrmInputBoxDialog::TestHook = [&seen](TfrmInputBoxDialog &dialog) {
        // The list may have no current item; the syntax is then recorded as an empty string.
        seen = {dialog.windowTitle(), dialog.labeNodeName->text(), dialog.editNodeName->text(),
                dialog.lisbSyntaxName->currentItem() ? dialog.lisbSyntaxName->currentItem()->text() : QString()};
        dialog.reject();
    };
}

} // namespace

class TestNodeCommands : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this after each test function and each data row. Without it the static hook
    // would carry over to the next case, and one set by recordDialog would refer to a local
    // variable that is gone.
    void cleanup() { TfrmInputBoxDialog::TestHook = nullptr; }
    void addSiblingOfRecycleBinGoesLastAtTopLevel();
    void addSiblingBelowTopLevelIsSorted();
    void recycleBinTitleIsRefused();
    void cancelChangesNothing();
    void addChildToCollapsedBranchLoadsItInOrder();
    void addChildMarksParentAsDir();
    void addChildOpensEditorWhenChecked();
    void failureMidCommandLeavesBookUnchanged();
    void renameRules();
    void moveOnlyChildToRecycleBin();
    void moveSelectsNextSiblingAndBinShowsNodeOnce();
    void moveToEmptyRecycleBin();
    void answeringNoChangesNothing();
    void moveShowsTheNodeSelectedAfterwards_data();
    void moveShowsTheNodeSelectedAfterwards();
    void rightClickSelectsTheNodeTheMenuActsOn_data();
    void rightClickSelectsTheNodeTheMenuActsOn();
    void parentKeepsIsDirUntilItsLastChildMoves();
    void failedCommandShowsItsStage_data();
    void failedCommandShowsItsStage();
    void failedRootLoadShowsItsStep_data();
    void failedRootLoadShowsItsStep();
    void failedBranchLoadShowsSqliteText();
};

void TestNodeCommands::addSiblingOfRecycleBinGoesLastAtTopLevel()
{
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        nb.add(0, "zeta");
    }
    TfrmMain &w = m.open(m.notebookPath());
    m.tree()->setCurrentItem(m.topLevel("文档回收站"));
    // The padding shows that the title is trimmed: the tree and the row below both hold "alpha".
    answerDialog("  alpha  ", "SQL");
    m.frame()->TreePage()->AddSameLevelNode();
    // Top-level additions go to the end, even after the recycle bin; sorting by title would have
    // put "alpha" before "zeta".
    QCOMPARE(m.titles(), QStringList({"zeta", "文档回收站", "alpha"}));
    QCOMPARE(m.tree()->currentItem()->text(0), QString("alpha"));
    QCOMPARE(w.Toolbar->combNodeSyntax->currentText(), QString("SQL"));
    QCOMPARE(w.SynEditor->ContentText(), QString());
    const auto rows = readBook(m.notebookPath());
    // Row 1 is zeta and row 2 the bin added by the open, so the new node gets 3. Its parent is 0,
    // it is no folder, and its text is NULL rather than an empty string.
    QCOMPARE(rows.last(), (BookRow{3, 0, 0, "alpha", QVariant(), "SQL"}));
    // The tree item must carry the id of the stored row, since later commands on the node depend
    // on it.
    QCOMPARE(NodeData(m.tree()->currentItem())->AID, 3);
    // A new node is shown without entering edit mode; addChildOpensEditorWhenChecked covers the
    // menu option that changes this.
    QVERIFY(w.SynEditor->IsReadOnly());
}

void TestNodeCommands::addSiblingBelowTopLevelIsSorted()
{
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        const qint32 p = nb.addDir(0, "p");
        nb.add(p, "a");
        nb.add(p, "c");
    }
    m.open(m.notebookPath());
    QTreeWidgetItem *p = m.topLevel("p");
    p->setExpanded(true);
    // The new node becomes a sibling of "a", so its parent is p and not the top level.
    m.tree()->setCurrentItem(p->child(0));
    answerDialog("b", "C++");
    m.frame()->TreePage()->AddSameLevelNode();
    // Below the top level the new node takes its place by title, although its row is the last in
    // the table.
    QCOMPARE(m.titles(p), QStringList({"a", "b", "c"}));
    QCOMPARE(m.tree()->currentItem()->text(0), QString("b"));
    const auto rows = readBook(m.notebookPath());
    // p was the first row written, so its id is 1.
    QCOMPARE(rows.last().PID, 1);
    QCOMPARE(rows.at(0).ISDIR, 1); // the parent is left alone
}

void TestNodeCommands::recycleBinTitleIsRefused()
{
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        nb.add(0, "x");
    }
    m.open(m.notebookPath());
    const auto before = readBook(m.notebookPath());
    m.tree()->setCurrentItem(m.topLevel("x"));
    // With the padding trimmed this equals the bin's title, so it has to be refused just like the
    // bare title given to AddSubNode below.
    answerDialog(" 文档回收站 ");
    m.frame()->TreePage()->AddSameLevelNode();
    answerDialog("文档回收站");
    m.frame()->TreePage()->AddSubNode();
    QCOMPARE(m.f.fakes.prompter.messages, QStringList({" 文档回收站 已经存在 ", " 文档回收站 已经存在 "}));
    // The refusal comes before anything is written, so the table is compared as a whole and not
    // just by its row count.
    QCOMPARE(readBook(m.notebookPath()), before);
    QCOMPARE(m.titles(), QStringList({"x", "文档回收站"}));
}

void TestNodeCommands::cancelChangesNothing()
{
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        nb.add(0, "x", "body", "JS");
    }
    TfrmMain &w = m.open(m.notebookPath());
    m.tree()->setCurrentItem(m.topLevel("x"));
    const auto before = readBook(m.notebookPath());

    SeenDefaults seen;
    // Each recorded dialog is rejected, so the three commands below also count as cancelled for
    // the comparison with before.
    recordDialog(seen);
    m.frame()->TreePage()->AddSameLevelNode();
    QCOMPARE(seen.caption, QString("新增同层次节点"));
    QCOMPARE(seen.prompt, QString("同层次节点名称"));
    // The add commands start with an empty title, while the rename further down starts with the
    // node's present title and syntax.
    QCOMPARE(seen.title, QString());
    recordDialog(seen);
    m.frame()->TreePage()->AddSubNode();
    QCOMPARE(seen.caption, QString("新增子节点"));
    QCOMPARE(seen.prompt, QString("子节点名称"));
    recordDialog(seen);
    m.frame()->TreePage()->ChangeNodeNameSyntax();
    QCOMPARE(seen.caption, QString("更改节点名称"));
    QCOMPARE(seen.prompt, QString("请输入"));
    QCOMPARE(seen.title, QString("x"));
    QCOMPARE(seen.syntax, QString("JS"));

    cancelDialog();
    m.frame()->TreePage()->AddSubNode();
    QCOMPARE(readBook(m.notebookPath()), before);
    // The node x is still current, so the editor must go on showing its text after four cancelled
    // dialogs.
    QCOMPARE(w.SynEditor->ContentText(), QString("body"));
    QVERIFY(m.f.fakes.prompter.messages.isEmpty());
}

void TestNodeCommands::addChildToCollapsedBranchLoadsItInOrder()
{
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        const qint32 p = nb.addDir(0, "p");
        // Stored as c, then a, so the order checked below cannot come from the order of the rows.
        nb.add(p, "c");
        nb.add(p, "a");
    }
    m.open(m.notebookPath());
    QTreeWidgetItem *p = m.topLevel("p");
    m.tree()->setCurrentItem(p);
    answerDialog("b", "Java");
    // The branch has not been expanded yet. The command has to load its stored children as well as
    // show the new one, without showing the new one twice.
    m.frame()->TreePage()->AddSubNode();
    QVERIFY(p->isExpanded());
    QCOMPARE(m.titles(p), QStringList({"a", "b", "c"}));
    QCOMPARE(m.tree()->currentItem()->text(0), QString("b"));
    // The same item pointer is still the parent, so the branch was filled in place and the top
    // level was not rebuilt.
    QCOMPARE(m.tree()->currentItem()->parent(), p);
    const auto rows = readBook(m.notebookPath());
    // Ids run p 1, c 2, a 3, the bin added by the open 4, and so the new node 5, with p as its
    // parent.
    QCOMPARE(rows.last(), (BookRow{5, 1, 0, "b", QVariant(), "Java"}));
}

void TestNodeCommands::addChildMarksParentAsDir()
{
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        nb.add(0, "leaf");
    }
    TfrmMain &w = m.open(m.notebookPath());
    QTreeWidgetItem *leaf = m.topLevel("leaf");
    m.tree()->setCurrentItem(leaf);
    answerDialog("child", "CSS");
    m.frame()->TreePage()->AddSubNode();
    // leaf was written as a plain document. Its first child must set ISDIR to 1, since that flag
    // is what gives a node its expand button at the next load.
    QCOMPARE(readBook(m.notebookPath()).at(0).ISDIR, 1);
    QCOMPARE(m.titles(leaf), QStringList({"child"}));
    QCOMPARE(m.tree()->currentItem(), leaf->child(0));
    QCOMPARE(w.Toolbar->combNodeSyntax->currentText(), QString("CSS"));
}

void TestNodeCommands::addChildOpensEditorWhenChecked()
{
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        nb.add(0, "leaf");
    }
    TfrmMain &w = m.open(m.notebookPath(), true);
    // With this option checked, adding a node goes straight into edit mode instead of showing it
    // read-only.
    w.meniAfterAddEdit->setChecked(true);
    m.tree()->setCurrentItem(m.topLevel("leaf"));
    answerDialog("child", "Text");
    m.frame()->TreePage()->AddSubNode();
    QVERIFY(!w.SynEditor->IsReadOnly());
    // Edit mode is left before the fixture is destroyed, so the window does not close in the
    // middle of an edit.
    w.SynEditor->LeaveEditMode();
}

void TestNodeCommands::failureMidCommandLeavesBookUnchanged()
{
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        nb.add(0, "leaf");
        // Refuses updates that set ISDIR and lets inserts pass. The open can therefore still add
        // the bin, and adding a child gets through its insert before failing on the parent's flag.
        nb.exec("CREATE TRIGGER refuse BEFORE UPDATE OF ISDIR ON BOOK BEGIN SELECT RAISE(ABORT, 'no'); END");
    }
    m.open(m.notebookPath());
    const auto before = readBook(m.notebookPath());
    QTreeWidgetItem *leaf = m.topLevel("leaf");
    m.tree()->setCurrentItem(leaf);
    answerDialog("child");
    m.frame()->TreePage()->AddSubNode();
    // The text is the stage's own message, a line break and then the trigger's "no".
    QCOMPARE(m.f.fakes.prompter.messages, QStringList({" 更新子节点的父节点的 ISDIR 字段时发生错误 \r\nno"}));
    // The child's insert had already succeeded, so equality here means that it was rolled back
    // together with the failed update.
    QCOMPARE(readBook(m.notebookPath()), before);
    QCOMPARE(leaf->childCount(), 0);

    // The move into the recycle bin fails at its second stage.
    m.f.fakes.prompter.confirmAnswers = {true};
    m.frame()->TreePage()->MoveNodeToRecycle();
    // The prompter's list also holds the confirmation question, so only the last entry is the
    // failure. Changing the parent was allowed; marking the bin as a folder was refused.
    QCOMPARE(m.f.fakes.prompter.messages.last(), QString(" 更新 文档回收站 节点为目录节点时发生错误 \r\nno"));
    // The node's new parent must be undone too, or the row would sit in the bin while the tree
    // still shows it at the top.
    QCOMPARE(readBook(m.notebookPath()), before);
    QCOMPARE(m.titles(), QStringList({"leaf", "文档回收站"}));
}

void TestNodeCommands::renameRules()
{
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        nb.add(0, "abc", "x = 1", "JS");
    }
    TfrmMain &w = m.open(m.notebookPath());
    QTreeWidgetItem *node = m.topLevel("abc");
    m.tree()->setCurrentItem(node);

    answerDialog("ABC", "JS"); // letter case alone is no change
    m.frame()->TreePage()->ChangeNodeNameSyntax();
    QCOMPARE(readBook(m.notebookPath()).first().DIRTEXT, QString("abc"));
    QCOMPARE(node->text(0), QString("abc"));

    // The title is the same but the syntax differs, and that alone is enough for the change to be
    // written.
    answerDialog("abc", "SQL"); // syntax alone
    m.frame()->TreePage()->ChangeNodeNameSyntax();
    QCOMPARE(readBook(m.notebookPath()).first().SYNTAX.toString(), QString("SQL"));
    QCOMPARE(w.Toolbar->combNodeSyntax->currentText(), QString("SQL"));

    // The spaces are trimmed before the title is stored, so the row, the tree item and the path
    // label all get "abd".
    answerDialog("  abd ", "SQL");
    m.frame()->TreePage()->ChangeNodeNameSyntax();
    QCOMPARE(readBook(m.notebookPath()).first().DIRTEXT, QString("abd"));
    QCOMPARE(node->text(0), QString("abd"));
    QCOMPARE(w.labeDirStructureText->text(), QString("目录结构:  abd"));
    // Renaming touches the title and syntax only; the node's text stays in the editor.
    QCOMPARE(w.SynEditor->ContentText(), QString("x = 1"));

    // The recycle bin cannot be renamed; others may take its title.
    m.tree()->setCurrentItem(m.topLevel("文档回收站"));
    // A fresh record, so that its empty caption can show that the dialog was never opened.
    SeenDefaults seen;
    recordDialog(seen);
    m.frame()->TreePage()->ChangeNodeNameSyntax();
    // The hook would have stored the window title here had the command got as far as the dialog.
    QCOMPARE(seen.caption, QString());
    m.tree()->setCurrentItem(node);
    // Unlike the add commands, which refuse this title, renaming accepts it.
    answerDialog("文档回收站", "SQL");
    m.frame()->TreePage()->ChangeNodeNameSyntax();
    QCOMPARE(readBook(m.notebookPath()).first().DIRTEXT, QString("文档回收站"));
}

void TestNodeCommands::moveOnlyChildToRecycleBin()
{
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        const qint32 p = nb.addDir(0, "p");
        nb.add(p, "only", "body", "Text");
    }
    m.open(m.notebookPath());
    QTreeWidgetItem *p = m.topLevel("p");
    p->setExpanded(true);
    m.tree()->setCurrentItem(p->child(0));
    m.f.fakes.prompter.confirmAnswers = {true};
    m.frame()->TreePage()->MoveNodeToRecycle();
    // The question is the only message; a successful move reports nothing more.
    QCOMPARE(m.f.fakes.prompter.messages, QStringList({" 确定要将当前所选节点项目移动到 文档回收站 中吗 "}));
    const auto rows = readBook(m.notebookPath());
    // p has lost its last child, so it becomes a plain document again.
    QCOMPARE(rows.at(0).ISDIR, 0);
    // p is row 1, the moved node row 2 and the bin row 3, hence the new parent 3.
    QCOMPARE(rows.at(1), (BookRow{2, 3, 0, "only", "body", "Text"})); // only PID changed
    // The bin was empty until now and has to become a folder, or it would offer no way to open it
    // after the next load.
    QCOMPARE(rows.at(2).ISDIR, 1);
    // With no sibling left, the selection falls back to the parent.
    QCOMPARE(m.tree()->currentItem(), p);
    QCOMPARE(p->childCount(), 0);
}

void TestNodeCommands::moveSelectsNextSiblingAndBinShowsNodeOnce()
{
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        // The bin is written by hand, with parent -1 and the folder flag set, so that it already
        // holds "old" when the notebook is opened.
        const qint32 bin = nb.add(-1, "文档回收站", QVariant(), QString(), 1);
        nb.add(bin, "old");
        nb.add(0, "a");
        nb.add(0, "b");
        nb.add(0, "c");
    }
    m.open(m.notebookPath());
    QTreeWidgetItem *bin = m.topLevel("文档回收站");

    // Bin not loaded yet: expanding it loads the moved row with the rest.
    m.tree()->setCurrentItem(m.topLevel("a"));
    m.f.fakes.prompter.confirmAnswers = {true};
    m.frame()->TreePage()->MoveNodeToRecycle();
    // The node after the moved one becomes current.
    QCOMPARE(m.tree()->currentItem()->text(0), QString("b"));
    QVERIFY(bin->isExpanded());
    // The moved row is already in the table when the branch loads, so it must not be added to the
    // tree a second time.
    QCOMPARE(m.titles(bin), QStringList({"a", "old"}));

    // Bin loaded and expanded: the moved node is shown first, once.
    m.tree()->setCurrentItem(m.topLevel("c"));
    m.f.fakes.prompter.confirmAnswers = {true};
    m.frame()->TreePage()->MoveNodeToRecycle();
    // The moved node goes to the front instead of being sorted in; by title the order would be a,
    // c, old.
    QCOMPARE(m.titles(bin), QStringList({"c", "a", "old"}));
    QCOMPARE(m.tree()->currentItem(), bin); // the next sibling
    QCOMPARE(m.titles(), QStringList({"b", "文档回收站"}));

    // A later expansion finds the branch in step with the table.
    bin->setExpanded(false);
    bin->setExpanded(true);
    // The order is still c, a, old, so expanding again neither repeats the moved node nor sorts
    // the branch anew.
    QCOMPARE(m.titles(bin), QStringList({"c", "a", "old"}));
}

void TestNodeCommands::moveToEmptyRecycleBin()
{
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        nb.add(0, "a");
    }
    m.open(m.notebookPath());
    QTreeWidgetItem *bin = m.topLevel("文档回收站");
    m.tree()->setCurrentItem(m.topLevel("a"));
    m.f.fakes.prompter.confirmAnswers = {true};
    m.frame()->TreePage()->MoveNodeToRecycle();
    // Row 1 is a and row 2 the bin added by the open; the move turns the bin into a folder.
    QCOMPARE(readBook(m.notebookPath()).at(1).ISDIR, 1);
    QCOMPARE(m.tree()->currentItem(), bin); // the next sibling
    // The bin had no children when it was loaded, so this checks that it can now be opened and
    // shows the moved node once.
    bin->setExpanded(true);
    QCOMPARE(m.titles(bin), QStringList({"a"}));
}

void TestNodeCommands::answeringNoChangesNothing()
{
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        nb.add(0, "a");
    }
    m.open(m.notebookPath());
    const auto before = readBook(m.notebookPath());
    m.tree()->setCurrentItem(m.topLevel("a"));
    // The command must stop at the question, before its first write.
    m.f.fakes.prompter.confirmAnswers = {false};
    m.frame()->TreePage()->MoveNodeToRecycle();
    QCOMPARE(readBook(m.notebookPath()), before);
    QCOMPARE(m.titles(), QStringList({"a", "文档回收站"}));
}

// Crosses three positions of the moved node with three states of the bin, giving nine rows. The
// selection goes to the next sibling, else to the previous one, else to the parent: after alpha
// comes beta, zeta as last child falls back to beta, and an only child to p.
void TestNodeCommands::moveShowsTheNodeSelectedAfterwards_data()
{
    // clang-format off
    QTest::addColumn<QString>("layout"); // where the moved node sits
    QTest::addColumn<QString>("moved");
    QTest::addColumn<QString>("bin"); // "empty", "never loaded" (rows behind a placeholder) or "expanded"
    QTest::addColumn<QString>("shown");  // the node selected afterwards
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("syntax");
    for (const QString bin : {"empty", "never loaded", "expanded"}) {
        // The bytes are kept in a named variable because addRow reads them through a plain
        // pointer.
        const QByteArray name = bin.toUtf8();
        QTest::addRow("next sibling, bin %s", name.constData())
            << "top" << "alpha" << bin << "beta" << "beta" << "IMPORTANT body of beta" << "SQL";
        QTest::addRow("only child, bin %s", name.constData()) << "only" << "alpha" << bin << "p" << "p" << "body of p" << "JS";
        QTest::addRow("last child, bin %s", name.constData())
            << "last" << "zeta" << bin << "beta" << "p >> beta" << "IMPORTANT body of beta" << "SQL";
    }
    // clang-format on
}

void TestNodeCommands::moveShowsTheNodeSelectedAfterwards()
{
    QFETCH(QString, layout);
    QFETCH(QString, moved);
    QFETCH(QString, bin);
    QFETCH(QString, shown);
    QFETCH(QString, path);
    QFETCH(QString, body);
    QFETCH(QString, syntax);

    MainWindowFixture m;
    qint32 binId = 0;
    {
        NotebookBuilder nb(m.notebookPath());
        // The id is kept to check the moved row's parent at the end. The folder flag is set only
        // if a child follows, so the stored bin is consistent in all three states.
        binId = nb.add(-1, "文档回收站", QVariant(), QString(), bin == "empty" ? 0 : 1);
        if (bin != "empty")
            nb.add(binId, "old", "body of old", "Text");
        // Parent 0 means the top level, so in the "top" layout the nodes are written without p.
        qint32 parent = 0;
        if (layout != "top")
            parent = nb.add(0, "p", "body of p", "JS", 1);
        if (layout != "only")
            nb.add(parent, "beta", "IMPORTANT body of beta", "SQL");
        // Written after beta in each layout that has one, although alpha is then shown before it
        // because the load sorts by title.
        nb.add(parent, moved, "body of " + moved, "Text");
    }
    TfrmMain &w = m.open(m.notebookPath());
    if (bin == "expanded")
        m.topLevel("文档回收站")->setExpanded(true);
    // The invisible root lets the loop below treat the top level like any other branch.
    QTreeWidgetItem *container = m.tree()->invisibleRootItem();
    if (layout != "top") {
        container = m.topLevel("p");
        // The children of p exist as tree items only once it is expanded.
        container->setExpanded(true);
    }
    QTreeWidgetItem *movedNode = nullptr;
    for (int i = 0; i < container->childCount(); ++i)
        if (container->child(i)->text(0) == moved)
            movedNode = container->child(i);
    QVERIFY(movedNode);
    m.tree()->setCurrentItem(movedNode);
    // Makes sure that the editor shows the moved node first, so that the text found after the move
    // is a real change and not what was there all along.
    QCOMPARE(w.SynEditor->ContentText(), "body of " + moved);

    m.f.fakes.prompter.confirmAnswers = {true};
    m.frame()->TreePage()->MoveNodeToRecycle();
    QCOMPARE(m.tree()->currentItem()->text(0), shown);
    // Qt keeps the current item and the selected items apart, so one can be right while the other
    // is not.
    QVERIFY(m.tree()->currentItem()->isSelected());
    // Text, path and syntax are checked separately, since a move could refresh one and leave
    // another from the node that is gone.
    QCOMPARE(w.SynEditor->ContentText(), body);
    QCOMPARE(w.labeDirStructureText->text(), "目录结构:  " + path);
    QCOMPARE(w.Toolbar->combNodeSyntax->currentText(), syntax);

    // An edit saved now goes to the node shown, with its own text and syntax.
    w.SynEditor->meniReadOnlyEditClick();
    QVERIFY(!w.SynEditor->IsReadOnly());
    // The cursor is put at the start so that the typed letter comes first: "body of p" is saved as
    // "Zbody of p".
    w.SynEditor->SynEditContent->setCursorPosition(0, 0);
    QTest::keyClicks(w.SynEditor->SynEditContent, "Z");
    w.SynEditor->meniWritableSaveClick();
    // The rows are read back from the notebook and told apart by title, which is unique within
    // each layout.
    for (const BookRow &row : readBook(m.notebookPath())) {
        if (row.DIRTEXT == shown) {
            QCOMPARE(row.CONTENTCN.toString(), "Z" + body);
            QCOMPARE(row.SYNTAX.toString(), syntax);
        } else if (row.DIRTEXT == moved) {
            // The moved row must have the bin as parent and its old text without the "Z";
            // otherwise the edit was saved to the node shown before the move.
            QCOMPARE(row.PID, binId);
            QCOMPARE(row.CONTENTCN.toString(), "body of " + moved);
            QCOMPARE(row.SYNTAX.toString(), QString("Text"));
        }
    }
}

void TestNodeCommands::rightClickSelectsTheNodeTheMenuActsOn_data()
{
    QTest::addColumn<QString>("clicked"); // the node right-clicked, or empty space
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("target"); // the node the command acts on
    // clang-format off
    QTest::newRow("another node, rename") << "b" << "rename" << "b";
    QTest::newRow("another node, export") << "b" << "export" << "b";
    QTest::newRow("the selected node, rename") << "a" << "rename" << "a";
    // Empty space has no node, so the selection stays on "a", which the test selects beforehand.
    QTest::newRow("empty space, rename") << "" << "rename" << "a";
    QTest::newRow("empty space, export") << "" << "export" << "a";
    // clang-format on
}

void TestNodeCommands::rightClickSelectsTheNodeTheMenuActsOn()
{
    QFETCH(QString, clicked);
    QFETCH(QString, command);
    QFETCH(QString, target);
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        // "a" gets a child so that it can be expanded; otherwise the later check that a double
        // click leaves it collapsed would prove nothing.
        const qint64 a = nb.addDir(0, "a");
        nb.add(a, "a child", "body of a child", "Text");
        nb.add(0, "b", "body of b", "SQL");
    }
    TfrmMain &w = m.open(m.notebookPath(), true);
    // Item positions and mouse events need a window that is laid out and on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTreeWidgetItem *a = m.topLevel("a");
    m.tree()->setCurrentItem(a);
    QWidget *viewport = m.tree()->viewport();
    // The last top-level row is the lowest one, as no branch is expanded. The point lies three row
    // heights below it: with rows of 20 pixels, three rows end at 59 and the click goes to 119.
    const QRect lastRow = m.tree()->visualItemRect(m.tree()->topLevelItem(m.tree()->topLevelItemCount() - 1));
    const QPoint at = clicked.isEmpty() ? QPoint(lastRow.center().x(), lastRow.bottom() + 3 * lastRow.height())
                                        : m.tree()->visualItemRect(m.topLevel(clicked)).center();
    QVERIFY(viewport->rect().contains(at));
    // Checks the chosen point itself: it must hit an item exactly when the row names one.
    QCOMPARE(m.tree()->itemAt(at) == nullptr, clicked.isEmpty());

    // Selected as a left click selects, and shown; a double click adds nothing.
    QTest::mouseClick(viewport, Qt::RightButton, {}, at);
    QTest::mouseDClick(viewport, Qt::RightButton, {}, at);
    QTreeWidgetItem *acted = m.topLevel(target);
    QCOMPARE(m.tree()->currentItem(), acted);
    // Exactly one node may be selected, so "a" must be deselected when "b" is clicked.
    QCOMPARE(m.tree()->selectedItems(), QList<QTreeWidgetItem *>({acted}));
    QVERIFY(!a->isExpanded());
    // "a" was built as a folder without text, so the editor is empty when it is the target.
    QCOMPARE(w.SynEditor->ContentText(), target == "b" ? QString("body of b") : QString());

    // The pop-up menu opens where the click was, and its commands act on that node.
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    // Simulated mouse clicks do not produce a context menu event, so it is sent by hand, with the
    // global position given for placing the menu.
    QApplication::sendEvent(viewport, &menuEvent);
    QVERIFY(m.frame()->TreePage()->PopmOperationNode->isVisible());
    // The pop-up is closed first so that it does not take the left click at the end of the test.
    m.frame()->TreePage()->PopmOperationNode->hide();
    if (command == "rename") {
        answerDialog(target + "2", "SQL");
        m.item("meniChangeNodeName")->trigger();
        // Only the target's title gets the "2": for "b" the list is a, b2 and the bin.
        QCOMPARE(m.titles(),
                 QStringList({target == "a" ? "a2" : "a", target == "b" ? "b2" : "b", QStringLiteral("文档回收站")}));
    } else {
        QVERIFY(QDir().mkdir(m.f.file("out")));
        m.f.fakes.prompter.folderAnswers = {m.f.file("out")};
        m.item("meniExportBranch")->trigger();
        // "a" has a child and is exported as a folder, while "b" becomes a single file whose
        // ending follows from its SQL syntax. Only the target's branch may be there.
        QCOMPARE(QDir(m.f.file("out")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList({target == "a" ? "a" : "b.sql"}));
    }

    // The left button still selects.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, m.tree()->visualItemRect(m.tree()->topLevelItem(0)).center());
    QCOMPARE(m.tree()->currentItem(), m.tree()->topLevelItem(0));
}

void TestNodeCommands::parentKeepsIsDirUntilItsLastChildMoves()
{
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        const qint64 p = nb.addDir(0, "p");
        nb.add(p, "c1");
        nb.add(p, "c2");
        nb.add(p, "c3");
    }
    m.open(m.notebookPath());
    QTreeWidgetItem *p = m.topLevel("p");
    p->setExpanded(true);
    // The index is the position at the time of the call, so it shifts as children leave. p is
    // captured by reference, so the lambda also works on the item fetched again after the reload.
    const auto moveChild = [&](int index) {
        m.tree()->setCurrentItem(p->child(index));
        m.f.fakes.prompter.confirmAnswers = {true};
        m.frame()->TreePage()->MoveNodeToRecycle();
    };
    // Reads the notebook at each call, so it shows the stored flag and not a value held by the
    // tree.
    const auto storedIsDir = [&] { return readBook(m.notebookPath()).at(0).ISDIR; }; // p is row 1

    moveChild(1);
    // c1 and c3 are still there, so the flag must stay; clearing it at the first move would hide
    // them after the next load.
    QCOMPARE(storedIsDir(), 1);
    QCOMPARE(m.titles(p), QStringList({"c1", "c3"}));
    moveChild(0);
    QCOMPARE(storedIsDir(), 1);
    QCOMPARE(m.titles(p), QStringList({"c3"}));

    // Loaded afresh, p still offers its expand button.
    m.frame()->LoadRootNodes(m.notebookPath());
    // The reload builds new items, so the old pointer must not be used any more.
    p = m.topLevel("p");
    // The branch is still collapsed, so this one child stands for rows not loaded yet; expanding
    // puts c3 in its place.
    QCOMPARE(p->childCount(), 1);
    p->setExpanded(true);
    QCOMPARE(m.titles(p), QStringList({"c3"}));

    moveChild(0);
    // Only now has the last child gone and the flag been cleared.
    QCOMPARE(storedIsDir(), 0);
    QCOMPARE(p->childCount(), 0);
    m.frame()->LoadRootNodes(m.notebookPath());
    // No child at all after a fresh load, so p no longer offers an expand button.
    QCOMPARE(m.topLevel("p")->childCount(), 0);
}

void TestNodeCommands::failedCommandShowsItsStage_data()
{
    // clang-format off
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("selected"); // "c": the child of p
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("message");
    // Add child's second stage and the move's second stage: failureMidCommandLeavesBookUnchanged.
    QTest::newRow("add sibling at the top level, insert")
        << "sibling" << "a" << "BEFORE INSERT ON BOOK" << " 新增 根项目 时发生错误,没有保存成功 ";
    // The same command as above but with another message, since it words a new top-level node and
    // a new child differently.
    QTest::newRow("add sibling below a node, insert")
        << "sibling" << "c" << "BEFORE INSERT ON BOOK" << " 新增 子项目 时发生错误,没有保存成功 ";
    QTest::newRow("add child, insert")
        << "child" << "a" << "BEFORE INSERT ON BOOK" << " 新增 子节点 时发生错误,没有保存成功 ";
    QTest::newRow("rename") << "rename" << "a" << "BEFORE UPDATE ON BOOK" << " 更改节点名称时发生错误 ";
    // Refuses the first write of the move; the flags of the bin and of p are not reached.
    QTest::newRow("move, re-parent")
        << "move" << "c" << "BEFORE UPDATE OF PID ON BOOK" << " 移动节点到 文档回收站 时发生错误 ";
    // The condition lets the bin be marked with 1 and refuses only setting p to 0. The move thus
    // fails at its last write, after two that worked, and it needs c because that is p's only
    // child.
    QTest::newRow("move, clear the old parent")
        << "move" << "c" << "BEFORE UPDATE OF ISDIR ON BOOK WHEN NEW.ISDIR = 0"
        << " 移动节点到 文档回收站 后, \r\n 更改父节点为文档类型时发生错误 ";
    // clang-format on
}

void TestNodeCommands::failedCommandShowsItsStage()
{
    QFETCH(QString, command);
    QFETCH(QString, selected);
    QFETCH(QString, trigger);
    QFETCH(QString, message);
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        nb.add(0, "a", "body of a", "SQL");
        const qint64 p = nb.addDir(0, "p");
        nb.add(p, "c", "body of c", "Text");
    }
    TfrmMain &w = m.open(m.notebookPath());
    QTreeWidgetItem *p = m.topLevel("p");
    // Expanded first so that "c" exists as a tree item and can be selected.
    p->setExpanded(true);
    // After the open: the open itself adds the recycle bin.
    NotebookBuilder(m.notebookPath())
        .exec("CREATE TRIGGER refuse " + trigger + " BEGIN SELECT RAISE(ABORT, 'refused by test'); END");
    // Taken after the trigger is in place and the bin is stored, so any difference later comes
    // from the command.
    const auto before = readBook(m.notebookPath());
    QTreeWidgetItem *node = selected == "c" ? p->child(0) : m.topLevel(selected);
    m.tree()->setCurrentItem(node);
    m.f.fakes.prompter.messages.clear();

    answerDialog("new title", "CSS");
    if (command == "sibling")
        m.frame()->TreePage()->AddSameLevelNode();
    else if (command == "child")
        m.frame()->TreePage()->AddSubNode();
    else if (command == "rename")
        m.frame()->TreePage()->ChangeNodeNameSyntax();
    else {
        // Only the move asks for confirmation, so the answer is set only here.
        m.f.fakes.prompter.confirmAnswers = {true};
        m.frame()->TreePage()->MoveNodeToRecycle();
    }

    // The stage's message, then the failure's own text on a line of its own.
    QVERIFY(!m.f.fakes.prompter.messages.isEmpty());
    // The last message is taken because the move's question comes before the failure.
    QCOMPARE(m.f.fakes.prompter.messages.last(), message + "\r\nrefused by test");
    // The failure is reported once, not again by each level that it passes through.
    QCOMPARE(m.f.fakes.prompter.messages.count(message + "\r\nrefused by test"), 1);
    // Whatever the stage, earlier writes of the same command are undone.
    QCOMPARE(readBook(m.notebookPath()), before);
    QCOMPARE(m.titles(), QStringList({"a", "p", "文档回收站"}));
    QCOMPARE(m.titles(p), QStringList({"c"}));
    // Compares the item itself and not its title, so the tree must have kept the node rather than
    // built it anew.
    QCOMPARE(m.tree()->currentItem(), node);
    QCOMPARE(node->text(0), selected);
    QCOMPARE(w.SynEditor->ContentText(), QString("body of ") + selected);
}

// Each row gives the step that fails, the start of the message, a piece of SQLite's text and the
// table as it must be left. The cells are text in column order, with NULL written as <NULL>.
void TestNodeCommands::failedRootLoadShowsItsStep_data()
{
    // clang-format off
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("sqliteText");
    QTest::addColumn<QVector<QStringList>>("bookAfter");
    // Step 2: the bin's insert fails; nothing is written.
    QTest::newRow("step 2, adding the recycle bin")
        << 2 << "在数据库中增加 <文档回收站节点> 时发生了错误 \r\n" << "refused by test"
        << QVector<QStringList>({{"1", "0", "0", "a", "<NULL>"}});
    // Step 3: a table without SYNTAX; the bin's committed insert stays.
    QTest::newRow("step 3, reading the top level")
        << 3 << "在数据库中查找所有的根节点时发生了错误 \r\n" << "SYNTAX"
        << QVector<QStringList>({{"1", "0", "0", "a", "<NULL>"}, {"2", "-1", "-1", "文档回收站", "<NULL>"}});
    // clang-format on
}

void TestNodeCommands::failedRootLoadShowsItsStep()
{
    QFETCH(int, step);
    QFETCH(QString, message);
    QFETCH(QString, sqliteText);
    QFETCH(QVector<QStringList>, bookAfter);
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        // Another notebook is shown first, so that the test can tell whether a failed load clears
        // what was on display.
        nb.add(0, "shown before", "old body");
    }
    TfrmMain &w = m.open(m.notebookPath());
    QCOMPARE(w.SynEditor->ContentText(), QString("old body"));

    const QString path = m.f.file("broken.db");
    {
        // A connection with its own name keeps this table apart from the one that the window uses.
        // Both it and the query must be out of scope before removeDatabase is called, as Qt
        // requires.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "broken");
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery q(db);
        // SYNTAX is left out on purpose. Adding the bin works without it, but reading the top
        // level does not, which brings about the failure of step 3.
        QVERIFY(q.exec("CREATE TABLE BOOK (AID INTEGER PRIMARY KEY, PID INTEGER, ISDIR INTEGER, "
                       "DIRTEXT TEXT, CONTENTCN TEXT)"));
        QVERIFY(q.exec("INSERT INTO BOOK (PID, ISDIR, DIRTEXT) VALUES (0, 0, 'a')"));
        // The trigger refuses the bin's insert, so this row stops before the missing column
        // matters. It is created after "a" is stored, or that insert would be refused too.
        if (step == 2)
            QVERIFY(q.exec("CREATE TRIGGER refuse BEFORE INSERT ON BOOK BEGIN SELECT RAISE(ABORT, "
                           "'refused by test'); END"));
        db.close();
    }
    QSqlDatabase::removeDatabase("broken");
    m.f.fakes.prompter.messages.clear();

    QVERIFY(!m.frame()->LoadRootNodes(path));
    QCOMPARE(m.f.fakes.prompter.messages.size(), 1);
    const QString shown = m.f.fakes.prompter.messages.first();
    // Checks the start and a fragment instead of the whole message, because the wording in between
    // belongs to SQLite.
    QVERIFY2(shown.startsWith(message) && shown.size() > message.size() && shown.contains(sqliteText),
             qPrintable(shown));
    // Step 2 leaves just "a", while step 3 keeps the bin as a second row because its insert was
    // already committed.
    QCOMPARE(readTable(path, "BOOK"), bookAfter);
    // The tree is emptied instead of being left with the nodes of the notebook shown before.
    QCOMPARE(m.tree()->topLevelItemCount(), 0);
    QCOMPARE(w.SynEditor->ContentText(), QString()); // nothing of the earlier notebook stays
}

void TestNodeCommands::failedBranchLoadShowsSqliteText()
{
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        // p is a folder that also has text of its own, so the editor has something to keep when
        // the branch fails to load.
        const qint64 p = nb.add(0, "p", "body of p", QString(), 1);
        nb.add(p, "c");
    }
    TfrmMain &w = m.open(m.notebookPath());
    // The count still works; the branch's rows cannot be read.
    NotebookBuilder(m.notebookPath()).exec("ALTER TABLE BOOK RENAME COLUMN ISDIR TO FOLDER");
    const auto before = readTable(m.notebookPath(), "BOOK");
    QTreeWidgetItem *p = m.topLevel("p");
    m.f.fakes.prompter.messages.clear();
    // The notebook was opened before the column was renamed, so the top level loaded normally and
    // the failure comes only when the branch is read.
    p->setExpanded(true);
    QCOMPARE(m.f.fakes.prompter.messages.size(), 1);
    // SQLite names the column that it cannot find, so the user's message must carry its text.
    QVERIFY2(m.f.fakes.prompter.messages.first().contains("ISDIR"), qPrintable(m.f.fakes.prompter.messages.first()));
    QCOMPARE(readTable(m.notebookPath(), "BOOK"), before);
    // No child is left after the failure, neither a half-loaded row nor the one that stood for
    // rows not loaded yet.
    QCOMPARE(p->childCount(), 0);
    QCOMPARE(m.tree()->currentItem(), p);
    // A failed expansion must not disturb the node being read: p stays current and its text stays
    // in the editor.
    QCOMPARE(w.SynEditor->ContentText(), QString("body of p"));
}

QTEST_MAIN(TestNodeCommands)
#include "tst_node_commands.moc"
