#pragma once
// The notebook the main window shows first: the one named on the command
// line when there is one, else the stored one. Only that one is loaded: a
// notebook given on the command line is not loaded a second time when it is
// also the stored one, and a stored notebook that another one replaces is
// not loaded at all.

#include <QString>

#include <optional>

class TfrmMain;

namespace mp {

class StartupNotebook {
public:
    // Before the main window is built (which loads the stored notebook).
    explicit StartupNotebook(const QString &given);
    // Once the window is built: opens the given notebook as the open command
    // does; when that refuses it, the stored notebook is shown after all.
    // With `select`, the node of that row is then selected in the given
    // notebook, its branches opened. Returns why it could not be (the
    // notebook then stays at its usual place), empty when it was or when
    // none was asked for.
    QString Open(TfrmMain &window, std::optional<qint64> select = std::nullopt);

private:
    // Selects the row's node in the notebook shown; why not, when it cannot.
    QString Select(TfrmMain &window, qint64 row) const;

    QString m_named;  // the notebook named on the command line
    QString m_given;  // empty: the stored notebook is the one to show
    QString m_stored; // as stored, when the given one takes its place
};

} // namespace mp
