/*
 * Keeps the selection in two forms, the packed colour and its hue, saturation and value, and
 * paints the ring, the square and both markers from the second form alone. A left press fixes
 * which part is being dragged; the press, the moves and the release then run through pickAt, which
 * turns a position into hue or saturation and value, and selectFromHsv, which derives the packed
 * colour. SetSelectedColor goes the other way. Both directions emit Changed only when the packed
 * colour differs.
 */
#include "options/colour_ring_picker.h"

#include <QConicalGradient>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

// In a 300 by 300 widget the outer radius is 146 and the inner one 146 * 0.82 = 119.72.
constexpr double kRingShare = 0.18; // ring thickness as a share of the outer radius
constexpr double kMargin = 4;

} // namespace

ColourRingPicker::ColourRingPicker(QWidget *parent) : QWidget(parent)
{
    setMinimumSize(minimumSizeHint());
    setCursor(Qt::CrossCursor);
}

void ColourRingPicker::SetSelectedColor(QRgb argb)
{
    // Ends feedback loops: a Changed handler may set the same colour again without a second
    // signal.
    if (argb == m_colour)
        return;
    m_colour = argb;
    const QColor colour = QColor::fromRgba(argb);
    // A grey has no hue and gives -1 here; the old hue then stays, so the square keeps its tint.
    const double hue = colour.hsvHueF();
    if (hue >= 0)
        m_hue = hue * 360.0;
    m_saturation = colour.hsvSaturationF();
    m_value = colour.valueF();
    update();
    emit Changed();
}

QPointF ColourRingPicker::centre() const
{
    return QPointF(width() / 2.0, height() / 2.0);
}

double ColourRingPicker::outerRadius() const
{
    // The floor of 1 keeps the radius positive when the widget is smaller than its margins.
    return qMax(1.0, qMin(width(), height()) / 2.0 - kMargin);
}

double ColourRingPicker::innerRadius() const
{
    return outerRadius() * (1.0 - kRingShare);
}

// The corners lie at 92% of the inner radius, so the square never meets the ring and a press
// belongs to one part at most.
QRectF ColourRingPicker::AreaRect() const
{
    // The largest square inside the ring, with a little room.
    const double half = innerRadius() * 0.92 / M_SQRT2;
    return QRectF(centre() - QPointF(half, half), QSizeF(2 * half, 2 * half));
}

QPointF ColourRingPicker::RingPoint(double hueDegrees) const
{
    // Hue grows counter-clockwise from three o'clock, as QConicalGradient does.
    const double radius = (outerRadius() + innerRadius()) / 2.0;
    const double angle = qDegreesToRadians(hueDegrees);
    // The sine is negated because screen y grows downwards: hue 90 lies above the centre.
    return centre() + QPointF(radius * std::cos(angle), -radius * std::sin(angle));
}

QPointF ColourRingPicker::AreaPoint(double saturation, double value) const
{
    const QRectF area = AreaRect();
    return QPointF(area.left() + saturation * area.width(), area.top() + (1.0 - value) * area.height());
}

void ColourRingPicker::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    QConicalGradient hues(centre(), 0);
    // The seventh stop repeats the red of the first, so the ring closes without a seam.
    for (int step = 0; step <= 6; ++step)
        hues.setColorAt(step / 6.0, QColor::fromHsvF(step == 6 ? 0 : step / 6.0, 1, 1));
    // Under the path's default odd-even fill the inner ellipse cuts a hole, leaving only the ring.
    QPainterPath ring;
    ring.addEllipse(centre(), outerRadius(), outerRadius());
    ring.addEllipse(centre(), innerRadius(), innerRadius());
    painter.setPen(Qt::NoPen);
    painter.setBrush(hues);
    painter.drawPath(ring);

    // The square: the pure hue, whitened to the left, darkened to the bottom.
    const QRectF area = AreaRect();
    // Black must come last, so that the bottom edge is black at every saturation. Red at
    // saturation and value 0.5 turns into about (255, 128, 128), then (128, 64, 64).
    painter.fillRect(area, QColor::fromHsvF(m_hue / 360.0, 1, 1));
    QLinearGradient toWhite(area.topLeft(), area.topRight());
    toWhite.setColorAt(0, Qt::white);
    toWhite.setColorAt(1, QColor(255, 255, 255, 0));
    painter.fillRect(area, toWhite);
    QLinearGradient toBlack(area.topLeft(), area.bottomLeft());
    toBlack.setColorAt(0, QColor(0, 0, 0, 0));
    toBlack.setColorAt(1, Qt::black);
    painter.fillRect(area, toBlack);

    // Markers: a circle on the ring at the hue, one in the square.
    const double markerRadius = outerRadius() * kRingShare / 2.0 - 1;
    // Without this the circles would be filled with the hue gradient still set as brush.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawEllipse(RingPoint(m_hue), markerRadius, markerRadius);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawEllipse(RingPoint(m_hue), markerRadius - 2, markerRadius - 2);
    const QPointF spot = AreaPoint(m_saturation, m_value);
    painter.setPen(QPen(m_value > 0.5 ? Qt::black : Qt::white, 2));
    painter.drawEllipse(spot, 5, 5);
}

void ColourRingPicker::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF position = event->position();
    const QPointF offset = position - centre();
    const double distance = std::hypot(offset.x(), offset.y());
    if (AreaRect().contains(position))
        m_drag = Drag::Area;
    else if (distance >= innerRadius() && distance <= outerRadius())
        m_drag = Drag::Ring;
    else
        return;
    pickAt(position);
}

void ColourRingPicker::mouseMoveEvent(QMouseEvent *event)
{
    if (m_drag != Drag::None)
        pickAt(event->position());
}

void ColourRingPicker::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_drag != Drag::None && event->button() == Qt::LeftButton) {
        // The last position is applied while m_drag still names the part, since pickAt chooses by
        // it.
        pickAt(event->position());
        m_drag = Drag::None;
    }
}

void ColourRingPicker::pickAt(const QPointF &position)
{
    if (m_drag == Drag::Ring) {
        const QPointF offset = position - centre();
        if (offset.isNull())
            return;
        // atan2 gives -180 to 180, so negative angles are shifted: straight below the centre, -90
        // becomes 270, matching RingPoint.
        double degrees = qRadiansToDegrees(std::atan2(-offset.y(), offset.x()));
        if (degrees < 0)
            degrees += 360.0;
        m_hue = degrees;
    } else if (m_drag == Drag::Area) {
        const QRectF area = AreaRect();
        // A drag may leave the square; the clamps then hold the nearest edge value.
        m_saturation = qBound(0.0, (position.x() - area.left()) / area.width(), 1.0);
        m_value = qBound(0.0, 1.0 - (position.y() - area.top()) / area.height(), 1.0);
    }
    selectFromHsv();
}

void ColourRingPicker::selectFromHsv()
{
    // rgb() is opaque, so a pick drops any transparency that SetSelectedColor brought in.
    const QRgb picked = QColor::fromHsvF(m_hue / 360.0, m_saturation, m_value).rgb();
    update(); // the square follows the hue even when the colour stays (greys)
    if (picked == m_colour)
        return;
    m_colour = picked;
    emit Changed();
}
