/*
 * Draws the toolbar's pictures in code and wraps them as icons. ToolbarPicture makes a transparent
 * square image, scales the painter so that the 24-unit grid fills it, and calls the drawing
 * function found in kPainters under the index. The drawing functions build on a few helpers, which
 * set the pen they need, and paint from back to front, so later shapes hide the ends of earlier
 * ones. ToolbarIcon hands out an icon whose engine repeats this for each size asked for and greys
 * the result for a disabled command.
 */
#include "shell/toolbar_pictures.h"

#include <QColor>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <initializer_list>

namespace {

// Every picture is drawn on a 24 × 24 grid and scaled to its size: one
// outline colour, white paper, and one accent colour per picture.
constexpr double kGrid = 24.0;
constexpr double kStroke = 1.75;

const QColor kOutline(0x37, 0x47, 0x4F);
const QColor kPaper(0xFF, 0xFF, 0xFF);
const QColor kFaint(0x90, 0xA4, 0xAE);
const QColor kBlue(0x1E, 0x88, 0xE5);
const QColor kGreen(0x2E, 0x9D, 0x57);
const QColor kAmber(0xF5, 0xA6, 0x23);
const QColor kRed(0xE5, 0x39, 0x35);

// Round caps reach half the width past a line's ends, so coordinates need about 0.9 units of room
// to the edge of the grid.
QPen outlinePen(const QColor &colour = kOutline, double width = kStroke)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// An open path is filled as if it were closed, but its outline stays open. The folder's back and
// the bin rely on this.
void shape(QPainter &p, const QPainterPath &path, const QColor &fill, const QColor &outline = kOutline)
{
    p.setPen(outlinePen(outline));
    p.setBrush(fill);
    p.drawPath(path);
}

void line(QPainter &p, QPointF a, QPointF b, const QColor &colour = kOutline, double width = kStroke)
{
    p.setPen(outlinePen(colour, width));
    p.drawLine(a, b);
}

// An open line through the points; closed when `closed` is set.
QPainterPath polyline(std::initializer_list<QPointF> points, bool closed = false)
{
    QPainterPath path;
    for (const QPointF &point : points) {
        // Without the moveTo, the line would start at the grid's origin.
        if (path.elementCount() == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    if (closed)
        path.closeSubpath();
    return path;
}

// The brush is cleared because drawPath would otherwise fill the open path with the colour left by
// the last shape().
void stroke(QPainter &p, const QPainterPath &path, const QColor &colour = kOutline)
{
    p.setPen(outlinePen(colour));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

// Takes the four edges, not a width and height: (9, 2.5, 21.5, 9.5) is a box of 12.5 × 7.
QPainterPath roundedBox(double left, double top, double right, double bottom, double radius = 1.5)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(QPointF(left, top), QPointF(right, bottom)), radius, radius);
    return path;
}

// A filled accent box with a white plus: the node that a command adds.
void newNode(QPainter &p, double left, double top, double right, double bottom)
{
    shape(p, roundedBox(left, top, right, bottom), kGreen);
    // The plus has a fixed size around the box's centre: for the box 9, 14, 21.5, 21 that is
    // (15.25, 17.5), with arms from 13.05 to 17.45 across.
    const QPointF c((left + right) / 2, (top + bottom) / 2);
    line(p, c - QPointF(2.2, 0), c + QPointF(2.2, 0), kPaper);
    line(p, c - QPointF(0, 2.2), c + QPointF(0, 2.2), kPaper);
}

void drawOpenNotebook(QPainter &p)
{
    QPainterPath back;
    back.moveTo(2.5, 19.5);
    back.lineTo(2.5, 5.5);
    back.quadTo(2.5, 4, 4, 4);
    back.lineTo(8.5, 4);
    back.lineTo(10.5, 6.5);
    back.lineTo(17, 6.5);
    back.quadTo(18.5, 6.5, 18.5, 8);
    back.lineTo(18.5, 10.5);
    shape(p, back, kPaper);

    // Drawn last, the front covers the slanting lower edge of the back, which has no outline of
    // its own.
    shape(p, polyline({{2.5, 19.5}, {6, 11}, {22, 11}, {18.5, 19.5}}, true), kAmber);
}

void drawAddSibling(QPainter &p)
{
    // The connectors meet the boxes at half height: 6 lies midway between 2.5 and 9.5, and 17.5
    // between 14 and 21. Both boxes start at 9, on one level.
    stroke(p, polyline({{4.5, 2}, {4.5, 17.5}, {9, 17.5}}));
    line(p, QPointF(4.5, 6), QPointF(9, 6));
    shape(p, roundedBox(9, 2.5, 21.5, 9.5), kPaper);
    newNode(p, 9, 14, 21.5, 21);
}

void drawAddChild(QPainter &p)
{
    // The connector leaves the upper box's bottom edge, and the new box starts further right, at
    // 10 instead of 2.5, one level down.
    stroke(p, polyline({{6.5, 9.5}, {6.5, 17.5}, {10, 17.5}}));
    shape(p, roundedBox(2.5, 2.5, 15, 9.5), kPaper);
    newNode(p, 10, 14, 22, 21);
}

void drawRename(QPainter &p)
{
    shape(p, roundedBox(2, 7, 22, 17, 2), kPaper);
    line(p, QPointF(5.5, 12), QPointF(12, 12), kFaint);
    // The text cursor.
    line(p, QPointF(15, 4.5), QPointF(15, 19.5), kBlue);
    line(p, QPointF(12.5, 4.5), QPointF(17.5, 4.5), kBlue);
    line(p, QPointF(12.5, 19.5), QPointF(17.5, 19.5), kBlue);
}

void drawRecycleBin(QPainter &p)
{
    QPainterPath body;
    body.moveTo(5.5, 7);
    body.lineTo(6.5, 19.5);
    body.quadTo(6.7, 21.5, 8.5, 21.5);
    body.lineTo(15.5, 21.5);
    body.quadTo(17.3, 21.5, 17.5, 19.5);
    body.lineTo(18.5, 7);
    shape(p, body, kRed);
    line(p, QPointF(10, 10.5), QPointF(10, 18), kPaper);
    line(p, QPointF(14, 10.5), QPointF(14, 18), kPaper);

    QPainterPath lid;
    lid.moveTo(9, 6.5);
    lid.lineTo(9, 4);
    lid.quadTo(9, 2.5, 10.5, 2.5);
    lid.lineTo(13.5, 2.5);
    lid.quadTo(15, 2.5, 15, 4);
    lid.lineTo(15, 6.5);
    stroke(p, lid);
    // The rim hides the open top of the bin: at 6.5 with half a stroke of 0.875 it reaches down to
    // 7.375, past the body's edge at 7.
    line(p, QPointF(3.5, 6.5), QPointF(20.5, 6.5));
}

void drawDocument(QPainter &p)
{
    shape(p, polyline({{5, 2.5}, {14, 2.5}, {19, 7.5}, {19, 21.5}, {5, 21.5}}, true), kPaper);
    stroke(p, polyline({{14, 2.5}, {14, 7.5}, {19, 7.5}}));
    line(p, QPointF(8.5, 11.5), QPointF(15.5, 11.5), kFaint);
    line(p, QPointF(8.5, 15), QPointF(15.5, 15), kFaint);
    line(p, QPointF(8.5, 18.5), QPointF(12.5, 18.5), kFaint);
}

void drawFind(QPainter &p)
{
    // The handle comes first, so that the lens covers its rounded inner end.
    line(p, QPointF(15, 15), QPointF(20.5, 20.5), kBlue, 3.5);
    QPainterPath lens;
    lens.addEllipse(QPointF(10, 10), 6.5, 6.5);
    shape(p, lens, kPaper);
}

void drawReplace(QPainter &p)
{
    shape(p, roundedBox(2.5, 2.5, 11, 11), kPaper);
    shape(p, roundedBox(13, 13, 21.5, 21.5), kBlue);

    // Both arrows share one path and are stroked once; each moveTo starts a separate piece. The
    // tips, at 10.5 and 13.5, stop 2.5 units short of the boxes they point to.
    QPainterPath arrows;
    // Over the top to the right, down into the accent box.
    arrows.moveTo(13.5, 5.5);
    arrows.lineTo(15.5, 5.5);
    arrows.quadTo(18, 5.5, 18, 8);
    arrows.lineTo(18, 10);
    arrows.addPath(polyline({{16, 8.5}, {18, 10.5}, {20, 8.5}}));
    // And back along the bottom, up into the first box.
    arrows.moveTo(10.5, 18.5);
    arrows.lineTo(8.5, 18.5);
    arrows.quadTo(6, 18.5, 6, 16);
    arrows.lineTo(6, 14);
    arrows.addPath(polyline({{4, 15.5}, {6, 13.5}, {8, 15.5}}));
    stroke(p, arrows);
}

void drawRemoveBlankLines(QPainter &p)
{
    line(p, QPointF(3, 4.5), QPointF(17, 4.5));
    line(p, QPointF(3, 9), QPointF(14, 9));
    line(p, QPointF(3, 19.5), QPointF(17, 19.5));
    // The blank line that goes away.
    QPen dashed = outlinePen(kFaint);
    // Dash lengths count in pen widths: 0.1 is 0.175 units, which the round caps turn into a dot,
    // and 2.2 leaves 3.85 units before the next.
    dashed.setDashPattern({0.1, 2.2});
    p.setPen(dashed);
    p.drawLine(QPointF(3, 14.25), QPointF(11, 14.25));

    QPainterPath badge;
    badge.addEllipse(QPointF(17.5, 14.25), 4.25, 4.25);
    shape(p, badge, kRed, kRed);
    line(p, QPointF(15.5, 14.25), QPointF(19.5, 14.25), kPaper);
}

void drawEditContent(QPainter &p)
{
    // The pencil is drawn lying flat and turned by the painter; restore() undoes the shift and the
    // turn. Its point at (-11, 0) lands near (4.7, 19.3).
    p.save();
    // A pencil along the diagonal, its point to the lower left.
    p.translate(12.5, 11.5);
    p.rotate(-45);
    QPainterPath body;
    body.moveTo(-5.5, -3);
    body.lineTo(8, -3);
    body.quadTo(10, -3, 10, -1);
    body.lineTo(10, 1);
    body.quadTo(10, 3, 8, 3);
    body.lineTo(-5.5, 3);
    body.closeSubpath();
    shape(p, body, kAmber);
    shape(p, polyline({{-5.5, -3}, {-11, 0}, {-5.5, 3}}, true), kPaper);
    line(p, QPointF(5.5, -3), QPointF(5.5, 3));
    p.restore();
}

void drawSave(QPainter &p)
{
    QPainterPath disk;
    disk.moveTo(4.5, 3);
    disk.lineTo(16.5, 3);
    disk.lineTo(21, 7.5);
    disk.lineTo(21, 19.5);
    disk.quadTo(21, 21, 19.5, 21);
    disk.lineTo(4.5, 21);
    disk.quadTo(3, 21, 3, 19.5);
    disk.lineTo(3, 4.5);
    disk.quadTo(3, 3, 4.5, 3);
    disk.closeSubpath();
    shape(p, disk, kBlue);
    // Shutter and label.
    shape(p, roundedBox(7.5, 3, 15, 8.5, 0.5), kPaper);
    shape(p, roundedBox(6.5, 13, 17.5, 21, 0.5), kPaper);
}

using Painter = void (*)(QPainter &);
// The order is the picture index listed in the header. A new picture needs its function here and a
// higher ToolbarPictureCount: a missing entry would be a null pointer that ToolbarPicture calls.
const Painter kPainters[ToolbarPictureCount] = {
    drawOpenNotebook, drawAddSibling, drawAddChild,         drawRename,      drawRecycleBin, drawDocument,
    drawFind,         drawReplace,    drawRemoveBlankLines, drawEditContent, drawSave,
};

} // namespace

QPixmap ToolbarPicture(int index, int size)
{
    if (size < 1)
        return QPixmap();
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // An index out of range skips the drawing and leaves the image transparent.
    if (index >= 0 && index < ToolbarPictureCount) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // kGrid is a double, so the division keeps its fraction: 21 pixels give 0.875 per unit, 36
        // give 1.5.
        painter.scale(size / kGrid, size / kGrid);
        kPainters[index](painter);
    }
    return QPixmap::fromImage(image);
}

QList<QPixmap> ToolbarPictureList(int size)
{
    QList<QPixmap> pictures;
    pictures.reserve(ToolbarPictureCount);
    for (int index = 0; index < ToolbarPictureCount; ++index)
        pictures << ToolbarPicture(index, size);
    return pictures;
}

namespace {

// A disabled command's picture: its shapes in grey, half seen through.
QPixmap greyed(const QPixmap &picture)
{
    // Without premultiplied alpha, the colour and the alpha of a pixel can be changed
    // independently.
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Squeezes 0..255 into 96..223, so black turns mid grey and white light grey. The
            // outline colour, grey 66, becomes 129.
            const int grey = qGray(line[x]) / 2 + 96;
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) / 2);
        }
    }
    return QPixmap::fromImage(image);
}

class ToolbarPictureEngine : public QIconEngine {
public:
    explicit ToolbarPictureEngine(int index) : m_index(index) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        // A rectangle of 24 units on a device with ratio 1.5 asks for 36 pixels, so the picture is
        // not enlarged when drawn.
        const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, scaledPixmap(rect.size() * scale, mode, state, scale));
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }
    // QIcon asks with the size in device pixels and the scale it is shown at.
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State, qreal scale) override
    {
        // The grid is square, so the shorter side sets the size.
        const int side = qMin(size.width(), size.height());
        QPixmap picture = ToolbarPicture(m_index, side);
        // A side below 1 gives a null picture, which is returned before the greying and the ratio.
        if (picture.isNull())
            return picture;
        // Only the disabled mode looks different; the other modes and the on/off state give the
        // same picture.
        if (mode == QIcon::Disabled)
            picture = greyed(picture);
        picture.setDevicePixelRatio(scale);
        return picture;
    }
    // The index is all the engine holds, so a copy draws the same picture.
    QIconEngine *clone() const override { return new ToolbarPictureEngine(m_index); }
    QString key() const override { return QStringLiteral("mintpage-toolbar-picture"); }

private:
    int m_index;
};

} // namespace

QIcon ToolbarIcon(int index)
{
    // QIcon takes ownership of the engine and deletes it.
    return QIcon(new ToolbarPictureEngine(index));
}
