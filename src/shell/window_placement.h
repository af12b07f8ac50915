#pragma once
// Where the main window goes when it is shown, from the stored settings.

#include <QList>
#include <QMargins>
#include <QRect>

struct TAppParams;

namespace mp {

struct WindowPlacement {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int TreeWidth = 0;

    // Stored values that cannot be a window at all (a size of zero or less,
    // a size or position beyond the 16-bit range window systems accept) take
    // the value of the default row; values in range are kept exactly.
    static WindowPlacement FromSettings(const TAppParams &params);

    // The placement on the screens attached now. A window that the close's
    // write-back would keep where it is on one of the areas (over the left
    // edge by at most a third of its width, its top at most 60 pixels lower
    // than a full fit) stays exactly where it was stored. Any other is fitted
    // into the nearest area (the one it overlaps most, else the one whose
    // centre is closest): no larger than the area, and wholly inside it.
    WindowPlacement FittedInto(const QList<QRect> &areas) const;
    // The area FittedInto fits it into: the one it is kept on, else the
    // nearest; an empty rectangle without areas.
    QRect AreaAmong(const QList<QRect> &areas) const;

    // The window's minimum size on an area: the designed one where it fits,
    // else no larger than the area leaves inside the window's frame.
    static QSize MinimumOn(const QRect &area, const QMargins &frame);
    // The designed minimum size of the window.
    static constexpr int DesignMinimumWidth = 1024;
    static constexpr int DesignMinimumHeight = 768;
    // Room for a window frame before the window system's own is known: a
    // title bar and borders as the usual window managers draw them.
    static inline const QMargins UsualFrame{8, 40, 8, 8};

    // Splitter sizes for a splitter this wide: the tree keeps its width,
    // the editor takes the rest but at least its minimum.
    QList<int> SplitterSizes(int splitterWidth, int editorMinimum) const;
};

} // namespace mp
