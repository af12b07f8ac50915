#pragma once
// The copies a sync tool leaves beside a file when two machines changed it
// apart: Syncthing's "NAME.sync-conflict-YYYYMMDD-HHMMSS-DEVICE.EXT",
// Nextcloud's and ownCloud's "NAME (conflicted copy YYYY-MM-DD HHMMSS).EXT"
// and Dropbox's "NAME (DEVICE's conflicted copy YYYY-MM-DD).EXT".

#include <QString>
#include <QStringList>

namespace mp {

enum class ConflictCopyKind {
    None, // not a conflict copy of that file
    Syncthing,
    Nextcloud, // Nextcloud and ownCloud name them alike
    Dropbox,
};

// What `candidate` is to the file named `fileName` (both names without a
// folder). A name that only looks alike (another stem or extension, a date
// or time that is no day or moment, a device name missing) is None.
ConflictCopyKind conflictCopyKind(const QString &fileName, const QString &candidate);

// The conflict copies of the file beside it, as full paths, sorted.
QStringList conflictCopiesBeside(const QString &path);

} // namespace mp
