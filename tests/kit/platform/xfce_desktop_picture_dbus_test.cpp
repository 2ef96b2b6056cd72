// XFCE's desktop picture read from a real xfconfd, D-Bus activated on this test's private session bus and
// changed with xfconf-query, as xfdesktop's settings dialog changes it.
#include "../bounded_event_loop.h"

#include "kit/platform/xfce/xfce_desktop_picture.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

// Runs the tool to its end and reports success only for exit code 0; a tool that cannot be started
// or crashes gives a negative code and so false. The -n flag creates the property if it does not
// exist yet, which is why the type has to be given with -t.
bool setImage(const QString &property, const QString &path)
{
    return QProcess::execute(QStringLiteral("xfconf-query"),
                             { QStringLiteral("-c"), QStringLiteral("xfce4-desktop"), QStringLiteral("-p"), property,
                               QStringLiteral("-n"), QStringLiteral("-t"), QStringLiteral("string"), QStringLiteral("-s"),
                               path })
        == 0;
}

TEST(XfceDesktopPictureOnTheBus, FollowsXfconfdAndItsPropertyChanges)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(bus.isConnected());
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // The activated xfconfd keeps its channels in this test's config folder, not the user's.
    QDBusMessage environment = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"),
        QStringLiteral("UpdateActivationEnvironment"));
    // Qt can only marshal a map of strings into a D-Bus message once the type is registered, so
    // this has to come before the call is sent.
    qDBusRegisterMetaType<QMap<QString, QString>>();
    environment << QVariant::fromValue(QMap<QString, QString> { { QStringLiteral("XDG_CONFIG_HOME"), config } });
    // Must succeed before the first xfconf-query: the bus hands this environment to services it
    // starts from then on, and a daemon already running would keep its old folder.
    ASSERT_NE(bus.call(environment).type(), QDBusMessage::ErrorMessage);

    const QString base = QStringLiteral("/backdrop/screen0/monitorHDMI-1/workspace1/last-image");
    // The picture is in place before the reader exists, so the reader has to ask for it: no change
    // signal will bring this value. The write also makes the bus start the daemon, which the next
    // line confirms.
    ASSERT_TRUE(setImage(base, QStringLiteral("/p/first.png")));
    ASSERT_TRUE(bus.interface()->isServiceRegistered(QStringLiteral("org.xfce.Xfconf")));

    kit::XfceDesktopPicture xfce(config, true);
    const kit::DesktopPictureScreen screen { .index = 0, .name = QStringLiteral("HDMI-1"), .geometry = QRect(0, 0, 1920, 1080) };
    // Screen index 0, the name HDMI-1 and workspace 1 match the parts screen0, monitorHDMI-1 and
    // workspace1 of the property path; with other values the lookup would not be for this
    // property.
    const kit::DesktopPictureContext context { .dark = false, .workspace = 1 };
    {
        BoundedEventLoop loop;
        const auto connection = QObject::connect(&xfce, &kit::DesktopPictureBackend::changed, [&] { loop.quit(); });
        // The result is kept rather than asserted at once, so that the disconnect runs first. The
        // handler refers to a loop that ends with this block, while the reader lives on and may
        // signal again.
        const bool answered = loop.exec();
        QObject::disconnect(connection);
        ASSERT_TRUE(answered) << "xfconfd's first answer";
    }
    EXPECT_TRUE(xfce.readsBus());
    EXPECT_EQ(xfce.picture(screen, context), kit::DesktopPictureAnswer::picture(QUrl::fromLocalFile("/p/first.png")));
    // Taken before the second write, so the last check can show that a changed picture also
    // changes the stamp.
    const auto stampBefore = xfce.stampSource();

    BoundedEventLoop loop;
    // Connected before the write, so the change cannot arrive ahead of its handler.
    QObject::connect(&xfce, &kit::DesktopPictureBackend::changed, [&] { loop.quit(); });
    ASSERT_TRUE(setImage(base, QStringLiteral("/p/second.png")));
    ASSERT_TRUE(loop.exec()) << "PropertyChanged";
    // The same reader object must now answer with the new path, without being built again.
    EXPECT_EQ(xfce.picture(screen, context), kit::DesktopPictureAnswer::picture(QUrl::fromLocalFile("/p/second.png")));
    EXPECT_NE(xfce.stampSource(), stampBefore);
}

} // namespace
