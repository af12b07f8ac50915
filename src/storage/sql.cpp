#include "storage/sql.h"

#include <QSqlError>
#include <QSqlQuery>

namespace mp {

namespace {
QString errorText(const QSqlError &error)
{
    const QString db = error.databaseText();
    return db.isEmpty() ? error.text() : db;
}
} // namespace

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
}

void SqlTransaction::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    QSqlDatabase db = m_connection.database();
    if (db.isOpen())
        db.rollback();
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
