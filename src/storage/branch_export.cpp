#include "storage/branch_export.h"

#include "platform/failure.h"
#include "storage/export_staging.h"
#include "storage/notebook_statements.h"
#include "storage/syntax_catalogue.h"
#include "storage/syntax_files.h"

#include <QCoreApplication>

namespace mp {

namespace {

const QString FolderBodyName = QStringLiteral("_body");
// "#" is no hexadecimal digit, so a mark such as "%#2" cannot be mistaken for an escaped character
// such as "%3A".
const QString UniqueMark = QStringLiteral("%#");
// Keeps a name with its mark and extension well under the usual 255 bytes.
const int MaxNameBytes = 200;
// Refused in names by other systems the files may be copied to.
const QString Reserved = QStringLiteral("/\\:*?\"<>|");

// Pads to two digits: a colon gives "%3A", a tab "%09".
QString escapedCharacter(QChar c)
{
    return QLatin1Char('%') + QStringLiteral("%1").arg(uint(c.unicode()), 2, 16, QLatin1Char('0')).toUpper();
}

// `title` as a file name: control characters, the reserved ones and a
// leading "." (a hidden file, left out by the import) as "%XX".
QString escapedTitle(const QString &title)
{
    QString name;
    name.reserve(title.size());
    for (int i = 0; i < title.size(); ++i) {
        const QChar c = title.at(i);
        // A percent sign in the title stays as it is, so the name alone does not tell for certain
        // what the title was; the manifest entry does.
        const bool escape =
            c.unicode() < 32 || c.unicode() == 127 || Reserved.contains(c) || (i == 0 && c == QLatin1Char('.'));
        name += escape ? escapedCharacter(c) : QString(c);
    }
    return name.isEmpty() ? QStringLiteral("%20") : name; // an empty title still needs a name
}

// Cuts `text` to at most `bytes` UTF-8 bytes without splitting a character.
QString cutToBytes(const QString &text, int bytes)
{
    // A UTF-16 unit takes at most three bytes in UTF-8, so with a limit of 200 up to 66 units pass
    // without being measured.
    if (text.size() * 3 <= bytes)
        return text;
    QString result;
    int used = 0;
    for (int i = 0; i < text.size(); ++i) {
        // Both halves of a surrogate pair are measured and kept together, since half a pair has no
        // valid UTF-8 form.
        const int length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString piece = text.mid(i, length);
        used += int(piece.toUtf8().size());
        if (used > bytes)
            break;
        result += piece;
        i += length - 1;
    }
    return result;
}

// The catalogue's name of a stored syntax; Text for one it does not know.
QString exportedSyntax(const QString &stored)
{
    const SyntaxRow *row = findSyntax(stored);
    return row ? QString::fromLatin1(row->name) : QStringLiteral("Text");
}

// True for "_body.txt"; false for "_body.a.txt", whose last dot comes later, and for "_body.",
// which has nothing after the dot.
bool isFolderBodyName(const QString &name)
{
    return name.startsWith(FolderBodyName) && name.lastIndexOf(QLatin1Char('.')) == FolderBodyName.size()
           && name.size() > FolderBodyName.size() + 1;
}

// Whether the folder import, reading an entry from its file alone (no side
// file), gives the node back: the name is the title, the name (a folder's
// "_body.<ext>") gives the syntax, an empty file is a NULL body, and bytes
// holding a NUL are a binary file it leaves out.
bool readsBackAlone(const QString &name, const ExportedNode &node, const QString &syntaxOfName, const QByteArray &bytes)
{
    if (node.title.isNull() || node.title.toString() != name)
        return false;
    if (node.syntax.isNull() || node.syntax.toString() != syntaxOfName)
        return false;
    if (bytes.isEmpty())
        return node.nullBody;
    return SyntaxFiles::textKind(bytes) == SyntaxFiles::TextKind::Text;
}

} // namespace

QString BranchExport::Names::unique(const QString &stem, const QString &extension)
{
    QString name = stem + extension;
    if (m_taken.contains(key(name))) {
        int &mark = m_nextMark[key(stem) + QChar() + key(extension)];
        mark = qMax(mark, 2);
        do
            name = stem + UniqueMark + QString::number(mark++) + extension;
        while (m_taken.contains(key(name)));
    }
    take(name);
    return name;
}

BranchExport::BranchExport(SqlQuery &query, ExportStaging &staging, const QStringList &existingNames)
    : m_query(query),
      m_staging(staging),
      m_topNames(staging.namesCaseSensitive()),
      m_existing(existingNames.cbegin(), existingNames.cend())
{
    // What the target already holds counts as taken, so a new top-level entry is given a name of
    // its own beside it.
    for (const QString &name : existingNames)
        m_topNames.take(name);
}

QString BranchExport::leafName(const QString &title, const QString &syntax, const QByteArray &body)
{
    const QString name = escapedTitle(title);
    const QString exported = exportedSyntax(syntax);
    if (name.toUtf8().size() <= MaxNameBytes && SyntaxFiles::syntaxForFile(name, body) == exported)
        return name;
    return cutToBytes(name, MaxNameBytes) + QLatin1Char('.') + SyntaxFiles::extensionForSyntax(exported);
}

QString BranchExport::folderName(const QString &title)
{
    return cutToBytes(escapedTitle(title), MaxNameBytes);
}

BranchExport::Row BranchExport::rowAt(const SqlQuery &query)
{
    Row row;
    row.id = query.integer(QStringLiteral("AID"));
    row.title = query.field(QStringLiteral("DIRTEXT"));
    row.syntax = query.field(QStringLiteral("SYNTAX"));
    row.isFolder = query.integer(QStringLiteral("KIDS")) != 0 || query.integer(QStringLiteral("ISDIR")) == 1;
    return row;
}

BranchExport::Row BranchExport::readRow(qint64 id)
{
    m_query.setSql(BookSql::SelectExportNode);
    m_query.bind(QStringLiteral("A"), id);
    m_query.open();
    if (m_query.isEmpty())
        throw Failure(QCoreApplication::translate("Storage", "节点不存在: %1").arg(id));
    return rowAt(m_query);
}

// Copies the rows into a list because writeNode reuses the same query for each child while it goes
// through them.
QVector<BranchExport::Row> BranchExport::readChildren(qint64 parentId)
{
    m_query.setSql(BookSql::SelectExportChildren);
    m_query.bind(QStringLiteral("P"), parentId);
    m_query.open();
    QVector<Row> rows;
    rows.reserve(m_query.recordCount());
    for (m_query.first(); !m_query.eof(); m_query.next()) {
        const Row row = rowAt(m_query);
        if (row.id != parentId) // a damaged row that is its own parent
            rows.append(row);
    }
    return rows;
}

QVariant BranchExport::readBody(qint64 id)
{
    m_query.setSql(BookSql::SelectExportBody);
    m_query.readTextAsUtf8(); // the bytes go to the file as stored
    m_query.bind(QStringLiteral("A"), id);
    m_query.open();
    const QVariant body = m_query.isEmpty() ? QVariant() : m_query.field(QStringLiteral("CONTENTCN"));
    m_query.close();
    return body.isNull() ? QVariant() : QVariant(body.toByteArray());
}

void BranchExport::writeBranch(qint64 id)
{
    const Row row = readRow(id);
    const bool alone = writeNode(row, QString(), m_topNames, m_topManifest);
    // A folder describes itself; a leaf needs the target's side file.
    if (!row.isFolder && !alone)
        m_topNeedsSideFile = true;
}

bool BranchExport::writeNode(const Row &row, const QString &folder, Names &names, ExportManifest &manifest)
{
    const QString prefix = folder.isEmpty() ? QString() : folder + QLatin1Char('/');
    const QVariant body = readBody(row.id);
    const ExportedNode node{row.title, row.syntax, body.isNull()};
    if (!row.isFolder) {
        QString name = leafName(row.title.toString(), row.syntax.toString(), body.toByteArray());
        if (isFolderBodyName(name)) // would be read back as its folder's own body
            name = escapedCharacter(name.at(0)) + name.mid(1);
        const int dot = name.lastIndexOf(QLatin1Char('.'));
        name = dot > 0 ? names.unique(name.left(dot), name.mid(dot)) : names.unique(name, QString());
        m_staging.writeFile(prefix + name, body.toByteArray());
        manifest.add(name, node);
        if (folder.isEmpty())
            m_written << name;
        return readsBackAlone(name, node, SyntaxFiles::syntaxForFile(name, body.toByteArray()), body.toByteArray());
    }
    const QString name = names.unique(folderName(row.title.toString()), QString());
    const QString path = prefix + name;
    m_staging.makeFolder(path);
    Names inner(m_topNames.caseSensitive());
    ExportManifest innerManifest;
    innerManifest.add(ExportManifest::SelfEntry, node);
    const QString extension = SyntaxFiles::extensionForSyntax(exportedSyntax(row.syntax.toString()));
    // Without "_body.<ext>" the import makes an empty folder node of Text.
    QString syntaxOfName = QStringLiteral("Text");
    if (!body.toByteArray().isEmpty() || extension != QLatin1String("txt")) {
        const QString bodyName = FolderBodyName + QLatin1Char('.') + extension;
        inner.take(bodyName);
        m_staging.writeFile(path + QLatin1Char('/') + bodyName, body.toByteArray());
        syntaxOfName = SyntaxFiles::syntaxForFileName(bodyName);
    }
    const bool alone = readsBackAlone(name, node, syntaxOfName, body.toByteArray());
    bool everyEntryAlone = alone;
    for (const Row &child : readChildren(row.id))
        everyEntryAlone = writeNode(child, path, inner, innerManifest) && everyEntryAlone;
    // A folder of ordinary files stays exactly those files.
    if (!everyEntryAlone)
        m_staging.writeFile(path + QLatin1Char('/') + ExportManifest::FileName, innerManifest.toJson());
    manifest.add(name, node);
    if (folder.isEmpty())
        m_written << name;
    return alone;
}

ExportManifest BranchExport::topLevelManifest(const QString &targetFolder) const
{
    if (!m_topNeedsSideFile)
        return ExportManifest();
    ExportManifest merged = ExportManifest::readFrom(targetFolder);
    merged.keepOnly(m_existing);
    merged.merge(m_topManifest);
    return merged;
}

} // namespace mp
