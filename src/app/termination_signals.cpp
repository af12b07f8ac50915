/*
 * Carries signals into the Qt event loop through a pipe: the handler writes a byte, the notifier
 * wakes, and readSignal emits endRequested. Pipe and flag are file-wide because a handler receives
 * no object.
 */
#include "app/termination_signals.h"

#include <QSocketNotifier>

#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace mp {

namespace {

constexpr int HandledSignals[] = {SIGTERM, SIGHUP, SIGINT};

int s_pipe[2] = {-1, -1};
volatile std::sig_atomic_t s_received = 0;

extern "C" void onTerminationSignal(int number)
{
    if (s_received) {
        // The close the first signal started is still running (or was
        // refused): this one ends the program as it would have by default.
        std::signal(number, SIG_DFL);
        // The signal is blocked while its handler runs, so the raised one takes its default action
        // once this returns.
        std::raise(number);
        return;
    }
    s_received = 1;
    const char byte = char(number);
    const ssize_t written = ::write(s_pipe[1], &byte, 1);
    (void)written;
}

} // namespace

TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent)
{
    // Non-blocking, so a full pipe cannot stall the handler and readSignal's loop ends once the
    // pipe is empty.
    if (::pipe2(s_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_notifier = new QSocketNotifier(s_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readSignal);
    s_received = 0;
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    m_installed = true;
    // The call stands left of && so that the remaining handlers are still installed after one
    // fails.
    for (const int number : HandledSignals)
        m_installed = ::sigaction(number, &action, nullptr) == 0 && m_installed;
}

TerminationSignals::~TerminationSignals()
{
    // Handlers go before the pipe closes, or a late signal would write to a closed descriptor.
    for (const int number : HandledSignals)
        std::signal(number, SIG_DFL);
    delete m_notifier;
    for (int &fd : s_pipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

void TerminationSignals::readSignal()
{
    char byte = 0;
    while (::read(s_pipe[0], &byte, 1) == 1) {
    }
    emit endRequested();
}

} // namespace mp
