// The desktop windows watching the wallpaper: the 15 s poll while some display shows it, the wallpaper
// store notification, the active workspace changing, and location access arriving for the sky.
#include "desktop/wallpaper_window_controller.h"

#include "desktop/background_material.h"
#include "desktop/see_through_backdrop.h"
#include "kit/clock.h"
#include "kit/main_queue.h"
#include "kit/views/appearance.h"
#include "kit/widgets/layer_window.h"
#include "providers/location_provider.h"
#include "settings/background_preset.h"
#include "settings/background_render_colors.h"
#include "wallpaper/user_settings_desktop_wallpaper_context_resolver.h"
#include "wallpaper/wallpaper_system_source.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

// Serves as both the repeat period and the grid that the firings are aligned to.
constexpr double wallpaperPollInterval = 15.0;
// Counted from the latest store notification, because each new one cancels the follow-up still
// waiting.
constexpr double wallpaperStoreFollowUpDelay = 0.3;
// 2001-01-01 00:00:00 UTC, where the poll's multiples of 15 s are counted from.
constexpr qint64 referenceDateMsecs = 978'307'200'000;

} // namespace

// Starts a repeating timer whose first firing lies on a whole multiple of the interval since the
// reference date, so timers with the same interval fire in step whenever they were started. The
// interval must be above zero, as it is divided by. The tolerance is a quarter of it: 3.75 s for
// the 15 s poll.
std::unique_ptr<kit::Timer> makeIntervalAlignedTimer(double interval, std::function<void()> action)
{
    const qint64 nowMs = kit::Clock::current().now().toMSecsSinceEpoch() - referenceDateMsecs;
    // Rounds up, so the first firing is not in the past by more than rounding: at 31.2 s with an
    // interval of 15, ceil(2.08) is 3 and the timer fires at 45 s. Exactly on a multiple, it is
    // due at once.
    const double fire = interval * std::ceil(double(nowMs) / 1000.0 / interval);
    const QDateTime fireDate = QDateTime::fromMSecsSinceEpoch(referenceDateMsecs + qint64(std::llround(fire * 1000.0)));
    return kit::Timer::scheduledTimer(fireDate, interval, true, interval * 0.25, std::move(action));
}

// ---- When to poll -------------------------------------------------------------------------------------

bool WallpaperWindowController::shouldPollWallpaper() const
{
    // A pause outranks the displays: updateWallpaperPolling() then drops the timer, and a store
    // notification reads nothing.
    if (m_isTimerPaused)
        return false;
    // One enabled display with a transparent background is enough. Without displays the answer is
    // no.
    for (const auto &[displayId, state] : m_displayStates) {
        if (!isDisplayEnabled(displayId))
            continue;
        const QString faceId = m_settings.faceIdForDisplay(displayId);
        // The preset is looked up from the narrowest setting to the widest: the face on this
        // display, then the face everywhere, then the display's own visuals. The first one that is
        // set decides.
        std::optional<QString> raw = m_settings.faceColorConfigForDisplayFace(faceId, displayId).backgroundPresetRawValue;
        if (!raw) {
            const auto face = m_settings.faceColorConfigsByFaceId().constFind(faceId);
            if (face != m_settings.faceColorConfigsByFaceId().constEnd())
                raw = face->backgroundPresetRawValue;
        }
        // A raw value that names no preset leaves this empty, and an empty optional is unequal to
        // transparent. The display's own visuals are not asked in that case, since a value was
        // set.
        std::optional<BackgroundPreset> preset;
        if (raw)
            preset = fromRawValue<BackgroundPreset>(*raw); // naming no preset: not transparent
        else
            preset = m_settings.displayBackgroundVisuals(displayId).backgroundPreset;
        if (preset == BackgroundPreset::transparent)
            return true;
    }
    return false;
}

void WallpaperWindowController::updateWallpaperPolling()
{
    // Safe to repeat after a change of settings or displays: it brings the timer in line with the
    // current answer. Dropping the timer leaves the stored URLs and tokens alone, so the next poll
    // compares against them.
    if (!shouldPollWallpaper()) {
        m_wallpaperPollTimer.reset();
        return;
    }
    // A running timer is kept, so repeated calls neither shift its firings nor trigger the
    // immediate poll below.
    if (m_wallpaperPollTimer)
        return;
    // The firing only queues the poll; it does not ask whether polling still applies.
    m_wallpaperPollTimer = makeIntervalAlignedTimer(wallpaperPollInterval,
        [enqueue = weakly([](WallpaperWindowController &controller) {
            controller.pollWallpaper(kit::Clock::current().now());
        })] { kit::MainQueue::async(enqueue); });
    // Reached only when the timer has just been made. Its first firing may be almost 15 s away, so
    // the wallpaper is read now and the faces are updated with the same time.
    if (shouldPollWallpaper()) {
        const QDateTime now = kit::Clock::current().now();
        pollWallpaper(now);
        updateFaces(now);
    }
}

// ---- The poll -----------------------------------------------------------------------------------------

QString WallpaperWindowController::wallpaperURLComparisonKey(const QUrl &url)
{
    // Two spellings of one file give one key: the path is cleaned, links are resolved, and the
    // local path is used instead of the URL's percent-encoded text. Other URLs are compared as
    // their plain string.
    const QUrl normalized = normalizedWallpaperURL(url);
    if (normalized.isLocalFile())
        return QStringLiteral("file:") + normalized.toLocalFile();
    return normalized.toString();
}

// Brings a local file URL to one form, so that /a/./b//c.jpg and /a/b/c.jpg count as the same
// picture. A URL that is not a local file comes back unchanged.
QUrl WallpaperWindowController::normalizedWallpaperURL(const QUrl &url)
{
    if (!url.isLocalFile())
        return url;
    const QString path = QDir::cleanPath(url.toLocalFile());
    // Links resolved where the path exists; a missing file keeps its standardised path.
    const QString resolved = QFileInfo(path).canonicalFilePath();
    // canonicalFilePath() is empty for a file that does not exist, hence the fallback to the
    // cleaned path.
    return QUrl::fromLocalFile(resolved.isEmpty() ? path : resolved);
}

// Compares the current wallpapers with the stored ones and changes no stored state itself;
// pollWallpaper() applies the result. A display ends up in `dropped`, in `urls` (and perhaps also
// in `changed`), or in neither when its URL can't be read.
WallpaperWindowController::WallpaperChanges WallpaperWindowController::detectWallpaperChanges(
    const QList<QString> &displayIds, const std::map<QString, QUrl> &storedURLs,
    const std::function<bool(const QString &)> &isDisplayEnabled,
    const std::function<bool(const QString &)> &showsTransparentBackground,
    const std::function<std::optional<QUrl>(const QString &)> &currentWallpaperURL)
{
    WallpaperChanges changes;
    for (const QString &displayId : displayIds) {
        // Tested before the URL is asked for, because in pollWallpaper() that callback also fills
        // the token and dark maps. A dropped display must leave no entry there.
        if (!isDisplayEnabled(displayId) || !showsTransparentBackground(displayId)) {
            changes.dropped.insert(displayId);
            continue;
        }
        const std::optional<QUrl> url = currentWallpaperURL(displayId);
        // An unreadable URL is not a change. The display stays out of all three results, so
        // pollWallpaper() keeps its stored URL and token, and a later reading is compared with the
        // last known one.
        if (!url)
            continue;
        const QUrl normalized = normalizedWallpaperURL(*url);
        const auto stored = storedURLs.find(displayId);
        // A display with nothing stored is seen for the first time: its URL is recorded below but
        // not reported as changed.
        if (stored != storedURLs.end()
            && wallpaperURLComparisonKey(stored->second) != wallpaperURLComparisonKey(normalized))
            changes.changed.insert(displayId);
        changes.urls[displayId] = normalized;
    }
    return changes;
}

// A token that appears, disappears or differs counts as a change; a display without one in both
// maps does not. For example, "a" to none is a change, as is none to "a".
QSet<QString> WallpaperWindowController::displaysWithChangedVariantToken(const QList<QString> &displayIds,
    const std::map<QString, QString> &oldTokens, const std::map<QString, QString> &newTokens)
{
    QSet<QString> changed;
    for (const QString &displayId : displayIds) {
        const auto previous = oldTokens.find(displayId);
        const auto current = newTokens.find(displayId);
        const bool hadToken = previous != oldTokens.end();
        const bool hasToken = current != newTokens.end();
        // The iterators are dereferenced only when both tokens exist: if just one does, the first
        // test has already decided.
        if (hadToken != hasToken || (hadToken && previous->second != current->second))
            changed.insert(displayId);
    }
    return changed;
}

// Besides returning the URL, adds the display's variant token and dark preference to the two maps.
// A missing entry means the context named none, so the caller must pass maps that hold nothing
// from an earlier poll.
std::optional<QUrl> WallpaperWindowController::currentWallpaperURL(const QString &displayId,
    std::map<QString, QString> &variantTokens, std::map<QString, bool> &darkPreferences) const
{
    const std::optional<kit::ScreenInfo> screen = screenForDisplayId(displayId);
    if (!screen)
        return std::nullopt;
    // A resolver set on the controller replaces the default one entirely; an empty answer from it
    // is not retried with the default.
    const std::optional<WallpaperContext> context = m_wallpaperContext
        ? m_wallpaperContext(*screen)
        : UserSettingsDesktopWallpaperContextResolver::resolve(*screen);
    if (!context)
        return std::nullopt;
    if (context->wallpaperVariantToken)
        variantTokens[displayId] = *context->wallpaperVariantToken;
    if (context->prefersDarkVariant)
        darkPreferences[displayId] = *context->prefersDarkVariant;
    return context->imageURL;
}

void WallpaperWindowController::pollWallpaper(const QDateTime &date)
{
    // One poll reads the store stamp and each display's wallpaper, compares them with the last
    // poll, records the new values, and only then tells the handler and refreshes what changed.
    // The store is asked through the controller's own callback when one is set.
    const std::optional<QString> stamp
        = m_wallpaperStoreStamp ? m_wallpaperStoreStamp() : WallpaperSystemSource::current().stamp();
    // Going from a stamp to none is a change; the first stamp, and one after none, are not.
    const bool storeChanged = m_lastWallpaperStoreChangeToken && m_lastWallpaperStoreChangeToken != stamp;
    // Recorded even when it is empty, so one change of the stamp is reported by one poll only.
    m_lastWallpaperStoreChangeToken = stamp;

    const std::map<QString, QString> oldTokens = m_lastWallpaperVariantTokenByDisplayId;
    std::map<QString, QString> newTokens;
    std::map<QString, bool> darkPreferences;
    QList<QString> displayIds;
    for (const auto &[displayId, state] : m_displayStates)
        displayIds.append(displayId);
    const WallpaperChanges changes = detectWallpaperChanges(
        displayIds, m_lastWallpaperURLByDisplayId,
        [this](const QString &displayId) { return isDisplayEnabled(displayId); },
        [this](const QString &displayId) {
            return m_settings.faceBackgroundVisuals(displayId).backgroundPreset == BackgroundPreset::transparent;
        },
        [&](const QString &displayId) { return currentWallpaperURL(displayId, newTokens, darkPreferences); });

    // Forgetting a dropped display makes its return a first sighting: its URL is then recorded
    // without being compared with a picture from before the gap.
    for (const QString &displayId : changes.dropped) {
        m_lastWallpaperURLByDisplayId.erase(displayId);
        m_lastWallpaperVariantTokenByDisplayId.erase(displayId);
    }
    QList<QString> seen;
    for (const auto &[displayId, url] : changes.urls) {
        m_lastWallpaperURLByDisplayId[displayId] = url;
        seen.append(displayId);
    }
    QSet<QString> affected = changes.changed;
    // A display seen for the first time has no old token, so if it has one now it counts as
    // affected here, although its URL did not count as changed.
    affected.unite(displaysWithChangedVariantToken(seen, oldTokens, newTokens));
    // The stamp covers the store as a whole and names no display, so each display read in this
    // poll is affected, even with the same URL and token.
    if (storeChanged)
        affected.unite(QSet<QString>(seen.begin(), seen.end()));
    // A token that is gone is erased rather than kept; otherwise the next poll would report its
    // loss again.
    for (const QString &displayId : seen) {
        if (const auto token = newTokens.find(displayId); token != newTokens.end())
            m_lastWallpaperVariantTokenByDisplayId[displayId] = token->second;
        else
            m_lastWallpaperVariantTokenByDisplayId.erase(displayId);
    }

    // Runs after the maps are updated, so the stored values are already the new ones when the
    // handler is called. Each affected display has an entry in `changes.urls`; what skips the call
    // is an unset handler. A missing token or dark preference is passed as nullopt, not as an
    // empty string or false.
    for (const QString &displayId : affected) {
        const auto url = changes.urls.find(displayId);
        if (url == changes.urls.end() || !m_handleWallpaperStoreChange)
            continue;
        const auto token = newTokens.find(displayId);
        const auto dark = darkPreferences.find(displayId);
        m_handleWallpaperStoreChange(displayId, url->second,
            token == newTokens.end() ? std::nullopt : std::optional(token->second),
            dark == darkPreferences.end() ? std::nullopt : std::optional(dark->second));
    }
    // A poll that finds nothing new ends here, without resampling, repainting or rebuilding.
    if (affected.isEmpty())
        return;

    m_settings.desktopSamplingState().invalidateWallpaperURLValidation();
    refreshContrastProfiles(affected, date, true);
    requestContrastResample(QStringLiteral("wallpaper-poll-change"));
    m_backgroundManager.applyBackground(m_settings, hostViewsForDisplays(affected), date);
    const QSet<QString> foreground = applyBackgrounds(affected, date, true);
    // Added to the set rather than replacing it, so displays from an earlier change that still
    // wait for the debounced rebuild are not lost.
    if (!foreground.isEmpty()) {
        m_pendingDebouncedRebuildDisplayIds.unite(foreground);
        scheduleDebouncedRebuild();
    }
}

void WallpaperWindowController::requestContrastResample(const QString &reason)
{
    // While the contrast service is occluded, the request is only marked as pending and its reason
    // is not passed on. Each hook may be unset: without the first, the service counts as visible;
    // without the others, the request has no effect.
    if (m_isContrastServiceOccluded && m_isContrastServiceOccluded()) {
        if (m_markContrastResamplePending)
            m_markContrastResamplePending();
        return;
    }
    if (m_scheduleInvalidateResample)
        m_scheduleInvalidateResample(reason);
}

// ---- The wallpaper store ------------------------------------------------------------------------------

void WallpaperWindowController::wallpaperStoreDidChange()
{
    if (m_displayStates.empty())
        return;
    // Takes the controller as an argument and captures nothing, so the same steps can run now and,
    // through weakly(), later.
    const auto pollAndReplace = [](WallpaperWindowController &controller) {
        if (controller.shouldPollWallpaper()) {
            const QDateTime now = kit::Clock::current().now();
            controller.pollWallpaper(now);
            controller.updateFaces(now);
        }
        // Stands outside the test on purpose: these faces are replaced even when no display is
        // being polled.
        controller.replaceFacesOnStandardResolutionDisplays();
    };
    pollAndReplace(*this);
    // Once more after the last notification of a burst: the store is often written in several steps.
    m_pendingWallpaperStoreTask.cancel();
    // Notifications at 0, 0.1 and 0.2 s each poll at once, but only the last one's follow-up
    // survives, and it runs at 0.5 s.
    m_pendingWallpaperStoreTask = kit::WorkItem(weakly(pollAndReplace));
    kit::MainQueue::asyncAfter(wallpaperStoreFollowUpDelay, m_pendingWallpaperStoreTask);
}

void WallpaperWindowController::replaceFacesOnStandardResolutionDisplays()
{
    QSet<QString> standard;
    for (const auto &[displayId, state] : m_displayStates) {
        const std::optional<kit::ScreenInfo> screen = screenForDisplayId(displayId);
        // Without a connected screen for the display, the window's own ratio stands in. A scale of
        // 1 is included; 1.25 and 2 are not.
        const double scale = screen ? screen->backingScale : state.window->devicePixelRatioF();
        if (scale <= 1.0)
            standard.insert(displayId);
    }
    if (!standard.isEmpty())
        replaceFaces(standard, kit::Clock::current().now());
}

// ---- The active workspace -----------------------------------------------------------------------------

void WallpaperWindowController::activeSpaceDidChange()
{
    // Asks for a sample at once, and handleSpaceChange() asks again after the backgrounds and
    // faces are replaced. Without displays this first request is the only one.
    requestContrastResample(QStringLiteral("space-switch"));
    handleSpaceChange();
}

void WallpaperWindowController::handleSpaceChange()
{
    // Done before the early return, so the old validation is dropped even when there are no
    // windows to refresh.
    m_settings.desktopSamplingState().invalidateWallpaperURLValidation();
    if (m_displayStates.empty())
        return;
    // One time for all the steps below, so backgrounds, faces and contrast can't fall on different
    // sides of a minute.
    const QDateTime now = kit::Clock::current().now();
    m_backgroundManager.applyBackground(m_settings, hostViewsByDisplay(), now);
    const QSet<QString> displays = displaysWithWindows();
    replaceFaces(displays, now);
    refreshContrastProfiles(displays, now, true);
    requestContrastResample(QStringLiteral("active-space"));
    updateFaces(now);
}

// ---- See-through without a compositor -----------------------------------------------------------------

void WallpaperWindowController::updateSeeThroughBackdrops(
    const QSet<QString> &displayIds, const QDateTime &date, bool reread)
{
    // Read once, so that each display's index below comes from the same list.
    const QList<kit::ScreenInfo> connected = screens();
    const kit::DesktopPictureContext context { .dark = m_appearance->isDark(), .workspace = std::nullopt };
    for (const QString &displayId : displayIds) {
        const auto state = m_displayStates.find(displayId);
        const auto screen = std::find_if(connected.begin(), connected.end(),
            [&](const kit::ScreenInfo &info) { return displayIdForScreen(info) == displayId; });
        // A display without a state, a host view or a connected screen is skipped, and its
        // backdrop is left as it was.
        if (state == m_displayStates.end() || !state->second.hostView || screen == connected.end())
            continue;
        // The desktop places its picture on the window system's pixels; it counts screens primary first.
        const double scale = screen->backingScale > 0 ? screen->backingScale : 1.0;
        // Origin and size are both scaled: a screen at (1440, 0) of 1440 × 900 with scale 2
        // becomes (2880, 0), 2880 × 1800. Fractions are rounded outwards to whole pixels, and a
        // scale of zero or less counts as 1.
        const kit::DesktopPictureScreen pictureScreen { .index = int(screen - connected.begin()),
            .name = screen->name,
            .geometry
            = QRectF(screen->geometry.topLeft() * scale, screen->geometry.size() * scale).toAlignedRect() };
        const bool transparent
            = BackgroundMaterial::fromRenderColors(m_settings.backgroundRenderSpec(displayId, date)).isTransparent();
        // Has to be read before update(), which can change the paint. Only the step from another
        // paint to neutral queues a sample, so repeated updates of a neutral backdrop don't queue
        // more.
        const bool wasNeutral = paintsNeutralBackdrop(displayId);
        m_seeThroughBackdrop->update(
            displayId, *state->second.hostView, pictureScreen, context, transparent, reread);
        // The text stands on the neutral fill, whatever the appearance: its colour is the sample, recorded
        // once the current work is done. A desktop that becomes known is sampled as the contrast service
        // hears of it.
        if (!wasNeutral && paintsNeutralBackdrop(displayId)) {
            kit::MainQueue::async(weakly([displayId](WallpaperWindowController &controller) {
                controller.applyNeutralBackdropSample(displayId);
            }));
        }
    }
}

bool WallpaperWindowController::paintsNeutralBackdrop(const QString &displayId) const
{
    return m_seeThroughBackdrop->paintForDisplay(displayId).kind == kit::DesktopBackdropPaint::Kind::neutral;
}

// ---- Location access ----------------------------------------------------------------------------------

void WallpaperWindowController::locationDidAuthorize()
{
    // Without a current face there is no background to apply again.
    if (!m_currentFaceId)
        return;
    LocationProvider &provider = locationProvider();
    const auto reapply = weakly([](WallpaperWindowController &controller) {
        controller.reapplyBackgroundsForLocation();
    });
    // A request is made only when no coordinate is known and access is granted. Otherwise the
    // backgrounds are simply applied again, from the main queue.
    if (!provider.lastCoordinate()
        && provider.manager().authorizationStatus() == LocationAuthorizationStatus::authorizedAlways) {
        // Joins a running request, or starts one; with or without a coordinate, the backgrounds follow.
        provider.requestLocation([reapply](const std::optional<GeoCoordinate> &) { kit::MainQueue::async(reapply); });
        return;
    }
    kit::MainQueue::async(reapply);
}

void WallpaperWindowController::reapplyBackgroundsForLocation()
{
    // Cleared before the backgrounds are applied: access can arrive within a minute that was
    // already applied, and the sky has to follow the location all the same.
    m_skyController.lastAppliedMinute.reset();
    m_backgroundManager.applyBackground(m_settings, hostViewsByDisplay(), kit::Clock::current().now());
    requestContrastResample(QStringLiteral("location-authorized"));
}
