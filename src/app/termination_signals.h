#pragma once
// SIGTERM, SIGHUP and SIGINT (a logout, a shutdown, `kill`, Ctrl+C) reach
// the event loop as endRequested(), so that the program ends through its
// normal close. The handler only writes a byte into a pipe the event loop
// watches. A second such signal ends the program at once, the way the
// signal ends it by default: a close that hangs can always be cut short.

#include <QObject>

class QSocketNotifier;

namespace mp {

class TerminationSignals : public QObject {
    Q_OBJECT
public:
    // One instance at a time; it installs the handlers and restores the
    // default ones when it goes.
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals &) = delete;
    TerminationSignals &operator=(const TerminationSignals &) = delete;

    // False when the pipe or a handler could not be set up.
    bool installed() const { return m_installed; }

signals:
    void endRequested();

private:
    void readSignal();

    QSocketNotifier *m_notifier = nullptr;
    bool m_installed = false;
};

} // namespace mp
