/*
 * Imports a CherryTree file or a Zim notebook folder below a given parent node. The path is first
 * sorted into a kind by its name and leading bytes, then the matching reader feeds a
 * NotesTreeWriter, whose result is returned. Kinds that cannot be imported end in a Failure before
 * any reader runs.
 */
#include "storage/notes_import.h"

#include "platform/failure.h"
#include "storage/notes_readers.h"

#include <QDir>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace mp {

namespace {

const QString ZimNotebookFile = QStringLiteral("notebook.zim");

// A file that cannot be opened throws here, so a missing path is reported as unreadable and not as
// an unknown kind. Shorter files give fewer than 64 bytes.
QByteArray firstBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Failure(QCoreApplication::translate("NotesImport", "无法读取 %1: %2").arg(path, file.errorString()));
    return file.read(64);
}

} // namespace

NotesKind notesKindOf(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return QFileInfo(path + QLatin1Char('/') + ZimNotebookFile).isFile() ? NotesKind::Zim : NotesKind::Unknown;
    if (info.fileName() == ZimNotebookFile)
        return NotesKind::Zim;
    const QString suffix = info.suffix().toLower();
    // The tests below run in order and the first match wins: a 7-Zip archive renamed to x.ctd
    // still counts as protected, despite its suffix.
    const QByteArray head = firstBytes(path);
    // .ctz and .ctx are 7-Zip archives with a password.
    if (suffix == QLatin1String("ctz") || suffix == QLatin1String("ctx") || head.startsWith("7z\xBC\xAF\x27\x1C"))
        return NotesKind::ProtectedCherryTree;
    // The explicit length 16 keeps the closing NUL of the SQLite header in the comparison.
    if (suffix == QLatin1String("ctb") || head.startsWith(QByteArray("SQLite format 3\0", 16)))
        return NotesKind::CherryTreeDatabase;
    if (suffix == QLatin1String("ctd") || head.trimmed().startsWith("<?xml")
        || head.trimmed().startsWith("<cherrytree"))
        return NotesKind::CherryTreeDocument;
    return NotesKind::Unknown;
}

ImportResult NotesImport::run(const QString &path, qint64 parentId)
{
    const NotesKind kind = notesKindOf(path);
    NotesTreeWriter writer(m_query, parentId, m_progress);
    switch (kind) {
    case NotesKind::ProtectedCherryTree:
        throw Failure(QCoreApplication::translate("NotesImport",
                                                  "%1 是有密码保护的 CherryTree 文件 (.ctz / .ctx), 不能导入。\r\n"
                                                  "请先在 CherryTree 中把它另存为不加密的 .ctb 或 .ctd 文件。")
                          .arg(path));
    case NotesKind::Unknown:
        throw Failure(
            QCoreApplication::translate(
                "NotesImport", "%1 不是 CherryTree 文件 (.ctb / .ctd), 也不是含有 notebook.zim 的 Zim 笔记文件夹。")
                .arg(path));
    case NotesKind::Zim: {
        const QFileInfo info(path);
        // Choosing /a/b or /a/b/notebook.zim reads the same folder, /a/b.
        NotesReaders::readZimNotebook(info.isDir() ? info.absoluteFilePath() : info.absolutePath(), writer);
        break;
    }
    case NotesKind::CherryTreeDatabase:
    case NotesKind::CherryTreeDocument:
        // The file becomes the node that holds its tree.
        writer.begin(QFileInfo(path).completeBaseName(), QStringLiteral("Text"));
        if (kind == NotesKind::CherryTreeDatabase)
            NotesReaders::readCherryTreeDatabase(path, writer);
        else
            NotesReaders::readCherryTreeDocument(path, writer);
        // Closes the node opened by begin, so it must follow the reader; a reader that throws
        // skips it and no result is returned.
        writer.end();
        break;
    }
    return writer.result();
}

} // namespace mp
