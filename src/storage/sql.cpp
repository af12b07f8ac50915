/*
 * Runs SQLite statements through Qt's driver or straight on the sqlite3 handle beneath it, and
 * turns failures into exceptions. A query first opens the connection, begins the attached
 * transaction and clears the stop flags; a SqlCommandScope later commits, or rolls back when an
 * exception passes through. The connection compares the file at its path with the one it opened,
 * so that a new transaction works on the file now there. A poll can stop a running statement, and
 * an exception it throws waits on the connection until SQLite has returned.
 */
#include "storage/sql.h"

#include <QByteArrayView>
#include <QCoreApplication>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <QSqlError>
#include <QSqlQuery>

#include <QSqlDriver>

#include <sqlite3.h>

#include <exception>
#include <memory>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace mp {

namespace {
QString errorText(const QSqlError &error)
{
    const QString db = error.databaseText();
    return db.isEmpty() ? error.text() : db;
}

// SQLite's result code Qt's driver kept with the error (0 when none).
int errorCode(const QSqlError &error)
{
    return error.nativeErrorCode().toInt();
}

// An extended result code keeps its primary code in the low byte: 267 & 0xff is 11, which is
// SQLITE_CORRUPT, so the extended forms count as damage too.
bool damageCode(int code)
{
    return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB;
}

// The SQLite handle under a Qt connection (null when closed or not SQLite).
sqlite3 *sqliteHandle(const QSqlDatabase &db)
{
    if (!db.isOpen() || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    // The cast below checks nothing itself, so the type name must match first. The variant holds
    // the pointer, hence the extra dereference of its data.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

// Called by SQLite in the middle of a statement; a nonzero result makes it end the statement as
// interrupted.
int progressCallback(void *connection)
{
    return static_cast<SqlConnection *>(connection)->pollProgress() ? 1 : 0;
}

void bindUtf8(sqlite3_stmt *statement, int index, const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<Utf8Text>()) {
        // The binding outlives the statement, so SQLite need not copy the bytes.
        const QByteArray &bytes = static_cast<const Utf8Text *>(value.constData())->bytes;
        sqlite3_bind_text(statement, index, bytes.constData(), int(bytes.size()), SQLITE_STATIC);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        sqlite3_bind_int64(statement, index, value.toLongLong());
        return;
    case QMetaType::Double:
        sqlite3_bind_double(statement, index, value.toDouble());
        return;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // The local array is gone after the return, so SQLite must take its own copy, as it must
        // for the converted text at the end.
        sqlite3_bind_blob(statement, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        return;
    }
    default:
        break;
    }
    if (!value.isValid() || value.isNull()) {
        sqlite3_bind_null(statement, index);
        return;
    }
    const QByteArray text = value.toString().toUtf8();
    sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

// Text and blobs both come back as QByteArray, so the caller has to know from the column which of
// the two it holds.
QVariant utf8Value(sqlite3_stmt *statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return qint64(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement, column);
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(statement, column)),
                          sqlite3_column_bytes(statement, column));
    default:
        break;
    }
    // The text is fetched before its size, since sqlite3_column_bytes counts the bytes of the form
    // the value was last converted to.
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    // Well-formed UTF-8 (no overlong forms, no surrogates) comes back the
    // same through UTF-16, so it needs no conversion.
    if (QByteArrayView(text, size).isValidUtf8())
        return QByteArray(text, size);
    // Bytes that are not UTF-8 read as SQLite decodes them for a QString.
    const auto *utf16 = static_cast<const char16_t *>(sqlite3_column_text16(statement, column));
    // The size is in bytes and a char16_t takes two, so 10 bytes are 5 units.
    return QString::fromUtf16(utf16, sqlite3_column_bytes16(statement, column) / 2).toUtf8();
}

void installProgress(const QSqlDatabase &db, SqlConnection *connection, int steps)
{
    // Zero steps or no callback takes the handler away. On a closed connection nothing happens
    // here; connect() installs the poll once there is a handle.
    if (sqlite3 *handle = sqliteHandle(db))
        sqlite3_progress_handler(handle, steps > 0 ? steps : 0, steps > 0 ? progressCallback : nullptr, connection);
}
} // namespace

FileState FileState::of(const QString &path)
{
    FileState state;
#ifdef Q_OS_UNIX
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return state;
    state.exists = true;
    state.device = quint64(info.st_dev);
    state.inode = quint64(info.st_ino);
    state.size = qint64(info.st_size);
    // Seconds and nanoseconds join in one number: 2 s and 5 ns give 2000000005.
    state.modifiedNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    state.changedNs = qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
#else
    const QFileInfo info(path);
    if (!info.exists())
        return state;
    state.exists = true;
    state.size = info.size();
    // Times are known to the millisecond here and scaled to nanoseconds; device and inode keep
    // their defaults.
    state.modifiedNs = info.lastModified().toMSecsSinceEpoch() * 1000000;
    state.changedNs = info.metadataChangeTime().toMSecsSinceEpoch() * 1000000;
#endif
    return state;
}

SqlConnection::SqlConnection(const QString &connectionName) : m_name(connectionName)
{
    QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
}

SqlConnection::~SqlConnection()
{
    // The database is closed, and the local QSqlDatabase copy in disconnect() gone, before the
    // name is removed: Qt warns when a connection is removed while still in use.
    disconnect();
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase SqlConnection::database() const
{
    // False keeps Qt from opening the database merely because it is looked up.
    return QSqlDatabase::database(m_name, false);
}

void SqlConnection::setDatabaseName(const QString &path)
{
    m_databaseName = path;
    QSqlDatabase db = database();
    db.setDatabaseName(path);
}

void SqlConnection::connect()
{
    QSqlDatabase db = database();
    if (db.isOpen())
        return;
    db.setDatabaseName(m_databaseName);
    db.setConnectOptions(m_connectOptions);
    if (!db.open())
        throwSqliteFailure(errorText(db.lastError()), errorCode(db.lastError()));
    ++m_opens;
    // The handler belongs to the SQLite handle, so a reopened connection needs it installed again.
    installProgress(db, this, m_progress.poll ? m_progress.steps : 0);
    // Only a file on disk is watched (not an in-memory database). SQLite
    // opens the file when the connection opens, so the file at the path now
    // is the file this connection reads and writes from now on.
    m_fileState = FileState::of(m_databaseName);
    m_openFile = m_fileState;
    // A URI such as ReadOnlyNotebook sets is no path to the file system, so exists stays false and
    // that file is not watched.
    m_watchingFile = m_reopenChangedFile && m_fileState.exists;
}

qint64 SqlConnection::totalChanges() const
{
    sqlite3 *handle = sqliteHandle(database());
    return handle ? qint64(sqlite3_total_changes(handle)) : 0;
}

void SqlConnection::transactionEnded(bool wrote)
{
    if (!m_watchingFile)
        return;
    const FileState now = FileState::of(m_databaseName);
    if (!now.sameFileAs(m_openFile)) {
        // Another file took the path while the transaction ran: the next
        // transaction opens it. What this one wrote went to the old file.
        if (wrote)
            throw Failure(QCoreApplication::translate(
                              "SqlConnection",
                              "笔记本文件 %1 在这个命令运行时被其他程序替换了: 现在那里的文件中没有写入它的任何内容")
                              .arg(m_databaseName));
        return;
    }
    // Our own write changed the file's size or times, and taking the new state keeps it from
    // looking like another program's. After a transaction that wrote nothing the old state stays,
    // so a change made outside meanwhile is still noticed at the next start.
    if (wrote)
        m_fileState = now;
}

void SqlConnection::reopenIfChangedOutside()
{
    if (!m_watchingFile || !connected())
        return;
    const FileState now = FileState::of(m_databaseName);
    if (!now.exists)
        throw Failure(QStringLiteral("unable to open database file: %1 is no longer there").arg(m_databaseName));
    // m_openFile stands for which file was opened, m_fileState for its last known state. A file
    // that only changed is reopened quietly; another file at the path is also counted and reported
    // through m_fileReplaced.
    const bool replaced = !now.sameFileAs(m_openFile);
    if (!replaced && now == m_fileState)
        return;
    // Replaced or rewritten by another program: a fresh handle on the file
    // at the path, with nothing cached from the old contents.
    disconnect();
    // This renews both remembered states as well, so the same change is not found again next time.
    connect();
    if (!replaced)
        return;
    ++m_replacements;
    if (m_fileReplaced)
        m_fileReplaced();
}

void SqlConnection::setProgressPoll(ProgressPoll progress)
{
    m_progress = std::move(progress);
    installProgress(database(), this, m_progress.poll ? m_progress.steps : 0);
}

bool SqlConnection::pollProgress()
{
    // While a poll is already running, a second call answers "go on" and does not enter it again.
    if (m_polling || !m_progress.poll)
        return false;
    bool stop = false;
    {
        const QScopedValueRollback<bool> polling(m_polling, true);
        try {
            stop = m_progress.poll();
        } catch (...) {
            // Nothing may unwind through SQLite's frames: stop, rethrow after.
            m_pollFailure = std::current_exception();
            stop = true;
        }
    }
    // SQLite reports no more than an interruption, so the request is kept for
    // throwStatementFailure to tell a wanted stop from another failure.
    m_stopRequested = m_stopRequested || stop;
    return stop;
}

void SqlConnection::beginStatement()
{
    if (m_polling)
        throw Failure(QStringLiteral("A statement was started while another statement on the same "
                                     "connection lets events run"));
    // A stop or exception left by an earlier statement must not be blamed on the one starting now.
    m_stopRequested = false;
    m_pollFailure = nullptr;
}

void SqlConnection::throwSqliteFailure(const QString &sqliteText, int code)
{
    if (!damageCode(code))
        throw Failure(sqliteText);
    // The owner hears of the damage before the throw, so it learns of it even when a caller
    // catches the exception.
    if (m_fileDamaged)
        m_fileDamaged();
    throw FileDamaged(sqliteText);
}

void SqlConnection::throwStatementFailure(const QString &sqliteText, int code)
{
    // The poll's own exception comes first, then a plain stop, because SQLite reports both as the
    // same interruption. Only when neither happened does its code decide the type of failure.
    if (m_pollFailure) {
        const std::exception_ptr failure = m_pollFailure;
        m_pollFailure = nullptr;
        m_stopRequested = false;
        std::rethrow_exception(failure);
    }
    if (m_stopRequested) {
        m_stopRequested = false;
        throw StatementInterrupted(sqliteText);
    }
    throwSqliteFailure(sqliteText, code);
}

// The previous poll is saved in the initializer list, before the body replaces it, and the
// destructor puts it back. Nested scopes must therefore end in the reverse of the order they
// began.
StatementProgress::StatementProgress(SqlConnection &connection, int steps, std::function<bool()> poll)
    : m_connection(connection), m_previous(connection.progressPoll())
{
    connection.setProgressPoll({steps, std::move(poll)});
}

StatementProgress::~StatementProgress()
{
    m_connection.setProgressPoll(std::move(m_previous));
}

void SqlConnection::disconnect()
{
    QSqlDatabase db = database();
    if (db.isOpen())
        db.close();
    // Closing the handle ends its transaction too, so the transaction object is told to give it
    // up.
    if (m_transaction)
        m_transaction->forget();
}

bool SqlConnection::connected() const
{
    return database().isOpen();
}

void SqlConnection::executeDirect(const QString &sql)
{
    connectIfNeeded();
    beginStatement();
    QSqlQuery query(database());
    query.setForwardOnly(true);
    if (!query.exec(sql))
        throwStatementFailure(errorText(query.lastError()), errorCode(query.lastError()));
}

void SqlTransaction::startTransaction()
{
    if (m_active)
        return;
    m_connection.connectIfNeeded();
    // Only done before the transaction begins: reopening drops the handle, and with it whatever an
    // open transaction had written.
    m_connection.reopenIfChangedOutside();
    QSqlDatabase db = m_connection.database();
    if (!db.transaction())
        m_connection.throwSqliteFailure(errorText(db.lastError()), errorCode(db.lastError()));
    m_active = true;
    // The baseline for commit and rollback: a different count at the end means that rows were
    // written.
    m_changesAtStart = m_connection.totalChanges();
}

void SqlTransaction::commit()
{
    if (!m_active)
        return;
    QSqlDatabase db = m_connection.database();
    const bool wrote = m_connection.totalChanges() != m_changesAtStart;
    // When the commit fails, m_active stays set, so the command scope can still roll back.
    if (!db.commit())
        m_connection.throwSqliteFailure(errorText(db.lastError()), errorCode(db.lastError()));
    m_active = false;
    // This may throw although the commit is done. m_active is already false by then, so a rollback
    // that follows does nothing.
    m_connection.transactionEnded(wrote);
}

void SqlTransaction::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    QSqlDatabase db = m_connection.database();
    const bool wrote = m_connection.totalChanges() != m_changesAtStart;
    if (db.isOpen())
        db.rollback();
    try {
        m_connection.transactionEnded(wrote);
    } catch (const Failure &) {
        // Nothing of a rolled back transaction stays in any file.
    }
}

SqlCommandScope::SqlCommandScope(SqlTransaction &transaction)
    : m_transaction(transaction), m_exceptionsAtStart(std::uncaught_exceptions())
{
}

// Needs a transaction attached to the connection, since the pointer is dereferenced as it is. The
// transaction itself begins only with the first statement, not here.
SqlCommandScope connectedCommand(SqlConnection &connection)
{
    connection.connectIfNeeded();
    return SqlCommandScope(*connection.transaction());
}

SqlCommandScope::~SqlCommandScope()
{
    if (!m_transaction.active())
        return;
    // Compared with the count at the start and not with zero: a scope opened while another
    // exception unwinds starts at 1, and it still commits if the count is 1 at its end.
    const bool failed = std::uncaught_exceptions() > m_exceptionsAtStart;
    // Nothing may leave a destructor, so a failed commit turns into a rollback here and the caller
    // is not told. Code that must know the outcome has to commit before the scope ends; the scope
    // then finds nothing active.
    try {
        if (failed)
            m_transaction.rollback();
        else
            m_transaction.commit();
    } catch (const Failure &) {
        m_transaction.rollback();
    }
}

void SqlQuery::setSql(const QString &sql)
{
    // Bindings go with the old statement, so a value must be bound again after each setSql, even
    // under the same name.
    m_sql = sql;
    m_bindings.clear();
    m_textAsUtf8 = false;
    clearRows();
}

void SqlQuery::clearRows()
{
    m_columns.clear();
    m_values.clear();
    m_rowCount = 0;
    m_current = 0;
}

void SqlQuery::bind(const QString &name, const QVariant &given)
{
    // P and :P are the same parameter, and binding it a second time replaces the value.
    const QString key = name.startsWith(QLatin1Char(':')) ? name : QLatin1Char(':') + name;
    // Text parameters are always text: Qt would bind a null QString as SQL NULL.
    const QVariant value =
        given.typeId() == QMetaType::QString && given.toString().isNull() ? QVariant(QStringLiteral("")) : given;
    for (auto &binding : m_bindings) {
        if (binding.first == key) {
            binding.second = value;
            return;
        }
    }
    m_bindings.append({key, value});
}

void SqlQuery::open()
{
    run(true);
}

void SqlQuery::execSql()
{
    run(false);
}

void SqlQuery::close()
{
    clearRows();
}

void SqlQuery::startStatement()
{
    clearRows();
    m_rowsAffected = 0;
    // The order matters: beginning the transaction may replace the handle by a fresh one, so a
    // statement is to be prepared only after this function returns.
    m_connection.connectIfNeeded();
    if (SqlTransaction *transaction = m_connection.transaction())
        transaction->startTransaction();
    m_connection.beginStatement();
}

void SqlQuery::run(bool readRows)
{
    startStatement();
    // A single Utf8Text binding sends even execSql down the direct path, where bindUtf8 knows the
    // type; m_textAsUtf8 alone matters only when rows are read.
    if ((readRows && m_textAsUtf8) || bindsUtf8Text()) {
        readUtf8Rows();
        return;
    }
    QSqlQuery query(m_connection.database());
    query.setForwardOnly(true);
    if (!query.prepare(m_sql))
        m_connection.throwSqliteFailure(errorText(query.lastError()), errorCode(query.lastError()));
    for (const auto &binding : m_bindings)
        query.bindValue(binding.first, binding.second);
    if (!query.exec())
        m_connection.throwStatementFailure(errorText(query.lastError()), errorCode(query.lastError()));
    if (readRows) {
        const QSqlRecord columns = query.record();
        const int columnCount = columns.count();
        m_columns.reserve(columnCount);
        for (int column = 0; column < columnCount; ++column)
            m_columns.append(columns.fieldName(column));
        // All rows are copied before the statement finishes, so a caller can step through them
        // while running other statements on the connection.
        while (query.next()) {
            for (int column = 0; column < columnCount; ++column)
                m_values.append(query.value(column));
            ++m_rowCount;
        }
        // next() also gives false when a step fails halfway; the rows read so far are dropped so
        // that they cannot pass for the whole result.
        if (query.lastError().isValid()) {
            clearRows();
            m_connection.throwStatementFailure(errorText(query.lastError()), errorCode(query.lastError()));
        }
    }
    m_rowsAffected = query.numRowsAffected();
    query.finish();
}

// The returned pointer finalizes the statement, also when something throws later. Utf8Text values
// are bound without a copy, so the query's bindings must stay unchanged while the statement lives.
std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> SqlQuery::prepareDirect()
{
    sqlite3 *handle = sqliteHandle(m_connection.database());
    if (!handle)
        throw Failure(QStringLiteral("The notebook is not open"));
    const QByteArray sql = m_sql.toUtf8();
    sqlite3_stmt *prepared = nullptr;
    const int prepareCode = sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &prepared, nullptr);
    if (prepareCode != SQLITE_OK)
        m_connection.throwSqliteFailure(QString::fromUtf8(sqlite3_errmsg(handle)), prepareCode);
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> statement(prepared, sqlite3_finalize);
    for (const auto &binding : m_bindings) {
        const int index = sqlite3_bind_parameter_index(prepared, binding.first.toUtf8().constData());
        // Index 0 means that the statement has no parameter of that name; the value is then passed
        // over without an error.
        if (index > 0)
            bindUtf8(prepared, index, binding.second);
    }
    return statement;
}

void SqlQuery::throwStepFailure()
{
    sqlite3 *handle = sqliteHandle(m_connection.database());
    // Message and code are taken at once, as another call on the handle could replace them.
    const QString message = QString::fromUtf8(sqlite3_errmsg(handle));
    const int code = sqlite3_errcode(handle);
    clearRows();
    m_connection.throwStatementFailure(message, code);
}

// The statement straight through SQLite, as Qt's driver runs it, except
// that text stays UTF-8.
void SqlQuery::readUtf8Rows()
{
    const auto statement = prepareDirect();
    sqlite3_stmt *prepared = statement.get();
    const int columnCount = sqlite3_column_count(prepared);
    m_columns.reserve(columnCount);
    for (int column = 0; column < columnCount; ++column)
        m_columns.append(QString::fromUtf8(sqlite3_column_name(prepared, column)).remove(QLatin1Char('"')));
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(prepared)) == SQLITE_ROW) {
        for (int column = 0; column < columnCount; ++column)
            m_values.append(utf8Value(prepared, column));
        ++m_rowCount;
    }
    if (step != SQLITE_DONE)
        throwStepFailure();
    sqlite3 *handle = sqlite3_db_handle(prepared);
    // sqlite3_changes keeps the count of the last INSERT, UPDATE or DELETE, so for a reading
    // statement it would report some earlier statement's rows.
    m_rowsAffected = sqlite3_stmt_readonly(prepared) ? 0 : sqlite3_changes(handle);
}

bool SqlQuery::bindsUtf8Text() const
{
    for (const auto &binding : m_bindings)
        if (binding.second.metaType() == QMetaType::fromType<Utf8Text>())
            return true;
    return false;
}

// Hands over each row as SQLite steps to it and stores none, so field() has nothing to read
// afterwards. The SqlRow is one object that shows whichever row is current: the callback must copy
// out the values it wants to keep.
void SqlQuery::readEach(const std::function<void(const SqlRow &)> &row)
{
    startStatement();
    const auto statement = prepareDirect();
    const SqlRow current(statement.get());
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement.get())) == SQLITE_ROW)
        row(current);
    if (step != SQLITE_DONE)
        throwStepFailure();
}

qint64 SqlRow::integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

bool SqlRow::isNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

// The view points into SQLite's memory and ends with the next step or a conversion of the column,
// so it must be used or copied before that. NULL gives an empty view.
QByteArrayView SqlRow::utf8(int column) const
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    return QByteArrayView(text, sqlite3_column_bytes(m_statement, column));
}

QString SqlRow::text(int column) const
{
    if (isNull(column))
        return QString();
    const QByteArrayView bytes = utf8(column);
    if (bytes.isValidUtf8())
        return QString::fromUtf8(bytes);
    // Bytes that are not UTF-8 read as SQLite decodes them for Qt's driver.
    const auto *utf16 = static_cast<const char16_t *>(sqlite3_column_text16(m_statement, column));
    return QString::fromUtf16(utf16, sqlite3_column_bytes16(m_statement, column) / 2);
}

QVariant SqlQuery::field(const QString &name) const
{
    if (eof())
        throw Failure(QStringLiteral("No current row for field %1").arg(name));
    const int index = columnIndex(name);
    if (index < 0)
        throw Failure(QStringLiteral("Field not found : \"%1\"").arg(name));
    // Values lie row after row in one list: with 3 columns, column 1 of row 2 is at 2 * 3 + 1 = 7.
    return m_values.at(qsizetype(m_current) * m_columns.size() + index);
}

int SqlQuery::columnIndex(const QString &name) const
{
    // Callers mostly spell a name as the statement does: try that first.
    for (int column = 0; column < m_columns.size(); ++column) {
        if (m_columns.at(column) == name)
            return column;
    }
    // Reached only without an exact match. With columns Title and TITLE, asking for TITLE finds
    // the second above, while title finds the first here.
    for (int column = 0; column < m_columns.size(); ++column) {
        if (m_columns.at(column).compare(name, Qt::CaseInsensitive) == 0)
            return column;
    }
    return -1;
}

// Runs the statements in order inside the attached transaction and leaves it open for the caller's
// scope to end. A failure throws at once, and what the earlier statements wrote depends on that
// scope's rollback.
void SqlScript::execute(const QVector<ScriptStatement> &statements)
{
    m_connection.connectIfNeeded();
    if (SqlTransaction *transaction = m_connection.transaction())
        transaction->startTransaction();
    for (const ScriptStatement &statement : statements) {
        m_connection.beginStatement();
        QSqlQuery query(m_connection.database());
        query.setForwardOnly(true);
        if (!query.prepare(statement.sql))
            m_connection.throwSqliteFailure(errorText(query.lastError()), errorCode(query.lastError()));
        // Values are bound by position, so their order must be that of the placeholders in the
        // statement.
        for (const QVariant &value : statement.values)
            query.addBindValue(value);
        if (!query.exec())
            m_connection.throwStatementFailure(errorText(query.lastError()), errorCode(query.lastError()));
        query.finish();
    }
}

} // namespace mp
