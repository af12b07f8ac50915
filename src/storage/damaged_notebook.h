#pragma once
// A notebook SQLite calls damaged is never written: a way out is its newest
// backup that still checks, copied as a new notebook beside it.

#include <QDate>
#include <QString>

namespace mp {
class Clock;

struct RestoredBackup {
    QString path;    // the new notebook, empty when no backup checked
    QDate day;       // the day of the backup it was copied from
    QString reasons; // why each newer copy was passed over, one a line
};

// Copies the newest of the notebook's backups in "DBBackup" that passes
// SQLite's quick check to "<stem>-restored-<yyyy-MM-dd>.db" beside the
// notebook ("-2", "-3"… before ".db" when that name is taken). The notebook
// and the backups are only read.
RestoredBackup RestoreNewestGoodBackup(const QString &notebookPath, const Clock &clock);

} // namespace mp
