/*
 * Picks a backup that passes the soundness check and writes it under a free name beside the
 * notebook, so a restore makes a new file.
 */
#include "storage/damaged_notebook.h"

#include <QDir>
#include <QFileInfo>

namespace mp {

std::optional<NotebookBackup::DatedCopy> NewestGoodBackup(const QString &notebookPath, const Clock &clock)
{
    // The first sound copy is returned, so "newest" rests on CopiesOf listing newer copies first.
    for (const NotebookBackup::DatedCopy &copy : NotebookBackup::CopiesOf(notebookPath, clock))
        if (CheckSoundness(copy.path).kind == NotebookSoundness::Sound)
            return copy;
    return std::nullopt;
}

QString NotebookBeside(const QString &notebookPath, const QString &what, const QDate &day)
{
    const QFileInfo notebook(notebookPath);
    const QString name = notebook.fileName();
    // Cuts at the first dot, not the last: "work.old.db" gives the stem "work".
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    const QString stem = (dot > 0 ? name.left(dot) : name) + QLatin1Char('-') + what + QLatin1Char('-')
                         + day.toString(QStringLiteral("yyyy-MM-dd"));
    const QDir folder = notebook.absoluteDir();
    QString path = folder.filePath(stem + QStringLiteral(".db"));
    for (int number = 2; QFileInfo::exists(path); ++number)
        path = folder.filePath(stem + QLatin1Char('-') + QString::number(number) + QStringLiteral(".db"));
    return path;
}

// `restoredPath` must not be null; it is set before copying, so it holds a name even when the copy
// fails.
CopyOutcome RestoreBackup(const QString &notebookPath, const NotebookBackup::DatedCopy &backup, QString *restoredPath)
{
    *restoredPath = NotebookBeside(notebookPath, QStringLiteral("restored"), backup.day);
    return WriteConsistentCopy(backup.path, *restoredPath);
}

} // namespace mp
