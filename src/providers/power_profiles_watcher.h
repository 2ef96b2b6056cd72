#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

// Follows the active profile of power-profiles-daemon ("net.hadess.PowerProfiles") on a bus: the power
// saver is on while the service is on the bus and its ActiveProfile is "power-saver". The service is not
// started for this; without it the power saver reads off. Calls never block.
//
// Lives on the thread that created it; its signal is delivered there.
class PowerProfilesWatcher : public QObject
{
    Q_OBJECT

public:
    static const QString serviceName;

    explicit PowerProfilesWatcher(const QDBusConnection &bus, QObject *parent = nullptr);

    // Subscribes to the service's coming and going and its profile changes, then reads the profile.
    void start();
    bool isPowerSaver() const { return m_isPowerSaver; }

signals:
    // Sent when isPowerSaver() changes.
    void powerSaverChanged(bool powerSaver);

private slots:
    void onOwnerChanged(const QString &name, const QString &oldOwner, const QString &newOwner);
    void onPropertiesChanged(
        const QString &interface, const QVariantMap &changed, const QStringList &invalidated);

private:
    void readActiveProfile();
    void setActiveProfile(const QString &profile);

    QDBusConnection m_bus;
    bool m_isPowerSaver = false;
    // Counts what set the profile; a read's answer older than a later change is dropped.
    quint64 m_generation = 0;
};
