#pragma once

#include "kit/file_event_watch.h"
#include "kit/notification_center.h"
#include "kit/views/screen_info.h"
#include "kit/work_item.h"
#include "settings/contrast_sampling_profile.h"
#include "settings/location_source.h"
#include "wallpaper/user_settings_desktop_wallpaper_context_resolver.h"
#include "wallpaper/wallpaper_contrast_state.h"
#include "wallpaper/wallpaper_file_sampling.h"
#include "wallpaper/wallpaper_variant_key.h"

#include <QColor>
#include <QHash>
#include <QLatin1String>
#include <QRectF>
#include <QString>
#include <QUrl>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class BuiltInWallpaperCatalogService;
class UserSettings;
class WallpaperDominantMemoryStore;
class WallpaperSystemSource;

namespace kit {
class Appearance;
class Defaults;
class SerialQueue;
} // namespace kit

// What the contrast service works with; empty members take the process-wide ones.
struct WallpaperContrastServiceEnvironment
{
    kit::Defaults *defaults = nullptr; // where the contrast samples persist; null: kit::Defaults::standard()
    kit::Appearance *appearance = nullptr; // the dark flag; null: kit::Appearance::shared()
    UserSettings *settings = nullptr; // receives the desktop colour samples; null: UserSettings::shared()
    kit::NotificationCenter *center = nullptr; // posts and system events; null: the default centre
    kit::NotificationCenter *workspaceCenter = nullptr; // wake; null: NotificationCenter::workspace()
    BuiltInWallpaperCatalogService *catalog = nullptr; // null: the shared catalogue
    WallpaperDominantMemoryStore *memoryStore = nullptr; // null: the shared store
    // Runs an I/O job off the main thread; empty: the service's serial queue "com.tovira.wallpaper-io".
    std::function<void(std::function<void()>)> runIOJob;
    // The connected screens, for the live frame of a registered screen; empty: DisplayDescriptor::screens().
    std::function<QList<kit::ScreenInfo>()> screens;
};

// Decides, for every display that shows a desktop clock, whether text over the wallpaper is to be white or
// dark and which colour represents the wallpaper, and tells the desktop windows and the settings store.
//
// Triggers: a display registered or re-profiled, the desktop windows' requests (a Space change, a new
// wallpaper, location access), the system's appearance, clock, day, wake and screen-parameter events, and
// the wallpaper system source's files (inotify) and change signal (a burst of them counting as one
// change). System events and store events are debounced 0.22 s into one resample of every display with a
// series of follow-ups (60, 160, 320, 640, 1200 and 2000 ms apart); while every desktop window is hidden
// nothing is sampled and one flag remembers that something asked. Between events nothing runs.
//
// One sampling of one display (…_sampling.cpp) finds the wallpaper context and the sampling profile (the
// display's, else the panel strip along the top of the screen) on the main thread, then the wallpaper's
// nature, frame and sample key on the I/O queue (they read the wallpaper's files, which are never opened
// on the main thread). Back on the main queue, unless a later sampling of the display replaced it, it
// answers from the in-process colour cache when it can; otherwise it queues a job on the I/O queue that
// asks the built-in catalogue, the dominant-colour memory store or the file itself. Back on the main
// queue (the service held weakly) a result whose key is still the display's is recorded in the state and
// the settings store, and "toviraDesktopColorSampleDidUpdate" is posted when that changed anything. Every
// wallpaper store event posts "toviraWallpaperStoreDidChange". Both on the default centre, no object. A
// wallpaper file that cannot be read is not opened again until it changes (UnreadableWallpaperFiles).
//
// Main thread only; one shared instance for the process, or instances of their own in tests.
class WallpaperContrastService
{
public:
    using Environment = WallpaperContrastServiceEnvironment;
    using Context = UserSettingsDesktopWallpaperContextResolver::DesktopWallpaperContext;
    using ColorSource = WallpaperContrastState::ColorSource;

    static constexpr QLatin1String desktopColorSampleDidUpdateNotification { "toviraDesktopColorSampleDidUpdate" };
    static constexpr QLatin1String wallpaperStoreDidChangeNotification { "toviraWallpaperStoreDidChange" };
    // Posted by the application on the default centre when the screens or their arrangement changed.
    static constexpr QLatin1String screenParametersDidChangeNotification {
        "NSApplicationDidChangeScreenParametersNotification"
    };
    // How long requests are gathered into one resample, and the waits between the follow-ups (seconds).
    static constexpr double invalidateResampleDelay = 0.22;
    static constexpr double storeWatchRearmDelay = 0.05;
    // Store events closer together than this are one change.
    static constexpr double storeEventQuietPeriod = 0.05;
    static const QList<double> &followUpDelays();

    // A finished sampling kept for its key.
    struct CachedWallpaperSample
    {
        QColor color;
        ColorSource colorSource = ColorSource::wallpaperFile;
        std::optional<bool> prefersWhiteText {};
        std::optional<double> decisionMargin {};
    };

    // The shared service, created on first use (after the application object exists).
    static WallpaperContrastService &shared();

    explicit WallpaperContrastService(Environment environment = {});
    ~WallpaperContrastService();
    WallpaperContrastService(const WallpaperContrastService &) = delete;
    WallpaperContrastService &operator=(const WallpaperContrastService &) = delete;

    // ---- Displays, profiles, requests -----------------------------------------------------------------

    // Makes the display known (replacing its earlier screen) and samples it at once, occluded or not;
    // starts the wallpaper store watch where it is not running.
    void registerDisplay(const QString &displayId, const kit::ScreenInfo &screen);
    // Stores the display's profile (none: the panel strip). True when it changed; then the display's cached
    // colour is dropped and a registered display is sampled again (while occluded, later).
    bool updateSamplingProfile(const std::optional<ContrastSamplingProfile> &profile, const QString &displayId);
    // Asks for a fresh sampling of every display, 0.22 s after the last request.
    void scheduleInvalidateResample(const QString &reason);
    void cancelPendingInvalidateResample();
    void fireInvalidateResample();
    // Empties the colour cache, resamples every display and starts the follow-up series.
    void performPendingResample();
    // True while every desktop window is hidden: sampling waits; showing them again catches up.
    void setOccluded(bool occluded);
    void resampleAllDisplays();
    // Forgets every display, profile, key and result (the persisted samples too); the system observers
    // stay.
    void resetAll();

    // ---- One sampling (…_sampling.cpp) ----------------------------------------------------------------

    void resampleDisplay(const QString &displayId);
    // Starts one sampling: its description runs on the I/O queue, the rest follows on the main queue.
    void sampleDisplay(const Context &context, const QString &displayId, const kit::ScreenInfo &screen, bool dark,
        const QDateTime &now);
    // Records a sample derived from the system appearance alone (for a transparent background that follows
    // it); true when anything changed.
    bool applyAppearanceDerivedSample(const QString &displayId, bool dark);
    // Records the plain colour a desktop window paints itself under a transparent background where
    // nothing is known of the desktop (no compositor shows it): what the text stands on is then that
    // colour, as for a desktop of one plain colour. True when anything changed.
    bool applyPaintedColorSample(const QString &displayId, const QColor &color);

    // The panel strip along the top of the screen in its unit square (y up): the part of the frame above
    // the visible frame, at least one point, at most the whole screen; the unit square for a screen
    // without size.
    static QRectF menuBarStripRect(const kit::ScreenInfo &screen);
    // The "key:value" parts of a variant token ("#" between parts), trimmed and lower-cased.
    static QHash<QString, QString> parseVariantToken(const std::optional<QString> &token);
    // The built-in wallpaper provider a file's path names; "unknown" for any other file or URL.
    static QString builtInProviderForPath(const QUrl &url);
    // "appearance:dark|light" for the flag, appended to a token that names no appearance.
    static QString appearanceToken(const std::optional<QString> &token, bool dark);
    // The path of a file URL, standardised with links resolved; the text of any other URL.
    static QString wallpaperPath(const QUrl &url);
    // The profile made again from its parts, its weights only when there is one per hotspot.
    static ContrastSamplingProfile rebuiltProfile(const ContrastSamplingProfile &profile);

    // What one I/O job needs, copied on the main thread; the description (nature to sample key) is filled
    // in on the I/O queue.
    struct SamplingJob
    {
        bool usesProviderColor = false;
        Context context;
        QDateTime date; // when the sampling was asked for
        quint64 request = 0; // the display's sampling this is; a later one replaces it
        bool dark = false;
        ContrastSamplingProfile profile;
        QDateTime samplingDate;
        std::optional<GeoCoordinate> location;
        WallpaperNature nature = WallpaperNature::staticImage;
        WallpaperVariantKey variantKey;
        std::optional<QString> frameIdentity;
        QString displayId;
        QString sampleKey;
    };
    // On the I/O queue: the wallpaper's nature, the sampling date, the frame identity, the variant key and
    // the sample key of the job. Reads the wallpaper's files.
    static void describe(SamplingJob &job);
    // On the I/O queue: the colour for the job, from the first source that answers.
    static WallpaperColorResult resolveWallpaperColor(const SamplingJob &job, BuiltInWallpaperCatalogService &catalog,
        WallpaperDominantMemoryStore &memoryStore);
    // On the main queue: records a result whose display is still registered under the same key.
    void applySampleResult(const WallpaperColorResult &result, const SamplingJob &job);

    // ---- The wallpaper store watch (…_store_watch.cpp) ------------------------------------------------

    // Watches every file of the wallpaper system source not watched yet, and its change signal.
    void startWallpaperStoreWatch();
    void stopWallpaperStoreWatch();
    // Stops, and starts again 50 ms later while some display is registered.
    void restartWallpaperStoreWatch();
    // An event of the watched files (kit::FileEventWatch events; 0 for the source's change signal):
    // events until 50 ms of quiet are gathered into one handleWallpaperStoreEvent.
    void noteWallpaperStoreEvent(kit::FileEventWatch::Events events);
    // A change of the wallpaper store: requests a resample, posts "toviraWallpaperStoreDidChange",
    // re-arms the watch after a rename or removal.
    void handleWallpaperStoreEvent(kit::FileEventWatch::Events events);

    // ---- Readers and state ----------------------------------------------------------------------------

    // The display's colour (none: the main screen's), never absent; its decision (true: white text).
    QColor representativeColorForDisplay(const std::optional<QString> &displayId) const;
    std::optional<bool> foregroundSampleForDisplay(const std::optional<QString> &displayId) const;

    const WallpaperContrastState &state() const { return m_state; }
    const std::map<QString, kit::ScreenInfo> &screens() const { return m_screens; }
    const std::map<QString, ContrastSamplingProfile> &samplingProfileByDisplay() const
    {
        return m_samplingProfileByDisplay;
    }
    const std::map<QString, CachedWallpaperSample> &colorCache() const { return m_colorCache; }
    const std::map<QString, QString> &lastURLByDisplay() const { return m_lastURLByDisplay; }
    bool isOccluded() const { return m_isOccluded; }
    bool hasPendingResample() const { return m_hasPendingResample; }
    // The desktop windows remember a resample of their own (a Space change while hidden) for the moment
    // they show again.
    void setHasPendingResample(bool pending) { m_hasPendingResample = pending; }
    bool hasPendingInvalidateResample() const { return m_pendingInvalidateResample; }
    bool isResampleSeriesRunning() const { return m_pendingResampleTask.has_value(); }
    // The files watched now.
    QStringList watchedStoreFiles() const;

private:
    using WeakHandle = std::weak_ptr<int>;

    void installSystemObservers();
    UserSettings &settings();
    // Runs `work` on this service unless it is gone by then.
    std::function<void()> weakly(std::function<void(WallpaperContrastService &)> work);
    void runFollowUp(int step);
    void cancelResampleSeries();
    // The registered screen as it is now (its frames may have moved since it was registered).
    kit::ScreenInfo liveScreen(const kit::ScreenInfo &screen) const;
    void postSampleDidUpdate();
    // Records a colour for the job's display in the state and the settings store; posts on a change.
    // True when anything changed (then "toviraDesktopColorSampleDidUpdate" is posted).
    bool recordSample(const CachedWallpaperSample &sample, const SamplingJob &job);
    // On the main queue after describe(): the display's key, the colour cache, else the colour job.
    void sampleDescribed(const SamplingJob &job);
    void runIOJob(std::function<void()> job);

    Environment m_environment;
    kit::Appearance &m_appearance;
    UserSettings *m_settings = nullptr;
    kit::NotificationCenter &m_center;
    kit::NotificationCenter &m_workspaceCenter;

    WallpaperContrastState m_state;
    std::map<QString, kit::ScreenInfo> m_screens;
    std::map<QString, ContrastSamplingProfile> m_samplingProfileByDisplay;
    std::map<QString, CachedWallpaperSample> m_colorCache;
    std::map<QString, QString> m_lastURLByDisplay;
    // The latest sampling asked for per display; a description that comes back for an older one is dropped.
    std::map<QString, quint64> m_samplingRequestByDisplay;
    quint64 m_lastSamplingRequest = 0;
    bool m_isOccluded = false;
    bool m_hasPendingResample = false;
    bool m_pendingInvalidateResample = false;
    std::optional<QString> m_pendingInvalidateResampleReason;
    kit::WorkItem m_pendingInvalidateResampleWorkItem;
    std::map<QString, std::unique_ptr<kit::FileEventWatch>> m_wallpaperStoreWatches;
    std::optional<kit::NotificationCenter::Token> m_wallpaperSystemObserver;
    kit::FileEventWatch::Events m_pendingWallpaperStoreEvents = 0;
    kit::WorkItem m_pendingWallpaperStoreEventWorkItem;
    std::vector<kit::NotificationCenter::Token> m_systemObservers;
    std::unique_ptr<kit::SerialQueue> m_ioQueue;
    std::optional<kit::WorkItem> m_pendingResampleTask; // the next step of the follow-up series

    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};
