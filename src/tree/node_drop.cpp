// Moving a node with everything below it onto another node by Ctrl+drag.

#include "tree/notebook_tree_page.h"

#include "platform/failure.h"
#include "storage/u_dm.h"
#include "tree/tree_items.h"

using mp::Failure;

bool TNotebookTreePage::AcceptsDrop(QTreeWidgetItem *target) const
{
    QTreeWidgetItem *dragged = trevBooksDir->currentItem();
    if (!NodeData(dragged) || !NodeData(target))
        return false;
    // Top-level nodes (the recycle bin among them) stay where they are.
    if (!dragged->parent() || IsRecycleBin(dragged))
        return false;
    // Nothing goes into the bin this way, nor onto a node anywhere inside it.
    for (const QTreeWidgetItem *above = target; above; above = above->parent())
        if (IsRecycleBin(above))
            return false;
    if (target == dragged->parent())
        return false; // nothing would change
    // Never onto itself or below itself.
    for (const QTreeWidgetItem *above = target; above; above = above->parent())
        if (above == dragged)
            return false;
    return true;
}

bool TNotebookTreePage::AcceptsFolderDrop(QTreeWidgetItem *target) const
{
    // Below the nodes: a new top-level branch, once a notebook is shown.
    if (!target)
        return !NotebookTreeEmpty() && trevBooksDir->isEnabled();
    if (!NodeData(target) || !trevBooksDir->isEnabled())
        return false;
    // The recycle bin, and what lies in it, take no new nodes.
    for (const QTreeWidgetItem *above = target; above; above = above->parent())
        if (IsRecycleBin(above))
            return false;
    return true;
}

void TNotebookTreePage::DropCurrentNodeOn(QTreeWidgetItem *target)
{
    if (!target || !AcceptsDrop(target))
        return;
    QTreeWidgetItem *dragged = trevBooksDir->currentItem();
    QTreeWidgetItem *oldParent = dragged->parent();
    const mp::RowId movedId = NodeData(dragged)->AID;
    const bool targetShowsChildren = target->childCount() > 0;

    mp::DropMove move;
    move.node = ChosenNodeOf(dragged);
    move.target = ChosenNodeOf(target);
    move.markTargetAsFolder = !targetShowsChildren;
    move.emptiesParent = oldParent->childCount() == 1;
    try {
        // Committed before the tree changes, so a failure leaves both as they were.
        dm->Notebook().Drop(move);
    } catch (const Failure &failure) {
        dm->prompter().showMessage(tr(" 把节点 %1 移动到 %2 时发生错误, 保存失败 %3")
                                       .arg(dragged->text(0), target->text(0), failure.reasonLine()));
        return;
    }

    const QPersistentModelIndex targetHandle = trevBooksDir->handleOf(target);
    {
        // The moved node leaves the tree for a moment; the current node is
        // chosen below, so no node in between is shown.
        const QSignalBlocker blocker(trevBooksDir);
        if (targetShowsChildren && IsPlaceholder(target->child(0)))
            delete target->takeChild(0); // the branch reloads by count when expanded
        target->addChild(oldParent->takeChild(oldParent->indexOfChild(dragged)));
    }

    // Selecting the moved node shows it, so the target and its ancestors
    // open; a branch not loaded in full reloads in title order on the way.
    QList<QPersistentModelIndex> path;
    for (QTreeWidgetItem *node = target; node; node = node->parent())
        path.prepend(trevBooksDir->handleOf(node));
    for (const QPersistentModelIndex &handle : qAsConst(path)) {
        QTreeWidgetItem *node = trevBooksDir->itemOf(handle);
        if (node && !node->isExpanded())
            node->setExpanded(true); // events run while a branch loads
    }

    QTreeWidgetItem *moved = nullptr;
    if (QTreeWidgetItem *node = trevBooksDir->itemOf(targetHandle)) {
        for (int i = 0; i < node->childCount() && !moved; ++i) {
            const TNodeDataRec *record = NodeData(node->child(i));
            if (record && record->AID == movedId)
                moved = node->child(i);
        }
    }
    // Whatever node is current at the end is the one shown.
    if (moved)
        SelectNode(moved);
    else if (QTreeWidgetItem *current = trevBooksDir->currentItem())
        SelectNode(current);
    else
        trevBooksDirChange(nullptr);
}
