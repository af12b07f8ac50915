#include "storage/profile_folder.h"

#include "storage/notebook_backup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVector>

namespace mp {

namespace {

// SQLite's companions of a database file, which belong with it.
const QStringList DatabaseCompanions{QString(), QStringLiteral("-journal"), QStringLiteral("-wal"),
                                     QStringLiteral("-shm")};

struct FileMove {
    QString from;
    QString to;
};

// The files of the profile that move: the parameter database and the demo
// copy, each with whatever SQLite keeps beside it.
QVector<FileMove> profileFiles(const QString &oldFolder, const QString &newFolder)
{
    QVector<FileMove> moves;
    for (const QString &name : {ParamDatabaseFileName, DemoCopyFileName})
        for (const QString &companion : DatabaseCompanions) {
            const QString from = QDir(oldFolder).filePath(name + companion);
            if (QFileInfo(from).isFile())
                moves.append({from, QDir(newFolder).filePath(name + companion)});
        }
    return moves;
}

// Moves every file or none: when one cannot move, the ones moved go back.
// Empty when all moved, else the reason.
QString moveAll(const QVector<FileMove> &moves)
{
    for (int i = 0; i < moves.size(); ++i) {
        const FileMove &move = moves.at(i);
        QString reason;
        if (QFileInfo::exists(move.to)) {
            reason = QCoreApplication::translate("ProfileFolder", "%1 已经存在").arg(move.to);
        } else {
            QFile file(move.from);
            if (!file.rename(move.to))
                reason = move.from + QStringLiteral(": ") + file.errorString();
        }
        if (reason.isEmpty())
            continue;
        for (int back = i - 1; back >= 0; --back)
            QFile::rename(moves.at(back).to, moves.at(back).from);
        return reason;
    }
    return QString();
}

QStringList fileNames(const QVector<FileMove> &moves)
{
    QStringList names;
    for (const FileMove &move : moves)
        names << QFileInfo(move.from).fileName();
    return names;
}

// The demo copy's backup folder goes along when it holds only the demo
// copy's backups (a notebook of the user's kept in the old folder keeps its
// own beside it) and none waits at the new place. It is no part of the
// profile proper: when it cannot move, it stays and the notice says so.
QString moveDemoBackups(const QString &oldDemo, const QString &newFolder)
{
    const QString from = NotebookBackup::BackupFolder(oldDemo);
    const QDir folder(from);
    if (!folder.exists())
        return QString();
    const QString stem = NotebookBackup::NameStem(oldDemo) + QLatin1Char('_');
    const QFileInfoList entries = folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries)
        if (!entry.isFile() || !entry.fileName().startsWith(stem))
            return QString();
    const QString to = QDir(newFolder).filePath(folder.dirName());
    if (QFileInfo::exists(to) || !QDir().rename(from, to))
        return QCoreApplication::translate("ProfileFolder", "%1 留在原处").arg(folder.dirName());
    return folder.dirName();
}

// Removes the folder and, above it, the parent brightloom folder when each
// is empty.
void removeEmptyFolders(const QString &folder)
{
    QDir dir(folder);
    if (dir.rmdir(dir.absolutePath()) && dir.cdUp())
        dir.rmdir(dir.absolutePath());
}

} // namespace

QString profileFolderUnder(const QString &base, const QString &program)
{
    QString root = base;
    if (!root.endsWith(QDir::separator()) && !root.endsWith(QLatin1Char('/')))
        root += QDir::separator();
    return root + QStringLiteral("brightloom") + QDir::separator() + program;
}

SettledProfile settleProfileFolder(const QString &oldFolder, const QString &newFolder)
{
    SettledProfile settled{newFolder, QString(), QStringList(), QString()};
    const QString oldDatabase = QDir(oldFolder).filePath(ParamDatabaseFileName);
    const bool onlyOld = QFileInfo(oldDatabase).isFile()
                         && !QFileInfo::exists(QDir(newFolder).filePath(ParamDatabaseFileName))
                         && QDir::cleanPath(QFileInfo(oldFolder).absoluteFilePath())
                                != QDir::cleanPath(QFileInfo(newFolder).absoluteFilePath());
    if (!onlyOld) {
        QDir().mkpath(newFolder); // a failure shows up when the database is opened
        return settled;
    }

    // Taken before the move: afterwards the old path resolves no links.
    const QString oldDemo = QDir(oldFolder).filePath(DemoCopyFileName);
    const QStringList oldDemoSpellings = QStringList{QDir::cleanPath(QFileInfo(oldDemo).absoluteFilePath()),
                                                     QFileInfo(oldDemo).canonicalFilePath(), oldDemo};

    const QVector<FileMove> moves = profileFiles(oldFolder, newFolder);
    QString reason;
    if (!QDir().mkpath(newFolder))
        reason = QCoreApplication::translate("ProfileFolder", "无法创建文件夹 %1").arg(newFolder);
    else
        reason = moveAll(moves);
    if (!reason.isEmpty()) {
        removeEmptyFolders(newFolder);
        settled.folder = oldFolder;
        settled.notice = QCoreApplication::translate("ProfileFolder", "mintpage: 无法将配置从 %1 移到 %2: %3\n"
                                                                      "mintpage: 继续使用 %1")
                             .arg(oldFolder, newFolder, reason);
        return settled;
    }
    QStringList moved = fileNames(moves);
    const QString backups = moveDemoBackups(oldDemo, newFolder);
    if (!backups.isEmpty())
        moved << backups;
    removeEmptyFolders(oldFolder);
    settled.notice = QCoreApplication::translate("ProfileFolder", "mintpage: 已将配置从 %1 移到 %2 (%3)")
                         .arg(oldFolder, newFolder, moved.join(QStringLiteral(", ")));
    if (QFileInfo(QDir(newFolder).filePath(DemoCopyFileName)).isFile()) {
        settled.demoNewPath = QDir(newFolder).filePath(DemoCopyFileName);
        for (const QString &spelling : oldDemoSpellings)
            if (!spelling.isEmpty() && !settled.demoOldPaths.contains(spelling))
                settled.demoOldPaths << spelling;
    }
    return settled;
}

} // namespace mp
