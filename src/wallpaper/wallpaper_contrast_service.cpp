// The contrast service itself: displays, profiles, the debounced requests, the occlusion hold, the
// follow-up series and the reset.
#include "wallpaper/wallpaper_contrast_service.h"

#include "kit/defaults.h"
#include "kit/log.h"
#include "kit/main_queue.h"
#include "kit/serial_queue.h"
#include "kit/system_events.h"
#include "kit/views/appearance.h"
#include "kit/workspace_notifications.h"
#include "settings/display_descriptor.h"
#include "settings/user_settings.h"

#include <utility>

namespace {

const QLoggingCategory &logCategory()
{
    return kit::Log::category("WallpaperContrast");
}

} // namespace

const QList<double> &WallpaperContrastService::followUpDelays()
{
    // Each delay counts from the previous pass, not from the start: the passes come after about
    // 0.06, 0.22, 0.54, 1.18, 2.38 and 4.38 seconds.
    static const QList<double> delays { 0.06, 0.16, 0.32, 0.64, 1.2, 2.0 };
    return delays;
}

// The instance is never deleted, so its destructor does not run at program exit, when other static
// objects may already be gone.
WallpaperContrastService &WallpaperContrastService::shared()
{
    static WallpaperContrastService *service = new WallpaperContrastService();
    return *service;
}

// Each service missing from the environment is replaced by the shared one, except the settings,
// which settings() looks up later. Members are initialised in the order of their declaration in
// the class, so m_environment must stay declared ahead of those that read it.
WallpaperContrastService::WallpaperContrastService(Environment environment)
    : m_environment(std::move(environment))
    , m_appearance(m_environment.appearance ? *m_environment.appearance : kit::Appearance::shared())
    , m_settings(m_environment.settings)
    , m_center(m_environment.center ? *m_environment.center : kit::NotificationCenter::defaultCenter())
    , m_workspaceCenter(
          m_environment.workspaceCenter ? *m_environment.workspaceCenter : kit::NotificationCenter::workspace())
    , m_state(m_environment.defaults ? *m_environment.defaults : kit::Defaults::standard(), &m_appearance)
{
    // The service needs its own queue only when the environment supplies no way to run such jobs.
    if (!m_environment.runIOJob)
        m_ioQueue = std::make_unique<kit::SerialQueue>(QStringLiteral("com.tovira.wallpaper-io"));
    // Loading comes before the observers, so no notification is handled with a state that has not
    // been read yet.
    m_state.load();
    installSystemObservers();
}

WallpaperContrastService::~WallpaperContrastService()
{
    m_pendingInvalidateResampleWorkItem.cancel();
    m_pendingWallpaperStoreEventWorkItem.cancel();
    cancelResampleSeries();
}

// Wraps work for later so that it does nothing once the service is gone. The handle is only tested
// and not held during the work, so the service must not be destroyed on another thread meanwhile.
std::function<void()> WallpaperContrastService::weakly(std::function<void(WallpaperContrastService &)> work)
{
    return [this, alive = WeakHandle(m_lifetime), work = std::move(work)] {
        if (alive.lock())
            work(*this);
    };
}

// Looks up the shared settings on first use, so that constructing the service does not bring them
// into being.
UserSettings &WallpaperContrastService::settings()
{
    if (!m_settings)
        m_settings = &UserSettings::shared();
    return *m_settings;
}

void WallpaperContrastService::installSystemObservers()
{
    const auto request = [this](const char *reason) {
        // The lambda keeps the bare pointer, so the reason must be a string literal or other text
        // that outlives the observer.
        return [this, alive = WeakHandle(m_lifetime), reason](const kit::Notification &) {
            if (alive.lock())
                scheduleInvalidateResample(QString::fromLatin1(reason));
        };
    };
    m_systemObservers.push_back(m_center.addObserver(
        QString::fromLatin1(kit::Appearance::didChangeNotification), &m_appearance, request("appearance-toggle")));
    m_systemObservers.push_back(
        m_center.addObserver(kit::SystemEvents::clockDidChangeNotification, nullptr, request("clock-change")));
    m_systemObservers.push_back(
        m_center.addObserver(kit::SystemEvents::dayChangedNotification, nullptr, request("day-change")));
    m_systemObservers.push_back(
        m_workspaceCenter.addObserver(kit::WorkspaceNotifications::didWake, nullptr, request("wake")));
    m_systemObservers.push_back(m_center.addObserver(screenParametersDidChangeNotification, nullptr,
        [this, alive = WeakHandle(m_lifetime)](const kit::Notification &) {
            // A screen change is sampled at once, without the delay the other notices get. While
            // occluded it needs no mark, because setOccluded(false) samples every display in
            // either case.
            if (alive.lock() && !m_isOccluded)
                resampleAllDisplays();
        }));
}

// ---- Displays and profiles ---------------------------------------------------------------------------

void WallpaperContrastService::registerDisplay(const QString &displayId, const kit::ScreenInfo &screen)
{
    // Screen and state are entered before the first sample is asked for. Registering a known
    // display again replaces its screen and samples anew.
    m_screens[displayId] = screen;
    m_state.ensureDisplayState(displayId);
    resampleDisplay(displayId);
    startWallpaperStoreWatch();
}

// Returns whether the stored profile changed, not whether a sample was taken. No profile means
// that the stored one is removed.
bool WallpaperContrastService::updateSamplingProfile(
    const std::optional<ContrastSamplingProfile> &profile, const QString &displayId)
{
    // The stored profiles are rebuilt ones, so the new one must be rebuilt too before the
    // comparison; otherwise equal profiles could look different.
    const std::optional<ContrastSamplingProfile> rebuilt
        = profile ? std::optional(rebuiltProfile(*profile)) : std::nullopt;
    const auto stored = m_samplingProfileByDisplay.find(displayId);
    const bool hadProfile = stored != m_samplingProfileByDisplay.end();
    if (!rebuilt && !hadProfile)
        return false;
    if (rebuilt && hadProfile && *rebuilt == stored->second)
        return false;

    // In the erase branch the iterator points to a real entry, because the case of neither a new
    // nor a stored profile has already returned.
    if (rebuilt)
        m_samplingProfileByDisplay[displayId] = *rebuilt;
    else
        m_samplingProfileByDisplay.erase(stored);
    // The cached colour for this display's last URL belongs to the old profile, so it must go
    // before the next sample.
    if (const auto key = m_lastURLByDisplay.find(displayId); key != m_lastURLByDisplay.end())
        m_colorCache.erase(key->second);
    // While occluded the sample is only noted for later. For a display that is not registered the
    // profile is kept and nothing is sampled.
    if (m_isOccluded)
        m_hasPendingResample = true;
    else if (m_screens.contains(displayId))
        resampleDisplay(displayId);
    return true;
}

void WallpaperContrastService::resampleAllDisplays()
{
    // A copy: sampling may record results that are read while we walk.
    QStringList displayIds;
    for (const auto &entry : m_screens)
        displayIds.append(entry.first);
    for (const QString &displayId : displayIds)
        resampleDisplay(displayId);
}

// ---- Requests ---------------------------------------------------------------------------------------

void WallpaperContrastService::scheduleInvalidateResample(const QString &reason)
{
    // Requests made while occluded collapse into one mark, which setOccluded(false) turns into a
    // full resample.
    if (m_isOccluded) {
        m_hasPendingResample = true;
        return;
    }
    m_pendingInvalidateResample = true;
    m_pendingInvalidateResampleReason = reason;
    // Each request restarts the wait, so a wake and a clock change in quick succession lead to one
    // resample, logged with the later reason. Requests that keep coming within the delay keep
    // putting it off.
    m_pendingInvalidateResampleWorkItem.cancel();
    m_pendingInvalidateResampleWorkItem = kit::WorkItem(weakly([](WallpaperContrastService &service) {
        service.fireInvalidateResample();
    }));
    kit::MainQueue::asyncAfter(invalidateResampleDelay, m_pendingInvalidateResampleWorkItem);
}

void WallpaperContrastService::fireInvalidateResample()
{
    m_pendingInvalidateResampleWorkItem = {};
    // Occlusion is checked again when the delay is over; the request is then turned into the
    // pending mark instead of being lost.
    if (m_isOccluded) {
        m_hasPendingResample = true;
        m_pendingInvalidateResample = false;
        m_pendingInvalidateResampleReason.reset();
        return;
    }
    if (!m_pendingInvalidateResample)
        return;
    qCDebug(logCategory()) << "resampling every display:" << m_pendingInvalidateResampleReason.value_or(QString());
    // Cleared before the work starts, so a request that arrives during the resample is not wiped
    // out afterwards.
    m_pendingInvalidateResample = false;
    m_pendingInvalidateResampleReason.reset();
    performPendingResample();
}

// Clears the flag along with the item, so that fireInvalidateResample would find nothing to do
// even if it were still called.
void WallpaperContrastService::cancelPendingInvalidateResample()
{
    m_pendingInvalidateResampleWorkItem.cancel();
    m_pendingInvalidateResampleWorkItem = {};
    m_pendingInvalidateResample = false;
    m_pendingInvalidateResampleReason.reset();
}

// ---- Resample with follow-ups -------------------------------------------------------------------------

void WallpaperContrastService::performPendingResample()
{
    // An older series must end first, or its follow-ups would run in between those of the new one.
    cancelResampleSeries();
    m_colorCache.clear();
    resampleAllDisplays();
    runFollowUp(0);
}

// Schedules follow-up `step`; each one that runs schedules the next, so cancelling the item in the field
// ends the series.
void WallpaperContrastService::runFollowUp(int step)
{
    // Past the last delay the series is over, and the empty field shows that none is running.
    if (step >= followUpDelays().size()) {
        m_pendingResampleTask.reset();
        return;
    }
    m_pendingResampleTask = kit::WorkItem(weakly([step](WallpaperContrastService &service) {
        // Occlusion ends the series here, since no further step gets scheduled.
        if (service.m_isOccluded) {
            service.m_pendingResampleTask.reset();
            return;
        }
        // Emptied before every pass, so that a follow-up does not reuse a colour stored by the
        // pass before it.
        service.m_colorCache.clear();
        service.resampleAllDisplays();
        service.runFollowUp(step + 1);
    }));
    kit::MainQueue::asyncAfter(followUpDelays().at(step), *m_pendingResampleTask);
}

void WallpaperContrastService::cancelResampleSeries()
{
    // Cancelling must come before the reset: the queue was handed the item as well, and once the
    // field is empty nothing here could stop it.
    if (m_pendingResampleTask)
        m_pendingResampleTask->cancel();
    m_pendingResampleTask.reset();
}

// ---- Occlusion and reset --------------------------------------------------------------------------------

void WallpaperContrastService::setOccluded(bool occluded)
{
    // Repeating the current state does nothing, so callers may report it as often as they like
    // without causing a resample.
    if (occluded == m_isOccluded)
        return;
    m_isOccluded = occluded;
    if (occluded) {
        cancelResampleSeries();
        cancelPendingInvalidateResample();
        return;
    }
    // Reads and clears the mark in one step ahead of sampling. With a mark the cache is emptied
    // and the follow-ups run; without one a single pass is made and the cache is kept.
    const bool pending = std::exchange(m_hasPendingResample, false);
    if (pending)
        performPendingResample();
    else
        resampleAllDisplays();
}

void WallpaperContrastService::resetAll()
{
    // The watch and all delayed work stop before the maps are emptied. The system observers stay
    // installed, but with no screens a resample has nothing to walk; registering a display starts
    // the watch again.
    stopWallpaperStoreWatch();
    m_pendingWallpaperStoreEventWorkItem.cancel();
    m_pendingWallpaperStoreEvents = 0;
    cancelResampleSeries();
    cancelPendingInvalidateResample();
    m_screens.clear();
    m_samplingProfileByDisplay.clear();
    m_lastURLByDisplay.clear();
    m_samplingRequestByDisplay.clear();
    // Set directly, because setOccluded(false) would start a resample in the middle of the reset.
    m_isOccluded = false;
    m_hasPendingResample = false;
    m_state.removeAllDisplays();
    m_colorCache.clear();
}

// ---- Readers ---------------------------------------------------------------------------------------------

QColor WallpaperContrastService::representativeColorForDisplay(const std::optional<QString> &displayId) const
{
    // The leading "::" selects the free function; without it the name would resolve to this
    // member.
    return ::representativeColorForDisplay(m_state, displayId, mainScreenDisplayId());
}

std::optional<bool> WallpaperContrastService::foregroundSampleForDisplay(const std::optional<QString> &displayId) const
{
    return ::foregroundSampleForDisplay(m_state, displayId, mainScreenDisplayId());
}

// Finds the current description of a screen by its number, as the one passed in may be out of
// date. If that screen is no longer connected, the passed one is returned unchanged.
kit::ScreenInfo WallpaperContrastService::liveScreen(const kit::ScreenInfo &screen) const
{
    const QList<kit::ScreenInfo> connected
        = m_environment.screens ? m_environment.screens() : DisplayDescriptor::screens();
    for (const kit::ScreenInfo &candidate : connected) {
        if (candidate.number == screen.number)
            return candidate;
    }
    return screen;
}

void WallpaperContrastService::postSampleDidUpdate()
{
    // The notification is posted by name alone and does not say which display changed, so
    // listeners have to read their colours again.
    m_center.post(desktopColorSampleDidUpdateNotification);
}
