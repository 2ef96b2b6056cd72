// Layer: drawing with QPainter.
#include "kit/graphics/layer.h"

#include "kit/graphics/layer_p.h"
#include "kit/graphics/rounded_shape.h"
#include "kit/graphics/shadow_blur_p.h"
#include "kit/inline_raster.h"
#include "kit/log.h"

#include <QLoggingCategory>
#include <QPaintDevice>
#include <QPixmap>
#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>
#include <typeinfo>

namespace kit {

namespace {

// Offscreen groups larger than this (pixels per side) are cut to it.
constexpr int maximumGroupSide = 16384;
// The widest blur margin, in pixels: a shadow's mask, its margins on both sides included, stays within
// the largest group.
constexpr int maximumShadowMargin = maximumGroupSide / 4;

QPainter::CompositionMode compositionMode(const QString &filter)
{
    if (filter.isEmpty())
        return QPainter::CompositionMode_SourceOver;
    if (filter == u"darkenBlendMode")
        return QPainter::CompositionMode_Darken;
    if (filter == u"lightenBlendMode")
        return QPainter::CompositionMode_Lighten;
    if (filter == u"destOver")
        return QPainter::CompositionMode_DestinationOver;
    if (filter == u"multiplyBlendMode")
        return QPainter::CompositionMode_Multiply;
    if (filter == u"screenBlendMode")
        return QPainter::CompositionMode_Screen;
    static QSet<QString> reported;
    if (!reported.contains(filter)) {
        reported.insert(filter);
        qCWarning(Log::category("Layers"))
            << "unknown compositing filter" << filter << "draws as source-over";
    }
    return QPainter::CompositionMode_SourceOver;
}

// How much a transform scales lengths, roughly (perspective ignored).
qreal scaleOf(const QTransform &t)
{
    return std::sqrt(std::abs(t.m11() * t.m22() - t.m12() * t.m21()));
}

QPainterPath roundedRect(const QRectF &rect, qreal radius, int corners, CornerCurve curve)
{
    static_assert(int(Layer::Corner::minXMinY) == RoundedShape::topLeft
        && int(Layer::Corner::maxXMinY) == RoundedShape::topRight
        && int(Layer::Corner::minXMaxY) == RoundedShape::bottomLeft
        && int(Layer::Corner::maxXMaxY) == RoundedShape::bottomRight);
    if (rect.isEmpty()) {
        QPainterPath path;
        path.addRect(rect);
        return path;
    }
    return RoundedShape::rect(rect, radius, curve, corners);
}

// A shadow's standard deviation in pixels at `scale` pixels per point: a layer scaled up on the device
// could otherwise blur wider than the largest radius it may be given.
qreal shadowSigma(qreal radius, qreal scale)
{
    const qreal sigma = Layer::blurRadiusToSigma(radius) * scale;
    constexpr qreal largest = (maximumShadowMargin - 1) / 3.0;
    return sigma <= largest ? sigma : largest;
}

bool isVisible(const QColor &color)
{
    return color.isValid() && color.alpha() > 0;
}

// The size of an image, pixmap or window the painter draws on, in device-independent pixels; none for
// other devices (a picture's size is what was drawn on it so far).
std::optional<QSizeF> deviceSize(const QPaintDevice *device)
{
    if (!device)
        return std::nullopt;
    switch (device->devType()) {
    case QInternal::Image:
        return static_cast<const QImage *>(device)->deviceIndependentSize();
    case QInternal::Pixmap:
        return static_cast<const QPixmap *>(device)->deviceIndependentSize();
    case QInternal::Widget:
        return QSizeF(device->width(), device->height());
    default:
        return std::nullopt;
    }
}

// How far beyond its content a layer's shadow falls on the painter's device (device-independent pixels,
// `world` mapping the layer onto it); 0 without a shadow.
qreal shadowReach(const Layer &v, const QTransform &world)
{
    if (!(v.shadowOpacity() > 0 && isVisible(v.shadowColor())))
        return 0;
    const qreal scale = scaleOf(world);
    return 3 * shadowSigma(v.shadowRadius(), scale)
        + std::hypot(v.shadowOffset().width(), v.shadowOffset().height()) * scale + 2;
}

} // namespace

QRect alignedRect(const QRectF &rect)
{
    if (!std::isfinite(rect.x()) || !std::isfinite(rect.y()) || !std::isfinite(rect.width())
        || !std::isfinite(rect.height()))
        return {};
    constexpr qreal limit = 1 << 28;
    return (rect.normalized() & QRectF(-limit, -limit, 2 * limit, 2 * limit)).toAlignedRect();
}

// --- Geometry ---

Transform3D Layer::toSuperlayer(const Transform3D &superSublayerTransform) const
{
    const QRectF &b = m_bounds;
    Transform3D m;
    if (m_geometryFlipped)
        m = Transform3D(1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, b.top() + b.bottom(), 0, 1);
    const QPointF anchor(b.x() + m_anchorPoint.x() * b.width(), b.y() + m_anchorPoint.y() * b.height());
    m = m.translated(-anchor.x(), -anchor.y()).concat(m_transform).translated(m_position.x(), m_position.y());
    if (!superSublayerTransform.isIdentity())
        m = m.concat(superSublayerTransform);
    return m;
}

Transform3D Layer::sublayerTransformAboutAnchor() const
{
    if (m_sublayerTransform.isIdentity())
        return {};
    const QPointF anchor(m_bounds.x() + m_anchorPoint.x() * m_bounds.width(),
        m_bounds.y() + m_anchorPoint.y() * m_bounds.height());
    return Transform3D::translation(-anchor.x(), -anchor.y())
        .concat(m_sublayerTransform)
        .translated(anchor.x(), anchor.y());
}

QPainterPath Layer::boundsShape() const
{
    return roundedRect(m_bounds, m_cornerRadius, m_maskedCorners, m_cornerCurve);
}

bool Layer::hasVisibleShadow() const
{
    return m_shadowOpacity > 0 && isVisible(m_shadowColor);
}

QRectF Layer::drawnArea() const
{
    // A plain layer draws nothing of its own but its contents image (or one fading out): without them
    // it is a container, and its bounds, often the whole canvas, are no part of what it draws.
    const bool draws = typeid(*this) != typeid(Layer) || !m_contents.isNull() || m_tracking->fadeFrom;
    QRectF area = draws ? drawingBounds() : QRectF();
    if (isVisible(m_backgroundColor) || (m_borderWidth > 0 && isVisible(m_borderColor)))
        area |= m_bounds;
    return area;
}

QRectF Layer::subtreeBounds(const RenderPass &pass, const Layer &values) const
{
    const bool presentation = pass.values == RenderPass::Values::presentation;
    // A subtree with no animation attached shows its own values at any time, whichever values a pass
    // draws: its bounds hold until something in it changes. A shadowed group of many small layers (a
    // matrix of dots, a few of them fading) would otherwise walk them all at every frame that draws it.
    const auto bounds = [&](const auto &self, const Layer &layer, const Layer &v, bool &timeless) -> QRectF {
        Tracking &tracking = *layer.m_tracking;
        if (!tracking.keptBounds)
            tracking.keptBounds = std::make_unique<KeptBounds>();
        KeptBounds &kept = *tracking.keptBounds;
        timeless = &v == &layer && layer.m_animations->list.empty();
        if (timeless && kept.boundsGeneration == tracking.subtreeGeneration)
            return kept.bounds;
        const Transform3D s = v.sublayerTransformAboutAnchor();
        // What a sublayer adds in this layer's space: it holds as long as the sublayer's subtree bounds do
        // and this layer places its sublayers the same way.
        const auto shareOf = [&](const Layer &sublayer, bool &shareTimeless) -> QRectF {
            Tracking &st = *sublayer.m_tracking;
            if (!st.keptBounds)
                st.keptBounds = std::make_unique<KeptBounds>();
            KeptBounds &sk = *st.keptBounds;
            shareTimeless = sublayer.m_animations->list.empty();
            if (shareTimeless && sk.shareGeneration == st.subtreeGeneration && sk.shareTransform == s)
                return sk.share;
            const Layer &sv = presentation ? sublayer.valuesAt(pass.time) : sublayer;
            QRectF share;
            if (!sv.m_hidden && sv.m_opacity > 0) {
                QRectF inner = self(self, sublayer, sv, shareTimeless);
                if (sv.hasVisibleShadow()) {
                    const QRectF source = sv.m_shadowPath ? sv.m_shadowPath->boundingRect() : inner;
                    const qreal grow = 3 * blurRadiusToSigma(sv.m_shadowRadius) + 1;
                    if (!source.isNull())
                        inner |= source.translated(sv.m_shadowOffset.width(), sv.m_shadowOffset.height())
                                     .adjusted(-grow, -grow, grow, grow);
                }
                if (!inner.isNull())
                    share = sv.toSuperlayer(s).toQTransform().mapRect(inner);
            }
            if (shareTimeless) {
                sk.share = share;
                sk.shareGeneration = st.subtreeGeneration;
                sk.shareTransform = s;
            }
            return share;
        };
        // While nothing in the subtree changes, the shares of the sublayers that had no animation stay
        // as they were: only those that had one are asked again.
        QRectF sublayers;
        if (kept.stillSharesGeneration == tracking.subtreeGeneration && kept.stillSharesTransform == s) {
            sublayers = kept.stillShares;
            for (const Layer *sublayer : kept.movingSublayers) {
                bool shareTimeless = false;
                sublayers |= shareOf(*sublayer, shareTimeless);
            }
            timeless = timeless && kept.movingSublayers.empty();
        } else {
            QRectF still;
            std::vector<const Layer *> moving;
            for (const auto &sublayer : layer.m_sublayers) {
                bool shareTimeless = false;
                const QRectF share = shareOf(*sublayer, shareTimeless);
                if (shareTimeless)
                    still |= share;
                else
                    moving.push_back(sublayer.get());
                sublayers |= share;
            }
            timeless = timeless && moving.empty();
            kept.stillShares = still;
            kept.movingSublayers = std::move(moving);
            kept.stillSharesGeneration = tracking.subtreeGeneration;
            kept.stillSharesTransform = s;
        }
        if (v.m_masksToBounds)
            sublayers &= v.m_bounds;
        const QRectF rect = v.drawnArea() | sublayers;
        if (timeless) {
            kept.bounds = rect;
            kept.boundsGeneration = tracking.subtreeGeneration;
        }
        return rect;
    };
    bool timeless = false;
    return bounds(bounds, *this, values, timeless);
}

std::vector<const Layer *> Layer::sublayersInDrawingOrder(double time, bool presentation) const
{
    std::vector<const Layer *> order;
    order.reserve(m_sublayers.size());
    bool layered = false;
    for (const auto &sublayer : m_sublayers) {
        order.push_back(sublayer.get());
        layered = layered || sublayer->m_zPosition != 0 || !sublayer->m_animations->list.empty();
    }
    if (layered)
        std::stable_sort(order.begin(), order.end(), [time, presentation](const Layer *a, const Layer *b) {
            const qreal za = presentation ? a->valuesAt(time).m_zPosition : a->m_zPosition;
            const qreal zb = presentation ? b->valuesAt(time).m_zPosition : b->m_zPosition;
            return za < zb;
        });
    return order;
}

// --- Drawing ---

void Layer::render(QPainter &painter, const RenderPass &pass) const
{
    renderAsSublayer(painter, pass, Transform3D());
}

void Layer::renderAsSublayer(
    QPainter &painter, const RenderPass &pass, const Transform3D &superSublayerTransform) const
{
    if (pass.cullRegion && !pass.cullRegion->intersects(alignedRect(m_tracking->subtreeRect)))
        return;
    const Layer &v = pass.values == RenderPass::Values::presentation ? valuesAt(pass.time) : *this;
    if (v.m_hidden || v.m_opacity <= 0)
        return;
    const QTransform local = v.toSuperlayer(superSublayerTransform).toQTransform();
    if (!local.isInvertible())
        return;
    PainterStateGuard guard(painter);
    painter.setTransform(local, true);
    RenderPass inner = pass;
    inner.yDown = pass.yDown != v.m_geometryFlipped;
    renderInOwnSpace(painter, inner, v);
}

void Layer::renderAsRoot(QPainter &painter, const RenderPass &pass) const
{
    const Layer &v = pass.values == RenderPass::Values::presentation ? valuesAt(pass.time) : *this;
    if (v.m_hidden || v.m_opacity <= 0)
        return;
    PainterStateGuard guard(painter);
    if (v.m_geometryFlipped)
        painter.setTransform(QTransform(1, 0, 0, -1, 0, v.m_bounds.top() + v.m_bounds.bottom()), true);
    RenderPass inner = pass;
    inner.yDown = pass.yDown != v.m_geometryFlipped;
    renderInOwnSpace(painter, inner, v);
}

void Layer::renderInOwnSpace(QPainter &painter, const RenderPass &pass, const Layer &v) const
{
    // Group opacity needs an offscreen image only when parts of the layer overlap: sublayers over the
    // layer's own drawing. A single layer fades with the painter's opacity.
    const bool groupOpacity = v.m_opacity < 1 && v.m_allowsGroupOpacity && !m_sublayers.empty();
    if (groupOpacity || v.hasVisibleShadow() || v.m_mask || !v.m_compositingFilter.isEmpty()
        || v.m_shouldRasterize) {
        renderGroup(painter, pass, v);
        return;
    }
    if (v.m_opacity < 1)
        painter.setOpacity(painter.opacity() * v.m_opacity);
    renderContent(painter, pass, v);
}

namespace {

// The bytes all kept shadows take, and the most they may take.
qint64 keptShadowBytes = 0;
qint64 keptShadowBudget = KeptShadow::defaultBudget;
quint64 shadowBlurs = 0;

// The device pixels a group covering `area` (device-independent) takes, within the largest group.
QRect groupPixels(const QRectF &area, qreal dpr)
{
    QRect pixels = alignedRect(QRectF(area.topLeft() * dpr, area.size() * dpr));
    pixels.setSize(pixels.size().boundedTo(QSize(maximumGroupSide, maximumGroupSide)));
    return pixels;
}

// Where a layer's shadow mask lies in device pixels and how it is blurred.
struct ShadowGeometry
{
    QTransform toPixels;
    qreal sigma = 0;
    int margin = 0;
    // The device pixels whose coverage casts the shadow, and the mask's top left corner (margin included).
    QRect source;
    QPoint origin;

    QSize maskSize() const { return source.size() + QSize(2 * margin, 2 * margin); }
};

ShadowGeometry shadowGeometry(const std::optional<QPainterPath> &path, qreal radius, const QRect &pixels,
    const QTransform &world, qreal dpr)
{
    ShadowGeometry g;
    g.toPixels = world * QTransform::fromScale(dpr, dpr);
    g.sigma = shadowSigma(radius, scaleOf(g.toPixels));
    g.margin = int(std::ceil(3 * g.sigma)) + 1;
    // A shadow path may reach beyond the layer's drawing.
    g.source = path ? alignedRect(g.toPixels.mapRect(path->boundingRect())) : pixels;
    const int sourceSide = maximumGroupSide - 2 * g.margin;
    g.source.setSize(g.source.size().boundedTo(QSize(sourceSide, sourceSide)));
    g.origin = g.source.topLeft() - QPoint(g.margin, g.margin);
    return g;
}

} // namespace

KeptShadow::KeptShadow(ShadowKey key, QImage group, QImage shadow, QPointF shadowPosition)
    : key(std::move(key))
    , group(std::move(group))
    , shadow(std::move(shadow))
    , shadowPosition(shadowPosition)
    , m_bytes(bytesFor(this->group.size(), this->shadow.size()))
{
    keptShadowBytes += m_bytes;
}

KeptShadow::~KeptShadow()
{
    keptShadowBytes -= m_bytes;
}

qint64 KeptShadow::bytesFor(QSize groupPixels, QSize shadowPixels)
{
    return 4
        * (qint64(groupPixels.width()) * groupPixels.height()
            + qint64(shadowPixels.width()) * shadowPixels.height());
}

bool KeptShadow::fits(qint64 bytes, const KeptShadow *replaced)
{
    return keptShadowBytes - (replaced ? replaced->m_bytes : 0) + bytes <= keptShadowBudget;
}

qint64 KeptShadow::keptBytes()
{
    return keptShadowBytes;
}

void KeptShadow::setBudget(qint64 bytes)
{
    keptShadowBudget = bytes;
}

quint64 KeptShadow::blurCount()
{
    return shadowBlurs;
}

namespace {

// A group's change that covers more than this share of it draws the group whole.
constexpr qreal wholeChangeShare = 0.5;
// Changes in more parts than this are brought up to date as one rectangle around them.
constexpr int mostUpdateParts = 6;

// The premultiplied shadow colour of each coverage value, at the shadow's opacity.
std::array<QRgb, 256> shadowColours(const QColor &shadowColor, qreal opacity)
{
    const QColor color = shadowColor.toRgb();
    const qreal strength = color.alphaF() * opacity;
    std::array<QRgb, 256> colours {};
    for (int a = 0; a < 256; ++a) {
        const qreal alpha = a * strength;
        colours[size_t(a)] = qRgba(qRound(color.redF() * alpha), qRound(color.greenF() * alpha),
            qRound(color.blueF() * alpha), qRound(alpha));
    }
    return colours;
}

// Colours the coverage of `alpha` into `shadow`, whose pixel (x, y) is alpha's pixel (x, y) + `at`.
void colourShadow(const QImage &alpha, const std::array<QRgb, 256> &colours, QImage &shadow, QPoint at)
{
    const int width = alpha.width();
    for (int y = 0; y < alpha.height(); ++y) {
        const uchar *in = alpha.constScanLine(y);
        auto *out = reinterpret_cast<QRgb *>(shadow.scanLine(y + at.y())) + at.x();
        for (int x = 0; x < width; ++x)
            out[x] = colours[in[x]];
    }
}

// Clears the coverage of `alpha` outside the layer's bounds shape, `toMask` mapping the layer onto it.
void clipToShape(QImage &alpha, const QPainterPath &shape, const QTransform &toMask)
{
    QPainter clip(&alpha);
    clip.setRenderHint(QPainter::Antialiasing);
    clip.setTransform(toMask);
    QPainterPath outside;
    outside.addRect(toMask.inverted().mapRect(QRectF(alpha.rect())));
    outside = outside.subtracted(shape);
    clip.setCompositionMode(QPainter::CompositionMode_Clear);
    InlineRaster::fillPath(clip, outside, Qt::black);
}

} // namespace

std::optional<std::vector<GroupUpdate>> groupUpdates(
    const QRegion &changed, QSize groupSize, int margin, int reach)
{
    const QRect group(QPoint(), groupSize);
    const QRegion inside = changed & group;
    qint64 changedPixels = 0;
    for (const QRect &rect : inside)
        changedPixels += qint64(rect.width()) * rect.height();
    if (changedPixels > wholeChangeShare * qint64(group.width()) * group.height())
        return std::nullopt;
    std::vector<QRect> parts;
    if (inside.rectCount() > mostUpdateParts)
        parts.push_back(inside.boundingRect());
    else
        parts.assign(inside.begin(), inside.end());
    // Parts whose blurs would read each other's pixels (a region's bands of one change) become one.
    const int near = 2 * std::max(reach, 0);
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < parts.size() && !merged; ++i)
            for (size_t j = i + 1; j < parts.size() && !merged; ++j)
                if (parts[i].adjusted(-near, -near, near, near).intersects(parts[j])) {
                    parts[i] |= parts[j];
                    parts.erase(parts.begin() + std::ptrdiff_t(j));
                    merged = true;
                }
    }
    const QRect mask(QPoint(), groupSize + QSize(2 * margin, 2 * margin));
    std::vector<GroupUpdate> updates;
    for (const QRect &content : parts) {
        GroupUpdate update { content, {}, {} };
        if (reach >= 0) {
            // The blur spreads the change `reach` pixels, and reads as far again around what it recomputes.
            update.shadow = content.translated(margin, margin).adjusted(-reach, -reach, reach, reach) & mask;
            update.read = update.shadow.adjusted(-reach, -reach, reach, reach) & mask;
        }
        updates.push_back(update);
    }
    return updates;
}

void Layer::renderGroup(QPainter &painter, const RenderPass &pass, const Layer &v) const
{
    const QTransform world = painter.worldTransform();
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const bool presentation = pass.values == RenderPass::Values::presentation;
    Tracking &tracking = *m_tracking;

    // A still shadowed or rasterized drawing is kept whole rather than cut to the clip, so that later
    // repaints of the unchanged layer, whatever they clip to, draw the same images again; one whose
    // content changes in small parts is kept too, and only those parts are drawn and blurred again.
    QRectF whole = world.mapRect(subtreeBounds(pass, v));
    // Beyond what its mask draws a masked layer shows nothing: a thin line masking a large gradient
    // draws the gradient along the line only. A pixel more keeps the mask's antialiased edge. (A shadow
    // path casts its shadow whatever the mask; a mask's own shadow reaches beyond its subtree.)
    if (v.m_mask && !v.m_shadowPath) {
        const Layer &m = presentation ? v.m_mask->valuesAt(pass.time) : *v.m_mask;
        const QTransform toLayer = m.toSuperlayer(Transform3D()).toQTransform();
        if (m.m_hidden || m.m_opacity <= 0 || !toLayer.isInvertible())
            whole = QRectF();
        else if (!m.hasVisibleShadow())
            whole &= (toLayer * world).mapRect(v.m_mask->subtreeBounds(pass, m)).adjusted(-1, -1, 1, 1);
    }
    // Only what can show on the device is drawn, and kept: content beyond its edges casts a shadow into
    // it from no further than the shadow reaches.
    if (const std::optional<QSizeF> size = deviceSize(painter.device())) {
        const qreal reach = shadowReach(v, world);
        whole &= QRectF(QPointF(), *size).adjusted(-reach, -reach, reach, reach);
    }
    std::optional<ShadowKey> shadowKey;
    if ((v.hasVisibleShadow() || v.m_shouldRasterize) && presentation) {
        const QRect pixels = groupPixels(whole, dpr);
        const QRectF area(QPointF(pixels.topLeft()) / dpr, QSizeF(pixels.size()) / dpr);
        ShadowKey key { tracking.subtreeGeneration, world * QTransform::fromTranslate(-area.x(), -area.y()),
            pixels, dpr, pass.yDown, painter.renderHints(), v.m_shadowColor, v.m_shadowOpacity,
            v.m_shadowRadius, v.m_shadowOffset, v.m_shadowPath, v.m_masksToBounds };
        const bool still = !hasAnimationsInFlight(pass.time);
        // What changed in the content since the last drawing (group pixels), known only for the drawing the
        // last dirty-region pass prepared: its time, its place on the canvas and nothing changed since.
        const bool prepared = pass.time == tracking.trackedTime
            && tracking.trackedGeneration == tracking.subtreeGeneration && world == tracking.trackedToCanvas;
        std::optional<QRegion> changed;
        if (prepared && tracking.changedContentKnown) {
            changed.emplace();
            for (const QRect &rect : tracking.changedContent)
                *changed += alignedRect(QRectF(QPointF(rect.topLeft()) * dpr, QSizeF(rect.size()) * dpr))
                                .translated(-pixels.topLeft());
        }
        const ShadowGeometry g = shadowGeometry(v.m_shadowPath, v.m_shadowRadius, pixels, world, dpr);
        // The parts a change redraws, when it is small and the kept images can be brought up to date.
        const bool follows = v.hasVisibleShadow() && !v.m_shadowPath;
        const auto partsOf = [&](const ShadowKey &drawn) -> std::optional<std::vector<GroupUpdate>> {
            if (!changed || v.m_mask || !drawn.samePlace(key) || (follows && g.source != pixels))
                return std::nullopt;
            return groupUpdates(*changed, pixels.size(), follows ? g.margin : 0, follows ? blurReach(g.sigma) : -1);
        };
        if (KeptShadow *kept = tracking.keptShadow.get()) {
            const bool unchanged = kept->key == key && (changed ? changed->isEmpty() : still && kept->still);
            const auto parts = unchanged ? std::nullopt : partsOf(kept->key);
            if (unchanged || parts) {
                if (parts)
                    updateKeptGroup(*kept, v, pass, *parts, world);
                kept->key = std::move(key);
                kept->still = still;
                tracking.changedContent = QRegion();
                tracking.changedContentKnown = prepared;
                painter.resetTransform();
                painter.setOpacity(painter.opacity() * v.m_opacity);
                painter.setCompositionMode(compositionMode(v.m_compositingFilter));
                if (!kept->shadow.isNull())
                    InlineRaster::drawImage(painter, kept->shadowPosition, kept->shadow);
                InlineRaster::drawImage(painter, QPointF(kept->key.pixels.topLeft()) / dpr, kept->group);
                return;
            }
        }
        // Kept once the same drawing repeats, or once a drawing follows the last one with a small change.
        const bool repeated = still && tracking.lastShadowKey == key;
        const bool partlyChanged = tracking.lastShadowKey && partsOf(*tracking.lastShadowKey).has_value();
        const QSize shadowSize = v.hasVisibleShadow() ? g.maskSize() : QSize();
        if (!pixels.isEmpty() && (repeated || partlyChanged)
            && KeptShadow::fits(KeptShadow::bytesFor(pixels.size(), shadowSize), tracking.keptShadow.get()))
            shadowKey = key;
        tracking.lastShadowKey = std::move(key);
        tracking.changedContent = QRegion();
        tracking.changedContentKnown = prepared;
        if (!shadowKey)
            tracking.keptShadow.reset();
    } else if (presentation) {
        tracking.lastShadowKey.reset();
        tracking.keptShadow.reset();
    }

    // A group that is kept is drawn whole; any other only as far as the clip and the shadow cast into it.
    QRectF area = whole;
    if (!shadowKey && painter.hasClipping()) {
        painter.save();
        painter.resetTransform();
        QRectF limit = painter.clipBoundingRect();
        painter.restore();
        // Content outside the clip may still cast its shadow into it.
        const qreal reach = shadowReach(v, world);
        area &= limit.adjusted(-reach, -reach, reach, reach);
    }
    const QRect pixels = groupPixels(area, dpr);
    // A shadow path casts its shadow even when the layer draws nothing.
    if (pixels.isEmpty() && !(v.hasVisibleShadow() && v.m_shadowPath))
        return;
    area = QRectF(QPointF(pixels.topLeft()) / dpr, QSizeF(pixels.size()) / dpr);
    const QTransform toGroup = world * QTransform::fromTranslate(-area.x(), -area.y());

    // A kept layer draws whole, so that its image can be kept; a shadow cast from its drawing needs the
    // content beyond the repaint that casts into it.
    RenderPass groupPass = pass;
    if (shadowKey || (v.hasVisibleShadow() && !v.m_shadowPath))
        groupPass.cullRegion = nullptr;
    QImage group(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    group.setDevicePixelRatio(dpr);
    group.fill(Qt::transparent);
    if (!group.isNull()) {
        QPainter content(&group);
        content.setRenderHints(painter.renderHints());
        // A clipped pass stays clipped inside the group: nested groups (a shadow's inner shadows) then
        // draw only what can reach this image, not the whole of their content.
        if (painter.hasClipping())
            content.setClipRect(QRectF(QPointF(), area.size()));
        content.setTransform(toGroup);
        renderContent(content, groupPass, v);
        if (v.m_mask) {
            QImage mask(group.size(), QImage::Format_ARGB32_Premultiplied);
            mask.setDevicePixelRatio(dpr);
            mask.fill(Qt::transparent);
            {
                QPainter maskPainter(&mask);
                maskPainter.setRenderHints(painter.renderHints());
                maskPainter.setTransform(toGroup);
                RenderPass maskPass = pass;
                maskPass.cullRegion = nullptr;
                v.m_mask->renderAsSublayer(maskPainter, maskPass, Transform3D());
            }
            content.resetTransform();
            content.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            InlineRaster::drawImage(content, QPointF(0, 0), mask);
        }
    }

    painter.resetTransform();
    painter.setOpacity(painter.opacity() * v.m_opacity);
    painter.setCompositionMode(compositionMode(v.m_compositingFilter));
    QImage shadow;
    QPointF position;
    if (v.hasVisibleShadow()) {
        shadow = renderShadow(v, group, pixels, world, dpr, position);
        InlineRaster::drawImage(painter, position, shadow);
    }
    if (shadowKey) {
        const bool still = !hasAnimationsInFlight(pass.time);
        tracking.keptShadow.reset();
        tracking.keptShadow
            = std::make_unique<KeptShadow>(*std::move(shadowKey), group, std::move(shadow), position);
        tracking.keptShadow->still = still;
    }
    InlineRaster::drawImage(painter, area.topLeft(), group);
}

void Layer::updateKeptGroup(KeptShadow &kept, const Layer &v, const RenderPass &pass,
    const std::vector<GroupUpdate> &updates, const QTransform &world) const
{
    const qreal dpr = kept.key.dpr;
    const QRect &pixels = kept.key.pixels;
    {
        QPainter content(&kept.group);
        content.setRenderHints(kept.key.hints);
        for (const GroupUpdate &update : updates) {
            PainterStateGuard guard(content);
            const QRectF part(QPointF(update.content.topLeft()) / dpr, QSizeF(update.content.size()) / dpr);
            content.setClipRect(part);
            content.setCompositionMode(QPainter::CompositionMode_Source);
            content.fillRect(part, Qt::transparent);
            content.setCompositionMode(QPainter::CompositionMode_SourceOver);
            content.setTransform(kept.key.toGroup);
            // The group lies on the canvas as it did for the dirty-region pass: only layers reaching
            // into the part draw.
            const QRegion cull(
                alignedRect(QRectF(QPointF(update.content.topLeft() + pixels.topLeft()) / dpr, part.size())));
            RenderPass partPass = pass;
            partPass.cullRegion = &cull;
            renderContent(content, partPass, v);
        }
    }
    if (kept.shadow.isNull())
        return;
    const ShadowGeometry g = shadowGeometry(v.m_shadowPath, v.m_shadowRadius, pixels, world, dpr);
    const std::array<QRgb, 256> colours = shadowColours(v.m_shadowColor, v.m_shadowOpacity);
    for (const GroupUpdate &update : updates) {
        if (update.shadow.isEmpty())
            continue;
        // The mask around the part, blurred as the whole mask is: pixels beyond `reach` of the part
        // recomputed do not reach it.
        QImage alpha(update.read.size(), QImage::Format_Alpha8);
        alpha.fill(0);
        {
            QPainter mask(&alpha);
            mask.setRenderHint(QPainter::Antialiasing);
            InlineRaster::drawImage(mask, QRectF(QPointF(pixels.topLeft() - g.origin - update.read.topLeft()),
                               QSizeF(pixels.size())),
                kept.group);
        }
        blurAlphaMask(alpha, g.sigma);
        ++shadowBlurs;
        if (v.m_masksToBounds)
            clipToShape(alpha, v.boundsShape(),
                g.toPixels
                    * QTransform::fromTranslate(
                        -g.origin.x() - update.read.x(), -g.origin.y() - update.read.y()));
        const QImage recomputed
            = alpha.copy(QRect(update.shadow.topLeft() - update.read.topLeft(), update.shadow.size()));
        colourShadow(recomputed, colours, kept.shadow, update.shadow.topLeft());
    }
}

QImage Layer::renderShadow(const Layer &v, const QImage &group, const QRect &pixels, const QTransform &world,
    qreal dpr, QPointF &position) const
{
    const ShadowGeometry g = shadowGeometry(v.m_shadowPath, v.m_shadowRadius, pixels, world, dpr);
    const QTransform toMask = g.toPixels * QTransform::fromTranslate(-g.origin.x(), -g.origin.y());

    QImage alpha(g.maskSize(), QImage::Format_Alpha8);
    alpha.fill(0);
    {
        QPainter mask(&alpha);
        mask.setRenderHint(QPainter::Antialiasing);
        if (v.m_shadowPath) {
            mask.setTransform(toMask);
            InlineRaster::fillPath(mask, *v.m_shadowPath, Qt::black);
        } else {
            InlineRaster::drawImage(mask, QRectF(QPointF(pixels.topLeft() - g.origin), QSizeF(pixels.size())), group);
        }
    }
    blurAlphaMask(alpha, g.sigma);
    ++shadowBlurs;
    if (v.m_masksToBounds)
        clipToShape(alpha, v.boundsShape(), toMask);

    // Colour each coverage value once: premultiplied shadow colour times coverage times opacity.
    QImage shadow(alpha.size(), QImage::Format_ARGB32_Premultiplied);
    colourShadow(alpha, shadowColours(v.m_shadowColor, v.m_shadowOpacity), shadow, QPoint());
    shadow.setDevicePixelRatio(dpr);

    // The offset is in the layer's own space; on the device it turns and scales with the layer.
    const QPointF centre = v.m_bounds.center();
    const QPointF offset
        = g.toPixels.map(centre + QPointF(v.m_shadowOffset.width(), v.m_shadowOffset.height()))
        - g.toPixels.map(centre);
    position = (QPointF(g.origin) + offset) / dpr;
    return shadow;
}

void Layer::renderContent(QPainter &painter, const RenderPass &pass, const Layer &v) const
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const bool rounded = v.m_cornerRadius > 0 && v.m_maskedCorners != 0;
    const QPainterPath shape = rounded ? v.boundsShape() : QPainterPath();

    // A full-screen background under an opaque full-screen gradient (the screen saver's) is not filled
    // only to be painted over.
    if (isVisible(v.m_backgroundColor) && !sublayersHideAll(painter, pass, v)) {
        PainterStateGuard guard(painter);
        painter.setRenderHint(QPainter::Antialiasing, v.m_allowsEdgeAntialiasing || rounded);
        if (rounded)
            InlineRaster::fillRoundedRect(painter, shape, v.m_bounds,
                RoundedShape::cornerExtent(v.m_cornerRadius, v.m_bounds.size(), v.m_cornerCurve),
                v.m_backgroundColor);
        else
            InlineRaster::fillRect(painter, v.m_bounds, v.m_backgroundColor);
    }

    {
        PainterStateGuard guard(painter);
        RenderPass within = pass;
        if (v.m_masksToBounds) {
            if (rounded && m_sublayers.empty() && v.drawsWithinShape())
                within.withinShape = &shape;
            else if (rounded)
                painter.setClipPath(shape, Qt::IntersectClip);
            else
                painter.setClipRect(v.m_bounds, Qt::IntersectClip);
        }
        const Tracking &tracking = *v.m_tracking;
        if (tracking.fadeFrom && tracking.fadeProgress < 1) {
            const qreal opacity = painter.opacity();
            {
                PainterStateGuard fade(painter);
                painter.setOpacity(opacity * (1 - tracking.fadeProgress));
                tracking.fadeFrom->draw(painter, within);
            }
            PainterStateGuard fade(painter);
            painter.setOpacity(opacity * tracking.fadeProgress);
            v.draw(painter, within);
        } else {
            v.draw(painter, within);
        }
        renderSublayers(painter, pass, v);
    }

    if (v.m_borderWidth > 0 && isVisible(v.m_borderColor)) {
        PainterStateGuard guard(painter);
        painter.setRenderHint(QPainter::Antialiasing, v.m_allowsEdgeAntialiasing || rounded);
        const qreal w = std::min({ v.m_borderWidth, v.m_bounds.width() / 2, v.m_bounds.height() / 2 });
        QPainterPath border = rounded ? shape : roundedRect(v.m_bounds, 0, 0, v.m_cornerCurve);
        border.addPath(
            roundedRect(v.m_bounds.adjusted(w, w, -w, -w), v.m_cornerRadius - w, v.m_maskedCorners, v.m_cornerCurve));
        border.setFillRule(Qt::OddEvenFill);
        InlineRaster::fillPath(painter, border, v.m_borderColor);
    }
}

void Layer::renderSublayers(QPainter &painter, const RenderPass &pass, const Layer &v) const
{
    if (m_sublayers.empty())
        return;
    const Transform3D s = v.sublayerTransformAboutAnchor();
    for (const Layer *sublayer :
        sublayersInDrawingOrder(pass.time, pass.values == RenderPass::Values::presentation))
        sublayer->renderAsSublayer(painter, pass, s);
}

namespace {

// Whether `toDevice` takes a layer's fills onto the device exactly: scaled by powers of two, moved by whole
// pixels. Elsewhere the rows where a fill's bands meet come out a level short of opaque.
bool fillsWholePixels(const QTransform &toDevice)
{
    const auto powerOfTwo = [](qreal scale) {
        int exponent = 0;
        return scale != 0 && std::frexp(std::abs(scale), &exponent) == 0.5;
    };
    return toDevice.type() <= QTransform::TxScale && powerOfTwo(toDevice.m11()) && powerOfTwo(toDevice.m22())
        && toDevice.dx() == std::round(toDevice.dx()) && toDevice.dy() == std::round(toDevice.dy());
}

} // namespace

bool Layer::hidesOpaquely(const Layer &v, const QTransform &toArea, const QRectF &area,
    const QTransform &areaToDevice, const RenderPass &pass, int depth) const
{
    // Only a plain axis-aligned rectangle drawn straight onto the painter, wholly opaque, counts: the
    // pixels of the area then all take its colours, whatever lay there before.
    if (v.m_hidden || v.m_opacity < 1 || v.m_mask || !v.m_compositingFilter.isEmpty() || v.m_shouldRasterize
        || v.hasVisibleShadow() || (v.m_cornerRadius > 0 && v.m_maskedCorners != 0)
        || toArea.type() > QTransform::TxScale)
        return false;
    const Tracking &tracking = *v.m_tracking;
    if ((tracking.fadeFrom && tracking.fadeProgress < 1) || !toArea.mapRect(v.m_bounds).contains(area))
        return false;
    if (((v.m_backgroundColor.isValid() && v.m_backgroundColor.alpha() == 255) || v.drawsBoundsOpaquely())
        && fillsWholePixels(toArea * areaToDevice))
        return true;
    if (depth <= 0)
        return false;
    const Transform3D s = v.sublayerTransformAboutAnchor();
    return std::any_of(m_sublayers.begin(), m_sublayers.end(), [&](const std::shared_ptr<Layer> &sublayer) {
        const Layer &sv
            = pass.values == RenderPass::Values::presentation ? sublayer->valuesAt(pass.time) : *sublayer;
        return sublayer->hidesOpaquely(
            sv, sv.toSuperlayer(s).toQTransform() * toArea, area, areaToDevice, pass, depth - 1);
    });
}

bool Layer::sublayersHideAll(const QPainter &painter, const RenderPass &pass, const Layer &v) const
{
    if (m_sublayers.empty() || !painter.hasClipping() || painter.opacity() < 1
        || painter.compositionMode() != QPainter::CompositionMode_SourceOver
        || (v.m_cornerRadius > 0 && v.m_maskedCorners != 0))
        return false;
    // The clip's bounds in this layer's space hold every pixel the painter may touch.
    const QRectF area = painter.clipBoundingRect();
    if (area.isEmpty())
        return false;
    const QTransform toDevice = painter.deviceTransform();
    const Transform3D s = v.sublayerTransformAboutAnchor();
    return std::any_of(m_sublayers.begin(), m_sublayers.end(), [&](const std::shared_ptr<Layer> &sublayer) {
        const Layer &sv
            = pass.values == RenderPass::Values::presentation ? sublayer->valuesAt(pass.time) : *sublayer;
        return sublayer->hidesOpaquely(
            sv, sv.toSuperlayer(s).toQTransform(), area, toDevice, pass, hidingDepth);
    });
}

void Layer::draw(QPainter &painter, const RenderPass &pass) const
{
    if (m_contents.isNull() || m_bounds.isEmpty())
        return;
    const QSizeF imageSize = QSizeF(m_contents.size()) / m_contentsScale;
    QRectF rect = m_bounds;
    switch (m_contentsGravity) {
    case ContentsGravity::resize:
        break;
    case ContentsGravity::center:
        rect = QRectF(QPointF(), imageSize);
        break;
    case ContentsGravity::resizeAspect:
        rect = QRectF(QPointF(), imageSize.scaled(m_bounds.size(), Qt::KeepAspectRatio));
        break;
    case ContentsGravity::resizeAspectFill:
        rect = QRectF(QPointF(), imageSize.scaled(m_bounds.size(), Qt::KeepAspectRatioByExpanding));
        break;
    }
    rect.moveCenter(m_bounds.center());
    drawUpright(painter, pass, rect,
        [this, &rect](QPainter &p) { InlineRaster::drawImage(p, QRectF(QPointF(), rect.size()), m_contents); });
}

void Layer::drawUpright(QPainter &painter, const RenderPass &pass, const QRectF &rect,
    const std::function<void(QPainter &)> &draw)
{
    PainterStateGuard guard(painter);
    if (pass.yDown) {
        painter.translate(rect.topLeft());
    } else {
        // In y-up space the top of the rectangle is its larger y.
        painter.translate(rect.left(), rect.bottom());
        painter.scale(1, -1);
    }
    draw(painter);
}

} // namespace kit
