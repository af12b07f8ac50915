/*
 * Keeps one QAction per command row and ties buttons, menu items and keys to it. AddRows must come
 * before the layout, menus and buttons, which look up its rows, and SetLayout before FillMenu. A
 * trigger ends in Run, which for a gated command refreshes the states and checks that the action
 * is enabled, then announces Ran and calls the row's handler. Apply works the other way: it takes
 * the current facts and sets the enabled and visible states on the actions and their registered
 * views.
 */
#include "shell/command_table.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QScopedValueRollback>
#include <QToolButton>

TLayoutEntry TLayoutEntry::Separator(const char *name, const char *visibleWith)
{
    TLayoutEntry entry;
    entry.separatorName = QLatin1String(name);
    entry.visibleWith = QLatin1String(visibleWith);
    return entry;
}

namespace {

QString translated(const QString &text)
{
    return text.isEmpty() ? text : QCoreApplication::translate("MainWindowCommands", text.toUtf8().constData());
}

} // namespace

QString WithMnemonic(const QString &caption, char letter)
{
    if (!letter)
        return caption;
    const QChar mnemonic = QLatin1Char(letter);
    // The first match wins, whatever its case: "Save" with 'A' gives "S&ave".
    const int at = caption.indexOf(mnemonic, 0, Qt::CaseInsensitive);
    if (at >= 0)
        return QString(caption).insert(at, QLatin1Char('&'));
    // Blanks the caption ends with stay at its end, after the mark.
    int end = int(caption.size());
    // For "Open " with 'x', end drops from 5 to 4 and the result is "Open(&X) ".
    while (end > 0 && caption.at(end - 1).isSpace())
        --end;
    return caption.left(end) + QStringLiteral("(&%1)").arg(mnemonic.toUpper()) + caption.mid(end);
}

TCommandTable::TCommandTable(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("Commands"));
}

void TCommandTable::AddRows(const QList<TCommandRow> &rows)
{
    for (const TCommandRow &row : rows) {
        Q_ASSERT_X(!m_commands.contains(row.id), "TCommandTable::AddRows", "command ids are unique");
        const QString caption = translated(row.caption);
        auto *action = new QAction(caption, this);
        action->setObjectName(row.id);
        action->setToolTip(row.tooltip.isEmpty() ? caption : translated(row.tooltip));
        action->setCheckable(row.checkable);
        m_rows.append(row);
        m_commands.insert(row.id, action);
        // The lambda captures a copy of the row, not the reference, so its handler stays valid
        // when later appends move the rows in m_rows.
        const TCommandRow &stored = m_rows.last();
        connect(action, &QAction::triggered, this, [this, stored, action] { Run(stored, action); });
    }
}

// Gives null for an unknown id, which Trigger and Available test for.
QAction *TCommandTable::Command(const QString &id) const
{
    return m_commands.value(id);
}

bool TCommandTable::Trigger(const QString &id)
{
    QAction *action = Command(id);
    if (!action)
        return false;
    // The enabled state may be up to one tick old: decide on the present one.
    Refresh(id);
    if (!action->isEnabled())
        return false;
    // Tells Run's own Refresh that the states for id are already current, so they are not computed
    // twice for one trigger. The rollback restores the former value on leaving, so a nested
    // trigger of another command does not disturb the outer one.
    const QScopedValueRollback<QString> fresh(m_refreshed, id);
    action->trigger();
    return true;
}

bool TCommandTable::Available(const QString &id)
{
    QAction *action = Command(id);
    if (!action)
        return false;
    Refresh(id);
    return action->isEnabled();
}

// Does nothing without a callback, for an ungated command, whose state no rule decides, or for the
// command Trigger has just refreshed.
void TCommandTable::Refresh(const QString &id)
{
    if (m_refresh && m_refreshed != id && IsGated(id))
        m_refresh();
}

// The pointer leads into m_rows, so a later AddRows may invalidate it; do not keep it.
const TCommandRow *TCommandTable::Row(const QString &id) const
{
    for (const TCommandRow &row : m_rows)
        if (row.id == id)
            return &row;
    return nullptr;
}

const TCommandPlace *TCommandTable::Place(const QString &id, TCommandSurface surface) const
{
    if (const TCommandRow *row = Row(id))
        for (const TCommandPlace &place : row->places)
            if (place.surface == surface)
                return &place;
    return nullptr;
}

void TCommandTable::SetLayout(const QList<TSurfaceLayout> &layout)
{
    m_layout = layout;
    for (const TSurfaceLayout &surface : layout)
        for (const TLayoutEntry &entry : surface.entries)
            Q_ASSERT_X(entry.IsSeparator() || Place(entry.command, surface.surface), "TCommandTable::SetLayout",
                       "a surface orders only the commands placed on it");
}

QList<TLayoutEntry> TCommandTable::Layout(TCommandSurface surface) const
{
    for (const TSurfaceLayout &layout : m_layout)
        if (layout.surface == surface)
            return layout.entries;
    return {};
}

bool TCommandTable::IsGated(const QString &id) const
{
    const TCommandRow *row = Row(id);
    return row && row->available;
}

// Toolbar buttons trigger their QAction directly, bypassing Trigger, so the check is made here as
// well. After Trigger, Refresh returns at once and only the enabled test remains. Ran is emitted
// before the handler, and also for a row that has none.
void TCommandTable::Run(const TCommandRow &row, QAction *action)
{
    if (row.available) {
        Refresh(row.id);
        if (!action->isEnabled())
            return;
    }
    emit Ran(row.id);
    if (row.run)
        row.run();
}

void TCommandTable::Apply(const TCommandFacts &facts)
{
    for (const TCommandRow &row : std::as_const(m_rows)) {
        if (row.available) {
            const bool enabled = row.available(facts);
            m_commands.value(row.id)->setEnabled(enabled);
            for (QObject *view : Views(row.id))
                SetViewEnabled(view, enabled);
        }
        // With no node selected the rule is not asked, and items and separators keep their last
        // visibility. The command's own QAction is not hidden, just its views.
        if (row.shown && facts.node.selected) {
            const bool visible = row.shown(facts);
            for (QObject *view : Views(row.id))
                SetViewVisible(view, visible);
            for (QAction *separator : m_separators.value(row.id))
                separator->setVisible(visible);
        }
    }
}

void TCommandTable::AddView(const QString &id, QObject *view)
{
    m_views[id].append(view);
}

// Leaves out views already destroyed, whose QPointer has become null, so callers can use the
// pointers without a test.
QList<QObject *> TCommandTable::Views(const QString &id) const
{
    QList<QObject *> views;
    for (const QPointer<QObject> &view : m_views.value(id))
        if (view)
            views.append(view);
    return views;
}

void TCommandTable::SetViewEnabled(QObject *view, bool enabled)
{
    if (auto *action = qobject_cast<QAction *>(view))
        action->setEnabled(enabled);
    else if (auto *widget = qobject_cast<QWidget *>(view))
        widget->setEnabled(enabled);
}

void TCommandTable::SetViewVisible(QObject *view, bool visible)
{
    if (auto *action = qobject_cast<QAction *>(view))
        action->setVisible(visible);
    else if (auto *widget = qobject_cast<QWidget *>(view))
        widget->setVisible(visible);
}

void TCommandTable::FillMenu(TCommandSurface menu, QMenu *target)
{
    for (const TLayoutEntry &entry : Layout(menu)) {
        if (!entry.IsSeparator()) {
            // The dereference relies on SetLayout's rule that a command entry has a place on its
            // surface.
            AddMenuItem(target, entry.command, *Place(entry.command, menu));
            continue;
        }
        QAction *separator = target->addSeparator();
        separator->setObjectName(entry.separatorName);
        if (!entry.visibleWith.isEmpty()) {
            // Hidden until Apply finds the command's shown rule true for a selected node.
            // m_separators keeps plain pointers, so the menu must outlive the calls to Apply.
            separator->setVisible(false);
            m_separators[entry.visibleWith].append(separator);
        }
    }
}

QAction *TCommandTable::AddMenuItem(QMenu *target, const QString &id, const TCommandPlace &place)
{
    const TCommandRow *row = Row(id);
    QAction *command = Command(id);
    Q_ASSERT_X(row && command, "TCommandTable::AddMenuItem", "a menu item shows a known command");
    // The command's text was translated in AddRows, while a place's own caption still needs it.
    const QString caption = place.caption.isEmpty() ? command->text() : translated(place.caption);
    auto *item = new QAction(WithMnemonic(caption, place.mnemonic), target);
    item->setToolTip(caption); // Qt would make it from the text, "(C)" and all
    item->setObjectName(place.name);
    if (place.showsKey) {
        Q_ASSERT_X(!row->keys.isEmpty(), "TCommandTable::AddMenuItem", "an item shows the key of its command");
        item->setShortcut(QKeySequence(row->keys.first().key));
        // A pop-up item only shows its key: the main window owns the keys.
        const bool popup = place.surface == TCommandSurface::NodePopup
                           || place.surface == TCommandSurface::SearchHitPopup
                           || place.surface == TCommandSurface::EditorReadOnlyPopup
                           || place.surface == TCommandSurface::EditorWritablePopup;
        if (popup)
            item->setShortcutContext(Qt::WidgetShortcut);
    }
    if (command->isCheckable()) {
        item->setCheckable(true);
        item->setChecked(command->isChecked());
        // The item's own toggle is the command's state; nothing to trigger.
        connect(item, &QAction::toggled, command, &QAction::setChecked);
        // setChecked emits toggled only on a change, so the two connections settle after one round
        // instead of calling each other forever. It emits no triggered, so Run is not reached this
        // way.
        connect(command, &QAction::toggled, item, &QAction::setChecked);
    } else {
        connect(item, &QAction::triggered, this, [this, id] { Trigger(id); });
    }
    // Commands that show only at times start hidden until their rule is met.
    if (row->shown)
        item->setVisible(false);
    target->addAction(item);
    AddView(id, item);
    return item;
}

QToolButton *TCommandTable::MakeButton(const QString &id, QWidget *parent)
{
    QAction *command = Command(id);
    const TCommandPlace *place = Place(id, TCommandSurface::Toolbar);
    Q_ASSERT_X(command && place, "TCommandTable::MakeButton", "a button shows a command placed on the toolbar");
    auto *button = new QToolButton(parent);
    button->setObjectName(place->name);
    // Qt keeps the button's caption, tooltip, picture and enabled state in
    // step with the command, and a click triggers it.
    button->setDefaultAction(command);
    button->setProperty("imageIndex", Row(id)->image);
    AddView(id, button);
    return button;
}

// Unlike MakeButton, this sets no default action: the button keeps its own caption, and its
// enabled state follows the command through the view registered here, from the next Apply on.
void TCommandTable::ShowOnButton(QAbstractButton *button, const QString &id)
{
    connect(button, &QAbstractButton::clicked, this, [this, id] { Trigger(id); });
    AddView(id, button);
}
