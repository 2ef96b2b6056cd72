#include "desktop/wallpaper_window_controller.h"

#include "desktop/wallpaper_window_controller_p.h"
#include "faces/core/clock_face.h"
#include "kit/clock.h"
#include "kit/heap.h"
#include "kit/main_queue.h"
#include "kit/signpost.h"
#include "kit/text/text_caches.h"

#include <cmath>

std::unique_ptr<kit::Timer> WallpaperWindowController::makeSecondAlignedTimer(std::function<void()> callback)
{
    // The next whole second, or now when now is one. Whole seconds since 2001 are whole seconds since
    // 1970, as the two epochs are a whole number of seconds apart.
    const qint64 nowMs = kit::Clock::current().now().toMSecsSinceEpoch();
    const qint64 nextMs = static_cast<qint64>(std::ceil(static_cast<double>(nowMs) / 1000.0)) * 1000;
    return kit::Timer::scheduledTimer(QDateTime::fromMSecsSinceEpoch(nextMs), 1.0, true, 0.1,
        [callback = std::move(callback)] { callback(); });
}

void WallpaperWindowController::startTickTimer()
{
    m_timer.reset();
    m_isTimerPaused = false;
    // The tick runs on a later turn of the main queue, never inside the timer's fire.
    m_timer = makeSecondAlignedTimer([enqueue = weakly([](WallpaperWindowController &controller) {
        controller.tick();
    })] { kit::MainQueue::async(enqueue); });
    updateWallpaperPolling();
}

void WallpaperWindowController::tick()
{
    const QDateTime now = kit::Clock::current().now();
    updateFaces(now);
    ensurePowerStateProvider();
    updateSkyIfMinuteChanged(now);
    releaseFreeHeapMemoryOncePerMinute(now);
}

void WallpaperWindowController::releaseFreeHeapMemoryOncePerMinute(const QDateTime &date)
{
    // A change of minute draws large transient images (flip cards, rolled digits). Once a closed window
    // has freed large blocks, the allocator serves such images from the heap and keeps their pages after
    // they are freed, a few MiB each minute until something trims it. Second 5 is past every face's
    // change-of-minute animation; doing it in the tick's own turn costs no wake-up.
    constexpr qint64 secondOfRelease = 5;
    const qint64 seconds = date.toSecsSinceEpoch();
    const qint64 minute = seconds / 60;
    if (seconds % 60 < secondOfRelease || minute == m_lastHeapReleaseMinute)
        return;
    m_lastHeapReleaseMinute = minute;
    // The digits the change of minute drew in colour go too; their coverage colours them when next drawn.
    kit::TextCaches::trim();
    kit::releaseFreeHeapMemory();
}

void WallpaperWindowController::updateFaces(const QDateTime &date)
{
    for (const auto &[displayId, state] : m_displayStates) {
        if (!isDisplayEnabled(displayId) || isDisplayOccludedForDrawing(displayId))
            continue;
        const DesktopRenderContext context(m_settings, displayId, date);
        state.face->update(date);
    }
}

void WallpaperWindowController::updateSkyIfMinuteChanged(const QDateTime &date)
{
    const BackgroundManager::HostViewsByDisplay hostViews = hostViewsByDisplay();
    if (hostViews.empty())
        return;
    QStringList displayIds;
    for (const auto &[displayId, views] : hostViews)
        displayIds.append(displayId);
    if (!m_settings.anyDisplayUsesDynamicSky(displayIds))
        return;
    const QTime time = date.toLocalTime().time();
    const int minute = time.hour() * 60 + time.minute();
    if (m_skyController.lastAppliedMinute == minute)
        return;
    m_skyController.lastAppliedMinute = minute;
    m_backgroundManager.applySkyStep(m_settings, hostViews, date);
    applyBackgrounds(displaysWithWindows(), date, true);
    updateFaces(date);
}

void WallpaperWindowController::pauseForEnergy()
{
    if (m_isTimerPaused || !m_settings.isEnergyOptimizationEnabled())
        return;
    m_isTimerPaused = true;
    m_timer.reset();
    m_wallpaperPollTimer.reset();
    m_burnInProtection.shiftTimer.reset();
}

void WallpaperWindowController::resumeFromEnergy()
{
    if (!m_isTimerPaused)
        return;
    startTickTimer();
    if (m_settings.isBurnInProtectionEnabled() && !m_burnInProtection.oledDisplayIds.isEmpty()
        && !m_burnInProtection.shiftTimer)
        m_burnInProtection.start();
    const QDateTime now = kit::Clock::current().now();
    updateFaces(now);
    updateSkyIfMinuteChanged(now);
}

void WallpaperWindowController::menuPanelDidAppear()
{
    if (m_isMenuPanelVisible)
        return;
    m_isMenuPanelVisible = true;
    kit::Signpost::event("menuPanelDidAppear", "displays=%d", int(m_displayStates.size()));
    if (m_isTimerPaused)
        return;
    m_timer.reset();
    m_timer = kit::Timer::scheduledTimer(1.0, 1.0, true, 0.2,
        [enqueue = weakly([](WallpaperWindowController &controller) { controller.menuPanelTick(); })] {
            kit::MainQueue::async(enqueue);
        });
    updateWallpaperPolling();
}

void WallpaperWindowController::menuPanelTick()
{
    const QDateTime now = kit::Clock::current().now();
    updateFaces(now);
    updateSkyIfMinuteChanged(now);
}

void WallpaperWindowController::menuPanelDidDisappear()
{
    if (!m_isMenuPanelVisible)
        return;
    m_isMenuPanelVisible = false;
    kit::Signpost::event("menuPanelDidDisappear", "displays=%d", int(m_displayStates.size()));
    if (m_isTimerPaused)
        return;
    startTickTimer();
    const QDateTime now = kit::Clock::current().now();
    updateFaces(now);
    updateSkyIfMinuteChanged(now);
}
