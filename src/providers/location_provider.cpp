/*
 * Turns a location manager's reports into answers for waiting callbacks. Reports pass through the
 * Forwarder to the main queue, where they update the published status or the last coordinate. The
 * first caller starts the manager and later ones join that request; a coordinate, a failure, a
 * refusal or the time-out ends it through completePendingRequests(). Queued work checks m_lifetime
 * before it touches the provider.
 */
#include "providers/location_provider.h"

#include "kit/log.h"
#include "kit/main_queue.h"
#include "kit/notification_center.h"
#include "providers/qt_positioning_location_manager.h"

#include <QProcess>
#include <QStandardPaths>

namespace {

const QString kAuthorizationStatusKey = QStringLiteral("authorizationStatus");
const QString kSettingsProgram = QStringLiteral("gnome-control-center");

// Returning a reference gives the setter and the reader one shared slot, built on first use and so
// independent of the order of static initialization.
std::function<void()> &applicationActivation()
{
    static std::function<void()> activate;
    return activate;
}

} // namespace

const QString LocationProvider::didAuthorizeNotification = QStringLiteral("LocationProvider.didAuthorize");

// The manager's delegate: hands each report to the main loop, where it reaches the provider while that
// still exists.
class LocationProvider::Forwarder final : public LocationManagerDelegate
{
public:
    // Holds the token weakly: an owning copy would keep it from ever expiring.
    Forwarder(LocationProvider *provider, std::weak_ptr<int> alive)
        : m_provider(provider)
        , m_alive(std::move(alive))
    {
    }

    void locationManagerDidChangeAuthorization() override
    {
        forward([](LocationProvider &provider) { provider.handleAuthorizationChange(); });
    }
    void locationManagerDidUpdateLocations(const QList<GeoCoordinate> &locations) override
    {
        // Copies the list, because the reference may not outlive this call and the work runs
        // later.
        forward([locations](LocationProvider &provider) { provider.handleLocations(locations); });
    }
    void locationManagerDidFail(const QString &error) override
    {
        qCInfo(kit::Log::category("Location")) << "Location failed:" << error;
        forward([](LocationProvider &provider) { provider.completePendingRequests(std::nullopt); });
    }

private:
    void forward(std::function<void(LocationProvider &)> work)
    {
        // Captures copies of the members instead of `this`, as the forwarder itself may be gone
        // when the work runs. The provider lives on the main thread too, so it cannot vanish
        // between the check and the call.
        kit::MainQueue::async([provider = m_provider, alive = m_alive, work = std::move(work)] {
            if (!alive.expired())
                work(*provider);
        });
    }

    LocationProvider *m_provider;
    std::weak_ptr<int> m_alive;
};

LocationProvider &LocationProvider::shared()
{
    // A static pointer runs no destructor at exit, when other statics the provider uses may
    // already be gone.
    static LocationProvider *instance = [] {
        auto *provider = new LocationProvider(std::make_unique<QtPositioningLocationManager>());
        provider->installAsLocationSource();
        return provider;
    }();
    return *instance;
}

LocationProvider::LocationProvider(std::unique_ptr<LocationManager> manager, SettingsLauncher launcher)
    : m_manager(std::move(manager))
    , m_launcher(std::move(launcher))
    , m_authorizationStatus(m_manager->authorizationStatus())
{
    // Each member is filled in separately, so a caller can replace one and keep the system's
    // other.
    if (!m_launcher.findExecutable)
        m_launcher.findExecutable
            = [](const QString &program) { return QStandardPaths::findExecutable(program); };
    if (!m_launcher.startDetached) {
        m_launcher.startDetached = [](const QString &program, const QStringList &arguments) {
            return QProcess::startDetached(program, arguments);
        };
    }
    // A manager may report from inside setDelegate(); the forwarder queues that report, so it
    // arrives after construction. m_lifetime is already set, as member initializers run before
    // this body.
    m_manager->setDelegate(std::make_shared<Forwarder>(this, m_lifetime));
    publishStatus();
}

LocationProvider::~LocationProvider()
{
    // Detaches while the members still exist; reports already queued find the token expired.
    m_manager->setDelegate(nullptr);
    // A provider installed later stays in place.
    if (m_installedAsLocationSource && &LocationSource::current() == this)
        LocationSource::setCurrent(nullptr);
}

void LocationProvider::installAsLocationSource()
{
    LocationSource::setCurrent(this);
    m_installedAsLocationSource = true;
}

LocationAuthorizationStatus LocationProvider::authorizationStatus() const
{
    m_registrar.access(kAuthorizationStatusKey);
    return m_authorizationStatus.get();
}

void LocationProvider::publishStatus()
{
    // Comes while the old value is still stored, so keep it ahead of set(). Both run even if the
    // status is unchanged.
    m_registrar.willSet(kAuthorizationStatusKey);
    m_authorizationStatus.set(m_manager->authorizationStatus());
}

void LocationProvider::requestLocation(Callback callback)
{
    // Queued before the check, so a caller arriving during a request shares its answer: three
    // calls in a row start the manager once and get three callbacks.
    m_pendingCallbacks.push_back(std::move(callback));
    if (m_isRequesting)
        return;
    m_isRequesting = true;
    startLocationRequest();
}

void LocationProvider::startLocationRequest()
{
    m_manager->startUpdatingLocation();
    kit::WorkItem timeout([this, alive = std::weak_ptr<int>(m_lifetime)] {
        if (alive.expired())
            return;
        m_manager->stopUpdatingLocation();
        completePendingRequests(std::nullopt);
    });
    // The time-out it replaces stays scheduled: every start gets its full 15 s.
    m_timeoutWorkItem = timeout;
    kit::MainQueue::asyncAfter(requestTimeout, timeout);
}

// Reaches only the time-out stored last, and does nothing when none is stored.
void LocationProvider::cancelTimeout()
{
    if (m_timeoutWorkItem)
        m_timeoutWorkItem->cancel();
    m_timeoutWorkItem.reset();
}

void LocationProvider::completePendingRequests(const std::optional<GeoCoordinate> &coordinate)
{
    cancelTimeout();
    // Cleared before the callbacks run, so one that calls requestLocation() again starts a new
    // request instead of joining the finished one.
    m_isRequesting = false;
    // Callbacks added by these calls wait for the next request.
    const std::vector<Callback> callbacks = std::exchange(m_pendingCallbacks, {});
    for (const Callback &callback : callbacks)
        callback(coordinate);
}

void LocationProvider::handleAuthorizationChange()
{
    // Published before the switch, so listeners to the notification below already read the new
    // status.
    publishStatus();
    switch (m_manager->authorizationStatus()) {
    case LocationAuthorizationStatus::restricted:
    case LocationAuthorizationStatus::denied:
        m_manager->stopUpdatingLocation();
        completePendingRequests(std::nullopt);
        break;
    case LocationAuthorizationStatus::authorizedAlways:
        // Dropped before the post, so a listener finds no coordinate from before the grant.
        m_lastCoordinate.reset();
        kit::NotificationCenter::defaultCenter().post(didAuthorizeNotification);
        // Needs no waiting caller: the coordinate found is kept in m_lastCoordinate.
        startLocationRequest();
        break;
    case LocationAuthorizationStatus::notDetermined:
    case LocationAuthorizationStatus::authorizedWhenInUse:
        // Ends no request; callbacks go on waiting for a coordinate, a failure or the time-out.
        break;
    }
}

void LocationProvider::handleLocations(const QList<GeoCoordinate> &locations)
{
    // Reports run oldest first, so of three locations the third is used. An empty report answers
    // with none and clears the last coordinate as well.
    const std::optional<GeoCoordinate> coordinate
        = locations.isEmpty() ? std::nullopt : std::optional<GeoCoordinate>(locations.constLast());
    m_manager->stopUpdatingLocation();
    // Stored before the callbacks run, so lastCoordinate() agrees with the value they are handed.
    m_lastCoordinate = coordinate;
    completePendingRequests(coordinate);
}

void LocationProvider::setApplicationActivation(std::function<void()> activate)
{
    applicationActivation() = std::move(activate);
}

bool LocationProvider::requestAccessOrOpenSettings()
{
    publishStatus();
    // In front, the application is what the user sees next to the desktop's prompt or settings.
    if (const std::function<void()> &activate = applicationActivation())
        activate();
    switch (m_manager->authorizationStatus()) {
    case LocationAuthorizationStatus::notDetermined:
        m_manager->requestWhenInUseAuthorization();
        // False because no settings were opened; the user's decision arrives later through the
        // delegate.
        return false;
    case LocationAuthorizationStatus::authorizedAlways:
        return false;
    case LocationAuthorizationStatus::restricted:
    case LocationAuthorizationStatus::denied:
    // Treated like a refusal, since only authorizedAlways counts as granted.
    case LocationAuthorizationStatus::authorizedWhenInUse:
        break;
    }
    return openLocationPrivacySettings();
}

bool LocationProvider::openLocationPrivacySettings()
{
    const QString program = m_launcher.findExecutable(kSettingsProgram);
    if (program.isEmpty())
        return false;
    // Starts the full path just found. True means the program started, not that its page is
    // showing.
    return m_launcher.startDetached(program, { QStringLiteral("location") });
}
