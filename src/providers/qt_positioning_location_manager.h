#pragma once

#include "providers/location_manager.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <memory>

// The location manager over a Qt Positioning source, by default GeoClue2 ("org.freedesktop.GeoClue2" on the
// system bus, asked as the desktop id "tovira") at non-satellite accuracy.
//
// The source lives on a thread of its own, because it asks GeoClue synchronously in places: nothing here
// waits on the main thread. Creating the source gives the first status, reported once: no source (no
// plugin) is restricted, a source is notDetermined, as only a client's start asks GeoClue; the source
// starts once at once to ask. The first fresh position makes it authorizedAlways; an access error (GeoClue
// not reachable, or its agent refusing) makes it denied. Other errors are failures. The position a source replays from its own cache
// when it starts is skipped, so each start answers with a fresh location.
//
// The thread ends with the manager, or when the application leaves its event loop if the manager outlives
// that.
class QtPositioningLocationManager final : public LocationManager
{
public:
    static const QString defaultSourceName; // "geoclue2"
    static QVariantMap defaultParameters(); // the desktop id "tovira"

    explicit QtPositioningLocationManager(
        const QString &sourceName = defaultSourceName, const QVariantMap &parameters = defaultParameters());
    ~QtPositioningLocationManager() override;
    QtPositioningLocationManager(const QtPositioningLocationManager &) = delete;
    QtPositioningLocationManager &operator=(const QtPositioningLocationManager &) = delete;

    LocationAuthorizationStatus authorizationStatus() const override;
    void setDelegate(std::shared_ptr<LocationManagerDelegate> delegate) override;
    // Starts the updates: GeoClue asks its agent when a client starts.
    void requestWhenInUseAuthorization() override;
    void startUpdatingLocation() override;
    void stopUpdatingLocation() override;

private:
    struct State;
    class Worker;

    std::shared_ptr<State> m_state;
    // Ends the thread when the application quits, while the manager lives.
    std::unique_ptr<QObject> m_applicationGuard;
};
