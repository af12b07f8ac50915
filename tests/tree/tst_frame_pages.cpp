// The tree frame and its two pages: every named control sits on its page and
// is the one the frame hands out, and each page does its work with no more
// of the other than the frame tells it.

#include "shell/main_window_fixture.h"
#include "support/dm_fixture.h"
#include "support/notebook_builder.h"
#include "tree/notebook_tree_page.h"
#include "tree/search_page.h"
#include "tree/u_Frame_Dir_Sturcture.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QtTest>

using namespace mp::test;

namespace {

// A tree side that only says whether a notebook is open.
class FakeTreeSide : public mp::TTreeSide {
public:
    // Starts as no notebook open. The search test flips it while the page is in use, so the page
    // has to ask again rather than keep an earlier answer.
    bool empty = true;
    QWidget *FrameWidget() override { return nullptr; }
    std::optional<QString> SelectedTitle() const override { return std::nullopt; }
    bool SelectionIs(const mp::BodyOrigin &) const override { return false; }
    bool SearchPageShown() const override { return true; }
    bool BodySearchChosen() const override { return false; }
    QString SearchText() const override { return QString(); }
    void SetTreesEnabled(bool) override {}
    void FocusTree() override {}
    bool NotebookTreeEmpty() const override { return empty; }
};

// Reads column 0 of the top level only; children of a folder never appear in the list.
QStringList titlesOf(const QTreeWidget *tree)
{
    QStringList titles;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        titles << tree->topLevelItem(i)->text(0);
    return titles;
}

// Gives hits the same shape as tree items, so either view can be compared with a plain list of
// titles, order included.
QStringList titlesOf(const TSearchHitsView *hits)
{
    QStringList titles;
    for (int i = 0; i < hits->hitCount(); ++i)
        titles << hits->hitTitle(i);
    return titles;
}

} // namespace

class TestFramePages : public QObject {
    Q_OBJECT
private slots:
    void controlSitsOnItsPage_data();
    void controlSitsOnItsPage();
    void searchPageAsksTheTreeSideForANotebook();
    void treePageListsANotebookOnItsOwn();
};

// Each row pairs a control's object name with that of the page or panel that must contain it.
void TestFramePages::controlSitsOnItsPage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("page");
    // clang-format off
    QTest::newRow("tree") << QString("trevBooksDir") << QString("tabsDir");
    QTest::newRow("search type") << QString("combSearchType") << QString("tabsSearch");
    QTest::newRow("search box") << QString("edibSearchText") << QString("tabsSearch");
    QTest::newRow("clear button") << QString("edibSearchTextButton") << QString("tabsSearch");
    QTest::newRow("progress bar") << QString("ProgressBar1") << QString("tabsSearch");
    QTest::newRow("results") << QString("trevContentSearch") << QString("tabsSearch");
    QTest::newRow("tree switch") << QString("spebDirSwitch") << QString("pnlSwitchBtns");
    QTest::newRow("search switch") << QString("spebSearchSwitch") << QString("pnlSwitchBtns");
    // clang-format on
}

void TestFramePages::controlSitsOnItsPage()
{
    QFETCH(QString, name);
    QFETCH(QString, page);
    MainWindowFixture m;
    m.open(QString());
    TfraDirAndSearch *frame = m.frame();

    // Both lookups go by object name through everything below the frame, so they do not depend on
    // the frame's own members.
    auto *control = frame->findChild<QWidget *>(name);
    auto *holder = frame->findChild<QWidget *>(page);
    QVERIFY(control);
    QVERIFY(holder);
    // isAncestorOf accepts any depth, so a layout may nest the control further without breaking
    // this.
    QVERIFY(holder->isAncestorOf(control));
    // The frame hands out the very controls its pages hold.
    const QHash<QString, QWidget *> handedOut = {
        {"trevBooksDir", frame->TreePage()->trevBooksDir},
        {"combSearchType", frame->SearchPage()->combSearchType},
        {"edibSearchText", frame->SearchPage()->edibSearchText},
        {"edibSearchTextButton", frame->SearchPage()->edibSearchTextButton},
        {"ProgressBar1", frame->SearchPage()->ProgressBar1},
        {"trevContentSearch", frame->SearchPage()->trevContentSearch},
        {"spebDirSwitch", frame->spebDirSwitch},
        {"spebSearchSwitch", frame->spebSearchSwitch},
    };
    // A name absent from the table gives a null pointer, and control is known to be non-null here,
    // so a new data row without an entry above fails.
    QCOMPARE(handedOut.value(name), control);
    // The order of the stack is fixed: the tree page is index 0 and the search page index 1.
    QCOMPARE(frame->pagcDirSearch->indexOf(frame->tabsDir), 0);
    QCOMPARE(frame->pagcDirSearch->indexOf(frame->tabsSearch), 1);
    QCOMPARE(frame->findChild<QMenu *>("PopmOperationNode"), frame->TreePage()->PopmOperationNode);
}

void TestFramePages::searchPageAsksTheTreeSideForANotebook()
{
    DmFixture f;
    QVERIFY(f.create());
    {
        NotebookBuilder nb(f.file(QStringLiteral("n.db")));
        nb.add(0, QStringLiteral("Alpha"), QStringLiteral("body"));
        nb.add(0, QStringLiteral("beta"), QStringLiteral("body"));
    }
    // The notebook really is open in the data module, so the refusal below comes from the tree
    // side's answer.
    dm->Notebook().Open(f.file(QStringLiteral("n.db")));
    FakeTreeSide tree;
    TSearchPage page(tree);

    // No notebook as the tree side sees it: the box is refused, once.
    page.edibSearchText->setText(QStringLiteral("a"));
    // The box ends up empty again, which is another text change, yet only one message may appear.
    QCOMPARE(f.fakes.prompter.messages, QStringList({QStringLiteral(" 请先打开一个数据库文件 ")}));
    QVERIFY(page.edibSearchText->text().isEmpty());
    QCOMPARE(page.trevContentSearch->hitCount(), 0);

    // With one, the page searches the notebook with no tree frame around it.
    tree.empty = false;
    page.edibSearchText->setText(QStringLiteral("alp"));
    // "alp" finds "Alpha" in spite of letter case and leaves "beta" out.
    QCOMPARE(titlesOf(page.trevContentSearch), QStringList({QStringLiteral("Alpha")}));
    // The page is never shown, so isVisible would be false either way; isHidden tells whether the
    // bar itself was hidden.
    QVERIFY(page.ProgressBar1->isHidden());
    QCOMPARE(f.fakes.prompter.messages.size(), 1);
}

void TestFramePages::treePageListsANotebookOnItsOwn()
{
    DmFixture f;
    QVERIFY(f.create());
    {
        NotebookBuilder nb(f.file(QStringLiteral("n.db")));
        const qint64 folder = nb.addDir(0, QStringLiteral("folder"));
        nb.add(folder, QStringLiteral("child"));
    }
    TNotebookTreePage page;
    // The spy is attached before the load, since it records only signals sent after its creation.
    QSignalSpy listed(&page, &TNotebookTreePage::NotebookListed);

    QVERIFY(page.LoadRootNodes(f.file(QStringLiteral("n.db"))));
    QCOMPARE(listed.count(), 1);
    // Only the folder was built; the second title is the recycle bin that loading adds.
    QCOMPARE(titlesOf(page.trevBooksDir), QStringList({QStringLiteral("folder"), QStringLiteral("文档回收站")}));
    QCOMPARE(page.trevBooksDir->currentItem(), page.trevBooksDir->topLevelItem(0));
    // Rows below a folder are loaded when it is expanded, so child(0) is the real child only after
    // this.
    page.trevBooksDir->topLevelItem(0)->setExpanded(true);
    QCOMPARE(page.GetNodePath(page.trevBooksDir->topLevelItem(0)->child(0)), QStringLiteral("folder >> child"));

    // A notebook that cannot be listed does not ask to be shown.
    QVERIFY(!page.LoadRootNodes(f.file(QStringLiteral("missing/n.db"))));
    // SQLite creates a missing file but not a missing folder, so the load fails; the count staying
    // at 1 shows that no second signal was sent.
    QCOMPARE(listed.count(), 1);
}

QTEST_MAIN(TestFramePages)
#include "tst_frame_pages.moc"
