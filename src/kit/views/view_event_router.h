#pragma once

#include "kit/views/view_event.h"

#include <QPointF>

#include <vector>

namespace kit {

class View;

// Delivers a window's input to its tree of views (see View for the rules): presses to the view under
// the pointer, drags and the release to the view that got the press, moves and scrolls to the view under
// the pointer, keys to the key view; each passed up to the superview while a handler returns false.
// Keeps track of the views under the pointer and sends them entered and exited.
//
// Views are not owned. The window calls forget() when a subtree leaves the tree (ViewHost::
// viewWillLeaveTree), so that no view is reached after it is gone, even while an event is being
// delivered. Main thread only.
class ViewEventRouter
{
public:
    ViewEventRouter() = default;
    ViewEventRouter(const ViewEventRouter &) = delete;
    ViewEventRouter &operator=(const ViewEventRouter &) = delete;

    View *rootView() const { return m_root; }
    // A new root forgets everything about the old one.
    void setRootView(View *root);

    // Events of type down, up, dragged and moved (entered and exited are the router's own).
    void mouseEvent(const MouseEvent &event);
    // The pointer left the window: every view under it is exited.
    void mouseLeftWindow(const MouseEvent &event);
    void scrollEvent(const ScrollEvent &event);
    void keyEvent(const KeyEvent &event);

    // Where key events go first; the root when none is set.
    View *keyView() const;
    void setKeyView(View *view);
    // The innermost view under the pointer, or null.
    View *hoveredView() const;
    // The view that got the last press while a button is held, or null.
    View *mouseTarget() const { return m_mouseTarget; }

    // `subtree` is leaving the tree: forgets it and its subviews.
    void forget(View &subtree);

private:
    template <class Deliver> void deliver(View *view, Deliver deliverTo);
    void updateHover(const MouseEvent &event, View *under);
    void notifyHover(const MouseEvent &event, const std::vector<View *> &views, bool entered);

    View *m_root = nullptr;
    View *m_keyView = nullptr;
    View *m_mouseTarget = nullptr;
    // Outermost first.
    std::vector<View *> m_hovered;
    // Views being notified, scrubbed by forget() so that handlers may remove views.
    std::vector<std::vector<View *> *> m_inDelivery;
};

} // namespace kit
