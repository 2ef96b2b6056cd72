#pragma once

#include "providers/mpris_player_state.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QHash>
#include <QObject>
#include <QSet>

// Follows the MPRIS players on a bus: players coming and going (NameOwnerChanged), their properties
// (PropertiesChanged; a read of everything when a value is only invalidated) and seeks (Seeked). After a
// change of PlaybackStatus or Metadata the position is read again before the change is reported, so a
// report carries a position that belongs to it. Calls never block.
//
// Lives on the thread that created it; its signals are delivered there.
class MprisPlayerWatcher : public QObject
{
    Q_OBJECT

public:
    explicit MprisPlayerWatcher(const QDBusConnection &bus, QObject *parent = nullptr);

    // Subscribes to the signals, then lists and reads the players already there; ready() follows once
    // they are read.
    void start();
    bool isReady() const { return m_ready; }

    // The players by bus name, as last read.
    const QHash<QString, MprisPlayerState> &players() const { return m_players; }

signals:
    // The players on the bus at start have been read (or failed to answer).
    void ready();
    // A player's state changed. `firstRead` marks the first read of a player that was there at start.
    void playerChanged(const QString &busName, bool firstRead);
    void playerRemoved(const QString &busName);

private slots:
    void onNameOwnerChanged(const QString &name, const QString &oldOwner, const QString &newOwner);
    void onPropertiesChanged(const QString &interface, const QVariantMap &changed,
        const QStringList &invalidated, const QDBusMessage &message);
    void onSeeked(qlonglong position, const QDBusMessage &message);

private:
    void addPlayer(const QString &busName, const QString &owner, bool listedAtStart);
    void removePlayer(const QString &busName);
    void readAll(const QString &busName, bool firstRead);
    void readPosition(const QString &busName);
    // Calls `method` on the player; `onReply` runs with the reply only while the same owner holds the name.
    void callPlayer(const QString &busName, const QString &method, const QVariantList &arguments,
        std::function<void(const QDBusMessage &)> onReply);
    QString busNameOfSender(const QString &sender) const;
    // The start's read of `busName` is over (an empty name: the listing is).
    void settleStartRead(const QString &busName);

    QDBusConnection m_bus;
    QHash<QString, MprisPlayerState> m_players;
    QHash<QString, QString> m_owners; // bus name -> unique name of its owner
    QSet<QString> m_startReadsPending; // players listed at start and not read yet
    bool m_listed = false;
    bool m_ready = false;
};
