// The location provider over the Qt Positioning backend, with the test's private bus standing in for the
// system bus: without GeoClue, and with a fake GeoClue.
#include "providers/location_provider.h"

#include "fake_bus_service.h"
#include "now_playing_process_support.h"
#include "providers/qt_positioning_location_manager.h"

#include <QDBusObjectPath>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

const QString kGeoClueRoot = QStringLiteral("/org/freedesktop/GeoClue2");
const QString kManagerPath = QStringLiteral("/org/freedesktop/GeoClue2/Manager");
const QString kClientPath = QStringLiteral("/org/freedesktop/GeoClue2/Client/1");

class LocationProviderBusTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            GTEST_SKIP() << "needs a private bus (run under dbus-run-session)";
        // Each test runs in a process of its own: the system bus has not been opened yet.
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", qgetenv("DBUS_SESSION_BUS_ADDRESS"));
        // Where the source keeps its last position, as a user's data folder exists.
        QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    }
};

// GeoClue's manager, one client and its current location object.
class FakeGeoClue
{
public:
    FakeGeoClue()
    {
        m_service.setProperty(kManagerPath, QStringLiteral("org.freedesktop.GeoClue2.Manager"),
            QStringLiteral("AvailableAccuracyLevel"), 8u, false);
        m_service.setMethodReply(QStringLiteral("org.freedesktop.GeoClue2.Manager"),
            QStringLiteral("GetClient"), { QVariant::fromValue(QDBusObjectPath(kClientPath)) });
        m_service.setMethodReply(
            QStringLiteral("org.freedesktop.GeoClue2.Client"), QStringLiteral("Start"), {});
        m_service.setMethodReply(
            QStringLiteral("org.freedesktop.GeoClue2.Client"), QStringLiteral("Stop"), {});
    }

    bool isOnBus() const { return m_service.isOnBus(); }

    // The location the client reports from its next start.
    void setLocation(const GeoCoordinate &coordinate)
    {
        const QString path = QStringLiteral("/org/freedesktop/GeoClue2/Location/%1").arg(++m_locations);
        const QString interface = QStringLiteral("org.freedesktop.GeoClue2.Location");
        m_service.setProperty(path, interface, QStringLiteral("Latitude"), coordinate.latitude, false);
        m_service.setProperty(path, interface, QStringLiteral("Longitude"), coordinate.longitude, false);
        m_service.setProperty(path, interface, QStringLiteral("Accuracy"), 1000.0, false);
        m_service.setProperty(kClientPath, QStringLiteral("org.freedesktop.GeoClue2.Client"),
            QStringLiteral("Location"), QVariant::fromValue(QDBusObjectPath(path)), false);
    }

private:
    FakeBusService m_service { QStringLiteral("org.freedesktop.GeoClue2"), kGeoClueRoot };
    int m_locations = 0;
};

TEST_F(LocationProviderBusTest, WithoutGeoClueARequestEndsWithoutACoordinate)
{
    LocationProvider provider(std::make_unique<QtPositioningLocationManager>());

    std::vector<std::optional<GeoCoordinate>> answers;
    provider.requestLocation(
        [&](const std::optional<GeoCoordinate> &coordinate) { answers.push_back(coordinate); });
    // The source is made and asked on a thread of its own; nothing has been answered here yet.
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(provider.authorizationStatus(), LocationAuthorizationStatus::notDetermined);

    // Well before the request's own 15 s time-out.
    ASSERT_TRUE(spinUntil([&] { return !answers.empty(); }, nullptr, 10000));
    EXPECT_EQ(answers, (std::vector<std::optional<GeoCoordinate>> { std::nullopt }));
    EXPECT_FALSE(provider.lastCoordinate());
    EXPECT_FALSE(provider.isRequesting());
    EXPECT_EQ(provider.authorizationStatus(), LocationAuthorizationStatus::denied)
        << "a source was made, then access was refused by the unreachable service";
}

TEST_F(LocationProviderBusTest, WithoutGeoClueTheSourceAloneGrantsNothing)
{
    LocationProvider provider(std::make_unique<QtPositioningLocationManager>());
    ASSERT_TRUE(spinUntil([&] { return provider.authorizationStatus() != LocationAuthorizationStatus::notDetermined; },
        nullptr, 10000));
    EXPECT_EQ(provider.authorizationStatus(), LocationAuthorizationStatus::denied)
        << "the plugin makes a source, but the unreachable service grants nothing";
    EXPECT_FALSE(provider.lastCoordinate());
}

TEST_F(LocationProviderBusTest, EachStartAsksGeoClueForAFreshLocationAndNotTheSourcesCachedOne)
{
    const GeoCoordinate berlin { 52.52, 13.405 };
    const GeoCoordinate paris { 48.857, 2.352 };
    FakeGeoClue geoclue;
    ASSERT_TRUE(geoclue.isOnBus());
    geoclue.setLocation(berlin);
    {
        LocationProvider provider(std::make_unique<QtPositioningLocationManager>());
        ASSERT_TRUE(spinUntil([&] { return provider.lastCoordinate() == berlin; }));
        EXPECT_EQ(provider.authorizationStatus(), LocationAuthorizationStatus::authorizedAlways)
            << "the first fresh position is GeoClue's grant";
    }
    ASSERT_TRUE(QFile::exists(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/qtposition-geoclue2")));
    // The source kept Berlin in its cache as it ended, and replays it when the next one starts.
    geoclue.setLocation(paris);
    LocationProvider provider(std::make_unique<QtPositioningLocationManager>());
    ASSERT_TRUE(spinUntil([&] { return provider.lastCoordinate().has_value(); }));
    EXPECT_EQ(provider.lastCoordinate(), paris);
}

} // namespace
