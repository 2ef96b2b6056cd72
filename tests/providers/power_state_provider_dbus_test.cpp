// The power state following a fake UPower and a fake power-profiles-daemon on a private bus, which stands
// in for the system bus.
#include "providers/power_state_provider.h"

#include "fake_bus_service.h"
#include "now_playing_process_support.h"
#include "support/log_capture.h"

#include <QDBusObjectPath>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kUPowerPath = QStringLiteral("/org/freedesktop/UPower");
const QString kBatteryPath = QStringLiteral("/org/freedesktop/UPower/devices/battery_BAT0");
const QString kDeviceInterface = QStringLiteral("org.freedesktop.UPower.Device");
const QString kProfilesPath = QStringLiteral("/net/hadess/PowerProfiles");
const QString kProfilesInterface = QStringLiteral("net.hadess.PowerProfiles");

// Gives each test its own power-supply folder and hands the provider the session bus in place of
// the system bus. Battery levels come from the folder and the bus only tells that something
// changed, so the tests write the folder first and signal second.
class PowerStateBusTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Skipping in SetUp keeps the test body from running, so no fake service is set up without
        // a bus.
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            GTEST_SKIP() << "needs a private bus (run under dbus-run-session)";
        setCapacity(50);
    }

    void setCapacity(int capacity)
    {
        QDir(supplies.path()).mkpath(QStringLiteral("BAT0"));
        for (const auto &[name, value] : { std::pair { "type", QByteArray("Battery") },
                 std::pair { "capacity", QByteArray::number(capacity) } }) {
            QFile file(supplies.filePath(QStringLiteral("BAT0/") + QLatin1String(name)));
            // Truncate drops the old digits, so a shorter number leaves nothing of a longer one
            // behind.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(value + '\n');
        }
    }

    PowerStateProvider::Environment environment() const
    {
        return { supplies.path(), QDBusConnection::sessionBus() };
    }

    QTemporaryDir supplies;
};

TEST_F(PowerStateBusTest, UPowerDeviceChangesReadTheSuppliesAgain)
{
    FakeBusService upower(QStringLiteral("org.freedesktop.UPower"), kUPowerPath);
    ASSERT_TRUE(upower.isOnBus());
    upower.setMethodReply(QStringLiteral("org.freedesktop.UPower"), QStringLiteral("EnumerateDevices"),
        { QVariant::fromValue(QList<QDBusObjectPath> { QDBusObjectPath(kBatteryPath) }) });

    // The fake is on the bus before the provider is built, so the provider finds it when it asks
    // for the devices.
    PowerStateProvider provider(environment());
    EXPECT_EQ(provider.batteryPercentage(), 50);
    // The provider subscribed before it asked for the devices, so its subscriptions stand once UPower was
    // asked.
    ASSERT_TRUE(spinUntil([&] { return upower.callCount(QStringLiteral("EnumerateDevices")) == 1; }));

    // The file has to change before the property does: the signal sets off a read of the folder,
    // and a read that came too early could still find 50 and leave the wait below to fail.
    setCapacity(61);
    upower.setProperty(kBatteryPath, kDeviceInterface, QStringLiteral("Percentage"), 61.0);
    ASSERT_TRUE(spinUntil([&] { return provider.batteryPercentage() == 61; }));
    EXPECT_EQ(provider.pendingRefreshTicks(), PowerStateProvider::refreshesAfterChange);

    // Back to 0, so that the count checked below has to come from DeviceAdded and not from the
    // property change before it.
    provider.setPendingRefreshTicks(0);
    setCapacity(70);
    // The added device is a line power supply, not the battery, and the battery is still read
    // again.
    upower.sendSignal(kUPowerPath, QStringLiteral("org.freedesktop.UPower"), QStringLiteral("DeviceAdded"),
        { QVariant::fromValue(
            QDBusObjectPath(QStringLiteral("/org/freedesktop/UPower/devices/line_power_AC"))) });
    ASSERT_TRUE(spinUntil([&] { return provider.batteryPercentage() == 70; }));
    EXPECT_EQ(provider.pendingRefreshTicks(), PowerStateProvider::refreshesAfterChange);

    setCapacity(72);
    upower.sendSignal(kUPowerPath, QStringLiteral("org.freedesktop.UPower"), QStringLiteral("DeviceRemoved"),
        { QVariant::fromValue(
            QDBusObjectPath(QStringLiteral("/org/freedesktop/UPower/devices/line_power_AC"))) });
    ASSERT_TRUE(spinUntil([&] { return provider.batteryPercentage() == 72; }));
}

TEST_F(PowerStateBusTest, WithoutUPowerOneLineIsLoggedAndForcedRefreshesStillRead)
{
    // Capturing begins before the provider is built, so a line logged during construction is not
    // missed.
    LogCapture log("tovira.PowerState");
    PowerStateProvider provider(environment());
    ASSERT_TRUE(spinUntil([&] { return !log.messages().isEmpty(); }));
    EXPECT_EQ(log.messages().size(), 1);
    EXPECT_TRUE(log.messages().constFirst().contains(QStringLiteral("UPower")))
        << log.messages().join('\n').toStdString();

    // No UPower is there to announce this change. A forced refresh reads the folder before it
    // returns, so no waiting is needed.
    setCapacity(33);
    provider.refreshIfNeeded(true);
    EXPECT_EQ(provider.batteryPercentage(), 33);
}

TEST_F(PowerStateBusTest, LowPowerFollowsThePowerSaverProfileWhileTheServiceRuns)
{
    FakeBusService profiles(QStringLiteral("net.hadess.PowerProfiles"), kProfilesPath);
    ASSERT_TRUE(profiles.isOnBus());
    // Set before the provider exists, so power saver has to be picked up as the starting state and
    // not as a later change.
    profiles.setProperty(kProfilesPath, kProfilesInterface, QStringLiteral("ActiveProfile"),
        QStringLiteral("power-saver"), false);

    PowerStateProvider provider(environment());
    ASSERT_TRUE(spinUntil([&] { return provider.isLowPowerMode(); }));

    profiles.setProperty(
        kProfilesPath, kProfilesInterface, QStringLiteral("ActiveProfile"), QStringLiteral("balanced"));
    ASSERT_TRUE(spinUntil([&] { return !provider.isLowPowerMode(); }));

    // Low power must be on again before the service quits; if it were still off, the last wait
    // would succeed at once and show nothing.
    profiles.setProperty(
        kProfilesPath, kProfilesInterface, QStringLiteral("ActiveProfile"), QStringLiteral("power-saver"));
    ASSERT_TRUE(spinUntil([&] { return provider.isLowPowerMode(); }));

    profiles.quit();
    ASSERT_TRUE(spinUntil([&] { return !provider.isLowPowerMode(); })) << "the service left the bus";
}

} // namespace
