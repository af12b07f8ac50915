#include "shell/window_placement.h"

#include "storage/app_params.h"
#include "storage/param_tables.h"

#include <QtGlobal>

namespace mp {

namespace {

// X11 and the other window systems keep coordinates and sizes in 16 bits.
constexpr qint32 LargestCoordinate = 32767;
constexpr qint32 SmallestCoordinate = -32768;

int orDefault(qint32 value, bool usable, const char *key)
{
    return usable ? int(value) : appParamDefault(QLatin1String(key)).toInt();
}

int position(qint32 value, const char *key)
{
    return orDefault(value, value >= SmallestCoordinate && value <= LargestCoordinate, key);
}

int extent(qint32 value, const char *key)
{
    return orDefault(value, value > 0 && value <= LargestCoordinate, key);
}

} // namespace

WindowPlacement WindowPlacement::FromSettings(const TAppParams &params)
{
    WindowPlacement placement;
    placement.Left = position(params.Left, "Left");
    placement.Top = position(params.Top, "Top");
    placement.Width = extent(params.Width, "Width");
    placement.Height = extent(params.Height, "Height");
    placement.TreeWidth = extent(params.TreeviewWdith, "TreeviewWdith");
    return placement;
}

QList<int> WindowPlacement::SplitterSizes(int splitterWidth, int editorMinimum) const
{
    // Both operands lie within 16 bits here, so the difference cannot overflow.
    const int rest = qBound(0, splitterWidth, LargestCoordinate) - TreeWidth;
    return {TreeWidth, qMax(editorMinimum, rest)};
}

} // namespace mp
