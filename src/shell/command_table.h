#pragma once
// The window's commands as one table of QActions, and the views that show
// them: toolbar buttons, main-menu items, pop-up items and keys.
//
// Each command is one QAction (object name = its id) with its caption,
// tooltip, picture, the rule that says when it is available, its keys and
// the places (buttons, menu items) that show it; the layout only orders the
// places of each menu and of the toolbar. Its views
// never run anything themselves: a button click or an item's trigger
// triggers the command. A gated command (one with an availability rule)
// first has the states of this moment computed, then runs only when it is
// still enabled; a disabled command does not trigger at all. The state
// timer computes the facts once per tick and hands them to Apply, which
// sets every command and every view.
//
// The rows themselves live in main_window_commands.cpp. Captions and
// tooltips are written untranslated (QT_TRANSLATE_NOOP in the context
// "MainWindowCommands") and translated when the actions are made.

#include "tree/notebook_tree_page.h"

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QAbstractButton;
class QAction;
class QMenu;
class QToolButton;
class QWidget;

// What availability is decided from; gathered once per tick.
struct TCommandFacts {
    TSelectedNodeState node;        // the notebook tree's selected node
    bool readOnly = true;           // browse mode
    bool hasText = false;           // the body holds more than blanks
    bool showsSelectedNode = false; // the editor's text is the selected node's
    bool hasRow = false;            // the current node stands for a row
};

// The menus and the toolbar: where a command can show.
enum class TCommandSurface {
    Toolbar,
    File,
    RecentNotebooks,
    Tools,
    OtherSettings,
    Help,
    NodePopup,
    SearchHitPopup,
    EditorReadOnlyPopup,
    EditorWritablePopup
};

// How the window's key handler matches a command's key.
enum class TKeyRule {
    ExactModifiers, // the modifiers held are exactly the key's
    AnyModifiers,   // whatever modifiers are held
    None            // no rule: only the main-menu items that show the key take it
};

// A key of a command, written once: the key handler's rule and the key its
// menu items show both come from it.
struct TCommandKey {
    QKeyCombination key = {}; // a keypad key carries Qt::KeypadModifier
    TKeyRule rule = TKeyRule::ExactModifiers;
    std::function<bool()> condition = {}; // the rule's further condition; null: none
};

// One place that shows a command: a toolbar button or a menu item.
struct TCommandPlace {
    TCommandSurface surface = TCommandSurface::Toolbar;
    QString name = {};     // object name of the button or the item
    QString caption = {};  // an item's own caption; empty: the command's caption
    bool showsKey = false; // the item shows the command's first key; a main-menu item takes it too
    char mnemonic = 0;     // the letter that chooses a main-menu item with Alt or in its open menu; 0: none
};

// A menu caption with its mnemonic letter: marked where the (translated)
// caption holds the letter ("&File"), else added after it ("文件(&F)").
QString WithMnemonic(const QString &caption, char letter);

// One command: what it is, when it is available, what it runs, its keys and
// the places that show it.
struct TCommandRow {
    QString id = {};
    QString caption = {};
    QString tooltip = {};
    int image = -1; // index in the toolbar's picture lists; -1: none
    // Null: always available (never gated).
    std::function<bool(const TCommandFacts &)> available = {};
    // Null: always shown; otherwise decided while a node is selected.
    std::function<bool(const TCommandFacts &)> shown = {};
    std::function<void()> run = {}; // null: the command does nothing (yet)
    // The key handler tests the rules in the order of the rows, and a row's
    // keys in their order; each rule that matches triggers its command.
    QList<TCommandKey> keys = {};
    QList<TCommandPlace> places = {};
    bool checkable = false;
};

// One entry in the order of a menu or of the toolbar: a command, shown by
// its row's place on that surface, or a separator (a gap on the toolbar).
struct TLayoutEntry {
    // A command, by its id.
    TLayoutEntry(const char *id) : command(QLatin1String(id)) {}
    // A separator with an object name (may be empty), shown and hidden
    // together with the items of the command `visibleWith` when that is set.
    static TLayoutEntry Separator(const char *name = "", const char *visibleWith = "");

    bool IsSeparator() const { return command.isEmpty(); }

    QString command = {};
    QString separatorName = {};
    QString visibleWith = {};

private:
    TLayoutEntry() = default;
};

// The order of one surface.
struct TSurfaceLayout {
    TCommandSurface surface = TCommandSurface::Toolbar;
    QList<TLayoutEntry> entries = {};
};

class TCommandTable : public QObject {
    Q_OBJECT
public:
    explicit TCommandTable(QObject *parent = nullptr);

    // Adds the rows; ids must be unique.
    void AddRows(const QList<TCommandRow> &rows);
    const QList<TCommandRow> &Rows() const { return m_rows; }
    // The row of a command; null when it is unknown.
    const TCommandRow *Row(const QString &id) const;
    // The place a command has on a surface; null when it has none.
    const TCommandPlace *Place(const QString &id, TCommandSurface surface) const;

    // The order of the surfaces. Each command entry names a command that
    // has a place on that surface.
    void SetLayout(const QList<TSurfaceLayout> &layout);
    QList<TLayoutEntry> Layout(TCommandSurface surface) const;

    QAction *Command(const QString &id) const;
    // Triggers a command as every view and key does: the states of this
    // moment first, then the command only when it is enabled. False when it
    // is unknown or disabled (it then does not run).
    bool Trigger(const QString &id);
    // Whether the command would run now (the states of this moment).
    bool Available(const QString &id);

    // Called before a gated command runs: brings every state up to date.
    void SetRefresh(const std::function<void()> &refresh) { m_refresh = refresh; }
    // Sets every gated command's enabled state, and every shown rule, on the
    // commands and their views.
    void Apply(const TCommandFacts &facts);

    // Fills a menu with the items and separators of its layout, in order.
    void FillMenu(TCommandSurface menu, QMenu *target);
    // Adds an item of a command to a menu, as FillMenu does for each place.
    QAction *AddMenuItem(QMenu *target, const QString &id, const TCommandPlace &place);
    // A button that shows a command at its toolbar place (its default
    // action: caption, tooltip, picture and enabled state follow the
    // command) with its picture index (property "imageIndex"); a click
    // triggers the command.
    QToolButton *MakeButton(const QString &id, QWidget *parent);
    // A widget (a push button, for example) whose click runs a command.
    void ShowOnButton(QAbstractButton *button, const QString &id);

    // Every view of a command, menu items and buttons alike.
    QList<QObject *> Views(const QString &id) const;

signals:
    // A command ran (its handler was called).
    void Ran(const QString &id);

private:
    void Run(const TCommandRow &row, QAction *action);
    void Refresh(const QString &id);
    bool IsGated(const QString &id) const;
    void AddView(const QString &id, QObject *view);
    static void SetViewEnabled(QObject *view, bool enabled);
    static void SetViewVisible(QObject *view, bool visible);

    QList<TCommandRow> m_rows;
    QHash<QString, QAction *> m_commands;
    QList<TSurfaceLayout> m_layout;
    QHash<QString, QList<QPointer<QObject>>> m_views; // a view may go before the table
    QHash<QString, QList<QAction *>> m_separators;    // shown with a command
    std::function<void()> m_refresh;
    QString m_refreshed; // the command Trigger has just refreshed the states for
};
