#pragma once
// The side file a branch export writes into every folder it makes, naming
// the node each entry was written from. A file name alone cannot carry it
// all: a title may hold "/" or be longer than a name may be, the export may
// have added an extension, the stored syntax may be one the catalogue does
// not know (or NULL), and an empty file may stand for an empty or a NULL
// body. The folder import takes what the side file says for the entries it
// names, and every other entry (and every folder without a side file) as a
// plain file by its own name.
//
// The entry "." describes the folder itself, so a folder imported on its own
// gets its node's title back.

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>

namespace mp {

struct ExportedNode {
    QVariant title;  // as stored; null for NULL
    QVariant syntax; // as stored; null for NULL
    bool nullBody = false;
};

class ExportManifest {
public:
    // The side file's name; hidden, so plain folder listings pass over it.
    static const QString FileName;
    static const QString SelfEntry; // "."

    // A side file larger than this is not ours (ours name a folder's entries).
    static constexpr qint64 SizeLimit = 16 * 1024 * 1024;

    // The side file of `folder`; empty when it has none or one that cannot be
    // read. Only a regular file up to SizeLimit is read: a pipe there would
    // block the read for ever and a device such as /dev/zero never ends.
    // Entries that are not shaped as ours are passed over.
    static ExportManifest readFrom(const QString &folder);
    // Why a side file that is there was not taken (not a regular file, too
    // large); empty when it was read, or there is none.
    const QString &refusedBecause() const { return m_refusedBecause; }

    void add(const QString &name, const ExportedNode &node) { m_entries.insert(name, node); }
    // The node written as `name`; null when the side file does not name it.
    const ExportedNode *find(const QString &name) const;
    // Takes every entry of `other`, in place of its own of the same name.
    void merge(const ExportManifest &other);
    // Forgets every entry except `names` and the folder's own.
    void keepOnly(const QSet<QString> &names);
    bool isEmpty() const { return m_entries.isEmpty(); }

    QByteArray toJson() const;

private:
    QHash<QString, ExportedNode> m_entries;
    QString m_refusedBecause;
};

} // namespace mp
