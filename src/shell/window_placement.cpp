/*
 * Turns stored window geometry into a placement for the given screen areas. Settings are checked
 * field by field, then the rectangle is tested against the areas and moved or shrunk only when
 * none keeps it. Fitting and area lookup share one keep test and one nearest-area choice, so they
 * agree on the area. No window is touched here; callers get values back.
 */
#include "shell/window_placement.h"

#include "storage/app_params.h"
#include "storage/param_tables.h"

#include <QtGlobal>

#include <algorithm>

namespace mp {

namespace {

// The stored value when the window system can use it, else the default row's.
int usable(const TAppParams &params, qint32 TAppParams::*field)
{
    return appParamKey(field).UsableOrDefault(params);
}

} // namespace

// Each field falls back on its own, so one unusable value leaves the other four as stored.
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

namespace {

// On an area starting at x = 0, a window 900 wide may start at -300 but not at -301; the right
// edge gets no such slack.
bool keptOn(const QRect &window, const QRect &area)
{
    return window.width() <= area.width() && window.height() <= area.height()
           && window.left() >= area.left() - window.width() / 3 && window.right() <= area.right()
           && window.top() >= area.top() && window.bottom() <= area.bottom() + 60;
}

QRect nearestArea(const QRect &window, const QList<QRect> &areas)
{
    // Needs a non-empty list; both callers check first.
    QRect nearest = areas.first();
    // Starting below zero lets the first area win even with no overlap, which also sets a real
    // distance for later ties.
    qint64 bestOverlap = -1;
    qint64 bestDistance = 0;
    for (const QRect &area : areas) {
        const QRect overlap = window.intersected(area);
        const qint64 covered = overlap.isEmpty() ? 0 : qint64(overlap.width()) * overlap.height();
        const QPoint apart = window.center() - area.center();
        // Widened before multiplying: centres 60000 apart give 3.6 billion, too much for an int.
        const qint64 distance = qint64(apart.x()) * apart.x() + qint64(apart.y()) * apart.y();
        if (covered > bestOverlap || (covered == bestOverlap && distance < bestDistance)) {
            nearest = area;
            bestOverlap = covered;
            bestDistance = distance;
        }
    }
    return nearest;
}

} // namespace

WindowPlacement WindowPlacement::FittedInto(const QList<QRect> &areas) const
{
    const QRect window(Left, Top, Width, Height);
    if (areas.isEmpty() || std::any_of(areas.cbegin(), areas.cend(), [&](const QRect &a) { return keptOn(window, a); }))
        return *this;
    const QRect area = nearestArea(window, areas);
    WindowPlacement fitted = *this;
    fitted.Width = qMin(Width, area.width());
    fitted.Height = qMin(Height, area.height());
    // The size is cut first, so the upper bound cannot fall below the lower. With an area 0 to
    // 1920 wide, a window of 800 at 1500 moves to 1120.
    fitted.Left = qBound(area.left(), Left, area.left() + area.width() - fitted.Width);
    fitted.Top = qBound(area.top(), Top, area.top() + area.height() - fitted.Height);
    return fitted;
}

QRect WindowPlacement::AreaAmong(const QList<QRect> &areas) const
{
    if (areas.isEmpty())
        return QRect();
    const QRect window(Left, Top, Width, Height);
    for (const QRect &area : areas)
        if (keptOn(window, area))
            return area;
    return nearestArea(window, areas);
}

QSize WindowPlacement::MinimumOn(const QRect &area, const QMargins &frame)
{
    const QSize designed(DesignMinimumWidth, DesignMinimumHeight);
    if (!area.isValid())
        return designed;
    // With UsualFrame, a 1000 by 700 area gives 984 by 652; the last step keeps both sides at
    // least 1 when the frame exceeds the area.
    return designed.boundedTo(area.marginsRemoved(frame).size()).expandedTo(QSize(1, 1));
}

QList<int> WindowPlacement::SplitterSizes(int splitterWidth, int editorMinimum) const
{
    // Both operands lie within the tree width's range (16 bits), so the
    // difference cannot overflow.
    const int largest = appParamKey(&TAppParams::TreeviewWdith).maximum;
    const int rest = qBound(0, splitterWidth, largest) - TreeWidth;
    // The sum may exceed the splitter: width 1000, tree 300 and minimum 800 give 300 and 800.
    return {TreeWidth, qMax(editorMinimum, rest)};
}

} // namespace mp
