/*
 * Names, makes, lists and prunes a notebook's copies in a folder beside it. What is known about a
 * copy is held in its file name: a stem for the notebook, the date, for some kinds a time and
 * number, and an ending for the kind. CopiesOf takes these names apart again and RemoveOldCopies
 * relies on its order, so the naming and the parsing must change together.
 */
#include "storage/notebook_backup.h"

#include "platform/failure.h"
#include "platform/platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QVector>

#include <algorithm>
#include <tuple>

namespace mp {

namespace {

const QString DailyEnding = QStringLiteral(".backup-KX");
// Also ends with DailyEnding, so CopiesOf has to test for this one first.
const QString BinCopyEnding = QStringLiteral("-bin.backup-KX");
const QString MergeCopyEnding = QStringLiteral("-merge.backup-KX");

QString upToFirstDot(const QString &name)
{
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    return dot >= 0 ? name.left(dot) : name;
}

// An SQLite file, or one that cannot be read and so might be one: for the
// names, a notebook the program cannot see into counts as a notebook.
bool mayBeNotebook(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    // The literal's 15 characters and its closing zero byte make up the 16 compared; a shorter or
    // empty file does not match.
    return file.read(16) == QByteArray("SQLite format 3", 16);
}

// 31/12/99 becomes 31-12-99. CopiesOf passes its dates through here too, so both sides compare the
// same text.
QString fileNameDate(const QString &dateText)
{
    QString date = dateText;
    for (QChar &c : date) {
        if (c.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char('-');
    }
    return date;
}

} // namespace

QString NotebookBackup::BackupFolder(const QString &notebookPath)
{
    return QFileInfo(notebookPath).absolutePath() + QStringLiteral("/DBBackup");
}

// With the notebooks work.db and work.old.db side by side the stem "work" would fit both, so each
// uses its full file name and their copies stay apart. Another file is opened only once its name
// matches.
QString NotebookBackup::NameStem(const QString &notebookPath)
{
    const QFileInfo notebook(notebookPath);
    const QString name = notebook.fileName();
    const QString stem = upToFirstDot(name);
    const QDir folder = notebook.absoluteDir();
    const QStringList files = folder.entryList(QDir::Files | QDir::Hidden);
    for (const QString &other : files)
        if (other != name && upToFirstDot(other) == stem && mayBeNotebook(folder.filePath(other)))
            return name;
    return stem;
}

QString NotebookBackup::BackupFileName(const QString &notebookPath, const QString &dateText)
{
    return NameStem(notebookPath) + QLatin1Char('_') + fileNameDate(dateText) + DailyEnding;
}

namespace {

// A copy made before a command, named by the moment and what it is for.
QString momentCopyFileName(const QString &notebookPath, const QString &dateText, const QTime &time, int number,
                           const QString &ending)
{
    // The first copy of a second carries no number; CopiesOf reads a missing number as 1.
    const QString count = number > 1 ? QLatin1Char('-') + QString::number(number) : QString();
    return NotebookBackup::NameStem(notebookPath) + QLatin1Char('_') + fileNameDate(dateText) + QLatin1Char('_')
           + time.toString(QStringLiteral("HHmmss")) + count + ending;
}

CopyOutcome copyAtThisMoment(const QString &notebookPath, const Clock &clock, QString *backupPath,
                             const QString &ending)
{
    const QDateTime now = clock.now();
    const QDir folder(NotebookBackup::BackupFolder(notebookPath));
    QString target;
    // The empty target forces the first pass. If the name with the time 101500 is taken, the next
    // one tried has 101500-2, so a copy already there is not chosen as the target.
    for (int number = 1; target.isEmpty() || QFileInfo::exists(target); ++number)
        target = folder.filePath(
            momentCopyFileName(notebookPath, clock.shortDateText(now.date()), now.time(), number, ending));
    if (backupPath)
        *backupPath = target;
    return WriteConsistentCopy(notebookPath, target);
}

} // namespace

QString NotebookBackup::BinCopyFileName(const QString &notebookPath, const QString &dateText, const QTime &time,
                                        int number)
{
    return momentCopyFileName(notebookPath, dateText, time, number, BinCopyEnding);
}

CopyOutcome NotebookBackup::Copy(const QString &notebookPath, const Clock &clock, QString *backupPath)
{
    const QString target = BackupFolder(notebookPath) + QLatin1Char('/')
                           + BackupFileName(notebookPath, clock.shortDateText(clock.today()));
    if (backupPath)
        *backupPath = target;
    return WriteConsistentCopy(notebookPath, target);
}

CopyOutcome NotebookBackup::CopyBeforeEmptyingBin(const QString &notebookPath, const Clock &clock, QString *backupPath)
{
    return copyAtThisMoment(notebookPath, clock, backupPath, BinCopyEnding);
}

CopyOutcome NotebookBackup::CopyBeforeMerge(const QString &notebookPath, const Clock &clock, QString *backupPath)
{
    return copyAtThisMoment(notebookPath, clock, backupPath, MergeCopyEnding);
}

QString NotebookBackup::MoveIntoBackupFolder(const QString &notebookPath, const QString &filePath)
{
    const QString folder = BackupFolder(notebookPath);
    if (!QDir().mkpath(folder))
        throw Failure(QStringLiteral("cannot create the folder ") + folder);
    const QFileInfo file(filePath);
    QString target = folder + QLatin1Char('/') + file.fileName();
    // If plan.v1.db is taken, plan.v1-2.db is tried next, then plan.v1-3.db; a file without a
    // suffix gets no trailing dot.
    for (int number = 2; QFileInfo::exists(target); ++number)
        target = folder + QLatin1Char('/') + file.completeBaseName() + QLatin1Char('-') + QString::number(number)
                 + (file.suffix().isEmpty() ? QString() : QLatin1Char('.') + file.suffix());
    QFile moved(filePath);
    if (!moved.rename(target))
        throw Failure(QStringLiteral("%1: %2").arg(filePath, moved.errorString()));
    return target;
}

// Date texts are not parsed: the text of each day in the recognised years is built and looked up.
// A name whose date is not among them is skipped, and so is not removed by RemoveOldCopies.
QVector<NotebookBackup::DatedCopy> NotebookBackup::CopiesOf(const QString &notebookPath, const Clock &clock)
{
    const QString stem = NameStem(notebookPath) + QLatin1Char('_');
    // The day each date text stands for; the newest day wins a text that
    // several days share.
    QHash<QString, QDate> dayOfDate;
    const QDate today = clock.today();
    // Runs from the oldest day to today because insert replaces an earlier entry, which is how the
    // newest day wins.
    for (QDate day = today.addYears(-RecognisedYears); day <= today; day = day.addDays(1))
        dayOfDate.insert(fileNameDate(clock.shortDateText(day)), day);
    // The time is the last underscore with six digits: 31-12-99_101500-2 gives the date 31-12-99,
    // the time 10:15:00 and the number 2.
    static const QRegularExpression binCopy(QStringLiteral("^(.*)_(\\d{6})(?:-(\\d+))?$"));
    QVector<DatedCopy> copies;
    const QDir folder(BackupFolder(notebookPath));
    const QStringList files = folder.entryList(QDir::Files);
    for (const QString &name : files) {
        if (!name.startsWith(stem))
            continue;
        if (name.endsWith(BinCopyEnding)) {
            const QString middle = name.mid(stem.size(), name.size() - stem.size() - BinCopyEnding.size());
            const QRegularExpressionMatch match = binCopy.match(middle);
            if (match.hasMatch() && dayOfDate.contains(match.captured(1)))
                copies.append({folder.filePath(name), dayOfDate.value(match.captured(1)),
                               QTime::fromString(match.captured(2), QStringLiteral("HHmmss")),
                               match.captured(3).isEmpty() ? 1 : match.captured(3).toInt(), true});
        } else if (name.endsWith(DailyEnding)) {
            // A merge copy gets here too, but its time and "-merge" stay in the text, which then
            // matches no day, so merge copies are not listed.
            const QString date = name.mid(stem.size(), name.size() - stem.size() - DailyEnding.size());
            if (dayOfDate.contains(date))
                copies.append({folder.filePath(name), dayOfDate.value(date), QTime(), 1, false});
        }
    }
    // A daily copy is made on the last close of its day: after that day's
    // copies before emptying the bin.
    std::sort(copies.begin(), copies.end(), [](const DatedCopy &a, const DatedCopy &b) {
        const QTime aTime = a.binCopy ? a.time : QTime(23, 59, 59, 999);
        const QTime bTime = b.binCopy ? b.time : QTime(23, 59, 59, 999);
        // Compared with greater-than, so the newest comes first; within one second the higher
        // number does.
        return std::tie(a.day, aTime, a.number) > std::tie(b.day, bTime, b.number);
    });
    return copies;
}

QStringList NotebookBackup::RemoveOldCopies(const QString &notebookPath, int keep, const Clock &clock)
{
    // Zero or less removes nothing, rather than keeping no copies.
    if (keep <= 0)
        return {};
    QStringList removed;
    int daily = 0;
    int binCopies = 0;
    for (const DatedCopy &copy : CopiesOf(notebookPath, clock)) {
        // Each kind has its own count: with keep 3, five daily and two bin copies lose only the
        // two oldest daily ones.
        int &kept = copy.binCopy ? binCopies : daily;
        // A copy that cannot be deleted still counts but is left out of the returned list.
        if (++kept > keep && QFile::remove(copy.path))
            removed << copy.path;
    }
    return removed;
}

} // namespace mp
