#pragma once
// The tree's items: a node of the notebook tree or of the search results,
// owning the record of the row it stands for.

#include "storage/node_data.h"
#include "storage/row_id.h"

#include <QString>
#include <QTreeWidgetItem>
#include <QVariant>

#include <memory>
#include <optional>

// A tree node; row nodes and body-search results own a record, the
// placeholder child and title-search results have none.
//
// A branch makes tens of thousands of these at once, so the item keeps its
// title and record in itself: no list of column values, no variant and no
// separate record per item, one allocation besides Qt's own.
class TNodeItem : public QTreeWidgetItem {
public:
    static constexpr int ItemType = QTreeWidgetItem::UserType + 1;
    explicit TNodeItem(const QString &text, std::unique_ptr<TNodeDataRec> data = nullptr)
        : QTreeWidgetItem(ItemType), m_title(text)
    {
        if (data)
            m_record = std::move(*data);
    }
    // A row node: the record holds the row id alone.
    TNodeItem(const QString &text, mp::RowId aid) : QTreeWidgetItem(ItemType), m_title(text), m_record(std::in_place)
    {
        m_record->AID = aid;
    }

    // The record, or null.
    TNodeDataRec *record() { return m_record ? &*m_record : nullptr; }
    // The item now stands for a row (the placeholder turned into a row node).
    void setRow(mp::RowId aid)
    {
        m_record.emplace();
        m_record->AID = aid;
    }

    // The first column's text is the title, answered from the item itself;
    // everything else is kept as any item keeps it. A new title (rename)
    // also goes the usual way, which tells the view.
    QVariant data(int column, int role) const override
    {
        if (column == 0 && (role == Qt::DisplayRole || role == Qt::EditRole))
            return m_title;
        return QTreeWidgetItem::data(column, role);
    }
    void setData(int column, int role, const QVariant &value) override
    {
        if (column == 0 && (role == Qt::DisplayRole || role == Qt::EditRole))
            m_title = value.toString();
        QTreeWidgetItem::setData(column, role, value);
    }

    // Sorting siblings compares titles locale-aware and case-sensitive.
    bool operator<(const QTreeWidgetItem &other) const override
    {
        return QString::localeAwareCompare(m_title, other.text(0)) < 0;
    }

private:
    QString m_title;
    std::optional<TNodeDataRec> m_record;
};

// The record of a tree item, or null (placeholder, title result, no item).
inline TNodeDataRec *NodeData(QTreeWidgetItem *item)
{
    if (!item || item->type() != TNodeItem::ItemType)
        return nullptr;
    return static_cast<TNodeItem *>(item)->record();
}
