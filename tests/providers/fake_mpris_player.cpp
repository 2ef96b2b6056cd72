/*
 * Acts as a media player on D-Bus from two property maps, m_root for the root interface and
 * m_player for the playback one. The setters store a value under m_mutex and then send the signal,
 * so a client that reads back on hearing it gets the new value. handleMessage serves property
 * reads and leaves the rest unhandled, playback commands included. After quit() the name is
 * released and isOnBus() is false.
 */
#include "fake_mpris_player.h"

#include <QDBusObjectPath>
#include <QDBusVariant>

namespace {

const QString kPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kRoot = QStringLiteral("org.mpris.MediaPlayer2");
const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");

} // namespace

// The name feeds three others: "foo" gives the bus name org.mpris.MediaPlayer2.foo, the connection
// fake-mpris-foo and the Identity "Fake foo". It must be valid within a bus name and differ
// between players alive at the same time.
FakeMprisPlayer::FakeMprisPlayer(const QString &name, const QString &desktopEntry)
    : m_connectionName(QStringLiteral("fake-mpris-") + name)
    , m_busName(QStringLiteral("org.mpris.MediaPlayer2.") + name)
    , m_connection(QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_connectionName))
{
    m_root.insert(QStringLiteral("Identity"), QStringLiteral("Fake ") + name);
    if (!desktopEntry.isEmpty())
        m_root.insert(QStringLiteral("DesktopEntry"), desktopEntry);
    // Filled without the lock, since no call can arrive before the object is registered below.
    m_player.insert(QStringLiteral("PlaybackStatus"), QStringLiteral("Stopped"));
    m_player.insert(QStringLiteral("Metadata"), QVariantMap());
    // qint64 makes this a 64-bit integer on the bus, the type MPRIS gives Position; a plain 0
    // would go out as 32 bits.
    m_player.insert(QStringLiteral("Position"), qint64(0));
    // The object comes first, so the player can already answer when its name appears. If that
    // fails, the name is not requested.
    m_onBus = m_connection.registerVirtualObject(kPath, this) && m_connection.registerService(m_busName);
}

FakeMprisPlayer::~FakeMprisPlayer()
{
    quit();
}

void FakeMprisPlayer::quit()
{
    // Lets the destructor call this again after a test has already quit the player.
    if (!m_onBus)
        return;
    m_onBus = false;
    // The connection closes only with its last handle; releasing the name is what others see.
    m_connection.unregisterService(m_busName);
    m_connection.unregisterObject(kPath);
    QDBusConnection::disconnectFromBus(m_connectionName);
}

void FakeMprisPlayer::setPlayerProperty(const QString &name, const QVariant &value)
{
    // QMutex is not recursive, so a caller must not already hold the lock.
    QMutexLocker lock(&m_mutex);
    m_player.insert(name, value);
}

void FakeMprisPlayer::setPlaybackStatus(const QString &status)
{
    setPlayerProperty(QStringLiteral("PlaybackStatus"), status);
    sendPropertiesChanged({ { QStringLiteral("PlaybackStatus"), status } });
}

void FakeMprisPlayer::setMetadata(const QString &title, const QStringList &artists, const QString &trackId,
    qint64 lengthMicroseconds, const QString &artUrl)
{
    // Replaces the whole map instead of merging, so a track set without artUrl loses the previous
    // track's art. trackId must be a valid object path, starting with a slash. The length is in
    // microseconds: three minutes is 180000000.
    QVariantMap metadata {
        { QStringLiteral("xesam:title"), title },
        { QStringLiteral("xesam:artist"), artists },
        { QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(trackId)) },
        { QStringLiteral("mpris:length"), lengthMicroseconds },
    };
    if (!artUrl.isEmpty())
        metadata.insert(QStringLiteral("mpris:artUrl"), artUrl);
    setPlayerProperty(QStringLiteral("Metadata"), metadata);
    sendPropertiesChanged({ { QStringLiteral("Metadata"), metadata } });
}

void FakeMprisPlayer::seek(qint64 microseconds)
{
    // Stored before Seeked is sent, so reading Position on the signal gives the new place. No
    // PropertiesChanged goes out for it.
    setPosition(microseconds);
    QDBusMessage signal = QDBusMessage::createSignal(kPath, kPlayer, QStringLiteral("Seeked"));
    signal << microseconds;
    m_connection.send(signal);
}

void FakeMprisPlayer::sendPropertiesChanged(const QVariantMap &changed)
{
    QDBusMessage signal = QDBusMessage::createSignal(kPath, kProperties, QStringLiteral("PropertiesChanged"));
    // The interface, the changed values and the invalidated names, here none. The interface is
    // fixed to the playback one because m_root does not change after construction.
    signal << kPlayer << changed << QStringList();
    m_connection.send(signal);
}

QString FakeMprisPlayer::introspect(const QString &) const
{
    return {};
}

bool FakeMprisPlayer::handleMessage(const QDBusMessage &message, const QDBusConnection &connection)
{
    if (message.interface() != kProperties || message.arguments().isEmpty())
        return false;
    const QString interface = message.arguments().constFirst().toString();
    QMutexLocker lock(&m_mutex);
    // Anything but the root interface gets the player's map, so a misspelt interface name is
    // answered and not refused. The copy lets the lock go before replying.
    const QVariantMap properties = interface == kRoot ? m_root : m_player;
    lock.unlock();
    if (message.member() == QLatin1String("GetAll")) {
        connection.send(message.createReply(QVariant(properties)));
        return true;
    }
    if (message.member() == QLatin1String("Get") && message.arguments().size() == 2) {
        const QString name = message.arguments().at(1).toString();
        // A missing property is answered with an error, as with DesktopEntry when the constructor
        // got an empty one.
        if (!properties.contains(name)) {
            connection.send(
                message.createErrorReply(QDBusError::InvalidArgs, QStringLiteral("no such property")));
            return true;
        }
        // Wrapped because Get returns a variant, while GetAll sends the map itself.
        connection.send(message.createReply(QVariant::fromValue(QDBusVariant(properties.value(name)))));
        return true;
    }
    return false;
}
