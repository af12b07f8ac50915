#pragma once
// Running a statement with its named values in one call, for the stores on
// the notebook's connection.

#include "storage/sql.h"

#include <QPair>
#include <QString>
#include <QVariant>

#include <initializer_list>

namespace mp {

using NamedValues = std::initializer_list<QPair<QString, QVariant>>;

// Sets a statement and its values without running it.
inline SqlQuery &prepared(SqlQuery &query, const QString &sql, NamedValues values = {})
{
    query.setSql(sql);
    for (const auto &value : values)
        query.bind(value.first, value.second);
    return query;
}

// Runs one statement that returns no rows.
inline void exec(SqlQuery &query, const QString &sql, NamedValues values = {})
{
    prepared(query, sql, values).execSql();
}

// Opens a statement that returns rows.
inline SqlQuery &open(SqlQuery &query, const QString &sql, NamedValues values = {})
{
    prepared(query, sql, values).open();
    return query;
}

} // namespace mp
