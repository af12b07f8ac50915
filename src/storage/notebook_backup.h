#pragma once
// The backup copies of a notebook in "DBBackup" beside it: the daily copy
// made when the main window closes (one per notebook and day, replaced on
// each close that day) and the copy made before the recycle bin is emptied
// (one per emptying, never replaced). Both are consistent copies
// (storage/notebook_copy.h).

#include "storage/notebook_copy.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVector>

namespace mp {
class Clock;

class NotebookBackup {
public:
    static QString BackupFolder(const QString &notebookPath);

    // The start of every backup name of the notebook: its file name up to
    // the first "." - unless another notebook (an SQLite file) in the same
    // folder has that same start, as notes.db and notes.2024.db do; then
    // the whole file name, so that no two notebooks of a folder ever share
    // a copy.
    static QString NameStem(const QString &notebookPath);

    // The daily copy's name: the stem, "_", the date text with characters a
    // file name cannot hold made "-", and ".backup-KX".
    static QString BackupFileName(const QString &notebookPath, const QString &dateText);
    // The name of a copy made before emptying the bin: the stem, "_", the
    // date text, "_", the time as HHmmss, "-N" for the N-th copy of one
    // second (from 2), and "-bin.backup-KX".
    static QString BinCopyFileName(const QString &notebookPath, const QString &dateText, const QTime &time,
                                   int number = 1);

    // Copies the notebook into the day's backup file, replacing the day's
    // earlier copy only once the new one is checked.
    static CopyOutcome Copy(const QString &notebookPath, const Clock &clock, QString *backupPath = nullptr);
    // Copies the notebook as it stands under a name of its own (never one
    // that exists already).
    static CopyOutcome CopyBeforeEmptyingBin(const QString &notebookPath, const Clock &clock, QString *backupPath);

    // The same before a conflict copy is merged into the notebook, ending
    // "-merge.backup-KX" (never removed as old).
    static CopyOutcome CopyBeforeMerge(const QString &notebookPath, const Clock &clock, QString *backupPath);
    // Moves a file (a merged conflict copy) into the notebook's backup
    // folder under its own name, "-2", "-3"… added before its extension
    // when that name is taken; returns the new path, or fails with the reason.
    static QString MoveIntoBackupFolder(const QString &notebookPath, const QString &filePath);
    // A copy this backup names for the notebook, with the day (and, for a
    // copy before emptying the bin, the time) its name gives.
    struct DatedCopy {
        QString path;
        QDate day;
        QTime time;
        int number = 1;
        bool binCopy = false;
    };
    // The notebook's copies in "DBBackup" (with the date text of a day of
    // the last RecognisedYears), newest first.
    static QVector<DatedCopy> CopiesOf(const QString &notebookPath, const Clock &clock);

    // Keeps the newest `keep` daily copies of the notebook and, counted
    // apart, the newest `keep` copies made before emptying the bin (0 keeps
    // all), and removes the older ones. Only files this backup names for the
    // notebook (with the date text of a day of the last RecognisedYears) are
    // ever removed; anything else in the folder stays. Returns the paths
    // removed.
    static QStringList RemoveOldCopies(const QString &notebookPath, int keep, const Clock &clock);
    static constexpr int RecognisedYears = 30;
};

} // namespace mp
