#include "storage/notebook_files.h"

#include "platform/failure.h"
#include "platform/platform.h"
#include "storage/notebook_layout.h"
#include "storage/sql.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QUuid>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace mp {

namespace {

// Gives `from` the name `to` unless `to` exists; atomic where the system
// allows (a hard link fails when the target exists).
void moveIntoPlaceWithoutReplacing(const QString &from, const QString &to)
{
#ifdef Q_OS_UNIX
    if (::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0) {
        QFile::remove(from);
        return;
    }
    const int error = errno;
    if (error == EEXIST)
        throw Failure(QCoreApplication::translate("Storage", "文件已存在: %1").arg(to));
    if (error != EPERM && error != ENOTSUP && error != EOPNOTSUPP)
        throw Failure(QString::fromLocal8Bit(std::strerror(error)) + QStringLiteral(": ") + to);
        // File systems without hard links: fall through to a plain rename.
#endif
    if (QFileInfo::exists(to))
        throw Failure(QCoreApplication::translate("Storage", "文件已存在: %1").arg(to));
    QFile file(from);
    if (!file.rename(to))
        throw Failure(file.errorString() + QStringLiteral(": ") + to);
}

void writeEmptyNotebook(const QString &path)
{
    SqlConnection connection(QStringLiteral("new_notebook_") + QUuid::createUuid().toString(QUuid::Id128));
    connection.setDatabaseName(path);
    connection.connect();
    connection.executeDirect(BookLayout::CreateTable);
    connection.executeDirect(BookLayout::CreateParentIndex);
    connection.disconnect();
}

} // namespace

void createNotebookFile(const QString &chosen)
{
    const QString path = QFileInfo(trimmed(chosen)).absoluteFilePath();
    if (trimmed(chosen).isEmpty())
        throw Failure(QCoreApplication::translate("Storage", "没有指定文件名"));
    if (QFileInfo::exists(path))
        throw Failure(QCoreApplication::translate("Storage", "文件已存在: %1").arg(path));
    const QFileInfo target(path);
    if (!target.dir().exists())
        throw Failure(QCoreApplication::translate("Storage", "文件夹不存在: %1").arg(target.absolutePath()));

    // A unique name beside the target, so the final move stays on one file system.
    QString temporary;
    {
        QTemporaryFile reserve(target.absolutePath() + QStringLiteral("/.") + target.fileName()
                               + QStringLiteral(".XXXXXX"));
        reserve.setAutoRemove(false);
        if (!reserve.open())
            throw Failure(reserve.errorString() + QStringLiteral(": ") + target.absolutePath());
        temporary = reserve.fileName();
    }
    try {
        writeEmptyNotebook(temporary);
#ifdef Q_OS_UNIX
        // The temporary name was private (0600); the notebook gets the
        // permissions any new file of the user gets.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::chmod(QFile::encodeName(temporary).constData(), 0666 & ~mask);
#endif
        moveIntoPlaceWithoutReplacing(temporary, path);
    } catch (...) {
        QFile::remove(temporary);
        QFile::remove(temporary + QStringLiteral("-journal"));
        throw;
    }
}

QString notebookDialogFolder(const QString &notebookPath, const QString &fallback)
{
    const QString path = trimmed(notebookPath);
    if (!path.isEmpty()) {
        const QFileInfo info(path);
        if (info.absoluteDir().exists())
            return info.absolutePath();
    }
    return fallback;
}

} // namespace mp
