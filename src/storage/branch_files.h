#pragma once
// Branches of a notebook to and from folders of files, and the plain text
// search for scripts. Every statement these run on BOOK lives in this class.
//
// Folder import: a folder becomes a node with children, a file a leaf whose
// body is the file's text (UTF-8) and whose syntax follows its extension
// (SyntaxFiles). A file "_body.<ext>" holds its folder node's own body and
// syntax. Names beginning with "." are left out; every other entry that is
// not taken is reported with its reason: binary files, files that are not
// UTF-8, names that are not UTF-8, folders that cannot be read, paths longer
// than the system allows, links to folders. A name that would give the
// recycle bin's title gets " (导入)" added, since the program knows the bin
// by its title alone. All rows go in in one transaction: a failing insert
// leaves BOOK as it was.
//
// Branch export is the inverse: a node with children becomes a folder (with
// "_body.<ext>" when it carries a body or a syntax other than Text), a leaf a
// file "<title>.<ext>". Characters a file name cannot hold are written as
// "%XX"; siblings whose names would clash get "%#2", "%#3", ... before the
// extension. The import reads both back, so a branch exported and imported
// again has the same titles, bodies and syntaxes.

#include "storage/sql.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace mp {

class ExportStaging;

struct SkippedFile {
    QString path;
    QString reason;
};

struct ImportResult {
    qint64 rootId = 0; // AID of the node made from the folder
    int nodeCount = 0; // rows inserted
    QVector<SkippedFile> skipped;
};

struct FoundNode {
    qint64 id = 0;
    QString path; // titles from the top level down, joined as the tree's path label
};

class BranchFiles {
public:
    // Runs on the connection's transaction, which must be set.
    explicit BranchFiles(SqlConnection &connection);

    // Called after each inserted row with the rows done and the total.
    using Progress = std::function<void(int done, int total)>;

    // Imports `folder` as a new child of `parentId` (0: the top level) and
    // commits. Throws mp::Failure after rolling back.
    ImportResult importFolder(const QString &folder, qint64 parentId, const Progress &progress = {});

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

    // The file or folder name a title is written under (without extension
    // and uniqueness mark), and the title read back from a name.
    static QString fileNameForTitle(const QString &title);
    static QString titleForFileName(const QString &name);

private:
    struct Row;
    Row readRow(qint64 id);
    QVector<Row> readChildren(qint64 parentId);
    // `folder` is relative to the staging folder (empty: its top).
    void writeNode(const Row &row, const QString &folder, QStringList &usedNames, ExportStaging &staging);
    QString writeNodes(const QVector<qint64> &ids, const QString &targetFolder, QStringList *written);
    QString ancestorPath(qint64 id, const QString &title);

    SqlConnection &m_connection;
    SqlQuery m_query;
};

} // namespace mp
