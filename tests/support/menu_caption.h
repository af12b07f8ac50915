#pragma once
// A menu's or item's caption as the user reads it: without its mnemonic
// mark, whether written into the caption ("&File") or after it ("文件(&F)").

#include <QRegularExpression>
#include <QString>

inline QString withoutMnemonic(const QString &text)
{
    static const QRegularExpression added(QStringLiteral("\\(&[^&]\\)"));
    static const QRegularExpression marked(QStringLiteral("&(?!&)"));
    QString caption = text;
    caption.remove(added);
    caption.remove(marked);
    return caption;
}
