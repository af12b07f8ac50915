// Loading a large branch of the notebook tree while other commands run in
// the events the load lets through: the load stops when its node goes.

#include "shell/main_window_fixture.h"
#include "tree/tree_items.h"

#include <QTimer>
#include <QTreeWidgetItemIterator>
#include <QtTest>

using namespace mp::test;

namespace {

constexpr int BigChildren = 3000;

// A notebook whose recycle bin holds "big" with BigChildren children
// ("c00001" up, every tenth a folder), and a top-level node "a".
void buildNotebook(const QString &path)
{
    NotebookBuilder nb(path);
    const qint32 bin = nb.add(-1, "文档回收站", QVariant(), QString(), 1);
    const qint32 big = nb.addDir(bin, "big");
    nb.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                           "INSERT INTO BOOK (PID, ISDIR, DIRTEXT) SELECT %2, i % 10 = 0, printf('c%05d', i) FROM n")
                .arg(BigChildren)
                .arg(big));
    nb.add(0, "a", "body of a", "Text");
}

QTreeWidgetItem *findNode(QTreeWidget *tree, const QString &title)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->text(0) == title)
            return *it;
    return nullptr;
}

} // namespace

class TestBranchLoading : public QObject {
    Q_OBJECT
private slots:
    void loadStopsWhenItsNodeGoes_data();
    void loadStopsWhenItsNodeGoes();
    void largeBranchLoadsInTitleOrder_data();
    void largeBranchLoadsInTitleOrder();
    void failingLoadDropsThePlaceholder();
};

void TestBranchLoading::loadStopsWhenItsNodeGoes_data()
{
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<QString>("left"); // what the tree shows of "big" when the load is over
    // The bin's reload replaces "big" by a node whose branch is not loaded yet.
    QTest::newRow("a node moved into the collapsed bin reloads the bin") << "move into bin"
                                                                         << "not loaded";
    QTest::newRow("the notebook is loaded again") << "reload tree"
                                                  << "not shown";
    // The second load takes over and lists the branch in full.
    QTest::newRow("the branch is collapsed and expanded again") << "expand again"
                                                                << "whole";
    // The bin keeps its shown children: the load goes on to the end.
    QTest::newRow("the bin is collapsed and expanded again") << "expand bin again"
                                                             << "whole";
}

void TestBranchLoading::loadStopsWhenItsNodeGoes()
{
    QFETCH(QString, meanwhile);
    QFETCH(QString, left);
    MainWindowFixture m;
    buildNotebook(m.notebookPath());
    m.open(m.notebookPath());
    TfraDirAndSearch *frame = m.frame();
    frame->TreePage()->BranchLoadSliceMs = 0; // events run after every appended node
    QTreeWidgetItem *bin = m.topLevel("文档回收站");
    bin->setExpanded(true);
    QTreeWidgetItem *big = bin->child(0);
    QCOMPARE(big->text(0), QString("big"));

    bool ran = false;
    QTimer::singleShot(0, frame, [&] {
        ran = true;
        QVERIFY(big->childCount() > 0 && big->childCount() < BigChildren); // in the middle of the load
        if (meanwhile == "move into bin") {
            bin->setExpanded(false);
            m.tree()->setCurrentItem(m.topLevel("a"));
            m.f.fakes.prompter.confirmAnswers = {true};
            frame->TreePage()->MoveNodeToRecycle();
        } else if (meanwhile == "reload tree") {
            frame->LoadRootNodes(m.notebookPath());
        } else if (meanwhile == "expand again") {
            big->setExpanded(false);
            big->setExpanded(true);
        } else {
            bin->setExpanded(false);
            bin->setExpanded(true);
        }
    });
    big->setExpanded(true);
    QVERIFY(ran);

    // The tree as the load left it: no branch is shown in part.
    const QStringList placeholderOnly{TNotebookTreePage::PlaceholderText};
    QTreeWidgetItem *shownBig = findNode(m.tree(), "big");
    if (left == "not shown") {
        QVERIFY(!shownBig);
        QCOMPARE(m.titles(m.topLevel("文档回收站")), placeholderOnly);
    } else if (left == "not loaded") {
        QVERIFY(shownBig);
        QVERIFY(!shownBig->isExpanded());
        QCOMPARE(m.titles(shownBig), placeholderOnly);
    } else {
        QVERIFY(shownBig);
        QVERIFY(shownBig->isExpanded());
        QCOMPARE(shownBig->childCount(), BigChildren);
        QCOMPARE(shownBig->child(0)->text(0), QString("c00001"));
        QCOMPARE(shownBig->child(BigChildren - 1)->text(0), QString("c%1").arg(BigChildren, 5, 10, QChar('0')));
        QCOMPARE(findNode(m.tree(), "c00010")->childCount(), 1); // a folder's placeholder
    }

    if (meanwhile == "move into bin") {
        QCOMPARE(m.titles(), QStringList({"文档回收站"}));
        QCOMPARE(m.titles(m.topLevel("文档回收站")), QStringList({"a", "big"}));
    } else {
        QCOMPARE(m.titles(), QStringList({"a", "文档回收站"}));
    }
    for (const QString &message : m.f.fakes.prompter.messages)
        QVERIFY2(message.contains("回收站 中吗"), qPrintable(message)); // only the move's question
}

void TestBranchLoading::largeBranchLoadsInTitleOrder_data()
{
    QTest::addColumn<int>("sliceMs");
    QTest::newRow("a node a batch") << 0;
    QTest::newRow("time slices") << 1;
    QTest::newRow("one batch") << 100000;
}

void TestBranchLoading::largeBranchLoadsInTitleOrder()
{
    QFETCH(int, sliceMs);
    MainWindowFixture m;
    buildNotebook(m.notebookPath());
    m.open(m.notebookPath());
    m.frame()->TreePage()->BranchLoadSliceMs = sliceMs;
    QTreeWidgetItem *bin = m.topLevel("文档回收站");
    bin->setExpanded(true);
    QTreeWidgetItem *big = bin->child(0);
    QSignalSpy expanded(m.tree(), &QTreeWidget::itemExpanded);
    QSignalSpy collapsed(m.tree(), &QTreeWidget::itemCollapsed);
    big->setExpanded(true);
    QCOMPARE(expanded.size(), 1); // the load's own handling of the branch is not seen outside
    QCOMPARE(collapsed.size(), 0);
    QVERIFY(big->isExpanded());
    QVERIFY(m.tree()->visualItemRect(big->child(0)).isValid()); // shown below its folder
    QCOMPARE(big->childCount(), BigChildren);
    for (int i = 0; i < BigChildren; ++i) {
        QTreeWidgetItem *child = big->child(i);
        QCOMPARE(child->text(0), QString("c%1").arg(i + 1, 5, 10, QChar('0')));
        QCOMPARE(NodeData(child)->AID, i + 3); // the bin is row 1, "big" row 2
        QCOMPARE(child->childCount(), (i + 1) % 10 == 0 ? 1 : 0);
    }
    QCOMPARE(m.tree()->currentItem(), big); // an expanded node becomes selected
    QVERIFY(m.tree()->updatesEnabled());

    // A folder without rows below it loses its placeholder and shows nothing.
    QTreeWidgetItem *emptyFolder = big->child(9);
    emptyFolder->setExpanded(true);
    QCOMPARE(emptyFolder->childCount(), 0);
    QCOMPARE(big->childCount(), BigChildren);
    QVERIFY(m.f.fakes.prompter.messages.isEmpty());
}

void TestBranchLoading::failingLoadDropsThePlaceholder()
{
    MainWindowFixture m;
    buildNotebook(m.notebookPath());
    m.open(m.notebookPath());
    QTreeWidgetItem *bin = m.topLevel("文档回收站");
    dm->qry_MPTmp.setSql(QStringLiteral("ALTER TABLE BOOK RENAME COLUMN PID TO PARENT"));
    dm->qry_MPTmp.execSql();
    dm->trn_MP.commit();
    bin->setExpanded(true);
    // The load's failure, then the expanded node's selection failing the same way.
    QCOMPARE(m.f.fakes.prompter.messages.size(), 2);
    for (const QString &message : m.f.fakes.prompter.messages)
        QVERIFY2(message.contains("PID"), qPrintable(message));
    QCOMPARE(bin->childCount(), 0); // no placeholder left to show
    QVERIFY(m.tree()->updatesEnabled());
}

QTEST_MAIN(TestBranchLoading)
#include "tst_branch_loading.moc"
