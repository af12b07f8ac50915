/*
 * Carries a finished comparison of a notebook and a copy of it into the notebook, and fills a
 * report of what was done. Write makes two passes over the differences: nodes found only in the
 * copy are added first, then the nodes on both sides get their bodies and their way out of the bin
 * settled. Bodies that lose are kept as versions through the history store where it applies. No
 * commit is made here.
 */
#include "storage/merge_writer.h"

#include "storage/bound_statements.h"
#include "storage/node_history_store.h"
#include "storage/notebook_statements.h"
#include "storage/read_only_notebook.h"
#include "storage/recycle_origins.h"

#include <QCoreApplication>

namespace mp {

namespace {

using Presence = NodeDifference::Presence;
using Body = NodeDifference::Body;

// An update of one row that must change exactly that row.
void writeOne(SqlQuery &query, const QString &sql, NamedValues values)
{
    exec(query, sql, values);
    // An update that matches no row is no error to the database, so the count is the one sign that
    // the node is gone; 0 rows throws here.
    if (query.rowsAffected() != 1)
        throw Failure(
            QCoreApplication::translate("NotebookMerge", "合并改动了 %1 行而不是一行: 这一行已不在笔记本文件中")
                .arg(query.rowsAffected()));
}

} // namespace

MergeWriter::MergeWriter(SqlQuery &query, NodeHistoryStore &history, ReadOnlyNotebook &copy,
                         std::function<RowId()> lastInsertAid)
    : m_query(query), m_history(history), m_copy(copy), m_lastInsertAid(std::move(lastInsertAid))
{
}

void MergeWriter::Write(const NotebookComparison &comparison, const NotebookSnapshot &notebook, const QDateTime &now,
                        MergeReport &report)
{
    // The copy's own nodes first (parents before children), so a node of
    // the notebook taken out of its bin may go below one of them.
    QHash<RowId, RowId> notebookAidOf = comparison.notebookAidOfCopyAid;
    // Captures the map by reference, so it also finds nodes added during the first pass. Top-level
    // parents and parents without a counterpart both give 0, the top level.
    const auto parentInNotebook = [&notebookAidOf](RowId copyPid) {
        return copyPid <= 0 ? RowId(0) : notebookAidOf.value(copyPid, 0);
    };
    for (const NodeDifference &difference : comparison.differences) {
        if (difference.presence != Presence::OnlyInCopy)
            continue;
        // Relies on parents coming before their children in the differences: if copy node 5 goes
        // in as 40, a later node whose copyParent is 5 is put below 40.
        notebookAidOf.insert(difference.copyAid, AddCopyNode(difference, parentInNotebook(difference.copyParent)));
        report.added << difference.copyPath;
    }
    for (const NodeDifference &difference : comparison.differences) {
        if (difference.presence == Presence::OnlyInNotebook) {
            report.onlyInNotebook << difference.notebookPath;
            continue;
        }
        if (difference.presence != Presence::Both)
            continue;
        switch (difference.body) {
        case Body::Same:
            break;
        case Body::InNotebook:
            report.keptFromNotebook << difference.notebookPath;
            break;
        case Body::InCopy:
            TakeCopyBody(difference.notebookAid, difference.copyAid, notebook, now);
            report.takenFromCopy << difference.notebookPath;
            break;
        // The notebook's body stays in place, and the copy's is stored as a version dated `now`,
        // so both texts remain.
        case Body::OnBothSides: {
            const StoredBody theirs = m_copy.Body(difference.copyAid);
            m_history.KeepGiven(difference.notebookAid, NodeHistoryStore::StoredTime(now), theirs.syntax,
                                theirs.body.toString());
            report.bothChanged << difference.notebookPath;
            break;
        }
        }
        if (difference.takenOutOfBin) {
            RowId parent = parentInNotebook(difference.copyParent);
            // The counterpart of the copy's parent may itself be in the notebook's bin; the node
            // would then land in the bin again, so it goes to the top level.
            if (parent != 0 && notebook.LiesInRecycleBin(parent))
                parent = 0;
            TakeOutOfBin(difference.notebookAid, parent);
            report.takenOutOfBin << difference.copyPath;
        } else if (difference.renamed || difference.moved) {
            // Reported only: the notebook's own title and place stand, and nothing is written for
            // them.
            report.renamedOrMoved << QStringLiteral("%1  <>  %2").arg(difference.notebookPath, difference.copyPath);
        }
    }
}

// Inserted with the folder flag 0 even when it has children; the first child added below it sets
// the flag through MarkFolder.
RowId MergeWriter::AddCopyNode(const NodeDifference &difference, RowId parent)
{
    const SnapshotNode &node = *m_copy.Snapshot().Node(difference.copyAid);
    const StoredBody body = m_copy.Body(node.aid);
    exec(m_query, BookSql::InsertImportedNode,
         {{"P", parent}, {"I", 0}, {"D", node.title}, {"C", body.body}, {"S", body.syntax}});
    const RowId added = m_lastInsertAid();
    if (parent > 0)
        MarkFolder(parent);
    // The versions keep the times they were saved at in the copy and move to the node's new id.
    if (m_history.CanKeep())
        for (const StoredVersion &version : m_copy.Versions(node.aid))
            m_history.KeepGiven(added, version.savedAt, version.syntax, version.body);
    return added;
}

// Keep is given just the id and the time, so it has to run while the row still holds the old body.
// An empty body makes no version.
void MergeWriter::TakeCopyBody(RowId aid, RowId copyAid, const NotebookSnapshot &notebook, const QDateTime &now)
{
    // As a save does: the body it replaces stays as a version.
    if (!notebook.Node(aid)->body.empty() && m_history.CanKeep())
        m_history.Keep(aid, now);
    const StoredBody theirs = m_copy.Body(copyAid);
    writeOne(m_query, BookSql::SaveBody, {{"C", theirs.body}, {"S", theirs.syntax}, {"AID", aid}});
}

// The parent is written first through writeOne, so a node that is gone throws before its versions
// and its remembered origin are touched.
void MergeWriter::TakeOutOfBin(RowId aid, RowId parent)
{
    writeOne(m_query, BookSql::SetParent, {{"P", parent}, {"A", aid}});
    m_history.Follow(aid);
    RecycleOrigins(m_query).Forget(aid);
    if (parent > 0)
        MarkFolder(parent);
}

void MergeWriter::MarkFolder(RowId parent)
{
    // The number of rows changed is not checked, so repeating this for each child of one parent
    // raises no error.
    exec(m_query, BookSql::SetIsDir, {{"A", parent}});
}

} // namespace mp
