#pragma once

#include "kit/graphics/layer.h"
#include "kit/graphics/timing_function.h"
#include "kit/views/layout_modifier.h"
#include "kit/views/layout_types.h"
#include "kit/views/view_environment.h"
#include "kit/views/view_event.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace kit {

class ViewHost;
struct ViewEnvironmentStorage;

// A rectangle of the user interface backed by a layer: the platform's layer-backed view.
//
// Tree and layers: a view owns its layer (layer()); the layers of its subviews are sublayers of that
// layer, in the order of the subviews, above any sublayers the view's own code added before them. A view
// owns its subviews; views are identities, not copyable. The view changes its layers without implicit
// animations unless inside withAnimation(); the layer stays an ordinary layer to code that changes it
// directly.
//
// Geometry (points): `frame` is the view's rectangle in its superview's coordinates; a root view's frame
// is in the space of its host (a window's content: y up from its bottom-left corner). `bounds` is the
// view's own rectangle, (0, 0) to its size. A view's own y axis points up from its bottom-left corner
// unless the view is flipped (y down from its top-left corner); its layer is geometry-flipped where its
// orientation differs from its superview's.
//
// Layout: layout() places the subviews; it runs (through layoutSubtreeIfNeeded(), which the host calls
// before drawing) when the view's size changed or after setNeedsLayout(). The base class places nothing:
// subviews keep their frames, or follow the view's size by their autoresizing mask. Views that take part
// in a layout (StackView, OverlayView, TextView, …) report sizeThatFits() for what their superview
// offers and firstTextBaseline(); their layout modifiers (layoutModifiers()) apply around that.
//
// Events: the window hit-tests (hitTest()) and delivers input to the view under the pointer, or to the
// key view; a handler returns true when it took the event, false to pass it on to the superview. Drags
// and the release go to the view that received the press. Hovering sends entered/exited to every view
// the pointer comes over or leaves, outermost first on entering and innermost first on leaving.
//
// Main thread only.
class View
{
public:
    // A shadow cast by everything the view draws, with earlier shadows included: setShadows({a, b})
    // casts b from the view together with shadow a. The blur radius is in points (see Layer); the offset
    // is in points with y down, whatever the view's orientation.
    struct Shadow
    {
        QColor color;
        qreal radius = 0;
        QPointF offset;

        friend bool operator==(const Shadow &, const Shadow &) = default;
    };

    // A plain layer when `layer` is null. The view takes the layer over: its geometry, flipping, opacity
    // and visibility follow the view's from now on.
    explicit View(std::shared_ptr<Layer> layer = {});
    virtual ~View();
    View(const View &) = delete;
    View &operator=(const View &) = delete;

    // --- Tree ---
    View *superview() const { return m_superview; }
    const std::vector<std::unique_ptr<View>> &subviews() const { return m_subviews; }
    // Appends `view` on top of the other subviews and returns it. A null view is refused (null result).
    template <class T> T *addSubview(std::unique_ptr<T> view)
    {
        static_assert(std::is_base_of_v<View, T>);
        T *added = view.get();
        insertSubview(std::move(view), int(m_subviews.size()));
        return added;
    }
    // Inserts `view` at `index` (clamped) among the subviews, 0 being the bottom.
    View *insertSubview(std::unique_ptr<View> view, int index);
    // Takes the view out of its superview and hands it to the caller (null for a view without one).
    std::unique_ptr<View> removeFromSuperview();
    void removeAllSubviews();
    // Whether `view` is this view or one of its ancestors.
    bool isDescendantOf(const View &view) const;

    // The layer that draws this view.
    const std::shared_ptr<Layer> &layer() const { return m_layer; }
    // The layer the superview's layer holds: layer() itself, or the outermost layer casting its shadows.
    const std::shared_ptr<Layer> &outerLayer() const;

    // --- Geometry ---
    QRectF frame() const { return m_frame; }
    // Non-finite or negative sizes are refused (logged in "Views"). A new size lays the view out again
    // and resizes autoresizing subviews.
    void setFrame(const QRectF &frame);
    QRectF bounds() const { return QRectF(QPointF(), m_frame.size()); }
    bool isFlipped() const { return m_flipped; }
    void setFlipped(bool flipped);
    // The axes on which the view grows and shrinks with its superview's size (none by default).
    Qt::Orientations autoresizingMask() const { return m_autoresizingMask; }
    void setAutoresizingMask(Qt::Orientations mask) { m_autoresizingMask = mask; }

    // Conversions between this view's coordinates and another view's of the same tree, or window space
    // when `other` is null.
    QPointF convertPoint(QPointF point, const View *from) const;
    QPointF convertPointTo(QPointF point, const View *to) const;
    QRectF convertRect(const QRectF &rect, const View *from) const;
    QRectF convertRectTo(const QRectF &rect, const View *to) const;
    // `rect` in the content space of the window showing the tree: points from the top-left corner of the
    // root view (a window's content view fills the window), y down, whatever the views' orientations.
    QRectF convertRectToWindowContent(const QRectF &rect) const;

    // --- Appearance ---
    // Hidden views draw nothing and take no events, but keep their place in layouts.
    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden);
    // 0…1 (clamped; non-finite refused). A transparent view keeps its place in layouts and takes events.
    qreal alphaValue() const { return m_alphaValue; }
    void setAlphaValue(qreal alpha);
    QList<Shadow> shadows() const { return m_shadows; }
    void setShadows(const QList<Shadow> &shadows);

    // Changes made to views inside `changes` animate with `duration` seconds and `timing` (implicit
    // layer animations); outside, view changes take effect at once.
    static void withAnimation(
        double duration, const TimingFunction &timing, const std::function<void()> &changes);

    // --- Layout ---
    void setNeedsLayout();
    bool needsLayout() const { return m_needsLayout; }
    // Lays out, top-down, every view of this subtree that needs it.
    void layoutSubtreeIfNeeded();
    virtual void layout();

    // The view's size for `proposal`, before its layout modifiers. The base view takes what it is
    // offered and keeps its current length where nothing is offered.
    virtual QSizeF sizeThatFits(const ProposedSize &proposal) const;
    // Where the first line of text in the view sits at `size`, from the view's top; none when the view
    // shows no text (the guide is then the bottom edge).
    virtual std::optional<qreal> firstTextBaseline(QSizeF size) const;

    QList<LayoutModifier> layoutModifiers() const { return m_modifiers; }
    void setLayoutModifiers(const QList<LayoutModifier> &modifiers);
    // Appends a modifier around the ones already there; returns this view for chaining.
    View &addLayoutModifier(const LayoutModifier &modifier);

    // The view's dimensions, modifiers included, when offered `proposal` (kept until invalidateSize()).
    ViewDimensions dimensions(const ProposedSize &proposal) const;
    // The rectangle the view itself fills when its outermost modifier fills `rect` (layout space).
    QRectF frameInModifiedRect(const QRectF &rect) const;
    // The view's content changed in a way that may change its size: forgets its measurements and those
    // of its superviews, and lays them out again. Views call it on themselves; subclasses call it when
    // their content changes.
    void invalidateSize();

    // --- Events ---
    // The deepest visible view of this subtree under `point` (in the superview's coordinates, or window
    // space for a root), or null. A view is hit within its frame; subviews on top are tried first.
    virtual View *hitTest(QPointF point);

    virtual bool mouseDown(const MouseEvent &event);
    virtual bool mouseUp(const MouseEvent &event);
    virtual bool mouseDragged(const MouseEvent &event);
    virtual bool mouseMoved(const MouseEvent &event);
    virtual void mouseEntered(const MouseEvent &event);
    virtual void mouseExited(const MouseEvent &event);
    virtual bool scrollWheel(const ScrollEvent &event);
    virtual bool keyDown(const KeyEvent &event);
    virtual bool keyUp(const KeyEvent &event);
    // Whether the pointer is over the view (set by the window as it delivers entered and exited).
    bool isHovered() const { return m_hovered; }
    void setHovered(bool hovered) { m_hovered = hovered; }

    // --- Environment ---
    // The value of `Key` here: the value set on the nearest of this view and its ancestors that sets one,
    // else Key::defaultValue(). The view becomes a reader of the key: when what it reads changes (an
    // ancestor sets a different value, or the view moves into another tree), environmentDidChange() is
    // called on it.
    template <ViewEnvironmentKey Key> typename Key::Value environmentValue() const
    {
        return std::any_cast<typename Key::Value>(readEnvironment(detail::viewEnvironmentKeyInfo<Key>()));
    }
    // Sets `Key` for this view and its descendants, unless they set it themselves. Readers whose value
    // changes are told at once, before this returns; setting an equal value tells no one.
    template <ViewEnvironmentKey Key> void setEnvironmentValue(typename Key::Value value)
    {
        writeEnvironment(detail::viewEnvironmentKeyInfo<Key>(), std::any(std::move(value)));
    }

    // --- Host ---
    // The host of the tree (its root's), or null.
    ViewHost *host() const;
    // Sets the host of a root view (ignored on a view with a superview); null takes it away.
    void setHost(ViewHost *host);
    // The host's pixels per point, 1 without a host.
    qreal backingScaleFactor() const;
    // Calls viewDidChangeBackingProperties() on every view of the subtree (for hosts whose scale changed).
    void backingPropertiesDidChange();
    // Calls viewDidEndLiveResize() on every view of the subtree (for hosts whose live resize ended).
    void liveResizeDidEnd();

protected:
    // Called on every view of a subtree after it joined or left a host's tree.
    virtual void viewDidMoveToHost() { }
    // Called when an environment value this view has read changed; it reads the new value with
    // environmentValue().
    virtual void environmentDidChange() { }
    // Called when the host's pixels per point changed.
    virtual void viewDidChangeBackingProperties() { }
    // Called when the host's resizing by the user has settled (see LayerWindow).
    virtual void viewDidEndLiveResize() { }
    // Called, on views that asked for it (setWantsMovedInWindowNotices), when the view's place in its
    // window's content space may have changed: its own or an ancestor's frame changed (a superview's
    // layout included) or an ancestor was flipped. It runs inside that change, so a layout pass that
    // moves a view tells it in the same pass; the subviews laid out later in the pass tell theirs then.
    virtual void viewDidMoveInWindow() { }
    // Whether this view hears viewDidMoveInWindow(); off at creation. Views that do not ask cost a frame
    // change nothing more.
    void setWantsMovedInWindowNotices(bool wants);

    // For layout(): places `subview` so that its outermost modifier fills `rect`, given in this view's
    // layout space (y down from the top-left corner of the bounds); the subview's frame is the rectangle
    // its modifiers leave for it.
    void placeSubview(View &subview, const QRectF &rect);

private:
    struct Measurement
    {
        int level = 0;
        ProposedSize proposal;
        ViewDimensions dimensions;
    };

    ViewDimensions dimensionsAt(int level, const ProposedSize &proposal) const;
    QPointF toWindow(QPointF point) const;
    QPointF fromWindow(QPointF point) const;
    QPointF fromSuperview(QPointF point) const;
    QPointF toSuperview(QPointF point) const;
    bool isSuperviewFlipped() const;
    void applyFrameToLayer();
    void rebuildShadowLayers();
    void updateShadowLayers();
    void updateLayerOrientation();
    void resizeSubviews(QSizeF oldSize);
    void markSubtreeNeedsLayout();
    void layoutPass();
    void hostChanged(qreal oldScale);
    // Adds `delta` to the count of views wanting moved-in-window notices here and in every ancestor.
    void addMovedInWindowListeners(int delta);
    void notifyMovedInWindow();
    std::any readEnvironment(const detail::ViewEnvironmentKeyInfo &key) const;
    void writeEnvironment(const detail::ViewEnvironmentKeyInfo &key, std::any value);
    // Calls environmentDidChange() on the readers in this subtree whose value of `key` (of any key they
    // read, for null) is no longer the one they last saw.
    void notifyEnvironmentReaders(const detail::ViewEnvironmentKeyInfo *key);

    std::shared_ptr<Layer> m_layer;
    // Outermost last; each holds the one before it (the first holds m_layer).
    std::vector<std::shared_ptr<Layer>> m_shadowLayers;
    View *m_superview = nullptr;
    std::vector<std::unique_ptr<View>> m_subviews;
    ViewHost *m_host = nullptr;

    QRectF m_frame;
    bool m_flipped = false;
    Qt::Orientations m_autoresizingMask;
    bool m_hidden = false;
    qreal m_alphaValue = 1;
    QList<Shadow> m_shadows;
    bool m_hovered = false;
    bool m_wantsMovedInWindowNotices = false;
    // Views of this subtree (this one included) that want moved-in-window notices.
    int m_movedInWindowListeners = 0;

    bool m_needsLayout = false;
    bool m_subtreeNeedsLayout = false;
    bool m_inLayoutPass = false;
    QList<LayoutModifier> m_modifiers;
    mutable std::vector<Measurement> m_measurements;
    // Created on the first value set or read here.
    mutable std::unique_ptr<ViewEnvironmentStorage> m_environment;
};

} // namespace kit
