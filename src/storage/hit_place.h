#pragma once
// Where a search hit is: its node's path and, for a body hit, the first
// line of the body that holds the search text, with the text marked. Read
// for the hits the list shows only, never kept per hit.

#include <QString>

namespace mp {

struct HitPlace {
    QString path;       // "a >> b >> title", top-level node first
    int rows = 0;       // rows the hit stands for (a title hit: every row of its title)
    QString line;       // the body's first line with the text (cut around it when long); empty: none
    int markStart = -1; // of the text in `line`; -1 when the line is not known
    int markLength = 0;
};

// The line of `window` that holds the first occurrence of `key` (ASCII
// letters in either case, as the body search compares): `window` is a piece
// of the body, cut from it before (`cutBefore`) and after (`cutAfter`) when
// it is not the body's start or end. A line longer than `keep` characters
// on either side of the text is cut there and marked with "…". No
// occurrence: an empty line.
HitPlace LineAroundHit(const QString &window, const QString &key, bool cutBefore, bool cutAfter, int keep);

} // namespace mp
