/*
 * Keeps the state of a bus's players current through signals and asynchronous calls, without
 * blocking. m_owners maps a player's bus name to the unique name behind it and m_players holds its
 * state; addPlayer and removePlayer change the two together. A player is read as a whole first,
 * then updated from its signals, with another read where a signal lacks a value. Names listed at
 * the start wait in m_startReadsPending, which decides when ready is emitted.
 */
#include "providers/mpris_player_watcher.h"

#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace {

const QString kBusService = QStringLiteral("org.freedesktop.DBus");
const QString kBusPath = QStringLiteral("/org/freedesktop/DBus");
const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

} // namespace

MprisPlayerWatcher::MprisPlayerWatcher(const QDBusConnection &bus, QObject *parent)
    : QObject(parent)
    , m_bus(bus)
{
}

void MprisPlayerWatcher::start()
{
    // Subscribed before the names are listed, so a player that comes up in between is announced
    // rather than missed.
    m_bus.connect(kBusService, kBusPath, kBusService, QStringLiteral("NameOwnerChanged"), this,
        SLOT(onNameOwnerChanged(QString, QString, QString)));
    // Any sender: signals come from the players' unique names, mapped back through m_owners.
    m_bus.connect(QString(), MprisPlayerState::objectPath, kPropertiesInterface,
        QStringLiteral("PropertiesChanged"), this,
        SLOT(onPropertiesChanged(QString, QVariantMap, QStringList, QDBusMessage)));
    m_bus.connect(QString(), MprisPlayerState::objectPath, MprisPlayerState::playerInterface,
        QStringLiteral("Seeked"), this, SLOT(onSeeked(qlonglong, QDBusMessage)));

    const QDBusMessage listNames
        = QDBusMessage::createMethodCall(kBusService, kBusPath, kBusService, QStringLiteral("ListNames"));
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(listNames), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *call) {
        call->deleteLater();
        QStringList names;
        // A failed listing leaves the names empty: the start then counts as done, and later
        // players still come in through NameOwnerChanged.
        if (call->reply().type() == QDBusMessage::ReplyMessage && !call->reply().arguments().isEmpty())
            names = call->reply().arguments().constFirst().toStringList();
        for (const QString &name : std::as_const(names)) {
            if (MprisPlayerState::isPlayerBusName(name))
                m_startReadsPending.insert(name);
        }
        m_listed = true;
        for (const QString &name : QSet<QString>(m_startReadsPending)) {
            // Signals carry the sender's unique name, such as ":1.42", so the owner must be known
            // before they can be matched to this player.
            QDBusMessage getOwner = QDBusMessage::createMethodCall(
                kBusService, kBusPath, kBusService, QStringLiteral("GetNameOwner"));
            getOwner << name;
            auto *ownerCall = new QDBusPendingCallWatcher(m_bus.asyncCall(getOwner), this);
            connect(ownerCall, &QDBusPendingCallWatcher::finished, this,
                [this, name](QDBusPendingCallWatcher *reply) {
                    reply->deleteLater();
                    const QDBusMessage answer = reply->reply();
                    if (answer.type() == QDBusMessage::ReplyMessage && !answer.arguments().isEmpty())
                        addPlayer(name, answer.arguments().constFirst().toString(), true);
                    else
                        settleStartRead(name);
                });
        }
        // The empty name takes nothing off the set. The call serves a list without players, where
        // no later reply would bring about ready.
        settleStartRead(QString());
    });
}

// Takes a name off the start set and emits ready when nothing is left to wait for. m_listed is
// needed because the set is also empty before the listing has answered, and m_ready keeps the
// signal to one emission. A name not in the set does no harm, so later reads may end here too.
void MprisPlayerWatcher::settleStartRead(const QString &busName)
{
    m_startReadsPending.remove(busName);
    if (m_ready || !m_listed || !m_startReadsPending.isEmpty())
        return;
    m_ready = true;
    emit ready();
}

void MprisPlayerWatcher::onNameOwnerChanged(const QString &name, const QString &, const QString &newOwner)
{
    if (!MprisPlayerState::isPlayerBusName(name))
        return;
    if (newOwner.isEmpty())
        removePlayer(name);
    else
        addPlayer(name, newOwner, false);
}

void MprisPlayerWatcher::addPlayer(const QString &busName, const QString &owner, bool listedAtStart)
{
    if (m_owners.value(busName) == owner)
        return; // listed at start and announced as well: it is read once
    if (m_players.contains(busName))
        removePlayer(busName);
    // Entered before readAll, because callPlayer notes the owner at the time of the call.
    m_owners.insert(busName, owner);
    MprisPlayerState player;
    player.busName = busName;
    m_players.insert(busName, player);
    readAll(busName, listedAtStart);
}

void MprisPlayerWatcher::removePlayer(const QString &busName)
{
    // Both tables drop the player before the signal, so a listener that looks at players() no
    // longer finds it.
    m_owners.remove(busName);
    if (m_players.remove(busName) > 0)
        emit playerRemoved(busName);
    // A player that left before answering still settles the start.
    settleStartRead(busName);
}

// A reply counts only for the owner that was asked. If ":1.5" was asked and ":1.9" holds the name
// when the answer comes, onReply is not run. The check of m_players lets the handlers use
// operator[] without creating an entry. Error replies do reach onReply.
void MprisPlayerWatcher::callPlayer(const QString &busName, const QString &method,
    const QVariantList &arguments, std::function<void(const QDBusMessage &)> onReply)
{
    QDBusMessage message
        = QDBusMessage::createMethodCall(busName, MprisPlayerState::objectPath, kPropertiesInterface, method);
    message.setArguments(arguments);
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(message), this);
    const QString owner = m_owners.value(busName);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
        [this, busName, owner, onReply = std::move(onReply)](QDBusPendingCallWatcher *call) {
            call->deleteLater();
            if (m_owners.value(busName) == owner && m_players.contains(busName))
                onReply(call->reply());
        });
}

void MprisPlayerWatcher::readAll(const QString &busName, bool firstRead)
{
    // Root first, so the report that follows the player's read carries its desktop entry.
    callPlayer(busName, QStringLiteral("GetAll"), { MprisPlayerState::rootInterface },
        [this, busName](const QDBusMessage &reply) {
            m_players[busName].applyRootProperties(MprisPlayerState::propertiesOfReply(reply));
        });
    // Reports and settles even after an error, when the map is empty: a player that fails to
    // answer must not hold back ready.
    callPlayer(busName, QStringLiteral("GetAll"), { MprisPlayerState::playerInterface },
        [this, busName, firstRead](const QDBusMessage &reply) {
            m_players[busName].applyPlayerProperties(
                MprisPlayerState::propertiesOfReply(reply), QDateTime::currentDateTimeUtc());
            emit playerChanged(busName, firstRead);
            settleStartRead(busName);
        });
}

void MprisPlayerWatcher::readPosition(const QString &busName)
{
    callPlayer(busName, QStringLiteral("Get"),
        { MprisPlayerState::playerInterface, QStringLiteral("Position") },
        [this, busName](const QDBusMessage &reply) {
            MprisPlayerState &player = m_players[busName];
            if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
                player.applyPlayerProperties(
                    { { QStringLiteral("Position"), reply.arguments().constFirst() } },
                    QDateTime::currentDateTimeUtc());
            } else {
                // A player without a position: the old one belongs to another state.
                player.positionMicroseconds = -1;
                player.positionReadAt = QDateTime();
            }
            // Sent after a failure too, since onPropertiesChanged leaves the report of its own
            // changes to this reply.
            emit playerChanged(busName, false);
        });
}

QString MprisPlayerWatcher::busNameOfSender(const QString &sender) const
{
    for (auto it = m_owners.cbegin(); it != m_owners.cend(); ++it) {
        if (it.value() == sender)
            return it.key();
    }
    return {};
}

void MprisPlayerWatcher::onPropertiesChanged(const QString &interface, const QVariantMap &changed,
    const QStringList &invalidated, const QDBusMessage &message)
{
    const QString busName = busNameOfSender(message.service());
    if (busName.isEmpty())
        return;
    // Invalidated properties are named without their new values, so the player is read again in
    // full; that read covers the values in changed as well.
    if (!invalidated.isEmpty()) {
        readAll(busName, false);
        return;
    }
    // A name found in m_owners has an entry in m_players too, so operator[] adds none here.
    MprisPlayerState &player = m_players[busName];
    if (interface == MprisPlayerState::rootInterface) {
        player.applyRootProperties(changed);
        emit playerChanged(busName, false);
        return;
    }
    if (interface != MprisPlayerState::playerInterface)
        return;
    player.applyPlayerProperties(changed, QDateTime::currentDateTimeUtc());
    // A new status or track makes the stored position stale. When a player goes from Playing to
    // Paused and sends no Position, it is asked for first, and one report with both goes out after
    // the reply. Other changes are reported at once.
    const bool positionMoved
        = changed.contains(QStringLiteral("PlaybackStatus")) || changed.contains(QStringLiteral("Metadata"));
    if (positionMoved && !changed.contains(QStringLiteral("Position")))
        readPosition(busName);
    else
        emit playerChanged(busName, false);
}

void MprisPlayerWatcher::onSeeked(qlonglong position, const QDBusMessage &message)
{
    const QString busName = busNameOfSender(message.service());
    if (busName.isEmpty())
        return;
    MprisPlayerState &player = m_players[busName];
    // The signal brings the new position itself, so no call is needed; the time of arrival stands
    // for the time of reading.
    player.positionMicroseconds = position;
    player.positionReadAt = QDateTime::currentDateTimeUtc();
    emit playerChanged(busName, false);
}
