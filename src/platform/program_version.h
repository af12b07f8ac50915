#pragma once

#include <QString>

namespace mp {

// The program's version as the build gives it (2.0.10): what --version
// prints, what the About dialog shows and what the package carries.
QString programVersion();
// Its first two parts ("2.0"), the version the About dialog names.
QString programVersionName();
// Its third part ("10"), the About dialog's 小版本号 (build number).
QString programBuildNumber();

} // namespace mp
