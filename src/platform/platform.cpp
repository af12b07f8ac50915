/*
 * Stateless helpers for text and folders: comparing names by a normalised key, joining titles into
 * one path and choosing the configuration folder.
 */
#include "platform/platform.h"

#include <QDir>

namespace mp {

QString trimmed(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // The bound stops at the end of an all-blank text, which gives an empty result.
    while (begin < end && text.at(begin).unicode() < 33)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() < 33)
        --end;
    return text.mid(begin, end - begin);
}

QString asciiLower(const QString &text)
{
    QString result = text;
    for (QChar &c : result)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    return result;
}

QString asciiUpper(const QString &text)
{
    QString result = text;
    for (QChar &c : result)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return result;
}

QString nameKey(const QString &text)
{
    // " Ab " and "aB" share the key "ab".
    return asciiLower(trimmed(text));
}

bool sameName(const QString &a, const QString &b)
{
    return nameKey(a) == nameKey(b);
}

QString joinedPath(const QStringList &titles)
{
    QString path;
    for (const QString &title : titles)
        path += title + QStringLiteral(" >> ");
    QString result = trimmed(path);
    // Only one separator goes: "A", "B" gives "A >> B", but a blank last title leaves "A >>".
    if (result.endsWith(QLatin1String(">>")))
        result.chop(2);
    return trimmed(result);
}

QString configHomeFolder(const QString &home, const QString &xdgConfigHome)
{
    if (!xdgConfigHome.isEmpty() && QDir::isAbsolutePath(xdgConfigHome))
        return QDir::cleanPath(xdgConfigHome);
    // cleanPath folds the double slash that a home ending in one would produce.
    return QDir::cleanPath(home + QStringLiteral("/.config"));
}

} // namespace mp
