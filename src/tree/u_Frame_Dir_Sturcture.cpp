#include "tree/u_Frame_Dir_Sturcture.h"

#include "appearance/repaint_suspension.h"
#include "tree/tree_items.h"

#include "appearance/registration.h"
#include "editor/u_frame_SynEditor.h"
#include "platform/failure.h"
#include "storage/notebook_statements.h"
#include "storage/step_message.h"
#include "storage/u_dm.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

using mp::Failure;
namespace BookSql = mp::BookSql;

const QString TfraDirAndSearch::PlaceholderText = QStringLiteral("__%__temp#node__&__");

namespace {

const mp::StepMessages RootLoadMessages{
    {{1, QStringLiteral("在判断数据库中是否存在根节点 <文档回收站> 时发生了错误 \r\n")},
     {2, QStringLiteral("在数据库中增加 <文档回收站节点> 时发生了错误 \r\n")},
     {3, QStringLiteral("在数据库中查找所有的根节点时发生了错误 \r\n")}},
    QStringLiteral(" 发生了其它错误 "),
    true};

} // namespace

TfraDirAndSearch::TfraDirAndSearch(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("fraDirAndSearch"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    pnlSwitchBtns = new QWidget(this);
    pnlSwitchBtns->setObjectName(QStringLiteral("pnlSwitchBtns"));
    auto *switchLayout = new QHBoxLayout(pnlSwitchBtns);
    switchLayout->setContentsMargins(0, 0, 0, 0);
    switchLayout->setSpacing(0);
    spebDirSwitch = new QToolButton(pnlSwitchBtns);
    spebDirSwitch->setObjectName(QStringLiteral("spebDirSwitch"));
    spebDirSwitch->setText(QStringLiteral("目录"));
    spebSearchSwitch = new QToolButton(pnlSwitchBtns);
    spebSearchSwitch->setObjectName(QStringLiteral("spebSearchSwitch"));
    spebSearchSwitch->setText(QStringLiteral("搜索"));
    auto *group = new QButtonGroup(this); // exclusive group 1
    for (QToolButton *button : {spebDirSwitch, spebSearchSwitch}) {
        button->setCheckable(true);
        button->setAutoRaise(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setMinimumHeight(28);
        group->addButton(button);
        switchLayout->addWidget(button, 1); // each half of the panel
    }
    spebDirSwitch->setChecked(true);
    layout->addWidget(pnlSwitchBtns);

    pagcDirSearch = new QStackedWidget(this);
    pagcDirSearch->setObjectName(QStringLiteral("pagcDirSearch"));
    layout->addWidget(pagcDirSearch, 1);
    BuildTreePage();
    BuildSearchPage();

    connect(spebDirSwitch, &QToolButton::clicked, this, &TfraDirAndSearch::spebDirSwitchClick);
    connect(spebSearchSwitch, &QToolButton::clicked, this, &TfraDirAndSearch::spebSearchSwitchClick);

    // Creation: tree page shown, no search running, progress bar hidden.
    pagcDirSearch->setCurrentWidget(tabsDir);
    SearchCancelRequested = false;
    ProgressBar1->hide();
    trevBooksDir->clearNodes();
    trevContentSearch->clearNodes();

    mp::RegistrationExceptions exceptions;
    exceptions.leaveOut = {trevBooksDir, trevContentSearch};
    exceptions.noDescent = {trevBooksDir, trevContentSearch};
    mp::RunRegistrationWalks(this, exceptions);
}

TfraDirAndSearch::~TfraDirAndSearch() = default;

void TfraDirAndSearch::BuildTreePage()
{
    tabsDir = new QWidget(pagcDirSearch);
    tabsDir->setObjectName(QStringLiteral("tabsDir"));
    auto *layout = new QVBoxLayout(tabsDir);
    layout->setContentsMargins(0, 0, 0, 0);
    trevBooksDir = new TBooksTreeView(tabsDir);
    trevBooksDir->setObjectName(QStringLiteral("trevBooksDir"));
    trevBooksDir->setSwallowKeypadSigns(true);
    trevBooksDir->setIndentation(32);
    trevBooksDir->setRootIsDecorated(true);
    trevBooksDir->setIconSize(QSize(12, 12));
    trevBooksDir->setMouseTracking(true);
    trevBooksDir->setRightButtonKeepsSelection(true);
    layout->addWidget(trevBooksDir);
    pagcDirSearch->addWidget(tabsDir);

    PopmOperationNode = new QMenu(this);
    PopmOperationNode->setObjectName(QStringLiteral("PopmOperationNode"));
    auto addItem = [this](const char *name, const QString &caption) {
        QAction *action = PopmOperationNode->addAction(caption);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    meniAddSameLevelNode = addItem("meniAddSameLevelNode", QStringLiteral("增加同级节点"));
    meniAddSubNode = addItem("meniAddSubNode", QStringLiteral("增加子节点"));
    meniChangeNodeName = addItem("meniChangeNodeName", QStringLiteral("更改节点名称"));
    meniMoveToRecycle = addItem("meniMoveToRecycle", QStringLiteral("移动到回收站"));
    meniSeparate1 = PopmOperationNode->addSeparator();
    meniSeparate1->setObjectName(QStringLiteral("meniSeparate1"));
    meniClearRecycle = addItem("meniClearRecycle", QStringLiteral("清空回收站"));
    meniSeparate1->setVisible(false);
    meniClearRecycle->setVisible(false);
    const QList<QPair<QAction *, TNodeCommand>> items = {
        {meniAddSameLevelNode, TNodeCommand::AddSameLevelNode},
        {meniAddSubNode, TNodeCommand::AddSubNode},
        {meniChangeNodeName, TNodeCommand::ChangeNodeName},
        {meniMoveToRecycle, TNodeCommand::MoveToRecycle},
    };
    for (const auto &[action, command] : items)
        connect(action, &QAction::triggered, this, [this, command = command] {
            if (m_commandGate)
                m_commandGate(command);
            else
                RunNodeCommand(command);
        });
    connect(PopmOperationNode, &QMenu::aboutToShow, this, &TfraDirAndSearch::CommandMenuAboutToShow);

    // A right click opens the menu without changing the selection.
    trevBooksDir->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(trevBooksDir, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopmOperationNode->popup(trevBooksDir->viewport()->mapToGlobal(pos)); });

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
    connect(trevBooksDir, &QTreeWidget::itemExpanded, this, &TfraDirAndSearch::OnItemExpanded);
    connect(trevBooksDir, &QTreeWidget::itemCollapsed, this, &TfraDirAndSearch::OnItemCollapsed);
}

void TfraDirAndSearch::BuildSearchPage()
{
    tabsSearch = new QWidget(pagcDirSearch);
    tabsSearch->setObjectName(QStringLiteral("tabsSearch"));
    auto *layout = new QVBoxLayout(tabsSearch);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);

    combSearchType = new QComboBox(tabsSearch);
    combSearchType->setObjectName(QStringLiteral("combSearchType"));
    combSearchType->setEditable(false);
    combSearchType->addItems({QStringLiteral("目录"), QStringLiteral("内容")});
    combSearchType->setCurrentIndex(0);
    layout->addWidget(combSearchType);

    auto *searchRow = new QWidget(tabsSearch);
    auto *rowLayout = new QHBoxLayout(searchRow);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(0);
    edibSearchText = new QLineEdit(searchRow);
    edibSearchText->setObjectName(QStringLiteral("edibSearchText"));
    edibSearchText->setMaxLength(32767 * 1024);
    edibSearchTextButton = new QToolButton(searchRow);
    edibSearchTextButton->setObjectName(QStringLiteral("edibSearchTextButton"));
    edibSearchTextButton->setText(QStringLiteral("✕"));
    edibSearchTextButton->setToolTip(QStringLiteral("清除编辑框中的内容"));
    edibSearchTextButton->setAutoRaise(true);
    rowLayout->addWidget(edibSearchText, 1);
    rowLayout->addWidget(edibSearchTextButton);
    layout->addWidget(searchRow);

    ProgressBar1 = new QProgressBar(tabsSearch);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setMaximumHeight(8);
    layout->addWidget(ProgressBar1);

    trevContentSearch = new TBooksTreeView(tabsSearch);
    trevContentSearch->setObjectName(QStringLiteral("trevContentSearch"));
    trevContentSearch->setRootIsDecorated(false);
    trevContentSearch->setItemsExpandable(false);
    layout->addWidget(trevContentSearch, 1);
    pagcDirSearch->addWidget(tabsSearch);

    combSearchType->installEventFilter(this);
    connect(combSearchType, &QComboBox::currentIndexChanged, this, &TfraDirAndSearch::combSearchTypeChange);
    connect(edibSearchText, &QLineEdit::textChanged, this, &TfraDirAndSearch::edibSearchTextChange);
    connect(edibSearchTextButton, &QToolButton::clicked, this, &TfraDirAndSearch::edibSearchTextButtonClick);
    connect(trevContentSearch, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current) { trevContentSearchChange(current); });
    connect(trevContentSearch, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        if (m_links.editor && !m_links.editor->ShowsSelectedNode() && item == trevContentSearch->currentItem())
            trevContentSearchChange(item);
    });
}

bool TfraDirAndSearch::IsPlaceholder(const QTreeWidgetItem *item)
{
    return item && mp::sameName(item->text(0), PlaceholderText);
}

bool TfraDirAndSearch::IsRecycleBin(const QTreeWidgetItem *item)
{
    return item && mp::sameName(item->text(0), BookSql::RecycleBinTitle);
}

QTreeWidgetItem *TfraDirAndSearch::MakeRowNode(mp::RowId aid, const QString &title, qint64 isdir)
{
    auto record = std::make_unique<TNodeDataRec>();
    record->AID = aid;
    auto *node = new TNodeItem(mp::trimmed(title), std::move(record));
    if (isdir == 1)
        node->addChild(new TNodeItem(PlaceholderText));
    return node;
}

QTreeWidgetItem *TfraDirAndSearch::AppendRowNode(QTreeWidgetItem *parent, mp::RowId aid, const QString &title,
                                                 qint64 isdir)
{
    QTreeWidgetItem *node = MakeRowNode(aid, title, isdir);
    if (parent)
        parent->addChild(node);
    else
        trevBooksDir->addTopLevelItem(node);
    return node;
}

bool TfraDirAndSearch::LoadRootNodes(const QString &path)
{
    RootLoadStep = 0;
    bool loaded = false;
    // Repainting resumes before the first node is selected.
    std::optional<RepaintSuspension> quiet(std::in_place, trevBooksDir);
    {
        const QSignalBlocker blocker(trevBooksDir);
        trevBooksDir->clearNodes();
    }
    try {
        dm->Notebook().Open(path);
        const QVector<mp::BookNode> rows = dm->Notebook().TopLevel(RootLoadStep);
        for (const mp::BookNode &row : rows)
            AppendRowNode(nullptr, row.aid, row.title, row.isdir);

        if (m_links.mainWindow)
            m_links.mainWindow->MainWidget()->setWindowTitle(QStringLiteral("KX-Mintpage  [ ") + mp::trimmed(path)
                                                             + QStringLiteral(" ]"));
        pagcDirSearch->setCurrentWidget(tabsDir);
        spebDirSwitch->setChecked(true);
        loaded = true;
    } catch (const Failure &failure) {
        mp::ShowStepMessage(dm->prompter(), RootLoadMessages, RootLoadStep, failure.message());
    }
    quiet.reset();
    // The selection change fills the editor, also for an empty tree.
    if (trevBooksDir->topLevelItemCount() > 0)
        SelectNode(trevBooksDir->topLevelItem(0));
    else {
        // Nothing to show: no body of the notebook shown before stays behind.
        trevBooksDirChange(nullptr);
        if (m_links.editor && !m_links.editor->Editing())
            m_links.editor->SetContentText(QString());
    }
    return loaded;
}

void TfraDirAndSearch::LoadChildNodes(QTreeWidgetItem *node)
{
    const TNodeDataRec *record = NodeData(node);
    if (!record)
        return;
    const mp::RowId aid = record->AID;
    const bool hasPlaceholder = node->childCount() > 0 && IsPlaceholder(node->child(0));
    auto dropPlaceholder = [node] {
        if (node->childCount() > 0 && IsPlaceholder(node->child(0)))
            delete node->takeChild(0);
    };

    try {
        const int shown = node->childCount() - (hasPlaceholder ? 1 : 0);
        if (shown == dm->Notebook().CountChildren(aid)) {
            dropPlaceholder();
            return;
        }
        const QVector<mp::BookNode> rows = dm->Notebook().Children(aid);

        // This load takes the node over: an earlier load of it that is still
        // appending (events run between its batches) stops there.
        const QPersistentModelIndex handle = trevBooksDir->handleOf(node);
        for (BranchLoad *other : qAsConst(m_branchLoads))
            if (other->node == handle)
                other->superseded = true;
        BranchLoad load(m_branchLoads, handle);
        if (hasPlaceholder && shown == 0 && !rows.isEmpty()) {
            AppendChildRows(load, rows, static_cast<TNodeItem *>(node->child(0)));
        } else {
            qDeleteAll(node->takeChildren());
            AppendChildRows(load, rows, nullptr);
        }
    } catch (const Failure &failure) {
        // The statements fail before any event runs: the node is still here.
        dropPlaceholder();
        dm->prompter().showMessage(failure.message());
    }
}

void TfraDirAndSearch::TurnPlaceholderIntoRow(TNodeItem *placeholder, const mp::BookNode &row)
{
    auto record = std::make_unique<TNodeDataRec>();
    record->AID = row.aid;
    placeholder->Data = std::move(record);
    placeholder->setText(0, mp::trimmed(row.title));
    if (row.isdir == 1)
        placeholder->addChild(new TNodeItem(PlaceholderText));
}

void TfraDirAndSearch::AppendChildRows(const BranchLoad &load, const QVector<mp::BookNode> &rows,
                                       TNodeItem *placeholder)
{
    // Items go to the view in batches, and events run once per time slice,
    // so a large branch costs time in proportion to its rows and the window
    // still answers meanwhile. Each run of events lays out the whole
    // expanded branch again; a slice lasts at least as long as the last run
    // took, so those layouts never cost more than the appending itself.
    //
    // The view lays out the whole tree again after rows are inserted below
    // an expanded node or after any row is removed; expanding a node lays
    // out that branch alone. So the first batch goes in while the node is
    // quietly collapsed, and the placeholder becomes its first row instead
    // of being removed: opening a branch costs the branch, not the tree.
    const RepaintSuspension quiet(trevBooksDir);
    QTreeWidgetItem *node = trevBooksDir->itemOf(load.node);
    const bool reopen = placeholder && node->isExpanded();
    if (reopen) {
        const QSignalBlocker noSignals(trevBooksDir);
        node->setExpanded(false);
    }
    bool reopened = !reopen;
    auto reopenOnce = [&] {
        if (reopened)
            return;
        reopened = true;
        const QSignalBlocker noSignals(trevBooksDir);
        node->setExpanded(true);
    };
    QList<QTreeWidgetItem *> batch;
    int appended = 0;
    int first = 0;
    if (placeholder) {
        TurnPlaceholderIntoRow(placeholder, rows.first());
        appended = first = 1;
    }
    qint64 sliceMs = BranchLoadSliceMs;
    QElapsedTimer slice;
    slice.start();
    for (int i = first; i < rows.size(); ++i) {
        const mp::BookNode &row = rows.at(i);
        batch.append(MakeRowNode(row.aid, row.title, row.isdir));
        const bool last = i + 1 == rows.size();
        if (!last && slice.elapsed() < sliceMs)
            continue;
        node->addChildren(batch);
        appended += batch.size();
        batch.clear();
        reopenOnce();
        if (last)
            break;
        QElapsedTimer events;
        events.start();
        QCoreApplication::processEvents();
        sliceMs = qMax<qint64>(BranchLoadSliceMs, events.elapsed());
        slice.restart();
        // Whatever ran meanwhile may have deleted the node or an ancestor,
        // reloaded the node, or changed its children: then this load is over.
        node = trevBooksDir->itemOf(load.node);
        if (!node || load.superseded || node->childCount() != appended)
            return;
    }
    reopenOnce(); // a single row: the placeholder alone became it
}

void TfraDirAndSearch::OnItemExpanded(QTreeWidgetItem *item)
{
    const QPersistentModelIndex handle = trevBooksDir->handleOf(item);
    LoadChildNodes(item);
    // Events run during the load may have removed the node.
    if (QTreeWidgetItem *node = trevBooksDir->itemOf(handle))
        trevBooksDir->setCurrentItem(node);
}

void TfraDirAndSearch::OnItemCollapsed(QTreeWidgetItem *item)
{
    trevBooksDir->setCurrentItem(item);
}

void TfraDirAndSearch::SelectNode(QTreeWidgetItem *node)
{
    // Deleting the current node moves Qt's current item on its own (the next
    // or previous row, or the parent); selecting that node again changes
    // nothing, so its body would never be shown. Show it here instead.
    const bool alreadyCurrent = trevBooksDir->currentItem() == node;
    trevBooksDir->setCurrentItem(node);
    if (alreadyCurrent)
        trevBooksDirChange(node);
}

QString TfraDirAndSearch::GetNodePath(const QTreeWidgetItem *node) const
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

QTreeWidgetItem *TfraDirAndSearch::FindRecycleBinNode() const
{
    for (QTreeWidgetItemIterator it(trevBooksDir); *it; ++it)
        if (IsRecycleBin(*it))
            return *it;
    return nullptr;
}

void TfraDirAndSearch::ShowSyntax(const QString &syntax)
{
    if (m_links.toolbar)
        m_links.toolbar->ShowSyntax(syntax);
}

void TfraDirAndSearch::SetPathLabel(const QString &text)
{
    if (m_links.mainWindow)
        m_links.mainWindow->ShowNodePath(text);
}

void TfraDirAndSearch::trevBooksDirChange(QTreeWidgetItem *current)
{
    // While editing, the text being edited stays (the tree changes only when
    // the notebook is reloaded under it); the save knows its row.
    if (m_links.editor && m_links.editor->Editing())
        return;
    if (trevBooksDir->topLevelItemCount() == 0)
        ShowSyntax(QString());
    SetPathLabel(QString());
    const TNodeDataRec *record = NodeData(current);
    if (!record)
        return;
    try {
        const mp::ShownBody row = dm->Notebook().Body(record->AID);
        const QString syntax = mp::trimmed(row.syntax);
        if (m_links.editor)
            m_links.editor->ShowBody(row.origin, row.utf8);
        ShowSyntax(syntax);
        if (m_links.editor && m_links.toolbar)
            m_links.editor->ApplySyntax(m_links.toolbar->ChosenSyntax());
        SetPathLabel(QStringLiteral("目录结构:  ") + GetNodePath(current));
    } catch (const Failure &failure) {
        dm->prompter().showMessage(QStringLiteral(" 在转换节点查找相关内容时发生了错误 \r\n") + failure.message());
    }
}

void TfraDirAndSearch::ShowPage(QWidget *page, QToolButton *pressed, QToolButton *other)
{
    pagcDirSearch->setCurrentWidget(page);
    pressed->setChecked(true);
    if (dm) {
        QPalette palette = other->palette();
        palette.setColor(QPalette::ButtonText, mp::toQColor(dm->AppParams.WindowFontColor));
        other->setPalette(palette);
    }
}

void TfraDirAndSearch::spebDirSwitchClick()
{
    ShowPage(tabsDir, spebDirSwitch, spebSearchSwitch);
    if (m_links.editor)
        m_links.editor->HideSameTitleList();
    if (QTreeWidgetItem *current = trevBooksDir->currentItem())
        trevBooksDirChange(current);
}
