/*
 * Subscribes to three kinds of UPower signal and folds them into one signal without arguments, so
 * a receiver learns that something changed but not what. start() makes the subscriptions and then
 * sends a single asynchronous request, whose reply matters only when it is an error. The two slots
 * do the forwarding.
 */
#include "providers/upower_change_source.h"

#include "kit/log.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>

namespace {

const QString kPath = QStringLiteral("/org/freedesktop/UPower");
const QString kInterface = QStringLiteral("org.freedesktop.UPower");
const QString kDeviceInterface = QStringLiteral("org.freedesktop.UPower.Device");
const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

} // namespace

const QString UPowerChangeSource::serviceName = QStringLiteral("org.freedesktop.UPower");

UPowerChangeSource::UPowerChangeSource(const QDBusConnection &bus, QObject *parent)
    : QObject(parent)
    , m_bus(bus)
{
}

void UPowerChangeSource::start()
{
    // The device paths are not read: any change of the list is a change of the power sources.
    m_bus.connect(serviceName, kPath, kInterface, QStringLiteral("DeviceAdded"), this,
        SLOT(onDeviceListChanged(QDBusMessage)));
    m_bus.connect(serviceName, kPath, kInterface, QStringLiteral("DeviceRemoved"), this,
        SLOT(onDeviceListChanged(QDBusMessage)));
    // Any object of UPower's: the devices and UPower itself.
    m_bus.connect(serviceName, QString(), kPropertiesInterface, QStringLiteral("PropertiesChanged"), this,
        SLOT(onPropertiesChanged(QString, QVariantMap, QStringList)));

    // Sent after the subscriptions, so that a device added while UPower is still starting is
    // reported. The returned device list is dropped.
    const QDBusMessage enumerate
        = QDBusMessage::createMethodCall(serviceName, kPath, kInterface, QStringLiteral("EnumerateDevices"));
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(enumerate), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [](QDBusPendingCallWatcher *call) {
        // The watcher is still emitting finished here, so it is deleted later, from the event
        // loop.
        call->deleteLater();
        if (call->isError()) {
            qCInfo(kit::Log::category("PowerState"))
                << "UPower does not answer, power-source changes are not followed:" << call->error().name();
        }
    });
}

void UPowerChangeSource::onDeviceListChanged(const QDBusMessage &)
{
    emit powerSourcesChanged();
}

void UPowerChangeSource::onPropertiesChanged(
    const QString &interface, const QVariantMap &, const QStringList &)
{
    // The subscription matches every object path of the service, so the interface named in the
    // signal decides: a battery's properties come under the Device interface, OnBattery under
    // UPower's own, and others are ignored.
    if (interface == kDeviceInterface || interface == kInterface)
        emit powerSourcesChanged();
}
