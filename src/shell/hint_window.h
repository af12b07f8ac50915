#pragma once
// Hint texts of the whole program appear in "微软雅黑" at size 14 (or the
// closest installed CJK font).

#include <QFont>

class TBLHintFont {
public:
    static QFont Font();
    // Makes this the font of every hint window shown from now on.
    static void Install();
};
