#pragma once

#include "kit/observation_registrar.h"
#include "kit/published.h"
#include "kit/work_item.h"
#include "providers/location_manager.h"
#include "settings/location_source.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The one owner of the platform's location manager. It tracks the location authorisation, hands one coarse
// coordinate to any number of waiting callers, gives up on a request after 15 s, announces on the default
// notification centre ("LocationProvider.didAuthorize", no object) when access has been granted, and opens
// the location settings when the user asks for access that was refused. Only authorizedAlways counts as
// granted.
//
// Clients that need a coordinate and find lastCoordinate() absent call requestLocation(): the callback is
// called exactly once, on the main thread, with the coordinate or with none. The manager's reports may come
// on any thread; each is handled on a later turn of the main loop.
//
// It is also the settings' LocationSource once installAsLocationSource() ran (the shared instance does).
// Main thread only; an identity with one owner.
class LocationProvider final : public LocationSource
{
public:
    using Callback = std::function<void(const std::optional<GeoCoordinate> &coordinate)>;

    // How the location settings are opened; empty members take the system's.
    struct SettingsLauncher
    {
        // The full path of a program on the PATH; empty when there is none.
        std::function<QString(const QString &program)> findExecutable;
        // Starts the program with these arguments (no shell) without waiting for it; true when it started.
        std::function<bool(const QString &program, const QStringList &arguments)> startDetached;
    };

    static const QString didAuthorizeNotification; // "LocationProvider.didAuthorize"
    static constexpr double requestTimeout = 15.0; // seconds

    // The process-wide provider over the system's location service (GeoClue through Qt Positioning),
    // created on first use, installed as the settings' location source, never released.
    static LocationProvider &shared();

    explicit LocationProvider(std::unique_ptr<LocationManager> manager, SettingsLauncher launcher = {});
    ~LocationProvider() override;
    LocationProvider(const LocationProvider &) = delete;
    LocationProvider &operator=(const LocationProvider &) = delete;

    // The status as last read from the manager, published; reading it registers with observation tracking.
    LocationAuthorizationStatus authorizationStatus() const;
    const kit::Published<LocationAuthorizationStatus> &authorizationStatusPublisher() const
    {
        return m_authorizationStatus;
    }
    LocationManager &manager() { return *m_manager; }

    // The last coordinate received; none at start and after each grant of access.
    std::optional<GeoCoordinate> lastCoordinate() const override { return m_lastCoordinate; }
    // Callers waiting for the next coordinate, in order of arrival.
    const std::vector<Callback> &pendingCallbacks() const { return m_pendingCallbacks; }
    // A client started a request and its callbacks are pending.
    bool isRequesting() const { return m_isRequesting; }

    // The client protocol: queues `callback` and, unless a request runs, marks one running and starts it.
    void requestLocation(Callback callback);
    // Starts the manager's updates and a 15 s time-out that stops them and answers the waiting callers
    // with none. Neither reads nor sets isRequesting(). A time-out replaced by a later start is not
    // cancelled: it still fires 15 s after its own start.
    void startLocationRequest();

    // The access button while the status is not authorizedAlways: brings the application to the front
    // (applicationActivation()), then asks for access when it is not determined (false), does nothing
    // when granted (false), else opens the location settings (their result).
    bool requestAccessOrOpenSettings();
    // What brings the application to the front, installed by the application (empty: nothing, as in a
    // process without windows); process-wide, main thread.
    static void setApplicationActivation(std::function<void()> activate);
    // Opens the desktop's location settings ("gnome-control-center location" when that program is on the
    // PATH); true when something was opened.
    bool openLocationPrivacySettings();

    // Makes this provider LocationSource::current() until it is destroyed.
    void installAsLocationSource();

private:
    class Forwarder;

    void publishStatus();
    void handleAuthorizationChange();
    void handleLocations(const QList<GeoCoordinate> &locations);
    void completePendingRequests(const std::optional<GeoCoordinate> &coordinate);
    void cancelTimeout();

    std::unique_ptr<LocationManager> m_manager;
    SettingsLauncher m_launcher;
    kit::Published<LocationAuthorizationStatus> m_authorizationStatus;
    kit::ObservationRegistrar m_registrar;
    std::optional<GeoCoordinate> m_lastCoordinate;
    std::vector<Callback> m_pendingCallbacks;
    bool m_isRequesting = false;
    std::optional<kit::WorkItem> m_timeoutWorkItem;
    bool m_installedAsLocationSource = false;
    // Expires with the provider: the manager's forwarded reports and the time-outs check it first.
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};
