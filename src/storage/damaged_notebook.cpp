#include "storage/damaged_notebook.h"

#include "storage/notebook_backup.h"
#include "storage/notebook_copy.h"

#include <QDir>
#include <QFileInfo>

namespace mp {

namespace {

// The stem is not followed by a "." so that the new notebook never shares
// the start of its name with the damaged one (which would rename the
// damaged one's backups).
QString restoredPath(const QString &notebookPath, const QDate &day)
{
    const QFileInfo notebook(notebookPath);
    const QString name = notebook.fileName();
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    const QString stem =
        (dot > 0 ? name.left(dot) : name) + QStringLiteral("-restored-") + day.toString(QStringLiteral("yyyy-MM-dd"));
    const QDir folder = notebook.absoluteDir();
    QString path = folder.filePath(stem + QStringLiteral(".db"));
    for (int number = 2; QFileInfo::exists(path); ++number)
        path = folder.filePath(stem + QLatin1Char('-') + QString::number(number) + QStringLiteral(".db"));
    return path;
}

} // namespace

RestoredBackup RestoreNewestGoodBackup(const QString &notebookPath, const Clock &clock)
{
    RestoredBackup restored;
    for (const NotebookBackup::DatedCopy &copy : NotebookBackup::CopiesOf(notebookPath, clock)) {
        const QString target = restoredPath(notebookPath, copy.day);
        // The copy is checked before it takes the target's name.
        const CopyOutcome outcome = WriteConsistentCopy(copy.path, target);
        if (outcome) {
            restored.path = target;
            restored.day = copy.day;
            return restored;
        }
        restored.reasons += outcome.reason + QLatin1Char('\n');
    }
    return restored;
}

} // namespace mp
