/*
 * Turns colour texts such as "clRed" or "$00123456" into 32-bit values and back, and these values
 * into QColor and back. A plain colour has red in the lowest byte, then green, then blue; a system
 * colour has the top bit set and an index in its low byte, resolved through a palette only when a
 * QColor is asked for. Reading tries the names first and the integer parser second. The functions
 * beginning with "try" report failure by their result, their counterparts throw.
 */
#include "storage/colour_text.h"

#include "platform/failure.h"

#include <QGuiApplication>
#include <QPalette>

#include <array>

namespace mp {

namespace {

struct ColourName {
    const char *name;
    // Unsigned, so that system values fit. They are cast to qint32 for use, where 0x8000000F
    // (clBtnFace) becomes -2147483633.
    quint32 value;
};

constexpr quint32 sys(quint32 index)
{
    return 0x80000000u + index;
}

// Serves both directions, from name to value and back. The array size has to equal the number of
// entries: a larger one would leave entries with a null name at the end. System index 25 has no
// name here.
const std::array<ColourName, 53> &colourNames()
{
    static const std::array<ColourName, 53> names = {{
        {"clBlack", 0x00000000},
        {"clMaroon", 0x00000080},
        {"clGreen", 0x00008000},
        {"clOlive", 0x00008080},
        {"clNavy", 0x00800000},
        {"clPurple", 0x00800080},
        {"clTeal", 0x00808000},
        {"clGray", 0x00808080},
        {"clSilver", 0x00C0C0C0},
        {"clRed", 0x000000FF},
        {"clLime", 0x0000FF00},
        {"clYellow", 0x0000FFFF},
        {"clBlue", 0x00FF0000},
        {"clFuchsia", 0x00FF00FF},
        {"clAqua", 0x00FFFF00},
        {"clWhite", 0x00FFFFFF},
        {"clMoneyGreen", 0x00C0DCC0},
        {"clSkyBlue", 0x00F0CAA6},
        {"clCream", 0x00F0FBFF},
        {"clMedGray", 0x00A4A0A0},
        {"clNone", 0x1FFFFFFF},
        {"clDefault", 0x20000000},
        {"clScrollBar", sys(0)},
        {"clBackground", sys(1)},
        {"clActiveCaption", sys(2)},
        {"clInactiveCaption", sys(3)},
        {"clMenu", sys(4)},
        {"clWindow", sys(5)},
        {"clWindowFrame", sys(6)},
        {"clMenuText", sys(7)},
        {"clWindowText", sys(8)},
        {"clCaptionText", sys(9)},
        {"clActiveBorder", sys(10)},
        {"clInactiveBorder", sys(11)},
        {"clAppWorkspace", sys(12)},
        {"clHighlight", sys(13)},
        {"clHighlightText", sys(14)},
        {"clBtnFace", sys(15)},
        {"clBtnShadow", sys(16)},
        {"clGrayText", sys(17)},
        {"clBtnText", sys(18)},
        {"clInactiveCaptionText", sys(19)},
        {"clBtnHighlight", sys(20)},
        {"cl3DDkShadow", sys(21)},
        {"cl3DLight", sys(22)},
        {"clInfoText", sys(23)},
        {"clInfoBk", sys(24)},
        {"clHotLight", sys(26)},
        {"clGradientActiveCaption", sys(27)},
        {"clGradientInactiveCaption", sys(28)},
        {"clMenuHighlight", sys(29)},
        {"clMenuBar", sys(30)},
        {"clForm", sys(31)},
    }};
    return names;
}

// 99 lies above every base in use, so the caller's single test against the base refuses foreign
// characters as well as digits too high for it.
int digitValue(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return 99;
}

} // namespace

// Accepts leading blanks and tabs, one sign, then a prefix for the base: "$1F", "x1F" and "0x1F"
// give 31, "%101" gives 5, "&17" gives 15, "-$10" gives -16. Anything after the digits, even a
// blank, makes it fail. `value` is left untouched on failure.
bool tryIntegerFromText(const QString &text, qint32 &value)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    int base = 10;
    if (i < n) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('$') || c == QLatin1Char('x') || c == QLatin1Char('X')) {
            base = 16;
            ++i;
        } else if (c == QLatin1Char('%')) {
            base = 2;
            ++i;
        } else if (c == QLatin1Char('&')) {
            base = 8;
            // Only 0 followed by x is a prefix; other leading zeros stay decimal, so "010" is 10.
            ++i;
        } else if (c == QLatin1Char('0') && i + 1 < n
                   && (text.at(i + 1) == QLatin1Char('x') || text.at(i + 1) == QLatin1Char('X'))) {
            base = 16;
            i += 2;
        }
    }
    // Nothing is left to read, as with "", "-" or "$".
    if (i >= n)
        return false;
    quint64 magnitude = 0;
    for (; i < n; ++i) {
        const int digit = digitValue(text.at(i));
        if (digit >= base)
            return false;
        magnitude = magnitude * base + digit;
        // Tested after each digit, so the magnitude has at most 32 bits before the next
        // multiplication and the 64-bit product cannot wrap, however long the text is.
        if (magnitude > 0xFFFFFFFFull)
            return false;
    }
    if (base == 10) {
        // Decimal text must fit a signed 32-bit integer.
        if (!negative && magnitude > 0x7FFFFFFFull)
            return false;
        if (negative && magnitude > 0x80000000ull)
            return false;
        // Negated in 64 bits because 2147483648, the magnitude of the lowest value, does not fit a
        // positive qint32.
        value = negative ? qint32(-qint64(magnitude)) : qint32(magnitude);
        return true;
    }
    // Other bases cover the whole 32-bit pattern, so "$80000000" is a system colour.
    const quint32 bits = quint32(magnitude);
    // Subtracting from 0u wraps as unsigned arithmetic does, so "-$1" and "$FFFFFFFF" both give
    // -1.
    value = negative ? qint32(0u - bits) : qint32(bits);
    return true;
}

qint32 integerFromText(const QString &text)
{
    qint32 value = 0;
    if (!tryIntegerFromText(text, value))
        throw Failure(QStringLiteral("\"%1\" is an invalid integer").arg(text));
    return value;
}

bool tryColourFromText(const QString &text, qint32 &value)
{
    // A name has to match the whole text, in any letter case. Blanks are not removed, so " clRed"
    // fails while " 255" is still read as a number.
    for (const ColourName &entry : colourNames()) {
        if (text.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0) {
            value = qint32(entry.value);
            return true;
        }
    }
    return tryIntegerFromText(text, value);
}

qint32 colourFromText(const QString &text)
{
    qint32 value = 0;
    if (!tryColourFromText(text, value))
        throw Failure(QStringLiteral("\"%1\" is not a valid colour").arg(text));
    return value;
}

QString colourToText(qint32 value)
{
    for (const ColourName &entry : colourNames())
        if (qint32(entry.value) == value)
            return QLatin1String(entry.name);
    // Eight digits with leading zeros, in a form tryIntegerFromText reads back to the same value:
    // 0x00ABCDEF gives "$00ABCDEF", the unnamed system index 25 gives "$80000019".
    return QStringLiteral("$%1").arg(quint32(value), 8, 16, QLatin1Char('0')).toUpper();
}

// Gives an invalid QColor for clNone and clDefault, which stand for no particular colour. They
// have to be caught first: with the table's values, clNone would otherwise come out as white and
// clDefault as black.
QColor toQColor(qint32 value, const QPalette &palette)
{
    if (value == clNone || value == clDefault)
        return QColor();
    if (value & SystemColorBase) {
        // Only the low byte selects the palette role: 0x8000000F gives 15, the button colour. An
        // index without a case of its own, such as 25, gets the window colour.
        switch (quint32(value) & 0xFF) {
        case 0:
            return palette.color(QPalette::Button); // clScrollBar
        case 1:
            return palette.color(QPalette::Window); // clBackground
        case 2:
            return palette.color(QPalette::Highlight); // clActiveCaption
        case 3:
            return palette.color(QPalette::Mid); // clInactiveCaption
        case 4:
            return palette.color(QPalette::Window); // clMenu
        case 5:
            return palette.color(QPalette::Base); // clWindow
        case 6:
            return palette.color(QPalette::Shadow); // clWindowFrame
        case 7:
            return palette.color(QPalette::WindowText); // clMenuText
        case 8:
            return palette.color(QPalette::Text); // clWindowText
        case 9:
            return palette.color(QPalette::HighlightedText); // clCaptionText
        case 10:
            return palette.color(QPalette::Mid); // clActiveBorder
        case 11:
            return palette.color(QPalette::Midlight); // clInactiveBorder
        case 12:
            return palette.color(QPalette::Dark); // clAppWorkspace
        case 13:
            return palette.color(QPalette::Highlight); // clHighlight
        case 14:
            return palette.color(QPalette::HighlightedText); // clHighlightText
        case 15:
            return palette.color(QPalette::Button); // clBtnFace
        case 16:
            return palette.color(QPalette::Dark); // clBtnShadow
        case 17:
            return palette.color(QPalette::Disabled, QPalette::Text); // clGrayText
        case 18:
            return palette.color(QPalette::ButtonText); // clBtnText
        case 19:
            return palette.color(QPalette::Disabled, QPalette::WindowText);
        case 20:
            return palette.color(QPalette::Light); // clBtnHighlight
        case 21:
            return palette.color(QPalette::Shadow); // cl3DDkShadow
        case 22:
            return palette.color(QPalette::Midlight); // cl3DLight
        case 23:
            return palette.color(QPalette::ToolTipText); // clInfoText
        case 24:
            return palette.color(QPalette::ToolTipBase); // clInfoBk
        case 26:
            return palette.color(QPalette::Link); // clHotLight
        case 27:
            return palette.color(QPalette::Highlight);
        case 28:
            return palette.color(QPalette::Mid);
        case 29:
            return palette.color(QPalette::Highlight); // clMenuHighlight
        case 30:
            return palette.color(QPalette::Window); // clMenuBar
        case 31:
            return palette.color(QPalette::Window); // clForm
        default:
            return palette.color(QPalette::Window);
        }
    }
    // Red comes from the lowest byte: clSkyBlue, 0x00F0CAA6, gives red 166, green 202, blue 240.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// Asks for the application's palette on each call, so a system colour follows a palette change
// only if it is converted again.
QColor toQColor(qint32 value)
{
    return toQColor(value, QGuiApplication::palette());
}

// Always yields a plain colour, so a system colour sent through QColor does not regain its index.
// Alpha is dropped, and an invalid QColor gives 0, the value of clBlack.
qint32 fromQColor(const QColor &colour)
{
    return qint32(colour.red() | (colour.green() << 8) | (colour.blue() << 16));
}

// The fallback takes the place of the invalid colour that clNone and clDefault give.
QColor toQColorOr(qint32 value, const QColor &fallback)
{
    const QColor colour = toQColor(value);
    return colour.isValid() ? colour : fallback;
}

} // namespace mp
