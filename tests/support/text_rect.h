#pragma once
// Where a span of one line's text is drawn in a Scintilla control, for
// reading its pixels.

#include <Qsci/qsciscintilla.h>

#include <QRect>

namespace mp::test {

inline QRect textRect(QsciScintilla *sci, long from, long to)
{
    using Sci = QsciScintillaBase;
    const int x1 = int(sci->SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0UL, from));
    const int x2 = int(sci->SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0UL, to));
    const int y = int(sci->SendScintilla(Sci::SCI_POINTYFROMPOSITION, 0UL, from));
    const long line = sci->SendScintilla(Sci::SCI_LINEFROMPOSITION, from);
    const int height = int(sci->SendScintilla(Sci::SCI_TEXTHEIGHT, line));
    return QRect(QPoint(x1, y), QPoint(x2 - 1, y + height - 1));
}

} // namespace mp::test
