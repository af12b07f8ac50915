// Listing a notebook's top level, and loading a branch when it first opens
// (or when its shown children no longer match the table's).

#include "tree/notebook_tree_page.h"

#include "appearance/repaint_suspension.h"
#include "platform/failure.h"
#include "storage/notebook_statements.h"
#include "storage/step_message.h"
#include "storage/u_dm.h"
#include "tree/tree_items.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScrollBar>

#include <optional>

using mp::Failure;

namespace {

mp::StepMessages RootLoadMessages()
{
    return {{{1, TNotebookTreePage::tr("在判断数据库中是否存在根节点 <文档回收站> 时发生了错误 \r\n")},
             {2, TNotebookTreePage::tr("在数据库中增加 <文档回收站节点> 时发生了错误 \r\n")},
             {3, TNotebookTreePage::tr("在数据库中查找所有的根节点时发生了错误 \r\n")}},
            TNotebookTreePage::tr(" 发生了其它错误 "),
            true};
}

const char *const NoHistoryMessage =
    QT_TRANSLATE_NOOP("TNotebookTreePage",
                      " 笔记本文件中的 MINTPAGE_NODE_HISTORY 不是本程序的历史版本表: 保存这个笔记本时不保留历史版本, "
                      "该表保持原样 ");

} // namespace

QTreeWidgetItem *TNotebookTreePage::MakeRowNode(mp::RowId aid, const QString &title, qint64 isdir)
{
    auto *node = new TNodeItem(mp::trimmed(title), aid);
    if (isdir == 1)
        node->addChild(new TNodeItem(PlaceholderText));
    return node;
}

QTreeWidgetItem *TNotebookTreePage::AppendRowNode(QTreeWidgetItem *parent, mp::RowId aid, const QString &title,
                                                  qint64 isdir)
{
    QTreeWidgetItem *node = MakeRowNode(aid, title, isdir);
    if (parent)
        parent->addChild(node);
    else
        trevBooksDir->addTopLevelItem(node);
    return node;
}

bool TNotebookTreePage::LoadRootNodes(const QString &path, bool selectFirst)
{
    RootLoadStep = 0;
    bool loaded = false;
    // The notebook shown until now is left where the user was in it. Listed
    // again (after an import, a replacement) a notebook starts afresh.
    const bool reopening =
        m_listedPath.isEmpty() || mp::NotebookPlaces::PathKey(m_listedPath) != mp::NotebookPlaces::PathKey(path);
    KeepPlace();
    m_listedPath.clear();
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
        m_listedPath = path;
        emit NotebookListed();
        loaded = true;
        const QString noHistory = dm->Notebook().History().TakeNotice();
        if (!noHistory.isEmpty())
            dm->prompter().showMessage(tr(NoHistoryMessage) + QStringLiteral("\r\n") + noHistory);
    } catch (const Failure &failure) {
        mp::ShowStepMessage(dm->prompter(), RootLoadMessages(), RootLoadStep, failure.message());
    }
    quiet.reset();
    // Opened again, the notebook shows the node and branches the user left
    // it at, as far as they still stand; otherwise its first node. The
    // selection change fills the editor, also for an empty tree.
    if (selectFirst && loaded && reopening && RestoreKeptPlace(path))
        return loaded;
    if (selectFirst && trevBooksDir->topLevelItemCount() > 0)
        SelectNode(trevBooksDir->topLevelItem(0));
    else
        ShowNoNode();
    return loaded;
}

void TNotebookTreePage::ShowNoNode()
{
    {
        const QSignalBlocker blocker(trevBooksDir);
        trevBooksDir->setCurrentItem(nullptr);
    }
    // No body of a node shown before stays behind (a text being edited stays).
    trevBooksDirChange(nullptr);
    if (m_links.editor && !m_links.editor->Editing())
        m_links.editor->SetContentText(QString());
}

void TNotebookTreePage::ReloadNotebook()
{
    // Row ids of another file mean nothing: the node is chosen again only
    // when the file has a row with the same id, title and parent, at any
    // depth. Otherwise no node is chosen, so that no command acts on a node
    // the user never chose.
    std::optional<mp::ChosenNode> chosen;
    if (QTreeWidgetItem *previous = trevBooksDir->currentItem(); NodeData(previous))
        chosen = ChosenNodeOf(previous);
    if (!LoadRootNodes(dm->NotebookPath(), false))
        return;
    QVector<mp::RowId> path;
    try {
        if (chosen && dm->Notebook().IsStillNode(*chosen))
            path = dm->Notebook().PathIds(chosen->aid);
    } catch (const Failure &) {
        path.clear(); // unreadable now: nothing is chosen
    }
    if (path.isEmpty() || !RevealNode(path))
        ShowNoNode();
}

bool TNotebookTreePage::ShowOtherProgramsCommits()
{
    // Only a tree at rest is rebuilt: a branch still loading or a node being
    // dragged waits for the next check.
    if (m_listedPath.isEmpty() || !m_branchLoads.isEmpty() || trevBooksDir->nodeDragRunning())
        return false;
    const mp::NotebookPlace place = CurrentPlace();
    const bool editing = m_links.editor && m_links.editor->Editing();
    const std::optional<mp::BodyOrigin> shown = m_links.editor ? m_links.editor->Origin() : std::nullopt;
    // A search hit's or a same-title entry's body stays; so does a text being edited.
    const bool showsTreeBody = !editing && (!shown || shown->list == mp::BodyOrigin::List::NotebookTree);
    QVector<mp::BookNode> rows;
    try {
        int step = 0;
        rows = dm->Notebook().TopLevel(step);
    } catch (const Failure &) {
        return false; // a locked file: the tree stays as it is until the next check
    }
    {
        const int scrolled = trevBooksDir->verticalScrollBar()->value();
        const RepaintSuspension quiet(trevBooksDir);
        const QSignalBlocker blocker(trevBooksDir);
        trevBooksDir->clearNodes();
        for (const mp::BookNode &row : rows)
            AppendRowNode(nullptr, row.aid, row.title, row.isdir);
        // The open branches and the node the user is on, where the file still
        // holds them as they were (same id, parent and title).
        RestorePlace(place);
        trevBooksDir->verticalScrollBar()->setValue(scrolled);
    }
    if (showsTreeBody) {
        if (QTreeWidgetItem *current = trevBooksDir->currentItem())
            trevBooksDirChange(current);
        else
            ShowNoNode();
    }
    return true;
}

void TNotebookTreePage::LoadChildNodes(QTreeWidgetItem *node)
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

void TNotebookTreePage::TurnPlaceholderIntoRow(TNodeItem *placeholder, const mp::BookNode &row)
{
    placeholder->setRow(row.aid);
    placeholder->setText(0, mp::trimmed(row.title));
    if (row.isdir == 1)
        placeholder->addChild(new TNodeItem(PlaceholderText));
}

void TNotebookTreePage::AppendChildRows(const BranchLoad &load, const QVector<mp::BookNode> &rows,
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

void TNotebookTreePage::ReloadCurrentBranch()
{
    QTreeWidgetItem *node = trevBooksDir->currentItem();
    if (!node)
        return;
    LoadChildNodes(node);
    node->setExpanded(true);
}

void TNotebookTreePage::OnItemExpanded(QTreeWidgetItem *item)
{
    const QPersistentModelIndex handle = trevBooksDir->handleOf(item);
    LoadChildNodes(item);
    // Events run during the load may have removed the node.
    if (QTreeWidgetItem *node = trevBooksDir->itemOf(handle))
        trevBooksDir->setCurrentItem(node);
}

void TNotebookTreePage::OnItemCollapsed(QTreeWidgetItem *item)
{
    trevBooksDir->setCurrentItem(item);
}
