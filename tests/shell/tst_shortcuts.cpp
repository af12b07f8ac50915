// The main window's shortcut keys, pressed on the real window: which command
// each key combination starts, under which condition, and that the key still
// reaches the focused control.

#include "dialogs/u_Dialog_ASCII_Query.h"
#include "dialogs/u_Dialog_Inputbox.h"
#include "dialogs/u_Dialog_Key_Query.h"
#include "editor/u_Dialog_Replace_Text.h"
#include "editor/u_frame_SynEditor.h"
#include "main_window_fixture.h"
#include "shell/command_table.h"
#include "shell/u_frame_StatusBar.h"
#include "shell/u_frame_Toolbar.h"
#include "shell/up_down.h"
#include "storage/notebook_statements.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QToolButton>
#include <QWindow>
#include <QtTest>

using namespace mp::test;

namespace {

// Each node stands for one condition the keys depend on: Folder has a child, Leaf has a body with
// text, Empty gets no body, Blank has a body of white space. The rows of keyTable_data name these
// titles, so renaming a node here breaks the rows that select it.
void buildNotebook(NotebookBuilder &nb)
{
    const qint32 folder = nb.addDir(0, "Folder");
    nb.add(folder, "Kid", "kid body");
    nb.add(0, "Leaf", "leaf text", "Text");
    nb.add(0, "Empty");
    nb.add(0, "Blank", " \r\n\t\r\n ");
    // The rows select this node as 文档回收站, so that text and RecycleBinTitle must agree, otherwise
    // selectNode finds nothing and its check fails.
    const qint32 bin = nb.add(-1, mp::BookSql::RecycleBinTitle, QVariant(), QString(), 1);
    nb.add(bin, "Trash", "trash body");
}

// One key press and its release, as the desktop delivers them to the window.
void press(QWindow *window, int key, Qt::KeyboardModifiers modifiers, const QString &text = QString())
{
    // The event goes to the window and not to a chosen control, so Qt itself picks the receiver by
    // focus. QTest also sends a separate press for the modifier keys it is given, which
    // keysReachTheFocusedControl has to filter out.
    QTest::sendKeyEvent(QTest::Press, window, Qt::Key(key), text, modifiers);
    QTest::sendKeyEvent(QTest::Release, window, Qt::Key(key), text, modifiers);
}

// Records each command a key starts: the toolbar button's command, the
// status bar's up-down clicked, the tool dialog or the open dialog shown.
// Every dialog is answered with Cancel, so nothing waits for a user.
class CommandLog {
public:
    CommandLog(TfrmMain &window, FakePrompter &prompter) : m_prompter(prompter)
    {
        // A command that has a button is logged by its button's name.
        TCommandTable *commands = window.Commands;
        QHash<QString, QString> buttonOf;
        for (const TCommandRow &row : commands->Rows())
            for (QToolButton *button : window.Toolbar->Buttons())
                if (row.available && commands->Views(row.id).contains(button))
                    buttonOf.insert(row.id, button->objectName());
        // Find next and previous have no button: logged by their ids.
        const QStringList byId = {"EditorFindNext", "EditorFindPrevious"};
        QObject::connect(commands, &TCommandTable::Ran, &window, [this, buttonOf, byId](const QString &id) {
            if (buttonOf.contains(id))
                entries << buttonOf.value(id);
            else if (byId.contains(id))
                entries << id;
        });
        QObject::connect(window.StatusBar->updoTreeviewFontSize, &TUpDown::Clicked, &window,
                         [this](bool up) { entries << (up ? "tree font up" : "tree font down"); });
        QObject::connect(window.StatusBar->updoEditrorFontSize, &TUpDown::Clicked, &window,
                         [this](bool up) { entries << (up ? "editor font up" : "editor font down"); });
        TfrmKeyQuery::TestHook = [this](TfrmKeyQuery &d) {
            entries << "key query";
            d.buttClose->click();
        };
        TfrmASCIIQuery::TestHook = [this](TfrmASCIIQuery &d) {
            entries << "ASCII table";
            d.buttClose->click();
        };
        TfrmInputBoxDialog::TestHook = [](TfrmInputBoxDialog &d) { d.buttCancel->click(); };
        TfrmReplaceTextDialog::TestHook = [](TfrmReplaceTextDialog &d) { d.buttCancel->click(); };
    }
    ~CommandLog()
    {
        TfrmKeyQuery::TestHook = {};
        TfrmASCIIQuery::TestHook = {};
        TfrmInputBoxDialog::TestHook = {};
        TfrmReplaceTextDialog::TestHook = {};
    }

    // The commands started so far; the open command shows the file dialog.
    QStringList taken()
    {
        // Turns the requests that have arrived since the last call into entries. They are appended
        // at the time of the call, so "open" comes after commands logged earlier, even if the file
        // dialog was asked for first.
        for (int i = m_openDialogs; i < m_prompter.openFileRequests.size(); ++i)
            entries << "open";
        // Moves the mark past the counted requests, so a second call without a new key press
        // returns the same list and not a longer one.
        m_openDialogs = int(m_prompter.openFileRequests.size());
        return entries;
    }

    QStringList entries;

private:
    FakePrompter &m_prompter;
    // Number of prompter requests already turned into entries. It starts at zero, so requests made
    // before the log was created would be counted too.
    int m_openDialogs = 0;
};

// Selects a node by "Parent/Child" or a top-level title; none for "".
void selectNode(MainWindowFixture &m, const QString &node)
{
    // A failing QVERIFY in this helper returns from the helper alone: the test is marked as
    // failed, but its remaining lines still run.
    if (node.isEmpty()) {
        m.tree()->setCurrentItem(nullptr);
        return;
    }
    const QStringList parts = node.split('/');
    QTreeWidgetItem *item = m.topLevel(parts.first());
    QVERIFY(item);
    // The first and the last part of the path are what counts. For "文档回收站/Trash" the bin is found
    // at the top level and expanded, then "Trash" is looked up.
    if (parts.size() > 1) {
        item->setExpanded(true);
        // The search covers the whole tree and not just the expanded parent, so a child's title
        // has to be unique in the notebook. value(0) gives null when nothing matches, which the
        // next check catches.
        item = m.tree()->findItems(parts.last(), Qt::MatchExactly | Qt::MatchRecursive).value(0);
        QVERIFY(item);
    }
    m.tree()->setCurrentItem(item);
}

constexpr Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers CtrlAlt = Qt::ControlModifier | Qt::AltModifier;
constexpr Qt::KeyboardModifiers CtrlShift = Qt::ControlModifier | Qt::ShiftModifier;
// Qt reports the plus of the numeric keypad and that of the main row with the same key code; this
// flag is what tells them apart.
constexpr Qt::KeyboardModifiers Keypad = Qt::KeypadModifier;

} // namespace

// keyTable checks which command a single press starts, with a fresh window for each row. The other
// slots check what the presses lead to: changed fonts, dialogs opened once, keys passed on to the
// control, and a saved edit.
class TestShortcuts : public QObject {
    Q_OBJECT
private slots:
    void keyTable_data();
    void keyTable();
    void keypadPlusGrowsTreeFontWithoutExpanding();
    void toolDialogOpensOncePerPress();
    void keysReachTheFocusedControl();
    void keysDriveAnEditSession();
};

void TestShortcuts::keyTable_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");    // the character the key produced (Caps Lock: upper case)
    QTest::addColumn<QString>("node");    // selected node, "" for none
    QTest::addColumn<bool>("edit");       // the editor in edit mode
    QTest::addColumn<bool>("searchPage"); // the tree frame shows its search page
    QTest::addColumn<QStringList>("commands");

    const QStringList none;
    auto row = [](const char *name, int key, Qt::KeyboardModifiers modifiers, const QString &node, bool edit,
                  const QStringList &commands, bool searchPage = false, const QString &text = QString()) {
        QTest::newRow(name) << key << int(modifiers) << text << node << edit << searchPage << commands;
    };

    // 1, 2: tree font size, always available (here every font control is disabled: no node).
    row("1 Ctrl+Alt+keypad+", Qt::Key_Plus, CtrlAlt | Keypad, "", false, {"tree font up"});
    row("1 Ctrl+Alt+Shift+keypad+", Qt::Key_Plus, CtrlAlt | Qt::ShiftModifier | Keypad, "Leaf", false, none);
    row("1 Ctrl+Alt+main-row +", Qt::Key_Plus, CtrlAlt, "Leaf", false, none);
    row("2 Ctrl+Alt+keypad-", Qt::Key_Minus, CtrlAlt | Keypad, "", false, {"tree font down"});
    row("2 Ctrl+keypad-", Qt::Key_Minus, Ctrl | Keypad, "Leaf", false, none);

    // 3 to 6: node commands, while their buttons are enabled.
    row("3 Ctrl+Alt+I", Qt::Key_I, CtrlAlt, "Leaf", false, {"spebAddSameLevelNode"});
    row("3 Ctrl+Alt+I, no node", Qt::Key_I, CtrlAlt, "", false, none);
    row("3 Ctrl+Alt+I, child of the bin", Qt::Key_I, CtrlAlt, "文档回收站/Trash", false, none);
    row("3 Ctrl+Alt+Shift+I", Qt::Key_I, CtrlAlt | Qt::ShiftModifier, "Leaf", false, none);
    row("4 Ctrl+Alt+O", Qt::Key_O, CtrlAlt, "Leaf", false, {"spebAddSubNode"});
    row("4 Ctrl+Alt+O, the bin", Qt::Key_O, CtrlAlt, "文档回收站", false, none);
    row("5 Ctrl+Alt+E", Qt::Key_E, CtrlAlt, "Leaf", false, {"spebChangeNodeNameSyntax"});
    row("5 Ctrl+Alt+E, editing", Qt::Key_E, CtrlAlt, "Leaf", true, none);
    row("6 Ctrl+Alt+M", Qt::Key_M, CtrlAlt, "Leaf", false, {"spebMoveNodeToRecycle"});
    row("6 Ctrl+Alt+M, node with children", Qt::Key_M, CtrlAlt, "Folder", false, {"spebMoveNodeToRecycle"});
    row("6 Ctrl+Alt+M, the bin", Qt::Key_M, CtrlAlt, "文档回收站", false, none);

    // 7, 8: tool dialogs, always available.
    row("7 Ctrl+Alt+K", Qt::Key_K, CtrlAlt, "", false, {"key query"});
    row("7 Ctrl+Alt+K, editing", Qt::Key_K, CtrlAlt, "Leaf", true, {"key query"});
    row("7 Ctrl+Alt+Shift+K", Qt::Key_K, CtrlAlt | Qt::ShiftModifier, "", false, none);
    row("8 Ctrl+Alt+A", Qt::Key_A, CtrlAlt, "", false, {"ASCII table"});

    // 9, 10: editor font size, always available (the empty body disables its controls).
    row("9 Ctrl+Shift+keypad+", Qt::Key_Plus, CtrlShift | Keypad, "Empty", false, {"editor font up"});
    row("9 Ctrl+Shift+Alt+keypad+", Qt::Key_Plus, CtrlShift | Qt::AltModifier | Keypad, "Leaf", false, none);
    row("10 Ctrl+Shift+keypad-", Qt::Key_Minus, CtrlShift | Keypad, "", false, {"editor font down"});

    // 11: open, whatever its button shows (editing disables it).
    row("11 Ctrl+O", Qt::Key_O, Ctrl, "", false, {"open"});
    row("11 Ctrl+O, open button disabled", Qt::Key_O, Ctrl, "Leaf", true, {"open"});
    row("11 Ctrl+Shift+O", Qt::Key_O, CtrlShift, "Leaf", false, none);

    // 12 to 15: editor commands, while their buttons are enabled.
    row("12 Ctrl+E", Qt::Key_E, Ctrl, "Leaf", false, {"spebEditorEditContent"});
    row("12 Ctrl+E, the bin", Qt::Key_E, Ctrl, "文档回收站", false, none);
    row("12 Ctrl+E, editing", Qt::Key_E, Ctrl, "Leaf", true, none);
    row("13 Ctrl+S, editing", Qt::Key_S, Ctrl, "Leaf", true, {"spebEditorSaveContent"});
    row("13 Ctrl+S, browsing", Qt::Key_S, Ctrl, "Leaf", false, none);
    row("13 Ctrl+Shift+S, editing", Qt::Key_S, CtrlShift, "Leaf", true, none);
    row("14 Ctrl+F", Qt::Key_F, Ctrl, "Leaf", false, {"spebEditorTextFind"});
    row("14 Ctrl+F, empty body", Qt::Key_F, Ctrl, "Empty", false, none);
    row("15 Ctrl+R, editing", Qt::Key_R, Ctrl, "Leaf", true, {"spebEditorReplace"});
    row("15 Ctrl+R, browsing", Qt::Key_R, Ctrl, "Leaf", false, none);
    row("15 Ctrl+Alt+R", Qt::Key_R, CtrlAlt, "Leaf", true, none);

    // 16: F3 finds the next occurrence, Shift+F3 the previous one, with text that is not blank.
    row("16 F3", Qt::Key_F3, Qt::NoModifier, "Leaf", false, {"EditorFindNext"});
    row("16 Shift+F3", Qt::Key_F3, Qt::ShiftModifier, "Leaf", false, {"EditorFindPrevious"});
    row("16 Ctrl+Alt+F3", Qt::Key_F3, CtrlAlt, "Leaf", false, none);
    row("16 F3, editing", Qt::Key_F3, Qt::NoModifier, "Leaf", true, {"EditorFindNext"});
    row("16 Shift+F3, editing", Qt::Key_F3, Qt::ShiftModifier, "Leaf", true, {"EditorFindPrevious"});
    row("16 F3, blank lines only", Qt::Key_F3, Qt::NoModifier, "Blank", false, none);
    row("16 F3, empty body", Qt::Key_F3, Qt::NoModifier, "Empty", false, none);

    // 17: F2 whatever the modifiers, on the tree page.
    row("17 F2", Qt::Key_F2, Qt::NoModifier, "Leaf", false, {"spebChangeNodeNameSyntax"});
    row("17 Shift+F2", Qt::Key_F2, Qt::ShiftModifier, "Leaf", false, {"spebChangeNodeNameSyntax"});
    row("17 F2, search page", Qt::Key_F2, Qt::NoModifier, "Leaf", false, none, true);
    row("17 F2, child of the bin", Qt::Key_F2, Qt::NoModifier, "文档回收站/Trash", false, none);
    row("17 F2, editing", Qt::Key_F2, Qt::NoModifier, "Leaf", true, none);

    // Caps Lock gives the upper-case character, never a modifier.
    row("Caps Lock Ctrl+E", Qt::Key_E, Ctrl, "Leaf", false, {"spebEditorEditContent"}, false, "E");
    row("Caps Lock Ctrl+Alt+I", Qt::Key_I, CtrlAlt, "Leaf", false, {"spebAddSameLevelNode"}, false, "I");
    row("Caps Lock Ctrl+S", Qt::Key_S, Ctrl, "Leaf", true, {"spebEditorSaveContent"}, false, "S");
}

void TestShortcuts::keyTable()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(QString, node);
    QFETCH(bool, edit);
    QFETCH(bool, searchPage);
    QFETCH(QStringList, commands);

    MainWindowFixture m;
    {
        // The inner block ends the builder's life before the window opens the same file.
        NotebookBuilder nb(m.notebookPath());
        buildNotebook(nb);
    }
    TfrmMain &w = m.open(m.notebookPath(), true);
    selectNode(m, node);
    if (edit) {
        w.SynEditor->meniReadOnlyEditClick();
        // Without this check the rows that expect nothing while editing could pass with the editor
        // still in read-only mode.
        QVERIFY(!w.SynEditor->IsReadOnly());
    }
    if (searchPage) {
        w.DirAndSearch->spebSearchSwitchClick();
        QCOMPARE(w.DirAndSearch->pagcDirSearch->currentWidget(), w.DirAndSearch->tabsSearch);
        QVERIFY(m.tree()->currentItem()); // still selected in the hidden tree
    }
    // The buttons show the states of this moment, as the timer keeps them.
    w.Toolbar->TimeControlMenuTimer();
    // These checks prove the row's starting point. The font rows claim to work while the controls
    // are disabled, which would mean little if the controls were enabled.
    if (node.isEmpty())
        QVERIFY(!w.StatusBar->trabTreeviewFontSize->isEnabled());
    if (node == "Empty")
        QVERIFY(!w.StatusBar->trabEditorFontSize->isEnabled());
    if (edit)
        QVERIFY(!w.Toolbar->spebOpenDatabase->isEnabled());

    // Created after the setup, so the switches to edit mode and to the search page do not end up
    // in the log.
    CommandLog log(w, m.f.fakes.prompter);
    press(w.windowHandle(), key, Qt::KeyboardModifiers(modifiers), text);
    // Compares the whole list, so a command that runs twice fails just like a wrong or a missing
    // one.
    QCOMPARE(log.taken(), commands);
}

void TestShortcuts::keypadPlusGrowsTreeFontWithoutExpanding()
{
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        buildNotebook(nb);
    }
    TfrmMain &w = m.open(m.notebookPath(), true);
    QTreeWidgetItem *folder = m.topLevel("Folder");
    m.tree()->setCurrentItem(folder);
    m.tree()->setFocus();
    // A Qt tree view expands the current item on plus and collapses it on minus. The folder has to
    // start collapsed for the later check to show that the plus was not used that way.
    QVERIFY(!folder->isExpanded());
    const int size = w.StatusBar->trabTreeviewFontSize->value();
    // At the maximum the size could not grow by one, and the test would fail for the wrong reason.
    QVERIFY(size < w.StatusBar->trabTreeviewFontSize->maximum());

    press(w.windowHandle(), Qt::Key_Plus, CtrlAlt | Keypad);
    QCOMPARE(w.StatusBar->trabTreeviewFontSize->value(), size + 1);
    QCOMPARE(m.tree()->font().pointSize(), size + 1);
    QVERIFY(!folder->isExpanded());

    // The reverse case: minus would collapse an open folder, so it is opened first. The size goes
    // back to its start, for example 12 to 13 and then to 12 again.
    folder->setExpanded(true);
    press(w.windowHandle(), Qt::Key_Minus, CtrlAlt | Keypad);
    QCOMPARE(m.tree()->font().pointSize(), size);
    QVERIFY(folder->isExpanded());

    // The editor's font the same way, from the editor.
    const int editorSize = w.SynEditor->EditorFontSize();
    w.SynEditor->SynEditContent->setFocus();
    press(w.windowHandle(), Qt::Key_Plus, CtrlShift | Keypad);
    QCOMPARE(w.SynEditor->EditorFontSize(), editorSize + 1);
    QCOMPARE(w.StatusBar->trabEditorFontSize->value(), editorSize + 1);
}

void TestShortcuts::toolDialogOpensOncePerPress()
{
    MainWindowFixture m;
    TfrmMain &w = m.open(QString(), true);
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // The menu items show the keys and take them while the window is active.
    QCOMPARE(w.mmi_KeyQuery->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+K")));
    QCOMPARE(w.mmi_AsciiQuery->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+A")));

    int keyQueries = 0;
    int asciiTables = 0;
    TfrmKeyQuery::TestHook = [&](TfrmKeyQuery &d) {
        ++keyQueries;
        d.buttClose->click();
    };
    TfrmASCIIQuery::TestHook = [&](TfrmASCIIQuery &d) {
        ++asciiTables;
        d.buttClose->click();
    };
    for (QWidget *focus : {static_cast<QWidget *>(m.tree()), static_cast<QWidget *>(w.SynEditor->SynEditContent),
                           static_cast<QWidget *>(m.frame()->SearchPage()->edibSearchText)}) {
        w.DirAndSearch->pagcDirSearch->setCurrentWidget(
            focus == m.frame()->SearchPage()->edibSearchText ? m.frame()->tabsSearch : m.frame()->tabsDir);
        focus->setFocus();
        keyQueries = asciiTables = 0;
        press(w.windowHandle(), Qt::Key_K, CtrlAlt);
        QCOMPARE(keyQueries, 1);
        press(w.windowHandle(), Qt::Key_A, CtrlAlt);
        QCOMPARE(asciiTables, 1);
        QCOMPARE(keyQueries, 1);
    }
    TfrmKeyQuery::TestHook = {};
    TfrmASCIIQuery::TestHook = {};
}

// Records the key presses a control receives.
class KeySpy : public QObject {
public:
    QList<int> keys;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Releases and shortcut queries are other event types, so one stroke adds one entry.
        if (event->type() == QEvent::KeyPress)
            keys << static_cast<QKeyEvent *>(event)->key();
        // False lets the event continue to the control; true would swallow it and change what is
        // being observed.
        return false;
    }
};

void TestShortcuts::keysReachTheFocusedControl()
{
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        buildNotebook(nb);
    }
    TfrmMain &w = m.open(m.notebookPath(), true);
    m.tree()->setCurrentItem(m.topLevel("Leaf"));
    m.tree()->setFocus();
    KeySpy spy;
    m.tree()->installEventFilter(&spy);
    CommandLog log(w, m.f.fakes.prompter);

    press(w.windowHandle(), Qt::Key_F2, Qt::NoModifier);
    press(w.windowHandle(), Qt::Key_F3, Qt::NoModifier);
    press(w.windowHandle(), Qt::Key_Plus, CtrlAlt | Keypad);
    QCOMPARE(log.taken(), QStringList({"spebChangeNodeNameSyntax", "EditorFindNext", "tree font up"}));
    // The modifier keys themselves come as presses of their own.
    spy.keys.removeIf([](int key) { return key == Qt::Key_Control || key == Qt::Key_Alt; });
    QCOMPARE(spy.keys, QList<int>({Qt::Key_F2, Qt::Key_F3, Qt::Key_Plus}));
}

void TestShortcuts::keysDriveAnEditSession()
{
    MainWindowFixture m;
    {
        NotebookBuilder nb(m.notebookPath());
        buildNotebook(nb);
    }
    TfrmMain &w = m.open(m.notebookPath(), true);
    TFraSynEditor *editor = w.SynEditor;
    m.tree()->setCurrentItem(m.topLevel("Leaf"));
    QWindow *window = w.windowHandle();

    press(window, Qt::Key_E, Ctrl);
    QVERIFY(!editor->IsReadOnly());
    editor->SynEditContent->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    QTest::keyClicks(editor->SynEditContent, ", edited");
    QCOMPARE(editor->ContentText(), QStringLiteral("leaf text, edited"));
    press(window, Qt::Key_S, Ctrl);
    QVERIFY(editor->IsReadOnly());

    // The body was written: selecting the node again reads it back.
    m.tree()->setCurrentItem(m.topLevel("Folder"));
    m.tree()->setCurrentItem(m.topLevel("Leaf"));
    QCOMPARE(editor->ContentText(), QStringLiteral("leaf text, edited"));

    // Shift+F3 with no text found yet marks the search box's text when the
    // body search is chosen, and selects its occurrence before the caret.
    {
        const QSignalBlocker quietType(m.frame()->SearchPage()->combSearchType);
        const QSignalBlocker quietText(m.frame()->SearchPage()->edibSearchText);
        m.frame()->SearchPage()->combSearchType->setCurrentText(QStringLiteral("内容"));
        m.frame()->SearchPage()->edibSearchText->setText(QStringLiteral("EDITED"));
    }
    press(window, Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(editor->SearchHighlightCount(), 1);
    QCOMPARE(editor->SynEditContent->selectedText(), QStringLiteral("edited"));

    // Ctrl+Alt+I adds a sibling with the title typed into the dialog.
    TfrmInputBoxDialog::TestHook = [](TfrmInputBoxDialog &d) {
        d.editNodeName->setText(QStringLiteral("Added by key"));
        d.buttOK->click();
    };
    press(window, Qt::Key_I, CtrlAlt);
    TfrmInputBoxDialog::TestHook = {};
    QVERIFY(m.topLevel("Added by key"));
}

QTEST_MAIN(TestShortcuts)
#include "tst_shortcuts.moc"
