/*
 * Holds a layer's properties and its place in the tree, and reports changes to the top of that
 * tree. A setter typically refuses non-finite input, clamps, returns early when nothing differs,
 * then writes the value inside a Change scope or writes it directly and marks the layer for
 * display. Display marks climb through superlayers and mask owners to the root, whose observer is
 * told. Layout takes two steps: flags climb the superlayers first, and layoutIfNeeded() later
 * walks down along them. Sublayers are owned through shared pointers, while the links upward are
 * raw and have to be cleared by hand.
 */
#include "kit/graphics/layer.h"

#include "kit/graphics/layer_p.h"
#include "kit/log.h"

#include <QLoggingCategory>

#include <algorithm>
#include <climits>
#include <cmath>

namespace kit {

namespace {

bool isFinite(const QPointF &p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

bool isFinite(const QSizeF &s)
{
    return std::isfinite(s.width()) && std::isfinite(s.height());
}

bool isFinite(const QRectF &r)
{
    return isFinite(r.topLeft()) && isFinite(r.size());
}

} // namespace

// Both helper objects exist from construction on, so the methods below use m_animations and
// m_tracking without a null test.
Layer::Layer()
    : m_animations(std::make_unique<LayerAnimations>())
    , m_tracking(std::make_unique<Tracking>())
{
}

// Takes over property values only. Sublayers, the superlayer link, the tree observer and the
// layout flags are not in the list and begin at their defaults, and animations and tracking are
// created anew, so the copy starts outside any tree. The nullptr_t parameter keeps this from being
// the class's copy constructor.
Layer::Layer(const Layer &o, std::nullptr_t)
    : m_name(o.m_name)
    , m_bounds(o.m_bounds)
    , m_position(o.m_position)
    , m_anchorPoint(o.m_anchorPoint)
    , m_zPosition(o.m_zPosition)
    , m_transform(o.m_transform)
    , m_sublayerTransform(o.m_sublayerTransform)
    , m_geometryFlipped(o.m_geometryFlipped)
    , m_hidden(o.m_hidden)
    , m_opacity(o.m_opacity)
    , m_allowsGroupOpacity(o.m_allowsGroupOpacity)
    , m_allowsEdgeAntialiasing(o.m_allowsEdgeAntialiasing)
    , m_backgroundColor(o.m_backgroundColor)
    , m_cornerRadius(o.m_cornerRadius)
    , m_maskedCorners(o.m_maskedCorners)
    , m_cornerCurve(o.m_cornerCurve)
    , m_borderWidth(o.m_borderWidth)
    , m_borderColor(o.m_borderColor)
    , m_masksToBounds(o.m_masksToBounds)
    , m_mask(o.m_mask)
    , m_shadowColor(o.m_shadowColor)
    , m_shadowOpacity(o.m_shadowOpacity)
    , m_shadowRadius(o.m_shadowRadius)
    , m_shadowOffset(o.m_shadowOffset)
    , m_shadowPath(o.m_shadowPath)
    , m_contents(o.m_contents)
    , m_contentsGravity(o.m_contentsGravity)
    , m_contentsScale(o.m_contentsScale)
    , m_compositingFilter(o.m_compositingFilter)
    , m_shouldRasterize(o.m_shouldRasterize)
    , m_rasterizationScale(o.m_rasterizationScale)
    , m_animations(std::make_unique<LayerAnimations>())
    , m_tracking(std::make_unique<Tracking>())
{
}

Layer::~Layer()
{
    // Sublayers are shared and may outlive this layer; their raw superlayer pointer would dangle
    // if it were not cleared.
    for (const auto &sublayer : m_sublayers)
        sublayer->m_superlayer = nullptr;
    if (m_mask)
        m_mask->m_tracking->maskOwner = nullptr;
    for (AttachedAnimation &attached : m_animations->list) {
        // The clock pointer is compared before it is used, so a clock other than the current one
        // is not touched.
        if (attached.token && attached.clock == &Clock::current())
            attached.clock->cancel(attached.token);
        // An animation cut short by the destruction still reports its end to each of its
        // transactions; a completed one is skipped.
        if (!attached.completed)
            for (const auto &transaction : attached.transactions)
                transaction->animationEnded();
    }
}

std::unique_ptr<Layer> Layer::makeCopy() const
{
    return std::unique_ptr<Layer>(new Layer(*this, nullptr));
}

// Setters return through this before they write, so the property keeps its previous value and the
// log line is the only trace.
void Layer::refuse(const char *what, const QVariant &value) const
{
    qCWarning(Log::category("Layers")) << "layer" << m_name << "refused a non-finite" << what << value;
}

// --- Geometry ---

void Layer::setBounds(const QRectF &bounds)
{
    if (!isFinite(bounds))
        return refuse("bounds", bounds);
    if (bounds == m_bounds)
        return;
    // Kept for the sublayers, whose margins are measured against the size before the write.
    const QSizeF oldSize = m_bounds.size();
    {
        // The inner scope ends this Change before layout is marked and the sublayers, which make
        // changes of their own, are resized.
        Change change(*this, "bounds");
        m_bounds = bounds;
    }
    // Moving the origin alone calls for neither layout nor resizing.
    if (oldSize == bounds.size())
        return;
    setNeedsLayout();
    // A copy of the list, so the loop and the layers in it stay valid if resizing a sublayer
    // alters m_sublayers.
    const auto sublayers = m_sublayers;
    for (const auto &sublayer : sublayers)
        if (sublayer->m_autoresizingMask)
            sublayer->resizeWithOldSuperlayerSize(oldSize, bounds.size());
}

void Layer::resizeWithOldSuperlayerSize(const QSizeF &oldSize, const QSizeF &newSize)
{
    // One axis: the margin before, the length and the margin after, of which the flexible ones share
    // the change.
    const auto share = [](qreal before, qreal length, qreal after, int mask, int beforeFlag, int lengthFlag,
                           int afterFlag, qreal delta, qreal &newBefore, qreal &newLength) {
        const bool flexBefore = mask & beforeFlag, flexLength = mask & lengthFlag,
                   flexAfter = mask & afterFlag;
        const int count = int(flexBefore) + int(flexLength) + int(flexAfter);
        newBefore = before;
        newLength = length;
        if (count == 0 || delta == 0)
            return;
        // Flexible parts share the change in proportion to their old sizes. With 20, 60 and 20 all
        // flexible and a change of 50, the total is 100 and they become 30, 90 and 30; with only
        // the length flexible, it takes all 50 and becomes 110.
        const qreal total = (flexBefore ? before : 0) + (flexLength ? length : 0) + (flexAfter ? after : 0);
        const auto part = [&](bool flexible, qreal size) {
            if (!flexible)
                return 0.0;
            // Flexible parts that add up to nothing have no proportions, so they split the change
            // evenly: two empty ones get half each.
            return total > 0 ? delta * size / total : delta / count;
        };
        // The margin after is not returned; it is whatever the new superlayer size leaves over.
        newBefore = before + part(flexBefore, before);
        // A length of 60 that alone absorbs a change of -80 stops at 0 instead of turning
        // negative.
        newLength = std::max<qreal>(0, length + part(flexLength, length));
    };
    const QRectF f = frame();
    qreal x, width, y, height;
    share(f.left(), f.width(), oldSize.width() - f.right(), m_autoresizingMask, minXMargin, widthSizable,
        maxXMargin, newSize.width() - oldSize.width(), x, width);
    share(f.top(), f.height(), oldSize.height() - f.bottom(), m_autoresizingMask, minYMargin, heightSizable,
        maxYMargin, newSize.height() - oldSize.height(), y, height);
    setFrame(QRectF(x, y, width, height));
}

void Layer::setPosition(const QPointF &position)
{
    if (!isFinite(position))
        return refuse("position", position);
    if (position == m_position)
        return;
    Change change(*this, "position");
    m_position = position;
}

void Layer::setAnchorPoint(const QPointF &anchorPoint)
{
    if (!isFinite(anchorPoint))
        return refuse("anchorPoint", anchorPoint);
    if (anchorPoint == m_anchorPoint)
        return;
    Change change(*this, "anchorPoint");
    m_anchorPoint = anchorPoint;
}

// Derived on each call, not stored: the anchor is moved to the origin, the transform applied there
// and the anchor put at the position, so rotation and scaling happen about the anchor. The result
// is the upright box around the mapped bounds. With an identity transform, bounds of 100 by 40 at
// the origin, anchor (0.5, 0.5) and position (60, 40) give a frame at (10, 20).
QRectF Layer::frame() const
{
    const QPointF anchor(m_bounds.x() + m_anchorPoint.x() * m_bounds.width(),
        m_bounds.y() + m_anchorPoint.y() * m_bounds.height());
    const Transform3D toSuper = Transform3D::translation(-anchor.x(), -anchor.y())
                                    .concat(m_transform)
                                    .translated(m_position.x(), m_position.y());
    return toSuper.toQTransform().mapRect(m_bounds);
}

// Splits the rectangle into the two stored properties: its size goes to the bounds, whose origin
// stays, and the position goes where the anchor falls inside it. A frame at (10, 20) of 100 by 40
// with anchor (0.5, 0.5) gives position (60, 40).
void Layer::setFrame(const QRectF &frame)
{
    if (!isFinite(frame))
        return refuse("frame", frame);
    setBounds(QRectF(m_bounds.topLeft(), frame.size()));
    setPosition(QPointF(
        frame.x() + m_anchorPoint.x() * frame.width(), frame.y() + m_anchorPoint.y() * frame.height()));
}

void Layer::setZPosition(qreal zPosition)
{
    if (!std::isfinite(zPosition))
        return refuse("zPosition", zPosition);
    if (zPosition == m_zPosition)
        return;
    Change change(*this, "zPosition");
    m_zPosition = zPosition;
}

void Layer::setTransform(const Transform3D &transform)
{
    if (!transform.isFinite())
        return refuse("transform", QVariant::fromValue(transform));
    if (transform == m_transform)
        return;
    Change change(*this, "transform");
    m_transform = transform;
}

void Layer::setSublayerTransform(const Transform3D &transform)
{
    if (!transform.isFinite())
        return refuse("sublayerTransform", QVariant::fromValue(transform));
    if (transform == m_sublayerTransform)
        return;
    Change change(*this, "sublayerTransform");
    m_sublayerTransform = transform;
}

void Layer::setGeometryFlipped(bool flipped)
{
    if (flipped == m_geometryFlipped)
        return;
    // Written without a Change, so setNeedsDisplay() has to report it.
    m_geometryFlipped = flipped;
    setNeedsDisplay();
}

// --- Appearance ---

void Layer::setHidden(bool hidden)
{
    if (hidden == m_hidden)
        return;
    m_hidden = hidden;
    setNeedsDisplay();
}

void Layer::setOpacity(qreal opacity)
{
    // Tested before the clamp, which would turn an infinity into an ordinary 0 or 1 and hide the
    // bad input.
    if (!std::isfinite(opacity))
        return refuse("opacity", opacity);
    opacity = std::clamp<qreal>(opacity, 0, 1);
    if (opacity == m_opacity)
        return;
    Change change(*this, "opacity");
    m_opacity = opacity;
}

void Layer::setAllowsGroupOpacity(bool allows)
{
    if (allows == m_allowsGroupOpacity)
        return;
    m_allowsGroupOpacity = allows;
    setNeedsDisplay();
}

void Layer::setAllowsEdgeAntialiasing(bool allows)
{
    if (allows == m_allowsEdgeAntialiasing)
        return;
    m_allowsEdgeAntialiasing = allows;
    setNeedsDisplay();
}

void Layer::setBackgroundColor(const QColor &color)
{
    // Two invalid colours count as equal whatever components they carry, so clearing an unset
    // colour is no change.
    if (color == m_backgroundColor || (!color.isValid() && !m_backgroundColor.isValid()))
        return;
    Change change(*this, "backgroundColor");
    m_backgroundColor = color;
}

void Layer::setCornerRadius(qreal radius)
{
    if (!std::isfinite(radius))
        return refuse("cornerRadius", radius);
    // Clamped before the comparison, so setting -5 on a layer whose radius is 0 returns without a
    // change.
    radius = std::max<qreal>(radius, 0);
    if (radius == m_cornerRadius)
        return;
    Change change(*this, "cornerRadius");
    m_cornerRadius = radius;
}

void Layer::setMaskedCorners(int corners)
{
    // Bits outside allCorners are dropped first; a value that differs only in them is no change.
    corners &= allCorners;
    if (corners == m_maskedCorners)
        return;
    m_maskedCorners = corners;
    setNeedsDisplay();
}

void Layer::setCornerCurve(CornerCurve curve)
{
    if (curve == m_cornerCurve)
        return;
    m_cornerCurve = curve;
    setNeedsDisplay();
}

void Layer::setBorderWidth(qreal width)
{
    if (!std::isfinite(width))
        return refuse("borderWidth", width);
    width = std::max<qreal>(width, 0);
    if (width == m_borderWidth)
        return;
    Change change(*this, "borderWidth");
    m_borderWidth = width;
}

void Layer::setBorderColor(const QColor &color)
{
    if (color == m_borderColor || (!color.isValid() && !m_borderColor.isValid()))
        return;
    Change change(*this, "borderColor");
    m_borderColor = color;
}

void Layer::setMasksToBounds(bool masks)
{
    if (masks == m_masksToBounds)
        return;
    m_masksToBounds = masks;
    setNeedsDisplay();
}

// A layer is either a sublayer or a mask, and masks one owner at a time, so the new mask is first
// detached from wherever it was. Passing null just removes the present mask.
void Layer::setMask(std::shared_ptr<Layer> mask)
{
    if (mask == m_mask || mask.get() == this)
        return;
    // The old mask may live on elsewhere and must not point back to a layer it no longer masks.
    if (m_mask)
        m_mask->m_tracking->maskOwner = nullptr;
    if (mask) {
        mask->removeFromSuperlayer();
        if (Layer *owner = mask->m_tracking->maskOwner)
            owner->setMask(nullptr);
        // Set last: the former owner's setMask(nullptr) clears this same pointer.
        mask->m_tracking->maskOwner = this;
    }
    m_mask = std::move(mask);
    setNeedsDisplay();
}

void Layer::setShadowColor(const QColor &color)
{
    if (color == m_shadowColor || (!color.isValid() && !m_shadowColor.isValid()))
        return;
    Change change(*this, "shadowColor");
    m_shadowColor = color;
}

void Layer::setShadowOpacity(qreal opacity)
{
    if (!std::isfinite(opacity))
        return refuse("shadowOpacity", opacity);
    opacity = std::clamp<qreal>(opacity, 0, 1);
    if (opacity == m_shadowOpacity)
        return;
    Change change(*this, "shadowOpacity");
    m_shadowOpacity = opacity;
}

void Layer::setShadowRadius(qreal radius)
{
    if (!std::isfinite(radius))
        return refuse("shadowRadius", radius);
    radius = std::clamp<qreal>(radius, 0, maximumShadowRadius);
    if (radius == m_shadowRadius)
        return;
    Change change(*this, "shadowRadius");
    m_shadowRadius = radius;
}

void Layer::setShadowOffset(const QSizeF &offset)
{
    if (!isFinite(offset))
        return refuse("shadowOffset", offset);
    if (offset == m_shadowOffset)
        return;
    Change change(*this, "shadowOffset");
    m_shadowOffset = offset;
}

void Layer::setShadowPath(const std::optional<QPainterPath> &path)
{
    if (path == m_shadowPath)
        return;
    // Having no path is a value of its own, so nullopt passes without the finite test and clears
    // the path.
    if (path && !isFinite(path->boundingRect()))
        return refuse("shadowPath", path->boundingRect());
    Change change(*this, "shadowPath");
    m_shadowPath = path;
}

void Layer::setContents(const QImage &image)
{
    if (image.isNull() && m_contents.isNull())
        return;
    // Compares the identity of the image data, not its pixels: a shared copy is no change, while a
    // separately built image with equal pixels is one.
    if (image.cacheKey() == m_contents.cacheKey())
        return;
    Change change(*this, "contents");
    m_contents = image;
}

void Layer::setContentsGravity(ContentsGravity gravity)
{
    if (gravity == m_contentsGravity)
        return;
    m_contentsGravity = gravity;
    setNeedsDisplay();
}

void Layer::setContentsScale(qreal scale)
{
    if (!std::isfinite(scale) || scale <= 0)
        return refuse("contentsScale", scale);
    if (scale == m_contentsScale)
        return;
    m_contentsScale = scale;
    setNeedsDisplay();
}

void Layer::setCompositingFilter(const QString &filter)
{
    if (filter == m_compositingFilter)
        return;
    m_compositingFilter = filter;
    setNeedsDisplay();
}

void Layer::setShouldRasterize(bool rasterize)
{
    if (rasterize == m_shouldRasterize)
        return;
    m_shouldRasterize = rasterize;
    // A shadow kept under the old setting must not be reused under the new one.
    m_tracking->keptShadow.reset();
    setNeedsDisplay();
}

void Layer::setRasterizationScale(qreal scale)
{
    if (!std::isfinite(scale) || scale <= 0)
        return refuse("rasterizationScale", scale);
    m_rasterizationScale = scale;
}

// --- Tree ---

Layer *Layer::root()
{
    // A mask has no superlayer, so the climb goes on at its owner; a layer deep inside a mask thus
    // finds the same root as the layer being masked.
    Layer *layer = this;
    while (layer->m_superlayer || layer->m_tracking->maskOwner)
        layer = layer->m_superlayer ? layer->m_superlayer : layer->m_tracking->maskOwner;
    return layer;
}

void Layer::setSublayers(const std::vector<std::shared_ptr<Layer>> &sublayers)
{
    // A copy, because each removal erases from m_sublayers.
    const auto old = m_sublayers;
    for (const auto &sublayer : old)
        sublayer->removeFromSuperlayer();
    // A layer listed twice ends up at its later place, since adding it again removes it first: a,
    // b, a becomes b, a.
    for (const auto &sublayer : sublayers)
        addSublayer(sublayer);
}

void Layer::addSublayer(std::shared_ptr<Layer> layer)
{
    // The insertion clamps the index to the list's size, so INT_MAX appends.
    insertSublayer(std::move(layer), INT_MAX);
}

void Layer::insertSublayer(std::shared_ptr<Layer> layer, int index)
{
    if (!layer)
        return;
    // Starts at this layer, so adding a layer to itself is caught too. A cycle of superlayers
    // would keep the loops that climb the tree from ending.
    for (Layer *ancestor = this; ancestor; ancestor = ancestor->m_superlayer)
        if (ancestor == layer.get()) {
            qCWarning(Log::category("Layers"))
                << "refused to make layer" << layer->m_name << "a sublayer of itself or of its own sublayer";
            return;
        }
    if (Layer *owner = layer->m_tracking->maskOwner)
        owner->setMask(nullptr);
    // Removed before the index is clamped, so for a move within the same superlayer the index
    // counts in the list without the layer: moving a to 2 in a, b, c gives b, c, a.
    layer->removeFromSuperlayer();
    index = std::clamp(index, 0, int(m_sublayers.size()));
    // Taken before the move below, which leaves the shared pointer empty.
    Layer *added = layer.get();
    m_sublayers.insert(m_sublayers.begin() + index, std::move(layer));
    added->m_superlayer = this;
    // Flags set while the layer was detached had no superlayers to climb to; without this the next
    // layout walk would pass the branch by.
    if (added->m_needsLayout || added->m_subtreeNeedsLayout)
        markBranchNeedsLayout(this);
    added->m_tracking->subtreeRect = QRectF();
    // Rectangles a former root kept belong to another canvas.
    added->m_tracking->removedRects.clear();
    added->markChanged();
}

void Layer::removeFromSuperlayer()
{
    Layer *super = m_superlayer;
    if (!super)
        return;
    // The root has to be found while the link upward still exists. It keeps the rectangle the
    // subtree covered, since the removed layer can no longer report that place itself.
    Layer *top = super->root();
    const QRectF removed = m_tracking->subtreeRect;
    if (!removed.isEmpty())
        top->m_tracking->removedRects.push_back(removed);
    m_tracking->subtreeRect = QRectF();
    // Keep this layer alive until it is unlinked.
    std::shared_ptr<Layer> self;
    auto it = std::find_if(super->m_sublayers.begin(), super->m_sublayers.end(),
        [this](const std::shared_ptr<Layer> &l) { return l.get() == this; });
    if (it != super->m_sublayers.end()) {
        self = *it;
        super->m_sublayers.erase(it);
    }
    m_superlayer = nullptr;
    dropKeptShadows();
    // The layer is unlinked by now, so a mark of its own would not reach the former tree; this
    // loop makes the climb from the old superlayer instead.
    for (Layer *ancestor = super; ancestor;
         ancestor = ancestor->m_superlayer ? ancestor->m_superlayer : ancestor->m_tracking->maskOwner) {
        ancestor->m_tracking->subtreeChanged();
        // A kept drawing of an ancestor draws the place the layer left again.
        if (ancestor->hasVisibleShadow() || ancestor->m_shouldRasterize)
            addChange(ancestor->m_tracking->removedBelow, alignedRect(removed));
        if (!ancestor->m_superlayer && !ancestor->m_tracking->maskOwner && ancestor->m_treeObserver)
            ancestor->m_treeObserver->layerTreeNeedsDisplay();
    }
}

void Layer::dropKeptShadows()
{
    // Covers the whole branch, masks and their sublayers included, as all of it leaves the tree
    // together.
    m_tracking->keptShadow.reset();
    if (m_mask)
        m_mask->dropKeptShadows();
    for (const auto &sublayer : m_sublayers)
        sublayer->dropKeptShadows();
}

// --- Layout ---

void Layer::setNeedsLayout()
{
    m_needsLayout = true;
    markBranchNeedsLayout(m_superlayer);
}

void Layer::markBranchNeedsLayout(Layer *from)
{
    // Stops at the first layer already flagged, whose superlayers were flagged along with it.
    // Repeated marks in one branch therefore cost little.
    for (Layer *layer = from; layer && !layer->m_subtreeNeedsLayout; layer = layer->m_superlayer)
        layer->m_subtreeNeedsLayout = true;
}

void Layer::layoutIfNeeded()
{
    if (!m_needsLayout && !m_subtreeNeedsLayout)
        return;
    // Cleared before the work: what the layout marks below is reached by the walk that follows, and what
    // it marks elsewhere marks its own way up again.
    m_subtreeNeedsLayout = false;
    if (m_needsLayout) {
        // Cleared before the call, so a setNeedsLayout() made during layoutSublayers() is not lost
        // but stays for the next pass.
        m_needsLayout = false;
        layoutSublayers();
    }
    // Copied after layoutSublayers(), so sublayers it added are visited, while changes made during
    // the walk do not disturb the loop.
    const auto sublayers = m_sublayers;
    for (const auto &sublayer : sublayers)
        sublayer->layoutIfNeeded();
}

// --- Changes ---

void Layer::setNeedsDisplay()
{
    markChanged();
}

void Layer::markChanged(bool wholeDrawing, bool animationBegan)
{
    Tracking &tracking = *m_tracking;
    // The generation rises with each mark, but the layer's own drawing counts as changed only when
    // wholeDrawing is set.
    ++tracking.generation;
    if (wholeDrawing)
        tracking.changed = true;
    // A mask shapes what its owner shows, so the owner's drawing counts as changed whichever way
    // the mask was marked.
    if (Layer *owner = tracking.maskOwner) {
        ++owner->m_tracking->generation;
        owner->m_tracking->changed = true;
    }
    for (Layer *layer = this; layer;) {
        layer->m_tracking->subtreeChanged();
        Layer *up = layer->m_superlayer ? layer->m_superlayer : layer->m_tracking->maskOwner;
        // Only the topmost layer's observer is told, and it gets one of the two calls, not both.
        // An observer on a layer further down stays silent while that layer is part of a larger
        // tree.
        if (!up && layer->m_treeObserver) {
            if (animationBegan)
                layer->m_treeObserver->layerTreeAnimationBegan();
            else
                layer->m_treeObserver->layerTreeNeedsDisplay();
        }
        layer = up;
    }
}

} // namespace kit
