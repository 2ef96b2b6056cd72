/*
 * Turns the daemon's ActiveProfile property into one flag and a change signal. start() subscribes
 * before it reads, so a change that comes while the read is under way is not missed. Read answers,
 * property signals and the loss of the service meet in setActiveProfile(), and a shared generation
 * counter drops answers that something newer has overtaken.
 */
#include "providers/power_profiles_watcher.h"

#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

namespace {

const QString kPath = QStringLiteral("/net/hadess/PowerProfiles");
const QString kInterface = QStringLiteral("net.hadess.PowerProfiles");
const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kActiveProfile = QStringLiteral("ActiveProfile");

} // namespace

const QString PowerProfilesWatcher::serviceName = QStringLiteral("net.hadess.PowerProfiles");

PowerProfilesWatcher::PowerProfilesWatcher(const QDBusConnection &bus, QObject *parent)
    : QObject(parent)
    , m_bus(bus)
{
}

void PowerProfilesWatcher::start()
{
    // Only this name's changes reach the process (an arg0 match), not every client's coming and going.
    auto *owner = new QDBusServiceWatcher(serviceName, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(owner, &QDBusServiceWatcher::serviceOwnerChanged, this, &PowerProfilesWatcher::onOwnerChanged);
    m_bus.connect(serviceName, kPath, kPropertiesInterface, QStringLiteral("PropertiesChanged"), this,
        SLOT(onPropertiesChanged(QString, QVariantMap, QStringList)));
    readActiveProfile();
}

void PowerProfilesWatcher::readActiveProfile()
{
    QDBusMessage get
        = QDBusMessage::createMethodCall(serviceName, kPath, kPropertiesInterface, QStringLiteral("Get"));
    get << kInterface << kActiveProfile;
    // Only while the service runs: asking must not start it.
    get.setAutoStartService(false);
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(get), this);
    // With m_generation at 4 this read carries 5; a later read, a signalled profile or the loss of
    // the service moves the counter to 6, and the answer is dropped.
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
        [this, generation = ++m_generation](QDBusPendingCallWatcher *call) {
            call->deleteLater();
            if (generation != m_generation)
                return;
            // An error reply leaves the text empty, which reads as off.
            const QDBusMessage reply = call->reply();
            QString profile;
            if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
                profile = reply.arguments().constFirst().value<QDBusVariant>().variant().toString();
            setActiveProfile(profile);
        });
}

void PowerProfilesWatcher::setActiveProfile(const QString &profile)
{
    // Any name but this one counts as off, so a move between two other profiles emits nothing.
    const bool powerSaver = profile == QLatin1String("power-saver");
    if (powerSaver == m_isPowerSaver)
        return;
    m_isPowerSaver = powerSaver;
    emit powerSaverChanged(powerSaver);
}

void PowerProfilesWatcher::onOwnerChanged(const QString &, const QString &, const QString &newOwner)
{
    if (newOwner.isEmpty()) {
        // Outdates a read under way, whose late answer could turn the flag back on after the
        // service has gone.
        ++m_generation;
        setActiveProfile(QString());
        return;
    }
    readActiveProfile();
}

void PowerProfilesWatcher::onPropertiesChanged(
    const QString &interface, const QVariantMap &changed, const QStringList &invalidated)
{
    if (interface != kInterface)
        return;
    if (changed.contains(kActiveProfile)) {
        ++m_generation;
        setActiveProfile(changed.value(kActiveProfile).toString());
    } else if (invalidated.contains(kActiveProfile)) {
        // The signal names the property as changed without its value, so it is fetched.
        readActiveProfile();
    }
}
