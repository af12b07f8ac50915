/*
 * Records where nodes came from in a table of the notebook, through the caller's query. The
 * constructor sorts what the file has under the table's name into three shapes, and the methods go
 * by that: only Ours is read or written, Missing turns into Ours when Remember creates the table,
 * and Foreign is left untouched.
 */
#include "storage/recycle_origins.h"

#include "storage/notebook_statements.h"
#include "storage/sql.h"

namespace mp {

namespace {

// Our table has exactly these columns.
constexpr int OwnColumns = 4;

} // namespace

RecycleOrigins::RecycleOrigins(SqlQuery &query) : m_query(query)
{
    m_query.setSql(BookSql::RecycleOriginShape);
    m_query.open();
    const QVariant type = m_query.field(QStringLiteral("T"));
    // Both counts must be four: with N at 5 the table is Foreign even if OURS is 4.
    const bool ours = type.toString() == QLatin1String("table") && m_query.integer(QStringLiteral("N")) == OwnColumns
                      && m_query.integer(QStringLiteral("OURS")) == OwnColumns;
    m_query.close();
    // Missing is tested first, because a null type makes ours false too and would otherwise end as
    // Foreign.
    m_shape = type.isNull() ? Shape::Missing : ours ? Shape::Ours : Shape::Foreign;
}

void RecycleOrigins::Run(const QString &sql, const QString &parameter, RowId id)
{
    m_query.setSql(sql);
    m_query.bind(parameter, id);
    m_query.execSql();
}

void RecycleOrigins::Remember(RowId node)
{
    if (m_shape == Shape::Missing) {
        m_query.setSql(BookSql::CreateRecycleOriginTable);
        m_query.execSql();
        m_shape = Shape::Ours;
    }
    if (m_shape == Shape::Ours)
        Run(BookSql::RememberRecycleOrigin, QStringLiteral("A"), node);
}

std::optional<RecycleOrigin> RecycleOrigins::Find(RowId node)
{
    if (m_shape != Shape::Ours)
        return std::nullopt;
    m_query.setSql(BookSql::SelectRecycleOrigin);
    m_query.bind(QStringLiteral("A"), node);
    m_query.open();
    std::optional<RecycleOrigin> origin;
    // No row gives nullopt, the same answer as for a table that is missing or foreign, so the
    // caller handles one case.
    if (!m_query.isEmpty())
        origin = RecycleOrigin{m_query.text(QStringLiteral("NODETITLE")), m_query.integer(QStringLiteral("FROMPID")),
                               m_query.text(QStringLiteral("FROMTITLE"))};
    m_query.close();
    return origin;
}

void RecycleOrigins::Forget(RowId node)
{
    if (m_shape == Shape::Ours)
        Run(BookSql::ForgetRecycleOrigin, QStringLiteral("A"), node);
}

void RecycleOrigins::ForgetBelow(RowId bin)
{
    if (m_shape == Shape::Ours)
        Run(BookSql::ForgetRecycleOriginsBelow, QStringLiteral("P"), bin);
}

void RecycleOrigins::FollowRename(RowId node)
{
    if (m_shape == Shape::Ours)
        Run(BookSql::FollowRenamedOrigin, QStringLiteral("A"), node);
}

void RecycleOrigins::DropOrphans()
{
    if (m_shape != Shape::Ours)
        return;
    m_query.setSql(BookSql::DropOrphanRecycleOrigins);
    m_query.execSql();
}

} // namespace mp
