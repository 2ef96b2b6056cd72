#include "mainwindow/gallery_preview_refresh.h"

#include "facehost/wallpaper_preview_image_cache.h"
#include "kit/clock.h"
#include "kit/main_queue.h"
#include "kit/notification_center.h"
#include "services/app_notifications.h"
#include "settings/user_settings.h"

#include <algorithm>
#include <limits>

namespace {

// The refresh after a burst of wallpaper or workspace changes: this long after the last of them, and
// never sooner than the spacing after the previous refresh (seconds).
constexpr double refreshDelay = 0.18;
constexpr double refreshSpacing = 0.75;

} // namespace

GalleryPreviewRefresh::GalleryPreviewRefresh(UserSettings &settings)
    : m_settings(settings)
{
}

GalleryPreviewRefresh::~GalleryPreviewRefresh()
{
    // The waiting refresh holds this object.
    m_pending.cancel();
}

void GalleryPreviewRefresh::startObserving()
{
    const auto schedule = [this](const kit::Notification &) { scheduleRefresh(); };
    if (!m_wallpaperStoreObserver) {
        m_wallpaperStoreObserver = kit::NotificationCenter::defaultCenter().addObserver(
            AppNotifications::wallpaperStoreDidChange, nullptr, schedule);
    }
    if (!m_activeSpaceObserver) {
        m_activeSpaceObserver = kit::NotificationCenter::workspace().addObserver(
            AppNotifications::activeSpaceDidChange, nullptr, schedule);
    }
}

void GalleryPreviewRefresh::stopObserving()
{
    m_pending.cancel();
    m_pending = {};
    m_wallpaperStoreObserver.reset();
    m_activeSpaceObserver.reset();
}

void GalleryPreviewRefresh::scheduleRefresh()
{
    m_pending.cancel();
    const kit::WorkItem item([this] { refresh(); });
    m_pending = item;
    const double elapsed = m_lastRefresh.isValid()
        ? m_lastRefresh.msecsTo(kit::Clock::current().now()) / 1000.0
        : std::numeric_limits<double>::infinity();
    const double delay = std::max(refreshDelay, std::max(0.0, refreshSpacing - elapsed));
    kit::MainQueue::asyncAfter(delay, item);
}

void GalleryPreviewRefresh::refresh()
{
    m_lastRefresh = kit::Clock::current().now();
    WallpaperPreviewImageCache::shared().removeAll();
    // Every display's wallpaper address is checked afresh at its next use.
    m_settings.desktopSamplingState().invalidateWallpaperURLValidation();
    advance(m_state.get().hasSeenMainWindowOpen);
}

void GalleryPreviewRefresh::noteMainWindowDidOpen()
{
    advance(true);
}

void GalleryPreviewRefresh::advance(bool seenOpen)
{
    State state = m_state.get();
    state.hasSeenMainWindowOpen = seenOpen;
    ++state.refreshToken; // unsigned: wraps to 0 after the largest value
    m_state.set(state);
}
