/*
 * Turns one boolean D-Bus signal into sleepChanged(). The static functions only describe signals;
 * the constructor subscribes to the one it is given, the slot forwards its argument and the
 * destructor unsubscribes. A description does not select a bus, so the caller must pass the system
 * bus for logind and the session bus for the screen savers.
 */
#include "kit/platform/dbus/dbus_sleep_signal_source.h"

#include "kit/log.h"

namespace kit {

namespace {

// Passed by name to qCInfo(), so the category is looked up when a message is logged, not during
// static initialisation.
const QLoggingCategory &log()
{
    return Log::category("EnergyEvents");
}

} // namespace

DBusSleepSignalSource::Signal DBusSleepSignalSource::logindPrepareForSleep()
{
    return { QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"),
        QStringLiteral("logind's PrepareForSleep on the system bus") };
}

DBusSleepSignalSource::Signal DBusSleepSignalSource::freedesktopScreenSaverActive()
{
    return { QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/org/freedesktop/ScreenSaver"),
        QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("ActiveChanged"),
        QStringLiteral("org.freedesktop.ScreenSaver's ActiveChanged on the session bus") };
}

DBusSleepSignalSource::Signal DBusSleepSignalSource::gnomeScreenSaverActive()
{
    return { QStringLiteral("org.gnome.ScreenSaver"), QStringLiteral("/org/gnome/ScreenSaver"),
        QStringLiteral("org.gnome.ScreenSaver"), QStringLiteral("ActiveChanged"),
        QStringLiteral("org.gnome.ScreenSaver's ActiveChanged on the session bus") };
}

DBusSleepSignalSource::DBusSleepSignalSource(QDBusConnection connection, Signal signal)
    : m_connection(std::move(connection))
    , m_signal(std::move(signal))
{
    if (!m_connection.isConnected()) {
        qCInfo(log) << "No bus for" << m_signal.description << "- that sleep goes unnoticed";
        return;
    }
    // The slot's bool must match the signal's argument type, or nothing is delivered. Success
    // means the subscription exists, not that the service is running.
    m_isListening = m_connection.connect(m_signal.service, m_signal.path, m_signal.interface, m_signal.name, this,
        SLOT(signalled(bool)));
    if (!m_isListening)
        qCInfo(log) << "Cannot listen to" << m_signal.description << "- that sleep goes unnoticed";
}

DBusSleepSignalSource::~DBusSleepSignalSource()
{
    // The arguments must repeat those of connect(), or the subscription is not found.
    if (m_isListening)
        m_connection.disconnect(m_signal.service, m_signal.path, m_signal.interface, m_signal.name, this,
            SLOT(signalled(bool)));
}

// logind sends true before the system suspends and false after it resumes; a screen saver sends
// true when it becomes active and false when it ends.
void DBusSleepSignalSource::signalled(bool asleep)
{
    emit sleepChanged(asleep);
}

} // namespace kit
