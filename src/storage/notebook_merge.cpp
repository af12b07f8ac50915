/*
 * Compares two notebooks node by node and words what a merge does with each difference. Each side
 * first becomes a NotebookSnapshot, which keeps ids, titles and body keys but not the texts
 * themselves. CompareNotebooks then pairs the rows of both snapshots through NodeMatching, lets
 * bodyChange decide from the kept versions which side's text is the newer one, and returns the
 * differences with a map from copy rows to notebook rows. DifferenceText turns one difference into
 * a line for a list, and MergeReport::Lines turns the outcome of a merge into the text the user
 * reads.
 */
#include "storage/notebook_merge.h"

#include "platform/platform.h"
#include "storage/history_table.h"
#include "storage/notebook_statements.h"
#include "storage/sql.h"

#include <QCoreApplication>
#include <QPair>

#include <algorithm>
#include <utility>

namespace mp {

namespace {

using Presence = NodeDifference::Presence;
using Body = NodeDifference::Body;

// The context of this file's texts in the catalogue.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(NotebookMerge)
};

// Top-level rows have PID 0; the recycle bin's -1 counts as the top level.
RowId topLevelAsZero(RowId pid)
{
    // A row at -1 on one side and at 0 on the other therefore does not count as moved.
    return pid < 0 ? 0 : pid;
}

} // namespace

BodyKey BodyKey::of(const SqlRow &row, int column)
{
    // A NULL body keeps the default key, while a zero-length text gets null = false. The two
    // compare as different, yet both are empty(), which is what bodyChange and relatedBodies ask.
    if (row.isNull(column))
        return {};
    const QByteArrayView bytes = row.utf8(column);
    // The seed is fixed because keys from two snapshots are compared with each other: equal bytes
    // must give an equal hash on both sides.
    return {false, bytes.size(), qHash(bytes, size_t(0x6d696e74))};
}

NotebookSnapshot NotebookSnapshot::Read(SqlQuery &query)
{
    NotebookSnapshot snapshot;
    query.setSql(BookSql::SelectRowsToCompare);
    query.readEach([&snapshot](const SqlRow &row) {
        // Title and syntax are trimmed here, so blanks around them never make a node count as
        // renamed or changed.
        snapshot.m_nodes.append(
            {row.integer(0), row.integer(1), trimmed(row.text(2)), trimmed(row.text(3)), BodyKey::of(row, 4)});
    });
    const HistoryTable::Shape shape = HistoryTable::Read(query);
    // With any other shape m_versions stays empty. Two different bodies that both hold text then
    // count as changed on both sides, since nothing tells which is older.
    if (shape == HistoryTable::Shape::Tied || shape == HistoryTable::Shape::Untied) {
        query.setSql(shape == HistoryTable::Shape::Tied ? BookSql::SelectTiedVersionBodies
                                                        : BookSql::SelectUntiedVersionBodies);
        // One node may have many versions, hence the multi-hash: each insert adds a key under the
        // row id and replaces none.
        query.readEach(
            [&snapshot](const SqlRow &row) { snapshot.m_versions.insert(row.integer(0), BodyKey::of(row, 1)); });
    }
    snapshot.Index();
    return snapshot;
}

NotebookSnapshot NotebookSnapshot::Of(QVector<SnapshotNode> nodes, const QMultiHash<RowId, BodyKey> &versions)
{
    NotebookSnapshot snapshot;
    snapshot.m_nodes = std::move(nodes);
    snapshot.m_versions = versions;
    snapshot.Index();
    return snapshot;
}

// Has to run after m_nodes is filled and before any lookup: Node, and through it PathOf and
// LiesInRecycleBin, depends on m_indexOf. The index holds positions in m_nodes, so that vector
// must not be reordered afterwards.
void NotebookSnapshot::Index()
{
    m_indexOf.reserve(m_nodes.size());
    for (int i = 0; i < m_nodes.size(); ++i) {
        const SnapshotNode &node = m_nodes.at(i);
        m_indexOf.insert(node.aid, i);
        // Only a top-level row can be the bin, and the first one found stays it; a node with the
        // same title deeper in the tree is an ordinary node.
        if (m_bin == 0 && node.pid <= 0 && sameName(node.title, BookSql::RecycleBinTitle))
            m_bin = node.aid;
    }
}

// Returns null for an id without a row. That ends the walks up the parents, at the top level as
// well as at a parent that is missing. The pointer leads into m_nodes and is good only while the
// snapshot lives.
const SnapshotNode *NotebookSnapshot::Node(RowId aid) const
{
    const auto found = m_indexOf.constFind(aid);
    return found == m_indexOf.cend() ? nullptr : &m_nodes.at(*found);
}

bool NotebookSnapshot::LiesInRecycleBin(RowId aid) const
{
    QSet<RowId> seen; // a damaged file may hold a loop of parents
    for (const SnapshotNode *node = Node(aid); node && !seen.contains(node->aid); node = Node(node->pid)) {
        // Without the test for 0, a row with id 0 would pass for the bin in a notebook that has
        // none.
        if (node->aid == m_bin && m_bin != 0)
            return true;
        seen.insert(node->aid);
    }
    return false;
}

// Walks from the row upwards and puts each title in front: row 5 "b" under row 3 "a" under 0 gives
// "a >> b". In a loop of parents each title appears once.
QString NotebookSnapshot::PathOf(RowId aid) const
{
    QStringList titles;
    QSet<RowId> seen;
    for (const SnapshotNode *node = Node(aid); node && !seen.contains(node->aid); node = Node(node->pid)) {
        titles.prepend(node->title);
        seen.insert(node->aid);
    }
    return joinedPath(titles);
}

namespace {

// Pairs each copy node with the notebook node it is, if any: by row id
// (while the title is the same or the bodies tell it is one node), then by
// title under the same parent, then by the whole path.
class NodeMatching {
public:
    NodeMatching(const NotebookSnapshot &notebook, const NotebookSnapshot &copy) : m_notebook(notebook), m_copy(copy)
    {
        // The bins are paired whatever their row ids are, and before all else, so that the next
        // pass can leave them out on both sides.
        if (notebook.RecycleBin() != 0 && copy.RecycleBin() != 0)
            pair(copy.RecycleBin(), notebook.RecycleBin());
        for (const SnapshotNode &node : copy.Nodes()) {
            const SnapshotNode *mine = notebook.Node(node.aid);
            // The same title under the same row id is enough, even when the bodies differ. If row
            // 12 is "x" here and "y" in the copy with unrelated texts, they stay two nodes.
            if (mine && !m_matched.contains(mine->aid) && !isBin(*mine, notebook) && !isBin(node, copy)
                && (mine->title == node.title || relatedBodies(*mine, node)))
                pair(node.aid, mine->aid);
        }
        // Must follow the pass by row id, because it lists just the rows still unpaired. Parents
        // come first so that a parent's pairing is settled when its child is looked up by place.
        OrderCopyTopDown();
        QHash<QPair<RowId, QString>, RowId> unmatchedByPlace;
        QHash<QString, RowId> unmatchedByPath;
        for (const SnapshotNode &mine : notebook.Nodes()) {
            if (m_matched.contains(mine.aid))
                continue;
            // Of several unpaired siblings with one title, the last one replaces the others in
            // both tables, so only that row can still be found.
            unmatchedByPlace.insert({topLevelAsZero(mine.pid), mine.title}, mine.aid);
            unmatchedByPath.insert(notebook.PathOf(mine.aid), mine.aid);
        }
        for (const RowId aid : std::as_const(m_copyTopDown)) {
            if (m_notebookOf.contains(aid))
                continue;
            const SnapshotNode &node = *copy.Node(aid);
            RowId mine = unmatchedByPlace.value({NotebookParentOf(node.pid), node.title}, 0);
            // Paired rows are not taken out of the tables, so each hit is checked against
            // m_matched; otherwise two copy nodes could claim one notebook row.
            if (mine == 0 || m_matched.contains(mine))
                mine = unmatchedByPath.value(copy.PathOf(aid), 0);
            if (mine != 0 && !m_matched.contains(mine))
                pair(aid, mine);
        }
    }

    // The notebook's row for the copy's parent id: 0 at the top level or
    // when the copy's parent is not a node the notebook has.
    RowId NotebookParentOf(RowId copyPid) const { return copyPid <= 0 ? 0 : m_notebookOf.value(copyPid, 0); }
    const QHash<RowId, RowId> &NotebookOf() const { return m_notebookOf; }
    bool Matched(RowId notebookAid) const { return m_matched.contains(notebookAid); }
    // The copy's rows not paired by row id, every parent before its children.
    const QVector<RowId> &CopyTopDown() const { return m_copyTopDown; }

private:
    static bool isBin(const SnapshotNode &node, const NotebookSnapshot &side) { return node.aid == side.RecycleBin(); }
    // One row id with two titles is one node renamed only when its body
    // says so (the same text, or one side's text among the other's
    // versions): both sides give a new node the same next row id.
    bool relatedBodies(const SnapshotNode &mine, const SnapshotNode &theirs) const
    {
        // Two empty bodies are equal but prove nothing, since any new node starts out empty.
        if (mine.body.empty() || theirs.body.empty())
            return false;
        return mine.body == theirs.body || m_notebook.HasVersion(mine.aid, theirs.body)
               || m_copy.HasVersion(theirs.aid, mine.body);
    }
    // The map and the set must change together. Callers check m_matched first, which keeps the
    // pairing one to one.
    void pair(RowId copyAid, RowId notebookAid)
    {
        m_notebookOf.insert(copyAid, notebookAid);
        m_matched.insert(notebookAid);
    }
    // Only the nodes not paired by row id need an order: by their depth,
    // so every parent comes before its children.
    void OrderCopyTopDown()
    {
        QVector<QPair<int, RowId>> byDepth;
        const int most = int(m_copy.Nodes().size());
        for (const SnapshotNode &node : m_copy.Nodes()) {
            if (m_notebookOf.contains(node.aid))
                continue;
            int depth = 0;
            // Counts the ancestors, paired ones included: a top-level row has depth 0, its child
            // 1, its grandchild 2.
            for (const SnapshotNode *up = m_copy.Node(node.pid); up && depth <= most; up = m_copy.Node(up->pid))
                ++depth; // a loop of parents ends at the count of nodes
            byDepth.append({depth, node.aid});
        }
        // The stable sort keeps rows of one depth in the order of the snapshot.
        std::stable_sort(byDepth.begin(), byDepth.end(),
                         [](const QPair<int, RowId> &a, const QPair<int, RowId> &b) { return a.first < b.first; });
        m_copyTopDown.reserve(byDepth.size());
        for (const auto &entry : std::as_const(byDepth))
            m_copyTopDown.append(entry.second);
    }

    const NotebookSnapshot &m_notebook;
    const NotebookSnapshot &m_copy;
    QHash<RowId, RowId> m_notebookOf;
    QSet<RowId> m_matched;
    QVector<RowId> m_copyTopDown;
};

// Which side changed a body both sides have, the history as ancestry.
Body bodyChange(const NotebookSnapshot &notebook, const SnapshotNode &mine, const NotebookSnapshot &copy,
                const SnapshotNode &theirs)
{
    if (mine.body == theirs.body && mine.syntax == theirs.syntax)
        return Body::Same;
    // The notebook is asked first, so when each side's body is among the other's versions, the
    // notebook's counts as the newer one.
    if (mine.body != theirs.body) {
        // An empty body is what a new node starts with: nothing of it is lost.
        if (notebook.HasVersion(mine.aid, theirs.body) || theirs.body.empty())
            return Body::InNotebook;
        if (copy.HasVersion(theirs.aid, mine.body) || mine.body.empty())
            return Body::InCopy;
    }
    // Also reached when the bodies are equal and only the syntax differs: the versions carry no
    // syntax, so they cannot tell which side changed it.
    return Body::OnBothSides;
}

} // namespace

NotebookComparison CompareNotebooks(const NotebookSnapshot &notebook, const NotebookSnapshot &copy)
{
    const NodeMatching matching(notebook, copy);
    NotebookComparison comparison;
    comparison.notebookAidOfCopyAid = matching.NotebookOf();
    // The reverse of the matching's map; no entry is lost, as each notebook row is paired at most
    // once.
    QHash<RowId, RowId> copyOf;
    for (auto it = matching.NotebookOf().cbegin(); it != matching.NotebookOf().cend(); ++it)
        copyOf.insert(it.value(), it.key());
    // Nodes both sides have and nodes only the notebook has come out mixed, in the notebook's row
    // order.
    for (const SnapshotNode &mine : notebook.Nodes()) {
        if (mine.aid == notebook.RecycleBin())
            continue;
        NodeDifference difference;
        difference.notebookAid = mine.aid;
        const auto theirsAid = copyOf.constFind(mine.aid);
        if (theirsAid == copyOf.cend()) {
            difference.presence = Presence::OnlyInNotebook;
            difference.notebookPath = notebook.PathOf(mine.aid);
            comparison.differences.append(difference);
            continue;
        }
        const SnapshotNode &theirs = *copy.Node(*theirsAid);
        difference.copyAid = theirs.aid;
        difference.copyParent = theirs.pid;
        difference.renamed = mine.title != theirs.title;
        // NotebookParentOf gives 0 both for the top level and for a parent the notebook lacks. The
        // second test tells them apart: a node at the top level here but under a copy-only folder
        // there has moved.
        difference.moved = topLevelAsZero(mine.pid) != matching.NotebookParentOf(theirs.pid)
                           || (theirs.pid > 0 && !matching.NotebookOf().contains(theirs.pid));
        difference.body = bodyChange(notebook, mine, copy, theirs);
        // Needs difference.body, so it comes after bodyChange. A node binned here and unchanged in
        // the copy stays in the bin.
        difference.takenOutOfBin = difference.body == Body::InCopy && notebook.LiesInRecycleBin(mine.aid)
                                   && !copy.LiesInRecycleBin(theirs.aid);
        if (difference.renamed || difference.moved || difference.body != Body::Same) {
            difference.notebookPath = notebook.PathOf(mine.aid); // for the few that differ only
            difference.copyPath = copy.PathOf(theirs.aid);
            comparison.differences.append(difference);
        }
    }
    for (const RowId aid : matching.CopyTopDown()) {
        // The list was made before the passes by title and path, so it still holds nodes that were
        // paired there.
        if (matching.NotebookOf().contains(aid))
            continue;
        NodeDifference difference;
        difference.presence = Presence::OnlyInCopy;
        difference.copyAid = aid;
        difference.copyParent = copy.Node(aid)->pid;
        difference.copyPath = copy.PathOf(aid);
        comparison.differences.append(difference);
    }
    return comparison;
}

// Counts listed differences only: for Presence::Both that is the shared nodes that differ, not all
// shared nodes.
int NotebookComparison::count(NodeDifference::Presence presence) const
{
    return int(std::count_if(differences.cbegin(), differences.cend(),
                             [presence](const NodeDifference &d) { return d.presence == presence; }));
}

int NotebookComparison::count(NodeDifference::Body body) const
{
    return int(std::count_if(differences.cbegin(), differences.cend(), [body](const NodeDifference &d) {
        // Nodes on one side only keep the default body Same, so without the presence test they
        // would be counted as Same.
        return d.presence == Presence::Both && d.body == body;
    }));
}

QString DifferenceText(const NodeDifference &difference)
{
    switch (difference.presence) {
    case Presence::OnlyInCopy:
        return Text::tr("只在副本中: 添加到本库");
    case Presence::OnlyInNotebook:
        return Text::tr("只在本库中 (副本中已删除或本库新增): 保留");
    case Presence::Both:
        break;
    }
    QStringList parts;
    if (difference.renamed)
        parts << Text::tr("改名: 保留本库的标题");
    if (difference.moved)
        parts << (difference.takenOutOfBin ? Text::tr("在本库的回收站中, 副本中改过: 取回到副本中的位置")
                                           : Text::tr("移动: 保留本库的位置"));
    switch (difference.body) {
    case Body::Same:
        break;
    case Body::InNotebook:
        parts << Text::tr("正文在本库中改过: 保留本库的正文");
        break;
    case Body::InCopy:
        parts << Text::tr("正文在副本中改过: 取副本的正文");
        break;
    case Body::OnBothSides:
        parts << Text::tr("正文两边都改过: 保留本库的正文, 副本的正文存为历史版本");
        break;
    }
    // A node renamed here whose body changed in the copy gets two parts, joined by "; ".
    return parts.join(QStringLiteral("; "));
}

QStringList MergeReport::Lines() const
{
    QStringList lines;
    lines << Text::tr("已合并冲突副本: %1").arg(copyPath);
    lines << Text::tr("合并前的备份: %1").arg(backupPath);
    // An empty list prints nothing, not even its heading. Three paths give the heading with 3 in
    // place of %1, then three indented lines.
    const auto section = [&lines](const char *title, const QStringList &paths) {
        if (paths.isEmpty())
            return;
        lines << Text::tr(title).arg(paths.size());
        for (const QString &path : paths)
            lines << QStringLiteral("    ") + path;
    };
    // The headings reach tr through a variable, so the macro marks them for translation. Its
    // context must equal the one declared in Text, or the lookup finds no translation.
    section(QT_TRANSLATE_NOOP("NotebookMerge", "从副本添加的节点 (%1):"), added);
    section(QT_TRANSLATE_NOOP("NotebookMerge", "取副本正文的节点 (%1):"), takenFromCopy);
    section(QT_TRANSLATE_NOOP("NotebookMerge", "[两边都改过] 保留本库的正文, 副本的正文存为历史版本 (%1):"),
            bothChanged);
    section(QT_TRANSLATE_NOOP("NotebookMerge", "从回收站取回的节点 (%1):"), takenOutOfBin);
    section(QT_TRANSLATE_NOOP("NotebookMerge", "保留本库正文的节点 (%1):"), keptFromNotebook);
    section(QT_TRANSLATE_NOOP("NotebookMerge", "副本中没有, 保留的节点 (%1):"), onlyInNotebook);
    section(QT_TRANSLATE_NOOP("NotebookMerge", "标题或位置不同, 保留本库的 (%1):"), renamedOrMoved);
    if (!movedCopyTo.isEmpty())
        lines << Text::tr("冲突副本已移到: %1").arg(movedCopyTo);
    else
        lines << Text::tr("冲突副本未能移走: %1").arg(moveFailure);
    return lines;
}

} // namespace mp
