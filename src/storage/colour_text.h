#pragma once
// Colours and integers as the parameter database stores them as text.
// A colour is $00BBGGRR (red in the lowest byte); values with the top bit set
// stand for system colours ($80000000 + index); clNone means no colour.

#include <QColor>
#include <QString>

class QPalette;

namespace mp {

constexpr qint32 clNone = 0x1FFFFFFF;
constexpr qint32 clDefault = 0x20000000;
constexpr qint32 clBlack = 0x00000000;
constexpr qint32 clWhite = 0x00FFFFFF;
constexpr qint32 clSilver = 0x00C0C0C0;
constexpr qint32 clGray = 0x00808080;
constexpr qint32 clRed = 0x000000FF;
constexpr qint32 clBlue = 0x00FF0000;
constexpr qint32 clYellow = 0x0000FFFF;
constexpr qint32 clGreen = 0x00008000;
constexpr qint32 clFuchsia = 0x00FF00FF;
constexpr qint32 clMoneyGreen = 0x00C0DCC0;
constexpr qint32 SystemColorBase = qint32(0x80000000u);
constexpr qint32 clScrollBar = SystemColorBase + 0;
constexpr qint32 clActiveCaption = SystemColorBase + 2;
constexpr qint32 cl3DLight = SystemColorBase + 22;

// Integer text: blanks and tabs, an optional sign, then decimal digits, or
// hexadecimal after "$", "x", "X", "0x", "0X", binary after "%", octal after
// "&"; nothing may follow the digits.
bool tryIntegerFromText(const QString &text, qint32 &value);
qint32 integerFromText(const QString &text); // throws mp::Failure

// Colour text: a colour name (case ignored) or integer text.
bool tryColourFromText(const QString &text, qint32 &value);
qint32 colourFromText(const QString &text); // throws mp::Failure
// The name when the value has one, else "$" and eight upper-case hex digits.
QString colourToText(qint32 value);

// For widgets: system colours through the palette; clNone and clDefault give
// an invalid QColor.
QColor toQColor(qint32 value, const QPalette &palette);
QColor toQColor(qint32 value);
// The colour of a value, or the fallback for one that stands for none.
QColor toQColorOr(qint32 value, const QColor &fallback);
qint32 fromQColor(const QColor &colour);

} // namespace mp
