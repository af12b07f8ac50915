/*
 * ForSave proposes whether a save keeps the replaced body; handing the outcome to Saved restarts
 * the spacing only when a version was written.
 */
#include "storage/node_history.h"

#include <QStringList>

namespace mp {

VersionKeeping EditStretch::ForSave(const QDateTime &now, bool leavingEditMode) const
{
    VersionKeeping keeping;
    keeping.at = now;
    // After the clock is set back secsTo is negative; the last test stops auto-saves from waiting
    // until it catches up.
    keeping.keep = leavingEditMode || !m_lastKept.isValid() || m_lastKept.secsTo(now) >= AutoSaveVersionSpacingSecs
                   || now < m_lastKept;
    return keeping;
}

void EditStretch::Saved(const VersionKeeping &keeping)
{
    if (keeping.kept)
        m_lastKept = keeping.at;
}

QString firstShownLine(const QString &head)
{
    constexpr int Longest = 200;
    for (const QString &line : head.split(QLatin1Char('\n'))) {
        const QString shown = line.trimmed();
        if (!shown.isEmpty())
            return shown.left(Longest);
    }
    return QString();
}

} // namespace mp
