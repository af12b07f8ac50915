// What the tree frame answers the other frames: the selection the editor
// edits and saves, the search page's state, the node commands' states and
// the trees' font.

#include "tree/u_Frame_Dir_Sturcture.h"

#include "editor/u_frame_SynEditor.h"
#include "platform/failure.h"
#include "storage/u_dm.h"
#include "tree/tree_items.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QStackedWidget>

namespace {

// The selected node of a tree: its current item when that is selected, else
// the first selected one.
QTreeWidgetItem *selectedNode(const QTreeWidget *tree)
{
    // A tree's current item can be left unselected, for instance after a Ctrl-click, so it counts
    // only while it is selected.
    QTreeWidgetItem *item = tree->currentItem();
    if (item && item->isSelected())
        return item;
    // Null means that nothing is selected; SelectedTitle() and SelectionIs() both check for it.
    const QList<QTreeWidgetItem *> items = tree->selectedItems();
    return items.isEmpty() ? nullptr : items.first();
}

// Keeps a widget over the viewport of a tree, shown while the tree is empty.
class HintOverEmptyTree : public QObject {
public:
    // The hint is the QObject parent, so this object and its connections and event filter go away
    // together with the hint.
    HintOverEmptyTree(QWidget *hint, QTreeWidget *tree) : QObject(hint), m_hint(hint), m_model(tree->model())
    {
        // Reparenting makes viewport coordinates valid for the hint, but Qt also hides a widget
        // whose parent changes. The update() at the end of the constructor is what shows it over a
        // tree that is empty from the start.
        hint->setParent(tree->viewport());
        // The two signals have the same signature, which lets one list hold both. A reset emits
        // neither of them, so modelReset needs its own connection.
        for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            connect(m_model, signal, this, &HintOverEmptyTree::update);
        connect(m_model, &QAbstractItemModel::modelReset, this, &HintOverEmptyTree::update);
        // A resize of the viewport does not resize its child widgets, and no layout holds the
        // hint, so the resize event is watched instead.
        tree->viewport()->installEventFilter(this);
        update();
    }

protected:
    // The event is passed on to the base class and not swallowed, so the viewport still handles
    // its own resize.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The hint covers the viewport at every size.
        if (m_hint && watched == m_hint->parentWidget() && event->type() == QEvent::Resize)
            m_hint->setGeometry(m_hint->parentWidget()->rect());
        return QObject::eventFilter(watched, event);
    }

private:
    void update()
    {
        // Also runs while the tree is being destroyed (its model resets):
        // only the model and the hint itself are asked, and either may be gone.
        if (!m_hint || !m_model || !m_hint->parentWidget())
            return;
        m_hint->setGeometry(m_hint->parentWidget()->rect());
        // rowCount() without a parent counts top-level rows only: one top-level node hides the
        // hint, whether or not it has children.
        m_hint->setVisible(m_model->rowCount() == 0);
    }

    // QPointer turns null when its object is destroyed, which is what the checks in update() and
    // eventFilter() rely on.
    QPointer<QWidget> m_hint;
    QPointer<QAbstractItemModel> m_model;
};

} // namespace

std::optional<QString> TfraDirAndSearch::SelectedTitle() const
{
    // Both pages go through the same helper, so the answer follows the page in front and ignores a
    // selection left on the other one.
    const QTreeWidgetItem *node = selectedNode(SearchPageShown() ? trevContentSearch : trevBooksDir);
    if (!node)
        return std::nullopt;
    // A node with an empty title gives an empty string, which is different from nullopt for no
    // node.
    return node->text(0);
}

// The origin must match in its list as well as its row: an origin with row id 7 from the notebook
// tree is not the selection while body hit 7 is selected on the search page.
bool TfraDirAndSearch::SelectionIs(const mp::BodyOrigin &origin) const
{
    using List = mp::BodyOrigin::List;
    if (!SearchPageShown()) {
        // NodeData() is null for a placeholder child, so selecting one matches no origin.
        const TNodeDataRec *node = NodeData(selectedNode(trevBooksDir));
        return origin.list == List::NotebookTree && node && node->AID == origin.aid;
    }
    QTreeWidgetItem *hit = selectedNode(trevContentSearch);
    if (!hit)
        return false;
    if (BodySearchChosen()) {
        const TNodeDataRec *result = NodeData(hit);
        return origin.list == List::BodyHit && result && result->AID == origin.aid;
    }
    // A title hit stands for every row of its title: the same-title list,
    // while shown, says which one; else the first row of the title.
    if (m_links.editor && m_links.editor->SameTitleListShown()) {
        // While the same-title list is shown it alone decides. With no row selected in it the
        // answer is false; the title comparison below is not tried.
        const std::optional<mp::RowId> entry = m_links.editor->SelectedSameTitleRow();
        return origin.list == List::SameTitleEntry && entry && *entry == origin.aid;
    }
    // A title hit has no record and so no row id to compare. Both titles go through nameKey(), so
    // two spellings with the same key count as one title.
    return origin.list == List::TitleHit && mp::nameKey(hit->text(0)) == mp::nameKey(origin.title);
}

bool TfraDirAndSearch::SearchPageShown() const
{
    return pagcDirSearch->currentWidget() == tabsSearch;
}

bool TfraDirAndSearch::NotebookTreeShown() const
{
    return pagcDirSearch->currentWidget() == tabsDir;
}

bool TfraDirAndSearch::BodySearchChosen() const
{
    // Only the box's text is turned into a key; the constant is compared as it stands, so it must
    // already be in key form.
    return mp::nameKey(combSearchType->currentText()) == BodySearchType;
}

QString TfraDirAndSearch::SearchText() const
{
    return edibSearchText->text();
}

void TfraDirAndSearch::SetTreesEnabled(bool enabled)
{
    trevBooksDir->setEnabled(enabled);
    trevContentSearch->setEnabled(enabled);
}

void TfraDirAndSearch::FocusTree()
{
    (SearchPageShown() ? trevContentSearch : trevBooksDir)->setFocus();
}

bool TfraDirAndSearch::NotebookTreeEmpty() const
{
    return trevBooksDir->topLevelItemCount() == 0;
}

void TfraDirAndSearch::SetTreeFontSize(int pointSize)
{
    // The casts give the list one element type, since the two trees are of different classes.
    for (QWidget *tree : {static_cast<QWidget *>(trevBooksDir), static_cast<QWidget *>(trevContentSearch)}) {
        QFont font = tree->font();
        font.setPointSize(pointSize);
        tree->setFont(font);
    }
}

TSelectedNodeState TfraDirAndSearch::SelectedNodeState() const
{
    TSelectedNodeState state;
    // This is the current item, selected or not, unlike selectedNode(). Without one the state
    // keeps its default values.
    const QTreeWidgetItem *node = trevBooksDir->currentItem();
    if (!node)
        return state;
    state.selected = true;
    state.isRecycleBin = IsRecycleBin(node);
    // For a top-level node the parent is null, and IsRecycleBin() is asked with that null.
    state.parentIsRecycleBin = IsRecycleBin(node->parent());
    state.isTopLevel = !node->parent();
    // A placeholder child counts here like any other child.
    state.hasChildren = node->childCount() > 0;
    state.treeReady = trevBooksDir->isEnabled() && trevBooksDir->topLevelItemCount() > 0;
    return state;
}

void TfraDirAndSearch::SetTreeColours(const QColor &paper, const QColor &text)
{
    for (QWidget *tree : {static_cast<QWidget *>(trevBooksDir), static_cast<QWidget *>(trevContentSearch)}) {
        // The tree's own palette is copied and changed, so the roles not named here keep their
        // colours. Without a colour group, setColor() covers the active, inactive and disabled
        // states, so a disabled tree gets the same text colour.
        QPalette palette = tree->palette();
        palette.setColor(QPalette::Base, paper);
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            palette.setColor(role, text);
        tree->setPalette(palette);
    }
}

void TfraDirAndSearch::MakeFirstNodeCurrent()
{
    if (trevBooksDir->topLevelItemCount() > 0)
        trevBooksDir->setCurrentItem(trevBooksDir->topLevelItem(0));
}

void TfraDirAndSearch::SetCommandGate(const std::function<bool(TNodeCommand)> &gate)
{
    // The function is copied, so whatever it captures by reference or pointer has to outlive its
    // use by the frame.
    m_commandGate = gate;
}

void TfraDirAndSearch::RunNodeCommand(TNodeCommand command)
{
    // There is no default branch, so a compiler that checks switches over enums can report a new
    // command that is not handled here.
    switch (command) {
    case TNodeCommand::AddSameLevelNode:
        AddSameLevelNode();
        break;
    case TNodeCommand::AddSubNode:
        AddSubNode();
        break;
    case TNodeCommand::ChangeNodeName:
        ChangeNodeNameSyntax();
        break;
    case TNodeCommand::MoveToRecycle:
        MoveNodeToRecycle();
        break;
    }
}

void TfraDirAndSearch::SetNodeCommandsEnabled(bool addSameLevel, bool addSub, bool changeName, bool moveToRecycle)
{
    meniAddSameLevelNode->setEnabled(addSameLevel);
    meniAddSubNode->setEnabled(addSub);
    meniChangeNodeName->setEnabled(changeName);
    meniMoveToRecycle->setEnabled(moveToRecycle);
}

void TfraDirAndSearch::ShowRecycleBinCommands(bool show)
{
    // The separator follows its command, so no stray line is left in the menu when the command is
    // hidden.
    meniSeparate1->setVisible(show);
    meniClearRecycle->setVisible(show);
}

std::optional<mp::RowId> TfraDirAndSearch::CurrentNodeRow() const
{
    // No current item and an item without a record both end in nullopt.
    if (const TNodeDataRec *record = NodeData(trevBooksDir->currentItem()))
        return record->AID;
    return std::nullopt;
}

void TfraDirAndSearch::ReloadCurrentBranch()
{
    QTreeWidgetItem *node = trevBooksDir->currentItem();
    if (!node)
        return;
    // The children are loaded before the node is expanded, so the branch opens on the new rows.
    LoadChildNodes(node);
    node->setExpanded(true);
}

void TfraDirAndSearch::AddNodeMenuItem(QAction *action)
{
    // Each call adds its own separator: two added actions stand in two groups.
    PopmOperationNode->addSeparator();
    PopmOperationNode->addAction(action);
}

void TfraDirAndSearch::ShowWhileEmpty(QWidget *hint)
{
    // Nothing keeps this pointer because the hint owns the object.
    new HintOverEmptyTree(hint, trevBooksDir);
}

void TfraDirAndSearch::ShowSelectionAgain()
{
    if (NotebookTreeShown()) {
        if (QTreeWidgetItem *current = trevBooksDir->currentItem())
            trevBooksDirChange(current);
    } else if (QTreeWidgetItem *current = trevContentSearch->currentItem()) {
        trevContentSearchChange(current);
    }
}

void TfraDirAndSearch::ReloadNotebook()
{
    // Row ids of another file mean nothing: the node is found again only
    // when its row has the same id and title.
    const QTreeWidgetItem *previous = trevBooksDir->currentItem();
    // Id and title are taken by value before loading, since loading may delete the item behind
    // `previous`, which is not used afterwards.
    const std::optional<mp::RowId> current = CurrentNodeRow();
    const QString title = previous ? previous->text(0) : QString();
    // When loading fails, the selection is left as it is at that point.
    if (!LoadRootNodes(dm->NotebookPath()))
        return;
    QTreeWidgetItem *again = nullptr;
    // Without an id the loop does not run at all. Only top-level nodes are compared, so a node
    // deeper in the tree is not found again. If row 12 was "Notes" and is "Drafts" in the file now
    // loaded, it is not taken for the same node.
    for (int i = 0; current && i < trevBooksDir->topLevelItemCount(); ++i) {
        QTreeWidgetItem *node = trevBooksDir->topLevelItem(i);
        const TNodeDataRec *record = NodeData(node);
        if (record && record->AID == *current && node->text(0) == title)
            again = node;
    }
    // If the node is not found and the editor is not editing, the current item stays whatever
    // loading made it.
    if (again)
        SelectNode(again);
    else if (m_links.editor && m_links.editor->Editing())
        trevBooksDir->setCurrentItem(nullptr); // no other node looks like the one being edited
}

void TfraDirAndSearch::FocusNotebookTree()
{
    if (trevBooksDir->isEnabled())
        trevBooksDir->setFocus();
}
