#pragma once
// The tree of another notebook program into BOOK as its reader walks it,
// parents before children and siblings in their order: a node is begun,
// given its body and ended, its children begun and ended in between. A node
// goes in once its first child begins or once it ends, so a reader needs to
// hold no more than the nodes on the way down. What the import leaves out or
// changes is recorded against the path of the node it belongs to.

#include "storage/folder_import.h"
#include "storage/imported_rows.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace mp {

class NotesTreeWriter {
public:
    // Rows go in under `parentId` on the caller's transaction.
    NotesTreeWriter(SqlQuery &query, qint64 parentId, const ImportProgress &progress);

    void begin(const QString &title, const QString &syntax);
    // Adds text (UTF-8) to the body of the node begun last.
    void appendBody(const QByteArray &text);
    // Records what was left out of (or changed in) the node begun last.
    void leaveOut(const QString &reason);
    void end();

    // The path of the node begun last, from the imported notebook's own node down.
    QString currentPath() const;
    // The rows inserted and everything left out; rootId is the first node begun.
    const ImportResult &result() const { return m_result; }

private:
    struct Pending {
        QString title;
        QString syntax;
        QByteArray body;
        qint64 id = 0;         // 0 until inserted
        bool lateBody = false; // text arrived after the row went in
    };
    void insert(Pending &node, bool isDir);

    ImportedRows m_rows;
    ImportProgress m_progress;
    qint64 m_parentId;
    std::vector<Pending> m_chain;
    ImportResult m_result;
};

} // namespace mp
