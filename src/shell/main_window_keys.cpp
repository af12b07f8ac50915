#include "shell/main_window_keys.h"

#include "dialogs/u_Dialog_Key_Query.h"
#include "editor/u_frame_SynEditor.h"
#include "platform/platform.h"
#include "shell/u_frame_StatusBar.h"
#include "shell/u_frame_Toolbar.h"
#include "tree/u_Frame_Dir_Sturcture.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace {

// Virtual key codes of the keys the rules name.
constexpr int VkKeypadPlus = 0x6B;
constexpr int VkKeypadMinus = 0x6D;
constexpr int VkF2 = 0x71;
constexpr int VkF3 = 0x72;

constexpr Qt::KeyboardModifiers CtrlAlt = Qt::ControlModifier | Qt::AltModifier;
constexpr Qt::KeyboardModifiers CtrlShift = Qt::ControlModifier | Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;

} // namespace

TMainWindowKeys::TMainWindowKeys(const MainWindowKeyLinks &links, QObject *parent) : QObject(parent), m_links(links)
{
    BuildRules();
}

void TMainWindowKeys::BuildRules()
{
    TfraToolbar *bar = m_links.toolbar;
    TfraStatusBar *status = m_links.statusBar;
    // A command with a button runs through the toolbar's gate: only while
    // the button is enabled (the open command always).
    auto node = [bar](TNodeCommand command) { return [bar, command] { bar->RunCommand(command); }; };
    auto edit = [bar](TEditorCommand command) { return [bar, command] { bar->RunCommand(command); }; };
    auto treeFont = [status](bool up) { return [status, up] { status->StepTreeFontSize(up); }; };
    auto editorFont = [status](bool up) { return [status, up] { status->StepEditorFontSize(up); }; };
    auto menuItem = [](QAction *action) { return [action] { action->trigger(); }; };
    m_exactRules = {
        {CtrlAlt, VkKeypadPlus, treeFont(true)},
        {CtrlAlt, VkKeypadMinus, treeFont(false)},
        {CtrlAlt, 'I', node(TNodeCommand::AddSameLevelNode)},
        {CtrlAlt, 'O', node(TNodeCommand::AddSubNode)},
        {CtrlAlt, 'E', node(TNodeCommand::ChangeNodeName)},
        {CtrlAlt, 'M', node(TNodeCommand::MoveToRecycle)},
        {CtrlAlt, 'K', menuItem(m_links.keyQuery)},
        {CtrlAlt, 'A', menuItem(m_links.asciiQuery)},
        {CtrlShift, VkKeypadPlus, editorFont(true)},
        {CtrlShift, VkKeypadMinus, editorFont(false)},
        {Ctrl, 'O', [bar] { bar->spebOpenDatabaseClick(); }},
        {Ctrl, 'E', edit(TEditorCommand::Edit)},
        {Ctrl, 'S', edit(TEditorCommand::Save)},
        {Ctrl, 'F', edit(TEditorCommand::Find)},
        {Ctrl, 'R', edit(TEditorCommand::Replace)},
    };
}

Qt::KeyboardModifiers TMainWindowKeys::HeldModifiers(Qt::KeyboardModifiers modifiers)
{
    return modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

void TMainWindowKeys::KeyDown(int virtualKey, Qt::KeyboardModifiers modifiers)
{
    const Qt::KeyboardModifiers held = HeldModifiers(modifiers);
    for (const Rule &rule : std::as_const(m_exactRules)) {
        if (rule.modifiers == held && rule.key == virtualKey) {
            rule.run();
            break; // no two rules share a key and a modifier set
        }
    }

    // F3 and F2 whatever the modifiers.
    TfraToolbar *bar = m_links.toolbar;
    if (virtualKey == VkF3 && EditorHasText())
        bar->RunCommand(TEditorCommand::Find);
    if (virtualKey == VkF2 && ShowsNotebookTree())
        bar->RunCommand(TNodeCommand::ChangeNodeName);
}

bool TMainWindowKeys::EditorHasText() const
{
    return m_links.editor && !mp::trimmed(m_links.editor->ContentText()).isEmpty();
}

bool TMainWindowKeys::ShowsNotebookTree() const
{
    const TfraDirAndSearch *tree = m_links.tree;
    return tree && tree->NotebookTreeShown();
}

void TMainWindowKeys::Watch(QWidget *window)
{
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    window->installEventFilter(this);
    WatchWindowHandle();
}

// Key presses reach the window-system window once each, before it hands them
// to the focused control, and after the shortcut of a menu item has had its
// chance: a key that ran a menu item's shortcut never arrives here, so no
// command runs twice for one press.
void TMainWindowKeys::WatchWindowHandle()
{
    QWindow *handle = m_window ? m_window->windowHandle() : nullptr;
    if (handle == m_watchedHandle)
        return;
    if (m_watchedHandle)
        m_watchedHandle->removeEventFilter(this);
    m_watchedHandle = handle;
    if (handle)
        handle->installEventFilter(this);
}

bool TMainWindowKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        if (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange)
            WatchWindowHandle();
        return false;
    }
    if (watched != m_watchedHandle || event->type() != QEvent::KeyPress)
        return false;
    // A modal dialog of its own keeps the keys from the window.
    QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal != m_window)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    const int virtualKey = VirtualKeyCode(key->key(), key->modifiers());
    if (virtualKey != 0)
        KeyDown(virtualKey, key->modifiers());
    return false; // the key goes on to the focused control
}
