#pragma once

#include <QObject>

#include <functional>
#include <initializer_list>
#include <vector>

class QSocketNotifier;

namespace kit {

// Turns SIGINT and SIGTERM (or the signals given) into a call on the main thread's event loop. The signal handler only writes a
// byte to a socket the event loop watches (the one async-signal-safe way to wake it); it never blocks and
// keeps errno for the code it interrupted. One instance per process, on the main thread; destruction
// restores the default handlers.
class TerminationSignals : public QObject
{
public:
    // `onSignal` runs on the event loop once per burst of signals.
    explicit TerminationSignals(std::function<void()> onSignal, QObject *parent = nullptr);
    // The same for `signalNumbers` (SIGHUP too, say).
    TerminationSignals(std::initializer_list<int> signalNumbers, std::function<void()> onSignal, QObject *parent = nullptr);
    ~TerminationSignals() override;

    // False when the socket could not be made; no handler is installed then.
    bool isInstalled() const { return m_notifier != nullptr; }

private:
    std::vector<int> m_signals;
    std::function<void()> m_onSignal;
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace kit
