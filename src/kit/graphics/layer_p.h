#pragma once

#include "kit/clock.h"
#include "kit/graphics/animation.h"
#include "kit/graphics/layer.h"
#include "kit/graphics/transaction_p.h"

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QRegion>
#include <QTransform>

#include <memory>
#include <optional>
#include <vector>

namespace kit {

// Saves the painter's state on construction and restores it on destruction.
class PainterStateGuard
{
public:
    explicit PainterStateGuard(QPainter &painter)
        : m_painter(painter)
    {
        m_painter.save();
    }
    ~PainterStateGuard() { m_painter.restore(); }
    PainterStateGuard(const PainterStateGuard &) = delete;
    PainterStateGuard &operator=(const PainterStateGuard &) = delete;

private:
    QPainter &m_painter;
};

// How many levels below a layer an opaque rectangle that hides what the layer draws under it is looked
// for (a view's layer, its host's, the gradient they hold).
constexpr int hidingDepth = 3;

// Whether two colours lie within half a level of 8 bits in every channel (an invalid colour is clear): a
// fill of the one paints the same pixels as a fill of the other.
bool colorsWithinHalfALevel(const QColor &a, const QColor &b);

// One animation added to a layer.
struct AttachedAnimation
{
    QString key;
    Animation animation = Animation::basic(QString());
    // Uptime seconds at which it begins and its active time ends (infinity for ever).
    double begin = 0;
    double end = 0;
    quint64 serial = 0;
    // The completion task scheduled at `end`.
    Clock *clock = nullptr;
    Clock::Token token = 0;
    bool completed = false;
    std::vector<std::shared_ptr<TransactionCompletion>> transactions;
    // Set for the cross-fade of a drawing change: the drawing before the change.
    std::shared_ptr<const Layer> fadeFrom;
};

struct LayerAnimations
{
    std::vector<AttachedAnimation> list;
    quint64 nextSerial = 1;
    // Ends with the layer: scheduled finishes hold it weakly, since a layer destroyed while another
    // clock is current cannot cancel them.
    std::shared_ptr<const bool> alive = std::make_shared<const bool>(true);
};

// What a layer's shadowed group was drawn from: equal keys draw equal group and shadow images.
struct ShadowKey
{
    quint64 subtreeGeneration = 0;
    QTransform toGroup;
    QRect pixels;
    qreal dpr = 1;
    bool yDown = false;
    QPainter::RenderHints hints;
    QColor color;
    qreal opacity = 0;
    qreal radius = 0;
    QSizeF offset;
    std::optional<QPainterPath> path;
    bool masksToBounds = false;

    bool operator==(const ShadowKey &) const = default;
    // The same place and parameters, whatever the subtree holds: a drawing that may be brought up to date.
    bool samePlace(const ShadowKey &other) const
    {
        ShadowKey same = *this;
        same.subtreeGeneration = other.subtreeGeneration;
        return same == other;
    }
};

// One part of a kept group drawn again: the content (group pixels) and, where the shadow follows the
// content, the shadow recomputed and the mask read around it (mask pixels: the mask reaches `margin`
// pixels beyond the group on each side).
struct GroupUpdate
{
    QRect content;
    QRect shadow;
    QRect read;
};

// The parts that bring a kept group of `groupSize` up to date after its content changed in `changed`
// (group pixels); `reach` is how far the blur spreads a pixel, -1 when the shadow does not follow the
// content. None when the change covers most of the group, which is then drawn whole.
std::optional<std::vector<GroupUpdate>> groupUpdates(
    const QRegion &changed, QSize groupSize, int margin, int reach);

// A shadowed or rasterized layer's last group image and the finished shadow drawn from it (none for a
// layer without a shadow), kept while its subtree is unchanged: repaints of an unchanged layer (a
// neighbour's dirty rectangle reaching into its shadow) then draw two images instead of drawing the
// subtree again and blurring it, and a small change draws and blurs only its part again. Every kept
// shadow together stays within a fixed budget of bytes.
struct KeptShadow
{
    KeptShadow(ShadowKey key, QImage group, QImage shadow, QPointF shadowPosition);
    ~KeptShadow();
    KeptShadow(const KeptShadow &) = delete;
    KeptShadow &operator=(const KeptShadow &) = delete;

    // The bytes a group of `groupPixels` and its shadow of `shadowPixels` would take.
    static qint64 bytesFor(QSize groupPixels, QSize shadowPixels);
    // Whether that many more bytes stay within the budget, once `replaced` (may be null) is released.
    static bool fits(qint64 bytes, const KeptShadow *replaced);
    // All bytes kept, for tests.
    static qint64 keptBytes();
    // The most all kept shadows may take (defaultBudget unless set); 0 keeps none, so that every layer
    // draws as it would without keeping (for benchmarks and tests that compare both).
    static constexpr qint64 defaultBudget = qint64(256) << 20;
    static void setBudget(qint64 bytes);
    // Shadows blurred so far, for tests that check what a repaint redoes.
    static quint64 blurCount();

    ShadowKey key;
    QImage group;
    QImage shadow;
    // Where the shadow image goes, in device-independent pixels of the painter's device.
    const QPointF shadowPosition;
    // Drawn with no animation running in the subtree: valid at any time while the key holds.
    bool still = true;

private:
    qint64 m_bytes = 0;
};

// What working out a group's subtree bounds keeps of a layer in it, for the subtree generation (none yet:
// the largest generation, which no subtree reaches) and the superlayer's or own sublayer transform each
// part was worked out for.
struct KeptBounds
{
    // The layer's subtree bounds while no animation is attached in the subtree.
    QRectF bounds;
    quint64 boundsGeneration = ~quint64(0);
    // What those bounds, with the shadow, add to the superlayer's, for the superlayer's sublayer transform.
    QRectF share;
    quint64 shareGeneration = ~quint64(0);
    Transform3D shareTransform;
    // The shares of the sublayers without animations, and the sublayers with them, for the layer's own
    // sublayer transform.
    QRectF stillShares;
    std::vector<const Layer *> movingSublayers;
    quint64 stillSharesGeneration = ~quint64(0);
    Transform3D stillSharesTransform;
};

// Per-layer state that drawing keeps between frames.
struct Layer::Tracking
{
    // Counts changes of the layer's own values and animations, and of anything in its subtree.
    quint64 generation = 0;
    quint64 subtreeGeneration = 0;
    // Changed since the last dirty-region pass of a LayerRenderer.
    bool changed = true;
    bool wasAnimating = false;
    // The opacity the layer had, and the pass's time, when a dirty-region pass last repainted it (-1 before
    // that).
    qreal drawnOpacity = -1;
    double drawnTime = -1;
    // The presentation values an animated layer was last repainted with.
    std::shared_ptr<const Layer> drawnValues;
    // Shown at least once by a LayerRenderer: from then on changes animate implicitly.
    bool presented = false;
    // Canvas rectangle (points, y down) covered by the layer and its subtree at the last pass.
    QRectF subtreeRect;
    // What the last dirty-region pass that walked the subtree saw: the subtree's generation, whether
    // anything in it animated or has a shadow or rasterization, and how it lay on the canvas (the
    // superlayer's transform onto the canvas and its sublayer transform). A pass that finds all of it alike,
    // with nothing animating nor kept, skips the subtree.
    bool passed = false;
    bool passedAnimating = false;
    bool passedKeptGroups = false;
    quint64 passedGeneration = 0;
    QTransform passedToCanvas;
    Transform3D passedSublayerTransform;
    // Canvas rectangles of removed sublayers still to be repainted (kept on the root).
    std::vector<QRectF> removedRects;
    // For masks: the layer that owns this one as its mask.
    Layer *maskOwner = nullptr;

    // Presentation values cached for one time and one generation.
    std::shared_ptr<Layer> presentation;
    double presentationTime = -1;
    quint64 presentationGeneration = 0;

    // A running cross-fade on a presentation copy: the drawing faded out and the progress 0…1.
    std::shared_ptr<const Layer> fadeFrom;
    qreal fadeProgress = 1;

    // What changed in the subtree since a shadowed or rasterized layer's group was last drawn (canvas
    // rectangles, points), while known; and what the last dirty-region pass saw: the subtree's generation,
    // the time and the layer's transform onto the canvas.
    QRegion changedContent;
    bool changedContentKnown = false;
    // Where sublayers left the subtree of a shadowed or rasterized layer since the last dirty-region pass.
    QRegion removedBelow;
    quint64 trackedGeneration = 0;
    double trackedTime = -1;
    QTransform trackedToCanvas;

    // The values drawn at the last dirty-region pass while only animations ran that change a part of the
    // layer's drawing, and its transform onto the canvas then: the next pass repaints only that part.
    std::shared_ptr<const Layer> drawnInPart;
    QTransform drawnInPartToCanvas;
    // The values the layer showed when an animation began while it was at rest and unchanged since the
    // last pass: what that pass drew, so that the first frame too repaints only a part. Taken by the next
    // pass. Also taken for a change of the drawing's content made at once (no animation) at rest: then
    // `restGeneration` is the generation that change brings, and the next pass repaints only the part that
    // changed when no other change followed (0 for one taken as an animation began).
    std::shared_ptr<const Layer> restDrawing;
    quint64 restGeneration = 0;

    // The group and shadow of a shadowed layer, for one key, and the key of its last still drawing: only a
    // drawing repeated unchanged is kept, so that a layer changing every frame draws as little as before.
    std::unique_ptr<KeptShadow> keptShadow;
    std::optional<ShadowKey> lastShadowKey;

    // What working out the bounds of a group's subtree keeps of this layer (made when first asked for).
    std::unique_ptr<KeptBounds> keptBounds;

    // Something in the layer's subtree changed: what was drawn from it is stale (a kept shadow stays until
    // the next drawing, which may bring it up to date).
    void subtreeChanged() { ++subtreeGeneration; }
};

// The device rectangle covering `rect`, rounded outward, held within ±2^28 so that int arithmetic on it
// cannot overflow (geometry beyond that is off any device); empty for a rectangle that is not finite.
QRect alignedRect(const QRectF &rect);

// Adds `change` to `changes`, which stays a few rectangles: many become the one around them.
void addChange(QRegion &changes, const QRegion &change);

} // namespace kit
