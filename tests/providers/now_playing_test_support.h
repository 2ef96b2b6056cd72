#pragma once

#include "kit/notification_center.h"
#include "providers/now_playing_media_remote_bridge.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtGlobal>

// Points XDG_DATA_HOME and XDG_DATA_DIRS at a fresh folder for the life of the object, so that desktop
// entries are only those a test writes; restores both afterwards.
class DesktopEntriesFixture
{
public:
    DesktopEntriesFixture()
        : m_home(qgetenv("XDG_DATA_HOME"))
        , m_dirs(qgetenv("XDG_DATA_DIRS"))
    {
        QDir(m_root.path()).mkpath(QStringLiteral("home/applications"));
        QDir(m_root.path()).mkpath(QStringLiteral("system/applications"));
        qputenv("XDG_DATA_HOME", (m_root.path() + QStringLiteral("/home")).toLocal8Bit());
        qputenv("XDG_DATA_DIRS", (m_root.path() + QStringLiteral("/system")).toLocal8Bit());
    }
    ~DesktopEntriesFixture()
    {
        qputenv("XDG_DATA_HOME", m_home);
        qputenv("XDG_DATA_DIRS", m_dirs);
    }
    DesktopEntriesFixture(const DesktopEntriesFixture &) = delete;
    DesktopEntriesFixture &operator=(const DesktopEntriesFixture &) = delete;

    // Writes "<id>.desktop" into the home ("home") or system ("system") applications folder.
    void write(const QString &id, const QByteArray &contents, const QString &where = QStringLiteral("home"))
    {
        QFile file(m_root.path() + QLatin1Char('/') + where + QStringLiteral("/applications/") + id
            + QStringLiteral(".desktop"));
        file.open(QIODevice::WriteOnly);
        file.write(contents);
    }

private:
    QTemporaryDir m_root;
    QByteArray m_home;
    QByteArray m_dirs;
};

// Counts the bridge's change notifications.
class DidChangeCounter
{
public:
    explicit DidChangeCounter(const NowPlayingMediaRemoteBridge &bridge)
        : m_token(kit::NotificationCenter::defaultCenter().addObserver(
            NowPlayingMediaRemoteBridge::didChangeNotification, &bridge,
            [this](const kit::Notification &) { ++m_count; }))
    {
    }
    int count() const { return m_count; }
    // The count since the last take.
    int take() { return std::exchange(m_count, 0); }

private:
    int m_count = 0;
    kit::NotificationCenter::Token m_token;
};

inline QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}
