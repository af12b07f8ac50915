#include "shell/command_table.h"

#include <QAction>
#include <QMenu>
#include <QScopedValueRollback>
#include <QToolButton>

TCommandTable::TCommandTable(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("Commands"));
}

void TCommandTable::AddRows(const QList<TCommandRow> &rows)
{
    for (const TCommandRow &row : rows) {
        Q_ASSERT_X(!m_commands.contains(row.id), "TCommandTable::AddRows", "command ids are unique");
        auto *action = new QAction(row.caption, this);
        action->setObjectName(row.id);
        action->setToolTip(row.tooltip.isEmpty() ? row.caption : row.tooltip);
        action->setCheckable(row.checkable);
        m_rows.append(row);
        m_commands.insert(row.id, action);
        const TCommandRow &stored = m_rows.last();
        connect(action, &QAction::triggered, this, [this, stored, action] { Run(stored, action); });
    }
}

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

void TCommandTable::Refresh(const QString &id)
{
    if (m_refresh && m_refreshed != id && IsGated(id))
        m_refresh();
}

bool TCommandTable::IsGated(const QString &id) const
{
    for (const TCommandRow &row : m_rows)
        if (row.id == id)
            return bool(row.available);
    return false;
}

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

void TCommandTable::FillMenu(TCommandMenu menu, QMenu *target, const QList<TMenuEntry> &entries)
{
    const bool popup = menu == TCommandMenu::NodePopup || menu == TCommandMenu::SearchHitPopup
                       || menu == TCommandMenu::EditorReadOnlyPopup || menu == TCommandMenu::EditorWritablePopup;
    for (const TMenuEntry &entry : entries) {
        if (entry.menu != menu)
            continue;
        if (entry.command.isEmpty()) {
            QAction *separator = target->addSeparator();
            separator->setObjectName(entry.name);
            if (!entry.visibleWith.isEmpty()) {
                separator->setVisible(false);
                m_separators[entry.visibleWith].append(separator);
            }
            continue;
        }
        QAction *command = Command(entry.command);
        Q_ASSERT_X(command, "TCommandTable::FillMenu", "a menu item shows a known command");
        auto *item = new QAction(entry.caption.isEmpty() ? command->text() : entry.caption, target);
        item->setObjectName(entry.name);
        if (!entry.shortcut.isEmpty()) {
            item->setShortcut(entry.shortcut);
            // A pop-up item only shows its key: the main window owns the keys.
            if (popup)
                item->setShortcutContext(Qt::WidgetShortcut);
        }
        if (command->isCheckable()) {
            item->setCheckable(true);
            item->setChecked(command->isChecked());
            // The item's own toggle is the command's state; nothing to trigger.
            connect(item, &QAction::toggled, command, &QAction::setChecked);
            connect(command, &QAction::toggled, item, &QAction::setChecked);
        } else {
            connect(item, &QAction::triggered, this, [this, id = entry.command] { Trigger(id); });
        }
        // Commands that show only at times start hidden until their rule is met.
        for (const TCommandRow &row : std::as_const(m_rows))
            if (row.id == entry.command && row.shown)
                item->setVisible(false);
        target->addAction(item);
        AddView(entry.command, item);
    }
}

QToolButton *TCommandTable::MakeButton(const TToolbarEntry &entry, QWidget *parent)
{
    QAction *command = Command(entry.command);
    Q_ASSERT_X(command, "TCommandTable::MakeButton", "a button shows a known command");
    auto *button = new QToolButton(parent);
    button->setObjectName(entry.name);
    // Qt keeps the button's caption, tooltip, picture and enabled state in
    // step with the command, and a click triggers it.
    button->setDefaultAction(command);
    for (const TCommandRow &row : std::as_const(m_rows))
        if (row.id == entry.command)
            button->setProperty("imageIndex", row.image);
    AddView(entry.command, button);
    return button;
}

void TCommandTable::ShowOnButton(QAbstractButton *button, const QString &id)
{
    connect(button, &QAbstractButton::clicked, this, [this, id] { Trigger(id); });
    AddView(id, button);
}
