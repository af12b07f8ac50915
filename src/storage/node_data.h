#pragma once
// The record behind every tree node that stands for a BOOK row, every body
// search result and every same-title list entry, and the tree items that own it.

#include "storage/row_id.h"

#include <QString>
#include <QTreeWidgetItem>
#include <memory>

struct TNodeDataRec {
    mp::RowId AID = 0;
    mp::RowId SaveAID = 0; // the row the editor's save writes to (same-title list only)
    mp::RowId PID = 0;
    QString CONTENTCN;
    QString SYNTAX;
};

// A tree node; row nodes and search results own a record, the placeholder
// child and title-search results have none.
class TNodeItem : public QTreeWidgetItem {
public:
    static constexpr int ItemType = QTreeWidgetItem::UserType + 1;
    explicit TNodeItem(const QString &text, std::unique_ptr<TNodeDataRec> data = nullptr)
        : QTreeWidgetItem(QStringList{text}, ItemType), Data(std::move(data))
    {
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
