#pragma once
// A folder of files into BOOK, row by row as the files are read: a folder
// becomes a node with children, a file a leaf whose title is the file's
// whole name, whose body is the file's text as it stands (UTF-8, a leading
// byte-order mark kept) and whose syntax follows its name (SyntaxFiles). A
// file "_body.<ext>" holds its folder node's own body and syntax. A folder
// with a side file of our own export (ExportManifest) gives its entries back
// as the nodes they were written from.
//
// Names beginning with "." are left out; every other entry that is not taken
// is reported with its reason, and a folder whose entries were all left out
// with a reason is left out too (an empty folder is kept). Rows go in
// through ImportedRows on the caller's transaction; no more than one file is
// held in memory at a time.

#include "storage/imported_rows.h"
#include "storage/sql.h"

#include <QString>
#include <QVector>
#include <functional>

namespace mp {

struct SkippedFile {
    QString path;
    QString reason;
};

struct ImportResult {
    qint64 rootId = 0; // AID of the node made from the folder
    int nodeCount = 0; // rows inserted
    QVector<SkippedFile> skipped;
};

// Called as entries are read with the entries done and the total.
using ImportProgress = std::function<void(int done, int total)>;

class FolderImport {
public:
    FolderImport(SqlQuery &query, const ImportProgress &progress) : m_rows(query), m_progress(progress) {}

    // Inserts the rows made from `folder` (an existing folder, absolute)
    // under `parentId`. Throws mp::Failure when the folder cannot be read or
    // a row cannot be inserted.
    ImportResult run(const QString &folder, qint64 parentId);

private:
    struct Row {
        QVariant title;
        QVariant syntax;
        QVariant body; // Utf8Text, or null
    };
    struct PendingFolder {
        Row row;
        qint64 id = 0; // 0 until inserted
    };
    enum class Outcome { Kept, LeftOut };

    // `error` receives why the folder could not be read (nothing of it is
    // then taken). `keep`: insert it even when all it held was left out.
    Outcome importFolder(const QString &path, Row folder, bool described, bool keep, QString &error);
    bool readBody(const QString &path, bool described, bool nullWhenEmpty, QVariant &body);
    void insertPendingFolders();
    qint64 insert(const Row &row, int isDir, qint64 parentId);
    void entryDone();

    ImportedRows m_rows;
    ImportProgress m_progress;
    ImportResult m_result;
    std::vector<PendingFolder> m_chain; // the folders being read, outermost first, below the parent
    qint64 m_parentId = 0;
    int m_done = 0;
    int m_total = 0;
};

} // namespace mp
