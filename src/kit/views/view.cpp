// View: tree, layers, geometry, events and host. Layout is in view_layout.cpp, appearance in
// view_appearance.cpp.
#include "kit/views/view.h"

#include "kit/log.h"
#include "kit/views/view_environment_p.h"
#include "kit/views/view_host.h"
#include "kit/views/view_p.h"

#include <QLoggingCategory>

#include <algorithm>
#include <cmath>

namespace kit {

namespace {

bool isFinite(const QRectF &rect)
{
    return std::isfinite(rect.x()) && std::isfinite(rect.y()) && std::isfinite(rect.width())
        && std::isfinite(rect.height());
}

} // namespace

// A layer handed in loses its own bounds, position and flip here: they are overwritten from the
// still empty frame and the unflipped default.
View::View(std::shared_ptr<Layer> layer)
    : m_layer(layer ? std::move(layer) : std::make_shared<Layer>())
{
    ViewLayerChanges changes;
    updateLayerOrientation();
    applyFrameToLayer();
}

View::~View()
{
    if (isAnimatingViewChanges())
        forgetViewInAnimation(*this);
    // Only a root holds a host, and it tells the host while its subviews still exist. Subviews
    // destroyed afterwards still have a superview and stay silent.
    if (!m_superview && m_host)
        m_host->viewWillLeaveTree(*this);
}

// --- Tree ---

View *View::insertSubview(std::unique_ptr<View> view, int index)
{
    if (!view) {
        qCWarning(Log::category("Views")) << "refused to add a null subview";
        return nullptr;
    }
    View *added = view.get();
    ViewHost *oldHost = added->m_host;
    // Read before the host is cleared below, since the scale comes from the host; hostChanged()
    // compares it with the new one.
    const qreal oldScale = added->backingScaleFactor();
    if (oldHost) {
        oldHost->viewWillLeaveTree(*added);
        added->m_host = nullptr;
    }
    index = std::clamp(index, 0, int(m_subviews.size()));
    {
        ViewLayerChanges changes;
        const auto &sublayers = m_layer->sublayers();
        if (index < int(m_subviews.size())) {
            // A subview index is not a sublayer index, because the view may have sublayers of its
            // own. With two of those below the subviews, inserting at subview index 0 lands at
            // sublayer 2.
            const auto above
                = std::find(sublayers.begin(), sublayers.end(), m_subviews[size_t(index)]->outerLayer());
            m_layer->insertSublayer(added->outerLayer(), int(above - sublayers.begin()));
        } else {
            m_layer->addSublayer(added->outerLayer());
        }
        m_subviews.insert(m_subviews.begin() + index, std::move(view));
        added->m_superview = this;
        // The added subtree brings its whole count along; this view and every ancestor must
        // include it, or notifyMovedInWindow() would stop above the listeners.
        addMovedInWindowListeners(added->m_movedInWindowListeners);
        added->updateLayerOrientation();
        added->applyFrameToLayer();
    }
    // Some views measure differently by their superview.
    added->m_measurements.clear();
    invalidateSize();
    // The subtree may have been marked while detached, when its marks could not reach these
    // ancestors.
    if (added->m_subtreeNeedsLayout || added->m_needsLayout)
        markSubtreeNeedsLayout();
    if (host() != oldHost)
        added->hostChanged(oldScale);
    added->notifyEnvironmentReaders(nullptr);
    return added;
}

std::unique_ptr<View> View::removeFromSuperview()
{
    View *superview = m_superview;
    if (!superview)
        return nullptr;
    ViewHost *oldHost = host();
    const qreal oldScale = backingScaleFactor();
    // Told while the view is still attached, so the host can still find it in its tree.
    if (oldHost)
        oldHost->viewWillLeaveTree(*this);
    auto it = std::find_if(superview->m_subviews.begin(), superview->m_subviews.end(),
        [this](const std::unique_ptr<View> &view) { return view.get() == this; });
    // Ownership moves out before the erase, which would otherwise destroy this view in the middle
    // of its own method.
    std::unique_ptr<View> removed = std::move(*it);
    superview->m_subviews.erase(it);
    superview->addMovedInWindowListeners(-m_movedInWindowListeners);
    m_superview = nullptr;
    {
        ViewLayerChanges changes;
        outerLayer()->removeFromSuperlayer();
        // Without a superview the flip is relative to window space, so it has to be worked out
        // again.
        updateLayerOrientation();
    }
    superview->invalidateSize();
    if (oldHost)
        hostChanged(oldScale);
    notifyEnvironmentReaders(nullptr);
    return removed;
}

void View::removeAllSubviews()
{
    // Each returned pointer is dropped at once, which destroys the subview. Going from the back
    // keeps the remaining ones in place.
    while (!m_subviews.empty())
        m_subviews.back()->removeFromSuperview();
}

bool View::isDescendantOf(const View &view) const
{
    for (const View *v = this; v; v = v->m_superview)
        if (v == &view)
            return true;
    return false;
}

const std::shared_ptr<Layer> &View::outerLayer() const
{
    return m_shadowLayers.empty() ? m_layer : m_shadowLayers.back();
}

// --- Geometry ---

void View::setFrame(const QRectF &frame)
{
    if (!isFinite(frame) || frame.width() < 0 || frame.height() < 0) {
        qCWarning(Log::category("Views")) << "view refused the frame" << frame;
        return;
    }
    if (frame == m_frame)
        return;
    const QSizeF oldSize = m_frame.size();
    m_frame = frame;
    {
        ViewLayerChanges changes;
        applyFrameToLayer();
    }
    // A move alone needs no new layout; only a new size does.
    if (frame.size() != oldSize) {
        setNeedsLayout();
        resizeSubviews(oldSize);
    }
    // Comes last, so listeners see the final frames of autoresized subviews. Those already sent
    // notices from their own setFrame(), so a listener may hear more than one for a single change.
    notifyMovedInWindow();
}

void View::setWantsMovedInWindowNotices(bool wants)
{
    if (wants == m_wantsMovedInWindowNotices)
        return;
    m_wantsMovedInWindowNotices = wants;
    // This view counts itself too, so its own count is zero only when nothing in its subtree
    // listens.
    addMovedInWindowListeners(wants ? 1 : -1);
}

void View::addMovedInWindowListeners(int delta)
{
    for (View *view = this; view; view = view->m_superview)
        view->m_movedInWindowListeners += delta;
}

void View::notifyMovedInWindow()
{
    // A zero count skips the whole subtree, which keeps frame changes cheap where nobody listens.
    if (m_movedInWindowListeners == 0)
        return;
    if (m_wantsMovedInWindowNotices)
        viewDidMoveInWindow();
    for (const auto &subview : m_subviews)
        subview->notifyMovedInWindow();
}

void View::setFlipped(bool flipped)
{
    if (flipped == m_flipped)
        return;
    m_flipped = flipped;
    ViewLayerChanges changes;
    updateLayerOrientation();
    // The subviews' layer flips are relative to this view's orientation, so they change with it
    // although their own flipped flags do not.
    for (const auto &subview : m_subviews) {
        subview->updateLayerOrientation();
        subview->applyFrameToLayer();
    }
    setNeedsLayout();
    for (const auto &subview : m_subviews)
        subview->notifyMovedInWindow();
}

// Two flipped views, one inside the other, need a flip only on the outer layer; a flipped view in
// an unflipped superview needs its own.
void View::updateLayerOrientation()
{
    // A layer's flip is relative to its superlayer's space, which is the superview's orientation.
    m_layer->setGeometryFlipped(m_flipped != isSuperviewFlipped());
    updateShadowLayers();
}

// The position is that of the anchor point, not of the corner: a frame at (10, 20) sized 100 by 40
// with anchor (0.5, 0.5) gives (60, 40). With shadows, each inner layer sits at the origin of the
// next, and only the outermost takes the frame's place in the superview.
void View::applyFrameToLayer()
{
    const QRectF bounds(QPointF(), m_frame.size());
    const auto place = [&](Layer &layer, QPointF topLeft) {
        layer.setBounds(bounds);
        const QPointF anchor = layer.anchorPoint();
        layer.setPosition(topLeft + QPointF(anchor.x() * bounds.width(), anchor.y() * bounds.height()));
    };
    // Shadow layers hold the view's layer covering their bounds.
    std::shared_ptr<Layer> inner = m_layer;
    for (const auto &shadowLayer : m_shadowLayers) {
        place(*inner, QPointF());
        inner = shadowLayer;
    }
    place(*inner, m_frame.topLeft());
}

// The change in size is added to each masked length, not scaled: when the view grows from 100 to
// 150, a subview 80 wide becomes 130. Lengths stop at 0, as setFrame() refuses negative ones.
void View::resizeSubviews(QSizeF oldSize)
{
    const QSizeF delta = m_frame.size() - oldSize;
    for (const auto &subview : m_subviews) {
        const Qt::Orientations mask = subview->m_autoresizingMask;
        if (!mask)
            continue;
        QRectF frame = subview->m_frame;
        if (mask & Qt::Horizontal)
            frame.setWidth(std::max<qreal>(0, frame.width() + delta.width()));
        // The margins stay: the subview's origin (its bottom-left corner in a y-up view, its top-left in a
        // flipped one) keeps its place.
        if (mask & Qt::Vertical)
            frame.setHeight(std::max<qreal>(0, frame.height() + delta.height()));
        subview->setFrame(frame);
    }
}

bool View::isSuperviewFlipped() const
{
    // Window space points up.
    return m_superview && m_superview->m_flipped;
}

// Goes through the height above the frame's bottom edge, so either side may be flipped. For a
// frame at (10, 20) sized 100 by 40 in a y-up superview, (30, 25) is 5 above the bottom: a flipped
// view gets (20, 35), an unflipped one (20, 5).
QPointF View::fromSuperview(QPointF point) const
{
    const qreal fromBottom = isSuperviewFlipped() ? m_frame.bottom() - point.y() : point.y() - m_frame.top();
    const qreal x = point.x() - m_frame.left();
    return { x, m_flipped ? m_frame.height() - fromBottom : fromBottom };
}

// The inverse of fromSuperview(); a change to one must be mirrored in the other.
QPointF View::toSuperview(QPointF point) const
{
    const qreal fromBottom = m_flipped ? m_frame.height() - point.y() : point.y();
    const qreal x = point.x() + m_frame.left();
    return { x, isSuperviewFlipped() ? m_frame.bottom() - fromBottom : m_frame.top() + fromBottom };
}

QPointF View::toWindow(QPointF point) const
{
    for (const View *view = this; view; view = view->m_superview)
        point = view->toSuperview(point);
    return point;
}

QPointF View::fromWindow(QPointF point) const
{
    // The conversion has to run from the root down, but the links lead upwards, so the path is
    // collected first and walked backwards.
    std::vector<const View *> chain;
    for (const View *view = this; view; view = view->m_superview)
        chain.push_back(view);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        point = (*it)->fromSuperview(point);
    return point;
}

QPointF View::convertPoint(QPointF point, const View *from) const
{
    return fromWindow(from ? from->toWindow(point) : point);
}

QPointF View::convertPointTo(QPointF point, const View *to) const
{
    const QPointF window = toWindow(point);
    return to ? to->fromWindow(window) : window;
}

QRectF View::convertRect(const QRectF &rect, const View *from) const
{
    // Between views of opposite orientation the corners swap vertically and the height comes out
    // negative; normalizing restores a proper rectangle.
    return QRectF(convertPoint(rect.topLeft(), from), convertPoint(rect.bottomRight(), from)).normalized();
}

QRectF View::convertRectTo(const QRectF &rect, const View *to) const
{
    return QRectF(convertPointTo(rect.topLeft(), to), convertPointTo(rect.bottomRight(), to)).normalized();
}

QRectF View::convertRectToWindowContent(const QRectF &rect) const
{
    const View *root = this;
    while (root->m_superview)
        root = root->m_superview;
    QRectF inRoot = root->convertRect(rect, this);
    // A flipped root already measures from the top. Otherwise the upper edge is turned over: in a
    // root 600 high, a rectangle from 100 to 150 gets its top at 450.
    if (!root->m_flipped)
        inRoot.moveTop(root->m_frame.height() - inRoot.bottom());
    return inRoot;
}

// --- Events ---

View *View::hitTest(QPointF point)
{
    // The point is still in the superview's space, like the frame. Failing here also rules out the
    // subviews, so parts of them outside this frame take no events.
    if (m_hidden || !m_frame.contains(point))
        return nullptr;
    const QPointF local = fromSuperview(point);
    // Later subviews lie on top, so they are asked first.
    for (auto it = m_subviews.rbegin(); it != m_subviews.rend(); ++it)
        if (View *hit = (*it)->hitTest(local))
            return hit;
    return this;
}

bool View::mouseDown(const MouseEvent &)
{
    return false;
}

bool View::mouseUp(const MouseEvent &)
{
    return false;
}

bool View::mouseDragged(const MouseEvent &)
{
    return false;
}

bool View::mouseMoved(const MouseEvent &)
{
    return false;
}

void View::mouseEntered(const MouseEvent &) { }

void View::mouseExited(const MouseEvent &) { }

bool View::scrollWheel(const ScrollEvent &)
{
    return false;
}

bool View::keyDown(const KeyEvent &)
{
    return false;
}

bool View::keyUp(const KeyEvent &)
{
    return false;
}

// --- Host ---

ViewHost *View::host() const
{
    const View *root = this;
    while (root->m_superview)
        root = root->m_superview;
    return root->m_host;
}

void View::setHost(ViewHost *host)
{
    // Only the root's host counts, as host() reads no other, so a view inside a tree ignores the
    // call.
    if (m_superview || host == m_host)
        return;
    const qreal oldScale = backingScaleFactor();
    // The old host hears of it while it is still set, before the tree is handed over.
    if (m_host)
        m_host->viewWillLeaveTree(*this);
    m_host = host;
    hostChanged(oldScale);
}

qreal View::backingScaleFactor() const
{
    const ViewHost *h = host();
    // Joining a host with scale 1 is therefore no change of scale, while joining one with scale 2
    // is.
    return h ? h->backingScaleFactor() : 1.0;
}

void View::backingPropertiesDidChange()
{
    viewDidChangeBackingProperties();
    for (const auto &subview : m_subviews)
        subview->backingPropertiesDidChange();
}

void View::liveResizeDidEnd()
{
    viewDidEndLiveResize();
    for (const auto &subview : m_subviews)
        subview->liveResizeDidEnd();
}

// The old scale must be read before the tree or host changes, as it can't be recovered here. Views
// are told outermost first.
void View::hostChanged(qreal oldScale)
{
    const bool rescaled = backingScaleFactor() != oldScale;
    // A std::function, because the lambda has to call itself for the subviews.
    const std::function<void(View &)> notify = [&](View &view) {
        view.viewDidMoveToHost();
        if (rescaled)
            view.viewDidChangeBackingProperties();
        for (const auto &subview : view.m_subviews)
            notify(*subview);
    };
    notify(*this);
    // Layout marked while there was no host reached nobody, so the new host is asked now. This
    // follows the notices, which may themselves have marked views.
    if (ViewHost *h = host(); h && (m_needsLayout || m_subtreeNeedsLayout))
        h->viewTreeNeedsLayout();
}

} // namespace kit
