#pragma once

#include "desktop/background_manager.h"
#include "desktop/burn_in_protection.h"
#include "desktop/energy_manager.h"
#include "desktop/face_preview_content_bounds_resolver.h"
#include "desktop/sky_controller.h"
#include "desktop/wallpaper_start_coordinator.h"
#include "desktop/wallpaper_visual_update_coordinator.h"
#include "kit/notification_center.h"
#include "kit/timer.h"
#include "kit/views/screen_info.h"
#include "kit/work_item.h"
#include "settings/contrast_sampling_profile.h"
#include "settings/display_descriptor.h"
#include "settings/user_settings.h"
#include "wallpaper/user_settings_desktop_wallpaper_context_resolver.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QList>
#include <QLoggingCategory>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <QUrl>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class BackgroundLayerHostView;
class ClockFace;
class FaceRegistry;
class LocationProvider;
class WallpaperContrastService;
struct ContrastSamplingHotspotTemplate;

class SeeThroughBackdrop;

namespace kit {
class Appearance;
class DesktopBackdrop;
class LayerWindow;
} // namespace kit

// What the desktop window controller works with; empty members take the process-wide ones.
struct WallpaperWindowControllerEnvironment
{
    // Makes the desktop window of a screen: configured and placed on it, not shown yet.
    using WindowFactory = std::function<std::unique_ptr<kit::LayerWindow>(const kit::ScreenInfo &)>;

    UserSettings *settings = nullptr; // null: UserSettings::shared()
    const FaceRegistry *registry = nullptr; // null: FaceRegistry::shared()
    // The connected screens, primary first, with their y-up frames; empty: DisplayDescriptor::screens().
    std::function<QList<kit::ScreenInfo>()> screens;
    // Empty: a borderless desktop-level window, transparent and click-through, over the whole screen.
    WindowFactory makeWindow;
    kit::Appearance *appearance = nullptr; // null: kit::Appearance::shared()
    LocationProvider *location = nullptr; // null: LocationProvider::shared(), made when first needed
    // The wallpaper contrast service's share: each display's sampling profile (none: the service's own
    // way) and whether every desktop window is hidden. Empty: no contrast service is told anything.
    std::function<void(const std::optional<ContrastSamplingProfile> &, const QString &displayId)>
        updateSamplingProfile;
    std::function<void(bool allHidden)> setContrastServiceOccluded;
    // The contrast service's resample requests: whether it holds its work while every window is hidden,
    // remembering a resample for then, and a debounced resample of every display for a reason ("space-
    // switch", …). Empty: the service is not there; nothing is asked.
    std::function<bool()> isContrastServiceOccluded;
    std::function<void()> markContrastResamplePending;
    std::function<void(const QString &reason)> scheduleInvalidateResample;
    // The settings store's record of a display's new wallpaper (URL, variant token, dark variant).
    // Empty: nothing is recorded.
    std::function<void(const QString &displayId, const QUrl &url, const std::optional<QString> &variantToken,
        std::optional<bool> prefersDarkVariant)>
        handleWallpaperStoreChange;
    // The wallpaper a screen shows; empty: UserSettingsDesktopWallpaperContextResolver::resolve().
    std::function<std::optional<UserSettingsDesktopWallpaperContextResolver::DesktopWallpaperContext>(
        const kit::ScreenInfo &)>
        wallpaperContext;
    // A text that changes whenever the system's wallpaper setting may have; none when it cannot be
    // read. Empty: WallpaperSystemSource::current().stamp().
    std::function<std::optional<QString>()> wallpaperStoreStamp;
    // What the transparent background shows where nothing composites the windows; null:
    // kit::PlatformBackends::desktopBackdrop(). `readDesktopBackdrop` runs its reads off the main thread
    // (empty: a queue of their own).
    kit::DesktopBackdrop *desktopBackdrop = nullptr;
    std::function<void(std::function<void()>)> readDesktopBackdrop;
    // The contrast service the displays are registered with, asked for appearance-derived samples and
    // reset; null: none.
    WallpaperContrastService *contrastService = nullptr;
};

// A timer repeating every `interval` seconds from the next whole multiple of the interval counted from
// 2001-01-01 00:00 UTC, with a quarter of the interval as its tolerance; `action` runs on the main thread.
std::unique_ptr<kit::Timer> makeIntervalAlignedTimer(double interval, std::function<void()> action);

// Turns the desktop of every display into a clock: one borderless, transparent, click-through window per
// enabled display at the desktop level, whose content view is a BackgroundLayerHostView holding the
// display's background and its own instance of the face the settings choose for it. A one-second tick
// aligned to whole seconds redraws every visible face; between ticks nothing runs.
//
// The class spans several concerns, one source file each: windows, start and face switching
// (wallpaper_window_controller.cpp), the tick and its timers (…_tick.cpp), face placement and content
// bounds (…_placement.cpp), contrast sampling profiles and face activity (…_contrast.cpp), the wallpaper
// poll and the wallpaper, workspace and location events (…_wallpaper.cpp), and the
// members whose behaviour belongs to the settings observation, screen reconciliation, backgrounds and
// wallpaper events (…_services.cpp).
//
// Around every call into a face it pushes true on the complication-suppression stack, the display and the
// date on the settings' render-context stacks, and pops them in reverse order. Frames are in the host
// view's coordinates: points, origin at the bottom-left. Content rects are unit rects, origin top-left.
//
// Timers and deferred work hold the controller weakly: once it is gone they do nothing. Main thread only;
// an identity with one owner (the application delegate).
class WallpaperWindowController
{
public:
    // One display's window, the face installed in it (an instance of its own), the window's content view
    // (owned by the window) and the canvas size the window was made with (points).
    struct DisplayWindowState
    {
        std::shared_ptr<kit::LayerWindow> window;
        std::shared_ptr<ClockFace> face;
        BackgroundLayerHostView *hostView = nullptr;
        QSizeF layerSize;
    };
    using DisplayStates = std::map<QString, DisplayWindowState>;
    using Environment = WallpaperWindowControllerEnvironment;

    // What changed in one display's settings record.
    enum class DisplayChangeKind {
        none,
        faceOnly,
        backgroundOnly,
        faceAndBackground,
    };
    // The smallest update that brings every window up to a change of the per-display settings.
    struct DisplayChangePlan
    {
        enum class Kind {
            none,
            display, // exactly one display changed: `displayId` by `change`
            backgroundOnlyDisplays, // several displays, background fields only: `displayIds`
            enablementChanged, // some display was switched on or off
            reconcileAll, // several displays, at least one in face fields
        };
        Kind kind = Kind::none;
        QString displayId {};
        DisplayChangeKind change = DisplayChangeKind::none;
        QSet<QString> displayIds {};

        bool operator==(const DisplayChangePlan &) const = default;
    };
    struct DisplayChangeClassification
    {
        DisplayChangePlan plan;
        bool touchesBackground = false; // the wallpaper poll must be looked at again

        bool operator==(const DisplayChangeClassification &) const = default;
    };

    explicit WallpaperWindowController(Environment environment = {});
    ~WallpaperWindowController();
    WallpaperWindowController(const WallpaperWindowController &) = delete;
    WallpaperWindowController &operator=(const WallpaperWindowController &) = delete;

    // The live controller, set by the constructor; none once it is destroyed.
    static WallpaperWindowController *current();

    // ---- Start, stop, windows ------------------------------------------------------------------------

    // Shows `face`'s identifier on the desktops: builds every window when none exists, else switches the
    // faces in place when another face is applied or a display does not show what its settings resolve,
    // else changes nothing. Reconciles the stored display records first.
    void start(const ClockFace &face);
    // Ends every timer, pending work and window; a later start() builds them again.
    void stop();
    // Replaces every display's face by a new instance, reusing windows and host views.
    void switchFace(const QString &faceId);
    void buildWindowsForAllScreens();
    std::shared_ptr<kit::LayerWindow> createWindow(
        const kit::ScreenInfo &screen, ClockFace &face, const QString &displayId, const QDateTime &date);
    void registerDisplayWindows(const QList<kit::ScreenInfo> &screens, const DisplayStates &states);
    // Forgets every window in the energy manager and the burn-in protection, which stops.
    void unregisterDisplayWindows();
    // Closes every window; they are released on a later main-queue turn. The caller empties the states.
    void teardownWindows();
    // Closes the windows of `states` at once; they are released on a later main-queue turn.
    static void closeWindows(const DisplayStates &states);
    // Keeps the windows of `outgoing` on screen, their faces still, until every window now in the states
    // is on screen (exposed) or at most `outgoingWindowsLimit` seconds, then closes them: a display keeps
    // its clock while the window system maps the replacement. Windows still waiting from an earlier call
    // are closed at once.
    void closeWhenReplacementsShow(DisplayStates outgoing);
    // Closes the windows waiting for their replacements now.
    void closeOutgoingWindows();
    // The windows shown until their replacements are, none outside a reconciliation.
    const DisplayStates &outgoingWindows() const { return m_outgoingWindows; }
    static constexpr double outgoingWindowsLimit = 1.0; // seconds
    void cancelDebouncedRebuild();
    void cancelPostLaunchReconciliation();
    // Each listed display that has a window -> its host view.
    BackgroundManager::HostViewsByDisplay hostViewsForDisplays(const QSet<QString> &displayIds) const;
    // Every display that has a window -> its host view.
    BackgroundManager::HostViewsByDisplay hostViewsByDisplay() const;
    // Pushes only the date around the face's update.
    void updateFaceAtDate(ClockFace &face, const QDateTime &date);
    void scheduleContrastProfileRefinement(const QSet<QString> &displayIds);

    // The display identifier of a screen: its descriptor's, else its decimal number.
    static QString displayIdForScreen(const kit::ScreenInfo &screen);

    // ---- Settings observation ------------------------------------------------------------------------

    static bool faceSettingsChanged(const DisplaySettings &previous, const DisplaySettings &current);
    static bool backgroundSettingsChanged(const DisplaySettings &previous, const DisplaySettings &current);
    // Over both tables' displays; an absent record or field reads as enabled.
    static bool enabledStatesDiffer(
        const UserSettings::DisplaySettingsById &previous, const UserSettings::DisplaySettingsById &current);
    // Classifies only the displays that have a window; other records count through their enablement.
    static DisplayChangeClassification classifyDisplayChanges(bool hasCurrentFace,
        const QSet<QString> &windowDisplayIds, const UserSettings::DisplaySettingsById &previous,
        const UserSettings::DisplaySettingsById &current);
    // Classifies against the last handled records, runs the plan and keeps the new records; answers
    // whether the wallpaper poll must be looked at again.
    bool handleDisplaySettingsChange(const UserSettings::DisplaySettingsById &current);
    void rebuildDisplay(const QString &displayId, DisplayChangeKind kind);
    void refreshDisplayBackground(const QSet<QString> &displayIds, const QDateTime &date);
    void applyEditorState();

    // ---- Screens and reconciliation ------------------------------------------------------------------

    // Keeps the windows when the screens, the wanted displays and the frames agree, else rebuilds all.
    void reconcileWithScreens();
    // Builds every window again; the windows they replace stay on screen until the new ones are.
    void reconcileDisplays();
    // Makes the missing windows of wanted displays and shows or hides each window by its enablement;
    // false when it stopped before its end (no screen, no face, or no host view for a missing display).
    bool applyDisplayEnablement();
    // Whether a window's frame, host view or canvas is off its screen's frame by more than 1 point.
    bool windowFramesOutOfDate(const std::map<QString, kit::ScreenInfo> &screens) const;
    std::map<QString, kit::ScreenInfo> screensByDisplayId() const;
    // Queues nothing new: replaces the pending faces 0.12 s from now, or cancels when none is pending.
    void scheduleDebouncedRebuild();
    // Adds displays whose face must be replaced, then schedules the replacement.
    void requestDebouncedRebuild(const QSet<QString> &displayIds);

    // ---- Backgrounds and visual tokens ---------------------------------------------------------------

    // Plans and stores the keys and tokens of the displays; answers those whose foreground token moved.
    QSet<QString> applyBackgrounds(const QSet<QString> &displayIds, const QDateTime &date, bool refreshFaceShadow);
    QString backgroundCacheKey(const QString &displayId, const QDateTime &date) const;
    QString foregroundToken(const QString &displayId, const QDateTime &date) const;
    // The displays whose background key is not stored or differs from the one at `date`.
    QSet<QString> displaysWithChangedBackground(const QSet<QString> &displayIds, const QDateTime &date) const;
    bool backgroundKeyChanged(const QString &displayId, const QDateTime &date) const;
    WallpaperVisualUpdateCoordinator::VisualSnapshot makeVisualSnapshot(
        const QString &displayId, const DisplayWindowState &state) const;
    WallpaperVisualUpdateCoordinator::Snapshots currentVisualSnapshots() const;
    void refreshVisualSnapshots(const QSet<QString> &displayIds);
    // Repaints, moves, redraws or replaces what the current placement and colours changed.
    void refreshVisuals();

    // ---- Contrast sampling profiles and face activity -----------------------------------------------

    // Hotspots in unit coordinates of a display's window (y up) and the share of each.
    struct Hotspots
    {
        QList<QPointF> points;
        QList<double> weights;
    };
    // The display's profile: a region around its face and hotspots where it paints. Fast: the standard
    // grid over the face rect, nothing rendered; refined: the face rendered once (at most 420 points on
    // its longer side) and its visible parts blended with the grid, cached per visual token. None when
    // the window has no size or the face rect has nothing on the window.
    std::optional<ContrastSamplingProfile> contrastSamplingProfile(
        const QString &displayId, const DisplayWindowState &state, const QDateTime &date, bool refine);
    // "face:…|display:…|rw:…|rh:…|lang:…|h24:…|sec:…|compRev:…", the size in buckets of 48 points.
    QString visualToken(QSizeF faceSize, const QString &displayId, const DisplayWindowState &state) const;
    // The unit rect clamped to the window and grown by 14 % of its size on each axis (0.015…0.07); none
    // when nothing of it is on the window.
    static std::optional<QRectF> samplingRegion(const QRectF &unitRect);
    // The measured points with three quarters of the weight, then the standard grid placed in the face's
    // unit rect with one quarter; the grid alone when no point is given.
    static Hotspots blendedHotspots(
        const QRectF &faceUnitRect, const QList<QPointF> &points, const QList<double> &weights);
    // `count` weights summing to 1: negative or NaN ones count as 0; uniform when the list does not match
    // the count or sums to 0.
    static QList<double> normalizedHotspotWeights(const QList<double> &weights, qsizetype count);
    const std::map<QString, std::shared_ptr<const ContrastSamplingHotspotTemplate>> &
    contrastSamplingHotspotCache() const
    {
        return m_contrastSamplingHotspotCache;
    }

    // ---- Tick ----------------------------------------------------------------------------------------

    // A timer repeating every second from the next whole second (now when now is one), tolerance 0.1 s.
    static std::unique_ptr<kit::Timer> makeSecondAlignedTimer(std::function<void()> callback);
    void startTickTimer();
    void tick();
    // Redraws every enabled display's face at `date`, skipping occluded displays but the edited one.
    void updateFaces(const QDateTime &date);
    // Re-applies the dynamic sky once per minute of the day while a display shows it.
    void updateSkyIfMinuteChanged(const QDateTime &date);
    // Gives the heap's free pages back once a minute, after the change of minute's animations ended.
    void releaseFreeHeapMemoryOncePerMinute(const QDateTime &date);
    void pauseForEnergy();
    void resumeFromEnergy();
    void menuPanelDidAppear();
    void menuPanelDidDisappear();

    // ---- Placement -----------------------------------------------------------------------------------

    // The faces whose declared bounds win over a measurement: "serif-quote", "flip-type".
    static const QSet<QString> &declaredBoundsFaceIds();
    // The face's frame on a canvas of `canvasSize` points: the effective scale and offsets, limited so
    // the content rect stays on the canvas, snapped to the display's pixel grid (half to even).
    QRectF faceFrame(const ClockFace &face, const QString &displayId, QSizeF canvasSize) const;
    // The measured rect, the declared bounds or the centred square of the canvas, in an order that
    // depends on the face; never fails.
    QRectF cachedFaceContentRect(const ClockFace &face, QSizeF canvasSize,
        const std::optional<QString> &displayId, bool includesComplications) const;
    // Renders the face and stores its content rect when none is stored for this signature.
    void measureFaceContentRect(ClockFace &face, QSizeF canvasSize, const std::optional<QString> &displayId,
        const QDateTime &date, bool includesComplications);
    // New frames in place; answers the displays whose host view cannot take one.
    QSet<QString> applyFaceFrames(const QSet<QString> &displayIds, const QDateTime &date);
    void redrawFaces(const QSet<QString> &displayIds, const QDateTime &date);
    void replaceFaces(const QSet<QString> &displayIds, const QDateTime &date);
    void measureAndReframeFaces(const DisplayStates &states, const QDateTime &date);
    FacePreviewContentBoundsResolver::MeasurementSignature measurementSignature(const QString &faceId,
        QSizeF canvasSize, const std::optional<QString> &displayId, bool includesComplications) const;

    // ---- Notifications (called when they are posted) -------------------------------------------------

    void screensChanged();
    void locationDidAuthorize();
    void wallpaperStoreDidChange();

    // ---- Wallpaper poll, wallpaper store, workspace and location events ------------------------------

    // Not paused, and some enabled display with a window resolves to the transparent background.
    bool shouldPollWallpaper() const;
    // Starts the 15 s poll (polling and updating the faces at once) when it applies, ends it when not.
    void updateWallpaperPolling();
    // Reads which wallpaper every transparent display shows and reacts to changes of the URL, the
    // variant token or the wallpaper store's stamp.
    void pollWallpaper(const QDateTime &date);
    struct WallpaperChanges
    {
        QSet<QString> changed; // a stored URL that differs from the current one
        std::map<QString, QUrl> urls; // the current URL, normalised, of each display that gives one
        QSet<QString> dropped; // disabled or opaque: forget them
    };
    static WallpaperChanges detectWallpaperChanges(const QList<QString> &displayIds,
        const std::map<QString, QUrl> &storedURLs, const std::function<bool(const QString &)> &isDisplayEnabled,
        const std::function<bool(const QString &)> &showsTransparentBackground,
        const std::function<std::optional<QUrl>(const QString &)> &currentWallpaperURL);
    // The displays for which exactly one table has a token, or both have different ones.
    static QSet<QString> displaysWithChangedVariantToken(const QList<QString> &displayIds,
        const std::map<QString, QString> &oldTokens, const std::map<QString, QString> &newTokens);
    // A file URL made standard with its links resolved (where it exists); any other URL as it is.
    static QUrl normalizedWallpaperURL(const QUrl &url);
    // "file:" and the normalised path for a file URL, else the URL's text.
    static QString wallpaperURLComparisonKey(const QUrl &url);
    // Replaces the faces of the displays at 1 point per pixel (which, without HiDPI, is every display).
    void replaceFacesOnStandardResolutionDisplays();
    void handleSpaceChange();
    void reapplyBackgroundsForLocation();
    // Paints what the desktop shows (its root pixmap, picture, plain colour, or the neutral fill) under the
    // layers of the listed displays that show the transparent background, where no compositor shows it
    // (again when `reread`); takes it away elsewhere.
    void updateSeeThroughBackdrops(const QSet<QString> &displayIds, const QDateTime &date, bool reread = false);
    const SeeThroughBackdrop &seeThroughBackdrop() const { return *m_seeThroughBackdrop; }

    const std::map<QString, QUrl> &lastWallpaperURLByDisplayId() const { return m_lastWallpaperURLByDisplayId; }
    const std::map<QString, QString> &lastWallpaperVariantTokenByDisplayId() const
    {
        return m_lastWallpaperVariantTokenByDisplayId;
    }
    const std::optional<QString> &lastWallpaperStoreChangeToken() const { return m_lastWallpaperStoreChangeToken; }
    void desktopColorSampleDidUpdate();

    // ---- State ---------------------------------------------------------------------------------------

    const DisplayStates &displayStates() const { return m_displayStates; }
    const std::optional<QString> &currentFaceId() const { return m_currentFaceId; }
    const kit::Timer *timer() const { return m_timer.get(); }
    const kit::Timer *wallpaperPollTimer() const { return m_wallpaperPollTimer.get(); }
    const UserSettings::DisplaySettingsById &lastDisplaySettingsSnapshot() const
    {
        return m_lastDisplaySettingsSnapshot;
    }
    bool isObserving() const { return m_isObserving; }
    const WallpaperVisualUpdateCoordinator::Snapshots &visualSnapshotByDisplayId() const
    {
        return m_visualSnapshotByDisplayId;
    }
    const QSet<QString> &pendingDebouncedRebuildDisplayIds() const
    {
        return m_pendingDebouncedRebuildDisplayIds;
    }
    BackgroundManager &backgroundManager() { return m_backgroundManager; }
    SkyController &skyController() { return m_skyController; }
    EnergyManager &energyManager() { return m_energyManager; }
    BurnInProtection &burnInProtection() { return m_burnInProtection; }
    bool isTimerPaused() const { return m_isTimerPaused; }
    bool isMenuPanelVisible() const { return m_isMenuPanelVisible; }
    const QSet<QString> &lastScreenDisplayIds() const { return m_lastScreenDisplayIds; }
    const std::optional<QString> &editorOcclusionBypassDisplayId() const
    {
        return m_editorOcclusionBypassDisplayId;
    }
    const std::map<QString, QString> &lastBackgroundCacheKeyByDisplayId() const
    {
        return m_lastBackgroundCacheKeyByDisplayId;
    }
    const std::map<QString, QString> &lastForegroundTokenByDisplayId() const
    {
        return m_lastForegroundTokenByDisplayId;
    }

private:
    using WeakHandle = std::weak_ptr<int>;

    // Runs `work` on this controller unless it is gone by then.
    std::function<void()> weakly(std::function<void(WallpaperWindowController &)> work);
    QList<kit::ScreenInfo> screens() const;
    QList<DisplayDescriptor> connectedDisplays() const;
    std::optional<kit::ScreenInfo> screenForDisplayId(const QString &displayId) const;
    bool isDisplayEnabled(const QString &displayId) const;
    bool isDisplayOccludedForDrawing(const QString &displayId) const;
    QSet<QString> displaysWithWindows() const;
    std::shared_ptr<ClockFace> makeFace(const QString &faceId) const;
    // Puts `face` into `hostView` at its frame on a canvas of `canvasSize`, replacing what it held.
    void installFace(BackgroundLayerHostView &hostView, ClockFace &face, const QString &displayId,
        const QDateTime &date, QSizeF canvasSize);
    void windowAppearanceDidChange(const QString &displayId, bool dark);
    // The see-through backdrop paints the neutral fill for the display: nothing is known of its desktop.
    bool paintsNeutralBackdrop(const QString &displayId) const;
    // Where it does, that fill is the display's desktop sample; the faces follow it.
    void applyNeutralBackdropSample(const QString &displayId);
    void scheduleMeasurement(const QDateTime &date);
    void menuPanelTick();
    void setFacesActive(bool active);

    // Members whose behaviour the contrast sampling, backgrounds, observation, screen reconciliation,
    // wallpaper and location services give; each answers what it does without them (…_services.cpp).
    void refreshContrastProfiles(const QSet<QString> &displayIds, const QDateTime &date, bool refined);
    void attachDisplayToContrastService(const QString &displayId, const kit::ScreenInfo &screen);
    void resetContrastService();
    bool applyAppearanceDerivedSample(const QString &displayId, bool dark);
    bool applyPaintedColorSample(const QString &displayId, const QColor &color);
    // The energy manager saw a display's window become occluded or visible.
    void handleDisplayOcclusionChange(const QString &displayId, bool occluded);
    QSet<QString> displaysWithChangedBackground(const QSet<QString> &displayIds) const;
    void syncFaceActivity();
    bool energyAllowsRendering() const;
    // One observation loop: what it reads (tracked) and the work its change runs (…_observation.cpp).
    struct ObservationLoop
    {
        std::function<void(const WallpaperWindowController &)> read;
        void (WallpaperWindowController::*handler)();
        int generation = 0; // loops of an earlier start end when they fire
    };
    void installObservationLoops();
    void armObservationLoop(const std::shared_ptr<const ObservationLoop> &loop);
    void runObservationLoop(const std::shared_ptr<const ObservationLoop> &loop);
    void observeBackgroundSettings();
    void observeDisplaySettings();
    void observeEnergyOptimization();
    void observeBurnInProtection();
    void observePlacementSettings();
    void observeRebuildTriggers();
    void observeEditorState();
    void schedulePostLaunchReconciliation();
    // Restarts the wait of the work item in `field`: `action` runs once, `delay` seconds after the last
    // request, unless the controller is gone by then.
    void scheduleDebounced(
        kit::WorkItem &field, double delay, std::function<void(WallpaperWindowController &)> action);
    void performDebouncedRebuild();
    void handleScreensChanged();
    QSet<QString> wantedDisplayIds() const;
    QSet<QString> screenDisplayIds() const;
    void activeSpaceDidChange();
    using WallpaperContext = UserSettingsDesktopWallpaperContextResolver::DesktopWallpaperContext;
    // The display's wallpaper URL; its variant token and dark preference, when the context gives them,
    // go into the tables.
    std::optional<QUrl> currentWallpaperURL(const QString &displayId, std::map<QString, QString> &variantTokens,
        std::map<QString, bool> &darkPreferences) const;
    // Asks the contrast service for a resample, or has it remember one while it holds its work.
    void requestContrastResample(const QString &reason);
    void requestLocationIfAuthorized();
    LocationProvider &locationProvider();
    void ensurePowerStateProvider();

    // Fields, in the order of their roles.
    DisplayStates m_displayStates;
    std::optional<QString> m_currentFaceId;
    std::unique_ptr<kit::Timer> m_timer;
    std::unique_ptr<kit::Timer> m_wallpaperPollTimer;
    UserSettings::DisplaySettingsById m_lastDisplaySettingsSnapshot;
    bool m_isObserving = false;
    std::map<QString, QString> m_lastBackgroundCacheKeyByDisplayId;
    std::map<QString, QString> m_lastForegroundTokenByDisplayId;
    WallpaperVisualUpdateCoordinator::Snapshots m_visualSnapshotByDisplayId;
    std::map<QString, QUrl> m_lastWallpaperURLByDisplayId;
    std::map<QString, QString> m_lastWallpaperVariantTokenByDisplayId;
    std::optional<QString> m_lastWallpaperStoreChangeToken;
    QSet<QString> m_pendingDebouncedRebuildDisplayIds;
    kit::WorkItem m_debouncedRebuildWorkItem;
    kit::WorkItem m_pendingContrastProfileRefinementWorkItem;
    std::map<QString, kit::NotificationCenter::Token> m_windowAppearanceObservations;
    std::map<QString, std::shared_ptr<const ContrastSamplingHotspotTemplate>> m_contrastSamplingHotspotCache;
    BackgroundManager m_backgroundManager;
    SkyController m_skyController;
    EnergyManager m_energyManager;
    BurnInProtection m_burnInProtection;
    bool m_isTimerPaused = false;
    bool m_isMenuPanelVisible = false;
    qint64 m_lastHeapReleaseMinute = 0; // minutes since 1970 of the last release by the tick
    kit::WorkItem m_screensChangedWorkItem;
    QList<kit::WorkItem> m_postLaunchDisplayReconciliationWorkItems;
    QSet<QString> m_lastScreenDisplayIds;
    std::optional<QString> m_editorOcclusionBypassDisplayId;
    DisplayStates m_outgoingWindows;
    kit::WorkItem m_outgoingWindowsDeadline;
    std::vector<std::unique_ptr<QObject>> m_exposureWatches; // one per replacement window, while waiting
    int m_observationGeneration = 0;
    const QLoggingCategory &m_signpostLog;
    kit::NotificationCenter::Token m_spaceChangeObserver;
    kit::WorkItem m_pendingDesktopSampleRefreshWorkItem;
    kit::WorkItem m_pendingWallpaperStoreTask;

    UserSettings &m_settings;
    const FaceRegistry &m_registry;
    std::function<QList<kit::ScreenInfo>()> m_screens;
    Environment::WindowFactory m_makeWindow;
    kit::Appearance *m_appearance = nullptr;
    LocationProvider *m_location = nullptr;
    decltype(Environment::updateSamplingProfile) m_updateSamplingProfile;
    decltype(Environment::setContrastServiceOccluded) m_setContrastServiceOccluded;
    decltype(Environment::isContrastServiceOccluded) m_isContrastServiceOccluded;
    decltype(Environment::markContrastResamplePending) m_markContrastResamplePending;
    decltype(Environment::scheduleInvalidateResample) m_scheduleInvalidateResample;
    decltype(Environment::handleWallpaperStoreChange) m_handleWallpaperStoreChange;
    decltype(Environment::wallpaperContext) m_wallpaperContext;
    decltype(Environment::wallpaperStoreStamp) m_wallpaperStoreStamp;
    std::unique_ptr<kit::DesktopBackdrop> m_ownedDesktopBackdrop;
    std::unique_ptr<SeeThroughBackdrop> m_seeThroughBackdrop;
    QMetaObject::Connection m_desktopBackdropConnection;
    WallpaperContrastService *m_contrastService = nullptr;
    std::vector<kit::NotificationCenter::Token> m_observers;
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};
