#pragma once
// An entry of the editor's same-title list: the rows a title search hit
// stands for, each with its own record.

#include "storage/node_data.h"

#include <QListWidgetItem>

// An entry of the same-title list; it owns its record.
class TListEntry : public QListWidgetItem {
public:
    static constexpr int ItemType = QListWidgetItem::UserType + 1;
    TListEntry(const QString &text, const TNodeDataRec &data) : QListWidgetItem(text, nullptr, ItemType), Data(data) {}
    TNodeDataRec Data;
};

inline TNodeDataRec *EntryData(QListWidgetItem *item)
{
    if (!item || item->type() != TListEntry::ItemType)
        return nullptr;
    return &static_cast<TListEntry *>(item)->Data;
}
