#pragma once
// Where each node in the recycle bin came from, so that it can be put back
// under the parent it left: the notebook's table MINTPAGE_RECYCLE_ORIGIN,
// read and written inside the caller's transaction. Another program may
// have made a table or view of that name: the program then remembers
// nothing in that file and leaves it as it is.

#include "storage/row_id.h"

#include <QString>

#include <optional>

namespace mp {

class SqlQuery;

struct RecycleOrigin {
    QString nodeTitle;   // the node's title when it moved in, as stored
    RowId parent = 0;    // the parent it left; 0 (or -1) at the top level
    QString parentTitle; // that parent's title then, as stored
};

class RecycleOrigins {
public:
    // Reads what the file holds under the table's name.
    explicit RecycleOrigins(SqlQuery &query);

    // Before the node moves into the bin: its parent and title as they are
    // (the table is made when it is missing).
    void Remember(RowId node);
    // What was remembered for the node; none when nothing was.
    std::optional<RecycleOrigin> Find(RowId node);
    void Forget(RowId node);
    // Every node below the bin, before the rows go.
    void ForgetBelow(RowId bin);
    // After the program's own rename of a node: the nodes that left it know its new title.
    void FollowRename(RowId node);
    // What is remembered of rows that are gone.
    void DropOrphans();

private:
    enum class Shape { Missing, Ours, Foreign };
    // Runs a statement taking the row as its one parameter.
    void Run(const QString &sql, const QString &parameter, RowId id);

    SqlQuery &m_query;
    Shape m_shape = Shape::Missing;
};

} // namespace mp
