// make_demo_notebook: builds the demo notebook (DEMO.db) from a folder tree.
//
//   make_demo_notebook <source folder> <output file>
//
// The source folder (resources/demo, described in its README.md) maps onto
// table BOOK like this:
//
// - Every folder is a node with children, every file a leaf node. A file's
//   name without its last extension is the node's title, a folder's name is
//   its title; titles are stored trimmed (characters below code 33 removed
//   at both ends) and must not be empty after that.
// - The extension gives the syntax, by the same table as the folder import
//   (storage/syntax_files): .txt Text, .pas Pascal, .cpp C++, .vb VB, .java
//   Java, .js JS, .css CSS, .sql SQL, and the other extensions listed there
//   (any letter case). Any other extension stops the build, so a mistyped
//   name never drops a note.
// - A file named "_body.<ext>" inside a folder is that folder node's own body
//   and syntax. Without one, the folder's body stays NULL and its syntax is
//   "Text".
// - Bodies are read as UTF-8 (a leading byte-order mark is dropped, invalid
//   UTF-8 stops the build); line ends become LF and the line breaks at the
//   end are removed. A file that is empty after that gives a node that was
//   never saved: its body is NULL.
// - Names beginning with "." are skipped, and so is the README.md directly in
//   the source folder, which documents the format and is no note.
// - The top-level folder "文档回收站" becomes the recycle-bin row: PID -1.
//   The program creates that row with ISDIR -1 when it is missing, and ISDIR
//   1 is what every row with children gets so that its node shows an expand
//   button; the generated bin row follows the same rule as any folder: ISDIR 1
//   when it holds items, and -1 (as the program itself creates it) when it is
//   empty. The title anywhere else (nested, or as a file) stops the build,
//   because the program recognises the bin by its title alone.
// - ISDIR is 1 for a folder with at least one child node, 0 for every other
//   row (the bin aside, see above).
//
// Rows are inserted parent before children, siblings in the order of their
// file names (compared by UTF-16 code units, independent of the locale), so
// the same tree always gives the same AIDs. All rows are written in one
// transaction into "<output>.tmp", which is renamed onto the output only when
// everything succeeded; any old output is deleted first, so a failed build
// leaves no notebook at all rather than a half-written or stale one.

#include "platform/platform.h"
#include "storage/notebook_layout.h"
#include "storage/syntax_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

const QString RecycleBinTitle = QStringLiteral("文档回收站");
const QString FolderBodyName = QStringLiteral("_body");

// The one failure type: a message for the build log.
struct BuildError {
    QString message;
};

struct Node {
    QString title;
    QString syntax = QStringLiteral("Text");
    QVariant body; // null: never saved
    bool isRecycleBin = false;
    std::vector<Node> children;
};

QVariant readBody(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw BuildError{QStringLiteral("cannot read %1: %2").arg(path, file.errorString())};
    QString text;
    switch (mp::SyntaxFiles::decodeText(file.readAll(), text)) {
    case mp::SyntaxFiles::TextKind::Text:
        break;
    case mp::SyntaxFiles::TextKind::Binary:
        throw BuildError{QStringLiteral("%1 is a binary file").arg(path)};
    case mp::SyntaxFiles::TextKind::NotUtf8:
        throw BuildError{QStringLiteral("%1 is not valid UTF-8").arg(path)};
    }
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    while (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QString titleOf(const QString &name, const QString &path)
{
    const QString title = mp::trimmed(name);
    if (title.isEmpty())
        throw BuildError{QStringLiteral("%1 gives an empty title").arg(path)};
    return title;
}

// Reads the entries of one folder into `folder`; `depth` is 0 for the source folder.
void readFolder(const QString &dirPath, Node &folder, int depth)
{
    QDir dir(dirPath);
    QFileInfoList entries =
        dir.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort);
    std::sort(entries.begin(), entries.end(), [](const QFileInfo &a, const QFileInfo &b) {
        return a.fileName() < b.fileName();
    });
    bool haveFolderBody = false;
    for (const QFileInfo &entry : entries) {
        const QString path = entry.filePath();
        if (entry.fileName().startsWith(QLatin1Char('.')))
            continue;
        if (depth == 0 && entry.isFile() && entry.fileName() == QLatin1String("README.md"))
            continue;

        Node node;
        if (entry.isDir()) {
            node.title = titleOf(entry.fileName(), path);
            readFolder(path, node, depth + 1);
        } else {
            node.syntax = mp::SyntaxFiles::syntaxForKnownExtension(entry.suffix());
            if (node.syntax.isEmpty())
                throw BuildError{QStringLiteral("%1: unknown extension (use .txt .pas .cpp .vb "
                                                ".java .js .css .sql)").arg(path)};
            node.body = readBody(path);
            if (entry.completeBaseName() == FolderBodyName) {
                if (depth == 0)
                    throw BuildError{QStringLiteral("%1: the source folder is no node and has no "
                                                    "body").arg(path)};
                if (haveFolderBody)
                    throw BuildError{QStringLiteral("%1: a second body for the same folder")
                                         .arg(path)};
                haveFolderBody = true;
                folder.syntax = node.syntax;
                folder.body = node.body;
                continue;
            }
            node.title = titleOf(entry.completeBaseName(), path);
        }

        if (mp::sameName(node.title, RecycleBinTitle)) {
            if (depth != 0 || !entry.isDir())
                throw BuildError{QStringLiteral("%1: only a top-level folder may be the "
                                                "recycle bin").arg(path)};
            const bool second = std::any_of(folder.children.begin(), folder.children.end(),
                                            [](const Node &n) { return n.isRecycleBin; });
            if (second)
                throw BuildError{QStringLiteral("%1: a second recycle bin").arg(path)};
            node.title = RecycleBinTitle;
            node.isRecycleBin = true;
        }
        folder.children.push_back(std::move(node));
    }
}

int isDirOf(const Node &node)
{
    if (!node.children.empty())
        return 1;
    return node.isRecycleBin ? -1 : 0;
}

void insertNodes(QSqlQuery &insert, const std::vector<Node> &nodes, qint64 parentId)
{
    for (const Node &node : nodes) {
        insert.bindValue(0, node.isRecycleBin ? -1 : parentId);
        insert.bindValue(1, isDirOf(node));
        insert.bindValue(2, node.title);
        insert.bindValue(3, node.body);
        insert.bindValue(4, node.syntax);
        if (!insert.exec())
            throw BuildError{QStringLiteral("cannot insert \"%1\": %2")
                                 .arg(node.title, insert.lastError().text())};
        const qint64 id = insert.lastInsertId().toLongLong();
        insertNodes(insert, node.children, id);
    }
}

void exec(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query(db);
    if (!query.exec(sql))
        throw BuildError{QStringLiteral("%1: %2").arg(sql, query.lastError().text())};
}

void fillNotebook(QSqlDatabase &db, const std::vector<Node> &topLevel)
{
    exec(db, mp::BookLayout::CreateTable);
    exec(db, mp::BookLayout::CreateParentIndex);
    if (!db.transaction())
        throw BuildError{db.lastError().text()};
    try {
        QSqlQuery insert(db);
        if (!insert.prepare(QStringLiteral("INSERT INTO BOOK (PID, ISDIR, DIRTEXT, CONTENTCN, "
                                           "SYNTAX) VALUES (?, ?, ?, ?, ?)")))
            throw BuildError{insert.lastError().text()};
        insertNodes(insert, topLevel, 0);
    } catch (...) {
        db.rollback();
        throw;
    }
    if (!db.commit())
        throw BuildError{QStringLiteral("commit failed: %1").arg(db.lastError().text())};
}

void writeNotebook(const QString &path, const std::vector<Node> &topLevel)
{
    const QString connection = QStringLiteral("demo_notebook");
    QString failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        if (!db.open()) {
            failure = QStringLiteral("cannot create %1: %2").arg(path, db.lastError().text());
        } else {
            try {
                fillNotebook(db, topLevel);
            } catch (const BuildError &error) {
                failure = error.message;
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    if (!failure.isEmpty())
        throw BuildError{failure};
}

void removeIfPresent(const QString &path)
{
    if (QFileInfo::exists(path) && !QFile::remove(path))
        throw BuildError{QStringLiteral("cannot delete %1").arg(path)};
}

void build(const QString &sourceDir, const QString &output)
{
    const QString temporary = output + QStringLiteral(".tmp");
    removeIfPresent(output);
    removeIfPresent(temporary);
    removeIfPresent(temporary + QStringLiteral("-journal"));

    if (!QFileInfo(sourceDir).isDir())
        throw BuildError{QStringLiteral("%1 is no folder").arg(sourceDir)};
    Node root;
    readFolder(sourceDir, root, 0);

    if (!QDir().mkpath(QFileInfo(output).absolutePath()))
        throw BuildError{QStringLiteral("cannot create the folder of %1").arg(output)};
    try {
        writeNotebook(temporary, root.children);
        std::error_code error;
        std::filesystem::rename(std::filesystem::path(temporary.toStdU16String()),
                                std::filesystem::path(output.toStdU16String()), error);
        if (error)
            throw BuildError{QStringLiteral("cannot rename %1 to %2: %3")
                                 .arg(temporary, output, QString::fromStdString(error.message()))};
    } catch (...) {
        QFile::remove(temporary);
        QFile::remove(temporary + QStringLiteral("-journal"));
        throw;
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: make_demo_notebook <source folder> <output file>\n");
        return 2;
    }
    try {
        build(args.at(1), args.at(2));
    } catch (const BuildError &error) {
        std::fprintf(stderr, "make_demo_notebook: %s\n", qUtf8Printable(error.message));
        return 1;
    }
    return 0;
}
