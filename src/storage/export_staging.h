#pragma once
// The hidden folder an export is built in, inside the target folder, before
// its entries move into the target: a failure leaves nothing half-written
// there. Every write is checked up to the disk (a full disk often reports
// only when buffered bytes are flushed), and a failure names the file by the
// path it was to have in the target.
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

    // Moves the top-level entries `names` into the target; when one cannot
    // move, those moved before are removed again and mp::Failure is thrown.
    void moveIntoTarget(const QStringList &names);

    // Whether `name` is a staging folder name as this class makes them.
    static bool isStagingName(const QString &name);

private:
    void lock();
    QString targetPath(const QString &relative) const;
    QString stagingPath(const QString &relative) const;

    QString m_target;
    QTemporaryDir m_folder;
    int m_lock = -1; // descriptor holding the lock
};

} // namespace mp
