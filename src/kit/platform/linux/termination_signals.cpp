/*
 * Carries termination signals into the Qt event loop: the signal handler writes one byte to a
 * socket pair, and the notifier on the other end drains it and runs the callback. The pair is
 * file-wide because a signal handler gets no context pointer, so only one object may be live at a
 * time.
 */
#include "kit/termination_signals.h"

#include "kit/log.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kit {

namespace {

int g_socket[2] = { -1, -1 };

void onTerminationSignal(int)
{
    // The interrupted code may be about to check errno, so the write must not change it.
    const int savedErrno = errno;
    const char byte = 1;
    // Non-blocking: when the socket is full, a wake-up is already pending.
    [[maybe_unused]] const auto written = ::write(g_socket[1], &byte, 1);
    errno = savedErrno;
}

void setHandler(const std::vector<int> &signalNumbers, void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : signalNumbers)
        ::sigaction(signal, &action, nullptr);
}

} // namespace

TerminationSignals::TerminationSignals(std::function<void()> onSignal, QObject *parent)
    : TerminationSignals({ SIGINT, SIGTERM }, std::move(onSignal), parent)
{
}

TerminationSignals::TerminationSignals(
    std::initializer_list<int> signalNumbers, std::function<void()> onSignal, QObject *parent)
    : QObject(parent)
    , m_signals(signalNumbers)
    , m_onSignal(std::move(onSignal))
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, g_socket) != 0) {
        qCWarning(Log::category("App")) << "no termination-signal socket:" << strerror(errno);
        return;
    }
    m_notifier = new QSocketNotifier(g_socket[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        char bytes[64];
        // Several signals may have queued bytes; draining them all yields one callback.
        while (::read(g_socket[0], bytes, sizeof bytes) > 0) { }
        if (m_onSignal)
            m_onSignal();
    });
    // Installed last, once the socket the handler writes to exists.
    setHandler(m_signals, onTerminationSignal);
}

TerminationSignals::~TerminationSignals()
{
    if (!m_notifier)
        return;
    // Default actions return before the sockets close, so no later signal writes to a closed
    // descriptor.
    setHandler(m_signals, SIG_DFL);
    delete m_notifier;
    ::close(g_socket[0]);
    ::close(g_socket[1]);
    g_socket[0] = g_socket[1] = -1;
}

} // namespace kit
