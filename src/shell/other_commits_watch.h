#pragma once
// Notices, while the window is idle, that another program (a second window,
// a sync tool writing in place, a backup copied over the file) committed
// into the open notebook, and has the notebook tree show the file as it is
// now. Driven by the toolbar's state timer.

#include <QElapsedTimer>

namespace mp {
class TTreeFrameSide;
}

class TOtherCommitsWatch {
public:
    // Milliseconds at least between two checks (each is one PRAGMA).
    int IntervalMs = 500;

    void SetTree(mp::TTreeFrameSide *tree) { m_tree = tree; }
    // A tick of the state timer: checks once the interval has passed, while
    // no dialog, menu or earlier check is in the way.
    void Tick();

private:
    mp::TTreeFrameSide *m_tree = nullptr;
    QElapsedTimer m_sinceCheck;
    bool m_checking = false;       // events run during a long branch load
    bool m_refreshPending = false; // noticed, but the tree could not show it yet
};
