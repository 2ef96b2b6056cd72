/*
 * Ties a repeating check to the visibility of one view by filtering that view's events. A show
 * event runs the check and starts the timer, a hide event destroys the timer, and an activation
 * notification runs the check only if the view is visible. These paths meet in refresh(), which
 * passes the answer straight to the callback and keeps no copy.
 */
#include "mainwindow/screen_saver_installed_poll.h"

#include "kit/notification_center.h"
#include "kit/timer.h"
#include "screensaver/install/screen_saver_install_manager.h"
#include "settings/accessibility_display_state.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <utility>

ScreenSaverInstalledPoll::ScreenSaverInstalledPoll(QWidget &view, const ScreenSaverInstallManager &manager,
    kit::NotificationCenter &notificationCenter, std::function<void(bool installed)> onResult)
    : m_view(view)
    , m_manager(manager)
    , m_onResult(std::move(onResult))
{
    view.installEventFilter(this);
    QPointer<ScreenSaverInstalledPoll> self(this);
    m_activation = notificationCenter.addObserver(
        QString(AccessibilityDisplayState::applicationDidBecomeActiveNotification), nullptr,
        [self](const kit::Notification &) {
            if (self && self->m_view.isVisible())
                self->refresh();
        });
}

ScreenSaverInstalledPoll::~ScreenSaverInstalledPoll() = default;

void ScreenSaverInstalledPoll::refresh()
{
    m_onResult(m_manager.isModuleInstalled());
}

bool ScreenSaverInstalledPoll::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_view) {
        // A second show event while the timer exists neither checks again nor replaces the timer.
        if (event->type() == QEvent::Show && !m_timer) {
            refresh();
            QPointer<ScreenSaverInstalledPoll> self(this);
            m_timer = kit::Timer::scheduledTimer(interval, interval, true, 0.0, [self] {
                if (self)
                    self->refresh();
            });
        } else if (event->type() == QEvent::Hide) {
            m_timer.reset();
        }
    }
    // The base filter returns false, so the view still handles its own events.
    return QObject::eventFilter(watched, event);
}
