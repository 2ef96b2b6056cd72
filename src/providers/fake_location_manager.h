#pragma once

#include "providers/location_manager.h"

// A location manager for tests: its status is what the test says, and it reports, delivers locations and
// fails when the test tells it to, at once on the calling thread. Like a real manager it reports its status
// once when a delegate is set. Counts what it was asked.
class FakeLocationManager final : public LocationManager
{
public:
    explicit FakeLocationManager(
        LocationAuthorizationStatus status = LocationAuthorizationStatus::notDetermined);

    LocationAuthorizationStatus authorizationStatus() const override { return m_status; }
    void setDelegate(std::shared_ptr<LocationManagerDelegate> delegate) override;
    void requestWhenInUseAuthorization() override { ++m_authorizationRequests; }
    void startUpdatingLocation() override;
    void stopUpdatingLocation() override;

    // Sets the status and reports the change.
    void changeAuthorization(LocationAuthorizationStatus status);
    void deliverLocations(const QList<GeoCoordinate> &locations);
    void fail(const QString &error = QStringLiteral("test failure"));

    bool isUpdating() const { return m_isUpdating; }
    int startCount() const { return m_startCount; }
    int stopCount() const { return m_stopCount; }
    int authorizationRequests() const { return m_authorizationRequests; }

private:
    LocationAuthorizationStatus m_status;
    std::shared_ptr<LocationManagerDelegate> m_delegate;
    bool m_isUpdating = false;
    int m_startCount = 0;
    int m_stopCount = 0;
    int m_authorizationRequests = 0;
};
