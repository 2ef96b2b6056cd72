#pragma once

// End-to-end helpers that ask the X server directly, where the command-line tools show something else
// (xwininfo prints bounding shapes, not input shapes) or cannot say it (the real stacking of frames).

#include <QList>
#include <QWidget>

namespace e2e {

// Whether `window` takes no pointer input at all: its SHAPE input region has no rectangle.
bool hasEmptyInputShape(WId window);

// The child of the root that holds `window`: the window manager's frame around it, or the window itself.
WId frameOf(WId window);

// The root's children bottom to top: the order the server really draws top-level windows and frames in.
QList<WId> rootChildren();

// Whether `lower`'s frame is below `upper`'s in the real stacking order (false when either is missing).
bool isBelow(WId lower, WId upper);

// The window that holds the WM_S0 selection (the running window manager's), 0 when none does.
WId windowManagerOwner();

// Whether a pop-up menu (a mapped window of type _NET_WM_WINDOW_TYPE_POPUP_MENU) is on screen.
bool showsPopupMenu();

} // namespace e2e
