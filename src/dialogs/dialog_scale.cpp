#include "dialogs/dialog_scale.h"

#include "storage/u_dm.h"

#include <QFont>
#include <QList>
#include <QPair>
#include <QWidget>

namespace mp {

int DialogScalePercent(int windowScale)
{
    return qBound(100, windowScale, 175);
}

int DialogScalePercent()
{
    return DialogScalePercent(dm ? dm->AppParams.WindowScale : 100);
}

QSize ScaledSize(const QSize &designSize, int percent)
{
    return QSize(ScaledLength(designSize.width(), percent), ScaledLength(designSize.height(), percent));
}

int ScaledLength(int designLength, int percent)
{
    return designLength * percent / 100;
}

namespace {

QFont scaledFont(QFont font, int percent)
{
    if (font.pixelSize() > 0)
        font.setPixelSize(ScaledLength(font.pixelSize(), percent));
    else
        font.setPointSizeF(font.pointSizeF() * percent / 100.0);
    return font;
}

} // namespace

void ScaleDialogFonts(QWidget *dialog, int percent)
{
    // Read every font before changing any: a child that sets only part of its
    // font (a family, say) would otherwise inherit the scaled size and be
    // scaled twice.
    QList<QPair<QWidget *, QFont>> fonts{{dialog, dialog->font()}};
    const QList<QWidget *> children = dialog->findChildren<QWidget *>();
    for (QWidget *child : children)
        if (child->testAttribute(Qt::WA_SetFont))
            fonts.append({child, child->font()});
    for (const auto &[widget, font] : std::as_const(fonts))
        widget->setFont(scaledFont(font, percent));
}

} // namespace mp
