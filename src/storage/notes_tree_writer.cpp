/*
 * Builds the imported tree from a chain of open nodes, the last one being the node begun last.
 * Each row waits until the node's first child or its end tells whether it is a branch, and the
 * row's id then serves as parent id for the rows below. The reader must pair each begin with an
 * end.
 */
#include "storage/notes_tree_writer.h"

#include "platform/failure.h"
#include "platform/platform.h"

namespace mp {

NotesTreeWriter::NotesTreeWriter(SqlQuery &query, qint64 parentId, const ImportProgress &progress)
    : m_rows(query), m_progress(progress), m_parentId(parentId)
{
}

void NotesTreeWriter::begin(const QString &title, const QString &syntax)
{
    // A child's row needs its parent's id, so the parent goes in now, as a branch. Only the last
    // node of the chain can therefore still have id 0.
    if (!m_chain.empty() && m_chain.back().id == 0)
        insert(m_chain.back(), true);
    m_chain.push_back({title, syntax, {}, 0, false});
}

void NotesTreeWriter::appendBody(const QByteArray &text)
{
    if (m_chain.empty() || text.isEmpty())
        return;
    Pending &node = m_chain.back();
    node.body += text;
    // Text arriving after a child has put the row in makes end() store the whole collected body
    // again.
    node.lateBody = node.id != 0;
}

void NotesTreeWriter::leaveOut(const QString &reason)
{
    m_result.skipped.append({currentPath(), reason});
}

void NotesTreeWriter::end()
{
    if (m_chain.empty())
        throw Failure(QStringLiteral("NotesTreeWriter::end without a node"));
    Pending &node = m_chain.back();
    if (node.id == 0)
        insert(node, false);
    else if (node.lateBody)
        m_rows.setBody(node.id, QVariant::fromValue(Utf8Text{node.body}), node.syntax);
    m_chain.pop_back();
}

QString NotesTreeWriter::currentPath() const
{
    QStringList titles;
    for (const Pending &node : m_chain)
        titles << node.title;
    return joinedPath(titles);
}

void NotesTreeWriter::insert(Pending &node, bool isDir)
{
    // Inserting B in the chain A, B takes A's id; the first node goes under m_parentId.
    const qint64 parentId = m_chain.size() > 1 ? m_chain[m_chain.size() - 2].id : m_parentId;
    // An empty body goes in as NULL, as an empty file's does.
    const QVariant body = node.body.isEmpty() ? QVariant() : QVariant::fromValue(Utf8Text{node.body});
    node.id = m_rows.insert(node.title, isDir, parentId, body, node.syntax);
    node.lateBody = false;
    if (m_result.rootId == 0)
        m_result.rootId = node.id;
    m_result.nodeCount = m_rows.count();
    if (m_progress)
        m_progress(m_result.nodeCount, 0);
}

} // namespace mp
