/*
 * Asks the X server directly about input shapes, stacking, the window manager and pop-up menus,
 * one blocking request at a time over the connection of X11Connection. The xcb calls pass no error
 * pointer, so a failed request gives a null reply, which the callers turn into false or 0. The
 * stacking check rests on two other helpers: it maps both windows to their frames and compares
 * their places among the root's children.
 */
#include "x11_probe.h"

#include "kit/platform/x11/x11_connection.h"

#include <xcb/shape.h>

namespace e2e {

bool hasEmptyInputShape(WId window)
{
    xcb_connection_t *c = kit::X11Connection::connection();
    kit::X11Reply<xcb_shape_get_rectangles_reply_t> reply(xcb_shape_get_rectangles_reply(
        c, xcb_shape_get_rectangles(c, xcb_window_t(window), XCB_SHAPE_SK_INPUT), nullptr));
    // A failed request gives false, so it isn't mistaken for a window without input.
    return reply && reply->rectangles_len == 0;
}

WId frameOf(WId window)
{
    return kit::X11Connection::topLevel(xcb_window_t(window));
}

QList<WId> rootChildren()
{
    QList<WId> children;
    for (xcb_window_t child : kit::X11Connection::rootChildren())
        children << child;
    return children;
}

bool isBelow(WId lower, WId upper)
{
    const QList<WId> order = rootChildren();
    const qsizetype lowerAt = order.indexOf(frameOf(lower));
    const qsizetype upperAt = order.indexOf(frameOf(upper));
    // indexOf gives -1 for a frame that isn't in the list. Two windows with the same frame have
    // equal places, so neither is below the other.
    return lowerAt >= 0 && upperAt >= 0 && lowerAt < upperAt;
}

WId windowManagerOwner()
{
    xcb_connection_t *c = kit::X11Connection::connection();
    kit::X11Reply<xcb_get_selection_owner_reply_t> reply(xcb_get_selection_owner_reply(
        c, xcb_get_selection_owner(c, kit::X11Connection::atom("WM_S0")), nullptr));
    return reply ? reply->owner : 0;
}

bool showsPopupMenu()
{
    xcb_connection_t *c = kit::X11Connection::connection();
    const xcb_atom_t type = kit::X11Connection::atom("_NET_WM_WINDOW_TYPE");
    const xcb_atom_t popupMenu = kit::X11Connection::atom("_NET_WM_WINDOW_TYPE_POPUP_MENU");
    for (xcb_window_t window : kit::X11Connection::rootChildren()) {
        kit::X11Reply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
        // A window may be gone since the list was read, which leaves no attributes.
        if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE
            && kit::X11Connection::listProperty(window, type, XCB_ATOM_ATOM).contains(popupMenu))
            return true;
    }
    return false;
}

} // namespace e2e
