#include "shell/other_commits_watch.h"

#include "appearance/frame_sides.h"
#include "platform/failure.h"
#include "storage/u_dm.h"

#include <QApplication>
#include <QScopedValueRollback>

void TOtherCommitsWatch::Tick()
{
    if (!m_tree || !dm || m_checking)
        return;
    // Idle only: a dialog or a menu acts on the tree as it showed it.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return;
    if (m_sinceCheck.isValid() && m_sinceCheck.elapsed() < IntervalMs)
        return;
    m_sinceCheck.start();
    const QScopedValueRollback<bool> checking(m_checking, true);
    try {
        if (dm->Notebook().OtherProgramCommitted())
            m_refreshPending = true;
    } catch (const mp::Failure &) {
        // A file that is gone or locked: the next command says why.
        return;
    }
    if (m_refreshPending && m_tree->ShowOtherProgramsCommits())
        m_refreshPending = false;
}
