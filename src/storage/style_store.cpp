/*
 * Reads and writes style rows through the one SqlQuery of `m_param`, so each statement must be
 * finished before the next sets its SQL. Writers take the command, make sure of the connection,
 * open a transaction, run their statements and commit last; an exception on the way skips the
 * commit. `command` is declared first and so is released last, after the transaction scope. Table
 * names are joined into the SQL because SQLite cannot bind them, so callers must pass known table
 * names, not user text.
 */
#include "storage/style_store.h"

#include "platform/failure.h"
#include "platform/platform.h"
#include "storage/colour_text.h"
#include "storage/param_tables.h"
#include "storage/sql.h"

#include <algorithm>

namespace mp {

// DISTINCT compares the stored text exactly, so "Blue" and "blue" come back as two names although
// ReadStyle matches both for either one.
QStringList StyleStore::StyleNames(const QString &table)
{
    const auto command = m_param.Command();
    SqlQuery &query = m_param.query;
    query.setSql(QStringLiteral(" SELECT DISTINCT CURRENTUSE FROM ") + table);
    query.open();
    QStringList names;
    for (query.first(); !query.eof(); query.next())
        names << query.text(QStringLiteral("CURRENTUSE"));
    query.close();
    return names;
}

// No marked row gives nullopt, which differs from a marked row whose name is empty.
std::optional<QString> StyleStore::StyleInUse(const QString &table)
{
    const auto command = m_param.Command();
    SqlQuery &query = m_param.query;
    query.setSql(QStringLiteral(" SELECT CURRENTUSE FROM ") + table + QStringLiteral(" WHERE INUSE = '1' LIMIT 1 "));
    query.open();
    std::optional<QString> style;
    if (!query.isEmpty())
        style = query.text(QStringLiteral("CURRENTUSE"));
    query.close();
    return style;
}

// SQLite's LOWER folds ASCII letters only, so nameKey has to fold in the same way for a name with
// other letters to match. A style without rows gives an empty vector, not a failure.
QVector<StyleRow> StyleStore::ReadStyle(const QString &table, const QString &style)
{
    const auto command = m_param.Command();
    SqlQuery &query = m_param.query;
    query.setSql(QStringLiteral(" SELECT NAME, VALUE FROM ") + table
                 + QStringLiteral(" WHERE TRIM(LOWER(CURRENTUSE)) = :C "));
    query.bind(QStringLiteral("C"), nameKey(style));
    query.open();
    QVector<StyleRow> rows;
    for (query.first(); !query.eof(); query.next())
        rows.append({query.text(QStringLiteral("NAME")), query.text(QStringLiteral("VALUE"))});
    query.close();
    return rows;
}

void StyleStore::DeleteWindowStyle(const QString &style)
{
    const auto command = m_param.Command();
    m_param.connection.connectIfNeeded();
    TransactionScope transaction(m_param.transaction);
    SqlQuery &query = m_param.query;
    query.setSql(QStringLiteral(" DELETE FROM ") + InterfaceColorParamsTable
                 + QStringLiteral(" WHERE TRIM(LOWER(CURRENTUSE)) = :C "));
    query.bind(QStringLiteral("C"), nameKey(style));
    query.execSql();
    transaction.commit();
}

// Runs inside the caller's command and transaction and opens neither itself. An UPDATE that
// matches no row is no error in SQLite, so a missing style or key is passed over silently and no
// row is added.
void StyleStore::updateValue(const QString &table, const QString &style, const QString &key, const QString &value)
{
    SqlQuery &query = m_param.query;
    query.setSql(QStringLiteral(" UPDATE ") + table
                 + QStringLiteral(" SET VALUE = :V WHERE TRIM(LOWER(CURRENTUSE)) = :C AND TRIM(LOWER(NAME)) = :N "));
    query.bind(QStringLiteral("V"), value);
    query.bind(QStringLiteral("C"), nameKey(style));
    query.bind(QStringLiteral("N"), nameKey(key));
    query.execSql();
}

void StyleStore::SaveWindowStyleColours(const QString &style, qint32 background, qint32 font)
{
    const auto command = m_param.Command();
    m_param.connection.connectIfNeeded();
    TransactionScope transaction(m_param.transaction);
    updateValue(InterfaceColorParamsTable, style, WindowBackgroundKey, colourToText(background));
    updateValue(InterfaceColorParamsTable, style, WindowFontKey, colourToText(font));
    transaction.commit();
}

void StyleStore::InsertWindowStyle(const QString &style, qint32 background, qint32 font)
{
    const auto command = m_param.Command();
    m_param.connection.connectIfNeeded();
    TransactionScope transaction(m_param.transaction);
    SqlQuery &query = m_param.query;
    for (const auto &[key, colour] :
         {QPair<QString, qint32>{WindowBackgroundKey, background}, QPair<QString, qint32>{WindowFontKey, font}}) {
        // INUSE is not listed, so both new rows get the column's default. Nothing here looks for
        // an existing style of that name; the caller has to.
        query.setSql(QStringLiteral(" INSERT INTO ") + InterfaceColorParamsTable
                     + QStringLiteral("(CURRENTUSE, NAME, VALUE) VALUES (:C, :N, :V) "));
        query.bind(QStringLiteral("C"), trimmed(style));
        query.bind(QStringLiteral("N"), key);
        query.bind(QStringLiteral("V"), colourToText(colour));
        query.execSql();
    }
    transaction.commit();
}

// `step` is set before each statement, so on an exception it names the one that failed; a failing
// commit still reads as Font. If connecting or starting the transaction throws, `step` keeps the
// caller's value.
void StyleStore::MarkWindowStyleInUse(const QString &style, qint32 background, qint32 font, MarkStep &step)
{
    const auto command = m_param.Command();
    m_param.connection.connectIfNeeded();
    TransactionScope transaction(m_param.transaction);
    SqlQuery &query = m_param.query;

    step = MarkStep::ClearInUse;
    // Without a WHERE this clears every style, since StyleInUse takes whichever marked row comes
    // first. `style` must have rows of its own: the updates below add none, so otherwise the
    // commit would leave no style marked.
    query.setSql(QStringLiteral(" UPDATE ") + InterfaceColorParamsTable + QStringLiteral(" SET INUSE = '0' "));
    query.execSql();

    const QVector<QPair<MarkStep, QPair<QString, qint32>>> colours = {
        {MarkStep::Background, {WindowBackgroundKey, background}},
        {MarkStep::Font, {WindowFontKey, font}},
    };
    for (const auto &[colourStep, keyAndColour] : colours) {
        step = colourStep;
        query.setSql(QStringLiteral(" UPDATE ") + InterfaceColorParamsTable
                     + QStringLiteral(
                         " SET Value = :V, INUSE = :I WHERE TRIM(LOWER(CURRENTUSE)) = :C AND TRIM(LOWER(NAME)) = :N "));
        query.bind(QStringLiteral("V"), colourToText(keyAndColour.second));
        query.bind(QStringLiteral("I"), QStringLiteral("1"));
        query.bind(QStringLiteral("C"), nameKey(style));
        query.bind(QStringLiteral("N"), nameKey(keyAndColour.first));
        query.execSql();
    }
    transaction.commit();
}

// With only the font row present, the background row is added and the result is 1. ReadStyle takes
// a command of its own inside this one, so commands have to nest.
int StyleStore::RestoreWindowStyleRows(const QString &style)
{
    const auto command = m_param.Command();
    const QVector<StyleRow> rows = ReadStyle(InterfaceColorParamsTable, style);
    QVector<ScriptStatement> missing;
    for (const QString &key : {WindowBackgroundKey, WindowFontKey}) {
        const bool found =
            std::any_of(rows.begin(), rows.end(), [&key](const StyleRow &row) { return sameName(row.name, key); });
        const ScriptStatement insert = windowStyleDefaultRow(style, key);
        // An empty statement means there is no default for this style and key, so a style without
        // defaults gets nothing added.
        if (!found && !insert.sql.isEmpty())
            missing.append(insert);
    }
    // Returning here keeps a complete style from starting a write transaction.
    if (missing.isEmpty())
        return 0;
    m_param.connection.connectIfNeeded();
    TransactionScope transaction(m_param.transaction);
    m_param.script.execute(missing);
    transaction.commit();
    return int(missing.size());
}

// Values are written in order, so a key given twice ends with its later value. An empty list
// commits without changing a row.
void StyleStore::SaveEditorStyleValues(const QString &table, const QString &style, const QVector<StyleValue> &values)
{
    const auto command = m_param.Command();
    m_param.connection.connectIfNeeded();
    TransactionScope transaction(m_param.transaction);
    for (const StyleValue &value : values)
        updateValue(table, style, value.first, value.second);
    transaction.commit();
}

} // namespace mp
