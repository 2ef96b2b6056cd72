#pragma once

#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>

#include <xcb/xcb.h>

namespace kit {

// Keeps our desktop-level windows above every other program's desktop window.
//
// A file manager that draws the desktop (pcmanfm --desktop, xfdesktop, nemo) owns a full-screen window of
// the same _NET_WM_WINDOW_TYPE_DESKTOP, in the same stacking layer as ours. Window managers raise it when
// the user clicks the desktop, and our windows vanish behind it. So whenever the stacking may have changed
// and a foreign desktop window is above one of ours, ours go back just above the topmost of them
// (_NET_RESTACK_WINDOW). The order checked is the server's own (the root's children, each window counted
// where its frame is), since a window manager's _NET_CLIENT_LIST_STACKING can lag behind it.
//
// A restack request can be lost: one sent while window managers hand over the screen reaches neither. So
// the order is checked again whenever the window manager may have answered or changed: the stacking list
// changed, the frame around one of our windows was configured (restacked) or replaced, or a window manager
// took over the screen. Each check that still finds ours covered asks again. Nothing is polled; two programs
// doing the same would take turns forever, so restacks are limited to a few per second, the rest
// deferred to a single retry a second later.
class X11DesktopStacking : public QAbstractNativeEventFilter
{
public:
    X11DesktopStacking();
    ~X11DesktopStacking() override;

    // Windows kept on top of foreign desktop windows, in no particular order.
    void track(xcb_window_t window);
    void untrack(xcb_window_t window);

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    void watchFrame(xcb_window_t window);
    void scheduleCheck();
    void check();
    bool isDesktopWindow(xcb_window_t window);
    bool mayRestack();

    QObject m_context;
    // Our windows and the frame (the root's child) each was last seen in.
    QHash<xcb_window_t, xcb_window_t> m_tracked;
    QHash<xcb_window_t, bool> m_isDesktop;
    xcb_atom_t m_stackingAtom = XCB_ATOM_NONE;
    bool m_checkScheduled = false;
    bool m_retryScheduled = false;
    QElapsedTimer m_restackWindow;
    int m_restacks = 0;
    bool m_warnedOfFight = false;
};

} // namespace kit
