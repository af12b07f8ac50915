#pragma once
// SQLite files handled outside the notebook's connection, straight through
// SQLite's C API: the consistent copy, the soundness check and the salvage.

#include <QByteArray>
#include <QString>

#include <memory>

struct sqlite3;

namespace mp {

struct DatabaseCloser {
    void operator()(sqlite3 *db) const;
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;

// Opens `path` with SQLite's open flags; `code` gets SQLite's result.
Database OpenDatabase(const QString &path, int flags, int *code);
// How an untouched file reads where it is shorter than its header says.
enum class MissingPages {
    Zeros, // as SQLite reads them: all zero bytes
    Fail,  // a read that finds them fails as damage: no row is made of what is left of a page
};
// Opens `path` read-only and immutable: no journal is rolled back, no lock
// is taken, nothing of the file is ever written.
Database OpenUntouched(const QString &path, int *code, MissingPages missing = MissingPages::Zeros);
// SQLite's reason, the system's own words first where the system refused.
QString SqliteText(sqlite3 *db, int code);
// The system's text for an error number.
QString SystemText(int error);
// SQLite's quick check of every page: "ok", else its findings (or why it
// could not look), joined by "; ".
QString QuickCheck(sqlite3 *db);

// A new file beside `targetPath` under a hidden temporary name, only
// readable and writable by its owner, removed again unless kept.
class TemporaryFile {
public:
    explicit TemporaryFile(const QString &targetPath);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    int error() const { return m_error; }
    QString path() const;
    // Gives it `targetPath`'s name with the permissions of the file at
    // `permissionsOf`; the reason when that failed, else empty.
    QString keepAs(const QString &targetPath, const QString &permissionsOf);

private:
    QByteArray m_template;
    int m_error = 0;
    bool m_kept = false;
};

} // namespace mp
