/*
 * Answers D-Bus calls from tables that a test fills. The setters write properties and replies
 * under m_mutex, and handleMessage counts each call, copies the matching answer under the same
 * lock and sends it after unlocking. Setters and handler must build their keys in the same way, or
 * a stored answer is never found. The constructor joins the bus and quit() leaves it, called by
 * the test or else by the destructor.
 */
#include "fake_bus_service.h"

#include <QDBusVariant>

namespace {

const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

// An object path can't contain a space, so the joined key is unambiguous: "/a/b" and "x.Y" give
// "/a/b x.Y".
QString propertiesKey(const QString &path, const QString &interface)
{
    return path + QLatin1Char(' ') + interface;
}

} // namespace

// The connection is named after the bus name, and Qt hands back an existing connection for a name
// already in use, so two live fakes need different bus names.
FakeBusService::FakeBusService(const QString &busName, const QString &rootPath)
    : m_connectionName(QStringLiteral("fake-service-") + busName)
    , m_busName(busName)
    , m_rootPath(rootPath)
    , m_connection(QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_connectionName))
{
    // The object is registered before the name is claimed, so a client that sees the name appear
    // can call it at once. SubPath routes calls on paths below rootPath here as well.
    m_onBus = m_connection.registerVirtualObject(rootPath, this, QDBusConnection::SubPath)
        && m_connection.registerService(busName);
}

FakeBusService::~FakeBusService()
{
    quit();
}

void FakeBusService::quit()
{
    // Makes a second call harmless, as when the destructor runs after a test has already called
    // quit().
    if (!m_onBus)
        return;
    m_onBus = false;
    m_connection.unregisterService(m_busName);
    m_connection.unregisterObject(m_rootPath, QDBusConnection::UnregisterTree);
    QDBusConnection::disconnectFromBus(m_connectionName);
}

void FakeBusService::setProperty(
    const QString &path, const QString &interface, const QString &name, const QVariant &value, bool notify)
{
    {
        // The inner scope releases the lock before the signal goes out, so a client that reads
        // back at once finds the new value and no held mutex.
        QMutexLocker lock(&m_mutex);
        m_properties[propertiesKey(path, interface)].insert(name, value);
    }
    if (notify)
        sendSignal(path, kProperties, QStringLiteral("PropertiesChanged"),
            { interface, QVariantMap { { name, value } }, QStringList() });
}

void FakeBusService::setMethodReply(
    const QString &interface, const QString &member, const QVariantList &arguments)
{
    QMutexLocker lock(&m_mutex);
    m_replies.insert(interface + QLatin1Char('.') + member, arguments);
}

int FakeBusService::callCount(const QString &member) const
{
    QMutexLocker lock(&m_mutex);
    // Gives 0 for a member that was never called. Calls are counted by member name alone, whatever
    // their path or interface.
    return m_calls.value(member);
}

void FakeBusService::sendSignal(
    const QString &path, const QString &interface, const QString &name, const QVariantList &arguments)
{
    QDBusMessage signal = QDBusMessage::createSignal(path, interface, name);
    signal.setArguments(arguments);
    m_connection.send(signal);
}

QString FakeBusService::introspect(const QString &) const
{
    return {};
}

bool FakeBusService::handleMessage(const QDBusMessage &message, const QDBusConnection &connection)
{
    QMutexLocker lock(&m_mutex);
    // Counted before an answer is looked for, so calls that end in an error or go unhandled count
    // too.
    ++m_calls[message.member()];
    if (message.interface() == kProperties && !message.arguments().isEmpty()) {
        // An unknown path or interface gives an empty map: GetAll then answers with no properties,
        // and Get with an error.
        const QVariantMap properties
            = m_properties.value(propertiesKey(message.path(), message.arguments().constFirst().toString()));
        lock.unlock();
        if (message.member() == QLatin1String("GetAll")) {
            connection.send(message.createReply(QVariant(properties)));
            return true;
        }
        if (message.member() == QLatin1String("Get") && message.arguments().size() == 2) {
            const QString name = message.arguments().at(1).toString();
            if (!properties.contains(name)) {
                connection.send(
                    message.createErrorReply(QDBusError::InvalidArgs, QStringLiteral("no such property")));
                return true;
            }
            // Get is declared to return a variant, so the value is wrapped in QDBusVariant;
            // otherwise it would go out as its bare type.
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(properties.value(name)))));
            return true;
        }
        return false;
    }
    const auto reply = m_replies.constFind(message.interface() + QLatin1Char('.') + message.member());
    if (reply == m_replies.constEnd())
        return false;
    // Copied before unlocking, because the iterator points into a hash that a setter may change
    // afterwards.
    const QVariantList arguments = *reply;
    lock.unlock();
    connection.send(message.createReply(arguments));
    return true;
}
