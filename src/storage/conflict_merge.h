#pragma once
// Merging a conflict copy into the notebook the service has open, from
// start to end: the copy is opened read-only, a backup copy of the notebook
// is written first, the copy's changes go in in one transaction, and the
// copy then moves into the notebook's backup folder.

#include "storage/notebook_merge.h"

#include <QString>

namespace mp {

class Clock;
class NotebookService;

// What differs between the notebook and the copy; fails with the reason
// when the copy cannot be read as a notebook or is the notebook itself.
NotebookComparison CompareConflictCopy(NotebookService &notebook, const QString &copyPath);

// Merges the copy; fails with the reason, having written nothing into the
// notebook, when the copy cannot be read, the backup copy cannot be
// written or the merge cannot be written. A copy that cannot be moved
// afterwards is named in the report.
MergeReport MergeConflictCopy(NotebookService &notebook, const QString &copyPath, const Clock &clock);

} // namespace mp
