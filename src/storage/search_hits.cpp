#include "storage/search_hits.h"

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

} // namespace mp
