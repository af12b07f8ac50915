// Opening the branches down to a node and selecting it, as a user clicking
// through the tree would end up (the jump to a node).

#include "tree/notebook_tree_page.h"

#include "platform/failure.h"
#include "storage/u_dm.h"
#include "tree/tree_items.h"

#include <QHash>

namespace {

QTreeWidgetItem *childWithRow(QTreeWidget *tree, QTreeWidgetItem *parent, mp::RowId aid)
{
    const int count = parent ? parent->childCount() : tree->topLevelItemCount();
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem *child = parent ? parent->child(i) : tree->topLevelItem(i);
        const TNodeDataRec *record = NodeData(child);
        if (record && record->AID == aid)
            return child;
    }
    return nullptr;
}

} // namespace

bool TNotebookTreePage::RevealNode(const QVector<mp::RowId> &path)
{
    QTreeWidgetItem *reached = nullptr;
    bool found = !path.isEmpty();
    for (int level = 0; level < path.size(); ++level) {
        QTreeWidgetItem *node = childWithRow(trevBooksDir, reached, path.at(level));
        if (!node) {
            found = false;
            break;
        }
        reached = node;
        if (level + 1 == path.size())
            break;
        // The branch is loaded (or checked against the table) as an
        // expansion loads it; only the node at the end becomes current.
        const QPersistentModelIndex handle = trevBooksDir->handleOf(node);
        if (!node->isExpanded())
            LoadChildNodes(node);
        // Events run during a long load may have removed the node.
        node = trevBooksDir->itemOf(handle);
        if (!node) {
            reached = nullptr;
            found = false;
            break;
        }
        reached = node;
        const QSignalBlocker quiet(trevBooksDir);
        node->setExpanded(true);
    }
    if (reached) {
        trevBooksDir->scrollToItem(reached);
        SelectNode(reached);
    }
    return found;
}

// --- Coming back where the user left a notebook ------------------------------

namespace {

// A row node's place in the tree as the tree shows it.
bool showsNode(QTreeWidgetItem *item, const mp::ChosenNode &node)
{
    if (!item)
        return false;
    const mp::ChosenNode shown = TNotebookTreePage::ChosenNodeOf(item);
    return shown.aid == node.aid && shown.parent == node.parent && shown.title == node.title;
}

} // namespace

mp::NotebookPlace TNotebookTreePage::CurrentPlace() const
{
    mp::NotebookPlace place;
    if (QTreeWidgetItem *current = trevBooksDir->currentItem(); NodeData(current))
        place.selected = ChosenNodeOf(current);
    // Depth first, each branch before the branches it holds; a closed
    // branch's own open branches are not seen by the user and not kept.
    QVector<QTreeWidgetItem *> pending;
    for (int i = trevBooksDir->topLevelItemCount() - 1; i >= 0; --i)
        pending.append(trevBooksDir->topLevelItem(i));
    while (!pending.isEmpty() && place.expanded.size() < mp::NotebookPlaces::KeptBranches) {
        QTreeWidgetItem *item = pending.takeLast();
        if (!item->isExpanded() || !NodeData(item))
            continue;
        place.expanded.append(ChosenNodeOf(item));
        for (int i = item->childCount() - 1; i >= 0; --i)
            pending.append(item->child(i));
    }
    return place;
}

void TNotebookTreePage::KeepPlace()
{
    if (m_listedPath.isEmpty())
        return;
    try {
        mp::NotebookPlaces(dm->ParamDatabase()).Keep(m_listedPath, CurrentPlace());
    } catch (const mp::Failure &) {
        // Only a convenience: the notebook opens at its first node next time.
    }
}

bool TNotebookTreePage::RestorePlace(const mp::NotebookPlace &place)
{
    // The tree was just listed from the file: a branch opens again only where
    // it still stands as the user left it.
    QHash<mp::RowId, QPersistentModelIndex> opened;
    for (const mp::ChosenNode &branch : place.expanded) {
        QTreeWidgetItem *parent = nullptr;
        if (branch.parent != 0) {
            parent = trevBooksDir->itemOf(opened.value(branch.parent));
            if (!parent)
                continue; // its branch is gone or not opened
        }
        QTreeWidgetItem *node = childWithRow(trevBooksDir, parent, branch.aid);
        if (!showsNode(node, branch))
            continue;
        const QPersistentModelIndex handle = trevBooksDir->handleOf(node);
        if (!node->isExpanded())
            LoadChildNodes(node);
        // Events run during a long load may have removed the node.
        node = trevBooksDir->itemOf(handle);
        if (!node)
            continue;
        {
            const QSignalBlocker quiet(trevBooksDir);
            node->setExpanded(true);
        }
        opened.insert(branch.aid, handle);
    }
    if (!place.selected)
        return false;
    QVector<mp::RowId> path;
    try {
        if (dm->Notebook().IsStillNode(*place.selected))
            path = dm->Notebook().PathIds(place.selected->aid);
    } catch (const mp::Failure &) {
        path.clear(); // unreadable now: the first node is chosen
    }
    return !path.isEmpty() && RevealNode(path);
}

bool TNotebookTreePage::RestoreKeptPlace(const QString &path)
{
    std::optional<mp::NotebookPlace> place;
    try {
        place = mp::NotebookPlaces(dm->ParamDatabase()).Find(path);
    } catch (const mp::Failure &) {
        return false;
    }
    return place && RestorePlace(*place);
}
