/*
 * Cuts the version string set at build time at its dots; a missing part comes back empty.
 */
#include "platform/program_version.h"

#include <QStringList>

namespace mp {

QString programVersion()
{
    return QStringLiteral(MINTPAGE_VERSION);
}

QString programVersionName()
{
    return programVersion().section(QLatin1Char('.'), 0, 1);
}

QString programBuildNumber()
{
    return programVersion().section(QLatin1Char('.'), 2, 2);
}

} // namespace mp
