#pragma once
// Another notebook file read and never written: a sync tool's conflict copy
// before it is merged. SQLite opens it read-only and immutable, so not even
// a journal or lock file is made beside it.

#include "storage/history_table.h"
#include "storage/notebook_merge.h"
#include "storage/sql.h"

#include <QDateTime>
#include <QVariant>

#include <optional>

namespace mp {

// A body as stored: a null value for NULL.
struct StoredBody {
    QVariant body;
    QString syntax;
};

// A kept version as stored, to carry into another notebook.
struct StoredVersion {
    QString savedAt; // as stored (UTC text)
    QString syntax;
    QString body;
};

class ReadOnlyNotebook {
public:
    // Opens the file and checks that it holds BOOK; fails with the reason.
    explicit ReadOnlyNotebook(const QString &path);
    ReadOnlyNotebook(const ReadOnlyNotebook &) = delete;
    ReadOnlyNotebook &operator=(const ReadOnlyNotebook &) = delete;

    const QString &Path() const { return m_path; }
    // Every row with its body's key, read once.
    const NotebookSnapshot &Snapshot();
    StoredBody Body(RowId aid);
    // The versions kept of the row while it was this node, oldest first.
    QVector<StoredVersion> Versions(RowId aid);

private:
    QString m_path;
    SqlConnection m_connection;
    SqlTransaction m_transaction;
    SqlQuery m_query;
    std::optional<NotebookSnapshot> m_snapshot;
    HistoryTable::Shape m_history = HistoryTable::Shape::Missing;
};

} // namespace mp
