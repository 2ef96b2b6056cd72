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
// the user clicks the desktop, and our windows vanish behind it. So whenever the window manager's
// stacking order (_NET_CLIENT_LIST_STACKING on the root) changes and a foreign desktop window is above one
// of ours, ours go back just above the topmost of them (_NET_RESTACK_WINDOW). Two programs doing the same
// would take turns forever; restacks are therefore limited to a few per second.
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
    void scheduleCheck();
    void check();
    bool isDesktopWindow(xcb_window_t window);
    bool mayRestack();

    QObject m_context;
    QList<xcb_window_t> m_tracked;
    QHash<xcb_window_t, bool> m_isDesktop;
    xcb_atom_t m_stackingAtom = XCB_ATOM_NONE;
    bool m_checkScheduled = false;
    bool m_retryScheduled = false;
    QElapsedTimer m_restackWindow;
    int m_restacks = 0;
    bool m_warnedOfFight = false;
};

} // namespace kit
