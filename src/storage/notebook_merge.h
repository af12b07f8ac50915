#pragma once
// Two notebooks that grew apart from one file (a sync tool's conflict copy
// and the notebook it was copied from), compared node by node: which nodes
// are the same node in both, what differs between them, and on which side
// it changed. The node history is the ancestry: a body that is one of the
// other side's kept versions is the older one. Where no history says, both
// sides changed it. Pure values: reading the files and writing the merge
// live in ReadOnlyNotebook and NotebookService.

#include "storage/row_id.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

namespace mp {

class SqlQuery;
class SqlRow;

// What a body's bytes are, for comparing without keeping them.
struct BodyKey {
    bool null = true;
    qint64 size = 0;
    size_t hash = 0;
    static BodyKey of(const SqlRow &row, int column);
    bool empty() const { return size == 0; }
    bool operator==(const BodyKey &o) const { return null == o.null && size == o.size && hash == o.hash; }
    bool operator!=(const BodyKey &o) const { return !(*this == o); }
};

struct SnapshotNode {
    RowId aid = 0;
    RowId pid = 0;
    QString title; // trimmed
    QString syntax;
    BodyKey body;
};

// Every row of a notebook's BOOK with its body's key, and the keys of the
// versions its history kept of each node (while the row was that node).
class NotebookSnapshot {
public:
    // Reads the file the query's connection has open, in its transaction.
    static NotebookSnapshot Read(SqlQuery &query);

    const QVector<SnapshotNode> &Nodes() const { return m_nodes; }
    const SnapshotNode *Node(RowId aid) const;
    RowId RecycleBin() const { return m_bin; }
    // Whether the row or one of its ancestors is the recycle bin.
    bool LiesInRecycleBin(RowId aid) const;
    bool HasVersion(RowId aid, const BodyKey &body) const { return m_versions.contains(aid, body); }
    // Titles from the top level down to the row, joined by " >> ".
    QString PathOf(RowId aid) const;

    // For tests and the bench: a snapshot from plain nodes and versions.
    static NotebookSnapshot Of(QVector<SnapshotNode> nodes, const QMultiHash<RowId, BodyKey> &versions = {});

private:
    void Index();
    QVector<SnapshotNode> m_nodes; // in AID order
    QHash<RowId, int> m_indexOf;
    QMultiHash<RowId, BodyKey> m_versions;
    RowId m_bin = 0; // 0: none
};

// One node that differs between the notebook and the copy.
struct NodeDifference {
    enum class Presence { Both, OnlyInNotebook, OnlyInCopy };
    // Which side changed the body (and its syntax) since they parted.
    enum class Body { Same, InNotebook, InCopy, OnBothSides };
    Presence presence = Presence::Both;
    RowId notebookAid = 0; // 0: only in the copy
    RowId copyAid = 0;     // 0: only in the notebook
    RowId copyParent = 0;  // the copy's PID of it
    QString notebookPath;  // where each side has it ("a >> b"); empty on the side that lacks it
    QString copyPath;
    bool renamed = false;
    bool moved = false;
    Body body = Body::Same;
    // In the notebook's recycle bin but changed in the copy outside it:
    // the merge takes it back out to the copy's place.
    bool takenOutOfBin = false;
};

// What differs, in the order a merge writes it: the nodes both have, the
// nodes only the notebook has, then the copy's own nodes with every parent
// before its children.
struct NotebookComparison {
    QVector<NodeDifference> differences;
    QHash<RowId, RowId> notebookAidOfCopyAid; // nodes both have (the recycle bins included)
    int count(NodeDifference::Presence presence) const;
    int count(NodeDifference::Body body) const;
};

NotebookComparison CompareNotebooks(const NotebookSnapshot &notebook, const NotebookSnapshot &copy);

// What a merge took, for the user.
struct MergeReport {
    QString copyPath;
    QString backupPath;           // the copy of the notebook made before the merge
    QString movedCopyTo;          // where the conflict copy went; empty when it stayed
    QString moveFailure;          // why it stayed
    QStringList added;            // paths of the copy's nodes added to the notebook
    QStringList takenFromCopy;    // bodies taken from the copy
    QStringList bothChanged;      // the notebook's body kept, the copy's a version
    QStringList takenOutOfBin;    // out of the notebook's recycle bin
    QStringList keptFromNotebook; // bodies the notebook changed, kept
    QStringList onlyInNotebook;   // nodes the copy lacks, kept
    QStringList renamedOrMoved;   // titles and places kept as the notebook has them
    // Every line the user reads, the marked nodes among them.
    QStringList Lines() const;
};

// The texts of one difference for a list: the kinds (renamed, moved,
// body changed and on which side) and the action the merge takes.
QString DifferenceText(const NodeDifference &difference);

} // namespace mp
