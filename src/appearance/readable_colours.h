#pragma once
// Text that can be read on its paper: the contrast of two colours, the
// text colour moved away from its paper until they read well, and the
// window colour style as the controls that take it draw it.

#include <QColor>

class QWidget;

namespace mp {

// The contrast text needs on its paper to be read comfortably.
constexpr double ReadableContrast = 4.5;

// WCAG contrast ratio of two colours (1 to 21).
double ContrastRatio(const QColor &a, const QColor &b);
// Lightness as the eye weighs the channels (0 to 1); below 0.5 is dark.
double PerceivedLightness(const QColor &colour);
// `text` unchanged when it reads well on `paper`; else, hue kept, made
// lighter on dark paper or darker on light paper until it does (as far as
// the paper allows).
QColor ReadableOn(const QColor &text, const QColor &paper);

// The window colour style as drawn: its background colour and its font
// colour, readable on that background and on the shades of it that buttons
// take when pressed or checked.
struct WindowColours {
    QColor paper;
    QColor text;
};
WindowColours ReadableWindowColours(const QColor &paper, const QColor &text);
// The same for the style in force.
WindowColours WindowColoursInForce();

// A control that takes the window's font colour draws all its texts in it
// and all its own surfaces (buttons, edit fields, lists) on the window's
// paper, so no surface of the toolkit's own colour stays under the text.
void ApplyWindowColours(QWidget *control, const WindowColours &colours);

} // namespace mp
