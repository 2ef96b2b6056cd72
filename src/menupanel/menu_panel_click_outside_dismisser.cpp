/*
 * Calls a dismiss action when a click lands outside, using a hidden child widget that holds the
 * monitor. movedToWindow() starts the cycle: it follows the current window, drops the old monitor
 * and queues installMonitor(). That prefers the global click monitor and otherwise observes
 * application activation; both lead to clickedOutside(). A Hide event of the watched window, or
 * dismantle(), removes whichever was installed.
 */
#include "menupanel/menu_panel_click_outside_dismisser.h"

#include "kit/main_queue.h"
#include "kit/notification_center.h"
#include "settings/accessibility_display_state.h"

#include <QEvent>

MenuPanelClickOutsideDismisser::MenuPanelClickOutsideDismisser(QWidget *host, std::function<void()> dismiss)
    : m_view(new DismissView(host))
{
    m_view->onClickOutside = std::move(dismiss);
}

MenuPanelClickOutsideDismisser::~MenuPanelClickOutsideDismisser()
{
    dismantle();
}

MenuPanelClickOutsideDismisser::DismissView *MenuPanelClickOutsideDismisser::view() const
{
    return m_view;
}

void MenuPanelClickOutsideDismisser::update(std::function<void()> dismiss)
{
    if (m_view)
        m_view->onClickOutside = std::move(dismiss);
}

// Leaves the view itself to its parent widget. The view may already be gone with the host, which
// the QPointer shows as null, and calling this twice does no harm.
void MenuPanelClickOutsideDismisser::dismantle()
{
    if (!m_view)
        return;
    m_view->removeMonitor();
    m_view->onClickOutside = nullptr;
}

MenuPanelClickOutsideDismisser::DismissView::DismissView(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    resize(0, 0);
    hide();
}

MenuPanelClickOutsideDismisser::DismissView::~DismissView()
{
    removeMonitor();
    if (m_window)
        m_window->removeEventFilter(this);
}

void MenuPanelClickOutsideDismisser::DismissView::installMonitor()
{
    QWidget *top = window();
    // A view without a parent is its own window and gets no monitor. The isMonitoring() test keeps
    // two queued installs from registering twice.
    if (top == this || !top->isVisible() || isMonitoring())
        return;
    if (kit::GlobalClickMonitor *monitor = kit::GlobalClickMonitor::current()) {
        // The callback holds a weak pointer, so a call arriving after the view is destroyed does
        // nothing.
        const QPointer<DismissView> view(this);
        m_globalMonitor = monitor->addMonitor([view] {
            if (view)
                view->clickedOutside();
        });
    }
    // Token 0 means that nothing was registered, either because there is no monitor object or
    // because addMonitor() returned 0; both cases go on to the fallback.
    if (m_globalMonitor != 0)
        return;
    const QPointer<DismissView> view(this);
    m_fallback = kit::NotificationCenter::workspace().addObserver(
        QString(AccessibilityDisplayState::workspaceDidActivateApplicationNotification), nullptr,
        [view](const kit::Notification &) {
            if (view)
                view->clickedOutside();
        });
    m_hasFallback = true;
}

void MenuPanelClickOutsideDismisser::DismissView::removeMonitor()
{
    if (m_globalMonitor != 0) {
        if (kit::GlobalClickMonitor *monitor = kit::GlobalClickMonitor::current())
            monitor->removeMonitor(m_globalMonitor);
        // Cleared even when the monitor object no longer exists, since isMonitoring() would
        // otherwise stay true and block the next install.
        m_globalMonitor = 0;
    }
    m_fallback.cancel();
    m_hasFallback = false;
}

void MenuPanelClickOutsideDismisser::DismissView::clickedOutside()
{
    if (onClickOutside) {
        // Runs a copy, because the action may replace or clear onClickOutside, through update() or
        // dismantle(), while it is still executing.
        const std::function<void()> dismiss = onClickOutside;
        dismiss();
    }
}

void MenuPanelClickOutsideDismisser::DismissView::movedToWindow()
{
    watchWindow();
    // watchWindow() drops the monitor just when the window has changed; this covers the same
    // window being shown again.
    removeMonitor();
    // Installed a turn later: the window is visible by then unless it was closed at once.
    const QPointer<DismissView> view(this);
    kit::MainQueue::async([view] {
        if (view)
            view->installMonitor();
    });
}

void MenuPanelClickOutsideDismisser::DismissView::watchWindow()
{
    QWidget *top = window();
    if (top == this)
        top = nullptr;
    if (top == m_window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    removeMonitor();
    m_window = top;
    if (top)
        top->installEventFilter(this);
}

bool MenuPanelClickOutsideDismisser::DismissView::eventFilter(QObject *watched, QEvent *event)
{
    // Only observes: the event goes on to the base class, so the window still handles its own
    // hiding.
    if (watched == m_window) {
        if (event->type() == QEvent::Hide)
            removeMonitor();
    }
    return QWidget::eventFilter(watched, event);
}
