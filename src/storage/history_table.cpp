/*
 * Decides from the database's own description of the history table whether it can be used, and
 * upgrades it if needed. Read only looks and returns a Shape; Prepare takes that Shape and runs
 * the statements that lead to Tied. Prepare does not check the table again, so the Shape must
 * still be true when it is passed in.
 */
#include "storage/history_table.h"

#include "storage/notebook_statements.h"
#include "storage/sql.h"

#include <QSet>

namespace mp {

namespace {

void run(SqlQuery &query, const QString &sql)
{
    query.setSql(sql);
    query.execSql();
}

} // namespace

HistoryTable::Shape HistoryTable::Read(SqlQuery &query, QString *why)
{
    const auto foreign = [why](const QString &reason) {
        if (why)
            *why = reason;
        return Shape::Foreign;
    };
    query.setSql(BookSql::FindHistoryTable);
    query.open();
    if (query.isEmpty()) {
        query.close();
        return Shape::Missing;
    }
    const QString type = query.text(QStringLiteral("type"));
    query.close();
    // A view can carry the name as well, and versions could not be kept in it as in the table.
    if (type != QLatin1String("table"))
        return foreign(QStringLiteral("%1 is a %2, not a table").arg(BookSql::HistoryTable, type));

    QSet<QString> columns;
    bool idIsKey = false;
    query.setSql(BookSql::HistoryColumns);
    query.open();
    for (query.first(); !query.eof(); query.next()) {
        const QString name = query.text(QStringLiteral("name")).toUpper();
        columns.insert(name);
        // HID must be the first column of the primary key and declared INTEGER, in either letter
        // case. Without a HID column idIsKey stays false.
        if (name == QLatin1String("HID"))
            idIsKey = query.integer(QStringLiteral("pk")) == 1
                      && query.text(QStringLiteral("type")).compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
    }
    query.close();
    const QSet<QString> required{QStringLiteral("HID"), QStringLiteral("AID"), QStringLiteral("SAVEDAT"),
                                 QStringLiteral("SYNTAX"), QStringLiteral("CONTENTCN")};
    const QSet<QString> ties{QStringLiteral("NODEPID"), QStringLiteral("NODETITLE")};
    // The five required columns must all be there and nothing beyond the two ties. One unknown
    // extra column is enough to make the table foreign.
    if (!idIsKey || !columns.contains(required) || !(required + ties).contains(columns))
        return foreign(QStringLiteral("%1 has the columns %2")
                           .arg(BookSql::HistoryTable, QStringList(columns.cbegin(), columns.cend()).join(", ")));
    if (columns.contains(ties))
        return Shape::Tied;
    // Seven columns have returned Tied above and five fall through to Untied; six mean one tie
    // without the other, a state this does not upgrade.
    if (columns.intersects(ties))
        return foreign(
            QStringLiteral("%1 has only one of the columns NODEPID and NODETITLE").arg(BookSql::HistoryTable));
    return Shape::Untied;
}

HistoryTable::Shape HistoryTable::Prepare(SqlQuery &query, Shape shape)
{
    switch (shape) {
    case Shape::Missing:
        run(query, BookSql::CreateHistoryTable);
        break;
    case Shape::Untied:
        // Both columns have to exist before the versions already stored can be tied.
        run(query, BookSql::AddHistoryParentColumn);
        run(query, BookSql::AddHistoryTitleColumn);
        run(query, BookSql::DropOrphanVersions);
        run(query, BookSql::TieUntiedVersions);
        break;
    case Shape::Tied:
        return shape;
    case Shape::Foreign:
        return shape;
    }
    // Reached after a creation or an upgrade; Tied and Foreign have returned by now with no
    // statement run.
    run(query, BookSql::CreateHistoryIndex);
    return Shape::Tied;
}

} // namespace mp
