#pragma once

#include "kit/platform/x11/x11_compositor_selection.h"
#include "kit/platform/x11/x11_desktop_stacking.h"
#include "kit/widgets/window_role_backend.h"

#include <QAbstractNativeEventFilter>
#include <QHash>
#include <QObject>
#include <QSet>

#include <optional>

namespace kit {

// Window roles on an EWMH window manager. What Qt has flags for (frameless, below, no input focus,
// translucency, the desktop window type) WindowRoles and Qt set; this backend adds the rest with xcb:
// every workspace (_NET_WM_DESKTOP 0xFFFFFFFF and _NET_WM_STATE_STICKY), skip taskbar and pager, no
// WM_TAKE_FOCUS for desktop windows, and an empty input shape for click-through. Window managers drop
// _NET_WM_STATE and _NET_WM_DESKTOP when a window is withdrawn, so they are written again before every
// show. A reparenting window manager (openbox) gives the frame it puts around a window an input shape of
// its own, and copies the client's only when told of a change after managing it; a window manager that
// starts or is replaced while our window is shown frames it anew. So whenever a click-through window is
// reparented, whenever a window manager takes over the screen, and whenever the window manager changes
// the input shape of the frame, the empty input shape is set again where it was lost, on the window and on
// its frame. Desktop windows are also kept above other programs' desktop windows
// (X11DesktopStacking). A popup is kept above ordinary windows and out of taskbars and pagers on the
// workspace it opens on. BlurBehind sets _KDE_NET_WM_BLUR_BEHIND_REGION (empty: the whole window) when the
// root's _NET_SUPPORTED lists it, as KWin does; a compositor runs when someone owns _NET_WM_CM_S<screen>.
class X11WindowRoles : public QObject, public WindowRoleBackend, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    X11WindowRoles();
    ~X11WindowRoles() override;

    void apply(QWidget *window, WindowRole role, WindowOptions options) override;
    void setClickThrough(QWidget *window, bool clickThrough) override;
    void setTransientParent(QWidget *window, QWidget *parent) override;
    void setBlurBehind(QWidget *window, bool blur) override;
    bool blursBehind(const QWidget *window) const override;
    bool isCompositing() const override;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Entry
    {
        WindowRole role = WindowRole::Normal;
        bool clickThrough = false;
        xcb_window_t native = XCB_WINDOW_NONE;
        // The window manager's frame whose input shape we emptied, to give back when click-through ends.
        xcb_window_t shapedFrame = XCB_WINDOW_NONE;
        // The window it is transient for (WM_TRANSIENT_FOR), written again after every show.
        xcb_window_t transientFor = XCB_WINDOW_NONE;
    };

    void writeWithdrawnState(const Entry &entry);
    static void writeTransientFor(const Entry &entry);
    // Sets the input shapes of the window and its frame for the entry's click-through.
    void applyInputShape(Entry &entry);
    // Empties the input shapes of a click-through window and its frame where they were lost.
    void keepClickThrough(Entry &entry);
    void forget(QObject *window);

    QHash<QWidget *, Entry> m_windows;
    // The windows whose blur behind was asked for last.
    QSet<const QObject *> m_blurredWindows;
    int m_shapeEventBase = -1;
    X11DesktopStacking m_stacking;
    // Whether a compositor runs, asked once and again when the watched selection changes owner: windows
    // that paint what lies beneath them without one ask at every paint.
    X11CompositorSelection m_compositor;
    mutable std::optional<bool> m_compositing;
};

} // namespace kit
