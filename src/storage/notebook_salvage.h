#pragma once
// What can still be read of a damaged notebook, copied into a new one: the
// rows of BOOK with the program's own tables beside it (node versions, the
// places binned nodes came from) and their indexes. The damaged file is
// opened read-only and immutable, so nothing of it is ever written.

#include <QString>
#include <QStringList>

namespace mp {

struct SalvageOutcome {
    bool written = false;
    QString reason;         // why no new notebook was written
    qint64 rows = 0;        // BOOK rows copied
    qint64 versions = 0;    // node versions copied
    QStringList unreadable; // what could not be read, one entry a line
};

// Reads the damaged notebook's tables by row id, going on past every part
// that fails, and writes what it read, exactly as stored, to `newPath` (a
// hidden file beside it until it is whole, so a failure leaves nothing).
SalvageOutcome SalvageNotebook(const QString &damagedPath, const QString &newPath);

} // namespace mp
