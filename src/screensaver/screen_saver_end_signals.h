#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

// The saver's end notice, SIGTERM, SIGINT and SIGHUP, handled from the first line of main() to the
// process's end, so that no such signal ever ends the saver with the default action (status 143 or
// 130), which XScreenSaver counts as a hack's failure.
//
// install() puts a handler in place for good: it only counts the signal and writes a byte to a pipe (the
// async-signal-safe way to wake the event loop). While a Watch lives, its callback runs on the event
// loop for each burst of signals, with the signals received since the last call (those that came before
// the Watch, too). Before any Watch, a second signal ends the process at once with _exit(0), since a
// start that hangs would otherwise never end; after the last Watch, signals are only counted: the
// program is already ending and writes its settings first.
class ScreenSaverEndSignals
{
public:
    ScreenSaverEndSignals() = delete;

    // First thing in main(); a second call does nothing. Unblocks the three signals (a launcher may have
    // blocked them across exec, so that none arrives before the handler).
    static void install();

    class Watch final : public QObject
    {
    public:
        // `onSignals(count)`: the number of signals in the burst, at least one. On the main thread.
        explicit Watch(std::function<void(int count)> onSignals);
        ~Watch() override;

    private:
        std::function<void(int)> m_onSignals;
        QSocketNotifier *m_notifier = nullptr;
    };
};
