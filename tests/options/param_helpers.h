#pragma once
// What the option tests read back from the parameter database, and how they
// make its statements fail.

#include "storage/u_dm.h"
#include "support/notebook_builder.h"

#include <QStringList>

namespace mp::test {

// Rows of a style table as "CurrentUse|NAME|Value|InUse", in ID order.
inline QStringList styleRows(const QString &path, const QString &table)
{
    QStringList rows;
    for (const QStringList &row : readTable(path, table))
        rows << QStringList{row.at(1), row.at(3), row.at(4), row.at(5)}.join(QLatin1Char('|'));
    return rows;
}

// The rows of one style, matched exactly.
inline QStringList styleRowsOf(const QString &path, const QString &table, const QString &style)
{
    QStringList rows;
    for (const QString &row : styleRows(path, table))
        if (row.section(QLatin1Char('|'), 0, 0) == style)
            rows << row;
    return rows;
}

// The distinct styles whose rows carry InUse '1'.
inline QStringList stylesInUse(const QString &path, const QString &table)
{
    QStringList styles;
    for (const QString &row : styleRows(path, table))
        if (row.section(QLatin1Char('|'), 3, 3) == QLatin1String("1")
            && !styles.contains(row.section(QLatin1Char('|'), 0, 0)))
            styles << row.section(QLatin1Char('|'), 0, 0);
    return styles;
}

// Runs a statement on the parameter database outside any open transaction
// (a trigger that raises, a dropped table).
inline void injectIntoParams(const QString &sql)
{
    dm->trn_Param.commit();
    dm->con_Param.executeDirect(sql);
}

// A trigger that makes matching writes fail with `message`.
inline QString failingTrigger(const QString &name, const QString &when, const QString &table, const QString &condition,
                              const QString &message = QStringLiteral("injected failure"))
{
    return QStringLiteral("CREATE TRIGGER %1 %2 ON %3 WHEN %4 BEGIN SELECT RAISE(ABORT, '%5'); END")
        .arg(name, when, table, condition, message);
}

} // namespace mp::test
