/*
 * Turns a folder tree into rows by walking it depth first. run resets the state, counts the
 * entries for the progress, builds the top folder's row and hands it to importFolder, which calls
 * itself for the subfolders. A folder's row is not written when the walk enters it: it waits in
 * m_chain until a leaf below it goes in or the folder itself is found worth keeping, so a folder
 * that is left out leaves no row behind. Reasons for entries not taken gather in m_result.skipped,
 * whatever their depth.
 */
#include "storage/folder_import.h"

#include "platform/failure.h"
#include "platform/platform.h"
#include "storage/export_manifest.h"
#include "storage/folder_listing.h"
#include "storage/syntax_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace mp {

namespace {

const QString FolderBodyName = QStringLiteral("_body");

bool isHidden(const QString &name)
{
    return name.startsWith(QLatin1Char('.'));
}

// "_body.<ext>": the last dot right after "_body".
bool isFolderBodyName(const QString &name)
{
    // "_body.md" passes: its last dot is at 5, the length of "_body". "_body.tar.gz" fails because
    // its last dot is at 9, and "_body." fails for want of an extension.
    return name.startsWith(FolderBodyName) && name.lastIndexOf(QLatin1Char('.')) == FolderBodyName.size()
           && name.size() > FolderBodyName.size() + 1;
}

// Entries the import will look at below `path`, for its progress.
int countEntries(const QString &path)
{
    // A listing error is not looked at here: the count serves the progress alone, and importFolder
    // lists the folder again and reports the error.
    const FolderListing listing = listFolder(path);
    int count = 0;
    for (const QString &name : listing.invalidNames)
        count += isHidden(name) ? 0 : 1;
    for (const QString &name : listing.names) {
        if (isHidden(name))
            continue;
        ++count;
        const QString entry = path + QLatin1Char('/') + name;
        const QFileInfo info(entry);
        // Links to folders count as one entry and are not entered, as in importFolder; a link back
        // up the tree would otherwise recurse without end.
        if (info.isDir() && !info.isSymLink())
            count += countEntries(entry);
    }
    return count;
}

QVariant syntaxOf(const ExportedNode *described, const QString &plainSyntax)
{
    return described ? described->syntax : QVariant(plainSyntax);
}

} // namespace

ImportResult FolderImport::run(const QString &folder, qint64 parentId)
{
    m_result = ImportResult();
    // A run that ended in an exception leaves its folders in the chain, and their ids would be
    // taken for parents here.
    m_chain.clear();
    m_parentId = parentId;
    m_done = 0;
    // The 1 stands for the top folder, for which entryDone is not called, so the bar stays short
    // of full until the closing call in run.
    m_total = 1 + countEntries(folder);

    // The folder's own description, when our export wrote it.
    const ExportManifest own = ExportManifest::readFrom(folder);
    const ExportedNode *self = own.find(ExportManifest::SelfEntry);
    Row root;
    root.title = self ? self->title : QVariant(QDir(folder).dirName());
    root.syntax = syntaxOf(self, QStringLiteral("Text"));
    // An empty but non-null body tells importFolder that the described node had a body; a null
    // one, that it had none. It also stays as the body when no "_body" file is found.
    if (self && !self->nullBody)
        root.body = QVariant::fromValue(Utf8Text());
    QString error;
    importFolder(folder, root, self != nullptr, true, error);
    // Only the top folder's own listing error arrives here and ends the import; for a subfolder
    // the same error becomes a skipped entry.
    if (!error.isEmpty())
        throw Failure(folder + QStringLiteral(": ") + error);
    // Done and total are made equal, so the progress ends full even when fewer entries were met
    // than counted.
    if (m_progress)
        m_progress(m_done, m_done);
    return m_result;
}

// Reads one folder and returns whether it became a node. `folder` is a copy, so its body and
// syntax can be filled in from the "_body" file before it joins m_chain. An unreadable folder
// returns before that push, which keeps push and pop paired.
FolderImport::Outcome FolderImport::importFolder(const QString &path, Row folder, bool described, bool keep,
                                                 QString &error)
{
    const FolderListing listing = listFolder(path);
    if (!listing.error.isEmpty()) {
        error = listing.error;
        return Outcome::LeftOut;
    }
    const ExportManifest manifest =
        listing.names.contains(ExportManifest::FileName) ? ExportManifest::readFrom(path) : ExportManifest();
    // Listed here only, though the folder's own entry may have been looked
    // up in it before: this is where its folder is read.
    if (!manifest.refusedBecause().isEmpty())
        m_result.skipped.append({path + QLatin1Char('/') + ExportManifest::FileName, manifest.refusedBecause()});
    bool leftOutAny = false;
    for (const QString &name : listing.invalidNames) {
        if (isHidden(name))
            continue;
        m_result.skipped.append(
            {path + QLatin1Char('/') + name, QCoreApplication::translate("Storage", "文件名不是 UTF-8 编码")});
        leftOutAny = true;
        entryDone();
    }

    // The folder's own body first: its row goes in before its children's.
    QString bodyName;
    bool hasBody = false;
    for (const QString &name : listing.names) {
        const QString entry = path + QLatin1Char('/') + name;
        // A folder of this name, or an entry that cannot be reached, is passed over here and
        // handled as an ordinary entry in the second loop. Of several fitting files the first in
        // sorted order is the body; the others become leaves.
        if (!isFolderBodyName(name) || !entryError(entry).isEmpty() || !QFileInfo(entry).isFile())
            continue;
        bodyName = name;
        // An empty file cannot tell a null body from an empty one, so the description decides;
        // without one, empty is read as null.
        const bool nullWhenEmpty = !described || folder.body.isNull();
        hasBody = readBody(entry, described, nullWhenEmpty, folder.body);
        if (hasBody) {
            if (!described)
                folder.syntax = SyntaxFiles::syntaxForFileName(name);
        } else {
            // bodyName stays set after a failed read, so the second loop neither tries the file
            // again nor reports it twice.
            leftOutAny = true;
        }
        entryDone();
        break;
    }
    // Pushed with id 0, meaning not inserted yet. The body and syntax must be final by now, since
    // the row is written from this copy.
    m_chain.push_back({folder, 0});
    bool keptAny = false;

    for (const QString &name : listing.names) {
        if (isHidden(name) || name == bodyName)
            continue;
        const QString entry = path + QLatin1Char('/') + name;
        const QString unreachable = entryError(entry);
        if (!unreachable.isEmpty()) {
            m_result.skipped.append({entry, unreachable});
            leftOutAny = true;
            entryDone();
            continue;
        }
        const ExportedNode *node = manifest.find(name);
        const QFileInfo info(entry);
        Row row;
        row.title = node ? node->title : QVariant(name);
        if (info.isDir()) {
            if (info.isSymLink()) { // could lead back into the tree
                m_result.skipped.append({entry, QCoreApplication::translate("Storage", "指向文件夹的链接")});
                leftOutAny = true;
                entryDone();
                continue;
            }
            // The parent's description of the entry goes first; the subfolder's own is looked up
            // only when the parent has none, as when an exported folder was put inside another
            // one.
            const ExportManifest inner = node ? ExportManifest() : ExportManifest::readFrom(entry);
            if (!node)
                node = inner.find(ExportManifest::SelfEntry);
            if (node) {
                row.title = node->title;
                if (!node->nullBody)
                    row.body = QVariant::fromValue(Utf8Text());
            }
            row.syntax = syntaxOf(node, QStringLiteral("Text"));
            QString unread;
            const Outcome outcome = importFolder(entry, row, node != nullptr, false, unread);
            if (!unread.isEmpty())
                m_result.skipped.append({entry, unread});
            (outcome == Outcome::Kept ? keptAny : leftOutAny) = true;
            entryDone();
            continue;
        }
        if (!info.isFile()) {
            m_result.skipped.append({entry, QCoreApplication::translate("Storage", "不是普通文件")});
            leftOutAny = true;
            entryDone();
            continue;
        }
        if (!readBody(entry, node != nullptr, !node || node->nullBody, row.body)) {
            leftOutAny = true;
            entryDone();
            continue;
        }
        // Needs the body already read, because the choice of syntax is given the bytes as well as
        // the name. A null body gives empty bytes.
        row.syntax = syntaxOf(node, SyntaxFiles::syntaxForFile(name, row.body.value<Utf8Text>().bytes));
        insertPendingFolders();
        insert(row, 0, m_chain.back().id);
        keptAny = true;
        entryDone();
    }

    // A folder holding nothing but one binary file has leftOutAny set and the rest false, so it is
    // left out. An empty one, or one with hidden entries alone, has leftOutAny false and is kept.
    const bool kept = keep || keptAny || hasBody || !leftOutAny;
    if (kept)
        insertPendingFolders();
    // The id has to be taken before the pop; with `keep` set, insertPendingFolders has just made
    // sure it is there.
    if (keep)
        m_result.rootId = m_chain.back().id;
    m_chain.pop_back();
    return kept ? Outcome::Kept : Outcome::LeftOut;
}

bool FolderImport::readBody(const QString &path, bool described, bool nullWhenEmpty, QVariant &body)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_result.skipped.append({path, QCoreApplication::translate("Storage", "无法读取: %1").arg(file.errorString())});
        return false;
    }
    QByteArray bytes = file.readAll();
    // readAll returns what it got before a failure, so without this check a file cut short would
    // go in as if whole.
    if (file.error() != QFileDevice::NoError) {
        m_result.skipped.append({path, QCoreApplication::translate("Storage", "无法读取: %1").arg(file.errorString())});
        return false;
    }
    // A NUL marks a binary file, except in a body our own export wrote.
    switch (SyntaxFiles::textKind(bytes, described)) {
    case SyntaxFiles::TextKind::Text:
        break;
    case SyntaxFiles::TextKind::Binary:
        m_result.skipped.append({path, QCoreApplication::translate("Storage", "二进制文件")});
        return false;
    case SyntaxFiles::TextKind::NotUtf8:
        m_result.skipped.append({path, QCoreApplication::translate("Storage", "不是 UTF-8 编码的文本")});
        return false;
    }
    body = bytes.isEmpty() && nullWhenEmpty ? QVariant() : QVariant::fromValue(Utf8Text{std::move(bytes)});
    return true;
}

// Parents before children: the folders on the way to a row that goes in
// go in first.
void FolderImport::insertPendingFolders()
{
    // Walks from the outermost folder inwards, each id becoming the next one's parent. With ids 7,
    // 0, 0 under way, the second folder goes in below 7 and the third below the second's new id;
    // folders already inserted are not written again.
    qint64 parentId = m_parentId;
    for (PendingFolder &folder : m_chain) {
        if (folder.id == 0)
            folder.id = insert(folder.row, 1, parentId);
        parentId = folder.id;
    }
}

qint64 FolderImport::insert(const Row &row, int isDir, qint64 parentId)
{
    const qint64 id = m_rows.insert(row.title, isDir != 0, parentId, row.body, row.syntax);
    ++m_result.nodeCount;
    return id;
}

void FolderImport::entryDone()
{
    ++m_done;
    // Files that appear after the count can push m_done past m_total; a sixth entry of five is
    // then reported as 6 of 6.
    if (m_progress)
        m_progress(m_done, qMax(m_done, m_total));
}

} // namespace mp
