#pragma once
// Branches of a notebook to and from folders of files, and the plain text
// search for scripts. Every statement these run on BOOK lives in this class.
//
// Folder import (FolderImport), the import of other programs' notebooks
// (NotesImport) and branch export (BranchExport) run here
// on the notebook's connection: each import as one transaction, the export
// through a staging folder (ExportStaging), so neither leaves half of its
// work behind.

#include "storage/folder_import.h"
#include "storage/notes_import.h"
#include "storage/sql.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace mp {

struct FoundNode {
    qint64 id = 0;
    QStringList titles; // from the top level down to the node's own, as stored
    QString path;       // the titles joined as the tree's path label
};

class BranchFiles {
public:
    // Runs on the connection's transaction, which must be set.
    explicit BranchFiles(SqlConnection &connection);

    using Progress = ImportProgress;

    // Imports `folder` as a new child of `parentId` (0: the top level) and
    // commits. Throws mp::Failure after rolling back.
    // `checkFirst` runs inside the import's transaction before anything is
    // written; what it throws leaves the notebook as it was.
    ImportResult importFolder(const QString &folder, qint64 parentId, const Progress &progress = {},
                              const std::function<void()> &checkFirst = {});

    // Imports another program's notebook (NotesImport) as a new child of
    // `parentId` (0: the top level) and commits. Throws mp::Failure after
    // rolling back; `checkFirst` as for importFolder.
    ImportResult importNotes(const QString &path, qint64 parentId, const Progress &progress = {},
                             const std::function<void()> &checkFirst = {});

    // Writes the branch of `nodeId` into the existing folder `targetFolder`
    // (its path used as given); returns the path of the file or folder made
    // for it. Nothing of an export that fails stays behind; the failure
    // names the first file that could not be written. Throws mp::Failure.
    QString exportBranch(qint64 nodeId, const QString &targetFolder);
    // Writes every top-level branch except the recycle bin into
    // `targetFolder`; returns how many branches were written.
    int exportTopLevel(const QString &targetFolder);

    // Nodes whose title or body contains `text` (ASCII letter case ignored,
    // every other character exact), in AID order.
    QVector<FoundNode> find(const QString &text);

private:
    // Checks that the parent of an import exists and marks it as having children.
    void prepareParent(qint64 parentId);
    QString writeNodes(const QVector<qint64> &ids, const QString &targetFolder, QStringList *written);
    QStringList ancestorTitles(qint64 id, const QString &title);

    SqlConnection &m_connection;
    SqlQuery m_query;
};

} // namespace mp
