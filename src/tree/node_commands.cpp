// The commands that change the notebook's structure from the tree: add a
// sibling, add a child, rename, move a node or a branch into the recycle
// bin, take it back out, empty the bin.

#include "tree/notebook_tree_page.h"

#include "dialogs/u_Dialog_Inputbox.h"
#include "platform/failure.h"
#include "storage/notebook_backup.h"
#include "storage/notebook_statements.h"
#include "storage/step_message.h"
#include "storage/u_dm.h"
#include "tree/tree_items.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>

using mp::Failure;
namespace BookSql = mp::BookSql;

namespace {

// The stages' messages of the node commands (a failure before the first
// stage shows none); the failure's own text follows on a line of its own.
mp::StepMessages AddSiblingMessages()
{
    return {{{1, TNotebookTreePage::tr(" 新增 根项目 时发生错误,没有保存成功 ")},
             {2, TNotebookTreePage::tr(" 查询 新增根项目 自动递增编号 时发生错误 ")},
             {3, TNotebookTreePage::tr(" 新增 子项目 时发生错误,没有保存成功 ")},
             {4, TNotebookTreePage::tr(" 查询 新增子项目 自动递增编号 时发生错误 ")}},
            QString(),
            true};
}
mp::StepMessages AddChildMessages()
{
    return {{{1, TNotebookTreePage::tr(" 新增 子节点 时发生错误,没有保存成功 ")},
             {2, TNotebookTreePage::tr(" 更新子节点的父节点的 ISDIR 字段时发生错误 ")}},
            QString(),
            true};
}
mp::StepMessages RecycleMessages()
{
    return {{{1, TNotebookTreePage::tr(" 移动节点到 文档回收站 时发生错误 ")},
             {2, TNotebookTreePage::tr(" 更新 文档回收站 节点为目录节点时发生错误 ")},
             {3, TNotebookTreePage::tr(" 移动节点到 文档回收站 后, \r\n 更改父节点为文档类型时发生错误 ")}},
            QString(),
            true};
}

// The branch move's messages: the stages of the move; the failure's text follows.
mp::StepMessages BranchRecycleMessages()
{
    return {RecycleMessages().texts, TNotebookTreePage::tr(" 移动分支到 文档回收站 时发生错误 "), true};
}
mp::StepMessages ClearRecycleMessages()
{
    return {{{1, TNotebookTreePage::tr(" 清空回收站时删除节点的历史版本时发生错误, 没有删除任何节点 ")},
             {2, TNotebookTreePage::tr(" 清空回收站时删除节点时发生错误, 没有删除任何节点 ")},
             {3, TNotebookTreePage::tr(" 清空回收站时更新 文档回收站 节点为文档类型时发生错误, 没有删除任何节点 ")},
             {4, TNotebookTreePage::tr(" 清空回收站时提交删除发生错误, 没有删除任何节点 ")}},
            TNotebookTreePage::tr(" 清空回收站时发生错误, 没有删除任何节点 "),
            true};
}

} // namespace

bool TNotebookTreePage::AcceptNewTitle(const QString &title)
{
    // Titles need not be unique; only the recycle bin's own title is refused.
    if (!mp::sameName(title, BookSql::RecycleBinTitle))
        return true;
    dm->prompter().showMessage(tr(" %1 已经存在 ").arg(mp::trimmed(title)));
    return false;
}

void TNotebookTreePage::AfterNodeAdded()
{
    if (m_links.mainWindow && m_links.mainWindow->EditsNewNodes() && m_links.editor)
        m_links.editor->meniReadOnlyEditClick();
}

void TNotebookTreePage::AddSameLevelNode()
{
    QTreeWidgetItem *selected = trevBooksDir->currentItem();
    if (!NodeData(selected))
        return;
    TNodeNameSyntax input;
    InputNodeNameSyntax(tr("新增同层次节点"), tr("同层次节点名称"), QString(), QString(), input);
    if (input.NodeName.isEmpty() || !AcceptNewTitle(input.NodeName))
        return;
    const QString title = mp::trimmed(input.NodeName);
    const QString syntax = mp::trimmed(input.Syntax);
    QTreeWidgetItem *parent = selected->parent();

    mp::RowId newId = -1;
    try {
        newId = dm->Notebook().AddSibling(ChosenNodeOf(selected), title, syntax);
    } catch (const Failure &failure) {
        mp::ShowStepMessage(dm->prompter(), AddSiblingMessages(), dm->BL_DMprop_ErrorID, failure.reasonLine());
        return;
    }

    // Only a committed row gets a node, so the tree never shows a row that is not stored.
    QTreeWidgetItem *node = AppendRowNode(parent, newId, title, 0);
    if (parent)
        parent->sortChildren(0, Qt::AscendingOrder);
    m_links.ShowSyntax(syntax);
    if (m_links.editor)
        m_links.editor->SetContentText(QString());
    SelectNode(node);
    AfterNodeAdded();
}

void TNotebookTreePage::AddSubNode()
{
    QTreeWidgetItem *selected = trevBooksDir->currentItem();
    const TNodeDataRec *record = NodeData(selected);
    if (!record)
        return;
    TNodeNameSyntax input;
    InputNodeNameSyntax(tr("新增子节点"), tr("子节点名称"), QString(), QString(), input);
    if (input.NodeName.isEmpty() || !AcceptNewTitle(input.NodeName))
        return;
    const QString title = mp::trimmed(input.NodeName);
    const QString syntax = mp::trimmed(input.Syntax);
    mp::RowId newId = -1;
    try {
        newId = dm->Notebook().AddChild(ChosenNodeOf(selected), title, syntax);
    } catch (const Failure &failure) {
        mp::ShowStepMessage(dm->prompter(), AddChildMessages(), dm->BL_DMprop_ErrorID, failure.reasonLine());
        return;
    }

    AppendRowNode(selected, newId, title, 0);
    // Expanding reloads the branch in title order when it was not loaded or is out of step.
    const QPersistentModelIndex handle = trevBooksDir->handleOf(selected);
    selected->setExpanded(true);
    if (m_links.editor)
        m_links.editor->SetContentText(QString());
    // Events run while the branch loaded may have removed the node.
    selected = trevBooksDir->itemOf(handle);
    for (int i = 0; selected && i < selected->childCount(); ++i) {
        const TNodeDataRec *child = NodeData(selected->child(i));
        if (child && child->AID == newId) {
            SelectNode(selected->child(i));
            break;
        }
    }
    AfterNodeAdded();
    m_links.ShowSyntax(syntax);
}

void TNotebookTreePage::ChangeNodeNameSyntax()
{
    QTreeWidgetItem *selected = trevBooksDir->currentItem();
    const TNodeDataRec *record = NodeData(selected);
    if (!record || IsRecycleBin(selected))
        return;
    const QString oldTitle = mp::trimmed(selected->text(0));
    const QString oldSyntax = m_links.toolbar ? m_links.toolbar->ChosenSyntax() : QString();
    TNodeNameSyntax input;
    if (!InputNodeNameSyntax(tr("更改节点名称"), tr("请输入"), oldTitle, oldSyntax, input))
        return;
    const QString title = mp::trimmed(input.NodeName);
    const QString syntax = mp::trimmed(input.Syntax);
    if (title.isEmpty())
        return;
    if (mp::sameName(title, oldTitle) && mp::sameName(syntax, oldSyntax))
        return; // a change of letter case alone is no change

    try {
        dm->Notebook().Rename(ChosenNodeOf(selected), title, syntax);
    } catch (const Failure &failure) {
        dm->prompter().showMessage(tr(" 更改节点名称时发生错误 ") + failure.reasonLine());
        return;
    }
    selected->setText(0, title);
    m_links.ShowSyntax(syntax);
    trevBooksDirChange(selected);
}

void TNotebookTreePage::MoveNodeToRecycle()
{
    QTreeWidgetItem *selected = trevBooksDir->currentItem();
    if (!NodeData(selected) || IsRecycleBin(selected))
        return;
    ConfirmAndMoveIntoRecycleBin(selected);
}

bool TNotebookTreePage::CanMoveBranchToRecycle() const
{
    QTreeWidgetItem *node = trevBooksDir->currentItem();
    if (!NodeData(node) || node->childCount() == 0 || !trevBooksDir->isEnabled())
        return false;
    for (const QTreeWidgetItem *at = node; at; at = at->parent())
        if (IsRecycleBin(at))
            return false;
    return true;
}

void TNotebookTreePage::MoveBranchToRecycle()
{
    if (CanMoveBranchToRecycle())
        ConfirmAndMoveIntoRecycleBin(trevBooksDir->currentItem());
}

void TNotebookTreePage::ConfirmAndMoveIntoRecycleBin(QTreeWidgetItem *selected)
{
    // The question names what goes: the file's rows below the node, which
    // the tree may not have loaded.
    qint64 below = 0;
    try {
        below = dm->Notebook().CountRowsBelow(NodeData(selected)->AID);
    } catch (const Failure &failure) {
        dm->prompter().showMessage(tr(" 统计分支中的节点数时发生错误, 分支没有移动 \r\n") + failure.message());
        return;
    }
    const QString question = below == 0 ? tr(" 确定要将当前所选节点项目移动到 文档回收站 中吗 ")
                                        : tr(" 确定要将分支 \"%1\" (共 %2 个节点) 移动到 文档回收站 中吗 ")
                                              .arg(mp::trimmed(selected->text(0)), QString::number(below + 1));
    if (!dm->prompter().confirmYesNo(question))
        return;
    MoveIntoRecycleBin(selected, below > 0);
}

void TNotebookTreePage::MoveIntoRecycleBin(QTreeWidgetItem *selected, bool wholeBranch)
{
    const TNodeDataRec *record = NodeData(selected);
    QTreeWidgetItem *bin = FindRecycleBinNode();
    if (!record || !bin || bin == selected)
        return;
    const mp::RowId movedId = record->AID;
    const QString movedTitle = selected->text(0);
    QTreeWidgetItem *parent = selected->parent();
    const bool binShowsChildren = bin->childCount() > 0;

    mp::RecycleMove move;
    move.node = ChosenNodeOf(selected);
    move.bin = ChosenNodeOf(bin);
    move.markBinAsFolder = !binShowsChildren;
    move.emptiesParent = parent && parent->childCount() == 1;
    try {
        // Committed before the tree changes, so a failed commit leaves both as they were.
        dm->Notebook().MoveToRecycleBin(move);
    } catch (const Failure &failure) {
        mp::ShowStepMessage(dm->prompter(), wholeBranch ? BranchRecycleMessages() : RecycleMessages(),
                            dm->BL_DMprop_ErrorID, failure.reasonLine());
        return;
    }

    // The node to select afterwards: next sibling, else previous, else parent.
    QTreeWidgetItem *container = parent ? parent : trevBooksDir->invisibleRootItem();
    const int index = container->indexOfChild(selected);
    QTreeWidgetItem *next = container->child(index + 1);
    if (!next)
        next = index > 0 ? container->child(index - 1) : parent;

    // Selected before the moved node leaves its place, so the current node
    // never moves on its own and the editor always shows the current node.
    if (next)
        SelectNode(next);
    const QPersistentModelIndex nextHandle = trevBooksDir->handleOf(next);
    delete container->takeChild(index); // the bin shows the moved node once, as its first child
    if (binShowsChildren) {
        if (bin->isExpanded() && !IsPlaceholder(bin->child(0)))
            bin->insertChild(0, MakeRowNode(movedId, movedTitle, wholeBranch ? 1 : 0));
        else
            bin->setExpanded(true); // loads the branch, the moved row included
    } else if (bin->isExpanded()) {
        bin->addChild(MakeRowNode(movedId, movedTitle, wholeBranch ? 1 : 0)); // an open bin shows it at once
    } else {
        bin->addChild(new TNodeItem(PlaceholderText)); // the bin now has an expand button
    }
    // Events run while the bin loaded may have removed nodes; whatever node
    // is current at the end is the one shown.
    if (QTreeWidgetItem *chosen = trevBooksDir->itemOf(nextHandle))
        SelectNode(chosen);
    else if (QTreeWidgetItem *current = trevBooksDir->currentItem())
        SelectNode(current);
    else
        trevBooksDirChange(nullptr);
}

bool TNotebookTreePage::CanRestoreFromRecycleBin() const
{
    QTreeWidgetItem *node = trevBooksDir->currentItem();
    return NodeData(node) && node->parent() && !node->parent()->parent() && IsRecycleBin(node->parent())
           && trevBooksDir->isEnabled();
}

void TNotebookTreePage::RestoreFromRecycleBin()
{
    if (!CanRestoreFromRecycleBin())
        return;
    QTreeWidgetItem *selected = trevBooksDir->currentItem();
    QTreeWidgetItem *bin = selected->parent();
    const mp::ChosenNode node = ChosenNodeOf(selected);
    mp::RestoredNode restored;
    try {
        // Committed before the tree changes, so a failure leaves both as they were.
        restored = dm->Notebook().RestoreFromRecycleBin(node, ChosenNodeOf(bin));
    } catch (const Failure &failure) {
        dm->prompter().showMessage(tr(" 从 文档回收站 还原节点时发生错误, 节点没有移动 ") + failure.reasonLine());
        return;
    }

    // The node leaves the bin with the branch it shows; the current node is
    // chosen below, so no node in between is shown.
    QTreeWidgetItem *moved = nullptr;
    {
        const QSignalBlocker blocker(trevBooksDir);
        moved = bin->takeChild(bin->indexOfChild(selected));
        if (bin->childCount() == 0)
            bin->setExpanded(false); // nothing left to show
    }
    if (restored.parent == 0) {
        trevBooksDir->addTopLevelItem(moved); // last, as a new top-level node goes
        SelectNode(moved);
    } else {
        // Opening the branches down to the parent shows the node there: a
        // branch not loaded in full loads it from the file on the way.
        QVector<mp::RowId> path;
        try {
            path = dm->Notebook().PathIds(node.aid);
        } catch (const Failure &) {
        }
        QTreeWidgetItem *reached = nullptr;
        if (RevealNode(path)) {
            delete moved; // the branch loaded it from the file
        } else if (const TNodeDataRec *record = NodeData(reached = trevBooksDir->currentItem());
                   record && record->AID == restored.parent) {
            reached->addChild(moved); // its shown children stay; the node comes last
            reached->setExpanded(true);
            SelectNode(moved);
        } else {
            // The file changed on the way: the tree shows it when the branch is next opened.
            delete moved;
            if (reached)
                SelectNode(reached);
            else
                trevBooksDirChange(nullptr);
        }
    }

    using Place = mp::RestoredNode::Place;
    const QString title = node.title;
    switch (restored.place) {
    case Place::FormerParent:
    case Place::FormerTopLevel:
        break;
    case Place::NoOrigin:
        dm->prompter().showMessage(tr(" 没有记录 \"%1\" 原来所在的位置, 已还原到顶层 ").arg(title));
        break;
    case Place::ParentGone:
        dm->prompter().showMessage(
            tr(" \"%1\" 原来的上级节点 \"%2\" 已不在库中, 已还原到顶层 ").arg(title, restored.formerParentTitle));
        break;
    case Place::ParentInBin:
        dm->prompter().showMessage(tr(" \"%1\" 原来的上级节点 \"%2\" 也在 文档回收站 中, 已还原到顶层 ")
                                       .arg(title, restored.formerParentTitle));
        break;
    }
}

void TNotebookTreePage::ClearRecycleBin()
{
    QTreeWidgetItem *bin = trevBooksDir->currentItem();
    const TNodeDataRec *record = NodeData(bin);
    if (!record || !IsRecycleBin(bin) || !trevBooksDir->isEnabled())
        return;
    const mp::ChosenNode chosenBin = ChosenNodeOf(bin);
    qint64 count = 0;
    try {
        count = dm->Notebook().CountRowsBelow(chosenBin.aid);
    } catch (const Failure &failure) {
        dm->prompter().showMessage(tr(" 统计 文档回收站 中的节点数时发生错误, 没有删除任何节点 \r\n")
                                   + failure.message());
        return;
    }
    if (count == 0) {
        dm->prompter().showMessage(tr(" 文档回收站 中没有节点 "));
        return;
    }
    // The way back is a copy of the notebook as it stands now, made before
    // anything is deleted; without it nothing is.
    QString copyPath;
    const QString notebook = dm->NotebookPath();
    const mp::CopyOutcome copy = mp::NotebookBackup::CopyBeforeEmptyingBin(notebook, *dm->platform().clock, &copyPath);
    if (!copy) {
        dm->prompter().showMessage(tr(" 清空 文档回收站 之前备份库文件时发生错误, 没有删除任何节点 \r\n")
                                   + copy.reason);
        return;
    }
    const QString warning =
        tr(" 确定要清空 文档回收站 吗 \r\n\r\n 其中的 %1 个节点及其历史版本将从库文件中永久删除, "
           "此操作无法撤销. \r\n 删除前的库文件已备份为 %2 (库文件旁的 DBBackup 文件夹), 可从中找回. ")
            .arg(count)
            .arg(QFileInfo(copyPath).fileName());
    if (!dm->prompter().confirmYesNo(warning)) {
        QFile::remove(copyPath); // nothing was deleted: the copy is not needed
        return;
    }
    // Older copies beyond the kept number go only once this one stays.
    mp::NotebookBackup::RemoveOldCopies(notebook, dm->AppParams.DailyBackupsKept, *dm->platform().clock);
    try {
        dm->Notebook().EmptyRecycleBin(chosenBin);
    } catch (const Failure &failure) {
        mp::ShowStepMessage(dm->prompter(), ClearRecycleMessages(), dm->BL_DMprop_ErrorID, failure.reasonLine());
        return;
    }
    // Whatever the bin showed is gone with its rows; the bin shows no expand button.
    const QPersistentModelIndex handle = trevBooksDir->handleOf(bin);
    qDeleteAll(bin->takeChildren());
    if (QTreeWidgetItem *shown = trevBooksDir->itemOf(handle))
        SelectNode(shown);
}
