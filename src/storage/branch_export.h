#pragma once
// Branches of BOOK written as files and folders, the inverse of FolderImport:
// a node with children (or marked as a folder) becomes a folder, with
// "_body.<ext>" when it carries a body or a syntax other than Text; a leaf
// becomes a file holding its body's bytes as stored. A title goes unchanged
// into the name when a file of that name would be read back with the node's
// syntax ("egl.h" of C++, "Makefile", "README" of Text); otherwise the
// syntax's extension is added. Characters other systems refuse in names, a
// leading "." and names too long for a file system are written otherwise;
// siblings whose names would clash (in letter case only, where the file
// system folds it) get "%#2", "%#3", ... before the extension. A folder
// holding an entry that its file alone does not give back (a title written
// otherwise, a syntax the name does not give, an empty body that is not
// NULL, a body holding a NUL) gets a side file (ExportManifest) with each
// entry's whole title, stored syntax and whether its body was NULL, so the
// import gives the same rows back; a folder of ordinary files stays exactly
// its files.

#include "storage/export_manifest.h"
#include "storage/sql.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QVector>

namespace mp {

class ExportStaging;

class BranchExport {
public:
    // `staging` holds the files until they move into `existingNames`' folder.
    BranchExport(SqlQuery &query, ExportStaging &staging, const QStringList &existingNames);

    // Writes the branch of node `id` at the top of the staging folder.
    void writeBranch(qint64 id);
    // The top-level names written, in order.
    const QStringList &written() const { return m_written; }
    // What a side file in the target must say of them; empty when every
    // leaf among them reads back from its file alone (a folder describes
    // itself).
    ExportManifest topLevelManifest(const QString &targetFolder) const;

    // The name a node is written under, before uniqueness marks: `title` as a
    // file name, the syntax's extension added unless the title already reads
    // back as `syntax` (any text; unknown ones count as Text), as a file of
    // that name holding `body` would (a "#!" line can give the syntax).
    static QString leafName(const QString &title, const QString &syntax, const QByteArray &body);
    static QString folderName(const QString &title);

private:
    struct Row {
        qint64 id = 0;
        QVariant title;
        QVariant syntax;
        bool isFolder = false;
    };
    // Names taken in one folder, compared as the file system compares them.
    class Names {
    public:
        explicit Names(bool caseSensitive) : m_caseSensitive(caseSensitive) {}
        void take(const QString &name) { m_taken.insert(key(name)); }
        // `stem` + `extension`, or with a mark before the extension.
        QString unique(const QString &stem, const QString &extension);
        bool caseSensitive() const { return m_caseSensitive; }

    private:
        QString key(const QString &name) const { return m_caseSensitive ? name : name.toLower(); }
        bool m_caseSensitive;
        QSet<QString> m_taken;
        // Per stem and extension, the mark number to try first: every lower
        // one is taken, so a folder of many equal titles stays linear.
        QHash<QString, int> m_nextMark;
    };

    Row readRow(qint64 id);
    QVector<Row> readChildren(qint64 parentId);
    QVariant readBody(qint64 id);
    // `folder` is relative to the staging folder (empty: its top). Returns
    // whether the import gives the node back from its file alone.
    bool writeNode(const Row &row, const QString &folder, Names &names, ExportManifest &manifest);
    static Row rowAt(const SqlQuery &query);

    SqlQuery &m_query;
    ExportStaging &m_staging;
    Names m_topNames;
    QSet<QString> m_existing; // what the target held before
    ExportManifest m_topManifest;
    QStringList m_written;
    bool m_topNeedsSideFile = false; // a leaf at the top needs the target's side file
};

} // namespace mp
