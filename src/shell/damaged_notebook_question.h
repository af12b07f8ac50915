#pragma once
// The question a damaged notebook raises on opening, and the way out the
// user picks; the damaged file itself is only ever read.

#include <QString>

namespace mp {
struct Platform;

// Asks what to do with the damaged notebook at `path` (SQLite's `verdict`
// shown with it) and does it. Returns the notebook to open instead, empty
// when the user cancelled or no way out worked (then a message said why).
QString WayOutOfDamagedNotebook(const Platform &platform, const QString &path, const QString &verdict);

} // namespace mp
