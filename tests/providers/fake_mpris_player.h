#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QMutex>
#include <QVariantMap>

// An MPRIS player on the session bus for tests: its own bus connection holding
// "org.mpris.MediaPlayer2.<name>", answering Properties.Get and GetAll, and sending PropertiesChanged and
// Seeked as a real player does. Its position moves only when the test sets it. Answers on the main
// thread's event loop.
class FakeMprisPlayer : public QDBusVirtualObject
{
public:
    // `desktopEntry` empty: the player gives none.
    FakeMprisPlayer(const QString &name, const QString &desktopEntry);
    ~FakeMprisPlayer() override;

    bool isOnBus() const { return m_onBus; }

    // Each sends PropertiesChanged for what it changes.
    void setPlaybackStatus(const QString &status);
    void setMetadata(const QString &title, const QStringList &artists, const QString &trackId,
        qint64 lengthMicroseconds, const QString &artUrl = {});
    // Without a signal, as players do while playing.
    void setPosition(qint64 microseconds) { setPlayerProperty(QStringLiteral("Position"), microseconds); }
    // Sends Seeked.
    void seek(qint64 microseconds);
    // Leaves the bus, as a player that quits.
    void quit();

    QString introspect(const QString &path) const override;
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override;

private:
    void setPlayerProperty(const QString &name, const QVariant &value);
    void sendPropertiesChanged(const QVariantMap &changed);

    QString m_connectionName;
    QString m_busName;
    QDBusConnection m_connection;
    // Calls may be answered on the bus's own thread.
    mutable QMutex m_mutex;
    QVariantMap m_root;
    QVariantMap m_player;
    bool m_onBus = false;
};
