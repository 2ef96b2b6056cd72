// The watch on the wallpaper system source: its files through inotify, and its change signal.
#include "wallpaper/wallpaper_contrast_service.h"

#include "kit/main_queue.h"
#include "wallpaper/wallpaper_system_source.h"

#include <utility>

void WallpaperContrastService::startWallpaperStoreWatch()
{
    WallpaperSystemSource &system = WallpaperSystemSource::current();
    for (const QString &file : system.watchedFiles()) {
        if (m_wallpaperStoreWatches.contains(file))
            continue;
        // A file that cannot be watched now (absent, unreadable) is tried again by the next registration
        // or re-arm.
        std::unique_ptr<kit::FileEventWatch> watch
            = kit::FileEventWatch::open(file, [this, alive = WeakHandle(m_lifetime)](kit::FileEventWatch::Events events) {
                  if (alive.lock())
                      noteWallpaperStoreEvent(events);
              });
        if (watch)
            m_wallpaperStoreWatches.emplace(file, std::move(watch));
    }
    if (!m_wallpaperSystemObserver) {
        // The source announces on the default centre.
        m_wallpaperSystemObserver = kit::NotificationCenter::defaultCenter().addObserver(
            QString::fromLatin1(WallpaperSystemSource::didChangeNotification),
            &system, [this, alive = WeakHandle(m_lifetime)](const kit::Notification &) {
                if (alive.lock())
                    noteWallpaperStoreEvent(0);
            });
    }
}

void WallpaperContrastService::stopWallpaperStoreWatch()
{
    m_wallpaperStoreWatches.clear();
    m_wallpaperSystemObserver.reset();
}

void WallpaperContrastService::noteWallpaperStoreEvent(kit::FileEventWatch::Events events)
{
    // One change of the wallpaper arrives as a burst (a desktop writes its setting file in several steps
    // and sets the root pixmap besides): the burst is handled once, when it has been quiet for a moment.
    m_pendingWallpaperStoreEvents |= events;
    m_pendingWallpaperStoreEventWorkItem.cancel();
    m_pendingWallpaperStoreEventWorkItem = kit::WorkItem(weakly([](WallpaperContrastService &service) {
        service.m_pendingWallpaperStoreEventWorkItem = {};
        service.handleWallpaperStoreEvent(std::exchange(service.m_pendingWallpaperStoreEvents, 0));
    }));
    kit::MainQueue::asyncAfter(storeEventQuietPeriod, m_pendingWallpaperStoreEventWorkItem);
}

void WallpaperContrastService::restartWallpaperStoreWatch()
{
    stopWallpaperStoreWatch();
    kit::MainQueue::asyncAfter(storeWatchRearmDelay, weakly([](WallpaperContrastService &service) {
        if (!service.m_screens.empty())
            service.startWallpaperStoreWatch();
    }));
}

void WallpaperContrastService::handleWallpaperStoreEvent(kit::FileEventWatch::Events events)
{
    scheduleInvalidateResample(QStringLiteral("wallpaper-store"));
    m_center.post(wallpaperStoreDidChangeNotification);
    if (events & (kit::FileEventWatch::rename | kit::FileEventWatch::remove))
        restartWallpaperStoreWatch();
}

QStringList WallpaperContrastService::watchedStoreFiles() const
{
    QStringList files;
    for (const auto &entry : m_wallpaperStoreWatches)
        files.append(entry.first);
    return files;
}
