#pragma once
// The main window's shortcut keys. The handler sees every key press of the
// window before the focused control, turns the fixed key combinations into
// the window's commands (by id, see main_window_commands.cpp) and never
// consumes the key. A key triggers the command as its button would, so it
// runs only what a click on the enabled button would run.

#include "appearance/frame_sides.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class QWindow;
class TCommandTable;

// What the keys reach; the main window fills this.
struct MainWindowKeyLinks {
    TCommandTable *commands = nullptr;
    mp::TTreeFrameSide *tree = nullptr; // which page it shows (F2)
    mp::TEditorSide *editor = nullptr;  // whether it holds text (F3)
};

class TMainWindowKeys : public QObject {
    Q_OBJECT
public:
    TMainWindowKeys(const MainWindowKeyLinks &links, QObject *parent = nullptr);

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
    // A key with its exact modifier set (or any set), the command it
    // triggers, and a further condition (none: the command's own state).
    struct Rule {
        bool anyModifiers;
        Qt::KeyboardModifiers modifiers;
        int key;
        const char *command;
        bool (TMainWindowKeys::*condition)() const;
    };
    static const QList<Rule> &Rules();
    void WatchWindowHandle();
    bool ShowsNotebookTree() const;
    bool EditorHasText() const;

    MainWindowKeyLinks m_links;
    QPointer<QWidget> m_window;
    QPointer<QWindow> m_watchedHandle;
};
