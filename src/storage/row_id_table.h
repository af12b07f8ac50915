#pragma once
// A value for each of many row ids, looked up by id. Row ids of a notebook
// are mostly dense (1, 2, 3 … with the gaps deleted rows left), so the
// values go into an array indexed by id whenever that array is at most a
// few times the number of rows; ids spread wider (a damaged or hand-made
// file) fall back to a sorted list and a binary search.

#include "storage/row_id.h"

#include <QVector>

#include <algorithm>
#include <utility>

namespace mp {

template <typename Value> class RowIdTable {
public:
    using Entry = std::pair<RowId, Value>;

    // `missing` is what value() gives for an id that has no entry. When an
    // id appears twice, one of its values is kept.
    RowIdTable(QVector<Entry> entries, Value missing) : m_missing(missing)
    {
        if (entries.isEmpty())
            return;
        const auto [low, high] = std::minmax_element(entries.cbegin(), entries.cend(),
                                                     [](const Entry &a, const Entry &b) { return a.first < b.first; });
        // The distance from the lowest id to the highest, which never
        // overflows (the count of ids between may not fit).
        const quint64 distance = quint64(high->first) - quint64(low->first);
        if (distance < quint64(entries.size()) * DenseFactor + DenseSlack) {
            m_first = low->first;
            m_dense.fill(missing, qsizetype(distance) + 1);
            for (const Entry &entry : entries)
                m_dense[qsizetype(entry.first - m_first)] = entry.second;
            return;
        }
        std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) { return a.first < b.first; });
        m_sparse = std::move(entries);
    }

    Value value(RowId id) const
    {
        if (!m_dense.isEmpty()) {
            const quint64 at = quint64(id) - quint64(m_first);
            return at < quint64(m_dense.size()) ? m_dense.at(qsizetype(at)) : m_missing;
        }
        const auto found = std::lower_bound(m_sparse.cbegin(), m_sparse.cend(), id,
                                            [](const Entry &entry, RowId wanted) { return entry.first < wanted; });
        return found != m_sparse.cend() && found->first == id ? found->second : m_missing;
    }

private:
    static constexpr quint64 DenseFactor = 4;
    static constexpr quint64 DenseSlack = 1024;
    Value m_missing;
    RowId m_first = 0;
    QVector<Value> m_dense;
    QVector<Entry> m_sparse;
};

} // namespace mp
