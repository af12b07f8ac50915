#include "storage/sql.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <exception>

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
    state.modifiedNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    state.changedNs = qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
#else
    const QFileInfo info(path);
    if (!info.exists())
        return state;
    state.exists = true;
    state.size = info.size();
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
    disconnect();
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase SqlConnection::database() const
{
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
    if (!db.open())
        throw Failure(errorText(db.lastError()));
    // Only a file on disk is watched (not an in-memory database).
    m_fileState = FileState::of(m_databaseName);
    m_watchingFile = m_reopenChangedFile && m_fileState.exists;
}

void SqlConnection::rememberFileState()
{
    if (m_watchingFile)
        m_fileState = FileState::of(m_databaseName);
}

void SqlConnection::reopenIfChangedOutside()
{
    if (!m_watchingFile || !connected())
        return;
    const FileState now = FileState::of(m_databaseName);
    if (!now.exists)
        throw Failure(QStringLiteral("unable to open database file: %1 is no longer there").arg(m_databaseName));
    if (now == m_fileState)
        return;
    // Replaced or rewritten by another program: a fresh handle on the file
    // at the path, with nothing cached from the old contents.
    disconnect();
    connect();
}

void SqlConnection::disconnect()
{
    QSqlDatabase db = database();
    if (db.isOpen())
        db.close();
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
    QSqlQuery query(database());
    query.setForwardOnly(true);
    if (!query.exec(sql))
        throw Failure(errorText(query.lastError()));
}

void SqlTransaction::startTransaction()
{
    if (m_active)
        return;
    m_connection.connectIfNeeded();
    m_connection.reopenIfChangedOutside();
    QSqlDatabase db = m_connection.database();
    if (!db.transaction())
        throw Failure(errorText(db.lastError()));
    m_active = true;
}

void SqlTransaction::commit()
{
    if (!m_active)
        return;
    QSqlDatabase db = m_connection.database();
    if (!db.commit())
        throw Failure(errorText(db.lastError()));
    m_active = false;
    m_connection.rememberFileState();
}

void SqlTransaction::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    QSqlDatabase db = m_connection.database();
    if (db.isOpen())
        db.rollback();
    m_connection.rememberFileState();
}

SqlCommandScope::SqlCommandScope(SqlTransaction &transaction)
    : m_transaction(transaction), m_exceptionsAtStart(std::uncaught_exceptions())
{
}

SqlCommandScope::~SqlCommandScope()
{
    if (!m_transaction.active())
        return;
    const bool failed = std::uncaught_exceptions() > m_exceptionsAtStart;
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
    m_sql = sql;
    m_bindings.clear();
    m_rows.clear();
    m_current = 0;
}

void SqlQuery::bind(const QString &name, const QVariant &given)
{
    const QString key = name.startsWith(QLatin1Char(':')) ? name : QLatin1Char(':') + name;
    // Text parameters are always text: Qt would bind a null QString as SQL NULL.
    const QVariant value = given.typeId() == QMetaType::QString && given.toString().isNull()
        ? QVariant(QStringLiteral(""))
        : given;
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
    m_rows.clear();
    m_current = 0;
}

void SqlQuery::run(bool readRows)
{
    m_rows.clear();
    m_current = 0;
    m_rowsAffected = 0;
    m_connection.connectIfNeeded();
    if (SqlTransaction *transaction = m_connection.transaction())
        transaction->startTransaction();

    QSqlQuery query(m_connection.database());
    query.setForwardOnly(true);
    if (!query.prepare(m_sql))
        throw Failure(errorText(query.lastError()));
    for (const auto &binding : m_bindings)
        query.bindValue(binding.first, binding.second);
    if (!query.exec())
        throw Failure(errorText(query.lastError()));
    if (readRows) {
        while (query.next())
            m_rows.append(query.record());
        if (query.lastError().isValid())
            throw Failure(errorText(query.lastError()));
    }
    m_rowsAffected = query.numRowsAffected();
    query.finish();
}

QVariant SqlQuery::field(const QString &name) const
{
    if (eof())
        throw Failure(QStringLiteral("No current row for field %1").arg(name));
    const QSqlRecord &record = m_rows.at(m_current);
    const int index = record.indexOf(name);
    if (index < 0)
        throw Failure(QStringLiteral("Field not found : \"%1\"").arg(name));
    return record.value(index);
}

void SqlScript::execute(const QVector<ScriptStatement> &statements)
{
    m_connection.connectIfNeeded();
    if (SqlTransaction *transaction = m_connection.transaction())
        transaction->startTransaction();
    for (const ScriptStatement &statement : statements) {
        QSqlQuery query(m_connection.database());
        query.setForwardOnly(true);
        if (!query.prepare(statement.sql))
            throw Failure(errorText(query.lastError()));
        for (const QVariant &value : statement.values)
            query.addBindValue(value);
        if (!query.exec())
            throw Failure(errorText(query.lastError()));
        query.finish();
    }
}

} // namespace mp
