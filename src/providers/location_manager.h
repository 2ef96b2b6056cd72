#pragma once

#include "settings/location_source.h"

#include <QList>
#include <QString>

#include <memory>

// Whether the program may learn the location, in the raw values the location status has always had.
enum class LocationAuthorizationStatus : int {
    notDetermined = 0,
    restricted = 1,
    denied = 2,
    authorizedAlways = 3,
    authorizedWhenInUse = 4,
};

// What a location manager reports. Calls come on a thread of the manager's choosing.
class LocationManagerDelegate
{
public:
    virtual ~LocationManagerDelegate();

    virtual void locationManagerDidChangeAuthorization() = 0;
    // The locations found since the last report, oldest first.
    virtual void locationManagerDidUpdateLocations(const QList<GeoCoordinate> &locations) = 0;
    virtual void locationManagerDidFail(const QString &error) = 0;
};

// The platform's location service at coarse accuracy, as the location provider drives it. The manager
// reports its status once when it knows it and a delegate is set, and again on every change. Calls may be
// made on the main thread only; none of them waits for the service.
class LocationManager
{
public:
    virtual ~LocationManager();

    // The status as last learned. Thread-safe.
    virtual LocationAuthorizationStatus authorizationStatus() const = 0;
    // The manager keeps the delegate alive while it is set; nullptr stops the reports.
    virtual void setDelegate(std::shared_ptr<LocationManagerDelegate> delegate) = 0;
    // Asks for access while the status is not determined.
    virtual void requestWhenInUseAuthorization() = 0;
    virtual void startUpdatingLocation() = 0;
    virtual void stopUpdatingLocation() = 0;
};
