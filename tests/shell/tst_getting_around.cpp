// Getting around quickly on the real main window: jumping to a node by part
// of its title, reopening a recent notebook, the same-title list telling
// its entries apart, and typing while browsing.

#include "support/menu_caption.h"
#include "dialogs/u_Dialog_Jump_To_Node.h"
#include "editor/highlighters.h"
#include "editor/u_frame_SynEditor.h"
#include "main_window_fixture.h"
#include "options/u_Frame_Dialog_Option_Other.h"
#include "options/u_dialog_option.h"
#include "shell/getting_around_commands.h"
#include "shell/u_frame_Toolbar.h"
#include "storage/notebook_statements.h"
#include "storage/param_tables.h"
#include "storage/recent_notebooks.h"
#include "tree/search_hits_view.h"
#include "tree/tree_items.h"

#include <Qsci/qscilexerjava.h>
#include <Qsci/qscilexersql.h>
#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>
#include <QtTest>

using namespace mp::test;

namespace {

// Row ids of the nested chain Top >> Middle >> Lower >> Needle in a haystack, for comparing with
// the AID of a tree item.
struct Deep {
    qint64 top = 0, middle = 0, lower = 0, needle = 0;
};

// Each node serves a test: the chain needs three branches opened, "Leaf" is a body to edit, and
// the three "Needle" titles differ in depth and place so that the order of matches can be checked.
// The builder is gone on return, before a window opens the file.
Deep buildDeepNotebook(const QString &path)
{
    Deep ids;
    NotebookBuilder nb(path);
    ids.top = nb.addDir(0, "Top");
    ids.middle = nb.addDir(ids.top, "Middle");
    ids.lower = nb.addDir(ids.middle, "Lower");
    ids.needle = nb.add(ids.lower, "Needle in a haystack", "deep body", "SQL");
    nb.add(0, "Leaf", "leaf body", "Text");
    nb.add(0, "Needles top", "top body", "Text");
    // The bin has parent -1, unlike the top-level nodes with parent 0; its id is then the parent
    // of the thrown-away node.
    const qint64 bin = nb.add(-1, mp::BookSql::RecycleBinTitle, QVariant(), QString(), 1);
    nb.add(bin, "Needle thrown away", "gone", "Text");
    return ids;
}

// Looked up by object name, so a changed caption or language doesn't matter.
QAction *jumpItem(TfrmMain &window)
{
    return window.mmi_Files->findChild<QAction *>(QStringLiteral("mmi_JumpToNode"));
}

// Runs the jump command (by `start`, else its menu item) with `act` run
// while its dialog is shown; false when no dialog came up.
bool runJump(TfrmMain &window, const std::function<void(TfrmJumpToNodeDialog &)> &act,
             const std::function<void()> &start = {})
{
    bool shown = false;
    // Set before the command starts, since the dialog is handled while the command is still
    // running.
    TfrmJumpToNodeDialog::TestHook = [&](TfrmJumpToNodeDialog &dialog) {
        shown = true;
        act(dialog);
        // Return or Escape in `act` may have closed the dialog already. One left open is closed
        // here, so that the command can come to its end.
        if (dialog.isVisible())
            dialog.reject();
    };
    // A default-made std::function is empty and tests false, which selects the menu item.
    if (start)
        start();
    else
        jumpItem(window)->trigger();
    // The lambda refers to `shown` and `act`, which end with this call.
    TfrmJumpToNodeDialog::TestHook = {};
    return shown;
}

// One "title | path" string per row, so order and content are compared in one go.
QStringList listedRows(const TfrmJumpToNodeDialog &dialog)
{
    QStringList rows;
    for (int i = 0; i < dialog.lisbJumpNodes->topLevelItemCount(); ++i)
        rows << dialog.lisbJumpNodes->topLevelItem(i)->text(0) + " | " + dialog.lisbJumpNodes->topLevelItem(i)->text(1);
    return rows;
}

// Makes "caption|tooltip|on" or "...|off" of each item. Mnemonic marks are taken out, and the
// clear item at the end is listed along with the notebooks.
QStringList recentItems(QMenu *menu)
{
    QStringList items;
    for (QAction *item : menu->actions()) {
        if (item->isSeparator())
            continue;
        items << QStringLiteral("%1|%2|%3")
                     .arg(withoutMnemonic(item->text()), item->toolTip(), item->isEnabled() ? "on" : "off");
    }
    return items;
}

// Gives the first item with that caption, or null, which the caller has to check.
QAction *recentItem(QMenu *menu, const QString &caption)
{
    for (QAction *item : menu->actions())
        if (withoutMnemonic(item->text()) == caption)
            return item;
    return nullptr;
}

} // namespace

// Each test has its own fixture, so opened notebooks and options are not carried from one to the
// next. No translators are installed here, which is why the expected interface texts are Chinese.
class TestGettingAround : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void jumpOpensTheBranchesAndSelectsTheNode();
    void jumpListsAsTheUserTypes();
    void escapeClosesWithoutJumping();
    void jumpIsUnavailableWhileEditing();
    void jumpShowsTheTreePageFromTheSearchPage();
    void recentMenuListsOpenedNotebooks();
    void choosingARecentNotebookOpensIt();
    void clearEmptiesTheRecentMenu();
    void sameTitleEntriesShowPathAndSyntax();
    void typingWhileBrowsing_data();
    void typingWhileBrowsing();
    void typingOnTheRecycleBinStartsNothing();
    void otherPageStoresTheTypingOption();
};

// QtTest calls this after each test function, also after one that a failed check ended early.
// Hooks and tooltips are global, so what is left of them would reach the next test.
void TestGettingAround::cleanup()
{
    TfrmJumpToNodeDialog::TestHook = {};
    TfrmDialogOption::TestHook = {};
    QToolTip::hideText();
}

void TestGettingAround::jumpOpensTheBranchesAndSelectsTheNode()
{
    MainWindowFixture m;
    const Deep ids = buildDeepNotebook(m.notebookPath());
    TfrmMain &w = m.open(m.notebookPath());
    QTreeWidgetItem *top = m.topLevel("Top");
    QVERIFY(top && !top->isExpanded());
    // The count is 1 before and after loading, so it is the title check further down that shows
    // the placeholder was replaced by "Middle".
    QCOMPARE(top->childCount(), 1); // the placeholder: never expanded

    // "haystack" stands inside a single title and not at its start, so Return can only take the
    // needle.
    const bool shown = runJump(w, [](TfrmJumpToNodeDialog &dialog) {
        QTest::keyClicks(dialog.editJumpText, "haystack");
        QTest::keyClick(dialog.editJumpText, Qt::Key_Return);
    });
    QVERIFY(shown);
    QTreeWidgetItem *current = m.tree()->currentItem();
    QVERIFY(current);
    QCOMPARE(current->text(0), QString("Needle in a haystack"));
    // The id proves it is the right row, as a title alone need not be unique.
    QCOMPARE(NodeData(current)->AID, ids.needle);
    // Walks from Lower through Middle to Top; parent() of a top-level item is null and ends the
    // loop.
    for (QTreeWidgetItem *ancestor = current->parent(); ancestor; ancestor = ancestor->parent())
        QVERIFY2(ancestor->isExpanded(), qPrintable(ancestor->text(0)));
    QCOMPARE(m.titles(top), QStringList({"Middle"}));
    // As a click shows it: body, syntax, path.
    QCOMPARE(w.SynEditor->ContentText(), QString("deep body"));
    QCOMPARE(w.Toolbar->combNodeSyntax->currentText(), QString("SQL"));
    QCOMPARE(w.labeDirStructureText->text(), QString("目录结构:  Top >> Middle >> Lower >> Needle in a haystack"));
    QVERIFY(w.SynEditor->ShowsSelectedNode());
}

void TestGettingAround::jumpListsAsTheUserTypes()
{
    MainWindowFixture m;
    buildDeepNotebook(m.notebookPath());
    TfrmMain &w = m.open(m.notebookPath());
    QStringList rows;
    QString count;
    std::optional<mp::RowId> chosenAfterDown;
    // A failed check inside the lambda leaves just the lambda. The results are therefore copied
    // out and most of them compared after the dialog has closed.
    runJump(w, [&](TfrmJumpToNodeDialog &dialog) {
        // Capitals on purpose: the titles hold "Needle", so the match must ignore case.
        QTest::keyClicks(dialog.editJumpText, "NEEDLE");
        rows = listedRows(dialog);
        count = dialog.labeJumpCount->text();
        const auto first = dialog.ChosenNode();
        // The key goes to the edit field, which keeps the focus while the choice in the list
        // moves.
        QTest::keyClick(dialog.editJumpText, Qt::Key_Down);
        chosenAfterDown = dialog.ChosenNode();
        QVERIFY(chosenAfterDown != first);
        QCOMPARE(dialog.editJumpText->text(), QString("NEEDLE")); // the arrow did not type
    });
    // Starts-with first, top level before deeper, the recycle bin last.
    QCOMPARE(rows, QStringList({"Needles top | Needles top",
                                "Needle in a haystack | Top >> Middle >> Lower >> Needle in a haystack",
                                "Needle thrown away | 文档回收站 >> Needle thrown away"}));
    // The match in the recycle bin is counted too: two ordinary nodes and one thrown away.
    QCOMPARE(count, QString("共 3 个节点"));
    // An empty choice would also differ from the first one, so the check in the dialog is not
    // enough without this.
    QVERIFY(chosenAfterDown);
}

void TestGettingAround::escapeClosesWithoutJumping()
{
    MainWindowFixture m;
    buildDeepNotebook(m.notebookPath());
    TfrmMain &w = m.open(m.notebookPath());
    QTreeWidgetItem *before = m.tree()->currentItem();
    bool closed = false;
    runJump(w, [&](TfrmJumpToNodeDialog &dialog) {
        QTest::keyClicks(dialog.editJumpText, "haystack");
        QTest::keyClick(dialog.editJumpText, Qt::Key_Escape);
        // Read before runJump gets to its own reject(), so it shows that Escape did the closing.
        closed = !dialog.isVisible();
    });
    QVERIFY(closed);
    QCOMPARE(m.tree()->currentItem(), before);
    // The selection alone would not show a branch that had been opened on the way.
    QVERIFY(!m.topLevel("Top")->isExpanded());
}

void TestGettingAround::jumpIsUnavailableWhileEditing()
{
    MainWindowFixture m;
    buildDeepNotebook(m.notebookPath());
    TfrmMain &w = m.open(m.notebookPath());
    m.tree()->setCurrentItem(m.topLevel("Leaf"));
    w.SynEditor->meniReadOnlyEditClick();
    QVERIFY(w.SynEditor->Editing());
    QVERIFY(!w.GettingAround->JumpAvailable());
    // Tried before the menu state is refreshed below, so the command itself has to refuse,
    // whatever the item's state.
    QVERIFY(!runJump(w, [](TfrmJumpToNodeDialog &) {}));
    // Called directly instead of waiting for the timer; it brings the menu item's enabled state up
    // to date.
    w.Toolbar->TimeControlMenuTimer();
    QVERIFY(!jumpItem(w)->isEnabled());
    w.show();
    // Qt gives shortcuts to the active window only. Without the wait, the refused key would prove
    // nothing.
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Sent to the editor, where the focus is while a body is edited; the same key is used for the
    // refusal and for the success after saving.
    const auto pressCtrlG = [&w] { QTest::keyClick(w.SynEditor->SynEditContent, Qt::Key_G, Qt::ControlModifier); };
    QVERIFY(!runJump(
        w, [](TfrmJumpToNodeDialog &) {}, pressCtrlG)); // nor does its key

    // Saving ends edit mode, after which item and key must both work again.
    w.SynEditor->meniWritableSaveClick();
    w.Toolbar->TimeControlMenuTimer();
    QVERIFY(jumpItem(w)->isEnabled());
    QCOMPARE(jumpItem(w)->shortcut(), QKeySequence("Ctrl+G"));
    QVERIFY(runJump(
        w, [](TfrmJumpToNodeDialog &) {}, pressCtrlG));
    const QList<QAction *> items = w.mmi_Files->actions();
    // Positions are taken relative to the open item, so entries added above it don't break the
    // check: open, then the recent submenu, then jump.
    const int open = int(items.indexOf(w.mmi_Open));
    QCOMPARE(items.at(open + 1)->menu(), w.GettingAround->mmi_RecentNotebooks);
    QCOMPARE(items.at(open + 2), jumpItem(w));
}

void TestGettingAround::jumpShowsTheTreePageFromTheSearchPage()
{
    MainWindowFixture m;
    const Deep ids = buildDeepNotebook(m.notebookPath());
    TfrmMain &w = m.open(m.notebookPath());
    // Starts from the search page, where the tree that holds the target is not on show.
    w.DirAndSearch->spebSearchSwitch->click();
    QVERIFY(!w.DirAndSearch->NotebookTreeShown());
    runJump(w, [](TfrmJumpToNodeDialog &dialog) {
        QTest::keyClicks(dialog.editJumpText, "Lower");
        // The keypad's Enter, a different key code from the Return used in the first jump test.
        // The target is a directory this time.
        QTest::keyClick(dialog.editJumpText, Qt::Key_Enter);
    });
    QVERIFY(w.DirAndSearch->NotebookTreeShown());
    QCOMPARE(NodeData(m.tree()->currentItem())->AID, ids.lower);
}

void TestGettingAround::recentMenuListsOpenedNotebooks()
{
    MainWindowFixture m;
    buildDeepNotebook(m.notebookPath());
    const QString second = m.f.file("second.db");
    const QString third = m.f.file("third.db");
    // The temporary builder ends with the statement, so the file is complete before it is opened.
    NotebookBuilder(second).add(0, "Second");
    NotebookBuilder(third).add(0, "Third");
    TfrmMain &w = m.open(m.notebookPath());
    QVERIFY(w.Toolbar->OpenDatabaseFile(second));
    QVERIFY(w.Toolbar->OpenDatabaseFile(third));
    // Opened a second time: it must move to the front without being listed twice. The order my
    // notes, second, third, second gives second, third, my notes.
    QVERIFY(w.Toolbar->OpenDatabaseFile(second));
    QMenu *menu = w.GettingAround->mmi_RecentNotebooks;
    // Emits the signal by hand, which fills the menu without popping it up. The clear item below
    // shows its caption twice, as Qt uses the caption for an unset tooltip.
    menu->aboutToShow();
    QCOMPARE(recentItems(menu), QStringList({"second.db|" + second + "|on", "third.db|" + third + "|on",
                                             "my notes.db|" + m.notebookPath() + "|on", "清除列表|清除列表|on"}));

    // A file that is gone is shown disabled.
    QVERIFY(QFile::remove(third));
    // The file's presence is looked at when the menu is about to show, so the signal is needed
    // again. The entry keeps its place and is just switched off.
    menu->aboutToShow();
    QCOMPARE(recentItems(menu).at(1), "third.db|" + third + "|off");
    QCOMPARE(withoutMnemonic(menu->title()), QString("最近打开"));
}

void TestGettingAround::choosingARecentNotebookOpensIt()
{
    MainWindowFixture m;
    buildDeepNotebook(m.notebookPath());
    const QString second = m.f.file("second.db");
    NotebookBuilder(second).add(0, "Second", "second body", "Text");
    TfrmMain &w = m.open(m.notebookPath());
    QVERIFY(w.Toolbar->OpenDatabaseFile(second));
    // Going back to the first notebook leaves it open with second.db waiting in the recent list.
    QVERIFY(w.Toolbar->OpenDatabaseFile(m.notebookPath()));

    // Editing a body: the open command saves it and ends edit mode first.
    m.tree()->setCurrentItem(m.topLevel("Leaf"));
    w.SynEditor->meniReadOnlyEditClick();
    // Keys typed into the body need the editor to have the focus.
    w.SynEditor->FocusContent();
    QTest::keyClicks(w.SynEditor->SynEditContent, "edited ");
    QVERIFY(w.SynEditor->IsModified());
    QMenu *menu = w.GettingAround->mmi_RecentNotebooks;
    // Refill first and look up after, so the item belongs to the current list.
    menu->aboutToShow();
    QAction *item = recentItem(menu, "second.db");
    QVERIFY(item);
    item->trigger();
    QVERIFY(!w.SynEditor->Editing());
    // The builder wrote no recycle bin into second.db, yet one is expected in the tree once the
    // notebook is open.
    QCOMPARE(m.titles(), QStringList({"Second", "文档回收站"}));
    QCOMPARE(dm->AppParams.DataBasePathName, second);
    bool leafSaved = false;
    // Reads the first notebook from disk, as the window now shows the other one. |= keeps a hit
    // when later rows don't match.
    for (const BookRow &row : readBook(m.notebookPath()))
        leafSaved |= row.DIRTEXT == "Leaf" && row.CONTENTCN.toString().contains("edited ");
    QVERIFY(leafSaved);
    menu->aboutToShow();
    QCOMPARE(menu->actions().first()->text(), QString("second.db"));
}

void TestGettingAround::clearEmptiesTheRecentMenu()
{
    MainWindowFixture m;
    buildDeepNotebook(m.notebookPath());
    TfrmMain &w = m.open(m.notebookPath());
    QMenu *menu = w.GettingAround->mmi_RecentNotebooks;
    menu->aboutToShow();
    // The open notebook and the clear item.
    QCOMPARE(recentItems(menu).size(), 2);
    menu->findChild<QAction *>(QStringLiteral("meniClearRecent"))->trigger();
    menu->aboutToShow();
    QCOMPARE(recentItems(menu), QStringList({"清除列表|清除列表|on"}));
    // Asks the stored list as well, since an empty menu could hide paths that were still saved.
    // The clear item itself stays, enabled.
    QCOMPARE(mp::RecentNotebooks(dm->ParamDatabase()).Paths(), QStringList());
}

void TestGettingAround::sameTitleEntriesShowPathAndSyntax()
{
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        // The same title under A and at the top level, each with its own body and syntax, so that
        // path and syntax alone tell the entries apart.
        const qint64 a = nb.addDir(0, "A");
        nb.add(a, "example", "select 1", "SQL");
        nb.add(0, "example", "int x;", "Java");
    }
    TfrmMain &w = m.open(m.notebookPath());
    w.DirAndSearch->spebSearchSwitch->click();
    w.DirAndSearch->SearchPage()->edibSearchText->setText("exam");
    TSearchHitsView *results = w.DirAndSearch->SearchPage()->trevContentSearch;
    // Waits for the search to deliver. Both nodes share one title and so make one hit; the list in
    // the editor then tells them apart.
    QTRY_COMPARE(results->hitCount(), 1);
    results->setCurrentHit(0);
    QListWidget *list = w.SynEditor->lisbMultipleItems;
    QCOMPARE(list->count(), 2);
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries << list->item(i)->text();
    // The order of the entries is not part of this test. For the top-level node the path is the
    // title itself, hence "example" twice.
    entries.sort();
    QCOMPARE(entries, QStringList({"example    A >> example    [SQL]", "example    example    [Java]"}));
    // Each entry is drawn with its own syntax.
    for (int i = 0; i < list->count(); ++i) {
        list->setCurrentRow(i);
        // setCurrentRow only moves the selection, so the click's handler is called by hand to show
        // the entry.
        w.SynEditor->lisbMultipleItemsClick();
        const bool sql = list->item(i)->text().endsWith("[SQL]");
        // The casts give both branches the common base type, which ?: and QCOMPARE need. Which
        // lexer is expected follows from the row's own ending.
        QCOMPARE(w.SynEditor->Highlighter(), sql ? static_cast<QsciLexer *>(Highlighters::instance().SynSQL)
                                                 : static_cast<QsciLexer *>(Highlighters::instance().SynJava));
        QCOMPARE(w.SynEditor->ContentText(), QString(sql ? "select 1" : "int x;"));
    }
}

void TestGettingAround::typingWhileBrowsing_data()
{
    QTest::addColumn<bool>("startsEditing");
    QTest::newRow("option off: a hint, nothing typed") << false;
    QTest::newRow("option on: editing starts and the key is typed") << true;
}

void TestGettingAround::typingWhileBrowsing()
{
    QFETCH(bool, startsEditing);
    MainWindowFixture m;
    buildDeepNotebook(m.notebookPath());
    // Set after the fixture is made and before the window opens, so the window starts with the
    // option in place.
    dm->AppParams.TypingStartsEditing = startsEditing;
    TfrmMain &w = m.open(m.notebookPath(), true);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    m.tree()->setCurrentItem(m.topLevel("Leaf"));
    QsciScintilla *editor = w.SynEditor->SynEditContent;
    editor->setFocus();
    QToolTip::hideText();
    // Hiding a tooltip may take a moment in Qt, so this waits; an old one would spoil the checks
    // below.
    QTRY_VERIFY(!QToolTip::isVisible());
    QTest::keyClicks(editor, "x");
    if (startsEditing) {
        QVERIFY(w.SynEditor->Editing());
        QVERIFY(!w.SynEditor->IsReadOnly());
        // The key that starts editing must not be lost: "x" lands once, at the start of the body.
        QCOMPARE(w.SynEditor->ContentText(), QString("xleaf body"));
        QVERIFY(!QToolTip::isVisible());
        QVERIFY(m.f.fakes.prompter.messages.isEmpty());
        return;
    }
    QVERIFY(!w.SynEditor->Editing());
    QCOMPARE(w.SynEditor->ContentText(), QString("leaf body"));
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QString("按 Ctrl+E 或点击「编辑内容」开始编辑"));
    // Once per node selection.
    QToolTip::hideText();
    // Wait for the first hint to go, or the check after the second key would see it still fading.
    QTRY_VERIFY(!QToolTip::isVisible());
    QTest::keyClicks(editor, "y");
    QVERIFY(!QToolTip::isVisible());
    // Keys that type nothing printable bring no hint.
    m.tree()->setCurrentItem(m.topLevel("Needles top"));
    editor->setFocus();
    // Escape must neither show the hint nor use it up: the "z" after it still brings it for this
    // node.
    QTest::keyClick(editor, Qt::Key_Escape);
    QVERIFY(!QToolTip::isVisible());
    QTest::keyClicks(editor, "z");
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(w.SynEditor->ContentText(), QString("top body"));
}

void TestGettingAround::typingOnTheRecycleBinStartsNothing()
{
    MainWindowFixture m;
    buildDeepNotebook(m.notebookPath());
    // The option is on, so it is the recycle bin and not the setting that keeps editing from
    // starting.
    dm->AppParams.TypingStartsEditing = true;
    TfrmMain &w = m.open(m.notebookPath(), true);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    m.tree()->setCurrentItem(m.topLevel(mp::BookSql::RecycleBinTitle));
    QTest::keyClicks(w.SynEditor->SynEditContent, "x");
    QVERIFY(!w.SynEditor->Editing());
    QVERIFY(m.f.fakes.prompter.messages.isEmpty()); // the command was not available: no refusal shown
    QVERIFY(w.SynEditor->ContentText().isEmpty());
}

void TestGettingAround::otherPageStoresTheTypingOption()
{
    MainWindowFixture m;
    QVERIFY(!dm->AppParams.TypingStartsEditing); // off by default
    // Goes through the real dialog: the hook ticks the box and presses OK while
    // ExecuteOptionDialog runs, and is then removed.
    auto run = [](bool check) {
        TfrmDialogOption::TestHook = [check](TfrmDialogOption &dialog) {
            dialog.OtherPage->chebTypingStartsEditing->setChecked(check);
            dialog.buttOptionDialogOK->click();
        };
        ExecuteOptionDialog();
        TfrmDialogOption::TestHook = {};
    };
    // Reads the parameter file itself, as the value in memory could be right without having been
    // saved. Column 3 holds the name and column 4 the value; with no such row the result is empty
    // and matches neither "True" nor "False".
    auto stored = [&m] {
        QString value;
        for (const QStringList &row : readTable(m.f.paramPath(), mp::OwnParamsTable))
            if (row.at(3) == "TypingStartsEditing")
                value = row.at(4);
        return value;
    };
    run(true);
    QVERIFY(dm->AppParams.TypingStartsEditing);
    QCOMPARE(stored(), QString("True"));
    // Off is the default, so the second run shows that "False" is written over the stored "True"
    // rather than left out.
    run(false);
    QVERIFY(!dm->AppParams.TypingStartsEditing);
    QCOMPARE(stored(), QString("False"));
    QVERIFY(m.f.fakes.prompter.messages.isEmpty());
}

QTEST_MAIN(TestGettingAround)
#include "tst_getting_around.moc"
