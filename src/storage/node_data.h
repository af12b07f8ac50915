#pragma once
// The record behind every tree node that stands for a BOOK row, every body
// search result and every same-title list entry.

#include <QMetaType>
#include <QString>

struct TNodeDataRec {
    qint32 AID = 0;
    qint32 SaveAID = 0; // the row the editor's save writes to (same-title list only)
    qint32 PID = 0;
    QString CONTENTCN;
    QString SYNTAX;
};
