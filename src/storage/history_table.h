#pragma once
// The notebook's table of node versions (MINTPAGE_NODE_HISTORY): whether
// the file's table of that name is the program's own, and bringing it up to
// date. Another program may have made a table or view of that name: the
// program then keeps no versions in that file and leaves it as it is.

#include <QString>

namespace mp {

class SqlQuery;

class HistoryTable {
public:
    enum class Shape {
        Missing, // no table yet: the first version creates it
        Untied,  // ours, made before versions kept their node's parent and title
        Tied,    // ours
        Foreign, // a table or view of that name that is not ours
    };

    // Reads the shape in the query's transaction; `why` gets the reason for a foreign one.
    static Shape Read(SqlQuery &query, QString *why = nullptr);
    // Makes a missing or untied table the current one (statements on the
    // query's transaction, no commit). Nothing for a foreign one.
    static Shape Prepare(SqlQuery &query, Shape shape);
    static bool Usable(Shape shape) { return shape != Shape::Foreign; }
};

} // namespace mp
