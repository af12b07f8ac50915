// Opening the branches down to a node and selecting it, as a user clicking
// through the tree would end up (the jump to a node).

#include "tree/notebook_tree_page.h"

#include "tree/tree_items.h"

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
