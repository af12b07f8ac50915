#include "storage/branch_files.h"

#include "platform/failure.h"
#include "platform/platform.h"
#include "storage/export_staging.h"
#include "storage/folder_listing.h"
#include "storage/notebook_statements.h"
#include "storage/syntax_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <vector>

namespace mp {

namespace {

const QString FolderBodyName = QStringLiteral("_body");
const QString UniqueMark = QStringLiteral("%#");
// Keeps a name with its mark and extension well under the usual 255 bytes.
const int MaxNameBytes = 200;

struct FileNode {
    QString title;
    QString syntax = QStringLiteral("Text");
    QVariant body; // null: empty file, never saved
    std::vector<FileNode> children;
};

// The program knows the recycle bin by its title alone, and the node
// commands refuse that title: an imported node never takes it.
void renameRecycleBinTitles(FileNode &node)
{
    if (sameName(node.title, BookSql::RecycleBinTitle))
        node.title += QStringLiteral(" (导入)");
    for (FileNode &child : node.children)
        renameRecycleBinTitles(child);
}

int countNodes(const FileNode &node)
{
    int count = 1;
    for (const FileNode &child : node.children)
        count += countNodes(child);
    return count;
}

bool readFileText(const QFileInfo &entry, QString &text, QVector<SkippedFile> &skipped)
{
    QFile file(entry.filePath());
    if (!file.open(QIODevice::ReadOnly)) {
        skipped.append({entry.filePath(), QStringLiteral("无法读取: ") + file.errorString()});
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        skipped.append({entry.filePath(), QStringLiteral("无法读取: ") + file.errorString()});
        return false;
    }
    switch (SyntaxFiles::decodeText(bytes, text)) {
    case SyntaxFiles::TextKind::Text:
        return true;
    case SyntaxFiles::TextKind::Binary:
        skipped.append({entry.filePath(), QStringLiteral("二进制文件")});
        return false;
    case SyntaxFiles::TextKind::NotUtf8:
        skipped.append({entry.filePath(), QStringLiteral("不是 UTF-8 编码的文本")});
        return false;
    }
    return false;
}

// Reads the folder's entries into `folder`, listing in `skipped` every
// entry left out except hidden ones. Returns why the folder itself could not
// be read (nothing of it is then taken), or an empty text.
QString readFolder(const QString &dirPath, FileNode &folder, QVector<SkippedFile> &skipped)
{
    const FolderListing listing = listFolder(dirPath);
    if (!listing.error.isEmpty())
        return listing.error;
    for (const QString &name : listing.invalidNames)
        if (!name.startsWith(QLatin1Char('.')))
            skipped.append({dirPath + QLatin1Char('/') + name, QStringLiteral("文件名不是 UTF-8 编码")});
    bool haveFolderBody = false;
    for (const QString &name : listing.names) {
        if (name.startsWith(QLatin1Char('.')))
            continue;
        const QString path = dirPath + QLatin1Char('/') + name;
        const QString unreachable = entryError(path);
        if (!unreachable.isEmpty()) {
            skipped.append({path, unreachable});
            continue;
        }
        const QFileInfo entry(path);
        if (entry.isDir()) {
            if (entry.isSymLink()) { // could lead back into the tree
                skipped.append({path, QStringLiteral("指向文件夹的链接")});
                continue;
            }
            FileNode node;
            node.title = BranchFiles::titleForFileName(name);
            const QString unread = readFolder(path, node, skipped);
            if (!unread.isEmpty()) {
                skipped.append({path, unread});
                continue;
            }
            folder.children.push_back(std::move(node));
            continue;
        }
        if (!entry.isFile()) {
            skipped.append({path, QStringLiteral("不是普通文件")});
            continue;
        }
        QString text;
        if (!readFileText(entry, text, skipped))
            continue;
        const QString known = SyntaxFiles::syntaxForKnownExtension(entry.suffix());
        const QVariant body = text.isEmpty() ? QVariant() : QVariant(text);
        const QString syntax = SyntaxFiles::syntaxForFileName(name);
        if (!haveFolderBody && entry.completeBaseName() == FolderBodyName && !entry.suffix().isEmpty()) {
            haveFolderBody = true;
            folder.body = body;
            folder.syntax = syntax;
            continue;
        }
        FileNode node;
        // A known extension names the syntax; any other stays part of the title.
        node.title = BranchFiles::titleForFileName(known.isEmpty() ? name : entry.completeBaseName());
        node.syntax = syntax;
        node.body = body;
        folder.children.push_back(std::move(node));
    }
    return QString();
}

bool isHex(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
           || (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
}

bool needsEscape(QChar c, int position, const QString &title)
{
    static const QString unsafe = QStringLiteral("%/\\:*?\"<>|");
    if (c.unicode() < 32 || c.unicode() == 127 || unsafe.contains(c))
        return true;
    // Hidden files are left out by the import; "_body" is a folder's own body.
    if (position == 0 && c == QLatin1Char('.'))
        return true;
    return position == 0 && c == QLatin1Char('_') && title == FolderBodyName;
}

// Cuts `text` to at most `bytes` UTF-8 bytes without splitting a character.
QString cutToBytes(const QString &text, int bytes)
{
    QString result;
    int used = 0;
    for (int i = 0; i < text.size(); ++i) {
        int length = 1;
        if (text.at(i).isHighSurrogate() && i + 1 < text.size())
            length = 2;
        const QString piece = text.mid(i, length);
        used += piece.toUtf8().size();
        if (used > bytes)
            break;
        result += piece;
        i += length - 1;
    }
    return result;
}

// A name not yet in `used` (compared ignoring case, for file systems that do).
QString uniqueName(const QString &base, const QString &extension, QStringList &used)
{
    QString name = base + extension;
    for (int n = 2; used.contains(name, Qt::CaseInsensitive); ++n)
        name = base + UniqueMark + QString::number(n) + extension;
    used << name;
    return name;
}

// The file name of a leaf: "<base>.<ext>", or the whole name its syntax is
// known by ("Makefile", "CMakeLists.txt") when the title is that name. A
// title that would be read back as such a name under another syntax
// ("CMakeLists" as Text) has its first character written as "%XX".
QString leafFileName(const QString &base, const QString &syntax, QStringList &used)
{
    const QString extension = SyntaxFiles::extensionForSyntax(syntax);
    const QFileInfo whole(SyntaxFiles::wholeFileNameForSyntax(syntax));
    if (!whole.fileName().isEmpty() && asciiLower(base) == asciiLower(whole.completeBaseName())) {
        const QString name = whole.suffix().isEmpty() ? base : base + QLatin1Char('.') + whole.suffix();
        if (!used.contains(name, Qt::CaseInsensitive)) {
            used << name;
            return name;
        }
    }
    QString safeBase = base;
    const QString plain = base + QLatin1Char('.') + extension;
    if (!base.isEmpty() && SyntaxFiles::syntaxForFileName(plain) != SyntaxFiles::syntaxForExtension(extension))
        safeBase = QLatin1Char('%')
                   + QStringLiteral("%1").arg(uint(base.at(0).unicode()), 2, 16, QLatin1Char('0')).toUpper()
                   + base.mid(1);
    return uniqueName(safeBase, QLatin1Char('.') + extension, used);
}

QString likeContains(const QString &text)
{
    QString escaped;
    for (QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

} // namespace

struct BranchFiles::Row {
    qint64 id = 0;
    qint64 parentId = 0;
    QString title;
    QVariant body;
    QString syntax;
};

BranchFiles::BranchFiles(SqlConnection &connection) : m_connection(connection), m_query(connection)
{
    if (!connection.transaction())
        throw Failure(QStringLiteral("BranchFiles needs a connection with a transaction"));
}

QString BranchFiles::fileNameForTitle(const QString &title)
{
    QString name;
    for (int i = 0; i < title.size(); ++i) {
        const QChar c = title.at(i);
        if (needsEscape(c, i, title))
            name += QLatin1Char('%') + QStringLiteral("%1").arg(uint(c.unicode()), 2, 16, QLatin1Char('0')).toUpper();
        else
            name += c;
    }
    if (name.isEmpty())
        name = QStringLiteral("%20"); // an empty title still needs a name
    return cutToBytes(name, MaxNameBytes);
}

QString BranchFiles::titleForFileName(const QString &fileName)
{
    QString name = fileName;
    // The uniqueness mark "%#<digits>" at the end.
    const int mark = name.lastIndexOf(UniqueMark);
    if (mark >= 0 && mark + 2 < name.size()) {
        bool digits = true;
        for (int i = mark + 2; i < name.size(); ++i)
            digits = digits && name.at(i).isDigit();
        if (digits)
            name.truncate(mark);
    }
    QString title;
    for (int i = 0; i < name.size(); ++i) {
        if (name.at(i) == QLatin1Char('%') && i + 2 < name.size() && isHex(name.at(i + 1)) && isHex(name.at(i + 2))) {
            const ushort code = name.mid(i + 1, 2).toUShort(nullptr, 16);
            if (code < 0x80) {
                title += QChar(code);
                i += 2;
                continue;
            }
        }
        title += name.at(i);
    }
    title = trimmed(title);
    return title.isEmpty() ? fileName : title;
}

ImportResult BranchFiles::importFolder(const QString &folder, qint64 parentId, const Progress &progress)
{
    const QFileInfo info(folder);
    if (!info.isDir())
        throw Failure(QStringLiteral("文件夹不存在: ") + folder);

    ImportResult result;
    FileNode root;
    root.title = titleForFileName(QDir(info.absoluteFilePath()).dirName());
    const QString unread = readFolder(info.absoluteFilePath(), root, result.skipped);
    if (!unread.isEmpty())
        throw Failure(info.absoluteFilePath() + QStringLiteral(": ") + unread);
    renameRecycleBinTitles(root);
    const int total = countNodes(root);

    TransactionScope transaction(*m_connection.transaction());
    if (parentId != 0) {
        readRow(parentId); // the parent must exist
        m_query.setSql(BookSql::SetIsDir);
        m_query.bind(QStringLiteral("A"), parentId);
        m_query.execSql();
    }
    int done = 0;
    // Parents before children, so every child knows its parent's AID.
    std::function<qint64(const FileNode &, qint64)> insert = [&](const FileNode &node, qint64 pid) {
        m_query.setSql(BookSql::InsertImportedNode);
        m_query.bind(QStringLiteral("P"), pid);
        m_query.bind(QStringLiteral("I"), node.children.empty() ? 0 : 1);
        m_query.bind(QStringLiteral("D"), node.title);
        m_query.bind(QStringLiteral("C"), node.body);
        m_query.bind(QStringLiteral("S"), node.syntax);
        m_query.execSql();
        m_query.setSql(BookSql::LastInsertId);
        m_query.open();
        const qint64 id = m_query.field(QStringLiteral("ID")).toLongLong();
        ++done;
        if (progress)
            progress(done, total);
        for (const FileNode &child : node.children)
            insert(child, id);
        return id;
    };
    result.rootId = insert(root, parentId);
    result.nodeCount = done;
    transaction.commit();
    return result;
}

BranchFiles::Row BranchFiles::readRow(qint64 id)
{
    m_query.setSql(BookSql::SelectExportNode);
    m_query.bind(QStringLiteral("A"), id);
    m_query.open();
    if (m_query.isEmpty())
        throw Failure(QStringLiteral("节点不存在: %1").arg(id));
    Row row;
    row.id = m_query.field(QStringLiteral("AID")).toLongLong();
    row.parentId = m_query.field(QStringLiteral("PID")).toLongLong();
    row.title = m_query.text(QStringLiteral("DIRTEXT"));
    row.body = m_query.field(QStringLiteral("CONTENTCN"));
    row.syntax = m_query.text(QStringLiteral("SYNTAX"));
    return row;
}

QVector<BranchFiles::Row> BranchFiles::readChildren(qint64 parentId)
{
    m_query.setSql(BookSql::SelectExportChildren);
    m_query.bind(QStringLiteral("P"), parentId);
    m_query.open();
    QVector<Row> rows;
    for (m_query.first(); !m_query.eof(); m_query.next()) {
        Row row;
        row.id = m_query.field(QStringLiteral("AID")).toLongLong();
        row.parentId = parentId;
        row.title = m_query.text(QStringLiteral("DIRTEXT"));
        row.body = m_query.field(QStringLiteral("CONTENTCN"));
        row.syntax = m_query.text(QStringLiteral("SYNTAX"));
        if (row.id != parentId) // a damaged row that is its own parent
            rows.append(row);
    }
    return rows;
}

void BranchFiles::writeNode(const Row &row, const QString &folder, QStringList &usedNames, ExportStaging &staging)
{
    const QVector<Row> children = readChildren(row.id);
    const QString base = fileNameForTitle(row.title);
    const QString prefix = folder.isEmpty() ? QString() : folder + QLatin1Char('/');
    if (children.isEmpty()) {
        staging.writeFile(prefix + leafFileName(base, row.syntax, usedNames), row.body.toString().toUtf8());
        return;
    }
    const QString path = prefix + uniqueName(base, QString(), usedNames);
    staging.makeFolder(path);
    QStringList childNames;
    const QString extension = SyntaxFiles::extensionForSyntax(row.syntax);
    const bool hasBody = !row.body.toString().isEmpty();
    if (hasBody || extension != QLatin1String("txt")) {
        const QString bodyName = FolderBodyName + QLatin1Char('.') + extension;
        childNames << bodyName;
        staging.writeFile(path + QLatin1Char('/') + bodyName, row.body.toString().toUtf8());
    }
    for (const Row &child : children)
        writeNode(child, path, childNames, staging);
}

QString BranchFiles::writeNodes(const QVector<qint64> &ids, const QString &targetFolder, QStringList *written)
{
    const QFileInfo target(targetFolder);
    if (!target.isDir())
        throw Failure(QStringLiteral("文件夹不存在: ") + targetFolder);
    const QString targetPath = target.absoluteFilePath();
    ExportStaging staging(targetPath);

    QStringList usedNames =
        QDir(targetPath).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    const int existing = usedNames.size();
    {
        const SqlCommandScope reads(*m_connection.transaction()); // the reads end here
        for (qint64 id : ids)
            writeNode(readRow(id), QString(), usedNames, staging);
    }
    const QStringList made = usedNames.mid(existing);
    staging.moveIntoTarget(made);
    if (written)
        *written = made;
    return made.isEmpty() ? QString() : targetPath + QLatin1Char('/') + made.constFirst();
}

QString BranchFiles::exportBranch(qint64 nodeId, const QString &targetFolder)
{
    return writeNodes({nodeId}, targetFolder, nullptr);
}

int BranchFiles::exportTopLevel(const QString &targetFolder)
{
    QVector<qint64> ids;
    {
        const SqlCommandScope reads(*m_connection.transaction());
        for (const Row &row : readChildren(0))
            if (!sameName(row.title, BookSql::RecycleBinTitle))
                ids << row.id;
    }
    QStringList written;
    writeNodes(ids, targetFolder, &written);
    return written.size();
}

QString BranchFiles::ancestorPath(qint64 parentId, const QString &title)
{
    QStringList titles{title};
    QSet<qint64> visited;
    qint64 id = parentId;
    while (id != 0 && id != -1 && !visited.contains(id)) {
        visited.insert(id);
        m_query.setSql(BookSql::SelectParentAndTitle);
        m_query.bind(QStringLiteral("A"), id);
        m_query.open();
        if (m_query.isEmpty())
            break;
        titles.prepend(m_query.text(QStringLiteral("DIRTEXT")));
        id = m_query.field(QStringLiteral("PID")).toLongLong();
    }
    return joinedPath(titles);
}

QVector<FoundNode> BranchFiles::find(const QString &text)
{
    QVector<FoundNode> found;
    const SqlCommandScope reads(*m_connection.transaction());
    m_query.setSql(BookSql::FindTextInBranch);
    m_query.bind(QStringLiteral("T"), likeContains(text));
    m_query.bind(QStringLiteral("B"), likeContains(text));
    m_query.open();
    struct Hit {
        qint64 id;
        qint64 parentId;
        QString title;
    };
    QVector<Hit> hits;
    for (m_query.first(); !m_query.eof(); m_query.next())
        hits.append({m_query.field(QStringLiteral("AID")).toLongLong(),
                     m_query.field(QStringLiteral("PID")).toLongLong(), m_query.text(QStringLiteral("DIRTEXT"))});
    for (const Hit &hit : hits)
        found.append({hit.id, ancestorPath(hit.parentId, hit.title)});
    return found;
}

} // namespace mp
