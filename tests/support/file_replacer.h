#pragma once
// Replaces a file the way other programs do while the notebook is open: a
// sync tool writing in place, or a copy renamed over it.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdio>
#include <stdexcept>

namespace mp::test {

enum class ReplaceWay { InPlace, RenameOver };

// Truncates the file and writes the bytes into it (the same inode).
inline void replaceInPlace(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot rewrite " + path.toStdString());
}

// Writes a new file beside it and renames it over the path (a new inode).
inline void replaceByRename(const QString &path, const QByteArray &bytes)
{
    const QString part = path + QStringLiteral(".part");
    replaceInPlace(part, bytes);
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(path).constData()) != 0)
        throw std::runtime_error("cannot rename over " + path.toStdString());
}

inline void replaceFile(ReplaceWay way, const QString &path, const QByteArray &bytes)
{
    if (way == ReplaceWay::InPlace)
        replaceInPlace(path, bytes);
    else
        replaceByRename(path, bytes);
}

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return file.readAll();
}

// The 16 header bytes SQLite compares to decide whether its cached pages
// are still valid: change counter, page count, free-list trunk and count.
inline QByteArray sqliteCacheStamp(const QString &path)
{
    return fileBytes(path).mid(24, 16);
}

} // namespace mp::test

Q_DECLARE_METATYPE(mp::test::ReplaceWay)
