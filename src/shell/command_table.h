#pragma once
// The window's commands as one table of QActions, and the views that show
// them: toolbar buttons, main-menu items, pop-up items and keys.
//
// Each command is one QAction (object name = its id) with its caption,
// tooltip, picture and the rule that says when it is available. Its views
// never run anything themselves: a button click or an item's trigger
// triggers the command. A gated command (one with an availability rule)
// first has the states of this moment computed, then runs only when it is
// still enabled; a disabled command does not trigger at all. The state
// timer computes the facts once per tick and hands them to Apply, which
// sets every command and every view.
//
// The rows themselves live in main_window_commands.cpp.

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

// One command.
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
    bool checkable = false;
};

// The menus a command can show in.
enum class TCommandMenu {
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

// One entry of a menu: an item of a command, or a separator (empty command).
struct TMenuEntry {
    TCommandMenu menu;
    QString name = {};    // object name of the item (or of the separator; may be empty)
    QString command = {}; // empty: a separator
    QString caption = {}; // empty: the command's caption
    QKeySequence shortcut = {};
    // A separator shown and hidden together with this command's items.
    QString visibleWith = {};
};

// One entry of the toolbar: a button of a command, or a gap between groups.
struct TToolbarEntry {
    QString name = {};    // object name of the button; empty: a gap
    QString command = {}; // its command
};

class TCommandTable : public QObject {
    Q_OBJECT
public:
    explicit TCommandTable(QObject *parent = nullptr);

    // Adds the rows; ids must be unique.
    void AddRows(const QList<TCommandRow> &rows);
    const QList<TCommandRow> &Rows() const { return m_rows; }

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

    // Fills a menu with the entries that belong to it, in their order.
    void FillMenu(TCommandMenu menu, QMenu *target, const QList<TMenuEntry> &entries);
    // A button that shows a command (its default action: caption, tooltip,
    // picture and enabled state follow the command) with its picture index
    // (property "imageIndex"); a click triggers the command.
    QToolButton *MakeButton(const TToolbarEntry &entry, QWidget *parent);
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
    QHash<QString, QList<QPointer<QObject>>> m_views; // a view may go before the table
    QHash<QString, QList<QAction *>> m_separators;    // shown with a command
    std::function<void()> m_refresh;
    QString m_refreshed; // the command Trigger has just refreshed the states for
};
