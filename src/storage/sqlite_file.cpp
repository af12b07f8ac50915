/*
 * Opens SQLite files, words their errors, checks them and puts finished files in place. An
 * untouched open can go through a wrapper VFS, registered on first use, whose file methods hand
 * each call to the default VFS's file and alter only the result of some short reads. TemporaryFile
 * creates its file on construction; unless keepAs succeeds before destruction, the file is
 * removed.
 */
#include "storage/sqlite_file.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <sqlite3.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace mp {

namespace {

namespace fs = std::filesystem;

fs::path nativePath(const QString &path)
{
    return fs::path(QFile::encodeName(path).toStdString());
}

// SQLite's own file system, except that a read that ends past the end of
// the file fails instead of coming back padded with zeros.
namespace strict {

// SQLite allocates szOsFile bytes and passes them around as a sqlite3_file, so `base` has to stay
// the first member for the casts to and from File to hold.
struct File {
    sqlite3_file base;
    sqlite3_file *real; // the default file system's file, right after this one
};

sqlite3_file *real(sqlite3_file *file)
{
    return reinterpret_cast<File *>(file)->real;
}

int close(sqlite3_file *file)
{
    sqlite3_file *inner = real(file);
    return inner->pMethods ? inner->pMethods->xClose(inner) : SQLITE_OK;
}
// In a file of 10000 bytes, reading 4096 at offset 8192 finds only 1808, and the short read
// becomes SQLITE_CORRUPT. A short read at offset 0 keeps its code.
int read(sqlite3_file *file, void *buffer, int amount, sqlite3_int64 offset)
{
    const int code = real(file)->pMethods->xRead(real(file), buffer, amount, offset);
    // A file shorter than its first page is not a database: SQLite says so
    // of the zeros it reads there.
    return code == SQLITE_IOERR_SHORT_READ && offset > 0 ? SQLITE_CORRUPT : code;
}
int write(sqlite3_file *file, const void *buffer, int amount, sqlite3_int64 offset)
{
    return real(file)->pMethods->xWrite(real(file), buffer, amount, offset);
}
int truncate(sqlite3_file *file, sqlite3_int64 size)
{
    return real(file)->pMethods->xTruncate(real(file), size);
}
int sync(sqlite3_file *file, int flags)
{
    return real(file)->pMethods->xSync(real(file), flags);
}
int fileSize(sqlite3_file *file, sqlite3_int64 *size)
{
    return real(file)->pMethods->xFileSize(real(file), size);
}
int lock(sqlite3_file *file, int level)
{
    return real(file)->pMethods->xLock(real(file), level);
}
int unlock(sqlite3_file *file, int level)
{
    return real(file)->pMethods->xUnlock(real(file), level);
}
int checkReservedLock(sqlite3_file *file, int *out)
{
    return real(file)->pMethods->xCheckReservedLock(real(file), out);
}
int fileControl(sqlite3_file *file, int op, void *argument)
{
    return real(file)->pMethods->xFileControl(real(file), op, argument);
}
int sectorSize(sqlite3_file *file)
{
    return real(file)->pMethods->xSectorSize(real(file));
}
int deviceCharacteristics(sqlite3_file *file)
{
    return real(file)->pMethods->xDeviceCharacteristics(real(file));
}

// Version 1: no shared memory and no memory mapping, which an immutable
// file read by one connection needs neither of.
const sqlite3_io_methods Methods = {1,
                                    close,
                                    read,
                                    write,
                                    truncate,
                                    sync,
                                    fileSize,
                                    lock,
                                    unlock,
                                    checkReservedLock,
                                    fileControl,
                                    sectorSize,
                                    deviceCharacteristics,
                                    nullptr,
                                    nullptr,
                                    nullptr,
                                    nullptr,
                                    nullptr,
                                    nullptr};

int open(sqlite3_vfs *vfs, const char *name, sqlite3_file *file, int flags, int *outFlags)
{
    sqlite3_vfs *inner = static_cast<sqlite3_vfs *>(vfs->pAppData);
    auto *wrapper = reinterpret_cast<File *>(file);
    wrapper->base.pMethods = nullptr;
    wrapper->real = reinterpret_cast<sqlite3_file *>(wrapper + 1);
    wrapper->real->pMethods = nullptr;
    const int code = inner->xOpen(inner, name, wrapper->real, flags, outFlags);
    // SQLite calls xClose even after a failed xOpen if pMethods is set, so the wrapper gets its
    // methods exactly when the inner file has some. Both pointers are nulled beforehand in case
    // xOpen fails without setting them.
    if (wrapper->real->pMethods)
        wrapper->base.pMethods = &Methods;
    return code;
}

const char *name()
{
    static sqlite3_vfs vfs = [] {
        sqlite3_vfs *inner = sqlite3_vfs_find(nullptr);
        sqlite3_vfs made = *inner;
        made.iVersion = qMin(inner->iVersion, 3);
        // One block from SQLite holds both files, the inner one starting at wrapper + 1. Without
        // sizeof(File) in the size, the inner VFS would write past its end.
        made.szOsFile = int(sizeof(File)) + inner->szOsFile;
        made.pNext = nullptr;
        made.zName = "mintpage-missing-pages-fail";
        // open() passes this VFS on to the inner xOpen, which so finds its own pAppData there and
        // not the copy's.
        made.pAppData = inner;
        made.xOpen = open;
        return made;
    }();
    static const bool registered = sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
    return registered ? vfs.zName : nullptr;
}

} // namespace strict

} // namespace

// sqlite3_close refuses while a statement is unfinalized, so a connection's statements must be
// finalized before its Database goes.
void DatabaseCloser::operator()(sqlite3 *db) const
{
    sqlite3_close(db);
}

Database OpenDatabase(const QString &path, int flags, int *code)
{
    sqlite3 *db = nullptr;
    *code = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    // A failed open usually still yields a handle. Returning it lets the caller read its message
    // and gets it closed.
    return Database(db);
}

Database OpenUntouched(const QString &path, int *code, MissingPages missing)
{
    // Encoding keeps "?", "#" and "%" in a file name from being read as URI syntax: "/n/a b?.db"
    // becomes "file:/n/a%20b%3F.db?immutable=1".
    const QString uri =
        QStringLiteral("file:")
        + QString::fromUtf8(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).path(QUrl::FullyEncoded).toUtf8())
        + QStringLiteral("?immutable=1");
    sqlite3 *db = nullptr;
    *code = sqlite3_open_v2(uri.toUtf8().constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                            missing == MissingPages::Fail ? strict::name() : nullptr);
    return Database(db);
}

QString SystemText(int error)
{
    return QString::fromStdString(std::error_code(error, std::generic_category()).message());
}

// Call it right after the failure, as a later call on `db` replaces the message. The low byte of
// `code` is the primary result, so extended codes of SQLITE_FULL count as a full disk too.
QString SqliteText(sqlite3 *db, int code)
{
    const QString sqlite = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(code));
    int error = db ? sqlite3_system_errno(db) : 0;
    // A short write on a full disk leaves no error number behind.
    if (!error && (code & 0xff) == SQLITE_FULL)
        error = ENOSPC;
    return error ? SystemText(error) + QStringLiteral(" (") + sqlite + QLatin1Char(')') : sqlite;
}

QString QuickCheck(sqlite3 *db)
{
    QString verdict;
    sqlite3_stmt *check = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK)
        return SqliteText(db, sqlite3_errcode(db));
    int stepped = SQLITE_ROW;
    while ((stepped = sqlite3_step(check)) == SQLITE_ROW) {
        if (!verdict.isEmpty())
            verdict += QStringLiteral("; ");
        verdict += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(check, 0)));
    }
    // Finalized before either return, so the connection can be closed. The failed step's error
    // stays on the connection for SqliteText, and findings gathered before it are dropped.
    sqlite3_finalize(check);
    if (stepped != SQLITE_DONE)
        return SqliteText(db, stepped);
    return verdict;
}

// For "/data/notes.db" the template is "/data/.notes.db.XXXXXX", and mkstemp writes the real name
// over the X's in m_template. The same directory keeps the later rename within one file system.
TemporaryFile::TemporaryFile(const QString &targetPath)
    : m_template(QFile::encodeName(QFileInfo(targetPath).absolutePath() + QStringLiteral("/.")
                                   + QFileInfo(targetPath).fileName() + QStringLiteral(".XXXXXX")))
{
    const int fd = ::mkstemp(m_template.data());
    m_error = fd < 0 ? errno : 0;
    if (fd >= 0)
        ::close(fd);
}

TemporaryFile::~TemporaryFile()
{
    // After a failed mkstemp there is no file to remove, and after keepAs the temporary name is no
    // longer this object's.
    if (!m_error && !m_kept)
        ::unlink(m_template.constData());
}

QString TemporaryFile::path() const
{
    return QFile::decodeName(m_template);
}

QString TemporaryFile::keepAs(const QString &targetPath, const QString &permissionsOf)
{
    std::error_code error;
    const fs::file_status model = fs::status(nativePath(permissionsOf), error);
    if (!error)
        fs::permissions(nativePath(path()), model.permissions(), error);
    if (error)
        return QString::fromStdString(error.message());
    // Permissions are set before the rename, so the target never appears with the temporary file's
    // owner-only mode. If either step fails, m_kept stays false and the destructor removes the
    // temporary file.
    fs::rename(nativePath(path()), nativePath(targetPath), error);
    if (error)
        return QString::fromStdString(error.message());
    m_kept = true;
    return QString();
}

} // namespace mp
