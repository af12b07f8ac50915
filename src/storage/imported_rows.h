#pragma once
// The rows an import adds to BOOK, on the caller's query and transaction.
// A title that is the recycle bin's gets " (导入)" added, since the program
// knows the bin by its title alone and the node commands refuse that title.

#include "storage/sql.h"

#include <QVariant>

namespace mp {

class ImportedRows {
public:
    explicit ImportedRows(SqlQuery &query) : m_query(query) {}

    // Inserts a node under `parentId`; `body` is a Utf8Text or null.
    // Returns its AID.
    qint64 insert(const QVariant &title, bool isDir, qint64 parentId, const QVariant &body, const QVariant &syntax);
    // Replaces the body of a node this import inserted.
    void setBody(qint64 id, const QVariant &body, const QVariant &syntax);
    int count() const { return m_count; }

private:
    SqlQuery &m_query;
    int m_count = 0;
};

} // namespace mp
