#pragma once

#include "kit/platform/x11/x11_compositor_selection.h"
#include "kit/window_occlusion_backend.h"

#include <QAbstractNativeEventFilter>
#include <QHash>
#include <QObject>
#include <QRect>
#include <QSet>

#include <optional>

#include <xcb/xcb.h>

namespace kit {

// Occlusion of our top-level windows on X11.
//
// A window counts as occluded when a client window above it covers the whole of its rect (frame extents
// included), is viewable, not hidden, on the current workspace or on all, not a desktop window, and not made
// translucent (_NET_WM_WINDOW_OPACITY below opaque). Without a compositing manager (_NET_WM_CM_S0 unowned)
// it also counts as occluded while the server's VisibilityNotify says it is fully obscured, which covers
// windows hidden by several others. The server reports redirected windows as unobscured whatever lies
// above them: every window under a compositor, and even without one a window with an alpha channel (the
// Composite extension redirects it implicitly), so the cover rule is what notices those. Anything else,
// and anything unreadable, counts as visible.
//
// The state is worked out again once per turn of the event loop after stacking, geometry, map, state,
// workspace, opacity or compositor events; nothing is polled. Main thread only.
class X11WindowOcclusion : public WindowOcclusionBackend, public QAbstractNativeEventFilter
{
public:
    // What the cover rule reads of one client window.
    struct ClientWindow
    {
        QRect frame; // root coordinates, frame extents included
        bool isViewable = false;
        bool isHidden = false; // _NET_WM_STATE_HIDDEN
        std::optional<quint32> desktop; // _NET_WM_DESKTOP; 0xFFFFFFFF: every workspace
        bool isTranslucent = false; // _NET_WM_WINDOW_OPACITY below 0xFFFFFFFF
        bool isDesktop = false; // _NET_WM_WINDOW_TYPE_DESKTOP
    };
    // Whether `client` hides all of `target` on workspace `currentDesktop` (none: unknown, any counts).
    static bool covers(const ClientWindow &client, const QRect &target, std::optional<quint32> currentDesktop);

    X11WindowOcclusion();
    ~X11WindowOcclusion() override;

    void watch(quintptr windowId) override;
    void unwatch(quintptr windowId) override;
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    void scheduleEvaluation();
    void evaluate();
    // Our windows' occlusion by the cover rule, for the watched windows.
    QHash<xcb_window_t, bool> coveredWindows();
    std::optional<QRect> rootRect(xcb_window_t window) const;

    QObject m_context;
    bool m_isScheduled = false;
    // Watched window -> fully obscured by the last VisibilityNotify.
    QHash<xcb_window_t, bool> m_obscured;
    // Watched window -> the occlusion last reported.
    QHash<xcb_window_t, bool> m_reported;
    // Client windows whose property changes we already select.
    QSet<xcb_window_t> m_selectedClients;
    QSet<xcb_atom_t> m_relevantProperties;
    X11CompositorSelection m_compositor;
};

} // namespace kit
