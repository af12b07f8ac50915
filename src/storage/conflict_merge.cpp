/*
 * Compares or merges a conflict copy with the open notebook, after refusing a copy that is the
 * notebook's own file. A merge keeps a fixed order: read the copy, back up the notebook, merge,
 * close the copy, move it away. Failures up to and including the merge are thrown, while a failed
 * move is only noted in the report.
 */
#include "storage/conflict_merge.h"

#include "platform/platform.h"
#include "storage/notebook_backup.h"
#include "storage/notebook_service.h"
#include "storage/read_only_notebook.h"

#include <QFileInfo>

namespace mp {

namespace {

void refuseTheNotebookItself(NotebookService &notebook, const QString &copyPath)
{
    const QString notebookPath = notebook.Connection().databaseName();
    if (notebookPath.isEmpty())
        throw Failure(QStringLiteral("no notebook is open to merge the copy into"));
    if (FileState::of(notebookPath).sameFileAs(FileState::of(copyPath)))
        throw Failure(QStringLiteral("the copy is the notebook file itself: ") + copyPath);
}

} // namespace

NotebookComparison CompareConflictCopy(NotebookService &notebook, const QString &copyPath)
{
    refuseTheNotebookItself(notebook, copyPath);
    ReadOnlyNotebook copy(copyPath);
    return notebook.CompareWith(copy);
}

MergeReport MergeConflictCopy(NotebookService &notebook, const QString &copyPath, const Clock &clock)
{
    refuseTheNotebookItself(notebook, copyPath);
    const QString notebookPath = notebook.Connection().databaseName();
    MergeReport report;
    report.copyPath = copyPath;
    {
        ReadOnlyNotebook copy(copyPath);
        copy.Snapshot(); // a copy that cannot be read fails before anything is written
        // The backup has to precede MergeFrom, or it would hold the merged state instead of the
        // notebook as it was.
        const CopyOutcome backup = NotebookBackup::CopyBeforeMerge(notebookPath, clock, &report.backupPath);
        if (!backup)
            throw Failure(QStringLiteral("the backup copy of the notebook could not be written, nothing was "
                                         "merged: ")
                          + backup.reason);
        notebook.MergeFrom(copy, clock.now(), report);
    } // the copy's file is closed before it moves
    // The merge is already done here, so a Failure from the move must not reach the caller as a
    // failed merge.
    try {
        report.movedCopyTo = NotebookBackup::MoveIntoBackupFolder(notebookPath, copyPath);
    } catch (const Failure &failure) {
        report.moveFailure = failure.message();
    }
    return report;
}

} // namespace mp
