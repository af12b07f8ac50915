/*
 * Writes imported nodes through the caller's SqlQuery, whose statement is replaced by every insert
 * and setBody. insert hands back the new row's id, which callers use as the parent of later rows
 * or pass to setBody.
 */
#include "storage/imported_rows.h"

#include "platform/platform.h"
#include "storage/notebook_statements.h"

namespace mp {

qint64 ImportedRows::insert(const QVariant &title, bool isDir, qint64 parentId, const QVariant &body,
                            const QVariant &syntax)
{
    QVariant shown = title;
    // A null title is kept null and not turned into an empty string.
    if (!shown.isNull() && sameName(shown.toString(), BookSql::RecycleBinTitle))
        shown = shown.toString() + QStringLiteral(" (导入)");
    m_query.setSql(BookSql::InsertImportedNode);
    m_query.bind(QStringLiteral("P"), parentId);
    m_query.bind(QStringLiteral("I"), isDir ? 1 : 0);
    m_query.bind(QStringLiteral("D"), shown);
    m_query.bind(QStringLiteral("C"), body);
    m_query.bind(QStringLiteral("S"), syntax);
    m_query.execSql();
    // Asked right after the insert, since another insert in between would change the answer.
    m_query.setSql(BookSql::LastInsertId);
    m_query.open();
    ++m_count;
    return m_query.field(QStringLiteral("ID")).toLongLong();
}

void ImportedRows::setBody(qint64 id, const QVariant &body, const QVariant &syntax)
{
    m_query.setSql(BookSql::SaveBody);
    m_query.bind(QStringLiteral("C"), body);
    m_query.bind(QStringLiteral("S"), syntax);
    m_query.bind(QStringLiteral("AID"), id);
    m_query.execSql();
}

} // namespace mp
