#include "tree/notebook_tree_page.h"

#include "platform/failure.h"
#include "storage/notebook_statements.h"
#include "storage/u_dm.h"
#include "tree/tree_items.h"

#include <QEvent>
#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>

using mp::Failure;

namespace {

// Keeps a widget over the viewport of a tree, shown while the tree is empty.
class HintOverEmptyTree : public QObject {
public:
    HintOverEmptyTree(QWidget *hint, QTreeWidget *tree) : QObject(hint), m_hint(hint), m_model(tree->model())
    {
        hint->setParent(tree->viewport());
        for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            connect(m_model, signal, this, &HintOverEmptyTree::update);
        connect(m_model, &QAbstractItemModel::modelReset, this, &HintOverEmptyTree::update);
        tree->viewport()->installEventFilter(this);
        update();
    }

protected:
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
        m_hint->setVisible(m_model->rowCount() == 0);
    }

    QPointer<QWidget> m_hint;
    QPointer<QAbstractItemModel> m_model;
};

} // namespace

TNotebookTreePage::TNotebookTreePage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tabsDir"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    trevBooksDir = new TBooksTreeView(this);
    trevBooksDir->setObjectName(QStringLiteral("trevBooksDir"));
    trevBooksDir->setAccessibleName(tr("笔记本目录树"));
    trevBooksDir->setSwallowKeypadSigns(true);
    trevBooksDir->setIndentation(32);
    trevBooksDir->setRootIsDecorated(true);
    trevBooksDir->setIconSize(QSize(12, 12));
    trevBooksDir->setMouseTracking(true);
    trevBooksDir->setRightButtonSelectsOnly(true);
    layout->addWidget(trevBooksDir);
    BuildMenu();

    connect(trevBooksDir, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current) { trevBooksDirChange(current); });
    // Clicking the selected node again reads its body again when the editor
    // does not show it (its load failed, for example on a locked notebook).
    connect(trevBooksDir, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        if (m_links.editor && !m_links.editor->ShowsSelectedNode() && item == trevBooksDir->currentItem())
            trevBooksDirChange(item);
    });
    trevBooksDir->setNodeDrops([this](QTreeWidgetItem *target) { return AcceptsDrop(target); },
                               [this](QTreeWidgetItem *target) { DropCurrentNodeOn(target); });
    trevBooksDir->setFolderDrops([this](QTreeWidgetItem *target) { return AcceptsFolderDrop(target); },
                                 [this](QTreeWidgetItem *target, const QString &folder) {
                                     if (!AcceptsFolderDrop(target))
                                         return;
                                     std::optional<mp::ChosenNode> under;
                                     if (target)
                                         under = ChosenNodeOf(target);
                                     emit FolderDropped(under, folder);
                                 });
    connect(trevBooksDir, &QTreeWidget::itemExpanded, this, &TNotebookTreePage::OnItemExpanded);
    connect(trevBooksDir, &QTreeWidget::itemCollapsed, this, &TNotebookTreePage::OnItemCollapsed);
    trevBooksDir->clearNodes();
}

TNotebookTreePage::~TNotebookTreePage() = default;

void TNotebookTreePage::BuildMenu()
{
    PopmOperationNode = new QMenu(this);
    PopmOperationNode->setObjectName(QStringLiteral("PopmOperationNode"));
    connect(PopmOperationNode, &QMenu::aboutToShow, this, &TNotebookTreePage::CommandMenuAboutToShow);

    // A right click has selected the node under it (the tree view does
    // that) before the menu opens, so its commands act on that node.
    trevBooksDir->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(trevBooksDir, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopmOperationNode->popup(trevBooksDir->viewport()->mapToGlobal(pos)); });
}

bool TNotebookTreePage::IsPlaceholder(const QTreeWidgetItem *item)
{
    return item && mp::sameName(item->text(0), PlaceholderText);
}

bool TNotebookTreePage::IsRecycleBin(const QTreeWidgetItem *item)
{
    return item && mp::sameName(item->text(0), mp::BookSql::RecycleBinTitle);
}

mp::ChosenNode TNotebookTreePage::ChosenNodeOf(QTreeWidgetItem *node)
{
    mp::ChosenNode chosen;
    const TNodeDataRec *record = NodeData(node);
    if (!record)
        return chosen;
    chosen.aid = record->AID;
    const TNodeDataRec *parent = NodeData(node->parent());
    chosen.parent = parent ? parent->AID : 0;
    chosen.title = mp::trimmed(node->text(0));
    return chosen;
}

QString TNotebookTreePage::GetNodePath(const QTreeWidgetItem *node) const
{
    if (!node)
        return QString();
    if (!node->parent())
        return node->text(0);
    QStringList titles;
    for (const QTreeWidgetItem *item = node; item; item = item->parent())
        titles.prepend(item->text(0));
    return mp::joinedPath(titles);
}

QTreeWidgetItem *TNotebookTreePage::FindRecycleBinNode() const
{
    for (QTreeWidgetItemIterator it(trevBooksDir); *it; ++it)
        if (IsRecycleBin(*it))
            return *it;
    return nullptr;
}

void TNotebookTreePage::SelectNode(QTreeWidgetItem *node)
{
    // Deleting the current node moves Qt's current item on its own (the next
    // or previous row, or the parent); selecting that node again changes
    // nothing, so its body would never be shown. Show it here instead.
    const bool alreadyCurrent = trevBooksDir->currentItem() == node;
    trevBooksDir->setCurrentItem(node);
    if (alreadyCurrent)
        trevBooksDirChange(node);
}

void TNotebookTreePage::trevBooksDirChange(QTreeWidgetItem *current)
{
    // While editing, the text being edited stays (the tree changes only when
    // the notebook is reloaded under it); the save knows its row.
    if (m_links.editor && m_links.editor->Editing())
        return;
    if (trevBooksDir->topLevelItemCount() == 0)
        m_links.ShowSyntax(QString());
    m_links.ShowPath(QString());
    const TNodeDataRec *record = NodeData(current);
    if (!record)
        return;
    try {
        // The body goes from SQLite to the editor without a copy of its own.
        dm->Notebook().ReadBody(record->AID, [this](const mp::BodyBeingRead &row) {
            m_links.ShowSyntax(mp::trimmed(row.syntax));
            // The highlighter goes in with the body, before its text: only
            // the lines shown get coloured.
            if (m_links.editor && m_links.toolbar)
                m_links.editor->ShowBody(row.origin, row.utf8, m_links.toolbar->ChosenSyntax());
            else if (m_links.editor)
                m_links.editor->ShowBody(row.origin, row.utf8.toByteArray());
        });
        m_links.ShowPath(tr("目录结构:  ") + GetNodePath(current));
    } catch (const Failure &failure) {
        dm->prompter().showMessage(tr(" 在转换节点查找相关内容时发生了错误 \r\n") + failure.message());
    }
}

void TNotebookTreePage::ShowSelectionAgain()
{
    if (QTreeWidgetItem *current = trevBooksDir->currentItem())
        trevBooksDirChange(current);
}

std::optional<QString> TNotebookTreePage::SelectedTitle() const
{
    if (const QTreeWidgetItem *node = trevBooksDir->selectedNode())
        return node->text(0);
    return std::nullopt;
}

bool TNotebookTreePage::SelectionIs(const mp::BodyOrigin &origin) const
{
    const TNodeDataRec *node = NodeData(trevBooksDir->selectedNode());
    return origin.list == mp::BodyOrigin::List::NotebookTree && node && node->AID == origin.aid;
}

bool TNotebookTreePage::NotebookTreeEmpty() const
{
    return trevBooksDir->topLevelItemCount() == 0;
}

TSelectedNodeState TNotebookTreePage::SelectedNodeState() const
{
    TSelectedNodeState state;
    const QTreeWidgetItem *node = trevBooksDir->currentItem();
    if (!node)
        return state;
    state.selected = true;
    state.isRecycleBin = IsRecycleBin(node);
    state.parentIsRecycleBin = IsRecycleBin(node->parent());
    for (const QTreeWidgetItem *at = node; at && !state.insideRecycleBin; at = at->parent())
        state.insideRecycleBin = IsRecycleBin(at);
    state.isTopLevel = !node->parent();
    state.hasChildren = node->childCount() > 0;
    state.treeReady = trevBooksDir->isEnabled() && trevBooksDir->topLevelItemCount() > 0;
    return state;
}

std::optional<mp::RowId> TNotebookTreePage::CurrentNodeRow() const
{
    if (const TNodeDataRec *record = NodeData(trevBooksDir->currentItem()))
        return record->AID;
    return std::nullopt;
}

void TNotebookTreePage::MakeFirstNodeCurrent()
{
    if (trevBooksDir->topLevelItemCount() > 0)
        trevBooksDir->setCurrentItem(trevBooksDir->topLevelItem(0));
}

void TNotebookTreePage::FocusNotebookTree()
{
    if (trevBooksDir->isEnabled())
        trevBooksDir->setFocus();
}

void TNotebookTreePage::ShowWhileEmpty(QWidget *hint)
{
    new HintOverEmptyTree(hint, trevBooksDir);
}
