#pragma once
// Search hits held compactly: the titles, trimmed, as UTF-8 one after the
// other with where each ends, and the row ids of a body search. A million
// hits take a few tens of MB instead of a string object each.

#include "storage/row_id.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVector>

namespace mp {

class SearchHits {
public:
    int size() const { return int(m_ends.size()); }
    bool isEmpty() const { return m_ends.isEmpty(); }
    // The hit's title as shown (trimmed).
    QString title(int hit) const;
    // The hit's row: body-search hits have one, title-search hits stand for
    // every row of their title and have none (0).
    RowId aid(int hit) const { return m_aids.isEmpty() ? 0 : m_aids.at(hit); }
    bool hasRows() const { return !m_aids.isEmpty(); }

    // Adds a hit; the title is trimmed of blanks and control characters.
    void append(QByteArrayView title);
    void append(QByteArrayView title, RowId aid);
    // Adds `count` hits of another list from `first` on, as they are.
    void append(const SearchHits &other, int first, int count);
    // Adds every hit of another list, which is left empty.
    void append(SearchHits &&other);
    // Forgets every hit and gives their memory back.
    void clear();

private:
    QByteArray m_titles;
    QVector<qsizetype> m_ends;
    QVector<RowId> m_aids;
};

} // namespace mp
