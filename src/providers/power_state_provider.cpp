/*
 * Reads battery and mains state from the kernel's attribute files into a Reading and keeps the
 * last one for the getters. The constructor reads once, then sets up two followers on the bus. A
 * power-source change queues a block on the main queue that reads again and makes further
 * refreshes pending; refreshIfNeeded() then uses these up. The power-saver flag goes straight from
 * the profile watcher's signal into its field and is not part of a Reading.
 */
#include "providers/power_state_provider.h"

#include "kit/log.h"
#include "kit/main_queue.h"
#include "providers/power_profiles_watcher.h"
#include "providers/upower_change_source.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QLoggingCategory &powerLog()
{
    return kit::Log::category("PowerState");
}

// A supply's attribute files hold one short line; a longer one is not an attribute.
constexpr qint64 kAttributeLimit = 256;

std::optional<QByteArray> attribute(const QString &supply, const char *name)
{
    QFile file(supply + QLatin1Char('/') + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray contents = file.read(kAttributeLimit);
    if (contents.isNull())
        return std::nullopt;
    // Trimming drops the line's closing newline, so that the result compares equal to words such
    // as "Mains".
    return contents.trimmed();
}

std::optional<qint64> integerAttribute(const QString &supply, const char *name)
{
    const std::optional<QByteArray> text = attribute(supply, name);
    if (!text)
        return std::nullopt;
    // Text that is not wholly a number, an empty line included, counts as no value.
    bool ok = false;
    const qint64 value = text->toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// A battery that powers the system; peripherals such as a mouse say "Device" in their scope.
bool hasSystemScope(const QString &supply)
{
    const std::optional<QByteArray> scope = attribute(supply, "scope");
    return !scope || *scope == QByteArrayLiteral("System");
}

// The battery's charge from the first pair of files that reads: the capacity in percent, else the energy,
// else the charge.
std::optional<int> batteryCharge(const QString &supply)
{
    struct Pair
    {
        const char *current;
        const char *maximum;
    };
    // A pair with an unreadable half is passed over. The capacity is a percentage already, so its
    // maximum is 100; 30000000 of 40000000 in the energy files gives 75.
    for (const Pair pair : { Pair { "capacity", nullptr }, Pair { "energy_now", "energy_full" },
             Pair { "charge_now", "charge_full" } }) {
        const std::optional<qint64> current = integerAttribute(supply, pair.current);
        const std::optional<qint64> maximum
            = pair.maximum ? integerAttribute(supply, pair.maximum) : std::optional<qint64>(100);
        if (!current || !maximum)
            continue;
        if (const std::optional<int> percent = PowerStateProvider::percentage(*current, *maximum))
            return percent;
    }
    return std::nullopt;
}

} // namespace

PowerStateProvider &PowerStateProvider::shared()
{
    static auto *instance = new PowerStateProvider();
    return *instance;
}

PowerStateProvider::PowerStateProvider()
    : PowerStateProvider(Environment())
{
}

PowerStateProvider::PowerStateProvider(Environment environment)
    : m_powerSupplyRoot(std::move(environment.powerSupplyRoot))
{
    store(refresh());
    startFollowingChanges(environment.systemBus.value_or(QDBusConnection::systemBus()));
}

PowerStateProvider::~PowerStateProvider() = default;

void PowerStateProvider::startFollowingChanges(const QDBusConnection &bus)
{
    if (!bus.isConnected()) {
        qCInfo(powerLog) << "No system bus: power-source changes are not followed and low power reads off";
        return;
    }
    m_changeSource = std::make_unique<UPowerChangeSource>(bus);
    // Connected before start(), so no early signal is lost. The provider owns the sender, which is
    // also the context, so the connection cannot outlive the captured this.
    QObject::connect(m_changeSource.get(), &UPowerChangeSource::powerSourcesChanged, m_changeSource.get(),
        [this] { handlePowerSourceChange(); });
    m_changeSource->start();

    m_profiles = std::make_unique<PowerProfilesWatcher>(bus);
    QObject::connect(m_profiles.get(), &PowerProfilesWatcher::powerSaverChanged, m_profiles.get(),
        [this](bool powerSaver) { m_isLowPowerMode = powerSaver; });
    m_profiles->start();
}

void PowerStateProvider::setPendingRefreshTicks(int ticks)
{
    m_pendingRefreshTicks = std::max(ticks, 0);
}

PowerStateProvider::Reading PowerStateProvider::refresh() const
{
    return readPowerSupplies(m_powerSupplyRoot);
}

void PowerStateProvider::store(const Reading &reading)
{
    m_reading = reading;
}

void PowerStateProvider::refreshIfNeeded(bool force)
{
    if (!force && m_pendingRefreshTicks < 1)
        return;
    // After a change sets 5, five unforced calls read and the sixth returns at the test above; the
    // lower bound keeps a forced call at 0 from making the count negative.
    m_pendingRefreshTicks = std::max(m_pendingRefreshTicks - 1, 0);
    store(refresh());
}

void PowerStateProvider::handlePowerSourceChange()
{
    // The block may run after the provider is destroyed; the weak pointer tells it so before this
    // is used.
    kit::MainQueue::async([this, alive = std::weak_ptr<int>(m_lifetime)] {
        if (alive.expired())
            return;
        // Set, not added to: a burst of changes still leaves five.
        m_pendingRefreshTicks = refreshesAfterChange;
        store(refresh());
    });
}

PowerStateProvider::Reading PowerStateProvider::readPowerSupplies(const QString &root)
{
    QStringList names = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Byte order of the names, whatever the locale.
    std::sort(names.begin(), names.end());

    Reading reading;
    std::optional<int> percent;
    bool mainsOnline = false;
    // The loop goes on after a battery is found, since a mains supply whose name sorts later still
    // decides isOnBattery.
    for (const QString &name : std::as_const(names)) {
        const QString supply = root + QLatin1Char('/') + name;
        const std::optional<QByteArray> type = attribute(supply, "type");
        if (type == QByteArrayLiteral("Mains")) {
            mainsOnline = mainsOnline || integerAttribute(supply, "online") == 1;
            continue;
        }
        if (percent || type != QByteArrayLiteral("Battery") || !hasSystemScope(supply))
            continue;
        // A battery without a usable charge leaves this empty, so the next one gets its turn.
        percent = batteryCharge(supply);
        if (!percent)
            continue;
        reading.batteryPercentage = *percent;
        reading.isCharging = attribute(supply, "status") == QByteArrayLiteral("Charging");
    }
    reading.isOnBattery = percent.has_value() && !mainsOnline;
    return reading;
}

std::optional<int> PowerStateProvider::percentage(qint64 current, qint64 maximum)
{
    // These tests come first so that the division below has a positive divisor and a share
    // strictly between 0 and 1. For example, 1 of 200 is exactly 0.5 percent and gives (200 + 200)
    // / 400 = 1.
    if (maximum < 1)
        return std::nullopt;
    if (current <= 0)
        return 0;
    if (current >= maximum)
        return 100;
    // 0 < current < maximum. In whole numbers, round(100 c / m) half away from zero is
    // floor((200 c + m) / 2 m); past what 64 bits hold the share is taken in long double.
    if (maximum <= std::numeric_limits<qint64>::max() / 200)
        return int((200 * current + maximum) / (2 * maximum));
    return int(std::round(100.0L * static_cast<long double>(current) / static_cast<long double>(maximum)));
}
