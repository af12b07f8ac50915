#pragma once
// A thin layer over Qt SQL: connections, transactions that start themselves
// when a statement runs, queries that bind named parameters and fetch their
// whole result. Failures throw mp::Failure carrying SQLite's own message.

#include "platform/failure.h"
#include "storage/row_id.h"

#include <QByteArrayView>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <exception>
#include <functional>
#include <memory>

struct sqlite3_stmt;

namespace mp {

// A statement stopped from inside by its progress poll (StatementProgress):
// nothing of it took effect beyond what SQLite's own rules keep, and the
// connection stays usable. Its message is SQLite's "interrupted".
class StatementInterrupted : public Failure {
public:
    using Failure::Failure;
};

// SQLite found the file damaged: a page it read is malformed, or the file
// is not a database at all (SQLITE_CORRUPT, SQLITE_NOTADB). Its message
// is SQLite's.
class FileDamaged : public Failure {
public:
    using Failure::Failure;
};

class SqlTransaction;

// A text parameter given as its UTF-8 bytes: bound as TEXT (a QByteArray
// binds as a BLOB) without a conversion to UTF-16 and back, so a large
// text costs one copy of its bytes. A statement with such a parameter runs
// through SQLite directly.
struct Utf8Text {
    QByteArray bytes;
};

// What identifies a file's contents from outside: which file the path names,
// its size and its change times. Equal states mean nobody touched the file.
struct FileState {
    // The same file (not only the same contents): device and inode.
    bool sameFileAs(const FileState &o) const { return exists && o.exists && device == o.device && inode == o.inode; }
    bool exists = false;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    bool operator==(const FileState &o) const
    {
        return exists == o.exists && device == o.device && inode == o.inode && size == o.size
               && modifiedNs == o.modifiedNs && changedNs == o.changedNs;
    }
    bool operator!=(const FileState &o) const { return !(*this == o); }
    static FileState of(const QString &path);
};

class SqlConnection {
public:
    explicit SqlConnection(const QString &connectionName);
    ~SqlConnection();
    SqlConnection(const SqlConnection &) = delete;
    SqlConnection &operator=(const SqlConnection &) = delete;

    void setDatabaseName(const QString &path);
    QString databaseName() const { return m_databaseName; }
    // Qt's SQLite connection options (e.g. "QSQLITE_OPEN_READONLY"), used
    // from the next connect on.
    void setConnectOptions(const QString &options) { m_connectOptions = options; }
    // Descriptive option lines; nothing reads them to configure SQLite.
    QStringList params;

    void connect();
    void disconnect();
    bool connected() const;
    void connectIfNeeded()
    {
        if (!connected())
            connect();
    }

    // Runs one statement outside the query objects (no rows are read).
    void executeDirect(const QString &sql);

    QSqlDatabase database() const;
    void setTransaction(SqlTransaction *transaction) { m_transaction = transaction; }
    SqlTransaction *transaction() const { return m_transaction; }

    // A file that a sync tool or a restored backup replaces while it is open
    // must not be written from pages SQLite cached from the old one, nor
    // through a handle on a file that is no longer at the path. When this is
    // on, each transaction starts by comparing the file at the path with the
    // file this connection has open (and with the state this connection's
    // last write left it in), and opens it afresh when another program has
    // replaced or rewritten it. A file that is gone fails the statement
    // instead of being created anew. A write committed while another file
    // took the path fails: it reached only the file that is gone.
    void setReopenFileChangedOutside(bool on) { m_reopenChangedFile = on; }
    // Called (on the calling thread, from inside the command that noticed
    // it) when the file at the path turned out to be another file than the
    // one this connection had open, and the connection opened it afresh.
    void setFileReplacedNotice(std::function<void()> notice) { m_fileReplaced = std::move(notice); }
    // Called (on the calling thread, from inside the command, before its
    // FileDamaged failure leaves it) when SQLite found the open file damaged.
    void setFileDamagedNotice(std::function<void()> notice) { m_fileDamaged = std::move(notice); }

    // Used by StatementProgress and the queries: see there.
    struct ProgressPoll {
        int steps = 0;
        std::function<bool()> poll; // true: stop the running statement
    };
    ProgressPoll progressPoll() const { return m_progress; }
    void setProgressPoll(ProgressPoll progress);
    bool pollProgress();
    // Called before a statement runs: refuses one started from inside a poll
    // (SQLite forbids using a connection from its own progress handler).
    void beginStatement();
    // The failure a statement's error stands for: what the poll threw, an
    // interruption the poll asked for, or SQLite's text (FileDamaged when
    // SQLite's result `code` says the file is damaged).
    [[noreturn]] void throwStatementFailure(const QString &sqliteText, int code);
    // SQLite's failure with its text: FileDamaged for a damaged file.
    [[noreturn]] void throwSqliteFailure(const QString &sqliteText, int code);
    void reopenIfChangedOutside();
    // Rows this connection has changed since it opened (SQLite's count).
    qint64 totalChanges() const;
    // How often the connection has opened a file: what it counts and caches
    // starts afresh each time.
    quint64 opens() const { return m_opens; }
    // How often the connection found another file at the path and opened
    // it: a command that saw this count change since it began acts on a
    // file its user never saw.
    quint64 replacements() const { return m_replacements; }
    // Called when a transaction has ended; `wrote`: it changed rows. A
    // transaction that wrote leaves the file as this connection's own state;
    // one that only read leaves the remembered state as it was, so a change
    // another program made meanwhile is still seen by the next transaction.
    // Fails when the file at the path is no longer the one open here and
    // the transaction wrote.
    void transactionEnded(bool wrote);

private:
    QString m_name;
    QString m_databaseName;
    QString m_connectOptions;
    SqlTransaction *m_transaction = nullptr;
    bool m_reopenChangedFile = false;
    ProgressPoll m_progress;
    bool m_polling = false;
    bool m_stopRequested = false;
    std::exception_ptr m_pollFailure;
    bool m_watchingFile = false;
    FileState m_fileState; // as this connection's last write (or the open) left it
    FileState m_openFile;  // the file this connection has open, as it was opened
    quint64 m_opens = 0;
    quint64 m_replacements = 0;
    std::function<void()> m_fileReplaced;
    std::function<void()> m_fileDamaged;
};

class SqlTransaction {
public:
    explicit SqlTransaction(SqlConnection &connection) : m_connection(connection) { connection.setTransaction(this); }
    bool active() const { return m_active; }
    void startTransaction();
    void commit();
    void rollback();
    // Used by the connection when it closes: SQLite drops any open transaction.
    void forget() { m_active = false; }

private:
    SqlConnection &m_connection;
    bool m_active = false;
    qint64 m_changesAtStart = 0;
};

// The current row of a statement that SqlQuery::readEach runs: its values
// by column number, in the statement's order, read from SQLite as they are
// (no QVariant per value).
class SqlRow {
public:
    explicit SqlRow(sqlite3_stmt *statement) : m_statement(statement) {}
    qint64 integer(int column) const;
    bool isNull(int column) const;
    // Text as Qt's driver would give it (bytes that are not UTF-8 included).
    QString text(int column) const;
    // Text as its UTF-8 bytes, valid until the next row.
    QByteArrayView utf8(int column) const;

private:
    sqlite3_stmt *m_statement;
};

class SqlQuery {
public:
    explicit SqlQuery(SqlConnection &connection) : m_connection(connection) {}

    // Sets the statement text and forgets earlier parameters, rows and the
    // choice below.
    void setSql(const QString &sql);
    // Text columns of the next open() come as their UTF-8 bytes (QByteArray
    // values) rather than as QString: a large text then skips a conversion
    // to UTF-16 and back and two copies.
    void readTextAsUtf8() { m_textAsUtf8 = true; }
    const QString &sql() const { return m_sql; }
    void bind(const QString &name, const QVariant &value);

    // Runs a statement that returns rows and reads them all.
    void open();
    // Runs a statement that returns rows and hands each row to `row` as
    // SQLite steps to it; nothing is kept (recordCount() stays 0). For the
    // large reads: no value is converted that the caller does not ask for.
    void readEach(const std::function<void(const SqlRow &)> &row);
    // Runs a statement that returns no rows.
    void execSql();
    void close();

    int recordCount() const { return m_rowCount; }
    // Rows the last statement changed (inserted, updated or deleted).
    int rowsAffected() const { return m_rowsAffected; }
    bool isEmpty() const { return m_rowCount == 0; }
    bool eof() const { return m_current >= m_rowCount; }
    void first() { m_current = 0; }
    void next() { ++m_current; }
    int currentRow() const { return m_current; }
    // Column names compare without regard to case, as SQL's do.
    QVariant field(const QString &name) const;
    QString text(const QString &name) const { return field(name).toString(); }
    qint64 integer(const QString &name) const { return field(name).toLongLong(); }

private:
    void run(bool readRows);
    // Forgets the last result and starts a statement on the connection
    // (connected, in its transaction, no statement started from a poll).
    void startStatement();
    void readUtf8Rows();
    // Starts the statement (transaction, connection checks) and prepares it
    // straight through SQLite with the bindings.
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> prepareDirect();
    // Fails the statement after a step ended in an error.
    [[noreturn]] void throwStepFailure();
    bool bindsUtf8Text() const;
    void clearRows();
    int columnIndex(const QString &name) const;

    SqlConnection &m_connection;
    QString m_sql;
    QVector<QPair<QString, QVariant>> m_bindings;
    // The result's column names once, and its values row after row.
    QStringList m_columns;
    QVector<QVariant> m_values;
    int m_rowCount = 0;
    int m_current = 0;
    bool m_textAsUtf8 = false;
    int m_rowsAffected = 0;
};

// Rolls the transaction back when it goes out of scope uncommitted, so a
// failing write never leaves it open.
class TransactionScope {
public:
    explicit TransactionScope(SqlTransaction &transaction) : m_transaction(transaction) {}
    ~TransactionScope()
    {
        if (!m_committed)
            m_transaction.rollback();
    }
    TransactionScope(const TransactionScope &) = delete;
    TransactionScope &operator=(const TransactionScope &) = delete;
    void commit()
    {
        m_transaction.commit();
        m_committed = true;
    }

private:
    SqlTransaction &m_transaction;
    bool m_committed = false;
};

// One command on a connection's data, from its first statement to its last.
// A transaction the command leaves open ends with it: reads are committed,
// and a command left by a failure is rolled back. So no lock and no cached
// page outlives a command, and the next one starts a fresh transaction in
// which SQLite checks the file again. Commands never let events run between
// a write and its commit, so a command that runs inside another one (from
// events the outer one lets run) never splits the outer one's writes.
class SqlCommandScope {
public:
    explicit SqlCommandScope(SqlTransaction &transaction);
    ~SqlCommandScope();
    SqlCommandScope(const SqlCommandScope &) = delete;
    SqlCommandScope &operator=(const SqlCommandScope &) = delete;

private:
    SqlTransaction &m_transaction;
    int m_exceptionsAtStart;
};

// Connects when needed and starts one command on the connection's
// transaction (which must be set).
[[nodiscard]] SqlCommandScope connectedCommand(SqlConnection &connection);

// While alive, every statement on the connection calls `poll` about every
// `steps` SQLite virtual-machine steps, so a long statement on the
// user-interface thread can let pending events run. Returning true stops
// the statement: it fails with StatementInterrupted, and the connection is
// usable at once. Events run from the poll must not run statements on the
// same connection (SQLite forbids it; such a statement fails); they record
// what they want and the caller runs it after the stopped statement has
// unwound. A failure thrown by `poll` stops the statement and is rethrown
// from it. The previous poll, if any, returns when the scope ends.
class StatementProgress {
public:
    StatementProgress(SqlConnection &connection, int steps, std::function<bool()> poll);
    ~StatementProgress();
    StatementProgress(const StatementProgress &) = delete;
    StatementProgress &operator=(const StatementProgress &) = delete;

private:
    SqlConnection &m_connection;
    SqlConnection::ProgressPoll m_previous;
};

// One statement of a script with the values bound to its positional "?".
struct ScriptStatement {
    QString sql;
    QVariantList values;
};

// Runs a list of statements in the connection's transaction.
class SqlScript {
public:
    explicit SqlScript(SqlConnection &connection) : m_connection(connection) {}
    void execute(const QVector<ScriptStatement> &statements);

private:
    SqlConnection &m_connection;
};

} // namespace mp

Q_DECLARE_METATYPE(mp::Utf8Text)
