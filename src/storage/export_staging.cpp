#include "storage/export_staging.h"

#include "platform/failure.h"
#include "storage/file_descriptor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace mp {

namespace {

const QString StagingPrefix = QStringLiteral(".mintpage-export-");
const int StagingMarkLength = 6; // QTemporaryDir's "XXXXXX"
const QString LockName = QStringLiteral(".export-lock");

#ifdef Q_OS_UNIX
QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}
#endif

// A staging folder whose lock file can be locked belongs to an export that
// no longer runs. Folders without a lock file are left alone: an export
// that has just created its folder has not placed its lock yet.
void removeStaleStagingFolders(const QString &target)
{
#ifdef Q_OS_UNIX
    const QStringList names =
        QDir(target).entryList(QDir::Dirs | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        if (!ExportStaging::isStagingName(name))
            continue;
        const QString folder = target + QLatin1Char('/') + name;
        const QByteArray lockPath = QFile::encodeName(folder + QLatin1Char('/') + LockName);
        const Descriptor lock(::open(lockPath.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (lock.fd() < 0 || ::flock(lock.fd(), LOCK_EX | LOCK_NB) != 0)
            continue;
        QDir(folder).removeRecursively(); // still holding the lock, so no other export removes it too
    }
#else
    Q_UNUSED(target)
#endif
}

// Clears what killed exports left in `target`; the name pattern of a new
// staging folder there.
QString cleanedStagingTemplate(const QString &target)
{
    removeStaleStagingFolders(target);
    return target + QLatin1Char('/') + StagingPrefix + QString(StagingMarkLength, QLatin1Char('X'));
}

} // namespace

ExportStaging::ExportStaging(const QString &targetFolder)
    : m_target(targetFolder), m_folder(cleanedStagingTemplate(targetFolder))
{
    if (!m_folder.isValid())
        throw Failure(m_folder.errorString() + QStringLiteral(": ") + m_target);
    lock();
#ifdef Q_OS_UNIX
    m_synced = ::open(QFile::encodeName(m_folder.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_synced < 0)
        throw Failure(systemError(errno) + QStringLiteral(": ") + m_folder.path());
#endif
}

ExportStaging::~ExportStaging()
{
    m_folder.remove();
#ifdef Q_OS_UNIX
    if (m_lock >= 0)
        ::close(m_lock);
    if (m_synced >= 0)
        ::close(m_synced);
#endif
}

bool ExportStaging::isStagingName(const QString &name)
{
    if (name.size() != StagingPrefix.size() + StagingMarkLength || !name.startsWith(StagingPrefix))
        return false;
    for (int i = StagingPrefix.size(); i < name.size(); ++i) {
        const char c = name.at(i).toLatin1();
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

// The lock file is locked under another name first and then renamed: a
// lock file that others can see is always locked while this export runs.
void ExportStaging::lock()
{
#ifdef Q_OS_UNIX
    const QString fresh = stagingPath(LockName + QStringLiteral(".new"));
    m_lock = ::open(QFile::encodeName(fresh).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (m_lock < 0 || ::flock(m_lock, LOCK_EX | LOCK_NB) != 0
        || ::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(stagingPath(LockName)).constData()) != 0) {
        const int error = errno;
        if (m_lock >= 0)
            ::close(m_lock);
        m_lock = -1;
        throw Failure(systemError(error) + QStringLiteral(": ") + m_folder.path());
    }
#endif
}

QString ExportStaging::targetPath(const QString &relative) const
{
    return m_target + QLatin1Char('/') + relative;
}

QString ExportStaging::stagingPath(const QString &relative) const
{
    return m_folder.path() + QLatin1Char('/') + relative;
}

void ExportStaging::makeFolder(const QString &relative)
{
    if (!QDir().mkdir(stagingPath(relative)))
        throw Failure(QCoreApplication::translate("Storage", "无法创建文件夹: %1").arg(targetPath(relative)));
}

void ExportStaging::writeFile(const QString &relative, const QByteArray &bytes)
{
    const auto failed = [&](const QString &reason) {
        return Failure(
            QCoreApplication::translate("Storage", "无法写入文件: %1 (%2)").arg(targetPath(relative), reason));
    };
    QFile file(stagingPath(relative));
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw failed(file.errorString());
    // A full disk may answer only when the buffered bytes are flushed.
    if (file.write(bytes) != bytes.size() || !file.flush())
        throw failed(file.errorString());
    file.close();
    if (file.error() != QFileDevice::NoError)
        throw failed(file.errorString());
}

bool ExportStaging::namesCaseSensitive() const
{
    // The lock file is there under its own name; is it there in capitals too?
    return !QFileInfo::exists(stagingPath(LockName.toUpper()));
}

void ExportStaging::makeDurable()
{
#ifdef Q_OS_UNIX
    // One sync of the whole file system; it reports a write-back that failed
    // for any file since the folder was opened.
    if (::syncfs(m_synced) != 0)
        throw Failure(QCoreApplication::translate("Storage", "无法写入: %1 (%2)").arg(m_target, systemError(errno)));
#endif
}

void ExportStaging::moveIntoTarget(const QStringList &names, const QString &replacing)
{
    QStringList moved;
    const auto undo = [&](const QString &name) {
        for (const QString &done : moved) {
            const QString path = targetPath(done);
            QFileInfo(path).isDir() ? QDir(path).removeRecursively() : QFile::remove(path);
        }
        return Failure(QCoreApplication::translate("Storage", "无法写入: %1").arg(targetPath(name)));
    };
    for (const QString &name : names) {
        if (!QDir().rename(stagingPath(name), targetPath(name)))
            throw undo(name);
        moved << name;
    }
#ifdef Q_OS_UNIX
    if (!replacing.isEmpty()
        && ::rename(QFile::encodeName(stagingPath(replacing)).constData(),
                    QFile::encodeName(targetPath(replacing)).constData())
               != 0)
        throw undo(replacing);
    const Descriptor target(::open(QFile::encodeName(m_target).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (target.fd() >= 0)
        ::fsync(target.fd());
#else
    if (!replacing.isEmpty()) {
        QFile::remove(targetPath(replacing));
        if (!QFile::rename(stagingPath(replacing), targetPath(replacing)))
            throw undo(replacing);
    }
#endif
}

} // namespace mp
