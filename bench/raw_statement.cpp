/*
 * Compiles SQL text on one SQLite connection, binds values by name and steps through the rows.
 * Both query methods get their statement from prepare() and own it from then on, finalizing it
 * before they return, so the destructor closes a connection with no statement left open. A
 * failure's message stays in m_error through later successes, so one check after several runs is
 * enough.
 */
#include "raw_statement.h"

#include <sqlite3.h>

#include <memory>

namespace mp::bench {

namespace {
// Where the values read go, so the compiler keeps the reads.
volatile qint64 ValuesRead = 0;
} // namespace

RawSqlite::RawSqlite(const QString &path, Access access)
{
    // Neither flag set includes SQLITE_OPEN_CREATE, so a missing file is an error, not a new
    // database.
    const int flags = access == Access::ReadWrite ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
    if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, flags, nullptr) != SQLITE_OK)
        m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
}

RawSqlite::~RawSqlite()
{
    sqlite3_close(m_db);
}

sqlite3_stmt *RawSqlite::prepare(const QString &sql, const RawValues &values)
{
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *prepared = nullptr;
    if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &prepared, nullptr) != SQLITE_OK) {
        m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
        return nullptr;
    }
    for (const auto &value : values) {
        // The name must carry its prefix, as in ":D". Index 0 means the statement has no such
        // parameter, and the value is skipped.
        const int index = sqlite3_bind_parameter_index(prepared, value.first.toUtf8().constData());
        if (index <= 0)
            continue;
        switch (value.second.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
            sqlite3_bind_int64(prepared, index, value.second.toLongLong());
            break;
        default: {
            const QByteArray bytes = value.second.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the text, because bytes is gone before the
            // statement is stepped.
            sqlite3_bind_text(prepared, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        }
        }
    }
    return prepared;
}

qint64 RawSqlite::firstInteger(const QString &sql, const RawValues &values)
{
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> statement(prepare(sql, values), sqlite3_finalize);
    if (!statement || sqlite3_step(statement.get()) != SQLITE_ROW)
        return 0;
    return sqlite3_column_int64(statement.get(), 0);
}

int RawSqlite::run(const QString &sql, const RawValues &values)
{
    // Reset before preparing, so a failed run leaves 0 and not the previous run's value.
    m_firstRowInteger = 0;
    sqlite3_stmt *prepared = prepare(sql, values);
    if (!prepared)
        return -1;
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> statement(prepared, sqlite3_finalize);
    const int columns = sqlite3_column_count(prepared);
    int rows = 0;
    qint64 touched = 0;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(prepared)) == SQLITE_ROW) {
        if (rows == 0)
            m_firstRowInteger = columns > 0 ? sqlite3_column_int64(prepared, 0) : 0;
        for (int column = 0; column < columns; ++column) {
            if (sqlite3_column_type(prepared, column) == SQLITE_INTEGER) {
                touched += sqlite3_column_int64(prepared, column);
            } else {
                const unsigned char *value = sqlite3_column_text(prepared, column);
                // The text is fetched before its length, as the fetch may convert the value. "abc"
                // adds 97 + 3 = 100; NULL adds 0.
                touched += value ? value[0] + sqlite3_column_bytes(prepared, column) : 0;
            }
        }
        ++rows;
    }
    // Any end but SQLITE_DONE is a failure, even after some rows were read.
    if (step != SQLITE_DONE) {
        m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
        return -1;
    }
    ValuesRead = touched;
    return rows;
}

} // namespace mp::bench
