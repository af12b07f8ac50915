#pragma once
// The tree's items: a node of the notebook tree or of the search results,
// owning the record of the row it stands for.

#include "storage/node_data.h"

#include <QString>
#include <QTreeWidgetItem>

#include <memory>

// A tree node; row nodes and search results own a record, the placeholder
// child and title-search results have none.
class TNodeItem : public QTreeWidgetItem {
public:
    static constexpr int ItemType = QTreeWidgetItem::UserType + 1;
    // The text is set alone (no list of column texts): a branch makes
    // tens of thousands of these at once.
    explicit TNodeItem(const QString &text, std::unique_ptr<TNodeDataRec> data = nullptr)
        : QTreeWidgetItem(ItemType), Data(std::move(data))
    {
        setText(0, text);
    }
    std::unique_ptr<TNodeDataRec> Data;

    // Sorting siblings compares titles locale-aware and case-sensitive.
    bool operator<(const QTreeWidgetItem &other) const override
    {
        return QString::localeAwareCompare(text(0), other.text(0)) < 0;
    }
};

// The record of a tree item, or null (placeholder, title result, no item).
inline TNodeDataRec *NodeData(QTreeWidgetItem *item)
{
    if (!item || item->type() != TNodeItem::ItemType)
        return nullptr;
    return static_cast<TNodeItem *>(item)->Data.get();
}
