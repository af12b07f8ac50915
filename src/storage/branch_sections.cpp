/*
 * Reads a branch depth first and hands each node to a callback. walk() reads the starting node and
 * climbs to the top once for its path; visitChildren() then calls itself level by level and adds
 * one title to the path each time. One query object serves titles, child lists and bodies, so each
 * list is copied out and the query closed before the next read. m_walked holds the ids listed so
 * far in the current walk and keeps the recursion finite.
 */
#include "storage/branch_sections.h"

#include "platform/failure.h"
#include "platform/platform.h"
#include "storage/notebook_statements.h"

#include <QSet>
#include <QVector>

namespace mp {

namespace {

struct ChildRow {
    qint64 id = 0;
    QString title;
    QString syntax;
};

// An empty parent path is left out, so the label does not start with a separator; "a >> b" and "c"
// give "a >> b >> c".
QString pathBelow(const QString &parentPath, const QString &title)
{
    return parentPath.isEmpty() ? joinedPath({title}) : joinedPath({parentPath, title});
}

} // namespace

QStringList NodeTitles(SqlQuery &query, qint64 parentId, const QString &title)
{
    QStringList titles{title};
    QSet<qint64> visited;
    qint64 id = parentId;
    // Both 0 and -1 end the climb. If 5 and 7 are each other's parent, a start at 5 reads 5, then
    // 7, and stops when 5 comes up again.
    while (id != 0 && id != -1 && !visited.contains(id)) {
        visited.insert(id);
        query.setSql(BookSql::SelectParentAndTitle);
        query.bind(QStringLiteral("A"), id);
        query.open();
        // A parent without a row ends the climb; the titles found so far are still returned.
        if (query.isEmpty())
            break;
        titles.prepend(query.text(QStringLiteral("DIRTEXT")));
        id = query.integer(QStringLiteral("PID"));
    }
    query.close();
    return titles;
}

QString NodePath(SqlQuery &query, qint64 parentId, const QString &title)
{
    return joinedPath(NodeTitles(query, parentId, title));
}

BranchSections::BranchSections(SqlConnection &connection) : m_connection(connection), m_query(connection)
{
    if (!connection.transaction())
        throw Failure(QStringLiteral("BranchSections needs a connection with a transaction"));
}

int BranchSections::walk(qint64 nodeId, bool wholeBranch, const std::function<void(const NodeSection &)> &visit)
{
    const SqlCommandScope reads(*m_connection.transaction());
    m_query.setSql(BookSql::SelectExportNode);
    m_query.bind(QStringLiteral("A"), nodeId);
    m_query.open();
    if (m_query.isEmpty())
        return 0;
    NodeSection node;
    node.id = nodeId;
    node.title = m_query.text(QStringLiteral("DIRTEXT"));
    node.syntax = trimmed(m_query.text(QStringLiteral("SYNTAX")));
    // Taken from the row now, because NodePath and body() reuse m_query.
    const qint64 parentId = m_query.integer(QStringLiteral("PID"));
    const bool hasChildren = m_query.integer(QStringLiteral("KIDS")) != 0;
    m_query.close();
    node.path = NodePath(m_query, parentId, node.title);
    // Starts afresh for each walk and includes the starting node, so a loop leading back to it
    // does not list it again.
    m_walked = {nodeId};
    node.body = body(nodeId);
    visit(node);
    int count = 1;
    if (wholeBranch && hasChildren)
        visitChildren(nodeId, node.path, 1, visit, count);
    return count;
}

void BranchSections::visitChildren(qint64 parentId, const QString &parentPath, int depth,
                                   const std::function<void(const NodeSection &)> &visit, int &count)
{
    QVector<ChildRow> children;
    m_query.setSql(BookSql::SelectExportChildren);
    m_query.bind(QStringLiteral("P"), parentId);
    m_query.open();
    for (m_query.first(); !m_query.eof(); m_query.next()) {
        const qint64 id = m_query.integer(QStringLiteral("AID"));
        if (!m_walked.contains(id))
            children.append(
                {id, m_query.text(QStringLiteral("DIRTEXT")), trimmed(m_query.text(QStringLiteral("SYNTAX")))});
    }
    m_query.close();
    // All siblings are marked before the first one's branch is read, so no deeper level can list
    // them again.
    for (const ChildRow &child : children)
        m_walked.insert(child.id);
    for (const ChildRow &child : children) {
        NodeSection section;
        section.id = child.id;
        section.title = child.title;
        section.syntax = child.syntax;
        section.path = pathBelow(parentPath, child.title);
        section.depth = depth;
        section.body = body(child.id);
        visit(section);
        ++count;
        // A node without children yields an empty list there, which ends the recursion.
        visitChildren(child.id, section.path, depth + 1, visit, count);
    }
}

QString BranchSections::body(qint64 id)
{
    m_query.setSql(BookSql::SelectExportBody);
    m_query.bind(QStringLiteral("A"), id);
    m_query.open();
    // A node without a row gives an empty text, and the walk goes on.
    const QString text = m_query.isEmpty() ? QString() : m_query.text(QStringLiteral("CONTENTCN"));
    m_query.close();
    return text;
}

} // namespace mp
