/*
 * Stores titles in one byte buffer and finds each through running end offsets: "ab" and "cde"
 * become "abcde" with ends 2 and 5. Row ids are looked up by hit number, so a list must have one
 * for every hit or none at all.
 */
#include "storage/search_hits.h"

#include <utility>

namespace mp {

QString SearchHits::title(int hit) const
{
    const qsizetype begin = hit == 0 ? 0 : m_ends.at(hit - 1);
    return QString::fromUtf8(QByteArrayView(m_titles).sliced(begin, m_ends.at(hit) - begin));
}

void SearchHits::append(QByteArrayView title)
{
    // Blanks and control characters are single bytes in UTF-8: trimming the
    // bytes trims the text as the tree does.
    qsizetype begin = 0;
    qsizetype end = title.size();
    // The cast matters because char may be signed: bytes of multi-byte characters would then
    // compare as negative and be trimmed.
    while (begin < end && quint8(title.at(begin)) < 33)
        ++begin;
    while (end > begin && quint8(title.at(end - 1)) < 33)
        --end;
    m_titles.append(title.sliced(begin, end - begin));
    m_ends.append(m_titles.size());
}

void SearchHits::append(QByteArrayView title, RowId aid)
{
    append(title);
    m_aids.append(aid);
}

void SearchHits::append(const SearchHits &other, int first, int count)
{
    if (count <= 0)
        return;
    const qsizetype begin = first == 0 ? 0 : other.m_ends.at(first - 1);
    const qsizetype end = other.m_ends.at(first + count - 1);
    // Moves the copied ends to their new place: with 10 bytes here and a copy from byte 2 on,
    // shift is 8 and an end of 5 becomes 13.
    const qsizetype shift = m_titles.size() - begin;
    m_titles.append(QByteArrayView(other.m_titles).sliced(begin, end - begin));
    m_ends.reserve(m_ends.size() + count);
    for (int hit = first; hit < first + count; ++hit)
        m_ends.append(other.m_ends.at(hit) + shift);
    if (other.hasRows())
        m_aids.append(other.m_aids.mid(first, count));
}

void SearchHits::append(SearchHits &&other)
{
    if (isEmpty())
        std::swap(*this, other);
    else
        append(other, 0, other.size());
    other.clear();
}

void SearchHits::clear()
{
    *this = SearchHits();
}

} // namespace mp
