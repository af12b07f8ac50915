#pragma once
// The record behind every tree node that stands for a BOOK row, every body
// search result and every same-title list entry. The tree's items that own
// it live in tree/tree_items.h.

#include "storage/row_id.h"

#include <QString>

struct TNodeDataRec {
    mp::RowId AID = 0;
    mp::RowId SaveAID = 0; // the row the editor's save writes to (same-title list only)
    mp::RowId PID = 0;
    QString CONTENTCN;
    QString SYNTAX;
};
