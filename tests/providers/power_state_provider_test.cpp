// The power state read from power-supply folders laid out as the kernel lists them, and the refreshes
// that follow a change.
#include "providers/power_state_provider.h"

#include "kit/test_clock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <vector>

namespace {

using Reading = PowerStateProvider::Reading;
using Attributes = std::map<QString, QByteArray>;

// A root folder of power supplies: one folder per supply, one file per attribute (with the kernel's line
// feed).
class PowerSupplies
{
public:
    QString root() const { return m_dir.path(); }

    // Adds to what the supply already has: attributes not named here keep their files, and named
    // ones are replaced. Because of the line feed after each value, a reader has to allow for it
    // before taking the text as a number or a word.
    void write(const QString &supply, const Attributes &attributes)
    {
        QDir(m_dir.path()).mkpath(supply);
        for (const auto &[name, value] : attributes) {
            QFile file(m_dir.filePath(supply + QLatin1Char('/') + name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(value + '\n');
        }
    }

private:
    QTemporaryDir m_dir;
};

// Unit tests never reach a bus: the provider follows no changes but those it is told of.
PowerStateProvider::Environment offlineEnvironment(const QString &root)
{
    // No connection was opened under this name, and QtDBus then gives one that is not connected,
    // so the provider has no bus even where the machine does.
    return { root, QDBusConnection(QStringLiteral("tovira-no-bus")) };
}

const Attributes kMainsOnline { { "type", "Mains" }, { "online", "1" } };
const Attributes kMainsOffline { { "type", "Mains" }, { "online", "0" } };

Attributes battery(Attributes attributes)
{
    // emplace leaves an existing entry alone, so a type given by the caller would win over
    // Battery.
    attributes.emplace("type", "Battery");
    return attributes;
}

struct SuppliesCase
{
    const char *name;
    // A vector keeps the order in which the folders are created, which a map would sort; one row
    // creates BAT1 before BAT0.
    std::vector<std::pair<QString, Attributes>> supplies;
    // In the order percentage, charging, on battery.
    Reading expected;
};

// A battery that reads counts as in use unless a mains supply is online, so one that is charging
// with no mains folder listed still gives on battery. With no battery to read, the result is 100,
// not charging and not on battery, even if the status says Charging.
TEST(PowerStateProviderTest, ReadsTheInternalBatteryOfThePowerSupplies)
{
    // The level is looked for in capacity, then energy, then charge, moving on when one cannot be
    // used: 57.5 is refused as a capacity and 30 / 100 gives 30. 1 / 8 is 12.5 and becomes 13;
    // 1234 / 10000 is 12.34 and becomes 12. A battery with scope Device is passed over, and so is
    // one without a readable level, which is how BAT1 wins over BAT0.
    const std::vector<SuppliesCase> cases {
        { "capacity in percent",
            { { "BAT0", battery({ { "capacity", "57" }, { "status", "Discharging" } }) } },
            { 57, false, true } },
        { "a capacity above 100 is clamped", { { "BAT0", battery({ { "capacity", "101" } }) } },
            { 100, false, true } },
        { "charging", { { "BAT0", battery({ { "capacity", "80" }, { "status", "Charging" } }) } },
            { 80, true, true } },
        { "full is not charging", { { "BAT0", battery({ { "capacity", "100" }, { "status", "Full" } }) } },
            { 100, false, true } },
        { "energy without a capacity",
            { { "BAT0", battery({ { "energy_now", "42000000" }, { "energy_full", "84000000" } }) } },
            { 50, false, true } },
        { "energy rounds a half away from zero",
            { { "BAT0", battery({ { "energy_now", "1" }, { "energy_full", "8" } }) } }, { 13, false, true } },
        { "energy rounds below a half down",
            { { "BAT0", battery({ { "energy_now", "1234" }, { "energy_full", "10000" } }) } },
            { 12, false, true } },
        { "charge without capacity or energy",
            { { "BAT0", battery({ { "charge_now", "3000" }, { "charge_full", "4000" } }) } },
            { 75, false, true } },
        { "a capacity that is not a whole number falls back to the energy",
            { { "BAT0",
                battery({ { "capacity", "57.5" }, { "energy_now", "30" }, { "energy_full", "100" } }) } },
            { 30, false, true } },
        { "a zero energy maximum falls back to the charge",
            { { "BAT0",
                battery({ { "energy_now", "5" }, { "energy_full", "0" }, { "charge_now", "1" },
                    { "charge_full", "4" } }) } },
            { 25, false, true } },
        { "no usable maximum reads as no battery",
            { { "BAT0",
                battery({ { "energy_now", "5" }, { "energy_full", "0" }, { "status", "Charging" } }) } },
            { 100, false, false } },
        { "an unreadable energy reads as no battery",
            { { "BAT0", battery({ { "energy_now", "" }, { "energy_full", "100" } }) } },
            { 100, false, false } },
        { "a mouse battery listed first is not the internal one",
            { { "hidpp_battery_0", battery({ { "scope", "Device" }, { "capacity", "20" } }) },
                { "sbs-5-000b", battery({ { "scope", "System" }, { "capacity", "64" } }) } },
            { 64, false, true } },
        { "a mouse battery alone reads as no battery",
            { { "hidpp_battery_0", battery({ { "scope", "Device" }, { "capacity", "20" } }) } },
            { 100, false, false } },
        { "a mains adapter before the battery, online",
            { { "AC", kMainsOnline },
                { "BAT0", battery({ { "capacity", "90" }, { "status", "Charging" } }) } },
            { 90, true, false } },
        { "a mains adapter before the battery, offline",
            { { "AC", kMainsOffline }, { "BAT0", battery({ { "capacity", "90" } }) } }, { 90, false, true } },
        { "the first battery that reads wins, in name order",
            { { "BAT1", battery({ { "capacity", "33" } }) }, { "BAT0", battery({ { "capacity", "n/a" } }) },
                { "BAT2", battery({ { "capacity", "77" } }) } },
            { 33, false, true } },
        { "mains alone: a desktop", { { "AC", kMainsOnline } }, { 100, false, false } },
        { "an empty folder", {}, { 100, false, false } },
    };
    for (const SuppliesCase &testCase : cases) {
        // A new folder for each row, or the supplies of earlier rows would be read along with this
        // one's.
        PowerSupplies supplies;
        for (const auto &[name, attributes] : testCase.supplies)
            supplies.write(name, attributes);
        EXPECT_EQ(PowerStateProvider::readPowerSupplies(supplies.root()), testCase.expected) << testCase.name;
    }
    EXPECT_EQ(PowerStateProvider::readPowerSupplies(QStringLiteral("/nonexistent/power_supply")), Reading())
        << "a missing folder";
}

// 1 of 200 is 0.5 and becomes 1, while 1 of 201 is just under a half and becomes 0. Results are
// held between 0 and 100, so -5 of 100 gives 0. A maximum of zero or less gives nullopt and not 0,
// so it cannot be taken for an empty battery.
TEST(PowerStateProviderTest, PercentageRoundsHalvesAwayFromZeroAndClamps)
{
    // A hundred times this does not fit in 64 bits, so a plain qint64 multiplication would
    // overflow; half of it must still come out as 50.
    constexpr qint64 huge = std::numeric_limits<qint64>::max();
    const struct
    {
        qint64 current;
        qint64 maximum;
        std::optional<int> expected;
    } cases[] = {
        { 57, 100, 57 },
        { 101, 100, 100 },
        { 1, 8, 13 },
        { 1, 200, 1 },
        { 1, 201, 0 },
        { 0, 100, 0 },
        { -5, 100, 0 },
        { 5, 0, std::nullopt },
        { 5, -1, std::nullopt },
        { 1, 1, 100 },
        { huge / 2, huge, 50 },
    };
    for (const auto &testCase : cases) {
        EXPECT_EQ(PowerStateProvider::percentage(testCase.current, testCase.maximum), testCase.expected)
            << testCase.current << " of " << testCase.maximum;
    }
}

// Holds the clock that runs deferred main-loop work and a supplies folder whose capacity the tests
// change without telling the provider, so a new percentage shows that a read took place.
class PowerStateRefreshTest : public testing::Test
{
protected:
    void setCapacity(int capacity)
    {
        supplies.write(QStringLiteral("BAT0"), battery({ { "capacity", QByteArray::number(capacity) } }));
    }

    kit::TestClock clock;
    PowerSupplies supplies;
};

TEST_F(PowerStateRefreshTest, StartsWithAReadingAndNoPendingRefreshes)
{
    // Written before the provider is built, since the provider takes its first reading on
    // construction.
    setCapacity(40);
    PowerStateProvider provider(offlineEnvironment(supplies.root()));
    EXPECT_EQ(provider.batteryPercentage(), 40);
    EXPECT_FALSE(provider.isCharging());
    EXPECT_TRUE(provider.isOnBattery());
    EXPECT_FALSE(provider.isLowPowerMode()) << "no bus: no power profile";
    EXPECT_EQ(provider.pendingRefreshTicks(), 0);

    setCapacity(41);
    provider.refreshIfNeeded(false);
    EXPECT_EQ(provider.batteryPercentage(), 40) << "nothing pending: an unforced refresh reads nothing";
    // The folder says 41 while the stored value stays 40; a caller has to pass the result to
    // store() to make it count.
    EXPECT_EQ(provider.refresh(), (Reading { 41, false, true })) << "refresh reads and stores nothing";
    EXPECT_EQ(provider.batteryPercentage(), 40);
}

TEST_F(PowerStateRefreshTest, AChangeReadsAtOnceAndLetsFiveUnforcedRefreshesReadAgain)
{
    setCapacity(50);
    PowerStateProvider provider(offlineEnvironment(supplies.root()));

    setCapacity(51);
    // This only queues the work. drain() then runs it, which reads 51 and sets the pending count.
    provider.handlePowerSourceChange();
    EXPECT_EQ(provider.batteryPercentage(), 50) << "handled on a later turn of the main loop";
    clock.drain();
    EXPECT_EQ(provider.batteryPercentage(), 51);
    EXPECT_EQ(provider.pendingRefreshTicks(), PowerStateProvider::refreshesAfterChange);

    // Each request writes a new capacity first, so that a read can be seen. Request 1 stores 52
    // and leaves 4 pending, request 5 stores 56 and leaves 0, and request 6 finds nothing pending,
    // so 57 stays unread. The 5 used here has to match refreshesAfterChange.
    for (int request = 1; request <= 6; ++request) {
        setCapacity(51 + request);
        provider.refreshIfNeeded(false);
        const int expected = request <= 5 ? 51 + request : 56;
        EXPECT_EQ(provider.batteryPercentage(), expected) << "unforced request " << request;
        EXPECT_EQ(provider.pendingRefreshTicks(), std::max(5 - request, 0)) << "unforced request " << request;
    }
}

TEST_F(PowerStateRefreshTest, AForcedRefreshAlwaysReadsAndUsesUpOnePendingRefresh)
{
    setCapacity(20);
    PowerStateProvider provider(offlineEnvironment(supplies.root()));

    setCapacity(21);
    provider.refreshIfNeeded(true);
    EXPECT_EQ(provider.batteryPercentage(), 21);
    EXPECT_EQ(provider.pendingRefreshTicks(), 0) << "no pending refreshes: the count stays at 0";

    // A forced refresh takes one from the count just as an unforced one does, here from 3 to 2.
    provider.setPendingRefreshTicks(3);
    setCapacity(22);
    provider.refreshIfNeeded(true);
    EXPECT_EQ(provider.batteryPercentage(), 22);
    EXPECT_EQ(provider.pendingRefreshTicks(), 2);

    provider.setPendingRefreshTicks(-4);
    EXPECT_EQ(provider.pendingRefreshTicks(), 0) << "a negative count is taken as 0";
}

TEST_F(PowerStateRefreshTest, StoresAReadingTheReaderTook)
{
    PowerStateProvider provider(offlineEnvironment(supplies.root()));
    EXPECT_EQ(provider.batteryPercentage(), 100) << "no battery: full";
    EXPECT_FALSE(provider.isOnBattery());

    // The folder is still empty, so these values have to come from store() itself. Charging and on
    // battery are kept as given, and both may be true at once.
    provider.store({ 12, true, true });
    EXPECT_EQ(provider.batteryPercentage(), 12);
    EXPECT_TRUE(provider.isCharging());
    EXPECT_TRUE(provider.isOnBattery());
}

} // namespace
