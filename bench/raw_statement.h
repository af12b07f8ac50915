#pragma once
// The floor of every benchmark row: a statement run straight through the
// SQLite C API (sqlite3_prepare_v2 and sqlite3_step) on a connection of its
// own to the same notebook file, reading every value of every row as SQLite
// hands it out (text as UTF-8, no conversion).

#include <QPair>
#include <QString>
#include <QVariant>
#include <QVector>

struct sqlite3;
struct sqlite3_stmt;

namespace mp::bench {

using RawValues = QVector<QPair<QString, QVariant>>; // ":NAME" and its value

class RawSqlite {
public:
    enum class Access { ReadOnly, ReadWrite };
    // Opens the file (read-only unless asked); error() says why when it could not.
    explicit RawSqlite(const QString &path, Access access = Access::ReadOnly);
    ~RawSqlite();
    RawSqlite(const RawSqlite &) = delete;
    RawSqlite &operator=(const RawSqlite &) = delete;

    // Runs the statement with the named values bound and reads every value
    // of every row; returns the rows, or -1 after a failure (see error()).
    int run(const QString &sql, const RawValues &values = {});
    // The first column of the first row as an integer (0 when none).
    qint64 firstInteger(const QString &sql, const RawValues &values = {});
    QString error() const { return m_error; }
    // The first column of the first row the last run() read (0 when none).
    qint64 firstRowInteger() const { return m_firstRowInteger; }

private:
    // Prepares and binds; null after a failure.
    sqlite3_stmt *prepare(const QString &sql, const RawValues &values);
    sqlite3 *m_db = nullptr;
    QString m_error;
    qint64 m_firstRowInteger = 0;
};

} // namespace mp::bench
