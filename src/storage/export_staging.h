#pragma once
// The hidden folder an export is built in, inside the target folder, before
// its entries move into the target: a failure leaves nothing half-written
// there. Every write is checked as it is made, and a failure names the file
// by the path it was to have in the target; when all are written, one sync
// of the file system takes them to the disk (a sync per file made an export
// of thousands of files wait for the disk thousands of times), and what
// that sync reports fails the export before anything moves into place.
//
// While an export runs it holds a lock on the file ".export-lock" in its
// folder. A folder named as ours whose lock nobody holds is what a killed
// export left behind; the next export into the same target removes it.
// Anything else in the target, hidden or not, is never touched.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace mp {

class ExportStaging {
public:
    // Removes stale folders of killed exports from `targetFolder` (an
    // existing folder, absolute) and creates this export's own. Throws
    // mp::Failure.
    explicit ExportStaging(const QString &targetFolder);
    // Removes the folder with whatever is still in it.
    ~ExportStaging();
    ExportStaging(const ExportStaging &) = delete;
    ExportStaging &operator=(const ExportStaging &) = delete;

    // `relative` is a path below the staging folder ("a/b.txt"). Both throw
    // mp::Failure naming the path in the target.
    void makeFolder(const QString &relative);
    void writeFile(const QString &relative, const QByteArray &bytes);

    // Whether two names that differ only in letter case are two files here.
    bool namesCaseSensitive() const;

    // Takes everything written so far to the disk. Throws mp::Failure.
    void makeDurable();

    // Moves the top-level entries `names` into the target, then the file
    // `replacing` (when given) over the target's file of that name; when one
    // cannot move, those moved before are removed again and mp::Failure is
    // thrown. The moves themselves are taken to the disk.
    void moveIntoTarget(const QStringList &names, const QString &replacing = QString());

    // Whether `name` is a staging folder name as this class makes them.
    static bool isStagingName(const QString &name);

private:
    void lock();
    QString targetPath(const QString &relative) const;
    QString stagingPath(const QString &relative) const;

    QString m_target;
    QTemporaryDir m_folder;
    int m_lock = -1;   // descriptor holding the lock
    int m_synced = -1; // the staging folder, open from the start so its sync reports every failed write-back
};

} // namespace mp
