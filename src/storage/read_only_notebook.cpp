/*
 * Reads a notebook's nodes, bodies and kept versions over a connection that cannot write the file.
 * The constructor checks the file and notes which form its history table has; the reading methods
 * then share one query, each in a command scope of its own. The snapshot is read at the first
 * request and kept, and Versions asks it whether the row exists.
 */
#include "storage/read_only_notebook.h"

#include "storage/bound_statements.h"
#include "storage/notebook_statements.h"

#include <QAtomicInteger>
#include <QFileInfo>
#include <QUrl>

namespace mp {

namespace {

QString connectionName()
{
    // Counted atomically, so that two notebooks open at once have different Qt connection names:
    // read_only_notebook_1, then read_only_notebook_2.
    static QAtomicInteger<quint64> opened;
    return QStringLiteral("read_only_notebook_%1").arg(++opened);
}

// SQLite's URI for a file it may read and must never write.
QString immutableUri(const QString &path)
{
    // Full encoding turns a ? or # in the file name into %3F or %23; bare, it would end the path
    // and be taken for the URI's query or fragment.
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded)
           + QStringLiteral("?mode=ro&immutable=1");
}

} // namespace

ReadOnlyNotebook::ReadOnlyNotebook(const QString &path)
    : m_path(path), m_connection(connectionName()), m_transaction(m_connection), m_query(m_connection)
{
    const QFileInfo file(path);
    if (!file.exists())
        throw Failure(QStringLiteral("the file does not exist: ") + path);
    if (!file.isFile())
        throw Failure(QStringLiteral("not a notebook file but a folder: ") + path);
    m_connection.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
    m_connection.setDatabaseName(immutableUri(path));
    const auto command = connectedCommand(m_connection);
    m_query.setSql(BookSql::CheckBook);
    m_query.open();
    m_query.close();
    m_history = HistoryTable::Read(m_query);
}

const NotebookSnapshot &ReadOnlyNotebook::Snapshot()
{
    if (!m_snapshot) {
        const auto command = connectedCommand(m_connection);
        m_snapshot = NotebookSnapshot::Read(m_query);
    }
    return *m_snapshot;
}

StoredBody ReadOnlyNotebook::Body(RowId aid)
{
    const auto command = connectedCommand(m_connection);
    StoredBody stored;
    prepared(m_query, BookSql::SelectBody, {{"A", aid}}).readEach([&stored](const SqlRow &row) {
        if (!row.isNull(0))
            stored.body = row.text(0);
        stored.syntax = row.text(1);
    });
    return stored;
}

QVector<StoredVersion> ReadOnlyNotebook::Versions(RowId aid)
{
    QVector<StoredVersion> versions;
    const SnapshotNode *node = Snapshot().Node(aid);
    // A row absent from the snapshot, or a history table in neither of these two forms, gives an
    // empty list, not a failure.
    if (!node || (m_history != HistoryTable::Shape::Tied && m_history != HistoryTable::Shape::Untied))
        return versions;
    const auto command = connectedCommand(m_connection);
    SqlQuery &q = prepared(m_query,
                           m_history == HistoryTable::Shape::Tied ? BookSql::SelectVersionsOldestFirst
                                                                  : BookSql::SelectUntiedVersionsOldestFirst,
                           {{"A", aid}});
    q.readEach([&versions](const SqlRow &row) { versions.append({row.text(0), row.text(1), row.text(2)}); });
    return versions;
}

} // namespace mp
