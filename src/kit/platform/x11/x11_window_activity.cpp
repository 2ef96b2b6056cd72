/*
 * Tracks the active window and asks the window manager to activate, move or list windows. The
 * constructor caches the active window's id, and the event filter rereads it when the root
 * property changes, calling onActiveWindowChanged only for a different id. Requests go the other
 * way: a visible window's workspace and taskbar states are changed by root messages, a hidden
 * one's by writing its properties. Each request ends with a flush.
 */
#include "kit/platform/x11/x11_window_activity.h"

#include "kit/platform/x11/x11_connection.h"

#include <QCoreApplication>
#include <QWindow>

#include <xcb/xcb.h>

namespace kit {

namespace {

// EWMH: a request's source indication, and the _NET_WM_DESKTOP of a window on every workspace.
constexpr quint32 sourcePager = 2;
constexpr quint32 allDesktops = 0xFFFFFFFF;
constexpr quint32 stateRemove = 0;
constexpr quint32 stateAdd = 1;

// Whether the window manager knows the window: a mapped one changes only through requests to the root.
bool isMapped(QWindow *window)
{
    return window->isVisible();
}

} // namespace

X11WindowActivity::X11WindowActivity()
{
    // Selected before the first read, so that a change after that read still brings an event and
    // the cached id does not go stale.
    X11Connection::selectEvents(X11Connection::root(), XCB_EVENT_MASK_PROPERTY_CHANGE);
    m_activeWindow = readActiveWindow();
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11WindowActivity::~X11WindowActivity()
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
}

quint64 X11WindowActivity::readActiveWindow() const
{
    const QList<quint32> active = X11Connection::listProperty(
        X11Connection::root(), X11Connection::atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW);
    return active.isEmpty() ? 0 : active.constFirst();
}

bool X11WindowActivity::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event);
    if (notify->window != X11Connection::root() || notify->atom != X11Connection::atom("_NET_ACTIVE_WINDOW"))
        return false;
    const quint64 active = readActiveWindow();
    if (active != m_activeWindow) {
        // Stored before the callback runs, so activeWindow() already returns the new id inside it.
        m_activeWindow = active;
        if (onActiveWindowChanged)
            onActiveWindowChanged(active);
    }
    // Qt and the other filters watch the root's properties too.
    return false;
}

void X11WindowActivity::requestActivation(QWindow *window)
{
    if (!window)
        return;
    // After the source come a timestamp and the requester's own active window, 0 for none.
    X11Connection::sendRootMessage(xcb_window_t(window->winId()), X11Connection::atom("_NET_ACTIVE_WINDOW"),
        { sourcePager, XCB_CURRENT_TIME, 0 });
    X11Connection::flush();
}

void X11WindowActivity::moveToCurrentWorkspace(QWindow *window)
{
    if (!window)
        return;
    // winId() creates the native window if there is none yet, so the property can be set before
    // the first show.
    const auto id = xcb_window_t(window->winId());
    const xcb_atom_t wmDesktop = X11Connection::atom("_NET_WM_DESKTOP");
    const QList<quint32> current = X11Connection::listProperty(
        X11Connection::root(), X11Connection::atom("_NET_CURRENT_DESKTOP"), XCB_ATOM_CARDINAL);
    if (current.isEmpty())
        return;
    const QList<quint32> desktop = X11Connection::listProperty(id, wmDesktop, XCB_ATOM_CARDINAL);
    // A window on all workspaces is left alone, since a move would pin it to one. With workspace 2
    // current, a window on 0 moves, one on 2 stays, and one without the property gets 2.
    if (!desktop.isEmpty() && (desktop.constFirst() == allDesktops || desktop.constFirst() == current.constFirst()))
        return;
    if (isMapped(window))
        X11Connection::sendRootMessage(id, wmDesktop, { current.constFirst(), sourcePager });
    else
        X11Connection::setListProperty(id, wmDesktop, XCB_ATOM_CARDINAL, { current.constFirst() });
    X11Connection::flush();
}

void X11WindowActivity::setListedInTaskbar(QWindow *window, bool listed)
{
    if (!window)
        return;
    const auto id = xcb_window_t(window->winId());
    const xcb_atom_t wmState = X11Connection::atom("_NET_WM_STATE");
    const xcb_atom_t skipTaskbar = X11Connection::atom("_NET_WM_STATE_SKIP_TASKBAR");
    const xcb_atom_t skipPager = X11Connection::atom("_NET_WM_STATE_SKIP_PAGER");
    if (isMapped(window)) {
        // One message carries both states, so taskbar and pager change together.
        X11Connection::sendRootMessage(
            id, wmState, { listed ? stateRemove : stateAdd, skipTaskbar, skipPager, sourcePager });
    } else {
        // Starts from the present list to keep unrelated states. Removing both atoms first avoids
        // duplicates: a list with only skipTaskbar ends with one of each when unlisted, and with
        // neither when listed.
        QList<quint32> states = X11Connection::listProperty(id, wmState, XCB_ATOM_ATOM);
        states.removeAll(skipTaskbar);
        states.removeAll(skipPager);
        if (!listed)
            states << skipTaskbar << skipPager;
        X11Connection::setListProperty(id, wmState, XCB_ATOM_ATOM, states);
    }
    X11Connection::flush();
}

} // namespace kit
