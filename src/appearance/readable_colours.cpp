/*
 * Chooses window colours whose text stays legible and applies them to widgets.
 * WindowColoursInForce takes the stored pair, or the standard palette's where none is usable, and
 * passes it through ReadableWindowColours. That calls ReadableOn, which shifts the text's
 * lightness until the contrast suffices. The paper colour is never altered, only the text.
 */
#include "appearance/readable_colours.h"

#include "storage/colour_text.h"
#include "storage/u_dm.h"

#include <QPalette>
#include <QWidget>

#include <cmath>

namespace mp {

// The order of the colours does not matter. Equal colours give 1; black and white give (1 + 0.05)
// / (0 + 0.05) = 21.
double ContrastRatio(const QColor &a, const QColor &b)
{
    auto luminance = [](const QColor &colour) {
        auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

double PerceivedLightness(const QColor &colour)
{
    return 0.299 * colour.redF() + 0.587 * colour.greenF() + 0.114 * colour.blueF();
}

QColor ReadableOn(const QColor &text, const QColor &paper)
{
    if (!text.isValid() || !paper.isValid() || ContrastRatio(text, paper) >= ReadableContrast)
        return text;
    const bool darkPaper = PerceivedLightness(paper) < 0.5;
    QColor hsl = text.toHsl();
    // Fifty steps of 0.02 span the whole lightness range. The loop ends at white or black even if
    // the contrast is still not reached.
    for (int step = 0; step < 50 && ContrastRatio(hsl, paper) < ReadableContrast; ++step) {
        const double l = hsl.lightnessF();
        if (darkPaper ? l >= 1.0 : l <= 0.0)
            break;
        hsl.setHslF(hsl.hslHueF(), hsl.hslSaturationF(), darkPaper ? qMin(1.0, l + 0.02) : qMax(0.0, l - 0.02));
    }
    return hsl.toRgb();
}

WindowColours ReadableWindowColours(const QColor &paper, const QColor &text)
{
    // A pressed or checked button darkens light paper (lightens dark paper)
    // by up to a tenth; text that reads on that shade reads on the paper.
    const QColor shade = PerceivedLightness(paper) < 0.5 ? paper.lighter(110) : paper.darker(110);
    return {paper, ReadableOn(text, shade)};
}

WindowColours WindowColoursInForce()
{
    const QPalette standard;
    if (!dm)
        return {standard.color(QPalette::Window), standard.color(QPalette::WindowText)};
    QColor paper = toQColor(dm->AppParams.WindowBackgroundColor);
    QColor text = toQColor(dm->AppParams.WindowFontColor);
    // Each colour falls back on its own, so a stored text colour can meet the standard paper; the
    // contrast is therefore adjusted afterwards.
    if (!paper.isValid())
        paper = standard.color(QPalette::Window);
    if (!text.isValid())
        text = standard.color(QPalette::WindowText);
    return ReadableWindowColours(paper, text);
}

void ApplyWindowColours(QWidget *control, const WindowColours &colours)
{
    // Starts from the control's own palette so that roles not listed here, such as the highlight,
    // keep their colours.
    QPalette palette = control->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(role, colours.text);
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button, QPalette::Base})
        palette.setColor(role, colours.paper);
    control->setPalette(palette);
}

} // namespace mp
