/*
 * Moves notebook nodes by Ctrl-dragging them in a real main window and checks the stored rows, the
 * tree and the editor afterwards. A test writes a notebook with buildNotebook, opens it, finds its
 * nodes with nodeAt and hands them to drag, which sends synthetic mouse and drag events. The drag
 * itself is caught by the static DragStartHook, state shared between tests that has to be reset.
 * The results are read back with row and verifyShowsCurrentNode; the last test skips the mouse and
 * calls the drop directly, while a branch is still loading.
 */
#include "editor/u_frame_SynEditor.h"
#include "shell/main_window_fixture.h"
#include "shell/u_frame_Toolbar.h"
#include "tree/tree_items.h"

#include <QComboBox>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QTimer>
#include <QtTest>

using namespace mp::test;

namespace {

// Rows (AID in order): 1 a, 2 a1, 3 a2, 4 a2x, 5 a3, 6 b, 7 b/0first,
// 8 b/zz, 9 c, 10 the recycle bin, 11 binned, 12 binned/deep.
void buildNotebook(const QString &path)
{
    // The tests name rows by number, such as 5 for a3, so a row inserted in the middle shifts the
    // numbers after it. A thirteenth row here would break dropWhileBranchLoads, which expects its
    // own first row to be 13.
    NotebookBuilder nb(path);
    const qint64 a = nb.add(0, "a", "body of a", "Text", 1);
    nb.add(a, "a1", "body of a1", "SQL");
    const qint64 a2 = nb.add(a, "a2", "body of a2", "Text", 1);
    nb.add(a2, "a2x", "body of a2x", "Text");
    nb.add(a, "a3", "body of a3", "CSS");
    const qint64 b = nb.add(0, "b", "body of b", "Text", 1);
    nb.add(b, "0first", "body of 0first", "Text");
    nb.add(b, "zz", "body of zz", "Text");
    nb.add(0, "c", "body of c", "JS");
    // The bin hangs below -1 instead of 0, yet the tree lists it at top level. Writing it here
    // gives it the fixed number 10 and lets it hold rows before the window opens.
    const qint64 bin = nb.add(-1, "文档回收站", QVariant(), QString(), 1);
    const qint64 binned = nb.add(bin, "binned", "body of binned", "Text", 1);
    nb.add(binned, "deep", "body of deep", "Text");
}

// The node at a path of titles ("a/a2/a2x"), expanding the nodes on the way.
QTreeWidgetItem *nodeAt(MainWindowFixture &m, const QString &path)
{
    QTreeWidgetItem *node = nullptr;
    for (const QString &title : path.split('/')) {
        QTreeWidgetItem *parent = node;
        node = nullptr;
        // Branches load on expansion, so this has to come before the count, which would otherwise
        // miss the children. The last node of the path is not expanded; tests that need it open do
        // that themselves.
        if (parent)
            parent->setExpanded(true);
        const int count = parent ? parent->childCount() : m.tree()->topLevelItemCount();
        for (int i = 0; i < count && !node; ++i) {
            QTreeWidgetItem *child = parent ? parent->child(i) : m.tree()->topLevelItem(i);
            if (child->text(0) == title)
                node = child;
        }
        // A title that is not found gives null at once, without looking at the rest of the path.
        if (!node)
            return nullptr;
    }
    return node;
}

// Both flags stay false when no drag starts. An accepted drag says only that the target agreed to
// the move; the drop that follows can still fail in the database.
struct DragResult {
    bool started = false;
    bool accepted = false;
};

// The mouse as a user moves it: press on the dragged node's row (with Ctrl
// or not), move past the drag distance, and, once a drag runs, carry it over
// the target's row and let go there.
DragResult drag(MainWindowFixture &m, QTreeWidgetItem *dragged, QTreeWidgetItem *target,
                Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
{
    QTreeWidget *tree = m.tree();
    QWidget *viewport = tree->viewport();
    // Item rectangles are in viewport coordinates, so the row has to be scrolled into sight before
    // its centre can be pressed.
    tree->scrollToItem(dragged);
    const QPoint from = tree->visualItemRect(dragged).center();
    DragResult result;
    // Called by the view when it starts a drag, so the events below are sent while the mouse move
    // further down is still being handled. The lambda refers to locals of this call and must not
    // outlive it.
    TBooksTreeView::DragStartHook = [&](TBooksTreeView &view) {
        result.started = true;
        // Scrolling may shift the rows, so the target's position is worked out only after it.
        tree->scrollToItem(target);
        const QPointF to = tree->visualItemRect(target).center();
        QMimeData data;
        // The payload is empty: just the format marks the data as a node. Which node moves has to
        // come from the view, where the press made the dragged one current.
        data.setData(TBooksTreeView::NodeMimeType, QByteArray());
        // These three events carry Ctrl whatever the caller passed; the modifiers parameter
        // governs only the press, the move and the release.
        QDragEnterEvent enter(to.toPoint(), Qt::MoveAction, &data, Qt::LeftButton, Qt::ControlModifier);
        QApplication::sendEvent(view.viewport(), &enter);
        QDragMoveEvent over(to.toPoint(), Qt::MoveAction, &data, Qt::LeftButton, Qt::ControlModifier);
        QApplication::sendEvent(view.viewport(), &over);
        result.accepted = over.isAccepted();
        // The drop is sent even when the move was refused, so the refused cases also prove that a
        // drop there changes nothing.
        QDropEvent drop(to, Qt::MoveAction, &data, Qt::LeftButton, Qt::ControlModifier);
        QApplication::sendEvent(view.viewport(), &drop);
    };
    QTest::mousePress(viewport, Qt::LeftButton, modifiers, from);
    // Four pixels beyond the threshold: with a start distance of 10 the pointer moves 14 to the
    // right, enough to count as a drag and not as a click.
    const QPoint away = from + QPoint(QApplication::startDragDistance() + 4, 0);
    QMouseEvent move(QEvent::MouseMove, away, viewport->mapToGlobal(away), Qt::NoButton, Qt::LeftButton, modifiers);
    QApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, modifiers, away);
    TBooksTreeView::DragStartHook = nullptr;
    return result;
}

// Reads the table again on each call, so it shows the state after the drop. An unknown AID gives a
// default row, and the caller's comparison then fails instead of crashing.
BookRow row(const QString &path, qint64 aid)
{
    for (const BookRow &r : readBook(path))
        if (r.AID == aid)
            return r;
    return {};
}

// The editor, the path label and the syntax box show the current node's row.
void verifyShowsCurrentNode(MainWindowFixture &m, TfrmMain &w)
{
    // A failed check leaves only this helper, not the test that called it, so statements after the
    // call still run.
    QTreeWidgetItem *current = m.tree()->currentItem();
    QVERIFY(current);
    const TNodeDataRec *data = NodeData(current);
    QVERIFY(data);
    // The row is looked up by the node's AID and then compared by title, which catches a node
    // whose record points at a different row.
    const BookRow stored = row(m.notebookPath(), data->AID);
    QCOMPARE(stored.DIRTEXT, current->text(0));
    QCOMPARE(w.SynEditor->ContentText(), stored.CONTENTCN.toString());
    QCOMPARE(w.Toolbar->combNodeSyntax->currentText(), stored.SYNTAX.toString());
    // The blank in front keeps a longer title with the same ending from passing: "a1" must stand
    // alone after the last separator.
    QVERIFY2(w.labeDirStructureText->text().endsWith(QStringLiteral(" ") + current->text(0)),
             qPrintable(w.labeDirStructureText->text()));
}

} // namespace

class TestNodeDrop : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after each test function and data row, also after a failed one, so no
    // later test meets a hook that refers to a stack frame already gone.
    void cleanup() { TBooksTreeView::DragStartHook = nullptr; }
    void dragOverDecides_data();
    void dragOverDecides();
    void withoutCtrlNoDragStarts();
    void ontoLeafSiblingMakesItAFolder();
    void onlyChildLeavesItsParentChildless();
    void ontoNeverLoadedNodeShowsItsBranchSorted();
    void ontoLoadedBranchGoesLast();
    void outOfTheRecycleBin();
    void failingStatementRollsBack();
    void dropWhileBranchLoads();
};

void TestNodeDrop::dragOverDecides_data()
{
    // clang-format off
    QTest::addColumn<QString>("dragged");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("accepted");
    // Refused are moves of top-level nodes, moves into the bin at any depth, and moves that change
    // nothing or would put a node below itself, which would cut the branch off from the tree. In
    // the accepted ones the PID changes, as from 1 to 5 when a1 goes onto a3.
    QTest::newRow("a top-level node") << "c" << "a/a3" << false;
    QTest::newRow("the recycle bin") << "文档回收站" << "a/a3" << false;
    QTest::newRow("onto the recycle bin") << "a/a1" << "文档回收站" << false;
    QTest::newRow("onto a node in the recycle bin") << "a/a1" << "文档回收站/binned" << false;
    QTest::newRow("onto a node deeper in the recycle bin") << "a/a1" << "文档回收站/binned/deep" << false;
    QTest::newRow("onto its parent") << "a/a1" << "a" << false;
    QTest::newRow("onto itself") << "a/a2" << "a/a2" << false;
    QTest::newRow("below itself") << "a/a2" << "a/a2/a2x" << false;
    QTest::newRow("onto a sibling") << "a/a1" << "a/a3" << true;
    QTest::newRow("onto its grandparent") << "a/a2/a2x" << "a" << true;
    QTest::newRow("onto another top-level node") << "a/a1" << "c" << true;
    // clang-format on
}

void TestNodeDrop::dragOverDecides()
{
    QFETCH(QString, dragged);
    QFETCH(QString, target);
    QFETCH(bool, accepted);
    MainWindowFixture m;
    buildNotebook(m.notebookPath());
    TfrmMain &w = m.open(m.notebookPath(), true);
    QTreeWidgetItem *targetNode = nodeAt(m, target);
    QTreeWidgetItem *draggedNode = nodeAt(m, dragged);
    QVERIFY(targetNode && draggedNode);
    // Taken after opening, so that anything written while opening is not counted as the drop's
    // work.
    const auto before = readBook(m.notebookPath());
    const DragResult result = drag(m, draggedNode, targetNode);
    QVERIFY(result.started);
    QCOMPARE(result.accepted, accepted);
    const qint64 movedId = NodeData(draggedNode)->AID;
    if (accepted) {
        QCOMPARE(row(m.notebookPath(), movedId).PID, NodeData(targetNode)->AID);
        QCOMPARE(NodeData(m.tree()->currentItem())->AID, movedId);
    } else {
        QCOMPARE(readBook(m.notebookPath()), before);
        QCOMPARE(m.tree()->currentItem(), draggedNode); // the press selected it
    }
    // A refused drop is silent: no message is expected in either outcome.
    QCOMPARE(m.f.fakes.prompter.messages, QStringList());
    verifyShowsCurrentNode(m, w);
}

void TestNodeDrop::withoutCtrlNoDragStarts()
{
    MainWindowFixture m;
    buildNotebook(m.notebookPath());
    m.open(m.notebookPath(), true);
    QTreeWidgetItem *a1 = nodeAt(m, "a/a1");
    QTreeWidgetItem *a3 = nodeAt(m, "a/a3");
    const auto before = readBook(m.notebookPath());
    // Without Ctrl the same press and move only select a1; the hook is not reached.
    QVERIFY(!drag(m, a1, a3, Qt::NoModifier).started);
    QCOMPARE(m.tree()->currentItem(), a1);
    QCOMPARE(readBook(m.notebookPath()), before);
}

void TestNodeDrop::ontoLeafSiblingMakesItAFolder()
{
    MainWindowFixture m;
    buildNotebook(m.notebookPath());
    TfrmMain &w = m.open(m.notebookPath(), true);
    QTreeWidgetItem *a3 = nodeAt(m, "a/a3");
    QVERIFY(drag(m, nodeAt(m, "a/a1"), a3).accepted);
    // a1 is row 2 and a3 row 5. The leaf a3 has to become a folder in the table as well, or its
    // new child would hang below a row not marked as one.
    QCOMPARE(row(m.notebookPath(), 2).PID, 5);
    QCOMPARE(row(m.notebookPath(), 5).ISDIR, 1);
    QCOMPARE(row(m.notebookPath(), 1).ISDIR, 1); // a keeps two children
    QVERIFY(a3->isExpanded());
    QCOMPARE(m.titles(a3), QStringList({"a1"}));
    QCOMPARE(m.titles(nodeAt(m, "a")), QStringList({"a2", "a3"}));
    QCOMPARE(m.tree()->currentItem(), a3->child(0));
    QCOMPARE(w.labeDirStructureText->text(), QString("目录结构:  a >> a3 >> a1"));
    QCOMPARE(w.SynEditor->ContentText(), QString("body of a1"));
    QCOMPARE(w.Toolbar->combNodeSyntax->currentText(), QString("SQL"));
}

void TestNodeDrop::onlyChildLeavesItsParentChildless()
{
    MainWindowFixture m;
    buildNotebook(m.notebookPath());
    TfrmMain &w = m.open(m.notebookPath(), true);
    QTreeWidgetItem *a2 = nodeAt(m, "a/a2");
    QVERIFY(drag(m, nodeAt(m, "a/a2/a2x"), nodeAt(m, "c")).accepted);
    QCOMPARE(row(m.notebookPath(), 4).PID, 9);
    // a2 loses its only child, so its folder mark goes from 1 back to 0, while c, a leaf until
    // now, gets it.
    QCOMPARE(row(m.notebookPath(), 3).ISDIR, 0);
    QCOMPARE(row(m.notebookPath(), 9).ISDIR, 1);
    QCOMPARE(a2->childCount(), 0); // no expand button left
    QCOMPARE(m.tree()->currentItem()->text(0), QString("a2x"));
    verifyShowsCurrentNode(m, w);
}

void TestNodeDrop::ontoNeverLoadedNodeShowsItsBranchSorted()
{
    MainWindowFixture m;
    buildNotebook(m.notebookPath());
    TfrmMain &w = m.open(m.notebookPath(), true);
    QTreeWidgetItem *b = m.topLevel("b");
    // Finding a/a1 opens only a, so the children of b are not yet in the tree when the drop lands.
    // The moved node must then appear once, at its sorted place, and not be added a second time to
    // the listing.
    QVERIFY(!b->isExpanded());
    QVERIFY(drag(m, nodeAt(m, "a/a1"), b).accepted);
    QCOMPARE(row(m.notebookPath(), 2).PID, 6);
    QCOMPARE(row(m.notebookPath(), 6).ISDIR, 1);
    QVERIFY(b->isExpanded());
    QCOMPARE(m.titles(b), QStringList({"0first", "a1", "zz"})); // reloaded, listed once
    QCOMPARE(m.tree()->currentItem(), b->child(1));
    QCOMPARE(NodeData(b->child(1))->AID, 2);
    QCOMPARE(w.SynEditor->ContentText(), QString("body of a1"));
    verifyShowsCurrentNode(m, w);
}

void TestNodeDrop::ontoLoadedBranchGoesLast()
{
    MainWindowFixture m;
    buildNotebook(m.notebookPath());
    TfrmMain &w = m.open(m.notebookPath(), true);
    QTreeWidgetItem *a2 = nodeAt(m, "a/a2");
    // nodeAt does not open the node it returns, so a2x is loaded here, before the drop.
    a2->setExpanded(true);
    QVERIFY(drag(m, nodeAt(m, "a/a1"), a2).accepted);
    QCOMPARE(m.titles(a2), QStringList({"a2x", "a1"}));
    QCOMPARE(m.tree()->currentItem(), a2->child(1));
    // Collapsed and opened again, the branch is in step with the table.
    a2->setExpanded(false);
    a2->setExpanded(true);
    // A new sorted listing would put a1 first; keeping a2x in front shows that reopening does not
    // list the branch again.
    QCOMPARE(m.titles(a2), QStringList({"a2x", "a1"}));
    verifyShowsCurrentNode(m, w);
}

void TestNodeDrop::outOfTheRecycleBin()
{
    MainWindowFixture m;
    buildNotebook(m.notebookPath());
    TfrmMain &w = m.open(m.notebookPath(), true);
    QTreeWidgetItem *bin = m.topLevel("文档回收站");
    QTreeWidgetItem *c = m.topLevel("c");
    // Leaving the bin is allowed although entering it is not. The bin loses its only child and
    // with it the folder mark, and the path now starts at c.
    QVERIFY(drag(m, nodeAt(m, "文档回收站/binned"), c).accepted);
    QCOMPARE(row(m.notebookPath(), 11).PID, 9);
    QCOMPARE(row(m.notebookPath(), 9).ISDIR, 1);
    QCOMPARE(row(m.notebookPath(), 10).ISDIR, 0);
    QCOMPARE(bin->childCount(), 0);
    QCOMPARE(m.titles(c), QStringList({"binned"}));
    QCOMPARE(w.labeDirStructureText->text(), QString("目录结构:  c >> binned"));
    verifyShowsCurrentNode(m, w);
}

void TestNodeDrop::failingStatementRollsBack()
{
    MainWindowFixture m;
    buildNotebook(m.notebookPath());
    TfrmMain &w = m.open(m.notebookPath(), true);
    QTreeWidgetItem *a = nodeAt(m, "a");
    QTreeWidgetItem *a1 = nodeAt(m, "a/a1");
    QTreeWidgetItem *a3 = nodeAt(m, "a/a3");
    // The re-parenting works; marking the target a folder fails after it.
    NotebookBuilder(m.notebookPath())
        .exec("CREATE TRIGGER refuse BEFORE UPDATE OF ISDIR ON BOOK BEGIN SELECT RAISE(ABORT, 'no'); END");
    // Read after the trigger was created, so both snapshots come from the same schema.
    const auto before = readBook(m.notebookPath());
    // Still accepted, because the target is judged while hovering and the statement fails only at
    // the drop. The message ends in the trigger's own text, "no".
    QVERIFY(drag(m, a1, a3).accepted);
    QCOMPARE(m.f.fakes.prompter.messages, QStringList({" 把节点 a1 移动到 a3 时发生错误, 保存失败 \r\nno"}));
    QCOMPARE(readBook(m.notebookPath()), before);
    QCOMPARE(m.titles(a), QStringList({"a1", "a2", "a3"}));
    QCOMPARE(a3->childCount(), 0);
    QCOMPARE(m.tree()->currentItem(), a1);
    verifyShowsCurrentNode(m, w);
    // The rollback must also end the transaction; one left open would carry over into later
    // commands.
    QVERIFY(!dm->trn_MP.active());
}

void TestNodeDrop::dropWhileBranchLoads()
{
    MainWindowFixture m;
    {
        buildNotebook(m.notebookPath());
        NotebookBuilder nb(m.notebookPath());
        const qint64 big = nb.add(0, "big", QVariant(), QString(), 1); // row 13
        for (int i = 0; i < 200; ++i)
            nb.add(big, QString("n%1").arg(i, 3, 10, QChar('0')));
    }
    TfrmMain &w = m.open(m.notebookPath(), true);
    m.frame()->TreePage()->BranchLoadSliceMs = 0; // events run after every node
    QTreeWidgetItem *a1 = nodeAt(m, "a/a1");
    QTreeWidgetItem *big = m.topLevel("big");
    m.tree()->setCurrentItem(a1);
    // The drop lands while "big" is still being filled.
    bool dropped = false;
    // This can fire only when events run, and the next time that happens is inside setExpanded
    // below, while the branch is being filled. Since the drop moves the current node, a1 is made
    // current again first.
    QTimer::singleShot(0, m.frame(), [&] {
        QTreeWidgetItem *target = m.topLevel("big");
        m.tree()->setCurrentItem(a1);
        m.frame()->TreePage()->DropCurrentNodeOn(target);
        dropped = true;
    });
    big->setExpanded(true);
    // No event loop runs between the expansion and this line, so a true flag proves that the drop
    // came in the middle of the load.
    QVERIFY(dropped);
    QCOMPARE(row(m.notebookPath(), 2).PID, 13);
    // Opened again, the branch lists every row once.
    big->setExpanded(false);
    big->setExpanded(true);
    // The 200 rows written above plus the moved a1; a higher count would mean that a row was
    // listed twice.
    QCOMPARE(big->childCount(), 201);
    verifyShowsCurrentNode(m, w);
}

QTEST_MAIN(TestNodeDrop)
#include "tst_node_drop.moc"
