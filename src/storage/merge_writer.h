#pragma once
// Writes a conflict copy's changes into the notebook, inside the caller's
// write transaction on the notebook (the copy itself is only read): the
// copy's own nodes are added under their parents with their history, a
// body the copy alone changed is taken (the notebook's becomes a version),
// a body both changed stays the notebook's and the copy's becomes a
// version, and a node the notebook put into its recycle bin while the copy
// changed it comes back out.

#include "storage/notebook_merge.h"

#include <QDateTime>

#include <functional>

namespace mp {

class NodeHistoryStore;
class ReadOnlyNotebook;
class SqlQuery;

class MergeWriter {
public:
    MergeWriter(SqlQuery &query, NodeHistoryStore &history, ReadOnlyNotebook &copy,
                std::function<RowId()> lastInsertAid);
    // Writes what the comparison of the notebook (as `notebook` holds it
    // now) with the copy found; the report lists what was taken.
    void Write(const NotebookComparison &comparison, const NotebookSnapshot &notebook, const QDateTime &now,
               MergeReport &report);

private:
    RowId AddCopyNode(const NodeDifference &difference, RowId parent);
    void TakeCopyBody(RowId aid, RowId copyAid, const NotebookSnapshot &notebook, const QDateTime &now);
    void TakeOutOfBin(RowId aid, RowId parent);
    void MarkFolder(RowId parent);

    SqlQuery &m_query;
    NodeHistoryStore &m_history;
    ReadOnlyNotebook &m_copy;
    std::function<RowId()> m_lastInsertAid;
};

} // namespace mp
