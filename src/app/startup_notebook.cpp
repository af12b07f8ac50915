/*
 * Settles which notebook a start shows and selects a requested row in it. The constructor must run
 * before the window is built, because it blanks the stored path in dm's settings so that the
 * window's own load finds nothing. Open later works from the paths kept here, and hands back
 * failures to select as text.
 */
#include "app/startup_notebook.h"

#include "shell/u_form_main.h"
#include "shell/u_frame_Toolbar.h"
#include "platform/failure.h"
#include "storage/u_dm.h"
#include "tree/u_Frame_Dir_Sturcture.h"

#include <QFileInfo>

namespace mp {

namespace {

bool sameFile(const QString &a, const QString &b)
{
    // The canonical path is empty for a file that does not exist, so two missing files never count
    // as the same; relative paths and symbolic links are resolved first.
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

} // namespace

StartupNotebook::StartupNotebook(const QString &given)
{
    if (trimmed(given).isEmpty())
        return;
    m_named = given;
    const QString stored = trimmed(dm->AppParams.DataBasePathName);
    if (sameFile(given, stored))
        return; // the window loads it as the stored one
    // Set only when the stored path gets cleared, so a non-empty value tells Open that it has to
    // open or restore something.
    m_given = given;
    m_stored = dm->AppParams.DataBasePathName;
    // The window finds nothing stored; the open command stores the given one.
    dm->AppParams.DataBasePathName.clear();
}

QString StartupNotebook::Open(TfrmMain &window, std::optional<qint64> select)
{
    if (!m_given.isEmpty() && !window.Toolbar->OpenDatabaseFile(m_given)) {
        // Refused (its message shown): the stored notebook, as a start without one.
        dm->AppParams.DataBasePathName = m_stored;
        const QString stored = trimmed(m_stored);
        if (!stored.isEmpty() && QFileInfo(stored).isFile())
            window.LoadRootNodes(stored);
        return select ? QStringLiteral("--select %1: the notebook %2 was not opened").arg(*select).arg(m_named)
                      : QString();
    }
    if (!select)
        return QString();
    // Row ids belong to one notebook: in another, the same number could select an unrelated node.
    if (m_named.isEmpty() || !sameFile(m_named, dm->NotebookPath()))
        return QStringLiteral("--select %1: the notebook %2 was not opened").arg(*select).arg(m_named);
    return Select(window, *select);
}

QString StartupNotebook::Select(TfrmMain &window, qint64 row) const
{
    const QString usual = QStringLiteral("; the notebook is shown at its usual place");
    QVector<RowId> path;
    try {
        path = dm->Notebook().PathIds(row);
    } catch (const Failure &failure) {
        return QStringLiteral("--select %1: %2").arg(row).arg(failure.message()) + usual;
    }
    // An empty path means no such row, while a failed read arrives as a Failure above.
    if (path.isEmpty())
        return QStringLiteral("--select %1: the notebook %2 has no node with that row id").arg(row).arg(m_named)
               + usual;
    if (!window.DirAndSearch->RevealNode(path))
        return QStringLiteral("--select %1: the node cannot be shown in the tree").arg(row) + usual;
    return QString();
}

} // namespace mp
