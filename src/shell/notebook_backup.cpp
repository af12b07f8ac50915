#include "shell/notebook_backup.h"

#include "platform/platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace mp {

QString NotebookBackup::BackupFolder(const QString &notebookPath)
{
    return QFileInfo(notebookPath).absolutePath() + QStringLiteral("/DBBackup");
}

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
    if (source.error() != QFileDevice::NoError) {
        copy.cancelWriting();
        return false;
    }
    return copy.commit();
}

} // namespace mp
