#include "storage/node_title_index.h"

#include "platform/platform.h"
#include "storage/notebook_statements.h"

#include <QStringList>

#include <algorithm>
#include <functional>
#include <utility>

namespace mp {

namespace {

constexpr char Separator = '\n'; // a typed text never holds it

char foldedByte(char byte)
{
    return byte >= 'A' && byte <= 'Z' ? char(byte - 'A' + 'a') : byte;
}

QByteArray folded(QByteArrayView text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    std::transform(text.begin(), text.end(), out.begin(), foldedByte);
    return out;
}

// Appends the text, then the separator, without a copy in between.
void appendTitle(QByteArray &to, QByteArrayView title, bool fold)
{
    const qsizetype at = to.size();
    to.resize(at + title.size() + 1);
    char *out = to.data() + at;
    if (fold)
        std::transform(title.begin(), title.end(), out, foldedByte);
    else
        std::copy(title.begin(), title.end(), out);
    out[title.size()] = Separator;
}

// Trimming as everywhere: bytes below 33 at both ends (never part of a
// longer UTF-8 character).
QByteArrayView trimmedBytes(QByteArrayView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && uchar(text.at(begin)) < 33)
        ++begin;
    while (end > begin && uchar(text.at(end - 1)) < 33)
        --end;
    return text.sliced(begin, end - begin);
}

// One ranking key per hit, so the best few are found among a million by
// comparing integers: recycle bin, not a prefix, depth, title length, then
// the node's place (the order the rows were added in).
quint64 rankKey(bool inBin, bool prefix, int depth, int length, int index)
{
    const quint64 clampedDepth = quint64(qBound(0, depth, 255));
    const quint64 clampedLength = quint64(qBound(0, length, 65535));
    return (quint64(inBin) << 62) | (quint64(!prefix) << 61) | (clampedDepth << 53) | (clampedLength << 37)
           | quint64(index);
}

int indexOfKey(quint64 key)
{
    return int(key & ((quint64(1) << 37) - 1));
}

} // namespace

void NodeTitleIndex::Add(RowId aid, RowId pid, QByteArrayView utf8Title)
{
    const QByteArrayView title = trimmedBytes(utf8Title);
    Node node;
    node.aid = aid;
    node.start = m_titles.size();
    node.length = qint32(title.size());
    m_nodes.append(node);
    m_parents.append(pid);
    appendTitle(m_titles, title, false);
    appendTitle(m_folded, title, true);
}

void NodeTitleIndex::Reserve(int rows, qsizetype titleBytes)
{
    m_nodes.reserve(rows);
    m_parents.reserve(rows);
    m_titles.reserve(titleBytes + rows);
    m_folded.reserve(titleBytes + rows);
}

void NodeTitleIndex::Finish()
{
    const int count = int(m_nodes.size());
    // Parent ids to indexes through the nodes sorted by id.
    QVector<std::pair<RowId, int>> byId(count);
    for (int i = 0; i < count; ++i)
        byId[i] = {m_nodes.at(i).aid, i};
    std::sort(byId.begin(), byId.end());
    auto indexOf = [&byId](RowId aid) {
        const auto found = std::lower_bound(byId.cbegin(), byId.cend(), std::make_pair(aid, -1));
        return found != byId.cend() && found->first == aid ? found->second : -2;
    };
    const qint16 Unknown = -1;
    const qint16 Walking = -2;
    const qint16 Unreachable = -3;
    QVector<qint16> depth(count, Unknown);
    for (int i = 0; i < count; ++i) {
        const RowId pid = m_parents.at(i);
        m_nodes[i].parent = pid == 0 || pid == -1 ? -1 : indexOf(pid);
    }
    QVector<int> walk;
    for (int i = 0; i < count; ++i) {
        // Up to a node of known depth (or the top), then down again.
        walk.clear();
        int at = i;
        qint16 base = 0;
        while (true) {
            if (depth.at(at) >= 0 || depth.at(at) == Unreachable) {
                base = depth.at(at);
                break;
            }
            if (depth.at(at) == Walking) { // a loop of parents
                base = Unreachable;
                break;
            }
            depth[at] = Walking;
            walk.append(at);
            const int parent = m_nodes.at(at).parent;
            if (parent == -1) {
                base = -1; // the top: the node above it is one level up
                break;
            }
            if (parent == -2) {
                base = Unreachable;
                break;
            }
            at = parent;
        }
        for (auto it = walk.crbegin(); it != walk.crend(); ++it) {
            if (base != Unreachable)
                base = qint16(qMin(base + 1, 32000));
            depth[*it] = base;
        }
    }
    for (int i = 0; i < count; ++i) {
        Node &node = m_nodes[i];
        node.depth = depth.at(i) >= 0 ? depth.at(i) : qint16(-1);
    }
    // Below the recycle bin: the top-level ancestor is the bin (a title
    // compared once per top-level node).
    const QByteArray bin = BookSql::RecycleBinTitle.toUtf8();
    for (int i = 0; i < count; ++i) {
        Node &node = m_nodes[i];
        if (node.depth <= 0)
            continue;
        int top = i;
        while (m_nodes.at(top).parent >= 0)
            top = m_nodes.at(top).parent;
        const Node &topNode = m_nodes.at(top);
        node.inBin = QByteArrayView(m_folded.constData() + topNode.start, topNode.length) == bin;
    }
    m_parents.clear();
    m_parents.squeeze();
}

QString NodeTitleIndex::TitleOf(const Node &node) const
{
    return QString::fromUtf8(m_titles.constData() + node.start, node.length);
}

QString NodeTitleIndex::PathOf(int index) const
{
    QStringList titles;
    for (int at = index; at >= 0; at = m_nodes.at(at).parent)
        titles.prepend(TitleOf(m_nodes.at(at)));
    return titles.size() == 1 ? titles.first() : joinedPath(titles);
}

JumpHits NodeTitleIndex::Find(const QString &text, int limit) const
{
    JumpHits hits;
    const QByteArray key = folded(trimmed(text).toUtf8());
    if (key.isEmpty() || m_nodes.isEmpty())
        return hits;
    QVector<quint64> ranked;
    const char *const begin = m_folded.constData();
    const char *const end = begin + m_folded.size();
    const std::boyer_moore_horspool_searcher searcher(key.cbegin(), key.cend());
    int node = 0;
    const int count = int(m_nodes.size());
    for (const char *from = begin; from < end;) {
        const char *found = std::search(from, end, searcher);
        if (found == end)
            break;
        const qsizetype at = found - begin;
        while (node + 1 < count && m_nodes.at(node + 1).start <= at)
            ++node;
        const Node &hit = m_nodes.at(node);
        if (hit.depth >= 0)
            ranked.append(rankKey(hit.inBin, at == hit.start, hit.depth, hit.length, node));
        // One hit per node: the first occurrence decides whether it is a prefix.
        from = begin + hit.start + hit.length + 1;
    }
    hits.total = int(ranked.size());
    const auto shown = ranked.begin() + qMin<qsizetype>(qMax(0, limit), ranked.size());
    std::partial_sort(ranked.begin(), shown, ranked.end());
    for (auto it = ranked.begin(); it != shown; ++it) {
        const int index = indexOfKey(*it);
        const Node &hit = m_nodes.at(index);
        JumpHit offered;
        offered.aid = hit.aid;
        offered.title = TitleOf(hit);
        offered.path = PathOf(index);
        offered.startsWithText = !((*it >> 61) & 1);
        offered.inRecycleBin = hit.inBin;
        hits.shown.append(offered);
    }
    return hits;
}

} // namespace mp
