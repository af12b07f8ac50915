/*
 * Lists a folder through the POSIX calls on Unix and through QDir elsewhere, and says why an entry
 * or folder cannot be reached. listFolder sorts names into valid and invalid UTF-8, passing the
 * latter through shownName so that they can be displayed. Failures come back as text in the result
 * and not as exceptions, worded by reasonFor on Unix.
 */
#include "storage/folder_listing.h"

#include <QCoreApplication>
#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>
#endif

namespace mp {

namespace {

#ifdef Q_OS_UNIX
// ENAMETOOLONG gets a wording of its own without `what`; other errors read as `what` followed by
// the system's message.
QString reasonFor(int error, const QString &what)
{
    if (error == ENAMETOOLONG)
        return QCoreApplication::translate("Storage", "路径超过系统的长度限制");
    return what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error));
}

struct DirCloser {
    void operator()(DIR *dir) const { ::closedir(dir); }
};
#endif

// The length of the UTF-8 character starting with `lead`; 0 when no
// character starts with it.
int sequenceLength(uchar lead)
{
    if (lead < 0x80)
        return 1;
    // 0x80 to 0xBF only continue a character, and 0xC0 and 0xC1 could only begin overlong forms,
    // so these give 0.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    // Leads above 0xF4 would lie beyond U+10FFFF, the last code point.
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

} // namespace

// Bytes 61 FF 62 become "a\xFFb". A character cut off by the end of the name gives a view shorter
// than its length, so its bytes are escaped one at a time.
QString shownName(const QByteArray &name)
{
    QString shown;
    for (int i = 0; i < name.size();) {
        const int length = sequenceLength(uchar(name.at(i)));
        const QByteArrayView character(name.constData() + i, qMin<qsizetype>(length, name.size() - i));
        if (length > 0 && character.size() == length && character.isValidUtf8()) {
            shown += QString::fromUtf8(character);
            i += length;
            continue;
        }
        shown += QStringLiteral("\\x")
                 + QStringLiteral("%1").arg(uint(uchar(name.at(i))), 2, 16, QLatin1Char('0')).toUpper();
        ++i;
    }
    return shown;
}

FolderListing listFolder(const QString &path)
{
    FolderListing listing;
#ifdef Q_OS_UNIX
    const std::unique_ptr<DIR, DirCloser> dir(::opendir(QFile::encodeName(path).constData()));
    if (!dir) {
        listing.error = reasonFor(errno, QCoreApplication::translate("Storage", "无法读取文件夹"));
        return listing;
    }
    for (;;) {
        // readdir returns null both at the end and on failure; only errno tells them apart, and it
        // is not reset on success.
        errno = 0;
        const dirent *entry = ::readdir(dir.get());
        if (!entry) {
            if (errno != 0)
                listing.error = reasonFor(errno, QCoreApplication::translate("Storage", "无法读取文件夹"));
            break;
        }
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        if (QByteArrayView(name).isValidUtf8())
            listing.names << QString::fromUtf8(name);
        else
            listing.invalidNames << shownName(name);
    }
#else
    const QDir dir(path);
    if (!dir.isReadable())
        listing.error = QCoreApplication::translate("Storage", "无法读取文件夹");
    else
        listing.names = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
#endif
    // readdir promises no order; sorting makes the order of the imported rows, and which "_body"
    // file comes first, repeatable.
    std::sort(listing.names.begin(), listing.names.end());
    std::sort(listing.invalidNames.begin(), listing.invalidNames.end());
    return listing;
}

QString entryError(const QString &path)
{
#ifdef Q_OS_UNIX
    struct stat status;
    // lstat looks at the link itself, so a link whose target is gone still passes.
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return reasonFor(errno, QCoreApplication::translate("Storage", "无法读取"));
    return QString();
#else
    const QFileInfo entry(path);
    return entry.exists() || entry.isSymLink() ? QString() : QCoreApplication::translate("Storage", "无法读取");
#endif
}

} // namespace mp
