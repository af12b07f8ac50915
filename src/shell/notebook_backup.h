#pragma once
// The daily backup copy of a notebook, made when the main window closes:
// "DBBackup" beside the notebook, one file per notebook name and day.

#include <QDate>
#include <QString>
#include <QStringList>

namespace mp {
class Clock;

class NotebookBackup {
public:
    // The backup file's name: the notebook's name up to its first ".", "_",
    // the date text with characters a file name cannot hold made "-", and
    // ".backup-KX".
    static QString BackupFileName(const QString &notebookPath, const QString &dateText);
    static QString BackupFolder(const QString &notebookPath);

    // Copies the notebook into the day's backup file. The copy goes to a
    // temporary file first and then replaces the day's file, so a failed copy
    // keeps the one made earlier that day. The copy has the notebook's
    // permissions. False when anything failed.
    static bool Copy(const QString &notebookPath, const Clock &clock, QString *backupPath = nullptr);

    // Keeps the newest `keep` daily copies of the notebook (0 keeps all) and
    // removes the older ones. Only files this backup names for the notebook
    // (its name rule with the date text of a day of the last
    // RecognisedYears) are ever removed; anything else in the folder stays.
    // Returns the paths removed.
    static QStringList RemoveOldCopies(const QString &notebookPath, int keep, const Clock &clock);
    static constexpr int RecognisedYears = 30;
};

} // namespace mp
