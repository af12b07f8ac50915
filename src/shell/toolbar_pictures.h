#pragma once
// The toolbar's pictures, drawn as vector shapes so that each of the three
// image lists (il_MF_1K_21, il_MF_2K_28, il_MF_4K_36) is sharp at its size.
//
// Index: 0 open notebook, 1 add sibling node, 2 add child node, 3 rename node,
// 4 move to recycle bin, 5 document, 6 find text, 7 replace text,
// 8 remove blank lines, 9 edit content, 10 save.

#include <QIcon>
#include <QList>
#include <QPixmap>

constexpr int ToolbarPictureCount = 11;

// Picture sizes of the image lists il_MF_1K_21, il_MF_2K_28 and il_MF_4K_36.
constexpr int ToolbarPictureSize1K = 21;
constexpr int ToolbarPictureSize2K = 28;
constexpr int ToolbarPictureSize4K = 36;

// One picture, size × size pixels on a transparent background. An index
// outside 0..10 gives a fully transparent picture; a size below 1 a null one.
QPixmap ToolbarPicture(int index, int size);

// All eleven pictures of one size, in index order.
QList<QPixmap> ToolbarPictureList(int size);

// The picture as an icon drawn afresh for the device pixels it is shown at,
// so that it is as sharp at 150 % or 200 % as at 100 %; disabled, greyed as
// the style greys icons.
QIcon ToolbarIcon(int index);
