#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QHash>
#include <QMutex>
#include <QVariantList>
#include <QVariantMap>

// A system service stood in for on the test's private bus: a connection of its own holding `busName`,
// serving every object under `rootPath`. It answers Properties.Get and GetAll from the properties the test
// sets and other methods from the answers the test gives (counting the calls), and sends signals as the
// real service would.
class FakeBusService : public QDBusVirtualObject
{
public:
    FakeBusService(const QString &busName, const QString &rootPath);
    ~FakeBusService() override;

    bool isOnBus() const { return m_onBus; }

    // Sets a property; with `notify`, sends PropertiesChanged for it.
    void setProperty(const QString &path, const QString &interface, const QString &name,
        const QVariant &value, bool notify = true);
    // The arguments of the answer to `interface`.`member` on any object.
    void setMethodReply(const QString &interface, const QString &member, const QVariantList &arguments);
    int callCount(const QString &member) const;
    void sendSignal(
        const QString &path, const QString &interface, const QString &name, const QVariantList &arguments);
    // Leaves the bus, as a service that stops.
    void quit();

    QString introspect(const QString &path) const override;
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override;

private:
    QString m_connectionName;
    QString m_busName;
    QString m_rootPath;
    QDBusConnection m_connection;
    // Calls may be answered on the bus's own thread.
    mutable QMutex m_mutex;
    QHash<QString, QVariantMap> m_properties; // by path + " " + interface
    QHash<QString, QVariantList> m_replies; // by interface + "." + member
    QHash<QString, int> m_calls; // by member
    bool m_onBus = false;
};
