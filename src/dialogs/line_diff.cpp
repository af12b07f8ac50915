/*
 * Finds the lines two texts do not share. Equal lines are peeled off both ends first, the middle
 * is compared through a table of common-sequence lengths, and a walk over that table sets the
 * flags; lines left unflagged pair up in order.
 */
#include "dialogs/line_diff.h"

#include <algorithm>
#include <vector>

namespace mp {

LineDiff diffLines(const QStringList &before, const QStringList &after)
{
    const qsizetype n = before.size();
    const qsizetype m = after.size();
    LineDiff diff{QVector<bool>(n, false), QVector<bool>(m, false)};
    qsizetype head = 0;
    while (head < n && head < m && before[head] == after[head])
        ++head;
    qsizetype tail = 0;
    // The bounds keep the tail off the lines the head took: for "a" against "a", "a" the head
    // takes one, the tail none, and the second line is marked.
    while (tail < n - head && tail < m - head && before[n - 1 - tail] == after[m - 1 - tail])
        ++tail;
    const qsizetype rows = n - head - tail;
    const qsizetype columns = m - head - tail;
    if (rows == 0 || columns == 0 || qint64(rows) * qint64(columns) > MaxCompared) {
        std::fill(diff.changedBefore.begin() + head, diff.changedBefore.end() - tail, true);
        std::fill(diff.changedAfter.begin() + head, diff.changedAfter.end() - tail, true);
        return diff;
    }
    // Lengths of the common sequences of the suffixes, then one walk.
    std::vector<int> length(size_t((rows + 1) * (columns + 1)), 0);
    // The spare last row and column stay 0, so i + 1 and j + 1 need no bounds check.
    const auto at = [columns](qsizetype i, qsizetype j) { return size_t(i * (columns + 1) + j); };
    for (qsizetype i = rows - 1; i >= 0; --i)
        for (qsizetype j = columns - 1; j >= 0; --j)
            length[at(i, j)] = before[head + i] == after[head + j]
                                   ? length[at(i + 1, j + 1)] + 1
                                   : std::max(length[at(i + 1, j)], length[at(i, j + 1)]);
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < rows && j < columns) {
        if (before[head + i] == after[head + j]) {
            ++i;
            // On a tie the first text's line is marked first.
            ++j;
        } else if (length[at(i + 1, j)] >= length[at(i, j + 1)]) {
            diff.changedBefore[head + i++] = true;
        } else {
            diff.changedAfter[head + j++] = true;
        }
    }
    for (; i < rows; ++i)
        diff.changedBefore[head + i] = true;
    for (; j < columns; ++j)
        diff.changedAfter[head + j] = true;
    return diff;
}

} // namespace mp
