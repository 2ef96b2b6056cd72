#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

// Tells when the machine's power sources change, as UPower ("org.freedesktop.UPower") reports it on a bus:
// a device added or removed, or a property of a device or of UPower itself (such as OnBattery) changed.
// start() asks UPower for its devices once, which starts UPower when it is installed and not running; when
// that fails there is no change tracking, and one line is logged. Calls never block.
//
// Lives on the thread that created it; its signal is delivered there.
class UPowerChangeSource : public QObject
{
    Q_OBJECT

public:
    static const QString serviceName;

    explicit UPowerChangeSource(const QDBusConnection &bus, QObject *parent = nullptr);

    void start();

signals:
    void powerSourcesChanged();

private slots:
    void onDeviceListChanged(const QDBusMessage &signal);
    void onPropertiesChanged(
        const QString &interface, const QVariantMap &changed, const QStringList &invalidated);

private:
    QDBusConnection m_bus;
};
