#pragma once

#include "kit/platform/x11/x11_desktop_stacking.h"
#include "kit/widgets/window_role_backend.h"

#include <QHash>
#include <QObject>

namespace kit {

// Window roles on an EWMH window manager. What Qt has flags for (frameless, below, no input focus,
// translucency, the desktop window type) WindowRoles and Qt set; this backend adds the rest with xcb:
// every workspace (_NET_WM_DESKTOP 0xFFFFFFFF and _NET_WM_STATE_STICKY), skip taskbar and pager, no
// WM_TAKE_FOCUS for desktop windows, and an empty input shape for click-through. Window managers drop
// _NET_WM_STATE and _NET_WM_DESKTOP when a window is withdrawn, so they are written again before every
// show. Reparenting window managers (openbox) copy a client's input shape to their frame only when told
// of a change after managing the window, so a click-through window's empty input shape is set again once
// the window is mapped. Desktop windows are also kept above other programs' desktop windows
// (X11DesktopStacking).
class X11WindowRoles : public QObject, public WindowRoleBackend
{
    Q_OBJECT

public:
    X11WindowRoles();
    ~X11WindowRoles() override;

    void apply(QWidget *window, WindowRole role, WindowOptions options) override;
    void setClickThrough(QWidget *window, bool clickThrough) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Entry
    {
        WindowRole role = WindowRole::Normal;
        bool clickThrough = false;
        xcb_window_t native = XCB_WINDOW_NONE;
        // Shown but not yet mapped: the input shape is to be set again on the first expose.
        bool reshapeOnExpose = false;
    };

    void writeWithdrawnState(const Entry &entry);
    void forget(QObject *window);

    QHash<QWidget *, Entry> m_windows;
    X11DesktopStacking m_stacking;
};

} // namespace kit
