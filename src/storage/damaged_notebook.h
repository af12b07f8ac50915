#pragma once
// A notebook SQLite calls damaged is never written. The ways out: its newest
// backup that still checks, copied as a new notebook beside it, or what can
// still be read of it, salvaged into a new notebook beside it.

#include "storage/notebook_backup.h"
#include "storage/notebook_copy.h"

#include <QDate>
#include <QString>

#include <optional>

namespace mp {
class Clock;

// The newest of the notebook's backups in "DBBackup" that passes SQLite's
// quick check (each read without being written); none when no copy does.
std::optional<NotebookBackup::DatedCopy> NewestGoodBackup(const QString &notebookPath, const Clock &clock);

// A new notebook's name beside the damaged one: "<stem>-<what>-<yyyy-MM-dd>.db"
// ("-2", "-3"… before ".db" when that name is taken). The stem is not
// followed by a "." so that the new notebook never shares the start of its
// name with the damaged one (whose backups would then count as its own).
QString NotebookBeside(const QString &notebookPath, const QString &what, const QDate &day);

// Copies the backup to NotebookBeside(notebook, "restored", its day);
// `restoredPath` gets the new notebook.
CopyOutcome RestoreBackup(const QString &notebookPath, const NotebookBackup::DatedCopy &backup, QString *restoredPath);

} // namespace mp
