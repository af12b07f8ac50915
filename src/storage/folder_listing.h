#pragma once
// A folder's entries as the file system holds them, for the folder import.
// Qt's own listing passes over names that are not UTF-8 and shows a folder
// it cannot open as empty; the import has to name everything it leaves out,
// so it lists folders through this instead.

#include <QString>
#include <QStringList>

namespace mp {

struct FolderListing {
    QStringList names;        // entries with UTF-8 names, sorted, without "." and ".."
    QStringList invalidNames; // the others, each byte that is not UTF-8 written as "\xNN"
    QString error;            // why the folder could not be read; empty when it was
};

FolderListing listFolder(const QString &path);

// Why the entry at `path` cannot even be looked at (the path is longer than
// the system allows, a folder on the way cannot be searched); empty when it
// can. A dangling link can be looked at.
QString entryError(const QString &path);

// A name's bytes as text, each byte that is not part of a UTF-8 character
// written as "\xNN".
QString shownName(const QByteArray &name);

} // namespace mp
