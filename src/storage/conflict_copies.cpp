/*
 * Recognises a sync tool's conflict copy by its name alone: for each tool, a regular expression is
 * built around the original file's stem and extension and matched against the neighbouring name.
 * Captured dates and times must also be real ones. The folder listing puts each name through the
 * same test, so both functions agree on what counts as a copy.
 */
#include "storage/conflict_copies.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTime>

namespace mp {

namespace {

struct NamePattern {
    ConflictCopyKind kind;
    const char *middle;   // between the stem and the extension; captures the date, then the time
    const char *dateForm; // as QDate::fromString reads it
};

// The tools insert their mark before the file's last extension.
constexpr NamePattern Patterns[] = {
    {ConflictCopyKind::Syncthing, R"(\.sync-conflict-(\d{8})-(\d{6})-[A-Za-z0-9]+)", "yyyyMMdd"},
    {ConflictCopyKind::Nextcloud, R"( \(conflicted copy (\d{4}-\d{2}-\d{2}) (\d{6})\))", "yyyy-MM-dd"},
    {ConflictCopyKind::Dropbox, R"( \([^()]*[^() ] conflicted copy (\d{4}-\d{2}-\d{2})\))", "yyyy-MM-dd"},
};

bool realMoment(const QRegularExpressionMatch &match, const char *dateForm)
{
    // Eight digits may still be no day: 20240231 fits the pattern but fails here.
    if (!QDate::fromString(match.captured(1), QLatin1String(dateForm)).isValid())
        return false;
    // The Dropbox pattern captures no time, so its last captured index is 1 and the date alone
    // decides.
    return match.lastCapturedIndex() < 2 || QTime::fromString(match.captured(2), QStringLiteral("HHmmss")).isValid();
}

} // namespace

ConflictCopyKind conflictCopyKind(const QString &fileName, const QString &candidate)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // A dot at index 0 starts no extension: ".notes" is all stem, while "a.tar.db" splits into
    // "a.tar" and ".db".
    const bool hasExtension = dot > 0;
    const QString stem = hasExtension ? fileName.left(dot) : fileName;
    const QString extension = hasExtension ? fileName.mid(dot) : QString();
    if (stem.isEmpty() || candidate == fileName)
        return ConflictCopyKind::None;
    for (const NamePattern &pattern : Patterns) {
        // Escaping keeps dots and brackets in the file's own name from acting as pattern syntax.
        const QRegularExpression name(QLatin1Char('^') + QRegularExpression::escape(stem)
                                      + QString::fromUtf8(pattern.middle) + QRegularExpression::escape(extension)
                                      + QLatin1Char('$'));
        const QRegularExpressionMatch match = name.match(candidate);
        if (match.hasMatch() && realMoment(match, pattern.dateForm))
            return pattern.kind;
    }
    return ConflictCopyKind::None;
}

QStringList conflictCopiesBeside(const QString &path)
{
    const QFileInfo file(path);
    const QDir folder = file.absoluteDir();
    QStringList copies;
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden, QDir::Name))
        if (conflictCopyKind(file.fileName(), name) != ConflictCopyKind::None)
            copies << folder.filePath(name);
    return copies;
}

} // namespace mp
