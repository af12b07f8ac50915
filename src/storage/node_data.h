#pragma once
// The record behind every tree node that stands for a BOOK row, every body
// search result and every same-title list entry. The tree's items that own
// it live in tree/tree_items.h.

#include "storage/row_id.h"

#include <QListWidgetItem>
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

// An entry of the same-title list; it owns its record.
class TListEntry : public QListWidgetItem {
public:
    static constexpr int ItemType = QListWidgetItem::UserType + 1;
    TListEntry(const QString &text, const TNodeDataRec &data)
        : QListWidgetItem(text, nullptr, ItemType), Data(data)
    {
    }
    TNodeDataRec Data;
};

inline TNodeDataRec *EntryData(QListWidgetItem *item)
{
    if (!item || item->type() != TListEntry::ItemType)
        return nullptr;
    return &static_cast<TListEntry *>(item)->Data;
}

// Files that still take the tree's items from here.
#include "tree/tree_items.h"
