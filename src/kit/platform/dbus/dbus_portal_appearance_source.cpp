/*
 * Keeps the desktop's dark or light preference current from two inputs: one asynchronous read at
 * construction and the portal's change signal. Both pass through prefersDarkFromValue() into
 * update(), which emits changed() only when the result differs. Subscribing comes before reading,
 * so a change between the two is not lost.
 */
#include "kit/platform/dbus/dbus_portal_appearance_source.h"

#include "kit/log.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace kit {

namespace {

const QString appearanceNamespace = QStringLiteral("org.freedesktop.appearance");
const QString colorSchemeKey = QStringLiteral("color-scheme");

} // namespace

DBusPortalAppearanceSource::DBusPortalAppearanceSource(QDBusConnection connection, const QString &service)
    : m_connection(std::move(connection))
    , m_service(service)
{
    // Without a bus the preference stays unset and changed() is never emitted.
    if (!m_connection.isConnected())
        return;
    // The signal's slot is matched by its argument types, which must be known to the meta-type system.
    qRegisterMetaType<QDBusVariant>();
    m_connection.connect(m_service, QString::fromLatin1(portalPath), QString::fromLatin1(settingsInterface),
        QStringLiteral("SettingChanged"), this, SLOT(settingChanged(QString, QString, QDBusVariant)));
    QDBusMessage read = QDBusMessage::createMethodCall(m_service, QString::fromLatin1(portalPath),
        QString::fromLatin1(settingsInterface), QStringLiteral("Read"));
    read << appearanceNamespace << colorSchemeKey;
    // Parented to this object, so a pending read is dropped with it.
    auto *watcher = new QDBusPendingCallWatcher(m_connection.asyncCall(read), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &DBusPortalAppearanceSource::readFinished);
}

DBusPortalAppearanceSource::~DBusPortalAppearanceSource() = default;

std::optional<bool> DBusPortalAppearanceSource::prefersDarkFromValue(const QVariant &value)
{
    QVariant inner = value;
    // The value may arrive as a variant inside a variant, so unwrapping repeats until a plain
    // value is left: 1 wrapped twice still gives true.
    while (inner.canConvert<QDBusVariant>() && inner.metaType() == QMetaType::fromType<QDBusVariant>())
        inner = inner.value<QDBusVariant>().variant();
    bool ok = false;
    const uint scheme = inner.toUInt(&ok);
    if (!ok)
        return std::nullopt;
    if (scheme == 1)
        return true;
    if (scheme == 2)
        return false;
    return std::nullopt;
}

void DBusPortalAppearanceSource::readFinished(QDBusPendingCallWatcher *watcher)
{
    // Deferred because the watcher is still emitting the signal that called this.
    watcher->deleteLater();
    const QDBusPendingReply<QDBusVariant> reply = *watcher;
    // A signal that came first is newer than this answer.
    if (m_changedSinceRead)
        return;
    if (reply.isError()) {
        qCInfo(Log::category("Appearance"))
            << "no colour scheme from the desktop portal:" << reply.error().name();
        return;
    }
    update(prefersDarkFromValue(QVariant::fromValue(reply.value())));
}

void DBusPortalAppearanceSource::settingChanged(
    const QString &nameSpace, const QString &key, const QDBusVariant &value)
{
    // SettingChanged reports every portal setting, not just this one.
    if (nameSpace != appearanceNamespace || key != colorSchemeKey)
        return;
    // Set even if the preference stays the same, since a pending read is outdated either way.
    m_changedSinceRead = true;
    update(prefersDarkFromValue(QVariant::fromValue(value)));
}

void DBusPortalAppearanceSource::update(std::optional<bool> prefersDark)
{
    // Unset and false differ here: going from no preference to light emits changed().
    if (prefersDark == m_prefersDark)
        return;
    m_prefersDark = prefersDark;
    emit changed();
}

} // namespace kit
