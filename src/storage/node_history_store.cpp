/*
 * Keeps, lists and trims the earlier bodies of nodes, running its statements through one query
 * object that its methods share. What they may do depends on the shape of the history table, which
 * CurrentShape remembers and reads again after the connection has opened another file. On opening,
 * ReadOpenedFile comes first, then BringUpToDate in the caller's transaction, and UpToDate takes
 * the returned shape after the commit.
 */
#include "storage/node_history_store.h"

#include "storage/bound_statements.h"
#include "storage/notebook_statements.h"

namespace mp {

namespace {

// Version times are stored as UTC text and shown in local time.
QDateTime storedTime(const QString &text)
{
    return QDateTime::fromString(text, Qt::ISODateWithMs).toLocalTime();
}

bool readable(HistoryTable::Shape shape)
{
    return shape == HistoryTable::Shape::Tied || shape == HistoryTable::Shape::Untied;
}

} // namespace

// The counterpart of storedTime: 10:00 in a zone two hours ahead of UTC is stored as 08:00 and
// read back there as 10:00.
QString NodeHistoryStore::StoredTime(const QDateTime &at)
{
    return at.toUTC().toString(Qt::ISODateWithMs);
}

NodeHistoryStore::NodeHistoryStore(SqlConnection &connection, SqlTransaction &transaction)
    : m_connection(connection), m_transaction(transaction), m_query(connection)
{
}

QVector<NodeVersionEntry> NodeHistoryStore::Versions(const BodyOrigin &node)
{
    const auto command = connectedCommand(m_connection);
    QVector<NodeVersionEntry> versions;
    const HistoryTable::Shape shape = CurrentShape();
    if (!readable(shape))
        return versions;
    // A tied table is matched by row id, parent and title, an untied one by row id alone.
    SqlQuery &q = shape == HistoryTable::Shape::Tied
                      ? open(m_query, BookSql::SelectVersions, {{"A", node.aid}, {"P", node.pid}, {"D", node.title}})
                      : open(m_query, BookSql::SelectUntiedVersions, {{"A", node.aid}});
    versions.reserve(q.recordCount());
    for (q.first(); !q.eof(); q.next())
        versions.append({q.integer(QStringLiteral("HID")), storedTime(q.text(QStringLiteral("SAVEDAT"))),
                         q.text(QStringLiteral("SYNTAX")), q.integer(QStringLiteral("SIZE")),
                         firstShownLine(q.text(QStringLiteral("HEAD")))});
    q.close();
    return versions;
}

std::optional<NodeVersion> NodeHistoryStore::Version(qint64 id, const BodyOrigin &node)
{
    const auto command = connectedCommand(m_connection);
    std::optional<NodeVersion> version;
    const HistoryTable::Shape shape = CurrentShape();
    if (!readable(shape))
        return version;
    // The version id alone is not enough: with the id of another row's version nothing is found.
    SqlQuery &q =
        shape == HistoryTable::Shape::Tied
            ? open(m_query, BookSql::SelectVersion, {{"H", id}, {"A", node.aid}, {"P", node.pid}, {"D", node.title}})
            : open(m_query, BookSql::SelectUntiedVersion, {{"H", id}, {"A", node.aid}});
    if (!q.isEmpty())
        version = NodeVersion{id, q.integer(QStringLiteral("AID")), storedTime(q.text(QStringLiteral("SAVEDAT"))),
                              q.text(QStringLiteral("SYNTAX")), q.text(QStringLiteral("CONTENTCN"))};
    q.close();
    return version;
}

// The noticed names outlive ReadOpenedFile, so opening the same notebook again stays silent.
QString NodeHistoryStore::TakeNotice()
{
    if (m_unavailable.isEmpty() || m_noticed.contains(m_connection.databaseName()))
        return QString();
    m_noticed.insert(m_connection.databaseName());
    return m_unavailable;
}

void NodeHistoryStore::ReadOpenedFile()
{
    m_unavailable.clear();
    QString why;
    m_shape = HistoryTable::Read(m_query, &why);
    m_shapeOpen = m_connection.opens();
    if (!HistoryTable::Usable(m_shape))
        m_unavailable = why;
}

// Returns the new shape without storing it: if the caller's transaction rolls back, m_shape still
// describes the file.
HistoryTable::Shape NodeHistoryStore::BringUpToDate()
{
    const HistoryTable::Shape shape = HistoryTable::Prepare(m_query, m_shape);
    if (shape == HistoryTable::Shape::Tied)
        exec(m_query, BookSql::DropOrphanVersions);
    return shape;
}

// Only the time and the row id are passed, so the text comes from the stored row: call this before
// the save overwrites it. With 50 versions kept, a new one pushes out the oldest.
void NodeHistoryStore::Keep(RowId aid, const QDateTime &at)
{
    m_shape = HistoryTable::Prepare(m_query, CurrentShape());
    exec(m_query, BookSql::KeepVersion, {{"T", StoredTime(at)}, {"A", aid}});
    exec(m_query, BookSql::DropOldVersions, {{"A", aid}, {"N", MaxVersionsPerNode}});
}

// The time goes in as given, so it must already have the form StoredTime writes, or storedTime
// cannot read it back.
void NodeHistoryStore::KeepGiven(RowId aid, const QString &savedAt, const QString &syntax, const QString &body)
{
    m_shape = HistoryTable::Prepare(m_query, CurrentShape());
    exec(m_query, BookSql::KeepGivenVersion, {{"T", savedAt}, {"S", syntax}, {"C", body}, {"A", aid}});
    exec(m_query, BookSql::DropOldVersions, {{"A", aid}, {"N", MaxVersionsPerNode}});
}

// Versions matches a tied table by parent and title, so without this step a renamed or moved node
// would no longer find its versions.
void NodeHistoryStore::Follow(RowId aid)
{
    if (CurrentShape() == HistoryTable::Shape::Tied)
        exec(m_query, BookSql::FollowNodeInHistory, {{"A", aid}});
}

void NodeHistoryStore::DeleteBelow(RowId node)
{
    // An unusable table is left alone, and a missing one has no rows to delete.
    if (CanKeep() && CurrentShape() != HistoryTable::Shape::Missing)
        exec(m_query, BookSql::DeleteHistoryBelow, {{"P", node}});
}

HistoryTable::Shape NodeHistoryStore::CurrentShape()
{
    // Read again whenever the connection opened a file since (another
    // program's file may have taken the path): the transaction starts
    // first, since starting it is what opens such a file.
    if (!m_transaction.active())
        m_transaction.startTransaction();
    if (m_shapeOpen != m_connection.opens()) {
        m_shape = HistoryTable::Read(m_query);
        m_shapeOpen = m_connection.opens();
    }
    return m_shape;
}

} // namespace mp
