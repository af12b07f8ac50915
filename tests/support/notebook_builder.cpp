/*
 * Creates SQLite notebook files row by row and reads database files back through Qt's SQL classes.
 * NotebookBuilder keeps one named connection registered for its lifetime, while each reader opens
 * a ScopedConnection of its own and drops it on return, so it sees only what is committed to the
 * file. Most SQL failures are thrown as std::runtime_error; integrityCheck and
 * takeOwnSettingsTableName report theirs through the return value.
 */
#include "support/notebook_builder.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <stdexcept>

namespace mp::test {

namespace {

// Registers a uniquely named connection for one scope, so that a reader does not replace another
// entry in Qt's global connection list. Declare it before the queries that use it: they are then
// destroyed first.
class ScopedConnection {
public:
    explicit ScopedConnection(const QString &path)
        : m_name(QStringLiteral("test_") + QUuid::createUuid().toString(QUuid::Id128))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        if (!db.open())
            throw std::runtime_error(db.lastError().text().toStdString());
    }
    ~ScopedConnection()
    {
        {
            // The inner block destroys this handle before removeDatabase, which warns when the
            // connection is still in use.
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

private:
    QString m_name;
};

void run(QSqlQuery &query)
{
    if (!query.exec())
        throw std::runtime_error(query.lastError().text().toStdString());
}

} // namespace

NotebookBuilder::NotebookBuilder(const QString &path)
    : m_path(path), m_connection(QStringLiteral("builder_") + QUuid::createUuid().toString(QUuid::Id128))
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(path);
    if (!db.open())
        throw std::runtime_error(db.lastError().text().toStdString());
    // A file that already has BOOK keeps its table and rows. AUTOINCREMENT keeps the AID of a
    // deleted row from being given out again.
    exec(QStringLiteral("CREATE TABLE IF NOT EXISTS BOOK (AID INTEGER PRIMARY KEY AUTOINCREMENT, "
                        "PID INTEGER, ISDIR INTEGER, DIRTEXT TEXT, CONTENTCN TEXT, SYNTAX TEXT, "
                        "STARTCOUNT INTEGER)"));
}

NotebookBuilder::~NotebookBuilder()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

qint64 NotebookBuilder::add(qint64 pid, const QString &title, const QVariant &body, const QString &syntax, qint32 isdir)
{
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.prepare(QStringLiteral("INSERT INTO BOOK (PID, ISDIR, DIRTEXT, CONTENTCN, SYNTAX) VALUES (?, ?, ?, ?, ?)"));
    query.addBindValue(pid);
    query.addBindValue(isdir);
    query.addBindValue(title);
    query.addBindValue(body.isNull() ? QVariant(QMetaType(QMetaType::QString)) : body);
    // A null string is stored as SQL NULL, an empty non-null one as empty text.
    query.addBindValue(syntax.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(syntax));
    run(query);
    // AID is the INTEGER PRIMARY KEY, so SQLite's last rowid is the new AID.
    return query.lastInsertId().toLongLong();
}

void NotebookBuilder::exec(const QString &sql)
{
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.prepare(sql);
    run(query);
}

QVector<BookRow> readBook(const QString &path)
{
    ScopedConnection connection(path);
    QSqlQuery query(connection.db());
    query.prepare(QStringLiteral("SELECT AID, PID, ISDIR, DIRTEXT, CONTENTCN, SYNTAX FROM BOOK ORDER BY AID"));
    run(query);
    QVector<BookRow> rows;
    while (query.next()) {
        BookRow row;
        row.AID = query.value(0).toLongLong();
        row.PID = query.value(1).toLongLong();
        row.ISDIR = query.value(2).toInt();
        row.DIRTEXT = query.value(3).toString();
        // Kept as a QVariant, because toString would make NULL and empty text equal in BookRow's
        // comparison.
        row.CONTENTCN = query.value(4);
        row.SYNTAX = query.value(5);
        rows << row;
    }
    return rows;
}

QVector<QStringList> readTable(const QString &path, const QString &table)
{
    ScopedConnection connection(path);
    QSqlQuery query(connection.db());
    query.prepare(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
    run(query);
    QVector<QStringList> rows;
    while (query.next()) {
        QStringList row;
        for (int i = 0; i < query.record().count(); ++i)
            row << (query.value(i).isNull() ? QStringLiteral("<NULL>") : query.value(i).toString());
        rows << row;
    }
    return rows;
}

QString integrityCheck(const QString &path)
{
    ScopedConnection connection(path);
    QSqlQuery query(connection.db());
    // A damaged file can fail here or only when the first row is fetched; both return the error
    // text.
    if (!query.exec(QStringLiteral("PRAGMA integrity_check")))
        return query.lastError().databaseText();
    if (!query.next())
        return query.lastError().isValid() ? query.lastError().databaseText() : QString();
    return query.value(0).toString();
}

QStringList tableNames(const QString &path)
{
    ScopedConnection connection(path);
    QSqlQuery query(connection.db());
    // The sqlite_ filter leaves out internal tables such as sqlite_sequence, which BOOK's
    // AUTOINCREMENT creates.
    query.prepare(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name"));
    run(query);
    QStringList names;
    while (query.next())
        names << query.value(0).toString();
    return names;
}

QString ownSetting(const QString &paramPath, const QString &name)
{
    // Name and value are the fourth and fifth columns; the first match in rowid order wins, and a
    // NULL value comes back as "<NULL>".
    for (const QStringList &row : readTable(paramPath, QStringLiteral("MintpageParams")))
        if (row.at(3) == name)
            return row.at(4);
    return QString();
}

bool takeOwnSettingsTableName(const QString &paramPath)
{
    bool made = false;
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("settings_taker"));
        other.setDatabaseName(paramPath);
        // The temporary query is gone before close runs. An existing table or view of that name
        // makes the CREATE fail, and the result is false.
        made = other.open()
               && QSqlQuery(other).exec(QStringLiteral("CREATE VIEW MintpageParams AS SELECT 1 AS NAME, 2 AS VALUE"));
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("settings_taker"));
    return made;
}

} // namespace mp::test
