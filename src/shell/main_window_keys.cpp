#include "shell/main_window_keys.h"

#include "dialogs/u_Dialog_Key_Query.h"
#include "shell/command_table.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

TMainWindowKeys::TMainWindowKeys(TCommandTable &commands, QObject *parent)
    : QObject(parent), m_commands(commands), m_rules(RulesOf(commands))
{
}

QList<TMainWindowKeys::Rule> TMainWindowKeys::RulesOf(const TCommandTable &commands)
{
    QList<Rule> rules;
    for (const TCommandRow &row : commands.Rows())
        for (const TCommandKey &key : row.keys) {
            if (key.rule == TKeyRule::None)
                continue;
            Rule rule;
            rule.anyModifiers = key.rule == TKeyRule::AnyModifiers;
            rule.modifiers = HeldModifiers(key.key.keyboardModifiers());
            rule.virtualKey = VirtualKeyCode(key.key.key(), key.key.keyboardModifiers());
            Q_ASSERT_X(rule.virtualKey != 0, "TMainWindowKeys::RulesOf", "a key rule names a key with a virtual code");
            rule.command = row.id;
            rule.condition = key.condition;
            rules.append(rule);
        }
    return rules;
}

Qt::KeyboardModifiers TMainWindowKeys::HeldModifiers(Qt::KeyboardModifiers modifiers)
{
    return modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

void TMainWindowKeys::KeyDown(int virtualKey, Qt::KeyboardModifiers modifiers)
{
    const Qt::KeyboardModifiers held = HeldModifiers(modifiers);
    // Tested in order; each rule that matches triggers its command.
    for (const Rule &rule : m_rules) {
        if (rule.virtualKey != virtualKey || (!rule.anyModifiers && rule.modifiers != held))
            continue;
        if (rule.condition && !rule.condition())
            continue;
        m_commands.Trigger(rule.command);
    }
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
