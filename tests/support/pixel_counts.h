#pragma once
// Reading colours off an offscreen rendering: how often each opaque colour
// appears in a rectangle, and the most frequent one.

#include <QColor>
#include <QHash>
#include <QImage>
#include <QRect>

namespace mp::test {

inline QHash<QRgb, int> colourCounts(const QImage &image, const QRect &rect)
{
    QHash<QRgb, int> counts;
    const QRect inside = rect.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y) | 0xFF000000u];
    return counts;
}

inline QColor mostCommon(const QHash<QRgb, int> &counts)
{
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.begin(); it != counts.end(); ++it)
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    return QColor(best);
}

} // namespace mp::test
