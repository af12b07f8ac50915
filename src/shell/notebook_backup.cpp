/*
 * Makes one copy of a notebook per day in a folder beside it and thins out the older copies. Both
 * jobs rest on BackupFileName(): Copy() names the new file with it, and RemoveOldCopies()
 * recognises a file by building the same name for each day it accepts, so a change to the naming
 * rule leaves earlier copies unrecognised.
 */
#include "shell/notebook_backup.h"

#include "platform/platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSaveFile>
#include <QVector>

#include <algorithm>

namespace mp {

QString NotebookBackup::BackupFolder(const QString &notebookPath)
{
    return QFileInfo(notebookPath).absolutePath() + QStringLiteral("/DBBackup");
}

// For "notes.old.db" and the date text "5/7" the name is "notes_5-7.backup-KX": the cut is at the
// first dot, and the slash becomes "-".
QString NotebookBackup::BackupFileName(const QString &notebookPath, const QString &dateText)
{
    QString name = QFileInfo(notebookPath).fileName();
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    QString date = dateText;
    for (QChar &c : date) {
        if (c.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char('-');
    }
    return name + QLatin1Char('_') + date + QStringLiteral(".backup-KX");
}

bool NotebookBackup::Copy(const QString &notebookPath, const Clock &clock, QString *backupPath)
{
    const QString folder = BackupFolder(notebookPath);
    if (!QDir().mkpath(folder))
        return false;
    const QString target = folder + QLatin1Char('/') + BackupFileName(notebookPath, clock.shortDateText(clock.today()));
    // Filled in before the copying starts, so the caller also gets the path when a later step
    // fails.
    if (backupPath)
        *backupPath = target;

    QFile source(notebookPath);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    // QSaveFile writes beside the target and renames over it only on commit.
    QSaveFile copy(target);
    if (!copy.open(QIODevice::WriteOnly))
        return false;
    // The copy is no more readable than the notebook: it takes the notebook's
    // permissions before any byte is written.
    if (!copy.setPermissions(source.permissions())) {
        copy.cancelWriting();
        return false;
    }
    QByteArray block;
    while (!(block = source.read(1 << 20)).isEmpty()) {
        if (copy.write(block) != block.size()) {
            copy.cancelWriting();
            return false;
        }
    }
    // read() gives an empty block at the end of the file and on an error alike; this test keeps a
    // half-read notebook from being committed.
    if (source.error() != QFileDevice::NoError) {
        copy.cancelWriting();
        return false;
    }
    return copy.commit();
}

QStringList NotebookBackup::RemoveOldCopies(const QString &notebookPath, int keep, const Clock &clock)
{
    QStringList removed;
    if (keep <= 0)
        return removed;
    const QDir folder(BackupFolder(notebookPath));
    // The day each name stands for, as the backup names it; the newest day
    // wins a name that several days share.
    QMap<QString, QDate> dayOfName;
    const QDate today = clock.today();
    // Days run from old to new and insert() overwrites, which is how the newest day wins.
    for (QDate day = today.addYears(-RecognisedYears); day <= today; day = day.addDays(1))
        dayOfName.insert(BackupFileName(notebookPath, clock.shortDateText(day)), day);
    QVector<QPair<QDate, QString>> copies;
    const QStringList files = folder.entryList(QDir::Files);
    for (const QString &name : files)
        if (dayOfName.contains(name))
            copies.append({dayOfName.value(name), name});
    std::sort(copies.begin(), copies.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    // Newest first, so with keep = 3 and five copies the entries 3 and 4 go. A file that cannot be
    // removed is left out of the result and does not stop the loop.
    for (int i = keep; i < copies.size(); ++i) {
        const QString path = folder.filePath(copies.at(i).second);
        if (QFile::remove(path))
            removed << path;
    }
    return removed;
}

} // namespace mp
