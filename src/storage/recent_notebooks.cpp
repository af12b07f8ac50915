/*
 * Keeps a list of notebook paths in one table, ranked by row ID and not by a time. Each operation
 * hands InCommand a lambda with its statements, and InCommand passes it on with the CREATE
 * statement to InOwnParamTable. Adding a path gives it a fresh row and so the top rank, while
 * renaming changes the path in its row and keeps the rank.
 */
#include "storage/recent_notebooks.h"

#include "storage/param_command.h"

#include <utility>

namespace mp {

namespace {

namespace Sql {
// AUTOINCREMENT does not reuse the ID of a deleted row, so a row just inserted has the highest ID
// and sorts first.
const QString CreateTable = QStringLiteral(" CREATE TABLE IF NOT EXISTS RecentNotebooks ("
                                           "ID INTEGER PRIMARY KEY AUTOINCREMENT, PATH TEXT NOT NULL) ");
const QString SelectPaths = QStringLiteral(" SELECT PATH FROM RecentNotebooks ORDER BY ID DESC LIMIT :L ");
const QString DeletePath = QStringLiteral(" DELETE FROM RecentNotebooks WHERE PATH = :P ");
const QString InsertPath = QStringLiteral(" INSERT INTO RecentNotebooks (PATH) VALUES (:P) ");
const QString DeleteOlder = QStringLiteral(" DELETE FROM RecentNotebooks WHERE ID NOT IN "
                                           "(SELECT ID FROM RecentNotebooks ORDER BY ID DESC LIMIT :L) ");
const QString DeleteAll = QStringLiteral(" DELETE FROM RecentNotebooks ");
const QString RenamePath = QStringLiteral(" UPDATE RecentNotebooks SET PATH = :V WHERE PATH = :P ");
} // namespace Sql

} // namespace

template <class Work> auto RecentNotebooks::InCommand(Work &&work)
{
    return InOwnParamTable(m_param, Sql::CreateTable, std::forward<Work>(work));
}

QStringList RecentNotebooks::Paths()
{
    return InCommand([](SqlQuery &query) {
        query.setSql(Sql::SelectPaths);
        query.bind(QStringLiteral("L"), Kept);
        query.open();
        QStringList paths;
        for (query.first(); !query.eof(); query.next())
            paths << query.text(QStringLiteral("PATH"));
        query.close();
        return paths;
    });
}

void RecentNotebooks::Add(const QString &path)
{
    InCommand([&path](SqlQuery &query) {
        // PATH is not unique in the table, so the old row must go first. With ten rows kept, a new
        // path makes eleven and the lowest ID is dropped; a path already listed makes nine, then
        // ten, and none is dropped.
        query.setSql(Sql::DeletePath);
        query.bind(QStringLiteral("P"), path);
        query.execSql();
        query.setSql(Sql::InsertPath);
        query.bind(QStringLiteral("P"), path);
        query.execSql();
        query.setSql(Sql::DeleteOlder);
        query.bind(QStringLiteral("L"), Kept);
        query.execSql();
    });
}

void RecentNotebooks::Rename(const QString &from, const QString &to)
{
    InCommand([&](SqlQuery &query) {
        query.setSql(Sql::RenamePath);
        query.bind(QStringLiteral("V"), to);
        query.bind(QStringLiteral("P"), from);
        query.execSql();
    });
}

void RecentNotebooks::Clear()
{
    InCommand([](SqlQuery &query) {
        query.setSql(Sql::DeleteAll);
        query.execSql();
    });
}

} // namespace mp
