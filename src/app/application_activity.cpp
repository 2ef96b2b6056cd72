#include "app/application_activity.h"

#include "kit/notification_center.h"
#include "kit/platform/window_activity.h"
#include "services/app_notifications.h"
#include "settings/accessibility_display_state.h"

#include <QGuiApplication>
#include <QWindow>

namespace {

// Whether `window` is one of this process's native windows (ones without a native window yet are not
// asked, so none is made for the question).
bool isOwnWindow(quint64 window)
{
    const QWindowList windows = QGuiApplication::allWindows();
    return std::any_of(windows.cbegin(), windows.cend(),
        [window](const QWindow *own) { return own->handle() && own->winId() == window; });
}

} // namespace

ApplicationActivity::ApplicationActivity(kit::WindowActivity &activity)
    : m_activity(activity)
{
    m_isActive = QGuiApplication::applicationState() == Qt::ApplicationActive;
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        const bool active = state == Qt::ApplicationActive;
        if (active)
            kit::NotificationCenter::defaultCenter().post(
                QString(AccessibilityDisplayState::applicationDidBecomeActiveNotification));
        else if (m_isActive)
            kit::NotificationCenter::defaultCenter().post(AppNotifications::applicationDidResignActive);
        m_isActive = active;
    });
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *window) {
        // Menus and other popups are no windows of the window manager's: they open where they are asked.
        if (window && window->type() != Qt::Popup && window->type() != Qt::ToolTip)
            m_activity.moveToCurrentWorkspace(window);
    });
    m_activity.onActiveWindowChanged = [this](quint64 window) { activeWindowChanged(window); };
}

ApplicationActivity::~ApplicationActivity()
{
    m_activity.onActiveWindowChanged = nullptr;
}

void ApplicationActivity::activeWindowChanged(quint64 window)
{
    if (window == 0 || isOwnWindow(window)) {
        m_lastForeignWindow = 0;
        return;
    }
    if (window == m_lastForeignWindow)
        return;
    m_lastForeignWindow = window;
    kit::NotificationCenter::workspace().post(
        QString(AccessibilityDisplayState::workspaceDidActivateApplicationNotification));
}
