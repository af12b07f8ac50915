#pragma once
// The nodes of a branch read for printing and for a page: each node with
// its path, syntax and body, the node first, then its children in the order
// the tree lists them, each followed by its own branch. Only the walk runs
// statements; what is made of each node is the caller's.

#include "storage/sql.h"

#include <QSet>
#include <QString>
#include <functional>

namespace mp {

struct NodeSection {
    qint64 id = 0;
    QString title;
    QString path;   // titles from the top level down ("a >> b >> c")
    QString syntax; // as stored, trimmed
    QString body;
    int depth = 0; // 0 for the node the walk starts at
};

// The titles from the top level down to a node with `title` under
// `parentId`, read upwards through the parents (a loop of parents in a
// damaged file ends them).
QStringList NodeTitles(SqlQuery &query, qint64 parentId, const QString &title);
// The same joined as the tree's path label.
QString NodePath(SqlQuery &query, qint64 parentId, const QString &title);

class BranchSections {
public:
    // Runs on the connection's transaction, which must be set.
    explicit BranchSections(SqlConnection &connection);

    // Hands each node to `visit` as it is read, one body in memory at a
    // time; with `wholeBranch` false only the node itself. Returns how many
    // nodes were handed on (0 when the node is not in the file). The reads
    // end their transaction before this returns. Throws mp::Failure.
    int walk(qint64 nodeId, bool wholeBranch, const std::function<void(const NodeSection &)> &visit);

private:
    QString body(qint64 id);
    void visitChildren(qint64 parentId, const QString &parentPath, int depth,
                       const std::function<void(const NodeSection &)> &visit, int &count);

    SqlConnection &m_connection;
    SqlQuery m_query;
    QSet<qint64> m_walked; // a loop of parents in a damaged file is walked once
};

} // namespace mp
