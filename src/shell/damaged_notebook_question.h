#pragma once
// The question a damaged notebook raises, and the way out the user picks;
// the damaged file itself is only ever read.

#include <QString>

namespace mp {
struct Platform;

// SQLite found the notebook at `path` damaged: checks it, offers the ways
// out that fit (its newest backup that checks, named with its date; the
// salvage of what can still be read) and takes the one chosen. Returns the
// new notebook to open instead; empty when the user cancelled, the file
// checks after all, or no way out worked (then a message said why).
QString WayOutOfDamagedNotebook(const Platform &platform, const QString &path);

} // namespace mp
