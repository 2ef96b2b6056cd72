#pragma once

#include "kit/sleep_event_source.h"

#include <QDBusConnection>
#include <QString>

#include <memory>

namespace kit {

// A sleep source fed by one D-Bus signal with a single Bool argument (true: asleep), from one service
// only: the bus resolves the service's owner, so no other peer can send it. Without a connection it stays
// silent and says so once in the log. A service that is not running yet is heard once it starts.
class DBusSleepSignalSource : public SleepEventSource
{
    Q_OBJECT

public:
    struct Signal
    {
        QString service;
        QString path;
        QString interface;
        QString name;
        // For the log: what the source listens to.
        QString description;
    };

    // logind's PrepareForSleep on the system bus: the system's sleep.
    static Signal logindPrepareForSleep();
    // The desktop's screen saver, ActiveChanged on the session bus: the displays' sleep.
    static Signal freedesktopScreenSaverActive();
    static Signal gnomeScreenSaverActive();

    DBusSleepSignalSource(QDBusConnection connection, Signal signal);
    ~DBusSleepSignalSource() override;

    bool isListening() const { return m_isListening; }

private slots:
    void signalled(bool asleep);

private:
    QDBusConnection m_connection;
    Signal m_signal;
    bool m_isListening = false;
};

} // namespace kit
