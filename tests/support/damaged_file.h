#pragma once
// Damages a notebook file as a failing disk, a crash in a copy or a sync
// tool might, for the tests of what the program does with such a file.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace mp::test {

constexpr qint64 DamagedPageSize = 4096; // SQLite's default page size

// "truncated": cut to half its length; "overwritten": a page in the middle
// filled with garbage; "not SQLite": text in place of the whole file.
inline bool damageFile(const QString &path, const QString &how)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    const qint64 size = file.size();
    if (how == QLatin1String("truncated"))
        return file.resize(size / 2);
    if (how == QLatin1String("overwritten"))
        return file.seek(size / 2 / DamagedPageSize * DamagedPageSize)
               && file.write(QByteArray(DamagedPageSize, '\xA5')) == DamagedPageSize;
    if (how == QLatin1String("not SQLite"))
        return file.resize(0) && file.write(QByteArray("not a notebook at all\n").repeated(400)) > 0;
    return how == QLatin1String("sound");
}

// Fills the page that holds the first `marker` in the file with garbage:
// the row (or the part of a body) holding it can no longer be read.
inline bool overwritePageHolding(const QString &path, const QByteArray &marker)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    const qint64 at = file.readAll().indexOf(marker);
    return at >= 0 && file.seek(at / DamagedPageSize * DamagedPageSize)
           && file.write(QByteArray(DamagedPageSize, '\xA5')) == DamagedPageSize;
}

} // namespace mp::test
