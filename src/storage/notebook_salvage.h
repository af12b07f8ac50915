#pragma once
// What can still be read of a damaged notebook, copied into a new one: the
// rows of BOOK with the program's own tables beside it (node versions, the
// places binned nodes came from) and their indexes. The damaged file is
// opened read-only and immutable, so nothing of it is ever written.

#include <QString>
#include <QStringList>
#include <QVector>

namespace mp {

// Row ids of a table between `first` and `last` (both included) that could
// not be read; the lowest and highest 64-bit ids stand for no bound.
struct LostRows {
    QString table;
    qint64 first = 0;
    qint64 last = 0;
    QString why; // SQLite's text
    bool holds(qint64 id) const { return first <= id && id <= last; }
};

struct SalvageOutcome {
    bool written = false;
    QString reason;      // why no new notebook was written
    qint64 rows = 0;     // BOOK rows copied
    qint64 versions = 0; // node versions copied
    QVector<LostRows> lost;
    QStringList unreadable; // `lost` as the user reads it, one entry a line
};

// Reads the damaged notebook's tables by row id, going on past every part
// that fails, and writes what it read, exactly as stored, to `newPath` (a
// hidden file beside it until it is whole, so a failure leaves nothing).
SalvageOutcome SalvageNotebook(const QString &damagedPath, const QString &newPath);

} // namespace mp
