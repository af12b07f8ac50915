#include "shell/hint_window.h"

#include <QFontDatabase>
#include <QToolTip>

QFont TBLHintFont::Font()
{
    QFont font;
    // Installed in that order of preference on the desktops we run on.
    font.setFamilies({QStringLiteral("微软雅黑"), QStringLiteral("Microsoft YaHei"),
                      QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
                      QStringLiteral("Sans Serif")});
    font.setPointSize(14);
    return font;
}

void TBLHintFont::Install()
{
    QToolTip::setFont(Font());
}
