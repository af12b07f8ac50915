#include "storage/hit_place.h"

#include "platform/platform.h"

namespace mp {

namespace {

const QString Cut = QStringLiteral("…");

bool isLineEnd(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

} // namespace

HitPlace LineAroundHit(const QString &window, const QString &key, bool cutBefore, bool cutAfter, int keep)
{
    HitPlace place;
    if (key.isEmpty())
        return place;
    const int at = int(asciiLower(window).indexOf(asciiLower(key)));
    if (at < 0)
        return place;
    int begin = at;
    while (begin > 0 && !isLineEnd(window.at(begin - 1)))
        --begin;
    int end = at + int(key.size());
    while (end < window.size() && !isLineEnd(window.at(end)))
        ++end;
    // Cut where the window was cut, or where the line runs on too long.
    const bool shortenStart = at - begin > keep || (begin == 0 && cutBefore);
    const bool shortenEnd = end - (at + int(key.size())) > keep || (end == window.size() && cutAfter);
    if (at - begin > keep)
        begin = at - keep;
    if (end - (at + int(key.size())) > keep)
        end = at + int(key.size()) + keep;
    // Leading blanks of an indented line say nothing about the hit.
    while (begin < at && (window.at(begin) == QLatin1Char(' ') || window.at(begin) == QLatin1Char('\t')))
        ++begin;
    place.line = (shortenStart ? Cut : QString()) + window.mid(begin, end - begin) + (shortenEnd ? Cut : QString());
    place.markStart = at - begin + (shortenStart ? int(Cut.size()) : 0);
    place.markLength = int(key.size());
    return place;
}

} // namespace mp
