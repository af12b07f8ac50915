#pragma once
// The notebook's node history (MINTPAGE_NODE_HISTORY) on the notebook's own
// connection: which shape the file's table has, keeping a version and
// trimming a node's versions to the newest ones, carrying a version's node
// identity (parent and title) along the program's own renames and moves,
// and reading the versions of a node. The notebook service calls the
// writing steps inside its own commands' transactions; the reads are
// commands of their own.

#include "storage/body_origin.h"
#include "storage/history_table.h"
#include "storage/node_history.h"
#include "storage/row_id.h"
#include "storage/sql.h"

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QVector>

#include <optional>

namespace mp {

class NodeHistoryStore {
public:
    NodeHistoryStore(SqlConnection &connection, SqlTransaction &transaction);
    NodeHistoryStore(const NodeHistoryStore &) = delete;
    NodeHistoryStore &operator=(const NodeHistoryStore &) = delete;

    // A version's time as the table stores it.
    static QString StoredTime(const QDateTime &at);

    // --- Reads, each a command of its own ---------------------------------
    // The kept versions of the node the body was read from, newest first:
    // only versions kept while the row was that node (same title and
    // parent), so a row id another program freed and this one reused never
    // shows another node's texts. None without the table.
    QVector<NodeVersionEntry> Versions(const BodyOrigin &node);
    // One of those versions whole; none when it is not one of them.
    std::optional<NodeVersion> Version(qint64 id, const BodyOrigin &node);
    // Why this notebook's saves keep no versions (a table of that name that
    // is not the program's own), the first time it is asked after this
    // notebook opened since the program started; empty otherwise.
    QString TakeNotice();

    // --- Opening a notebook -----------------------------------------------
    // Reads the shape of the opened file's table; fails when the file cannot
    // be read at all.
    void ReadOpenedFile();
    // Brings the table up to date (drops the versions of rows that are gone)
    // in the caller's transaction; takes the shape once that commits.
    [[nodiscard]] HistoryTable::Shape BringUpToDate();
    // Whether bringing it up to date changes the file's tables.
    bool UpToDateChangesTables() const
    {
        return m_shape == HistoryTable::Shape::Missing || m_shape == HistoryTable::Shape::Untied;
    }
    void UpToDate(HistoryTable::Shape shape) { m_shape = shape; }

    // --- Steps inside a command the caller holds --------------------------
    // Whether a save may keep the body it replaces in this file.
    bool CanKeep() { return HistoryTable::Usable(CurrentShape()); }
    // Keeps the row's stored body as a version at `at` (creating the table
    // when missing) and drops the node's versions beyond MaxVersionsPerNode.
    void Keep(RowId aid, const QDateTime &at);
    // Keeps a text from elsewhere (another copy of the notebook) as a
    // version of the row, saved at `savedAt` (UTC text as stored), and
    // drops the node's versions beyond MaxVersionsPerNode.
    void KeepGiven(RowId aid, const QString &savedAt, const QString &syntax, const QString &body);
    // The row's versions follow the program's own rename or move of it.
    void Follow(RowId aid);
    // Deletes the versions of every row below `node`.
    void DeleteBelow(RowId node);

private:
    // The shape of the file's table, read once per opened file.
    HistoryTable::Shape CurrentShape();

    SqlConnection &m_connection;
    SqlTransaction &m_transaction;
    SqlQuery m_query;
    QString m_unavailable;   // why the open notebook keeps no versions; empty when it does
    QSet<QString> m_noticed; // notebooks whose user was told so
    HistoryTable::Shape m_shape = HistoryTable::Shape::Missing;
    quint64 m_shapeOpen = 0; // the opening m_shape was read in
};

} // namespace mp
