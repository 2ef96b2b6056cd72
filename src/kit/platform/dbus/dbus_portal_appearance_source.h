#pragma once

#include "kit/views/appearance_source.h"

#include <QDBusConnection>
#include <QString>

class QDBusPendingCallWatcher;
class QDBusVariant;

namespace kit {

// The desktop portal's colour scheme over D-Bus: org.freedesktop.portal.Settings, namespace
// "org.freedesktop.appearance", key "color-scheme" (0 no preference, 1 dark, 2 light). Read once
// without blocking when created, then kept current by the SettingChanged signal. Only the portal's own
// service is listened to. Unknown until the first answer; none when there is no portal.
class DBusPortalAppearanceSource : public AppearanceSource
{
    Q_OBJECT

public:
    static constexpr const char *portalService = "org.freedesktop.portal.Desktop";
    static constexpr const char *portalPath = "/org/freedesktop/portal/desktop";
    static constexpr const char *settingsInterface = "org.freedesktop.portal.Settings";

    // `service` empty: a peer-to-peer connection (tests).
    explicit DBusPortalAppearanceSource(
        QDBusConnection connection = QDBusConnection::sessionBus(), const QString &service = portalService);
    ~DBusPortalAppearanceSource() override;

    std::optional<bool> prefersDark() const override { return m_prefersDark; }

    // The preference a colour-scheme value states: 1 dark, 2 light, anything else none. Unwraps nested
    // variants.
    static std::optional<bool> prefersDarkFromValue(const QVariant &value);

private slots:
    void settingChanged(const QString &nameSpace, const QString &key, const QDBusVariant &value);

private:
    void readFinished(QDBusPendingCallWatcher *watcher);
    void update(std::optional<bool> prefersDark);

    QDBusConnection m_connection;
    QString m_service;
    std::optional<bool> m_prefersDark;
    bool m_changedSinceRead = false;
};

} // namespace kit
