#pragma once
// The notebook the main window shows first: the one named on the command
// line when there is one, else the stored one. Only that one is loaded: a
// notebook given on the command line is not loaded a second time when it is
// also the stored one, and a stored notebook that another one replaces is
// not loaded at all.

#include <QString>

class TfrmMain;

namespace mp {

class StartupNotebook {
public:
    // Before the main window is built (which loads the stored notebook).
    explicit StartupNotebook(const QString &given);
    // Once the window is built: opens the given notebook as the open command
    // does; when that refuses it, the stored notebook is shown after all.
    void Open(TfrmMain &window);

private:
    QString m_given;  // empty: the stored notebook is the one to show
    QString m_stored; // as stored, when the given one takes its place
};

} // namespace mp
