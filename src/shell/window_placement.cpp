#include "shell/window_placement.h"

#include "storage/app_params.h"
#include "storage/param_tables.h"

#include <QtGlobal>

namespace mp {

namespace {

// The stored value when the window system can use it, else the default row's.
int usable(const TAppParams &params, qint32 TAppParams::*field)
{
    return appParamKey(field).UsableOrDefault(params);
}

} // namespace

WindowPlacement WindowPlacement::FromSettings(const TAppParams &params)
{
    WindowPlacement placement;
    placement.Left = usable(params, &TAppParams::Left);
    placement.Top = usable(params, &TAppParams::Top);
    placement.Width = usable(params, &TAppParams::Width);
    placement.Height = usable(params, &TAppParams::Height);
    placement.TreeWidth = usable(params, &TAppParams::TreeviewWdith);
    return placement;
}

QList<int> WindowPlacement::SplitterSizes(int splitterWidth, int editorMinimum) const
{
    // Both operands lie within the tree width's range (16 bits), so the
    // difference cannot overflow.
    const int largest = appParamKey(&TAppParams::TreeviewWdith).maximum;
    const int rest = qBound(0, splitterWidth, largest) - TreeWidth;
    return {TreeWidth, qMax(editorMinimum, rest)};
}

} // namespace mp
