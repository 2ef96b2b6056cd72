/*
 * Turns a window's mouse, scroll and key events into calls on views. An event starts at the hit
 * view, the pressed view or the key view, and deliver() climbs the superviews until a handler
 * returns true. Along with mouse events, updateHover() compares the chain under the pointer with
 * the previous one and sends exits and entries for the difference. Lists being worked through are
 * registered in m_inDelivery, where forget() nulls the entries of a departing subtree.
 */
#include "kit/views/view_event_router.h"

#include "kit/views/view.h"

#include <algorithm>

namespace kit {

namespace {

// The view and its ancestors, outermost first.
std::vector<View *> chainTo(View *view)
{
    // A null view gives an empty chain, which makes deliver() do nothing and updateHover() exit
    // what was hovered.
    std::vector<View *> chain;
    for (View *v = view; v; v = v->superview())
        chain.push_back(v);
    std::reverse(chain.begin(), chain.end());
    return chain;
}

bool contains(const std::vector<View *> &views, const View *view)
{
    return std::find(views.begin(), views.end(), view) != views.end();
}

} // namespace

// Runs `list` through `work` while letting forget() clear entries of it.
class DeliveryScope
{
public:
    // Keeps the address of `list`, so the list must outlive the scope. A handler that causes
    // another delivery nests its scope inside this one, which is why pop_back() removes the
    // matching entry.
    DeliveryScope(std::vector<std::vector<View *> *> &registry, std::vector<View *> &list)
        : m_registry(registry)
    {
        m_registry.push_back(&list);
    }
    ~DeliveryScope() { m_registry.pop_back(); }

private:
    std::vector<std::vector<View *> *> &m_registry;
};

void ViewEventRouter::setRootView(View *root)
{
    if (root == m_root)
        return;
    // Runs while m_root is still the old root; forget() also clears the hover, press and key views
    // inside it.
    if (m_root)
        forget(*m_root);
    m_root = root;
}

// The path is fixed before the first handler runs, innermost view first. Entries that forget()
// nulled meanwhile are skipped, and delivery goes on with the remaining ancestors.
template <class Deliver> void ViewEventRouter::deliver(View *view, Deliver deliverTo)
{
    std::vector<View *> chain = chainTo(view);
    std::reverse(chain.begin(), chain.end());
    DeliveryScope scope(m_inDelivery, chain);
    for (size_t i = 0; i < chain.size(); ++i)
        if (chain[i] && deliverTo(*chain[i]))
            return;
}

void ViewEventRouter::mouseEvent(const MouseEvent &event)
{
    if (!m_root)
        return;
    switch (event.type) {
    case MouseEvent::Type::down: {
        View *hit = m_root->hitTest(event.locationInWindow);
        updateHover(event, hit);
        m_mouseTarget = hit;
        deliver(hit, [&](View &v) { return v.mouseDown(event); });
        break;
    }
    case MouseEvent::Type::dragged:
        updateHover(event, m_root->hitTest(event.locationInWindow));
        // Goes to the pressed view even when the pointer is now over another one; only the hover
        // state follows the pointer.
        deliver(m_mouseTarget, [&](View &v) { return v.mouseDragged(event); });
        break;
    case MouseEvent::Type::up:
        deliver(m_mouseTarget, [&](View &v) { return v.mouseUp(event); });
        // With two buttons held, releasing one keeps the target, so the drag goes on until the
        // last is released.
        if (event.buttons == Qt::NoButton)
            m_mouseTarget = nullptr;
        // Checked again because a mouseUp() handler may have led to forget() clearing the root.
        if (m_root)
            updateHover(event, m_root->hitTest(event.locationInWindow));
        break;
    case MouseEvent::Type::moved: {
        View *hit = m_root->hitTest(event.locationInWindow);
        updateHover(event, hit);
        deliver(hit, [&](View &v) { return v.mouseMoved(event); });
        break;
    }
    case MouseEvent::Type::entered:
    case MouseEvent::Type::exited:
        break;
    }
}

void ViewEventRouter::mouseLeftWindow(const MouseEvent &event)
{
    updateHover(event, nullptr);
}

void ViewEventRouter::scrollEvent(const ScrollEvent &event)
{
    if (!m_root)
        return;
    deliver(m_root->hitTest(event.locationInWindow), [&](View &v) { return v.scrollWheel(event); });
}

void ViewEventRouter::keyEvent(const KeyEvent &event)
{
    deliver(keyView(),
        [&](View &v) { return event.type == KeyEvent::Type::down ? v.keyDown(event) : v.keyUp(event); });
}

View *ViewEventRouter::keyView() const
{
    return m_keyView ? m_keyView : m_root;
}

void ViewEventRouter::setKeyView(View *view)
{
    m_keyView = view;
}

View *ViewEventRouter::hoveredView() const
{
    return m_hovered.empty() ? nullptr : m_hovered.back();
}

// Moving from root > a > b to root > a > c exits b and enters c; root and a hear nothing. Exits go
// innermost first, entries outermost first.
void ViewEventRouter::updateHover(const MouseEvent &event, View *under)
{
    std::vector<View *> now = chainTo(under);
    std::vector<View *> left;
    for (auto it = m_hovered.rbegin(); it != m_hovered.rend(); ++it)
        if (*it && !contains(now, *it))
            left.push_back(*it);
    std::vector<View *> came;
    for (View *view : now)
        if (!contains(m_hovered, view))
            came.push_back(view);
    // Stored before the notices, so a handler that asks for hoveredView() gets the new view.
    m_hovered = now;
    notifyHover(event, left, false);
    notifyHover(event, came, true);
}

void ViewEventRouter::notifyHover(const MouseEvent &event, const std::vector<View *> &views, bool entered)
{
    std::vector<View *> list = views;
    DeliveryScope scope(m_inDelivery, list);
    MouseEvent notice = event;
    notice.type = entered ? MouseEvent::Type::entered : MouseEvent::Type::exited;
    for (size_t i = 0; i < list.size(); ++i) {
        View *view = list[i];
        if (!view)
            continue;
        view->setHovered(entered);
        if (entered)
            view->mouseEntered(notice);
        else
            view->mouseExited(notice);
    }
}

void ViewEventRouter::forget(View &subtree)
{
    const auto inSubtree = [&subtree](View *view) { return view && view->isDescendantOf(subtree); };
    // Nulls entries instead of erasing them, because deliver() and notifyHover() are walking these
    // lists by index.
    for (std::vector<View *> *list : m_inDelivery)
        std::replace_if(list->begin(), list->end(), inSubtree, nullptr);
    // Clears the hovered flag without calling mouseExited() on the departing views.
    for (View *view : m_hovered)
        if (inSubtree(view))
            view->setHovered(false);
    m_hovered.erase(std::remove_if(m_hovered.begin(), m_hovered.end(), inSubtree), m_hovered.end());
    if (inSubtree(m_mouseTarget))
        m_mouseTarget = nullptr;
    if (inSubtree(m_keyView))
        m_keyView = nullptr;
    if (m_root == &subtree)
        m_root = nullptr;
}

} // namespace kit
