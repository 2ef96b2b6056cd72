#include "kit/graphics/layer_renderer.h"

#include "kit/clock.h"
#include "kit/graphics/frame_clock.h"
#include "kit/graphics/layer_p.h"
#include "kit/inline_raster.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kit {

namespace {

// The root's space (y up from the canvas' bottom edge) on the canvas (y down).
QTransform rootToCanvas(QSizeF canvas)
{
    return QTransform(1, 0, 0, -1, 0, canvas.height());
}

qreal scaleOf(const QTransform &t)
{
    return std::sqrt(std::abs(t.m11() * t.m22() - t.m12() * t.m21()));
}

} // namespace

void addChange(QRegion &changes, const QRegion &change)
{
    if (change.isEmpty())
        return;
    changes += change;
    constexpr int mostRectangles = 16;
    if (changes.rectCount() > mostRectangles)
        changes = changes.boundingRect();
}

void LayerRenderer::render(
    QPainter &painter, Layer &root, QSizeF canvasSize, Layer::RenderPass::Values values, double time)
{
    root.layoutIfNeeded();
    PainterStateGuard guard(painter);
    painter.setClipRect(QRectF(QPointF(), canvasSize), Qt::IntersectClip);
    painter.setTransform(rootToCanvas(canvasSize), true);
    Layer::RenderPass pass;
    pass.values = values;
    pass.time = time >= 0 ? time : Clock::current().uptime();
    root.renderAsRoot(painter, pass);
}

LayerRenderer::LayerRenderer(std::shared_ptr<Layer> root, QSizeF canvasSize)
    : m_root(std::move(root))
    , m_canvasSize(canvasSize)
{
}

void LayerRenderer::setCanvasSize(QSizeF points)
{
    if (points == m_canvasSize)
        return;
    m_canvasSize = points;
    m_invalid = true;
}

QRegion LayerRenderer::dirtyRegion()
{
    m_frameTime = Clock::current().uptime();
    m_animationsOnScreen = false;
    m_animationFrameInterval = std::numeric_limits<double>::infinity();
    QRegion dirty;
    if (!m_root)
        return dirty;
    m_root->layoutIfNeeded();
    QRegion changed;
    track(*m_root, rootToCanvas(m_canvasSize), Transform3D(), true, m_invalid, dirty, changed);
    auto &removed = m_root->m_tracking->removedRects;
    for (const QRectF &rect : removed)
        dirty += alignedRect(rect);
    removed.clear();
    const QRect canvas = QRectF(QPointF(), m_canvasSize).toAlignedRect();
    if (m_invalid) {
        m_invalid = false;
        return canvas;
    }
    return dirty & canvas;
}

QRectF LayerRenderer::track(Layer &layer, const QTransform &toCanvas,
    const Transform3D &superSublayerTransform, bool isRoot, bool covered, QRegion &dirty,
    QRegion &changedArea, bool superYDown)
{
    Layer::Tracking &tracking = *layer.m_tracking;
    // Nothing in the subtree changed or animated since the last pass, and it lies on the canvas as it did:
    // its rectangles stand and nothing in it is dirty, so the pass need not walk it. Shadowed and rasterized
    // layers are walked at every pass: what their kept drawings know of changes holds for the pass's time.
    if (tracking.passed && tracking.passedGeneration == tracking.subtreeGeneration
        && !tracking.passedAnimating && !tracking.passedKeptGroups && tracking.passedToCanvas == toCanvas
        && tracking.passedSublayerTransform == superSublayerTransform)
        return tracking.subtreeRect;
    const Layer &v = layer.valuesAt(m_frameTime);
    tracking.presented = true;
    if (layer.m_mask)
        layer.m_mask->m_tracking->presented = true;
    // A mask's animations change the drawing of the layer it masks.
    const bool maskAnimating = layer.m_mask && layer.m_mask->hasAnimationsInFlight(m_frameTime);
    const bool animating = layer.ownAnimationsInFlight(m_frameTime) || maskAnimating;
    const bool passedHere = tracking.passed && tracking.passedToCanvas == toCanvas
        && tracking.passedSublayerTransform == superSublayerTransform;
    // Animations of the opacity alone that moved it less than half a step of 8-bit colour since the layer
    // was last repainted change no pixel: the layer is not repainted for them (a slow fade repaints at the
    // pace its steps show). The frame after they end draws the final value.
    // Where moves are paced by the pixel, a leaf's moves that took its drawing less than a point of the
    // canvas since it was last repainted are held the same way (a minute hand creeping on while the second
    // hand sweeps), as pacing would have given them no frame of their own.
    const qreal pixelsPerPoint = m_pacesMovesByPixel ? scaleOf(toCanvas) : 0;
    const bool holdsSteps
        = layer.m_sublayers.empty() && !layer.m_mask && !v.hasVisibleShadow() && !v.m_shouldRasterize;
    const bool holdsMoves = pixelsPerPoint > 0 && holdsSteps;
    const auto heldMove = [&](const AttachedAnimation &a) {
        // A move that began after the last repaint set out from a place that was never checked.
        if (!holdsMoves || a.begin > tracking.drawnTime)
            return false;
        const std::optional<qreal> moved = layer.movedBetween(a, tracking.drawnTime, m_frameTime);
        return moved && *moved * pixelsPerPoint < 1;
    };
    // A layer that can tell holds steps that moved no pixel by half a level since it was last repainted
    // (a gradient drifting slowly), or since it left rest (the first frame of a fade).
    const Layer *drawnBefore = tracking.drawnValues ? tracking.drawnValues.get()
        : tracking.restGeneration == 0              ? tracking.restDrawing.get()
                                                    : nullptr;
    const auto heldAlike = [&](const AttachedAnimation &a) {
        return drawnBefore && !a.fadeFrom && a.animation.kind() != Animation::Kind::group
            && v.drawsAlikeAfter(a.animation.keyPath(), *drawnBefore);
    };
    // A leaf's animation paced slower than the frames other animations run (the screen saver's drifting
    // background beside a blinking colon) keeps its own pace: it repaints when its interval since the last
    // repaint is up, not at every frame the others ask for. (Its timer may fire a little early.)
    double pacedDue = std::numeric_limits<double>::infinity();
    const auto heldByPace = [&](const AttachedAnimation &a) {
        const double pace = a.animation.preferredFrameInterval();
        const double since = m_frameTime - tracking.drawnTime;
        if (!holdsSteps || !(pace > 0) || a.begin > tracking.drawnTime
            || since >= pace - FrameClock::defaultFrameInterval / 2)
            return false;
        pacedDue = std::min(pacedDue, pace - since);
        return true;
    };
    const bool invisibleStep = animating && !maskAnimating && !tracking.changed && passedHere
        && tracking.drawnOpacity >= 0 && std::abs(v.m_opacity - tracking.drawnOpacity) < 0.5 / 255
        && std::all_of(layer.m_animations->list.begin(), layer.m_animations->list.end(),
            [&](const AttachedAnimation &a) {
                return a.completed || m_frameTime >= a.end || layer.isInert(a)
                    || (!a.fadeFrom && a.animation.kind() != Animation::Kind::group
                        && a.animation.keyPath() == QLatin1String("opacity"))
                    || heldByPace(a) || heldMove(a) || heldAlike(a);
            });
    // One more frame after an animation ends draws its final state.
    const bool changed = tracking.changed || ((animating || tracking.wasAnimating) && !invisibleStep);
    const bool partAnimating = changed && layer.onlyPartialAnimationsInFlight(m_frameTime);
    // Drawn last under animations that change a part of the drawing, and nothing else changed since.
    const std::shared_ptr<const Layer> drawnInPart
        = !tracking.changed && partAnimating ? tracking.drawnInPart : nullptr;
    // Animations that began from rest, nothing else having changed: the last pass drew the values they
    // began from.
    const std::shared_ptr<const Layer> restDrawing = std::move(tracking.restDrawing);
    const bool fromRest = restDrawing && tracking.restGeneration == 0 && !drawnInPart && partAnimating
        && !tracking.changed && !tracking.wasAnimating && passedHere;
    // Content changed at once from rest, and nothing else since but animations that change a part: the
    // last pass drew what it changed from.
    const bool changedFromRest = restDrawing && tracking.restGeneration != 0
        && tracking.generation == tracking.restGeneration && tracking.changed && (!animating || partAnimating)
        && !tracking.wasAnimating && passedHere;
    // A held step keeps what was drawn last, for the next repaint to find the part that changed since.
    if (!invisibleStep)
        tracking.drawnInPart.reset();
    tracking.changed = false;
    tracking.wasAnimating = animating;
    if (animating && !v.m_hidden) {
        m_animationsOnScreen = true;
        m_animationFrameInterval = std::min(m_animationFrameInterval,
            maskAnimating
                ? 0.0
                : layer.ownAnimationsFrameInterval(m_frameTime, m_fadeFrameInterval, pixelsPerPoint));
        if (invisibleStep)
            m_animationFrameInterval = std::min(m_animationFrameInterval, pacedDue);
    }

    QRectF rect;
    QTransform local;
    QTransform own;
    bool subtreeAnimating = animating;
    bool keptGroups = v.hasVisibleShadow() || v.m_shouldRasterize;
    // Where the drawing changed when only a part of it did (canvas points).
    std::optional<QRectF> part;
    // What changed below this layer (canvas rectangles), whether or not a changed superlayer covers it.
    QRegion changedBelow;
    // Where the shadow falls from the layer's drawing, and how far it spreads (canvas points).
    QPointF shadowOffset;
    qreal shadowGrow = 0;
    const bool yDown = superYDown != v.m_geometryFlipped;
    if (isRoot && v.m_geometryFlipped)
        local = QTransform(1, 0, 0, -1, 0, v.m_bounds.top() + v.m_bounds.bottom());
    else if (!isRoot)
        local = v.toSuperlayer(superSublayerTransform).toQTransform();
    if (!v.m_hidden && v.m_opacity > 0 && local.isInvertible()) {
        own = local * toCanvas;
        if (const QRectF drawn = v.drawnArea(); !drawn.isNull())
            rect = own.mapRect(drawn);
        const Transform3D s = v.sublayerTransformAboutAnchor();
        QRectF sublayers;
        for (const auto &sublayer : layer.m_sublayers) {
            sublayers |= track(*sublayer, own, s, false, covered || changed, dirty, changedBelow, yDown);
            subtreeAnimating = subtreeAnimating || sublayer->m_tracking->passedAnimating;
            keptGroups = keptGroups || sublayer->m_tracking->passedKeptGroups;
        }
        addChange(changedBelow, tracking.removedBelow);
        if (v.m_masksToBounds)
            sublayers &= own.mapRect(v.m_bounds);
        rect |= sublayers;
        // A mask without sublayers shows the layer only where it draws: a line masking a large layer
        // repaints the line's surroundings, not the whole layer.
        if (layer.m_mask && layer.m_mask->m_sublayers.empty()) {
            const Layer &m = layer.m_mask->valuesAt(m_frameTime);
            const QTransform maskToCanvas = m.toSuperlayer(Transform3D()).toQTransform() * own;
            rect &= maskToCanvas.mapRect(m.m_bounds | m.drawingBounds()).adjusted(-1, -1, 1, 1);
        }
        if (v.hasVisibleShadow()) {
            const QRectF source = v.m_shadowPath ? own.mapRect(v.m_shadowPath->boundingRect()) : rect;
            const QPointF centre = v.m_bounds.center();
            shadowOffset = own.map(centre + QPointF(v.m_shadowOffset.width(), v.m_shadowOffset.height()))
                - own.map(centre);
            shadowGrow = (3 * Layer::blurRadiusToSigma(v.m_shadowRadius) + 1) * scaleOf(own);
            if (!source.isNull())
                rect |= source.translated(shadowOffset)
                            .adjusted(-shadowGrow, -shadowGrow, shadowGrow, shadowGrow);
        }
        // Antialiased edges reach into the next pixel. (A layer that draws nothing covers no place.)
        if (!rect.isNull())
            rect.adjust(-1, -1, 1, 1);
        // A leaf whose animations move a part of its drawing, in the same place as at the last pass: that
        // part repaints, not the whole. A cross-fade repaints where the drawings it blends differ. Where
        // the leaf keeps its drawing and shadow (a group), the part is drawn and blurred again in them, and
        // the shadow repaints as far as the part's shadow falls.
        if ((drawnInPart || fromRest || changedFromRest) && layer.m_sublayers.empty() && !layer.m_mask
            && (!drawnInPart || own == tracking.drawnInPartToCanvas)) {
            std::optional<QRectF> change = QRectF();
            const auto add = [&change](const std::optional<QRectF> &more) {
                if (!more)
                    change.reset();
                else if (change && !more->isEmpty())
                    *change |= *more;
            };
            const auto fadeChange = [yDown](const Layer &values) -> std::optional<QRectF> {
                const std::shared_ptr<const Layer> &from = values.m_tracking->fadeFrom;
                if (!from || values.m_tracking->fadeProgress >= 1)
                    return QRectF();
                if (from->m_tracking->fadeFrom)
                    return std::nullopt;
                return values.drawingChange(*from, yDown);
            };
            if (drawnInPart) {
                add(v.drawingChange(*drawnInPart, yDown));
                add(fadeChange(*drawnInPart));
            } else {
                add(v.drawingChange(*restDrawing, yDown));
            }
            add(fadeChange(v));
            if (change)
                part = change->isEmpty() ? QRectF() : own.mapRect(*change).adjusted(-1, -1, 1, 1);
        }
        if (animating && partAnimating && tracking.presentation && &v == tracking.presentation.get()) {
            tracking.drawnInPart = tracking.presentation;
            tracking.drawnInPartToCanvas = own;
        }
    }
    // Where the shadow of a part that changed falls (canvas points).
    std::optional<QRectF> castPart;
    if (part && !part->isEmpty() && v.hasVisibleShadow() && !v.m_shadowPath)
        castPart = part->translated(shadowOffset).adjusted(-shadowGrow - 1, -shadowGrow - 1, shadowGrow + 1, shadowGrow + 1);
    if (changed && !covered) {
        if (part) {
            if (!part->isEmpty())
                dirty += alignedRect(*part);
            if (castPart)
                dirty += alignedRect(*castPart);
        } else {
            dirty += alignedRect(tracking.subtreeRect);
            dirty += alignedRect(rect);
        }
    }
    // A shadowed or rasterized layer collects what changed below it, where a kept drawing of it is to be
    // drawn again; a change of its own redraws it whole.
    if (v.hasVisibleShadow() || v.m_shouldRasterize) {
        if ((changed && !part) || rect.isEmpty()) {
            tracking.changedContentKnown = false;
        } else {
            addChange(tracking.changedContent, changedBelow);
            if (part && !part->isEmpty())
                addChange(tracking.changedContent, alignedRect(*part));
        }
        tracking.trackedGeneration = tracking.subtreeGeneration;
        tracking.trackedTime = m_frameTime;
        tracking.trackedToCanvas = own;
    }
    // A change below a layer whose shadow follows its drawing changes the shadow around it too.
    if (v.hasVisibleShadow() && !v.m_shadowPath && !changedBelow.isEmpty()) {
        const qreal grow = shadowGrow + 1;
        QRegion cast;
        for (const QRect &change : changedBelow)
            cast += alignedRect(QRectF(change).translated(shadowOffset).adjusted(-grow, -grow, grow, grow));
        if (!changed && !covered)
            dirty += cast;
        addChange(changedBelow, cast);
    }
    if (changed && part) {
        if (!part->isEmpty())
            addChange(changedArea, alignedRect(*part));
        if (castPart)
            addChange(changedArea, alignedRect(*castPart));
    } else if (changed) {
        addChange(changedArea, alignedRect(tracking.subtreeRect));
        addChange(changedArea, alignedRect(rect));
    } else {
        addChange(changedArea, changedBelow);
    }
    if (changed || covered) {
        tracking.drawnOpacity = v.m_opacity;
        tracking.drawnTime = m_frameTime;
        tracking.drawnValues = animating && tracking.presentation && &v == tracking.presentation.get()
            ? tracking.presentation
            : nullptr;
    } else if (invisibleStep) {
        // A held move leaves the drawing where it was last repainted: the next repaint clears it there.
        rect |= tracking.subtreeRect;
    }
    tracking.removedBelow = QRegion();
    tracking.subtreeRect = rect;
    tracking.passed = true;
    tracking.passedGeneration = tracking.subtreeGeneration;
    tracking.passedAnimating = subtreeAnimating;
    tracking.passedKeptGroups = keptGroups;
    tracking.passedToCanvas = toCanvas;
    tracking.passedSublayerTransform = superSublayerTransform;
    return rect;
}

bool LayerRenderer::hidesOpaquely(const QRegion &region, const QTransform &toDevice) const
{
    if (!m_root || region.isEmpty())
        return false;
    Layer::RenderPass pass;
    pass.values = Layer::RenderPass::Values::presentation;
    pass.time = m_frameTime;
    const Layer &v = m_root->valuesAt(m_frameTime);
    // As renderAsRoot() places the root: flipped within its bounds when its geometry is, never moved.
    QTransform toCanvas = rootToCanvas(m_canvasSize);
    if (v.m_geometryFlipped)
        toCanvas = QTransform(1, 0, 0, -1, 0, v.m_bounds.top() + v.m_bounds.bottom()) * toCanvas;
    return m_root->hidesOpaquely(v, toCanvas, QRectF(region.boundingRect()), toDevice, pass, hidingDepth);
}

void LayerRenderer::render(QPainter &painter, const QRegion &region) const
{
    if (!m_root || region.isEmpty())
        return;
    PainterStateGuard guard(painter);
    painter.setClipRegion(region, Qt::IntersectClip);
    // A region's rectangles come in bands of one top: the most in a band lie side by side on a row.
    int rectsPerRow = 0;
    int run = 0;
    int bandTop = 0;
    for (const QRect &rect : region) {
        run = run > 0 && rect.top() == bandTop ? run + 1 : 1;
        bandTop = rect.top();
        rectsPerRow = std::max(rectsPerRow, run);
    }
    const InlineRaster::ClipRectsPerRow spans(rectsPerRow);
    painter.setTransform(rootToCanvas(m_canvasSize), true);
    Layer::RenderPass pass;
    pass.values = Layer::RenderPass::Values::presentation;
    pass.time = m_frameTime;
    pass.cullRegion = &region;
    m_root->renderAsRoot(painter, pass);
}

} // namespace kit
