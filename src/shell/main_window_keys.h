#pragma once
// The main window's shortcut keys. The handler sees every key press of the
// window before the focused control, turns the keys of the command rows
// (main_window_commands.cpp) into the window's commands and never consumes
// the key. A key triggers the command as its button would, so it runs only
// what a click on the enabled button would run.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QWindow;
class TCommandTable;

class TMainWindowKeys : public QObject {
    Q_OBJECT
public:
    // The rules are the keys of the table's rows, in the rows' order.
    explicit TMainWindowKeys(TCommandTable &commands, QObject *parent = nullptr);

    // Watches the key presses of this top-level widget from now on, also
    // after its window-system window is made anew.
    void Watch(QWidget *window);

    // The key-down handler: the desktop's virtual key code (letters by their
    // upper-case letter, keypad "+" 0x6B, F2 0x71) and the modifiers held.
    // Runs the command of the rule that matches, if its condition holds.
    void KeyDown(int virtualKey, Qt::KeyboardModifiers modifiers);

    // Shift, Ctrl, Alt and Meta of a modifier set; the keypad flag and the
    // lock keys are no modifiers.
    static Qt::KeyboardModifiers HeldModifiers(Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A virtual key with its exact modifier set (or any set), the command it
    // triggers, and a further condition (none: the command's own state).
    struct Rule {
        bool anyModifiers = false;
        Qt::KeyboardModifiers modifiers = {};
        int virtualKey = 0;
        QString command = {};
        std::function<bool()> condition = {};
    };
    static QList<Rule> RulesOf(const TCommandTable &commands);
    void WatchWindowHandle();

    TCommandTable &m_commands;
    const QList<Rule> m_rules;
    QPointer<QWidget> m_window;
    QPointer<QWindow> m_watchedHandle;
};
