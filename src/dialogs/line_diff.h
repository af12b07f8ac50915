#pragma once
// Which lines of two texts differ: the lines outside a longest common
// sequence of equal lines, as a side-by-side view marks them.

#include <QStringList>
#include <QVector>

namespace mp {

struct LineDiff {
    QVector<bool> changedBefore; // per line of the first text
    QVector<bool> changedAfter;  // per line of the second text
};

// Equal lines at both ends always match. Between them the longest common
// sequence is found when the two parts hold at most MaxCompared line pairs;
// larger parts are marked changed whole rather than compared slowly.
LineDiff diffLines(const QStringList &before, const QStringList &after);
constexpr qint64 MaxCompared = 4'000'000;

} // namespace mp
