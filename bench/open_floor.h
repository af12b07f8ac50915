#pragma once
// The floor of opening a notebook: the same work as the program's open,
// through the SQLite C API. A connection of its own, the indexes and the
// history table made when missing (one transaction), the recycle bin
// lookup, the top level and the first node's body.

#include "raw_statement.h"

#include "storage/notebook_statements.h"

#include <QtGlobal>

namespace mp::bench {

inline void openThroughTheCApi(const QString &path)
{
    RawSqlite fresh(path, RawSqlite::Access::ReadWrite);
    fresh.run(QStringLiteral("BEGIN"));
    for (const QString &sql : {BookSql::CreateParentIndex, BookSql::CreateTitleIndex, BookSql::CreateHistoryTable,
                               BookSql::CreateHistoryIndex})
        fresh.run(sql);
    fresh.run(QStringLiteral("COMMIT"));
    fresh.run(BookSql::FindRecycleBin, {{":D", BookSql::RecycleBinTitle}});
    fresh.run(BookSql::SelectTopLevel);
    fresh.run(BookSql::SelectBody, {{":A", fresh.firstRowInteger()}});
    if (!fresh.error().isEmpty())
        qFatal("the open's floor failed: %s", qPrintable(fresh.error()));
}

} // namespace mp::bench
