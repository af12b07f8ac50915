/*
 * Moves branches between the notebook and the file system, and searches titles and bodies. An
 * import opens its transaction first, runs the caller's check, prepares the parent, lets the
 * importer write and commits last, so a throw on the way skips the commit. An export writes its
 * branches to a staging folder, ends its reads, and then moves the finished entries into the
 * target. One query object serves it all, so a result has to be used up before the next statement
 * is set.
 */
#include "storage/branch_files.h"

#include "platform/failure.h"
#include "platform/platform.h"
#include "storage/branch_export.h"
#include "storage/branch_sections.h"
#include "storage/export_staging.h"
#include "storage/notebook_statements.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace mp {

namespace {

// Puts the text between two % wildcards and escapes \, % and _ in it, so that they match only
// themselves: 50%_a becomes %50\%\_a%. The statement it is bound to has to name the backslash as
// its escape character.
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

BranchFiles::BranchFiles(SqlConnection &connection) : m_connection(connection), m_query(connection)
{
    if (!connection.transaction())
        throw Failure(QStringLiteral("BranchFiles needs a connection with a transaction"));
}

ImportResult BranchFiles::importFolder(const QString &folder, qint64 parentId, const Progress &progress,
                                       const std::function<void()> &checkFirst)
{
    const QFileInfo info(folder);
    if (!info.isDir())
        throw Failure(QCoreApplication::translate("Storage", "文件夹不存在: %1").arg(folder));
    TransactionScope transaction(*m_connection.transaction());
    if (checkFirst)
        checkFirst();
    // Runs inside the transaction, so the mark set on the parent goes away together with a failed
    // import.
    prepareParent(parentId);
    FolderImport import(m_query, progress);
    const ImportResult result = import.run(info.absoluteFilePath(), parentId);
    transaction.commit();
    return result;
}

ImportResult BranchFiles::importNotes(const QString &path, qint64 parentId, const Progress &progress,
                                      const std::function<void()> &checkFirst)
{
    TransactionScope transaction(*m_connection.transaction());
    if (checkFirst)
        checkFirst();
    prepareParent(parentId);
    NotesImport import(m_query, progress);
    const ImportResult result = import.run(path, parentId);
    transaction.commit();
    return result;
}

void BranchFiles::prepareParent(qint64 parentId)
{
    // The top level has no row of its own, so there is nothing to look up or mark.
    if (parentId == 0)
        return;
    m_query.setSql(BookSql::SelectExportNode); // the parent must exist
    m_query.bind(QStringLiteral("A"), parentId);
    m_query.open();
    if (m_query.isEmpty())
        throw Failure(QCoreApplication::translate("Storage", "节点不存在: %1").arg(parentId));
    m_query.setSql(BookSql::SetIsDir);
    m_query.bind(QStringLiteral("A"), parentId);
    m_query.execSql();
}

QString BranchFiles::writeNodes(const QVector<qint64> &ids, const QString &targetFolder, QStringList *written)
{
    const QFileInfo target(targetFolder);
    if (!target.isDir())
        throw Failure(QCoreApplication::translate("Storage", "文件夹不存在: %1").arg(targetFolder));
    const QString targetPath = target.absoluteFilePath();
    ExportStaging staging(targetPath);

    // Hidden and system entries count too, since they occupy names in the target just as visible
    // ones do.
    const QStringList existing =
        QDir(targetPath).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    BranchExport branches(m_query, staging, existing);
    {
        const SqlCommandScope reads(*m_connection.transaction()); // the reads end here
        for (qint64 id : ids)
            branches.writeBranch(id);
    }
    const ExportManifest manifest = branches.topLevelManifest(targetPath);
    // The side file is written only when there is something to say in it. Its name goes to
    // moveIntoTarget apart from the branches' names, so it is not among those reported in
    // `written`.
    if (!manifest.isEmpty())
        staging.writeFile(ExportManifest::FileName, manifest.toJson());
    // Has to come before the move, so that entries appear in the target only once they have been
    // made durable.
    staging.makeDurable();
    const QStringList &made = branches.written();
    staging.moveIntoTarget(made, manifest.isEmpty() ? QString() : ExportManifest::FileName);
    if (written)
        *written = made;
    // Without ids nothing was made, and constFirst() may not be called on an empty list.
    return made.isEmpty() ? QString() : targetPath + QLatin1Char('/') + made.constFirst();
}

QString BranchFiles::exportBranch(qint64 nodeId, const QString &targetFolder)
{
    return writeNodes({nodeId}, targetFolder, nullptr);
}

int BranchFiles::exportTopLevel(const QString &targetFolder)
{
    // The ids are collected and these reads ended first, because writeNodes sets its own
    // statements on m_query and opens its own scope.
    QVector<qint64> ids;
    {
        const SqlCommandScope reads(*m_connection.transaction());
        m_query.setSql(BookSql::SelectExportChildren);
        m_query.bind(QStringLiteral("P"), 0);
        m_query.open();
        for (m_query.first(); !m_query.eof(); m_query.next())
            if (!sameName(m_query.text(QStringLiteral("DIRTEXT")), BookSql::RecycleBinTitle))
                ids << m_query.integer(QStringLiteral("AID"));
    }
    QStringList written;
    writeNodes(ids, targetFolder, &written);
    return written.size();
}

// `parentId` is the node's parent, 0 for a top-level node; the node's own title is already at hand
// and ends the list.
QStringList BranchFiles::ancestorTitles(qint64 parentId, const QString &title)
{
    return NodeTitles(m_query, parentId, title);
}

QVector<FoundNode> BranchFiles::find(const QString &text)
{
    QVector<FoundNode> found;
    const SqlCommandScope reads(*m_connection.transaction());
    m_query.setSql(BookSql::FindTextInBranch);
    m_query.bind(QStringLiteral("T"), likeContains(text));
    m_query.bind(QStringLiteral("B"), likeContains(text));
    m_query.open();
    // Hits are copied out before any path is built, since ancestorTitles runs its statements on
    // the same m_query and would replace the open result.
    struct Hit {
        qint64 id;
        qint64 parentId;
        QString title;
    };
    QVector<Hit> hits;
    for (m_query.first(); !m_query.eof(); m_query.next())
        hits.append({m_query.field(QStringLiteral("AID")).toLongLong(),
                     m_query.field(QStringLiteral("PID")).toLongLong(), m_query.text(QStringLiteral("DIRTEXT"))});
    for (const Hit &hit : hits) {
        const QStringList titles = ancestorTitles(hit.parentId, hit.title);
        found.append({hit.id, titles, joinedPath(titles)});
    }
    return found;
}

} // namespace mp
