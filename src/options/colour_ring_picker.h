#pragma once
// A colour picker drawn as a hue ring around a saturation/value square. It
// holds one selected colour ($AARRGGBB) and reports every change of it.

#include <QRgb>
#include <QWidget>

class ColourRingPicker : public QWidget {
    Q_OBJECT
public:
    explicit ColourRingPicker(QWidget *parent = nullptr);

    QRgb SelectedColor() const { return m_colour; }
    // Emits Changed when `argb` differs from the selected colour, else nothing.
    void SetSelectedColor(QRgb argb);

    // Where the ring and the square lie, for painting, picking and tests.
    QPointF RingPoint(double hueDegrees) const;               // middle of the ring at that hue
    QPointF AreaPoint(double saturation, double value) const; // inside the square
    QRectF AreaRect() const;

    QSize sizeHint() const override { return QSize(300, 300); }
    QSize minimumSizeHint() const override { return QSize(120, 120); }

signals:
    void Changed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    enum class Drag { None, Ring, Area };

    QPointF centre() const;
    double outerRadius() const;
    double innerRadius() const;
    void pickAt(const QPointF &position);
    void selectFromHsv();

    QRgb m_colour = 0xFF000000;
    // The hue is kept apart from the colour so that it survives greys,
    // where the colour alone has none.
    double m_hue = 0;        // degrees, 0..360
    double m_saturation = 0; // 0..1
    double m_value = 0;      // 0..1
    Drag m_drag = Drag::None;
};
