#include "storage/node_title_index.h"

#include "platform/platform.h"
#include "storage/notebook_statements.h"
#include "storage/row_id_table.h"

#include <QStringList>

#include <algorithm>
#include <cstring>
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
    const int NoParent = -1;
    const int MissingParent = -2;
    {
        QVector<RowIdTable<int>::Entry> indexes(count);
        for (int i = 0; i < count; ++i)
            indexes[i] = {m_nodes.at(i).aid, i};
        const RowIdTable<int> indexOf(std::move(indexes), MissingParent);
        for (int i = 0; i < count; ++i) {
            const RowId pid = m_parents.at(i);
            m_nodes[i].parent = pid == 0 || pid == -1 ? NoParent : indexOf.value(pid);
        }
    }
    m_parents.clear();
    m_parents.squeeze();

    // Each node's depth and top-level ancestor, walking up only as far as a
    // node already known: every node is walked through once.
    const qint16 Unknown = -1;
    const qint16 Walking = -2;
    const qint16 Unreachable = -3;
    QVector<qint16> depth(count, Unknown);
    QVector<int> top(count, -1);
    QVector<int> walk;
    for (int i = 0; i < count; ++i) {
        walk.clear();
        int at = i;
        qint16 base = 0;
        int topIndex = -1;
        while (true) {
            if (depth.at(at) >= 0 || depth.at(at) == Unreachable) {
                base = depth.at(at);
                topIndex = top.at(at);
                break;
            }
            if (depth.at(at) == Walking) { // a loop of parents
                base = Unreachable;
                break;
            }
            depth[at] = Walking;
            walk.append(at);
            const int parent = m_nodes.at(at).parent;
            if (parent == NoParent) {
                base = -1; // the top: the node above it is one level up
                topIndex = at;
                break;
            }
            if (parent == MissingParent) {
                base = Unreachable;
                break;
            }
            at = parent;
        }
        for (auto it = walk.crbegin(); it != walk.crend(); ++it) {
            if (base != Unreachable)
                base = qint16(qMin(base + 1, 32000));
            depth[*it] = base;
            top[*it] = topIndex;
        }
    }
    // Below the recycle bin: the top-level ancestor is the bin.
    const QByteArray bin = BookSql::RecycleBinTitle.toUtf8();
    QVector<char> topIsBin(count, -1);
    for (int i = 0; i < count; ++i) {
        Node &node = m_nodes[i];
        node.depth = depth.at(i) >= 0 ? depth.at(i) : qint16(-1);
        if (node.depth <= 0)
            continue;
        char &isBin = topIsBin[top.at(i)];
        if (isBin < 0) {
            const Node &topNode = m_nodes.at(top.at(i));
            isBin = QByteArrayView(m_folded.constData() + topNode.start, topNode.length) == bin;
        }
        node.inBin = isBin;
    }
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
    // The C library's search, vectorised, is several times faster than a
    // searcher of our own on short texts, the ones typed first.
    const auto next = [&](const char *from) {
        const void *found = memmem(from, size_t(end - from), key.constData(), size_t(key.size()));
        return found ? static_cast<const char *>(found) : end;
    };
    int node = 0;
    const int count = int(m_nodes.size());
    for (const char *from = begin; from < end;) {
        const char *found = next(from);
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
    // The best `limit` in linear time, then only those sorted.
    const auto shown = ranked.begin() + qMin<qsizetype>(qMax(0, limit), ranked.size());
    if (shown != ranked.end())
        std::nth_element(ranked.begin(), shown, ranked.end());
    std::sort(ranked.begin(), shown);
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
