/*
 * Finds conflict copies beside the open notebook, asks the user about the ones not mentioned yet,
 * and merges one on request. Folder changes pass through a short timer to Rescan, which refreshes
 * the copy list and queues the notice. The notice can lead straight into the merge, which scans
 * again before it starts and after it succeeds. The copy list and the set of copies already told
 * of are the state these steps share.
 */
#include "shell/conflict_copy_commands.h"

#include "dialogs/conflict_merge_dialog.h"
#include "platform/failure.h"
#include "platform/platform.h"
#include "storage/conflict_copies.h"
#include "storage/conflict_merge.h"
#include "storage/notebook_service.h"
#include "storage/read_only_notebook.h"
#include "storage/u_dm.h"

#include <QApplication>
#include <QFileInfo>

namespace {

constexpr int SettleMs = 300;
constexpr int NoticeRetryMs = 500;

// An empty result stands for no notebook, also while dm is null; Rescan then drops its watch and
// empties the copy list.
QString notebookPath()
{
    return dm ? mp::trimmed(dm->NotebookPath()) : QString();
}

} // namespace

TConflictCopyCommands::TConflictCopyCommands(const ConflictCopyLinks &links, QObject *parent)
    : QObject(parent), m_links(links)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(SettleMs);
    m_notice.setSingleShot(true);
    m_notice.setInterval(NoticeRetryMs);
    connect(&m_settle, &QTimer::timeout, this, &TConflictCopyCommands::Rescan);
    connect(&m_notice, &QTimer::timeout, this, &TConflictCopyCommands::TellOfNewCopies);
    // Starting a running timer restarts it, so changes at 0 and 200 ms give a single scan at 500
    // ms. The overload without arguments drops the signal's path and keeps the interval set above.
    connect(&m_watch, &QFileSystemWatcher::directoryChanged, &m_settle, qOverload<>(&QTimer::start));
    if (m_links.tree)
        m_links.tree->WhenNotebookListed(this, [this] { Rescan(); });
    Rescan(); // the notebook the window started with
}

void TConflictCopyCommands::Rescan()
{
    const QString path = notebookPath();
    const QString folder = path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
    // If the folder is unchanged, neither branch runs and the watch stays. Going from /a to /b,
    // the list {/a} differs from {/b} and is removed, and the next step adds /b. With no notebook
    // the old folder is removed and nothing replaces it.
    if (!m_watch.directories().isEmpty() && m_watch.directories() != QStringList(folder))
        m_watch.removePaths(m_watch.directories());
    if (!folder.isEmpty() && m_watch.directories().isEmpty())
        m_watch.addPath(folder);
    m_copies = path.isEmpty() ? QStringList() : mp::conflictCopiesBeside(path);
    // From the event loop: a notebook listed at start-up is told of once the window shows.
    QTimer::singleShot(0, this, &TConflictCopyCommands::TellOfNewCopies);
}

void TConflictCopyCommands::TellOfNewCopies()
{
    QStringList fresh;
    for (const QString &copy : std::as_const(m_copies))
        if (!m_told.contains(copy))
            fresh << copy;
    if (fresh.isEmpty())
        return;
    // One box at a time, and never over a menu or a dialog the user is in.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        m_notice.start();
        return;
    }
    // Marked before the question is asked, so a copy the user puts off is not raised again by this
    // object.
    for (const QString &copy : std::as_const(fresh))
        m_told.insert(copy);
    const QString text = tr("笔记本旁有同步工具留下的冲突副本 "
                            "(两台机器分别改过这个笔记本):\r\n%1\r\n可以逐个节点合并到本库, 副本随后移到 DBBackup.")
                             .arg(fresh.join(QStringLiteral("\r\n")));
    if (dm->prompter().confirmChoice(text, tr("合并冲突副本…"), tr("以后再说")))
        MergeConflictCopy();
}

void TConflictCopyCommands::MergeConflictCopy()
{
    Rescan();
    if (m_copies.isEmpty())
        return;
    mp::TEditorSide *editor = m_links.editor;
    // The body being edited is saved first, as every notebook command does.
    if (editor && !editor->IsReadOnly() && !editor->SaveAndLeaveEditMode())
        return;
    // This also quiets the notice queued by the Rescan above, which could otherwise run from the
    // dialog's event loop.
    for (const QString &copy : std::as_const(m_copies))
        m_told.insert(copy); // the user knows of them now
    // One call handles one copy: with {A, B} it takes A, and B waits for the next call.
    const QString copyPath = m_copies.first();
    mp::NotebookService &notebook = dm->Notebook();
    try {
        const mp::NotebookComparison comparison = mp::CompareConflictCopy(notebook, copyPath);
        // Lives only in this block: the dialog reads bodies through it, and it is destroyed before
        // the merge below gets the same path.
        mp::ReadOnlyNotebook copy(copyPath);
        const auto bodies = [&notebook, &copy](const mp::NodeDifference &difference) {
            TConflictMergeDialog::Bodies shown;
            if (difference.notebookAid != 0)
                shown.notebook = QString::fromUtf8(notebook.Body(difference.notebookAid).utf8);
            if (difference.copyAid != 0)
                shown.copy = copy.Body(difference.copyAid).body.toString();
            return shown;
        };
        if (!ShowConflictMerge(copyPath, comparison, bodies))
            return;
    } catch (const mp::Failure &failure) {
        dm->prompter().showMessage(tr("读取冲突副本时发生了错误, 没有合并任何内容") + failure.reasonLine());
        return;
    }
    mp::MergeReport report;
    try {
        report = mp::MergeConflictCopy(notebook, copyPath, *dm->platform().clock);
    } catch (const mp::Failure &failure) {
        dm->prompter().showMessage(tr("合并冲突副本时发生了错误, 没有合并任何内容") + failure.reasonLine());
        if (m_links.tree)
            m_links.tree->LoadRootNodes(notebookPath());
        return;
    }
    if (m_links.tree)
        m_links.tree->LoadRootNodes(notebookPath());
    Rescan();
    const QStringList lines = report.Lines();
    dm->prompter().showDetailedMessage(lines.first(), lines.mid(1).join(QLatin1Char('\n')));
}
