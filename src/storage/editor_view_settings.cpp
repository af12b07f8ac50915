/*
 * Looks up and rewrites the stored list of wrapping syntaxes, passing both stored and given names
 * through nameKey so that they compare alike.
 */
#include "storage/editor_view_settings.h"

#include "platform/platform.h"

#include <QStringList>

namespace mp {

namespace {

const QChar Separator = QLatin1Char(',');

QString syntaxKey(const QString &syntax)
{
    const QString key = nameKey(syntax);
    return key.isEmpty() ? QStringLiteral("text") : key;
}

// Blank parts are dropped, not turned into "text", so an empty setting wraps nothing.
QStringList storedKeys(const QString &stored)
{
    QStringList keys;
    for (const QString &part : stored.split(Separator, Qt::SkipEmptyParts))
        if (!nameKey(part).isEmpty())
            keys << nameKey(part);
    return keys;
}

} // namespace

bool WrapsSyntax(const QString &stored, const QString &syntax)
{
    return storedKeys(stored).contains(syntaxKey(syntax));
}

QString WithSyntaxWrap(const QString &stored, const QString &syntax, bool wraps)
{
    QStringList keys = storedKeys(stored);
    const QString key = syntaxKey(syntax);
    // Removing first avoids duplicates: wrapping "sql" again in "sql,text" gives "text,sql".
    keys.removeAll(key);
    if (wraps)
        keys << key;
    return keys.join(Separator);
}

} // namespace mp
