/*
 * Presents the visible elements of a window's view tree to Qt as one flat list of accessible
 * children. A child interface keeps only the window and its index, and each question about its
 * view walks the tree again through elements(), so the index stands for whichever view holds that
 * position now. child() makes and registers these interfaces on demand, childAt() goes through
 * child(), and indexOfChild() searches those already made. install() hooks in the factory through
 * which Qt gets the window's own interface.
 */
#include "kit/widgets/layer_window_accessible_p.h"

#include "kit/views/accessible_element.h"
#include "kit/views/view.h"
#include "kit/widgets/layer_window.h"

#include <QPointer>

namespace kit {

namespace {

// Appends in tree order. With a hidden A, an element B that contains an element C, and a plain
// view D that contains an element E, the result is B, E.
void collectElements(const View &view, std::vector<const View *> &elements)
{
    if (view.isHidden())
        return;
    if (dynamic_cast<const AccessibleElement *>(&view)) {
        elements.push_back(&view);
        return;
    }
    for (const auto &subview : view.subviews())
        collectElements(*subview, elements);
}

// One element of a window's tree, found again by its index whenever it is asked.
class ViewElementAccessible final : public QAccessibleInterface
{
public:
    ViewElementAccessible(LayerWindow *window, int index)
        : m_window(window)
        , m_index(index)
    {
    }

    bool isValid() const override { return element() != nullptr; }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_window ? m_window->windowHandle() : nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override
    {
        // Qt keeps one interface per object, so this gives back the registered window interface,
        // not a new one.
        return m_window ? QAccessible::queryAccessibleInterface(m_window.data()) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        const View *view = element();
        if (!view || (t != QAccessible::Name && t != QAccessible::Value))
            return {};
        // The cast cannot fail: elements() lists only views that passed the same cast.
        return dynamic_cast<const AccessibleElement *>(view)->accessibilityLabel();
    }
    void setText(QAccessible::Text, const QString &) override { }

    QRect rect() const override
    {
        const View *view = element();
        if (!view)
            return {};
        // Window content space is the widget's own: points from the top-left corner, y down.
        const QRect local = view->convertRectToWindowContent(view->bounds()).toAlignedRect();
        // m_window is set here, since element() finds no view without it. toAlignedRect() rounds
        // outwards: a view from x 10.4 to 20.2 covers 10 to 21 and is 11 wide.
        return QRect(m_window->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        state.invisible = !m_window || !m_window->isVisible();
        return state;
    }

private:
    const View *element() const
    {
        if (!m_window)
            return nullptr;
        // The pointers hold only while the tree stays unchanged, so they are fetched anew and not
        // kept between calls.
        const std::vector<const View *> elements = LayerWindowAccessible::elements(m_window->contentView());
        return m_index < int(elements.size()) ? elements[size_t(m_index)] : nullptr;
    }

    // Becomes null when the window is destroyed; an interface that outlives it then reports itself
    // invalid.
    QPointer<LayerWindow> m_window;
    int m_index;
};

QAccessibleInterface *layerWindowFactory(const QString &, QObject *object)
{
    if (auto *window = qobject_cast<LayerWindow *>(object))
        return new LayerWindowAccessible(window);
    // Null tells Qt that this factory does not handle the object, so it goes on looking elsewhere.
    return nullptr;
}

} // namespace

LayerWindowAccessible::LayerWindowAccessible(LayerWindow *window)
    : QAccessibleWidget(window, QAccessible::Window)
{
}

LayerWindowAccessible::~LayerWindowAccessible()
{
    for (const QAccessible::Id id : m_children)
        QAccessible::deleteAccessibleInterface(id);
}

void LayerWindowAccessible::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(layerWindowFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

std::vector<const View *> LayerWindowAccessible::elements(const View *root)
{
    std::vector<const View *> elements;
    if (root)
        collectElements(*root, elements);
    return elements;
}

LayerWindow *LayerWindowAccessible::layerWindow() const
{
    // The constructor accepts only a LayerWindow, which makes the static cast sound.
    return static_cast<LayerWindow *>(widget());
}

int LayerWindowAccessible::childCount() const
{
    return int(elements(layerWindow()->contentView()).size());
}

QAccessibleInterface *LayerWindowAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    // Fills the list without gaps, so a position in m_children is also the element index. Asking
    // for child 2 first makes 0, 1 and 2; asking for 1 later reuses it. The list does not shrink
    // with the tree.
    while (int(m_children.size()) <= index) {
        auto *element = new ViewElementAccessible(layerWindow(), int(m_children.size()));
        m_children.push_back(QAccessible::registerAccessibleInterface(element));
    }
    return QAccessible::accessibleInterface(m_children[size_t(index)]);
}

int LayerWindowAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    for (size_t i = 0; i < m_children.size(); ++i) {
        if (QAccessible::accessibleInterface(m_children[i]) == child)
            return int(i);
    }
    return -1;
}

QAccessibleInterface *LayerWindowAccessible::childAt(int x, int y) const
{
    // Takes screen coordinates, as rect() gives them. Where elements overlap, the first in tree
    // order wins.
    for (int i = 0; i < childCount(); ++i) {
        QAccessibleInterface *element = child(i);
        if (element && element->rect().contains(x, y))
            return element;
    }
    return nullptr;
}

} // namespace kit
