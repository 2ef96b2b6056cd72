#include "app/single_instance.h"

#include "kit/log.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QDir>

#include <unistd.h>

namespace {

const QLoggingCategory &logCategory()
{
    return kit::Log::category("App");
}

const QString interfaceName = QStringLiteral("quenbar.Tovira");
const QString reopenMethod = QStringLiteral("Reopen");

} // namespace

// The object served on the bus: one method, Reopen, without arguments or result.
class SingleInstance::ReopenService : public QDBusVirtualObject
{
public:
    explicit ReopenService(SingleInstance &owner)
        : m_owner(owner)
    {
    }

    QString introspect(const QString &) const override
    {
        return QStringLiteral("<interface name=\"%1\"><method name=\"%2\"/></interface>")
            .arg(interfaceName, reopenMethod);
    }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        if (message.type() != QDBusMessage::MethodCallMessage || message.member() != reopenMethod
            || (!message.interface().isEmpty() && message.interface() != interfaceName))
            return false;
        connection.send(message.createReply());
        if (m_owner.onReopen)
            m_owner.onReopen();
        return true;
    }

private:
    SingleInstance &m_owner;
};

SingleInstance::SingleInstance(const QString &serviceName, const QString &lockDirectory)
    : m_serviceName(serviceName.isEmpty() ? QString::fromLatin1(defaultServiceName) : serviceName)
    , m_lockDirectory(lockDirectory)
{
    m_lockName = m_serviceName;
    if (m_lockDirectory.isEmpty())
        m_lockDirectory = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (m_lockDirectory.isEmpty()) {
        // A folder every user shares: the name says whose lock it is, so no one else can hold ours.
        m_lockDirectory = QDir::tempPath();
        m_lockName += QStringLiteral("-%1").arg(getuid());
    }
}

SingleInstance::~SingleInstance()
{
    if (m_ownsName) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        bus.unregisterObject(QString::fromLatin1(objectPath));
        bus.unregisterService(m_serviceName);
    }
}

SingleInstance::Role SingleInstance::claim()
{
    m_role = QDBusConnection::sessionBus().isConnected() ? claimBus() : claimLockFile();
    return m_role;
}

SingleInstance::Role SingleInstance::claimBus()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QString path = QString::fromLatin1(objectPath);
    // Twice: the owner may quit between a failed claim and the call that follows it.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (bus.registerService(m_serviceName)) {
            m_service = std::make_unique<ReopenService>(*this);
            if (!bus.registerVirtualObject(path, m_service.get()))
                qCWarning(logCategory()) << "could not serve" << path << "on the session bus";
            m_ownsName = true;
            return Role::primary;
        }
        const QDBusMessage call
            = QDBusMessage::createMethodCall(m_serviceName, path, interfaceName, reopenMethod);
        const QDBusMessage reply = bus.call(call, QDBus::Block, 5000);
        if (reply.type() == QDBusMessage::ReplyMessage)
            return Role::secondary;
        qCWarning(logCategory()) << "the running instance did not answer Reopen:" << reply.errorMessage();
    }
    // The name is held by something that does not answer: do not lock the user out of the app.
    return Role::failed;
}

SingleInstance::Role SingleInstance::claimLockFile()
{
    m_lock
        = std::make_unique<QLockFile>(QDir(m_lockDirectory).filePath(m_lockName + QStringLiteral(".lock")));
    // The lock of a process that died is taken over; a live holder's never goes stale, however old.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0))
        return Role::primary;
    if (m_lock->error() == QLockFile::LockFailedError)
        return Role::secondary;
    qCWarning(logCategory()) << "could not create the instance lock in" << m_lockDirectory;
    return Role::failed;
}
