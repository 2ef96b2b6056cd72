#include "screensaver/screen_saver_end_signals.h"

#include "kit/log.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

enum Phase : int { starting, watched, ending };

int g_pipe[2] = { -1, -1 };
volatile sig_atomic_t g_phase = starting;
volatile sig_atomic_t g_unwatched = 0;

void onEndSignal(int)
{
    const int savedErrno = errno;
    if (g_phase == starting)
        g_unwatched = g_unwatched + 1;
    if (g_phase == starting && g_unwatched >= 2) {
        static const char text[] = "tovira-saver: ended by a second signal while starting, status 0\n";
        [[maybe_unused]] const auto written = ::write(STDERR_FILENO, text, sizeof text - 1);
        ::_exit(0);
    }
    // Non-blocking: when the pipe is full, the loop has bytes enough to read.
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(g_pipe[1], &byte, 1);
    errno = savedErrno;
}

} // namespace

void ScreenSaverEndSignals::install()
{
    if (g_pipe[0] >= 0)
        return;
    if (::pipe2(g_pipe, O_NONBLOCK | O_CLOEXEC) != 0) {
        // The handler still keeps the signals from ending the process; only the wake-up is lost.
        g_pipe[0] = g_pipe[1] = -1;
    }
    struct sigaction action = {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigset_t handled;
    sigemptyset(&handled);
    for (const int signal : { SIGTERM, SIGINT, SIGHUP }) {
        ::sigaction(signal, &action, nullptr);
        sigaddset(&handled, signal);
    }
    // A launcher may hold them blocked across exec so that none comes before this handler; one that
    // came meanwhile is delivered now, to the handler.
    ::pthread_sigmask(SIG_UNBLOCK, &handled, nullptr);
}

ScreenSaverEndSignals::Watch::Watch(std::function<void(int count)> onSignals)
    : m_onSignals(std::move(onSignals))
{
    install();
    g_phase = watched;
    if (g_pipe[0] < 0) {
        qCWarning(kit::Log::category("ScreenSaver")) << "no pipe for the end signals:" << strerror(errno);
        return;
    }
    // Bytes written before the watch make the pipe readable at once.
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        int count = 0;
        char bytes[64];
        for (ssize_t got; (got = ::read(g_pipe[0], bytes, sizeof bytes)) > 0;)
            count += int(got);
        if (count > 0 && m_onSignals)
            m_onSignals(count);
    });
}

ScreenSaverEndSignals::Watch::~Watch()
{
    g_phase = ending;
}
