#pragma once
// Another notebook program's notebook into BOOK as one new branch: a
// CherryTree document (.ctd, XML; .ctb, SQLite) or a Zim notebook (a folder
// holding notebook.zim). The notebook becomes a node titled with its name,
// its tree below with the order, titles and bodies it had. A code node's
// language gives the syntax through the catalogue's language names; an
// unknown language becomes Text. Rich text becomes Text holding its plain
// text. Images, tables, code boxes and attached files are left out. Each of
// those changes is listed with the node it concerns. The source is only
// read: the XML as a stream, the SQLite file on a read-only connection.
// Password-protected CherryTree files (.ctz, .ctx) are refused.

#include "storage/folder_import.h"
#include "storage/sql.h"

#include <QString>

namespace mp {

enum class NotesKind { CherryTreeDocument, CherryTreeDatabase, ProtectedCherryTree, Zim, Unknown };

// What the file or folder at `path` holds, from its name and first bytes.
NotesKind notesKindOf(const QString &path);

class NotesImport {
public:
    NotesImport(SqlQuery &query, const ImportProgress &progress) : m_query(query), m_progress(progress) {}

    // Inserts the notebook at `path` (a .ctd or .ctb file, a Zim folder or
    // its notebook.zim) under `parentId` on the caller's transaction.
    // Throws mp::Failure for a file that is protected, unreadable or not a
    // notebook, or a row that cannot be inserted.
    ImportResult run(const QString &path, qint64 parentId);

private:
    SqlQuery &m_query;
    ImportProgress m_progress;
};

} // namespace mp
