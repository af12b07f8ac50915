#include "storage/notebook_copy.h"

#include "storage/sqlite_file.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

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

CopyOutcome failed(const QString &file, const QString &why)
{
    return {false, file + QStringLiteral(": ") + why};
}

// Every page of the source under one read lock: the copy is the state of one
// moment, never part of one commit and part of the next.
// Failures of the copy name the file it becomes (`shownAs`), not its
// temporary name.
CopyOutcome copyPages(const QString &notebookPath, const QString &copyPath, const QString &shownAs)
{
    int code = SQLITE_OK;
    const Database source = OpenDatabase(notebookPath, SQLITE_OPEN_READONLY, &code);
    if (code != SQLITE_OK)
        return failed(notebookPath, SqliteText(source.get(), code));
    sqlite3_busy_timeout(source.get(), BusyWaitMs);
    const Database copy = OpenDatabase(copyPath, SQLITE_OPEN_READWRITE, &code);
    if (code != SQLITE_OK)
        return failed(shownAs, SqliteText(copy.get(), code));
    // The copy is thrown away when anything fails: it needs no journal.
    sqlite3_exec(copy.get(), "PRAGMA journal_mode = OFF", nullptr, nullptr, nullptr);

    sqlite3_backup *backup = sqlite3_backup_init(copy.get(), "main", source.get(), "main");
    if (!backup)
        return failed(shownAs, SqliteText(copy.get(), sqlite3_errcode(copy.get())));
    const int stepped = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE) {
        // A failure to read names the notebook, one to write names the copy.
        const bool copyFailed = sqlite3_errcode(copy.get()) != SQLITE_OK;
        return copyFailed ? failed(shownAs, SqliteText(copy.get(), stepped))
                          : failed(notebookPath, SqliteText(source.get(), stepped));
    }

    const QString verdict = QuickCheck(copy.get());
    if (verdict != QLatin1String("ok"))
        return failed(shownAs, QStringLiteral("quick_check: ") + verdict);
    return {true, QString()};
}

} // namespace

NotebookSoundness CheckSoundness(const QString &path)
{
    int code = SQLITE_OK;
    const Database db = OpenUntouched(path, &code);
    if (code != SQLITE_OK)
        return {NotebookSoundness::Unreadable, SqliteText(db.get(), code)};
    const QString verdict = QuickCheck(db.get());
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
        return failed(notebookPath, SystemText(EINVAL));
    fs::create_directories(nativePath(folder), error);
    if (error)
        return failed(folder, QString::fromStdString(error.message()));

    TemporaryFile temporary(targetPath);
    if (temporary.error())
        return failed(targetPath, SystemText(temporary.error()));
    const CopyOutcome pages = copyPages(notebookPath, temporary.path(), targetPath);
    if (!pages)
        return pages;
    // The checked copy is no more and no less open to others than the notebook.
    const QString kept = temporary.keepAs(targetPath, notebookPath);
    if (!kept.isEmpty())
        return failed(targetPath, kept);
    return {true, QString()};
}

} // namespace mp
