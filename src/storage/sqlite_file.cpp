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

} // namespace

void DatabaseCloser::operator()(sqlite3 *db) const
{
    sqlite3_close(db);
}

Database OpenDatabase(const QString &path, int flags, int *code)
{
    sqlite3 *db = nullptr;
    *code = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    return Database(db);
}

Database OpenUntouched(const QString &path, int *code)
{
    const QString uri = QStringLiteral("file:")
                        + QString::fromUtf8(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath())
                                                .path(QUrl::FullyEncoded)
                                                .toUtf8())
                        + QStringLiteral("?immutable=1");
    return OpenDatabase(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, code);
}

QString SystemText(int error)
{
    return QString::fromStdString(std::error_code(error, std::generic_category()).message());
}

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
    sqlite3_finalize(check);
    if (stepped != SQLITE_DONE)
        return SqliteText(db, stepped);
    return verdict;
}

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
    fs::rename(nativePath(path()), nativePath(targetPath), error);
    if (error)
        return QString::fromStdString(error.message());
    m_kept = true;
    return QString();
}

} // namespace mp
