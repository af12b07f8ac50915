#include "appearance/dialog_scale.h"

#include "storage/u_dm.h"

#include "platform/platform.h"

#include <QApplication>
#include <QFont>
#include <QFrame>
#include <QLayout>
#include <QList>
#include <QPair>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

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

namespace {

const char *const ScrollingPartProperty = "mpScrollingPart";

QMargins frameOf(const QWidget &window)
{
    return window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
}

// The window manager's frame around a dialog: its own once known, else the
// one of the window it opens over (alike for both).
QMargins windowFrame(const QWidget &dialog)
{
    const QMargins own = frameOf(dialog);
    if (!own.isNull())
        return own;
    const QWidget *below = QApplication::activeWindow();
    return below && below != &dialog ? frameOf(*below) : QMargins();
}

QScrollArea *newScrollArea()
{
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("scrollFittedContent"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    return scroll;
}

// Puts the dialog's scrolling part, or else all its content, into a scroll
// area, so that the dialog's layout can be as small as the screen.
void makeContentScroll(QWidget &dialog)
{
    QWidget *part = nullptr;
    const QList<QWidget *> children = dialog.findChildren<QWidget *>();
    for (QWidget *child : children)
        if (child->property(ScrollingPartProperty).toBool())
            part = child;
    QLayout *holder = part && part->parentWidget() ? part->parentWidget()->layout() : nullptr;
    if (holder) {
        QScrollArea *scroll = newScrollArea();
        if (QLayoutItem *replaced = holder->replaceWidget(part, scroll)) {
            delete replaced;
            scroll->setWidget(part);
            return;
        }
        delete scroll;
    }
    if (!dialog.layout())
        return;
    // The content widget takes the dialog's layout and the widgets in it.
    auto *content = new QWidget;
    content->setLayout(dialog.layout());
    auto *outer = new QVBoxLayout(&dialog);
    outer->setContentsMargins(0, 0, 0, 0);
    QScrollArea *scroll = newScrollArea();
    scroll->setWidget(content);
    outer->addWidget(scroll);
}

bool exceeds(const QSize &size, const QSize &room)
{
    return size.width() > room.width() || size.height() > room.height();
}

} // namespace

void SetScrollingPart(QWidget *part)
{
    part->setProperty(ScrollingPartProperty, true);
}

void FitToScreen(QWidget &dialog)
{
    if (!dm)
        return;
    const QRect area = dm->platform().screen->availableArea();
    const QMargins frame = windowFrame(dialog);
    const QRect room = area.marginsRemoved(frame);
    if (!dialog.testAttribute(Qt::WA_Resized))
        dialog.adjustSize();
    if (exceeds(dialog.size(), room.size())) {
        const QSize fitted = dialog.size().boundedTo(room.size());
        if (exceeds(dialog.minimumSizeHint(), fitted))
            makeContentScroll(dialog);
        dialog.setMinimumSize(dialog.minimumSize().boundedTo(fitted));
        dialog.setMaximumSize(dialog.maximumSize().boundedTo(room.size()));
        dialog.resize(fitted);
    }
    // Placed by its opening function, or by the toolkit once shown: moved
    // back into the area (a window's position is its frame's corner).
    // Before that the toolkit centres it when it is shown.
    if (dialog.testAttribute(Qt::WA_Moved) || dialog.isVisible()) {
        const QSize outer = dialog.size().grownBy(frame);
        const int x = qBound(area.left(), dialog.x(), qMax(area.left(), area.right() + 1 - outer.width()));
        const int y = qBound(area.top(), dialog.y(), qMax(area.top(), area.bottom() + 1 - outer.height()));
        dialog.move(x, y);
    }
}

} // namespace mp
