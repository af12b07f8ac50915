#include "app/startup_notebook.h"

#include "shell/u_form_main.h"
#include "shell/u_frame_Toolbar.h"
#include "storage/u_dm.h"

#include <QFileInfo>

namespace mp {

namespace {

bool sameFile(const QString &a, const QString &b)
{
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

} // namespace

StartupNotebook::StartupNotebook(const QString &given)
{
    if (trimmed(given).isEmpty())
        return;
    const QString stored = trimmed(dm->AppParams.DataBasePathName);
    if (sameFile(given, stored))
        return; // the window loads it as the stored one
    m_given = given;
    m_stored = dm->AppParams.DataBasePathName;
    // The window finds nothing stored; the open command stores the given one.
    dm->AppParams.DataBasePathName.clear();
}

void StartupNotebook::Open(TfrmMain &window)
{
    if (m_given.isEmpty())
        return;
    if (window.Toolbar->OpenDatabaseFile(m_given))
        return;
    // Refused (its message shown): the stored notebook, as a start without one.
    dm->AppParams.DataBasePathName = m_stored;
    const QString stored = trimmed(m_stored);
    if (!stored.isEmpty() && QFileInfo(stored).isFile())
        window.LoadRootNodes(stored);
}

} // namespace mp
