// Light or dark: the stated preference, the palette fallback, change notifications, and the desktop
// portal's colour scheme read from a fake portal on a peer-to-peer bus.
#include "kit/views/appearance.h"

#include "../bounded_event_loop.h"
#include "kit/notification_center.h"
#include "kit/platform/dbus/dbus_portal_appearance_source.h"
#include "kit/platform/fake_appearance_source.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusServer>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QPalette>

namespace kit {
namespace {

// Sets the application palette's window colour for one test.
class WindowColor
{
public:
    explicit WindowColor(const QColor &color)
        : m_saved(QGuiApplication::palette())
    {
        // Starts from the current palette, so the other colour roles keep their values.
        QPalette palette = m_saved;
        palette.setColor(QPalette::Window, color);
        QGuiApplication::setPalette(palette);
    }
    // The palette belongs to the whole application; without this, one test's colour would leak
    // into the next.
    ~WindowColor() { QGuiApplication::setPalette(m_saved); }

private:
    QPalette m_saved;
};

TEST(AppearanceTest, StatedPreferenceElseThePalette)
{
    struct Case
    {
        const char *name;
        // No value means that the source states no preference, which leaves the decision to the
        // window colour.
        std::optional<bool> prefersDark;
        QColor window;
        Appearance::Name expected;
    };
    const Case cases[] = {
        { "dark stated over a light palette", true, Qt::white, Appearance::Name::dark },
        { "light stated over a dark palette", false, QColor(30, 30, 30), Appearance::Name::light },
        { "none: dark palette", std::nullopt, QColor(30, 30, 30), Appearance::Name::dark },
        { "none: light palette", std::nullopt, QColor(240, 240, 240), Appearance::Name::light },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the Appearance is created and, as locals die in reverse order, restored only
        // after it is gone.
        WindowColor window(c.window);
        Appearance appearance(std::make_unique<FakeAppearanceSource>(c.prefersDark));
        EXPECT_EQ(appearance.name(), c.expected);
    }
}

TEST(AppearanceTest, TellsOfEachChangeOnce)
{
    WindowColor window(Qt::white);
    auto owned = std::make_unique<FakeAppearanceSource>();
    // Ownership moves to the Appearance on the next line; this pointer stays usable for as long as
    // that object lives.
    FakeAppearanceSource *source = owned.get();
    Appearance appearance(std::move(owned));
    QList<Appearance::Name> signalled;
    QObject::connect(
        &appearance, &Appearance::changed, [&](Appearance::Name name) { signalled.append(name); });
    int posted = 0;
    // Changes are announced both as a Qt signal and through the notification center, so the two
    // are counted separately.
    const NotificationCenter::Token token = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(Appearance::didChangeNotification), &appearance,
        [&](const Notification &) { ++posted; });

    source->setPrefersDark(true);
    // Repeating a value must announce nothing: the three calls give two changes, light to dark and
    // back to light.
    source->setPrefersDark(true);
    source->setPrefersDark(std::nullopt); // back to the light palette
    EXPECT_EQ(signalled, QList<Appearance::Name>({ Appearance::Name::dark, Appearance::Name::light }));
    EXPECT_EQ(posted, 2);

    QPalette dark = QGuiApplication::palette();
    dark.setColor(QPalette::Window, QColor(20, 20, 20));
    // The preference is unset by now, so the palette decides. The WindowColor above puts the
    // original palette back at the end, undoing this change too.
    QGuiApplication::setPalette(dark);
    EXPECT_EQ(appearance.name(), Appearance::Name::dark) << "a palette change counts without a preference";
    EXPECT_EQ(posted, 3);
}

TEST(AppearanceTest, ColorSchemeValues)
{
    struct Case
    {
        const char *name;
        QVariant value;
        std::optional<bool> expected;
    };
    // 1 is dark and 2 is light; 0, an unknown number and a string all count as no preference. The
    // last case has a variant inside a variant, which must be unwrapped down to the number.
    const Case cases[] = {
        { "no preference", QVariant(uint(0)), std::nullopt },
        { "dark", QVariant(uint(1)), true },
        { "light", QVariant(uint(2)), false },
        { "unknown", QVariant(uint(7)), std::nullopt },
        { "not a number", QVariant(QStringLiteral("dark")), std::nullopt },
        { "nested variants", QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(uint(1))))),
            true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DBusPortalAppearanceSource::prefersDarkFromValue(c.value), c.expected);
    }
}

// The portal's settings interface, served on the other end of a peer-to-peer connection.
class FakePortalSettings : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    // The scheme that Read hands out; 1 means dark, as in the table above.
    uint colorScheme = 1;

public slots:
    // The older form of the interface: the value comes wrapped in a second variant.
    QDBusVariant Read(const QString &nameSpace, const QString &key)
    {
        // Both namespace and key must match. Other settings are answered with 0 in a single
        // wrapping.
        if (nameSpace == QLatin1String("org.freedesktop.appearance") && key == QLatin1String("color-scheme"))
            return QDBusVariant(QVariant::fromValue(QDBusVariant(colorScheme)));
        return QDBusVariant(QVariant(uint(0)));
    }

signals:
    // Carries the value in one variant, unlike Read, so the source has to cope with both depths.
    void SettingChanged(const QString &nameSpace, const QString &key, const QDBusVariant &value);
};

TEST(AppearanceTest, ReadsAndFollowsThePortal)
{
    // A private server, so the test needs no session bus.
    QDBusServer server;
    ASSERT_TRUE(server.isConnected());
    FakePortalSettings portal;
    BoundedEventLoop connected;
    QObject::connect(&server, &QDBusServer::newConnection, [&](const QDBusConnection &peer) {
        // A copy, because registerObject cannot be called on the const reference; both refer to
        // the same connection.
        QDBusConnection serverSide = peer;
        serverSide.registerObject(QString::fromLatin1(DBusPortalAppearanceSource::portalPath), &portal,
            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals);
        connected.quit();
    });
    QDBusConnection client
        = QDBusConnection::connectToPeer(server.address(), QStringLiteral("appearance-test"));
    ASSERT_TRUE(client.isConnected());
    // The server's handler runs from this event loop. It has to finish before a source is created,
    // or the first read could find no portal object.
    ASSERT_TRUE(connected.exec());

    {
        // Lives in an inner scope so that it is destroyed before its connection is closed below.
        DBusPortalAppearanceSource source(client, QString());
        // The reply needs the event loop, which has not run since the source was created.
        EXPECT_EQ(source.prefersDark(), std::nullopt) << "unknown until the portal answers";
        BoundedEventLoop answered;
        QObject::connect(&source, &AppearanceSource::changed, [&] { answered.quit(); });
        ASSERT_TRUE(answered.exec());
        EXPECT_EQ(source.prefersDark(), true);

        BoundedEventLoop light;
        QObject::connect(&source, &AppearanceSource::changed, [&] { light.quit(); });
        // Same key in another namespace, sent first and carrying 1: the source must not take it
        // for the colour scheme.
        emit portal.SettingChanged(
            QStringLiteral("org.freedesktop.other"), QStringLiteral("color-scheme"), QDBusVariant(uint(1)));
        // 2 turns dark into light, a real change, so the changed signal ends the wait.
        emit portal.SettingChanged(QStringLiteral("org.freedesktop.appearance"),
            QStringLiteral("color-scheme"), QDBusVariant(uint(2)));
        ASSERT_TRUE(light.exec());
        EXPECT_EQ(source.prefersDark(), false);
    }
    // Closes the peer connection by the name it was opened under, which frees the name for later
    // use.
    QDBusConnection::disconnectFromPeer(QStringLiteral("appearance-test"));
}

} // namespace
} // namespace kit

#include "appearance_test.moc"
