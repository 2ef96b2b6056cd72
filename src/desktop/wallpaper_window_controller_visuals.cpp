// The small values that tell the desktop windows cheaply whether a change means work for a display: the
// background key (repaint), the foreground token (replace the face) and the visual snapshot (move,
// redraw or replace the face); the step that stores them, and the refresh after a placement or colour
// change.
#include "desktop/wallpaper_window_controller.h"

#include "facehost/background_layer_host_view.h"
#include "faces/core/clock_face.h"
#include "kit/clock.h"
#include "settings/color_functions.h"
#include "settings/content_color_mode.h"
#include "settings/user_settings_stored_values.h"

#include <algorithm>

namespace {

// Offsets and scales closer than this count as unchanged.
constexpr double visualChangeTolerance = 0.0001;
// How long desktop colour samples settle before the faces follow them.
constexpr double desktopSampleRefreshDelay = 0.2;

const QString splitFlapFaceId = QStringLiteral("flip-type");

// QSet has no defined iteration order, so the ids are copied to a list and sorted.
QList<QString> sorted(const QSet<QString> &displayIds)
{
    QList<QString> list(displayIds.begin(), displayIds.end());
    std::sort(list.begin(), list.end());
    return list;
}

} // namespace

QString WallpaperWindowController::backgroundCacheKey(const QString &displayId, const QDateTime &date) const
{
    return m_settings.backgroundRenderSpec(displayId, date).identifier;
}

// Only the primary text colour enters the token; a change confined to other palette colours does
// not call for a new face.
QString WallpaperWindowController::foregroundToken(const QString &displayId, const QDateTime &date) const
{
    return WallpaperVisualUpdateCoordinator::colorToken(m_settings.themePalette(displayId, date).textPrimary);
}

// Painting the background is asked of m_backgroundManager by the callers. This step records the
// new keys and tokens and returns the displays whose token changed, whose faces then need
// replacing unless they were just made.
QSet<QString> WallpaperWindowController::applyBackgrounds(
    const QSet<QString> &displayIds, const QDateTime &date, bool refreshFaceShadow)
{
    updateSeeThroughBackdrops(displayIds, date);
    // In a fixed order, so the shadows are cleared the same way every time.
    const QList<QString> ordered = sorted(displayIds);
    // The plan compares with the tokens of the previous call, so it has to be made before the
    // loops below overwrite them.
    WallpaperVisualUpdateCoordinator::BackgroundPlan plan
        = WallpaperVisualUpdateCoordinator::makeBackgroundPlan(
            ordered, m_lastForegroundTokenByDisplayId,
            [&](const QString &displayId) { return backgroundCacheKey(displayId, date); },
            [&](const QString &displayId) { return foregroundToken(displayId, date); });
    for (auto &[displayId, key] : plan.backgroundCacheKeyByDisplayId)
        m_lastBackgroundCacheKeyByDisplayId[displayId] = std::move(key);
    for (auto &[displayId, token] : plan.foregroundTokenByDisplayId)
        m_lastForegroundTokenByDisplayId[displayId] = std::move(token);
    if (refreshFaceShadow) {
        for (const QString &displayId : ordered) {
            const auto state = m_displayStates.find(displayId);
            if (state != m_displayStates.end())
                state->second.hostView->clearFaceShadow();
        }
    }
    return plan.displaysWithChangedForeground;
}

// A display with no stored key counts as changed, which is the case after reconcileDisplays has
// cleared the keys.
bool WallpaperWindowController::backgroundKeyChanged(const QString &displayId, const QDateTime &date) const
{
    const auto stored = m_lastBackgroundCacheKeyByDisplayId.find(displayId);
    return stored == m_lastBackgroundCacheKeyByDisplayId.end()
        || stored->second != backgroundCacheKey(displayId, date);
}

// Stores nothing, so a display keeps being reported until applyBackgrounds records its new key.
QSet<QString> WallpaperWindowController::displaysWithChangedBackground(
    const QSet<QString> &displayIds, const QDateTime &date) const
{
    QSet<QString> changed;
    for (const QString &displayId : displayIds) {
        if (backgroundKeyChanged(displayId, date))
            changed.insert(displayId);
    }
    return changed;
}

QSet<QString> WallpaperWindowController::displaysWithChangedBackground(const QSet<QString> &displayIds) const
{
    return displaysWithChangedBackground(displayIds, kit::Clock::current().now());
}

WallpaperVisualUpdateCoordinator::VisualSnapshot WallpaperWindowController::makeVisualSnapshot(
    const QString &displayId, const DisplayWindowState &state) const
{
    const QString faceId = state.face->id();
    // Stays empty for other faces, so that flap settings do not make their snapshots differ.
    std::optional<QString> flapToken;
    if (faceId == splitFlapFaceId) {
        const ContentColorMode mode = m_settings.departureFlapColorMode(displayId);
        FaceColorConfig colors = m_settings.faceColorConfigForDisplayFace(splitFlapFaceId, displayId);
        // The display's own colours apply as soon as one of the three flap values is set. With
        // none set, the face's general configuration is taken as a whole; the two are not merged
        // value by value.
        if (!colors.departureFlapColorModeRawValue && !colors.departureCustomFlapColorHex
            && !colors.departureFlapColorHex)
            colors = m_settings.faceColorConfigForFace(splitFlapFaceId);
        const std::optional<QString> &storedFlap = colors.departureCustomFlapColorHex
            ? colors.departureCustomFlapColorHex
            : colors.departureFlapColorHex;
        const std::optional<QColor> flap = storedFlap ? colorFromStoredHex(storedFlap) : std::nullopt;
        // Mode, colour and background key are joined by bars. The key is included so that a new
        // background alone also changes this face's snapshot. Stored text that yields no colour
        // reads as nil, just like no stored colour.
        flapToken = rawValue(mode) + QLatin1Char('|') + (flap ? hexString(*flap) : QStringLiteral("nil"))
            + QLatin1Char('|') + backgroundCacheKey(displayId, kit::Clock::current().now());
    }
    return { m_settings.effectiveClockScale(displayId), m_settings.effectiveClockOffset(displayId),
        m_settings.showsSecondsForFace(faceId, displayId), flapToken };
}

WallpaperVisualUpdateCoordinator::Snapshots WallpaperWindowController::currentVisualSnapshots() const
{
    WallpaperVisualUpdateCoordinator::Snapshots snapshots;
    for (const auto &[displayId, state] : m_displayStates)
        snapshots[displayId] = makeVisualSnapshot(displayId, state);
    return snapshots;
}

void WallpaperWindowController::refreshVisualSnapshots(const QSet<QString> &displayIds)
{
    for (const QString &displayId : displayIds) {
        const auto state = m_displayStates.find(displayId);
        if (state != m_displayStates.end())
            m_visualSnapshotByDisplayId[displayId] = makeVisualSnapshot(displayId, state->second);
        else
            m_visualSnapshotByDisplayId.erase(displayId);
    }
    // The loop above only reaches the ids passed in; this also drops entries of other displays
    // that no longer have a window.
    std::erase_if(m_visualSnapshotByDisplayId,
        [this](const auto &entry) { return !m_displayStates.count(entry.first); });
}

// Compares the stored values with the current ones and gives each display the least work that
// suffices: repainting, moving or redrawing the face, or replacing it now or after the debounce.
void WallpaperWindowController::refreshVisuals()
{
    if (m_displayStates.empty())
        return;
    const QDateTime now = kit::Clock::current().now();
    const QSet<QString> ids = displaysWithWindows();
    const WallpaperVisualUpdateCoordinator::Snapshots previous = m_visualSnapshotByDisplayId;
    WallpaperVisualUpdateCoordinator::Snapshots current = currentVisualSnapshots();

    // Must be asked before applyBackgrounds, which stores the current keys and would leave nothing
    // to report.
    const QSet<QString> repaint = displaysWithChangedBackground(ids, now);
    if (!repaint.isEmpty()) {
        const BackgroundManager::HostViewsByDisplay hostViews = hostViewsForDisplays(repaint);
        if (!hostViews.empty())
            m_backgroundManager.applyBackground(m_settings, hostViews, now);
    }
    // Runs for every display with a window, not just the repainted ones, since the text colour is
    // tracked separately from the background key.
    const QSet<QString> foreground = applyBackgrounds(ids, now, true);

    const WallpaperVisualUpdateCoordinator::VisualChanges changes
        = WallpaperVisualUpdateCoordinator::classifyChanges(ids, previous, current, visualChangeTolerance);
    const QSet<QString> rebuild = changes.layoutChanged | foreground;
    // Of the displays needing a new face, those whose seconds setting changed get it at once and
    // the rest wait for the debounce. If A changed layout and seconds, B its text colour and C its
    // offset, then A is replaced now, B later, and C is only moved.
    const QSet<QString> replace = rebuild & changes.secondsChanged;
    const QSet<QString> later = rebuild - replace;
    // A display due for a new face is neither moved nor redrawn first. One with both offset and
    // appearance changes, but no rebuild, goes through both steps.
    const QSet<QString> reframe = changes.offsetChanged - rebuild;
    const QSet<QString> update = changes.appearanceChanged - rebuild;

    m_pendingDebouncedRebuildDisplayIds |= later;
    const QSet<QString> unplaced = applyFaceFrames(reframe, now);
    redrawFaces(update, now);
    if (!replace.isEmpty())
        replaceFaces(replace, now);
    // Displays that applyFaceFrames hands back are queued for a new face instead.
    m_pendingDebouncedRebuildDisplayIds |= unplaced;
    refreshContrastProfiles(reframe | update | rebuild | unplaced, now, true);
    // Called once both additions to the pending set are made, so they share one delay.
    scheduleDebouncedRebuild();
    // Stored last, as classifyChanges needs the earlier snapshots to compare with.
    m_visualSnapshotByDisplayId = std::move(current);
}

// Samples at 0 and 0.1 s lead to one refresh, at 0.3 s.
void WallpaperWindowController::desktopColorSampleDidUpdate()
{
    scheduleDebounced(m_pendingDesktopSampleRefreshWorkItem, desktopSampleRefreshDelay,
        [](WallpaperWindowController &controller) {
            // Cleared before the refresh: clearing it afterwards would drop an item scheduled
            // while the refresh was running.
            controller.m_pendingDesktopSampleRefreshWorkItem = {};
            if (!controller.m_displayStates.empty())
                controller.refreshVisuals();
        });
}
