#include "storage/notebook_copy.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <sqlite3.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace mp {

namespace {

namespace fs = std::filesystem;

// How long the copy waits for a writer of another program to finish its
// commit before it gives up.
constexpr int BusyWaitMs = 10000;

fs::path nativePath(const QString &path)
{
    return fs::path(QFile::encodeName(path).toStdString());
}

QString systemText(int error)
{
    return QString::fromStdString(std::error_code(error, std::generic_category()).message());
}

CopyOutcome failed(const QString &file, const QString &why)
{
    return {false, file + QStringLiteral(": ") + why};
}

// SQLite's reason, the system's own words first where the system refused.
QString sqliteText(sqlite3 *db, int code)
{
    const QString sqlite = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(code));
    int error = db ? sqlite3_system_errno(db) : 0;
    // A short write on a full disk leaves no error number behind.
    if (!error && (code & 0xff) == SQLITE_FULL)
        error = ENOSPC;
    return error ? systemText(error) + QStringLiteral(" (") + sqlite + QLatin1Char(')') : sqlite;
}

struct DatabaseCloser {
    void operator()(sqlite3 *db) const { sqlite3_close(db); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;

Database openDatabase(const QString &path, int flags, int *code)
{
    sqlite3 *db = nullptr;
    *code = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    return Database(db);
}

// The temporary file beside the target, made only readable and writable by
// its owner until the copy is checked.
class TemporaryCopy {
public:
    explicit TemporaryCopy(const QString &targetPath)
        : m_template(QFile::encodeName(QFileInfo(targetPath).absolutePath() + QStringLiteral("/.")
                                       + QFileInfo(targetPath).fileName() + QStringLiteral(".XXXXXX")))
    {
        const int fd = ::mkstemp(m_template.data());
        m_error = fd < 0 ? errno : 0;
        if (fd >= 0)
            ::close(fd);
    }
    ~TemporaryCopy()
    {
        if (!m_error && !m_kept)
            ::unlink(m_template.constData());
    }
    TemporaryCopy(const TemporaryCopy &) = delete;
    TemporaryCopy &operator=(const TemporaryCopy &) = delete;

    int error() const { return m_error; }
    QString path() const { return QFile::decodeName(m_template); }
    void keep() { m_kept = true; }

private:
    QByteArray m_template;
    int m_error = 0;
    bool m_kept = false;
};

// SQLite's quick check of every page: "ok", else its findings (or why it
// could not look), joined by "; ".
QString quickCheck(sqlite3 *db)
{
    QString verdict;
    sqlite3_stmt *check = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK)
        return sqliteText(db, sqlite3_errcode(db));
    int stepped = SQLITE_ROW;
    while ((stepped = sqlite3_step(check)) == SQLITE_ROW) {
        if (!verdict.isEmpty())
            verdict += QStringLiteral("; ");
        verdict += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(check, 0)));
    }
    sqlite3_finalize(check);
    if (stepped != SQLITE_DONE)
        return sqliteText(db, stepped);
    return verdict;
}

// Every page of the source under one read lock: the copy is the state of one
// moment, never part of one commit and part of the next.
// Failures of the copy name the file it becomes (`shownAs`), not its
// temporary name.
CopyOutcome copyPages(const QString &notebookPath, const QString &copyPath, const QString &shownAs)
{
    int code = SQLITE_OK;
    const Database source = openDatabase(notebookPath, SQLITE_OPEN_READONLY, &code);
    if (code != SQLITE_OK)
        return failed(notebookPath, sqliteText(source.get(), code));
    sqlite3_busy_timeout(source.get(), BusyWaitMs);
    const Database copy = openDatabase(copyPath, SQLITE_OPEN_READWRITE, &code);
    if (code != SQLITE_OK)
        return failed(shownAs, sqliteText(copy.get(), code));
    // The copy is thrown away when anything fails: it needs no journal.
    sqlite3_exec(copy.get(), "PRAGMA journal_mode = OFF", nullptr, nullptr, nullptr);

    sqlite3_backup *backup = sqlite3_backup_init(copy.get(), "main", source.get(), "main");
    if (!backup)
        return failed(shownAs, sqliteText(copy.get(), sqlite3_errcode(copy.get())));
    const int stepped = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE) {
        // A failure to read names the notebook, one to write names the copy.
        const bool copyFailed = sqlite3_errcode(copy.get()) != SQLITE_OK;
        return copyFailed ? failed(shownAs, sqliteText(copy.get(), stepped))
                          : failed(notebookPath, sqliteText(source.get(), stepped));
    }

    const QString verdict = quickCheck(copy.get());
    if (verdict != QLatin1String("ok"))
        return failed(shownAs, QStringLiteral("quick_check: ") + verdict);
    return {true, QString()};
}

} // namespace

NotebookSoundness CheckSoundness(const QString &path)
{
    // Immutable: no journal is rolled back, no lock taken, nothing written.
    const QByteArray uri = QByteArrayLiteral("file:") + QUrl::fromLocalFile(path).path(QUrl::FullyEncoded).toUtf8()
                           + QByteArrayLiteral("?immutable=1");
    sqlite3 *opened = nullptr;
    const int code = sqlite3_open_v2(uri.constData(), &opened, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    const Database db(opened);
    if (code != SQLITE_OK)
        return {NotebookSoundness::Unreadable, sqliteText(db.get(), code)};
    const QString verdict = quickCheck(db.get());
    if (verdict == QLatin1String("ok"))
        return {NotebookSoundness::Sound, verdict};
    const int error = sqlite3_errcode(db.get()) & 0xff;
    if (error == SQLITE_NOTADB || (error != SQLITE_OK && error != SQLITE_CORRUPT))
        return {NotebookSoundness::Unreadable, verdict};
    return {NotebookSoundness::Damaged, verdict};
}

CopyOutcome WriteConsistentCopy(const QString &notebookPath, const QString &targetPath)
{
    const QString folder = QFileInfo(targetPath).absolutePath();
    std::error_code error;
    const fs::file_status notebook = fs::status(nativePath(notebookPath), error);
    if (error)
        return failed(notebookPath, QString::fromStdString(error.message()));
    if (!fs::is_regular_file(notebook))
        return failed(notebookPath, systemText(EINVAL));
    fs::create_directories(nativePath(folder), error);
    if (error)
        return failed(folder, QString::fromStdString(error.message()));

    TemporaryCopy temporary(targetPath);
    if (temporary.error())
        return failed(targetPath, systemText(temporary.error()));
    const CopyOutcome pages = copyPages(notebookPath, temporary.path(), targetPath);
    if (!pages)
        return pages;
    // The checked copy is no more and no less open to others than the notebook.
    fs::permissions(nativePath(temporary.path()), notebook.permissions(), error);
    if (error)
        return failed(targetPath, QString::fromStdString(error.message()));
    fs::rename(nativePath(temporary.path()), nativePath(targetPath), error);
    if (error)
        return failed(targetPath, QString::fromStdString(error.message()));
    temporary.keep();
    return {true, QString()};
}

} // namespace mp
