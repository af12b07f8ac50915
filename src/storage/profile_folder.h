#pragma once
// Where the parameter database's folder is. Profiles used to live under the
// home folder (~/brightloom/mintpage); they now live under the settings
// folder (~/.config/brightloom/mintpage). A profile found only at the old
// place is moved to the new one once, MPParam.DB and the demo copy together,
// or not at all: a move that fails leaves the old profile where it is, and
// the program keeps using it.

#include <QString>
#include <QStringList>

namespace mp {

inline const QString ParamDatabaseFileName = QStringLiteral("MPParam.DB");
inline const QString DemoCopyFileName = QStringLiteral("DEMO.db");

// The folder of one program's profile under `base`: brightloom/<program>.
QString profileFolderUnder(const QString &base, const QString &program);

struct SettledProfile {
    // The folder that holds (or is to hold) MPParam.DB.
    QString folder;
    // What was moved or why it was not, for standard error; empty when
    // there was nothing to move.
    QString notice;
    // When the demo copy moved: the spellings the stored notebook paths may
    // have of its old path, and its path now.
    QStringList demoOldPaths;
    QString demoNewPath;
};

// Chooses the profile folder, moving a profile found only at `oldFolder`
// into `newFolder`. Makes `newFolder` when it is used.
SettledProfile settleProfileFolder(const QString &oldFolder, const QString &newFolder);

} // namespace mp
