#pragma once
// A node chosen as the tree would show it, read from the file as it is now.

#include "platform/platform.h"
#include "storage/notebook_service.h"
#include "support/notebook_builder.h"

namespace mp::test {

// The row's node: its parent (0 at the top level, the recycle bin's -1 too)
// and its trimmed title; a row that is not there gives an empty title.
inline ChosenNode chosenRow(const QString &path, qint64 aid)
{
    for (const BookRow &row : readBook(path))
        if (row.AID == aid)
            return {aid, row.PID == -1 ? 0 : row.PID, trimmed(row.DIRTEXT)};
    return {aid, 0, QString()};
}

} // namespace mp::test
