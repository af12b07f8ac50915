// The window's command table on the real main window: one unique id per
// command, the menus and buttons that show the commands, and that a command
// runs from any of its views only while it is enabled.

#include "support/menu_caption.h"
#include "dialogs/u_Dialog_Inputbox.h"
#include "dialogs/u_Dialog_ASCII_Query.h"
#include "dialogs/u_Dialog_Jump_To_Node.h"
#include "dialogs/u_Dialog_Key_Query.h"
#include "dialogs/output_choice_dialog.h"
#include "editor/u_Dialog_Replace_Text.h"
#include "editor/u_frame_SynEditor.h"
#include "main_window_fixture.h"
#include "shell/command_table.h"
#include "shell/main_window_commands.h"
#include "shell/main_window_keys.h"
#include "shell/u_frame_Toolbar.h"
#include "storage/notebook_statements.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

using namespace mp::test;

namespace {

// Takes the caller's builder so that a test can add nodes of its own after these. Leaf's body
// holds a full-width comma on purpose: the punctuation test converts it. The bin is the row with
// parent -1.
void buildNotebook(NotebookBuilder &nb)
{
    const qint32 folder = nb.addDir(0, "Folder");
    nb.add(folder, "Kid", "kid body");
    nb.add(0, "Leaf", u8"leaf text，中文", "Text");
    nb.add(-1, mp::BookSql::RecycleBinTitle, QVariant(), QString(), 1);
}

// Turns a menu into a list that can be compared whole, so a missing, extra or moved entry fails.
// Hidden actions are listed too, since QMenu::actions() returns them as well; trailing spaces in a
// caption count.
QStringList captions(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : withoutMnemonic(action->text()));
    return texts;
}

} // namespace

// Most tests open the real window on a small notebook, act through one view and watch the table's
// Ran signal, whose first argument is the command's id. Modal dialogs are answered through their
// static TestHook, which has to be set before the command runs, or the dialog would wait for a
// user.
class TestCommands : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test function and each data row, also when a failed check returned early.
    // Without it a hook that captured a local variable, such as dialogShown, could be called after
    // that variable is gone.
    void cleanup() { TfrmInputBoxDialog::TestHook = {}; }
    void everyCommandHasAUniqueId();
    void everyViewHasAUniqueName();
    void menusShowTheCommands();
    void viewsRunTheirCommand_data();
    void viewsRunTheirCommand();
    void disabledCommandRunsFromNoView_data();
    void disabledCommandRunsFromNoView();
    void popupItemsWorkOnTheBody();
    void wordWrapItemFollowsTheSyntax();
    void everyPlaceIsInItsLayoutOnce();
    void rowKeysAreTheKeyRules_data();
    void rowKeysAreTheKeyRules();
    void noTwoKeyRulesMatchOnePress();
    void shownKeysRunTheirCommand();
};

// The ids are collected from the rows first; the layout is checked against the complete set
// afterwards, so the order of rows and layout entries doesn't matter.
void TestCommands::everyCommandHasAUniqueId()
{
    MainWindowFixture m;
    TfrmMain &w = m.open(QString());
    QSet<QString> ids;
    for (const TCommandRow &row : w.Commands->Rows()) {
        QVERIFY2(!row.id.isEmpty(), qPrintable(row.caption));
        QVERIFY2(!ids.contains(row.id), qPrintable(row.id));
        ids.insert(row.id);
        QAction *action = w.Commands->Command(row.id);
        QVERIFY(action);
        QCOMPARE(action->objectName(), row.id);
        QCOMPARE(action->text(), row.caption);
    }
    // Every entry of a menu's or the toolbar's order names one of the table.
    for (const TSurfaceLayout &surface : MainWindowLayout())
        for (const TLayoutEntry &entry : surface.entries) {
            // A separator has no command to look up, so it passes. Another entry with a mistyped
            // id would have nothing to show and fails here by name.
            QVERIFY2(entry.IsSeparator() || ids.contains(entry.command), qPrintable(entry.command));
            QVERIFY2(entry.visibleWith.isEmpty() || ids.contains(entry.visibleWith), qPrintable(entry.visibleWith));
        }
}

void TestCommands::everyViewHasAUniqueName()
{
    MainWindowFixture m;
    TfrmMain &w = m.open(QString());
    // Places and named separators go into one list, so a name used once by each of them is caught
    // as well.
    QStringList names;
    for (const TCommandRow &row : w.Commands->Rows())
        for (const TCommandPlace &place : row.places)
            names << place.name;
    for (const TSurfaceLayout &surface : MainWindowLayout())
        for (const TLayoutEntry &entry : surface.entries)
            if (!entry.separatorName.isEmpty())
                names << entry.separatorName;
    for (const QString &name : std::as_const(names)) {
        // The count finds a name given twice in the tables. The lookup after it also finds a name
        // that was never given to an object, or that something else in the window already uses.
        QCOMPARE(names.count(name), 1);
        // Found in the window by that name, once.
        QCOMPARE(w.findChildren<QObject *>(name).size(), 1);
    }
}

void TestCommands::menusShowTheCommands()
{
    MainWindowFixture m;
    TfrmMain &w = m.open(QString());
    // The lists are compared in full, order and separators included, so adding, moving or renaming
    // a command means changing the list here too.
    QCOMPARE(captions(w.mmi_Files),
             QStringList({"新建库", "打开", "最近打开", "跳转到节点…", "搜索", "-", "打印…", "导出为 PDF…",
                          "导出为 HTML…", "-", "合并冲突副本…", "导入文件夹…", "导入其他笔记…", "-", "退出"}));
    QCOMPARE(captions(w.mmi_Tools), QStringList({"键值查询 ", "ASCII 查询 ", "-", "选项"}));
    QCOMPARE(captions(w.mmi_OtherSet), QStringList({"增加项目后直接编辑内容"}));
    QCOMPARE(captions(w.mmi_Help), QStringList({"关于"}));
    QCOMPARE(w.mmi_KeyQuery->shortcut(), QKeySequence("Ctrl+Alt+K"));
    QCOMPARE(w.mmi_AsciiQuery->shortcut(), QKeySequence("Ctrl+Alt+A"));
    QCOMPARE(w.MenuItem1->objectName(), QString("MenuItem1"));

    QCOMPARE(
        captions(w.DirAndSearch->TreePage()->PopmOperationNode),
        QStringList({"增加同级节点", "增加子节点", "更改节点名称", "移动到回收站", "分支移到回收站", "还原",
                     "历史版本…", "-", "清空回收站", "-", "导出到文件夹…", "打印…", "导出为 PDF…", "导出为 HTML…"}));
    QCOMPARE(captions(w.DirAndSearch->SearchPage()->PopmSearchHit), QStringList({"历史版本…"}));
    QCOMPARE(captions(w.SynEditor->popmEditorReadOnly),
             QStringList(
                 {"查找  ", "查找下一个", "查找上一个", "复制全部内容", "自动换行", "Markdown 预览", "-", "编辑内容"}));
    QCOMPARE(captions(w.SynEditor->popmEditorWritable),
             QStringList({"中文标点转英文标点", "选择的文本去除空行", "-", "查找", "查找下一个", "查找上一个",
                          "替换文本 ", "复制全部内容", "自动换行", "Markdown 预览", "-", "保存"}));
    QCOMPARE(m.item("meniReadOnlyFindNext")->shortcut(), QKeySequence("F3"));
    QCOMPARE(m.item("meniWritableFindPrevious")->shortcut(), QKeySequence("Shift+F3"));
    QCOMPARE(m.item("meniReadOnlyEdit")->shortcut(), QKeySequence("Ctrl+E"));
    QCOMPARE(m.item("meniWritableReplace")->shortcut(), QKeySequence("Ctrl+R"));
    QCOMPARE(m.item("meniWritableSave")->shortcut(), QKeySequence("Ctrl+S"));
    // A pop-up item only shows its key; the window's key rules run it.
    QCOMPARE(m.item("meniWritableSave")->shortcutContext(), Qt::WidgetShortcut);

    // The buttons carry their command's caption and tooltip.
    const QStringList buttonCaptions = {"打开库",   "同级节点", "子级节点", "节点更名", "至回收站", "查找文本",
                                        "文本替换", "转成英标", "去除空行", "编辑内容", "保存"};
    QStringList shown;
    // Compared in the order Buttons() returns them, so the order is part of the check, not just
    // the set of captions.
    for (QToolButton *button : w.Toolbar->Buttons())
        shown << button->text();
    QCOMPARE(shown, buttonCaptions);
    QCOMPARE(w.Toolbar->spebMoveNodeToRecycle->toolTip(), QString("移动节点到回收站 _ Ctrl + Alt + M"));
    QCOMPARE(w.Toolbar->spebEditorTextFind->toolTip(), QString("查找 _ CTRL + F"));
}

void TestCommands::viewsRunTheirCommand_data()
{
    QTest::addColumn<QString>("view"); // object name of an item or a button
    QTest::addColumn<QString>("command");
    QTest::newRow("button") << "spebAddSubNode"
                            << "AddSubNode";
    QTest::newRow("pop-up item") << "meniAddSubNode"
                                 << "AddSubNode";
    QTest::newRow("editor pop-up: find") << "meniReadOnlyFind"
                                         << "EditorTextFind";
    QTest::newRow("editor pop-up: copy all") << "meniReadOnlyCopyAll"
                                             << "CopyAllContent";
    QTest::newRow("editor pop-up: copy all, edit mode") << "meniWritableCopyAll"
                                                        << "CopyAllContent";
    QTest::newRow("menu item") << "mmi_Open"
                               << "OpenDatabase";
    QTest::newRow("export") << "meniExportBranch"
                            << "ExportBranch";
}

// Each row goes through one view, and exactly one Ran with the expected id must follow. Zero would
// mean a view tied to nothing, two a view connected twice.
void TestCommands::viewsRunTheirCommand()
{
    QFETCH(QString, view);
    QFETCH(QString, command);
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        buildNotebook(nb);
    }
    TfrmMain &w = m.open(m.notebookPath());
    m.tree()->setCurrentItem(m.topLevel("Leaf"));
    // Called by hand after the selection changes, so that the enabled states checked below don't
    // depend on when a timer fires.
    w.Toolbar->TimeControlMenuTimer();
    // Adding a child asks for a title. Rejecting the dialog ends the command without a new node,
    // and Ran is still expected: it reports that the command was run, not that it changed
    // something.
    TfrmInputBoxDialog::TestHook = [](TfrmInputBoxDialog &dialog) { dialog.reject(); };
    QSignalSpy ran(w.Commands, &TCommandTable::Ran);

    // The lookup is by type and name, so it gives null when the view is a menu item, and the name
    // is then looked up as an action.
    if (auto *button = w.findChild<QToolButton *>(view)) {
        QVERIFY(button->isEnabled());
        button->click();
    } else {
        QAction *item = m.item(qPrintable(view));
        QVERIFY(item);
        QVERIFY(item->isEnabled());
        item->trigger();
    }
    QCOMPARE(ran.size(), 1);
    QCOMPARE(ran.at(0).at(0).toString(), command);
}

void TestCommands::disabledCommandRunsFromNoView_data()
{
    // The route decides which other columns count: button and pop-up use the view name, key uses
    // key and modifiers, and menu needs the command alone because the test makes the item itself.
    // Unused columns stay empty or 0.
    QTest::addColumn<QString>("route"); // button, menu, pop-up, key
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("view");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    const int ctrlAlt = int(Qt::ControlModifier | Qt::AltModifier);
    const int ctrl = int(Qt::ControlModifier);
    QTest::newRow("button: add child") << "button"
                                       << "AddSubNode"
                                       << "spebAddSubNode" << 0 << 0;
    QTest::newRow("menu: add child") << "menu"
                                     << "AddSubNode"
                                     << "" << 0 << 0;
    QTest::newRow("pop-up: add child") << "pop-up"
                                       << "AddSubNode"
                                       << "meniAddSubNode" << 0 << 0;
    QTest::newRow("key: add child") << "key"
                                    << "AddSubNode"
                                    << "" << int('O') << ctrlAlt;
    QTest::newRow("button: edit") << "button"
                                  << "EditorEditContent"
                                  << "spebEditorEditContent" << 0 << 0;
    QTest::newRow("pop-up: edit") << "pop-up"
                                  << "EditorEditContent"
                                  << "meniReadOnlyEdit" << 0 << 0;
    QTest::newRow("key: edit") << "key"
                               << "EditorEditContent"
                               << "" << int('E') << ctrl;
    QTest::newRow("pop-up: export") << "pop-up"
                                    << "ExportBranch"
                                    << "meniExportBranch" << 0 << 0;
}

void TestCommands::disabledCommandRunsFromNoView()
{
    QFETCH(QString, route);
    QFETCH(QString, command);
    QFETCH(QString, view);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        buildNotebook(nb);
    }
    TfrmMain &w = m.open(m.notebookPath());
    // No node selected: no node or editor command is available.
    m.tree()->setCurrentItem(nullptr);
    w.Toolbar->TimeControlMenuTimer();
    // The precondition of all four routes. If the command were still enabled here, the checks
    // below would fail for a reason unrelated to the view.
    QVERIFY(!w.Commands->Command(command)->isEnabled());
    // A second witness beside the Ran signal: it also catches a command that opens its dialog
    // without being reported as run.
    bool dialogShown = false;
    TfrmInputBoxDialog::TestHook = [&dialogShown](TfrmInputBoxDialog &dialog) {
        dialogShown = true;
        dialog.reject();
    };
    QSignalSpy ran(w.Commands, &TCommandTable::Ran);

    if (route == "button") {
        auto *button = w.findChild<QToolButton *>(view);
        QVERIFY(button);
        QVERIFY(!button->isEnabled());
        // Qt ignores click() on a disabled button and trigger() on a disabled action, so these
        // routes depend on the view having taken over the command's disabled state, which is
        // checked just before.
        button->click();
    } else if (route == "pop-up") {
        QAction *item = m.item(qPrintable(view));
        QVERIFY(!item->isEnabled());
        item->trigger();
    } else if (route == "menu") {
        // A main-menu item of the command, made as the window makes its menus.
        QMenu menu;
        w.Commands->AddMenuItem(&menu, command, {TCommandSurface::File, "mmi_Test"});
        // The item was made after the last update, so the states are refreshed once more before
        // its own state is read.
        w.Toolbar->TimeControlMenuTimer();
        QVERIFY(!menu.actions().at(0)->isEnabled());
        menu.actions().at(0)->trigger();
    } else {
        // Goes straight to the key handler, where no disabled button or menu item stands in
        // between: the handler itself has to respect the command's state.
        w.ShortcutKeys->KeyDown(key, Qt::KeyboardModifiers(modifiers));
    }
    // Different commands would leave different traces: adding a child opens the input box,
    // exporting asks the prompter for a folder, and editing takes the editor out of read-only
    // mode. Each trace is checked on each route.
    QCOMPARE(ran.size(), 0);
    QVERIFY(!dialogShown);
    QVERIFY(m.f.fakes.prompter.messages.isEmpty());
    QVERIFY(m.f.fakes.prompter.folderRequests.isEmpty());
    QVERIFY(w.SynEditor->IsReadOnly());

    // The same command runs from there once it is available.
    m.tree()->setCurrentItem(m.topLevel("Leaf"));
    // Shows that the zero above came from the disabled state and not from a spy or command that
    // never works. The timer function is not called in between, so selecting a node must be enough
    // to make the command available.
    QVERIFY(w.Commands->Trigger(command));
    QCOMPARE(ran.size(), 1);
}

void TestCommands::popupItemsWorkOnTheBody()
{
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        buildNotebook(nb);
    }
    TfrmMain &w = m.open(m.notebookPath());
    TFraSynEditor *editor = w.SynEditor;
    m.tree()->setCurrentItem(m.topLevel("Leaf"));

    // The browse-mode find item marks the search box's text.
    {
        // The blockers keep the two widgets from signalling their change, so a search can't start
        // by itself and the highlight counted below comes from the menu item.
        const QSignalBlocker quietType(m.frame()->SearchPage()->combSearchType);
        const QSignalBlocker quietText(m.frame()->SearchPage()->edibSearchText);
        m.frame()->SearchPage()->combSearchType->setCurrentText(QStringLiteral("内容"));
        m.frame()->SearchPage()->edibSearchText->setText(QStringLiteral("TEXT"));
    }
    m.item("meniReadOnlyFind")->trigger();
    // "TEXT" finds the one "text" in "leaf text，中文", so the search ignores case.
    QCOMPARE(editor->SearchHighlightCount(), 1);

    // The edit-mode items convert the punctuation and replace the selection.
    m.item("meniReadOnlyEdit")->trigger();
    QVERIFY(!editor->IsReadOnly());
    emit editor->popmEditorWritable->aboutToShow(); // the menu opens with the present states
    m.item("meniWritableEnglishPunctuation")->trigger();
    // The single full-width comma becomes two characters, a comma and a space.
    QCOMPARE(editor->ContentText(), QString(u8"leaf text, 中文"));
    // Scintilla counts positions in bytes. 0 to 4 covers "leaf" because these letters take one
    // byte each; a range over the Chinese characters could not be written as a character count.
    editor->SynEditContent->SendScintilla(QsciScintillaBase::SCI_SETSEL, 0L, 4L);
    TfrmReplaceTextDialog::TestHook = [](TfrmReplaceTextDialog &dialog) {
        dialog.editReplaceText->setText(QStringLiteral("tree"));
        dialog.buttReplace->click();
    };
    m.item("meniWritableReplace")->trigger();
    // Reset here because cleanup() resets the input box's hook and not this one.
    TfrmReplaceTextDialog::TestHook = {};
    QCOMPARE(editor->ContentText(), QString(u8"tree text, 中文"));

    // Copy all, then save back to browse mode.
    m.item("meniWritableCopyAll")->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QString(u8"tree text, 中文"));
    m.item("meniWritableSave")->trigger();
    QVERIFY(editor->IsReadOnly());
    QVERIFY(m.f.fakes.prompter.messages.isEmpty());
}

void TestCommands::wordWrapItemFollowsTheSyntax()
{
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        buildNotebook(nb);
        // Added on top of the shared nodes to have a second syntax: Leaf is "Text", this one
        // "Markdown", and the wrap setting is expected to be kept for each separately.
        nb.add(0, "notes.md", "# Notes\n\nA long paragraph.\n", "Markdown");
    }
    TfrmMain &w = m.open(m.notebookPath());
    TFraSynEditor *editor = w.SynEditor;
    QAction *browseItem = m.item("meniReadOnlyWordWrap");
    QAction *editItem = m.item("meniWritableWordWrap");
    m.tree()->setCurrentItem(m.topLevel("notes.md"));
    QVERIFY(!browseItem->isChecked());
    QVERIFY(!editor->WordWrap());

    browseItem->trigger();
    QVERIFY(editor->WordWrap());
    // The two menus hold separate items for one command, so a change made through one has to show
    // in the other.
    QVERIFY(editItem->isChecked());

    // Text keeps its own choice; Markdown's comes back with its node.
    m.tree()->setCurrentItem(m.topLevel("Leaf"));
    QVERIFY(!editor->WordWrap());
    QVERIFY(!browseItem->isChecked());
    QVERIFY(!editItem->isChecked());
    m.tree()->setCurrentItem(m.topLevel("notes.md"));
    QVERIFY(editor->WordWrap());
    QVERIFY(browseItem->isChecked());

    // The edit-mode menu's item is triggered while the editor is still in browse mode. It must act
    // on the same setting, and switching off from there must clear the browse item too.
    editItem->trigger();
    QVERIFY(!editor->WordWrap());
    QVERIFY(!browseItem->isChecked());
    QVERIFY(m.f.fakes.prompter.messages.isEmpty());
}

// A row that names a surface but is missing from its order would never show;
// an order naming a command without a place there has nothing to show.
void TestCommands::everyPlaceIsInItsLayoutOnce()
{
    MainWindowFixture m;
    TfrmMain &w = m.open(QString());
    int places = 0;
    for (const TCommandRow &row : w.Commands->Rows())
        for (const TCommandPlace &place : row.places) {
            ++places;
            int listed = 0;
            for (const TLayoutEntry &entry : w.Commands->Layout(place.surface))
                listed += entry.command == row.id ? 1 : 0;
            // Zero means the place is named by the row but never shown; two or more means the item
            // would appear twice in that menu or bar.
            QVERIFY2(listed == 1, qPrintable(place.name));
            // Its view is in the window under the place's name.
            QObject *view = w.findChild<QObject *>(place.name);
            QVERIFY2(view, qPrintable(place.name));
            QVERIFY(w.Commands->Views(row.id).contains(view));
        }
    int ordered = 0;
    for (const TSurfaceLayout &surface : MainWindowLayout())
        for (const TLayoutEntry &entry : surface.entries)
            if (!entry.IsSeparator()) {
                ++ordered;
                QVERIFY2(w.Commands->Place(entry.command, surface.surface), qPrintable(entry.command));
            }
    // Each place was found exactly once in its surface's order, and each ordered command has a
    // place there. Equal totals then make it one to one, with no entry left over on either side.
    QCOMPARE(ordered, places);
    // With an empty table both counts would be 0 and the test would pass without checking
    // anything.
    QVERIFY(places > 0);
}

// The key handler's rules are the rows' keys: their modifiers, "any
// modifiers", their condition, and no rule for a key only a menu item takes.
void TestCommands::rowKeysAreTheKeyRules_data()
{
    // Passed as int and turned back with TKeyRule(rule) in the test, so the enum needs no metatype
    // declaration.
    QTest::addColumn<int>("rule"); // TKeyRule
    QTest::addColumn<bool>("condition");
    QTest::addColumn<int>("virtualKey");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("runs");
    const int ctrlAlt = int(Qt::ControlModifier | Qt::AltModifier);
    const int exact = int(TKeyRule::ExactModifiers);
    const int any = int(TKeyRule::AnyModifiers);
    const int none = int(TKeyRule::None);
    // clang-format off
    QTest::newRow("exact") << exact << true << int('Q') << ctrlAlt << true;
    QTest::newRow("exact, Shift also held") << exact << true << int('Q') << int(ctrlAlt | Qt::ShiftModifier) << false;
    QTest::newRow("exact, Ctrl alone") << exact << true << int('Q') << int(Qt::ControlModifier) << false;
    QTest::newRow("exact, another key") << exact << true << int('W') << ctrlAlt << false;
    QTest::newRow("exact, the keypad flag is no modifier") << exact << true << int('Q') << int(ctrlAlt | Qt::KeypadModifier) << true;
    QTest::newRow("exact, condition fails") << exact << false << int('Q') << ctrlAlt << false;
    QTest::newRow("any modifiers, these") << any << true << int('Q') << ctrlAlt << true;
    QTest::newRow("any modifiers, none") << any << true << int('Q') << 0 << true;
    QTest::newRow("any modifiers, condition fails") << any << false << int('Q') << 0 << false;
    QTest::newRow("menu item only") << none << true << int('Q') << ctrlAlt << false;
    // clang-format on
}

// Uses a bare table with one row and no window, so the outcome depends on the key rule alone and
// no other command can take the press.
void TestCommands::rowKeysAreTheKeyRules()
{
    QFETCH(int, rule);
    QFETCH(bool, condition);
    QFETCH(int, virtualKey);
    QFETCH(int, modifiers);
    QFETCH(bool, runs);
    TCommandTable table;
    int conditionAsked = 0;
    TCommandRow row;
    row.id = QStringLiteral("Probe");
    row.caption = QStringLiteral("Probe");
    // The condition counts how often it is asked as well as giving its answer, so the test can
    // tell "not asked" from "asked and refused".
    row.keys = {{Qt::ControlModifier | Qt::AltModifier | Qt::Key_Q, TKeyRule(rule), [&conditionAsked, condition] {
                     ++conditionAsked;
                     return condition;
                 }}};
    row.places = {{TCommandSurface::Tools, "mmi_Probe", {}, true}};
    table.AddRows({row});
    // FillMenu below goes by the surface's order, so the row needs an entry here as well as its
    // place.
    table.SetLayout({{TCommandSurface::Tools, {"Probe"}}});
    QSignalSpy ran(&table, &TCommandTable::Ran);

    TMainWindowKeys keys(table);
    keys.KeyDown(virtualKey, Qt::KeyboardModifiers(modifiers));
    // For example, Ctrl+Alt+Q runs under the exact rule, but Ctrl+Alt+Shift+Q doesn't, as one more
    // modifier is held. Under "any modifiers" a plain Q is enough.
    QCOMPARE(ran.size(), runs ? 1 : 0);
    if (runs)
        QCOMPARE(ran.at(0).at(0).toString(), QString("Probe"));
    // The condition is asked only for a press that matches the key.
    if (TKeyRule(rule) == TKeyRule::None || virtualKey != 'Q')
        QCOMPARE(conditionAsked, 0);

    // The menu item shows the same key, whatever its rule.
    QMenu menu;
    table.FillMenu(TCommandSurface::Tools, &menu);
    QCOMPARE(menu.actions().size(), 1);
    QCOMPARE(menu.actions().at(0)->objectName(), QString("mmi_Probe"));
    QCOMPARE(menu.actions().at(0)->shortcut(), QKeySequence("Ctrl+Alt+Q"));
    // A main-menu item takes its key itself through Qt, across the window. Pop-up items have
    // Qt::WidgetShortcut instead and leave the key to the key handler; with a window-wide shortcut
    // there as well, two parts would compete for one press.
    QCOMPARE(menu.actions().at(0)->shortcutContext(), Qt::WindowShortcut);
}

// With exact modifier sets and "any modifiers" only on keys no other rule
// takes, a press runs at most one command.
void TestCommands::noTwoKeyRulesMatchOnePress()
{
    MainWindowFixture m;
    TfrmMain &w = m.open(QString());
    // A key rule in the form a press is compared in: the virtual key code and the held modifiers,
    // both derived with the functions the shell itself provides, so that two spellings of one
    // press come out equal.
    struct Taken {
        QString command;
        int virtualKey;
        Qt::KeyboardModifiers modifiers;
        bool anyModifiers;
    };
    QList<Taken> taken;
    for (const TCommandRow &row : w.Commands->Rows())
        for (const TCommandKey &key : row.keys) {
            // Such a key is shown by a menu item but has no rule in the key handler, so it can't
            // clash there.
            if (key.rule == TKeyRule::None)
                continue;
            const Taken press = {row.id, VirtualKeyCode(key.key.key(), key.key.keyboardModifiers()),
                                 TMainWindowKeys::HeldModifiers(key.key.keyboardModifiers()),
                                 key.rule == TKeyRule::AnyModifiers};
            // A key without a code would be stored as 0, and two such keys would look like the
            // same press.
            QVERIFY2(press.virtualKey != 0, qPrintable(row.id));
            for (const Taken &other : std::as_const(taken)) {
                // Ctrl+Q and Ctrl+Alt+Q can both exist under the exact rule, since their modifiers
                // differ. If either rule allowed any modifiers, one press could match both, so the
                // same key alone is then a clash.
                const bool clash = other.virtualKey == press.virtualKey
                                   && (other.anyModifiers || press.anyModifiers || other.modifiers == press.modifiers);
                QVERIFY2(!clash, qPrintable(other.command + " / " + row.id));
            }
            taken.append(press);
        }
    // A lower bound, so the test can't pass on a table whose keys have gone missing. New key rules
    // don't need a change here; falling below 17 does.
    QVERIFY(taken.size() >= 17);
}

// Each key a menu item shows is the key that runs its command, pressed on
// the window: a main-menu item takes it as its shortcut, the key handler
// takes the keys the pop-up items only show.
void TestCommands::shownKeysRunTheirCommand()
{
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        buildNotebook(nb);
    }
    TfrmMain &w = m.open(m.notebookPath(), true);
    w.activateWindow();
    // Window shortcuts fire only in the active window, so a press sent earlier could be lost
    // without an error.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    m.tree()->setCurrentItem(m.topLevel("Leaf"));
    // The loop presses the keys of many commands, and some of them open a dialog. Each dialog
    // hooked here closes at once and leaves the notebook as it was; an open modal one would hold
    // up the loop.
    TfrmInputBoxDialog::TestHook = [](TfrmInputBoxDialog &dialog) { dialog.reject(); };
    TfrmReplaceTextDialog::TestHook = [](TfrmReplaceTextDialog &dialog) { dialog.buttCancel->click(); };
    TfrmKeyQuery::TestHook = [](TfrmKeyQuery &dialog) { dialog.buttClose->click(); };
    TfrmASCIIQuery::TestHook = [](TfrmASCIIQuery &dialog) { dialog.buttClose->click(); };
    TfrmJumpToNodeDialog::TestHook = [](TfrmJumpToNodeDialog &dialog) { dialog.reject(); };
    TOutputChoiceDialog::TestHook = [](TOutputChoiceDialog &dialog) { dialog.reject(); };
    QSignalSpy ran(w.Commands, &TCommandTable::Ran);
    QStringList pressed;
    for (const TCommandRow &row : w.Commands->Rows())
        for (const TCommandPlace &place : row.places) {
            // 退出 would end the window: its key is tried with the close itself.
            if (!place.showsKey || row.id == "Quit")
                continue;
            QAction *item = m.item(qPrintable(place.name));
            // Just the first key combination is sent below, so a shortcut made of several presses
            // in a row would not be tested properly.
            QVERIFY2(item && item->shortcut().count() == 1, qPrintable(place.name));
            // The item shows the first of the row's keys. Further keys of a row are not pressed in
            // this test.
            QCOMPARE(item->shortcut(), QKeySequence(row.keys.first().key));
            // Edit mode for the commands only it allows.
            const bool editing = row.id == "EditorSaveContent" || row.id == "EditorReplace";
            // Switches only when the mode is the wrong one. For saving in browse mode, editing is
            // true and "not read-only" is false, so they differ and edit mode is entered; for
            // another command in browse mode both are false and nothing happens.
            if (editing != !w.SynEditor->IsReadOnly()) {
                if (editing)
                    w.SynEditor->meniReadOnlyEditClick();
                else
                    w.SynEditor->meniWritableSaveClick();
            }
            QVERIFY2(w.Commands->Available(row.id), qPrintable(row.id));
            // Cleared after the mode switch, so that what is counted below belongs to the key
            // press alone.
            ran.clear();
            // A dialog a command opened may have left no window active.
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w));
            const QKeyCombination key = item->shortcut()[0];
            // Sent to the window handle and not to a widget, so the press takes the way of a real
            // key: shortcuts are tried first, then the widget with the focus gets it. Both ways of
            // running a command are covered by this.
            QTest::sendKeyEvent(QTest::Press, w.windowHandle(), key.key(), QString(), key.keyboardModifiers());
            QTest::sendKeyEvent(QTest::Release, w.windowHandle(), key.key(), QString(), key.keyboardModifiers());
            // Exactly one run is required. Two would mean that the menu item's shortcut and the
            // key handler both took the same press.
            QVERIFY2(ran.size() == 1 && ran.at(0).at(0).toString() == row.id,
                     qPrintable(place.name
                                + QString(" ran %1 %2")
                                      .arg(ran.size())
                                      .arg(ran.isEmpty() ? QString() : ran.at(0).at(0).toString())));
            // Kept so that the checks after the loop can prove it reached items of the main menu
            // and of both editor pop-ups, and did not skip them all.
            pressed << place.name;
            // The tree's page again, for the commands on its node (the search key shows the other page).
            if (w.DirAndSearch->SearchPageShown())
                w.DirAndSearch->spebDirSwitchClick();
        }
    TfrmInputBoxDialog::TestHook = {};
    TfrmReplaceTextDialog::TestHook = {};
    TfrmKeyQuery::TestHook = {};
    TfrmASCIIQuery::TestHook = {};
    TfrmJumpToNodeDialog::TestHook = {};
    TOutputChoiceDialog::TestHook = {};
    // Main-menu items and pop-up items alike.
    QVERIFY(pressed.contains("mmi_New"));
    QVERIFY(pressed.contains("mmi_KeyQuery"));
    QVERIFY(pressed.contains("meniReadOnlyFindNext"));
    QVERIFY(pressed.contains("meniWritableSave"));
}

QTEST_MAIN(TestCommands)
#include "tst_commands.moc"
