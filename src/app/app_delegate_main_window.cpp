// The main window's presentation: every way of opening it goes through openAppWindow; it is shown on the
// chosen screen's visible frame, raised as the user's request, announced, and gives up its content when it
// closes. Once it is gone, the text caches it filled are emptied and the heap trimmed unless another window
// shows; 45 s after a close, unless the window or the menu-bar panel came back, the preview images go too.
#include "app/app_delegate.h"
#include "services/app_activation.h"

#include "app/tovira_app.h"
#include "facehost/background_layer_host_view.h"
#include "kit/graphics/symbols.h"
#include "kit/heap.h"
#include "kit/main_queue.h"
#include "kit/platform/window_activity.h"
#include "kit/text/text_caches.h"
#include "kit/views/screens.h"
#include "mainwindow/app_window_factory.h"
#include "services/app_notifications.h"
#include "services/main_window_content_source.h"
#include "settings/display_descriptor.h"
#include "settings/user_settings.h"
#include "ui/tovira_shape.h"

#include <QCursor>
#include <QWindow>

namespace {

constexpr double deepEvictionDelay = 45.0;
constexpr double placementConfirmationDelay = 0.15;
// Long enough for the windows a close took down to be deleted (deferred deletes run on the next turns).
constexpr double closedWindowReleaseDelay = 1.0;
constexpr qint64 closedWindowPreviewBytes = 8 * 1024 * 1024;

// The y-down geometry of the primary screen, which the y-up frames are measured from; none without
// screens.
std::optional<QRectF> primaryGeometry()
{
    const QList<kit::ScreenInfo> screens = DisplayDescriptor::screens();
    if (screens.isEmpty())
        return std::nullopt;
    return screens.constFirst().geometry;
}

// The window's frame (decorations included) in the y-up space.
std::optional<QRectF> yUpFrame(const QWidget *window)
{
    const std::optional<QRectF> primary = primaryGeometry();
    if (!primary)
        return std::nullopt;
    return kit::Screens::toYUp(QRectF(window->frameGeometry()), *primary);
}

// The display identifier a placement is compared by.
QString displayIdOf(const kit::ScreenInfo &screen)
{
    return DisplayDescriptor::displayIdForScreen(screen);
}

} // namespace

void AppDelegate::observeShowMainWindow()
{
    m_showMainWindowObserver = kit::NotificationCenter::defaultCenter().addObserver(AppNotifications::showMainWindow,
        nullptr, [this, alive = std::weak_ptr<int>(m_lifetime)](const kit::Notification &notification) {
            if (!alive.lock())
                return;
            const QVariant displayId = notification.userInfo.value(QStringLiteral("displayId"));
            openAppWindow(displayId.typeId() == QMetaType::QString ? std::optional(displayId.toString())
                                                                   : std::nullopt);
        });
}

void AppDelegate::openAppWindow(const std::optional<QString> &displayId)
{
    m_scheduledOpenAppWindowWorkItem.cancel();
    const kit::WorkItem item([this, alive = std::weak_ptr<int>(m_lifetime), displayId] {
        if (!alive.lock())
            return;
        m_scheduledOpenAppWindowWorkItem = {};
        m_isAppWindowOpenScheduled = false;
        presentAppWindow(displayId);
    });
    m_scheduledOpenAppWindowWorkItem = item;
    m_isAppWindowOpenScheduled = true;
    kit::MainQueue::asyncAfter(0.0, item);
}

void AppDelegate::presentAppWindow(const std::optional<QString> &displayId)
{
    cancelDeepEviction();
    std::optional<kit::ScreenInfo> target = DisplayDescriptor::screenForDisplayId(displayId);
    if (!target && displayId) {
        const std::optional<QRectF> primary = primaryGeometry();
        if (primary)
            target = DisplayDescriptor::screenContainingPoint(kit::Screens::toYUp(QPointF(QCursor::pos()), *primary));
    }
    if (m_appWindow) {
        showMainWindow(m_appWindow, target);
    } else {
        auto onSelect = [this, alive = std::weak_ptr<int>(m_lifetime)](const QString &faceId) {
            if (alive.lock())
                selectFace(faceId);
        };
        auto onClose = [this, alive = std::weak_ptr<int>(m_lifetime)] {
            if (alive.lock())
                windowWillClose();
        };
        std::unique_ptr<MainWindow> window
            = AppWindowFactory::makeMainWindow(displayId, std::move(onSelect), std::move(onClose));
        for (QAction *action : std::as_const(m_mainWindowActions))
            window->addAction(action);
        window->winId();
        m_windowActivity->setListedInTaskbar(
            window->windowHandle(), AppActivation::policy() == AppActivation::Policy::regular);
        // A new window starts centred on the primary screen unless a target moves it, and is placed again
        // once the window manager framed it, as for a target: unframed, its title bar would not count, and
        // on a small screen it would end up above the screen's top.
        const QList<kit::ScreenInfo> screens = DisplayDescriptor::screens();
        if (!target && !screens.isEmpty())
            target = screens.constFirst();
        if (target)
            placeMainWindow(window.get(), *target);
        m_appWindow = window.release();
        showMainWindow(m_appWindow, target);
    }
    kit::NotificationCenter::defaultCenter().post(AppNotifications::mainWindowDidOpen);
}

void AppDelegate::showMainWindow(QWidget *window, const std::optional<kit::ScreenInfo> &target)
{
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->winId();
    m_windowActivity->moveToCurrentWorkspace(window->windowHandle());
    if (target)
        placeMainWindow(window, *target);
    window->show();
    window->raise();
    window->activateWindow();
    m_windowActivity->requestActivation(window->windowHandle());
    if (!target)
        return;
    placeMainWindow(window, *target);
    window->raise();
    // The window manager may still move a window it has just mapped: place it again once it has.
    kit::MainQueue::async([this, alive = std::weak_ptr<int>(m_lifetime), window = QPointer<QWidget>(window),
                              screen = *target] {
        if (!alive.lock() || !window)
            return;
        placeMainWindow(window, screen);
        window->raise();
        window->activateWindow();
        confirmMainWindowPlacement(window, screen, 3);
    });
}

void AppDelegate::placeMainWindow(QWidget *window, const kit::ScreenInfo &screen)
{
    const std::optional<QRectF> primary = primaryGeometry();
    if (!primary)
        return;
    // Placed by its frame; the decorations are what the frame adds around the client area.
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    const QMargins decorations(client.left() - frame.left(), client.top() - frame.top(),
        frame.right() - client.right(), frame.bottom() - client.bottom());
    const QSizeF minimum(window->minimumWidth() + decorations.left() + decorations.right(),
        window->minimumHeight() + decorations.top() + decorations.bottom());
    const std::optional<QRectF> placed = AppWindowFactory::placedFrame(screen.visibleFrame, minimum, frame.size());
    if (!placed)
        return;
    const QRect yDown = kit::Screens::toYDown(*placed, *primary).toRect().marginsRemoved(decorations);
    // A screen smaller than the minimum size takes the window at its own size: the minimum only bounds
    // the user's resizing.
    window->setMinimumSize(AppWindowFactory::minimumSize.toSize().boundedTo(yDown.size()));
    window->setGeometry(yDown);
}

void AppDelegate::confirmMainWindowPlacement(QWidget *window, const kit::ScreenInfo &target, int attempts)
{
    if (attempts < 1)
        return;
    kit::MainQueue::asyncAfter(placementConfirmationDelay,
        [this, alive = std::weak_ptr<int>(m_lifetime), window = QPointer<QWidget>(window), target, attempts] {
            if (!alive.lock() || !window)
                return;
            const std::optional<QRectF> frame = yUpFrame(window);
            const std::optional<kit::ScreenInfo> current = DisplayDescriptor::screenForWindowFrame(frame);
            // On its display and within it: the first placement may have been made before the window
            // manager added its decorations, so a frame that spills over is placed again.
            if (current && displayIdOf(*current) == displayIdOf(target) && frame
                && target.visibleFrame.contains(*frame))
                return;
            placeMainWindow(window, target);
            window->raise();
            window->activateWindow();
            confirmMainWindowPlacement(window, target, attempts - 1);
        });
}

void AppDelegate::windowWillClose()
{
    if (!m_appWindow)
        return;
    QPointer<QWidget> window = m_appWindow;
    m_appWindow = nullptr;
    kit::NotificationCenter::defaultCenter().post(AppNotifications::mainWindowDidClose);
    releaseMainWindowContent(window, closedWindowPreviewBytes, deepEvictionDelay);
    scheduleDeepEviction();
}

void AppDelegate::releaseMainWindowContent(QWidget *window, qint64 byteLimit, double delay)
{
    const MainWindowContentSource::Handlers &content = MainWindowContentSource::shared().handlers();
    if (content.releaseGalleryPreviews)
        content.releaseGalleryPreviews(window);
    BackgroundLayerHostView::releaseHostViews(window);
    if (content.trimPreviewImageCache)
        content.trimPreviewImageCache(byteLimit);
    UserSettingsDesktopSamplingState &sampling = m_settings.desktopSamplingState();
    if (UserSettings::anyDisplayUsesTransparentBackground(m_settings.displaySettingsById(),
            m_settings.backgroundPreset(), m_settings.anyFaceUsesTransparentBackground())) {
        sampling.cancelDeferredClear();
    } else {
        UserSettings *settings = &m_settings;
        sampling.scheduleDeferredClear(
            [settings, alive = std::weak_ptr<int>(m_lifetime)] {
                // The settings store outlives the delegate; the delegate's end stops the clear too.
                if (alive.lock())
                    settings->performDeferredDesktopSampleClear();
            },
            delay);
    }
    m_settings.previewOverrideState().setPreviewBackgroundOverride(std::nullopt);
    m_settings.previewOverrideState().setPreviewBackgroundOverrideDisplayId(std::nullopt);
    // The window goes with its content: a later open builds a new one. What it freed goes back to the
    // system once it is gone, or the process would keep its pages.
    QObject::connect(window, &QObject::destroyed, [this, alive = std::weak_ptr<int>(m_lifetime)] {
        kit::MainQueue::async([this, alive] {
            if (alive.lock())
                releaseClosedWindowMemory();
        });
    });
    window->deleteLater();
}

void AppDelegate::releaseClosedWindowMemory()
{
    // A window still showing draws from the caches: it keeps them.
    if (!m_appWindow && !m_isMenuPanelVisible && !isDesktopEditorActive()) {
        kit::TextCaches::clear();
        kit::Symbols::clearDrawingCache();
        ToviraShape::clearShadowCache();
    }
    kit::releaseFreeHeapMemory();
}

void AppDelegate::scheduleClosedWindowMemoryRelease()
{
    kit::MainQueue::asyncAfter(closedWindowReleaseDelay, [this, alive = std::weak_ptr<int>(m_lifetime)] {
        if (alive.lock())
            releaseClosedWindowMemory();
    });
}

void AppDelegate::scheduleDeepEviction()
{
    // The editor's panels show previews too: their end schedules it again.
    if (m_appWindow || m_isMenuPanelVisible || isDesktopEditorActive())
        return;
    m_deepEvictionWorkItem.cancel();
    const kit::WorkItem item([this, alive = std::weak_ptr<int>(m_lifetime)] {
        if (!alive.lock())
            return;
        m_deepEvictionWorkItem = {};
        if (m_appWindow || m_isMenuPanelVisible || isDesktopEditorActive())
            return;
        if (const auto &removeAll = MainWindowContentSource::shared().handlers().removeAllPreviewImages)
            removeAll();
        m_settings.clearDesktopSamplesIfUnused();
        releaseClosedWindowMemory();
    });
    m_deepEvictionWorkItem = item;
    kit::MainQueue::asyncAfter(deepEvictionDelay, item);
}

void AppDelegate::cancelDeepEviction()
{
    m_deepEvictionWorkItem.cancel();
    m_deepEvictionWorkItem = {};
    m_settings.desktopSamplingState().cancelDeferredClear();
}
