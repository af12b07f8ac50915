#include "shell/main_window_keys.h"

#include "dialogs/u_Dialog_Key_Query.h"
#include "platform/platform.h"
#include "shell/command_table.h"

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
constexpr Qt::KeyboardModifiers Shift = Qt::ShiftModifier;

} // namespace

TMainWindowKeys::TMainWindowKeys(const MainWindowKeyLinks &links, QObject *parent) : QObject(parent), m_links(links) {}

// Tested in this order; each rule that matches triggers its command.
const QList<TMainWindowKeys::Rule> &TMainWindowKeys::Rules()
{
    // clang-format off
    static const QList<Rule> rules = {
        {false, CtrlAlt, VkKeypadPlus, "TreeFontLarger", nullptr},
        {false, CtrlAlt, VkKeypadMinus, "TreeFontSmaller", nullptr},
        {false, CtrlAlt, 'I', "AddSameLevelNode", nullptr},
        {false, CtrlAlt, 'O', "AddSubNode", nullptr},
        {false, CtrlAlt, 'E', "ChangeNodeNameSyntax", nullptr},
        {false, CtrlAlt, 'M', "MoveNodeToRecycle", nullptr},
        {false, CtrlAlt, 'K', "KeyQuery", nullptr},
        {false, CtrlAlt, 'A', "AsciiQuery", nullptr},
        {false, CtrlShift, VkKeypadPlus, "EditorFontLarger", nullptr},
        {false, CtrlShift, VkKeypadMinus, "EditorFontSmaller", nullptr},
        {false, Ctrl, 'O', "OpenDatabase", nullptr},
        {false, Ctrl, 'E', "EditorEditContent", nullptr},
        {false, Ctrl, 'S', "EditorSaveContent", nullptr},
        {false, Ctrl, 'F', "EditorTextFind", nullptr},
        {false, Ctrl, 'R', "EditorReplace", nullptr},
        {false, {}, VkF3, "EditorFindNext", &TMainWindowKeys::EditorHasText},
        {false, Shift, VkF3, "EditorFindPrevious", &TMainWindowKeys::EditorHasText},
        {true, {}, VkF2, "ChangeNodeNameSyntax", &TMainWindowKeys::ShowsNotebookTree},
    };
    // clang-format on
    return rules;
}

Qt::KeyboardModifiers TMainWindowKeys::HeldModifiers(Qt::KeyboardModifiers modifiers)
{
    return modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

void TMainWindowKeys::KeyDown(int virtualKey, Qt::KeyboardModifiers modifiers)
{
    const Qt::KeyboardModifiers held = HeldModifiers(modifiers);
    for (const Rule &rule : Rules()) {
        if (rule.key != virtualKey || (!rule.anyModifiers && rule.modifiers != held))
            continue;
        if (rule.condition && !(this->*rule.condition)())
            continue;
        m_links.commands->Trigger(QLatin1String(rule.command));
    }
}

bool TMainWindowKeys::EditorHasText() const
{
    return m_links.editor && !mp::trimmed(m_links.editor->ContentText()).isEmpty();
}

bool TMainWindowKeys::ShowsNotebookTree() const
{
    const mp::TTreeFrameSide *tree = m_links.tree;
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
