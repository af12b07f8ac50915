#pragma once
// Every node's title held in memory, for finding a node by part of its
// title while the user types: one read of the notebook, then each key is
// answered without a statement, so no lock is held while the user types.
//
// A text matches a title (both trimmed) when the title contains it, ASCII
// letters compared without regard to case and every other character
// exactly; "%" and "_" are plain characters. Hits are ranked: nodes outside
// the recycle bin first, then titles that start with the text, then fewer
// levels from the top, then shorter titles, then titles in binary order.

#include "storage/row_id.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVector>

namespace mp {

// A node offered for a text.
struct JumpHit {
    RowId aid = 0;
    QString title; // trimmed
    QString path;  // "a >> b >> title", top-level node first
    bool startsWithText = false;
    bool inRecycleBin = false;
};

struct JumpHits {
    QVector<JumpHit> shown; // the best `limit`, best first
    int total = 0;          // every node that matches
};

class NodeTitleIndex {
public:
    // Room for the rows and their titles' bytes, when known beforehand.
    void Reserve(int rows, qsizetype titleBytes);
    // Rows are added in the order the titles should rank among equals.
    void Add(RowId aid, RowId pid, QByteArrayView utf8Title);
    // Links every node to its parent; run once after the last Add. Nodes
    // that cannot be reached from the top level (a missing parent, a loop
    // of parents) are never offered.
    void Finish();

    int size() const { return int(m_nodes.size()); }
    JumpHits Find(const QString &text, int limit) const;

private:
    struct Node {
        RowId aid = 0;
        qsizetype start = 0; // of the title in m_titles and m_folded
        qint32 length = 0;
        qint32 parent = -1; // index; -1 at the top level
        qint16 depth = -1;  // levels below the top; -1 unreachable
        bool inBin = false;
    };
    QString TitleOf(const Node &node) const;
    QString PathOf(int index) const;

    QVector<Node> m_nodes;
    QVector<RowId> m_parents; // parent ids until Finish
    QByteArray m_titles;      // trimmed UTF-8 titles, each followed by '\n'
    QByteArray m_folded;      // the same with ASCII letters lower-cased
};

} // namespace mp
