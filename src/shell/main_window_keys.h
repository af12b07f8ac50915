#pragma once
// The main window's shortcut keys. The handler sees every key press of the
// window before the focused control, turns the fixed key combinations into
// the commands of the frames and never consumes the key. Commands that have
// a toolbar button go through the toolbar's gate, so a key runs only what a
// click on the enabled button would run.

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class QAction;
class QWindow;
class TFraSynEditor;
class TfraDirAndSearch;
class TfraStatusBar;
class TfraToolbar;

// What the keys reach; the main window fills this.
struct MainWindowKeyLinks {
    TfraToolbar *toolbar = nullptr;
    TfraStatusBar *statusBar = nullptr;
    TfraDirAndSearch *tree = nullptr;
    TFraSynEditor *editor = nullptr;
    QAction *keyQuery = nullptr;   // the key query menu item
    QAction *asciiQuery = nullptr; // the ASCII table menu item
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
    struct Rule {
        Qt::KeyboardModifiers modifiers;
        int key;
        std::function<void()> run;
    };
    void BuildRules();
    void WatchWindowHandle();
    bool ShowsNotebookTree() const;
    bool EditorHasText() const;

    MainWindowKeyLinks m_links;
    QList<Rule> m_exactRules; // tested in order when the modifier set equals theirs
    QPointer<QWidget> m_window;
    QPointer<QWindow> m_watchedHandle;
};
