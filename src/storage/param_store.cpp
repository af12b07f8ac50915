/*
 * Runs the settings statements on the single query of the parameter connection. Reads copy their
 * rows out and close the query, because the next statement reuses it. Writes hold a
 * TransactionScope and commit as their last step, so a statement that throws leaves its
 * transaction uncommitted. Keys are compared trimmed and lower-cased on both sides, whatever
 * spelling the row stores.
 */
#include "storage/param_store.h"

#include "platform/platform.h"
#include "storage/param_tables.h"

namespace mp {

namespace {

namespace Sql {
// The test on TYPE is needed because an index also carries its table's name in TBL_NAME.
const QString TableExists =
    QStringLiteral(" SELECT * FROM sqlite_master WHERE TRIM(UPPER(TYPE)) = 'TABLE' AND TRIM(UPPER(TBL_NAME)) = :TN ");
const QString AppParamRows = QStringLiteral(" SELECT NAME, VALUE FROM AppParams");
const QString OwnParamRows = QStringLiteral(" SELECT NAME, VALUE FROM MintpageParams ");
const QString WindowStyleInUse =
    QStringLiteral(" SELECT CurrentUse, InUse FROM InterfaceColorParams WHERE INUSE = :I LIMIT 1");
const QString WindowStyleRows = QStringLiteral(" SELECT NAME, VALUE FROM InterfaceColorParams WHERE CurrentUse = :C ");
const QString PascalStyleInUse = QStringLiteral(" SELECT CURRENTUSE, INUSE FROM Pascal WHERE INUSE = :I LIMIT 1");
const QString PascalStyleRows = QStringLiteral(" SELECT NAME, VALUE FROM Pascal WHERE CURRENTUSE = :C ");
const QString UpdateAppParam = QStringLiteral(" UPDATE AppParams SET Value = :V WHERE TRIM(LOWER(NAME)) = :N ");

// SQLite takes bound parameters for values only, so the table name is joined into the text here
// and in the two functions below; it must be a plain identifier.
QString findKey(const QString &table)
{
    return QStringLiteral(" SELECT NAME FROM ") + table + QStringLiteral(" WHERE TRIM(LOWER(NAME)) = :N ");
}

QString insertKey(const QString &table)
{
    return QStringLiteral(" INSERT INTO ") + table + QStringLiteral(" (NAME, VALUE) VALUES (:N, :V) ");
}

// Changes every row whose trimmed, lower-cased NAME matches, so duplicates of a key all get the
// value.
QString updateValue(const QString &table)
{
    return QStringLiteral(" UPDATE ") + table + QStringLiteral(" SET VALUE = :V WHERE TRIM(LOWER(NAME)) = :N ");
}
} // namespace Sql

} // namespace

void ParamStore::CreateTableIfMissing(const QString &table, const QVector<ScriptStatement> &script)
{
    TransactionScope transaction(m_param.transaction);
    // Started before the check, so that the look-up and the script share one transaction. When the
    // table exists, the commit below ends a transaction that only read.
    m_param.transaction.startTransaction();
    if (!TableExists(table))
        m_param.script.execute(script);
    transaction.commit();
}

bool ParamStore::TableExists(const QString &table)
{
    SqlQuery &query = m_param.query;
    query.setSql(Sql::TableExists);
    query.bind(QStringLiteral("TN"), trimmed(table).toUpper());
    query.open();
    const bool exists = !query.isEmpty();
    query.close();
    return exists;
}

QVector<StyleRow> ParamStore::AppParamRows()
{
    return rows(Sql::AppParamRows);
}

QVector<StyleRow> ParamStore::OwnParamRows()
{
    // SQLite refuses a SELECT from a table it does not know, so the missing table has to be caught
    // before the read.
    if (!TableExists(OwnParamsTable))
        return {};
    return rows(Sql::OwnParamRows);
}

std::optional<QString> ParamStore::WindowStyleInUse()
{
    return styleInUse(Sql::WindowStyleInUse, QStringLiteral("CurrentUse"));
}

QVector<StyleRow> ParamStore::WindowStyleRows(const QString &style)
{
    return rows(Sql::WindowStyleRows, style);
}

std::optional<QString> ParamStore::PascalStyleInUse()
{
    return styleInUse(Sql::PascalStyleInUse, QStringLiteral("CURRENTUSE"));
}

QVector<StyleRow> ParamStore::PascalStyleRows(const QString &style)
{
    return rows(Sql::PascalStyleRows, style);
}

std::optional<QString> ParamStore::styleInUse(const QString &sql, const QString &column)
{
    SqlQuery &query = m_param.query;
    query.setSql(sql);
    query.bind(QStringLiteral("I"), 1); // the integer 1 matches the stored text "1"
    query.open();
    // Stays empty when no row is marked, which a caller can tell from a marked row whose style
    // name is empty.
    std::optional<QString> style;
    if (!query.isEmpty())
        style = query.text(column);
    query.close();
    return style;
}

QVector<StyleRow> ParamStore::rows(const QString &sql, const std::optional<QString> &style)
{
    SqlQuery &query = m_param.query;
    query.setSql(sql);
    // Only the two style queries contain :C; the plain reads pass no style and have nothing to
    // bind.
    if (style)
        query.bind(QStringLiteral("C"), *style);
    query.open();
    // The queries have no ORDER BY and duplicate names are kept, so a caller must not rely on an
    // order or on unique names.
    QVector<StyleRow> result;
    for (query.first(); !query.eof(); query.next())
        result.append({query.text(QStringLiteral("NAME")), query.text(QStringLiteral("VALUE"))});
    query.close();
    return result;
}

void ParamStore::AddKeyIfMissing(const QString &table, const QString &key, const QString &value, SaveStep &step)
{
    TransactionScope transaction(m_param.transaction);
    SqlQuery &query = m_param.query;
    // Set ahead of the statement it names, since after a throw this is how the caller learns which
    // one failed.
    step = SaveStep::FindKey;
    query.setSql(Sql::findKey(table));
    // The search uses the folded key but the insert below the key as given: "TabWidth" is looked
    // up as "tabwidth" and stored as "TabWidth".
    query.bind(QStringLiteral("N"), nameKey(key));
    query.open();
    const bool exists = !query.isEmpty();
    query.close();
    if (!exists) {
        step = SaveStep::InsertKey;
        query.setSql(Sql::insertKey(table));
        query.bind(QStringLiteral("N"), key);
        query.bind(QStringLiteral("V"), value);
        query.execSql();
    }
    transaction.commit();
}

void ParamStore::UpdateValues(const QVector<QueuedUpdate> &updates)
{
    TransactionScope transaction(m_param.transaction);
    SqlQuery &query = m_param.query;
    // An update whose key has no row changes nothing and raises no error. When a key is queued
    // twice for one table, the later value stays.
    for (const QueuedUpdate &update : updates) {
        query.setSql(Sql::updateValue(update.table));
        query.bind(QStringLiteral("V"), update.value);
        // The key is compared as every reader compares keys: trimmed, lower-cased.
        query.bind(QStringLiteral("N"), nameKey(update.key));
        query.execSql();
    }
    transaction.commit();
}

int ParamStore::UpdateAppParam(const QString &key, const QString &value)
{
    TransactionScope transaction(m_param.transaction);
    m_param.connection.connectIfNeeded();
    SqlQuery &query = m_param.query;
    query.setSql(Sql::UpdateAppParam);
    query.bind(QStringLiteral("V"), value);
    query.bind(QStringLiteral("N"), nameKey(key));
    query.execSql();
    // Read before the commit, while the count still belongs to this UPDATE. 0 means that the key
    // has no row; unlike UpdateOwnParam, this method does not add one.
    const int changed = query.rowsAffected();
    transaction.commit();
    return changed;
}

int ParamStore::UpdateOwnParam(const QString &key, const QString &value)
{
    m_param.connection.connectIfNeeded();
    // The order matters: the key's row needs the table, and the UPDATE needs the row. Each of the
    // three steps commits by itself, so a failure in the last one leaves the table and the key's
    // row in place.
    CreateTableIfMissing(OwnParamsTable, paramTableScript(OwnParamsTable));
    SaveStep step = SaveStep::FindKey;
    // A table that already exists may lack this key. A row added here holds the value already, yet
    // the UPDATE below still matches and counts it, so the result is 1 and not 0.
    AddKeyIfMissing(OwnParamsTable, key, value, step);
    TransactionScope transaction(m_param.transaction);
    SqlQuery &query = m_param.query;
    query.setSql(Sql::updateValue(OwnParamsTable));
    query.bind(QStringLiteral("V"), value);
    query.bind(QStringLiteral("N"), nameKey(key));
    query.execSql();
    const int changed = query.rowsAffected();
    transaction.commit();
    return changed;
}

} // namespace mp
