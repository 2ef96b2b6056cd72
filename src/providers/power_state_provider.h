#pragma once

#include <QDBusConnection>
#include <QString>

#include <memory>
#include <optional>

class PowerProfilesWatcher;
class UPowerChangeSource;

// The charge of the machine's internal battery in percent, whether it is charging, whether the machine runs
// on it, and whether the low-power profile is on. Readers take the fields whenever they draw; they call
// refreshIfNeeded() first (forced when they build their layer, unforced on each update), so for a few draws
// after a change of the power sources another reading is taken, and values the kernel reports late still
// arrive. A machine without an internal battery reads as full, not charging and not on battery.
//
// The power sources are the kernel's power supplies, one folder per supply under a root folder
// ("/sys/class/power_supply"), each holding one-line attribute files. Changes come from UPower on the
// system bus (devices added, removed or changed); without UPower the readings stay as last read and forced
// refreshes still read. Low power is the "power-saver" profile of power-profiles-daemon while that service
// is on the bus, else off.
//
// Posts no notification: readers ask it for a refresh. Main thread only; an identity with one owner.
class PowerStateProvider final
{
public:
    // One reading of the power sources.
    struct Reading
    {
        int batteryPercentage = 100; // 0…100
        bool isCharging = false;
        bool isOnBattery = false;

        friend bool operator==(const Reading &, const Reading &) = default;
    };

    struct Environment
    {
        QString powerSupplyRoot = QStringLiteral("/sys/class/power_supply");
        // Where UPower and power-profiles-daemon are asked; none: the system bus.
        std::optional<QDBusConnection> systemBus;
    };

    // Unforced refreshes that read again after each change of the power sources.
    static constexpr int refreshesAfterChange = 5;

    // The process-wide provider over the system's power supplies and the system bus, created on first use
    // (which starts following the power sources) and never released.
    static PowerStateProvider &shared();

    // Reads the power sources once and starts following their changes (the default: the system's).
    PowerStateProvider();
    explicit PowerStateProvider(Environment environment);
    ~PowerStateProvider();
    PowerStateProvider(const PowerStateProvider &) = delete;
    PowerStateProvider &operator=(const PowerStateProvider &) = delete;

    int batteryPercentage() const { return m_reading.batteryPercentage; }
    bool isCharging() const { return m_reading.isCharging; }
    bool isOnBattery() const { return m_reading.isOnBattery; }
    bool isLowPowerMode() const { return m_isLowPowerMode; }

    // How many more unforced refreshes read again; set to refreshesAfterChange by each change. Readers that
    // manage the count themselves set it (negative counts are taken as 0).
    int pendingRefreshTicks() const { return m_pendingRefreshTicks; }
    void setPendingRefreshTicks(int ticks);

    // The power sources as they read at the moment of the call; nothing is stored.
    Reading refresh() const;
    // Stores a reading into the three battery fields.
    void store(const Reading &reading);
    // Forced: uses up one pending refresh, if any, and reads. Unforced: reads only while a refresh is
    // pending, using it up.
    void refreshIfNeeded(bool force);
    // A change of the power sources: on a later turn of the main loop, five refreshes become pending and
    // the sources are read.
    void handlePowerSourceChange();

    // The power supplies under `root`, examined in name order: the first internal battery that gives a
    // reading decides the percentage and the charging flag; on battery means such a battery is there and
    // no mains supply is online. No usable battery (or no folder): full, not charging, not on battery.
    static Reading readPowerSupplies(const QString &root);
    // The percentage of `current` of `maximum`, rounded half away from zero and clamped to 0…100; none
    // when `maximum` is below 1.
    static std::optional<int> percentage(qint64 current, qint64 maximum);

private:
    void startFollowingChanges(const QDBusConnection &bus);

    QString m_powerSupplyRoot;
    Reading m_reading;
    bool m_isLowPowerMode = false;
    int m_pendingRefreshTicks = 0;
    std::unique_ptr<UPowerChangeSource> m_changeSource;
    std::unique_ptr<PowerProfilesWatcher> m_profiles;
    // Expires with the provider: queued change handling checks it first.
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};
