/*
 * Turns the main window's opened and closed notifications into one observable flag, with both
 * callbacks going through setOpen.
 */
#include "app/app_window_tracker.h"

#include "services/app_notifications.h"

AppWindowTracker &AppWindowTracker::shared()
{
    // The flag starts false and follows later posts only, so first use has to come before the main
    // window opens.
    static AppWindowTracker tracker;
    return tracker;
}

AppWindowTracker::AppWindowTracker()
{
    auto &center = kit::NotificationCenter::defaultCenter();
    // The tokens end with the tracker, so the callbacks never outlive it.
    m_openObserver = center.addObserver(
        AppNotifications::mainWindowDidOpen, nullptr, [this](const kit::Notification &) { setOpen(true); });
    m_closeObserver = center.addObserver(
        AppNotifications::mainWindowDidClose, nullptr, [this](const kit::Notification &) { setOpen(false); });
}

void AppWindowTracker::setOpen(bool open)
{
    // presentAppWindow posts the open notification even for a window already open; true over true
    // stops here.
    if (m_isOpen.get() != open)
        m_isOpen.set(open);
}
