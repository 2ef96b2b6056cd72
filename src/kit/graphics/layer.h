#pragma once

#include "kit/graphics/animation.h"
#include "kit/graphics/rounded_shape.h"
#include "kit/graphics/transform3d.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QRegion;

namespace kit {

struct AttachedAnimation;
struct GroupUpdate;
struct KeptShadow;
struct LayerAnimations;
class LayerTreeObserver;

// A rectangle of drawing in a tree of layers: the platform's layer model, drawn with QPainter.
//
// Geometry (all in points):
// - A layer's own space is its `bounds`; its y axis points up (origin at the bottom left) unless the layer
//   is geometry-flipped, which mirrors its content and its sublayers' space vertically within the bounds
//   (y down from the top). Contents images and text stay upright either way.
// - `position` is where the `anchorPoint` (unit coordinates of the bounds, (0.5, 0.5) by default, (0, 0)
//   at the bottom left) sits in the superlayer's space; `transform` turns and scales the layer about that
//   point, and the superlayer's `sublayerTransform` applies to it about the superlayer's anchor point.
// - `frame` is the bounding box of the bounds in the superlayer's space; setting it sets the bounds size
//   and the position (transforms other than the identity are not undone).
//
// Drawing order: background (with cornerRadius), contents or the subclass's drawing, sublayers sorted by
// zPosition (then by order of insertion), border on top. masksToBounds clips the contents and sublayers to
// the (rounded) bounds; a mask layer clips by its alpha; opacity applies to the layer and its sublayers as
// one group; the shadow is cast by the composited group (or by shadowPath when set).
//
// Shadows: shadowRadius is the blur radius in the layer's points; the shadow is a Gaussian blur of the
// layer's alpha with a standard deviation of shadowRadius / 2 (blurRadiusToSigma below), the mapping used
// for every blurred shadow in the kit; radii are held to maximumShadowRadius. shadowOffset is in the
// layer's own space: (0, -3) casts below in y-up space.
//
// Changes: setting an animatable property of a layer that has been on screen (drawn by a LayerRenderer
// with presentation values) adds an implicit animation from the value on screen to the new one, with the
// duration and timing function of the current Transaction, under the property's key — unless the
// transaction disables actions, its duration is 0, or `actions` maps the key to no action. Layers being
// built for their first frame take new values at once, as on the platform. Animatable keys of Layer:
// "position", "bounds", "anchorPoint", "zPosition", "transform", "sublayerTransform", "opacity",
// "backgroundColor", "cornerRadius", "borderWidth", "borderColor", "shadowColor", "shadowOpacity",
// "shadowRadius", "shadowOffset", "shadowPath", and "contents" (cross-fade). Other properties, `hidden`
// among them, change at once.
//
// Non-finite geometry and values are refused where they enter: logged in the category "Layers", the old
// value kept.
//
// Ownership: a layer is shared (std::shared_ptr); its superlayer holds its sublayers, so a handle kept
// elsewhere stays valid after removeFromSuperlayer(). The superlayer pointer is not owning and becomes
// null when the superlayer goes. Layers are identities: not copyable.
//
// Main thread only.
class Layer
{
public:
    // Which corners cornerRadius rounds, named in the layer's own space (MinY is the bottom in y-up space).
    enum class Corner {
        minXMinY = 1,
        maxXMinY = 2,
        minXMaxY = 4,
        maxXMaxY = 8,
    };
    static constexpr int allCorners = 15;

    // Which parts of the frame stretch when the superlayer's bounds change size (flags; 0: none). Margins
    // are in the superlayer's space: minY is the bottom margin in y-up space.
    enum AutoresizingFlag {
        minXMargin = 1,
        widthSizable = 2,
        maxXMargin = 4,
        minYMargin = 8,
        heightSizable = 16,
        maxYMargin = 32,
    };

    // How a contents image fills the bounds.
    enum class ContentsGravity {
        center, // unscaled (at contentsScale), centred
        resize, // stretched to the bounds
        resizeAspect, // scaled to fit inside, centred
        resizeAspectFill, // scaled to cover, centred, cut off at the bounds
    };

    // Per-key actions: a key mapped to std::nullopt has no implicit animation; a key mapped to an
    // animation uses a copy of it (key path and missing fromValue filled in) instead of the default one.
    using Actions = QHash<QString, std::optional<Animation>>;

    // Which values a renderer draws, and when.
    struct RenderPass
    {
        enum class Values {
            model, // the values as set, ignoring animations (the platform's render-in-context)
            presentation, // the values on screen at `time`
        };
        Values values = Values::model;
        // Seconds of kit::Clock::current().uptime() at which animations are evaluated.
        double time = 0;
        // Whether the space being drawn in points down on the canvas (so upright text needs no flip).
        bool yDown = false;
        // Set by a tracking LayerRenderer: the canvas region (points, y down) being drawn; layers it has
        // measured outside the region are skipped.
        const QRegion *cullRegion = nullptr;
        // For a layer whose drawing keeps within a shape by itself (drawsWithinShape()): the rounded bounds
        // its masksToBounds clips to, in its own space, in place of a painter clip.
        const QPainterPath *withinShape = nullptr;
    };

    Layer();
    virtual ~Layer();
    Layer(const Layer &) = delete;
    Layer &operator=(const Layer &) = delete;

    // A shadow's blur radius as the standard deviation of its Gaussian, in the same units.
    static constexpr qreal blurRadiusToSigma(qreal radius) { return radius / 2; }
    // The largest shadow radius, in points; larger ones are clamped to it. Its blur, margins included,
    // fits the largest offscreen image the renderer makes; on a layer scaled up on the device the blur in
    // pixels is held to that image likewise.
    static constexpr qreal maximumShadowRadius = 256;

    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }

    // --- Geometry ---
    QRectF bounds() const { return m_bounds; }
    void setBounds(const QRectF &bounds);
    QPointF position() const { return m_position; }
    void setPosition(const QPointF &position);
    QPointF anchorPoint() const { return m_anchorPoint; }
    void setAnchorPoint(const QPointF &anchorPoint);
    QRectF frame() const;
    void setFrame(const QRectF &frame);
    qreal zPosition() const { return m_zPosition; }
    void setZPosition(qreal zPosition);
    Transform3D transform() const { return m_transform; }
    void setTransform(const Transform3D &transform);
    Transform3D sublayerTransform() const { return m_sublayerTransform; }
    void setSublayerTransform(const Transform3D &transform);
    bool isGeometryFlipped() const { return m_geometryFlipped; }
    void setGeometryFlipped(bool flipped);
    // When the superlayer's bounds change size, the change is shared among the flexible parts of this
    // layer's frame along each axis in proportion to their sizes (equally when they are all 0).
    int autoresizingMask() const { return m_autoresizingMask; }
    void setAutoresizingMask(int mask) { m_autoresizingMask = mask & 63; }

    // --- Appearance ---
    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden);
    // 0…1 (clamped).
    qreal opacity() const { return m_opacity; }
    void setOpacity(qreal opacity);
    // Group opacity (true by default): the layer and its sublayers fade as one image rather than each
    // on its own.
    bool allowsGroupOpacity() const { return m_allowsGroupOpacity; }
    void setAllowsGroupOpacity(bool allows);
    // Whether the edges of the layer's background and border are antialiased (true by default).
    bool allowsEdgeAntialiasing() const { return m_allowsEdgeAntialiasing; }
    void setAllowsEdgeAntialiasing(bool allows);
    // Invalid means none.
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color);
    qreal cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(qreal radius);
    // A combination of Corner flags; all four by default.
    int maskedCorners() const { return m_maskedCorners; }
    void setMaskedCorners(int corners);
    // How the rounded corners bend (RoundedShape); circular by default. Not animatable.
    CornerCurve cornerCurve() const { return m_cornerCurve; }
    void setCornerCurve(CornerCurve curve);
    // Drawn inside the bounds, above the sublayers. Opaque black by default, width 0.
    qreal borderWidth() const { return m_borderWidth; }
    void setBorderWidth(qreal width);
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor &color);
    bool masksToBounds() const { return m_masksToBounds; }
    void setMasksToBounds(bool masks);
    // A layer whose alpha clips this one; placed in this layer's space. Owned by this layer; it has no
    // superlayer.
    std::shared_ptr<Layer> mask() const { return m_mask; }
    void setMask(std::shared_ptr<Layer> mask);

    // Shadow. Opaque black, opacity 0 (none), radius 3 points, offset (0, -3), no path by default.
    QColor shadowColor() const { return m_shadowColor; }
    void setShadowColor(const QColor &color);
    qreal shadowOpacity() const { return m_shadowOpacity; }
    void setShadowOpacity(qreal opacity);
    qreal shadowRadius() const { return m_shadowRadius; }
    void setShadowRadius(qreal radius);
    QSizeF shadowOffset() const { return m_shadowOffset; }
    void setShadowOffset(const QSizeF &offset);
    std::optional<QPainterPath> shadowPath() const { return m_shadowPath; }
    void setShadowPath(const std::optional<QPainterPath> &path);

    // Contents: an image drawn upright in the bounds. contentsScale is the image's pixels per point (for
    // the `center` gravity); it is 1 by default.
    QImage contents() const { return m_contents; }
    void setContents(const QImage &image);
    ContentsGravity contentsGravity() const { return m_contentsGravity; }
    void setContentsGravity(ContentsGravity gravity);
    qreal contentsScale() const { return m_contentsScale; }
    void setContentsScale(qreal scale);

    // The platform's compositing-filter names: "darkenBlendMode", "lightenBlendMode", "destOver" (and
    // "multiplyBlendMode", "screenBlendMode"); empty for normal source-over. An unknown name draws
    // normally (logged once).
    QString compositingFilter() const { return m_compositingFilter; }
    void setCompositingFilter(const QString &filter);

    // Rasterized layers keep their composited image while nothing in them changes. The image is made at
    // the device's resolution, so rasterizationScale does not change the look.
    bool shouldRasterize() const { return m_shouldRasterize; }
    void setShouldRasterize(bool rasterize);
    qreal rasterizationScale() const { return m_rasterizationScale; }
    void setRasterizationScale(qreal scale);

    Actions actions() const { return m_actions; }
    void setActions(const Actions &actions) { m_actions = actions; }

    // --- Tree ---
    Layer *superlayer() const { return m_superlayer; }
    const std::vector<std::shared_ptr<Layer>> &sublayers() const { return m_sublayers; }
    // Replaces all sublayers (an empty list removes them all).
    void setSublayers(const std::vector<std::shared_ptr<Layer>> &sublayers);
    // Appends on top; a layer already in a tree leaves its old superlayer first.
    void addSublayer(std::shared_ptr<Layer> layer);
    // Inserts at `index` (clamped to 0…count) among the sublayers, 0 being the bottom.
    void insertSublayer(std::shared_ptr<Layer> layer, int index);
    void removeFromSuperlayer();

    // --- Layout ---
    // Marks the layer for layoutSublayers() before it is next drawn; a change of the bounds' size does too.
    void setNeedsLayout();
    bool needsLayout() const { return m_needsLayout; }
    // Lays out this layer (when marked) and then its sublayers, top-down.
    void layoutIfNeeded();

    // --- Animations ---
    // Adds a copy of `animation`, replacing the one under `key` (whose completion reports finished =
    // false). An empty key adds one that only removeAllAnimations() removes. A begin time of 0 becomes the
    // current time.
    void addAnimation(const Animation &animation, const QString &key);
    // The animation under `key`, as added (its begin time resolved).
    std::optional<Animation> animation(const QString &key) const;
    QStringList animationKeys() const;
    // Sets the preferred frame interval (Animation::setPreferredFrameInterval) of the animation under `key`
    // where it runs, without replacing it: for pacing the implicit animation a change just started. False
    // when no animation is under `key`.
    bool paceAnimation(const QString &key, double frameInterval);
    void removeAnimation(const QString &key);
    void removeAllAnimations();
    // Whether some animation has time left at `time` (uptime seconds), here or in a sublayer.
    bool hasAnimationsInFlight(double time) const;

    // A copy of this layer with the values on screen now (kit::Clock::current().uptime()): the model
    // values with every animation applied. It has no superlayer, sublayers or animations of its own.
    std::shared_ptr<const Layer> presentation() const;

    // --- Drawing ---
    // Draws this layer and its sublayers. On entry the painter's coordinates are the superlayer's space
    // (the painter's transform maps them to the device); the layer sets up its own transform, opacity,
    // clip, mask and shadow and then draws. Used by LayerRenderer.
    void render(QPainter &painter, const RenderPass &pass) const;

    // The object told when something in this tree needs drawing (set on a root; see FrameClock).
    void setTreeObserver(LayerTreeObserver *observer) { m_treeObserver = observer; }

protected:
    // For presentation copies: copies every value, none of the tree, animations or caches.
    Layer(const Layer &other, std::nullptr_t);

    // The layer's own drawing in its own space (pass.yDown tells its orientation on the canvas; see
    // drawUpright()), after the background and before the sublayers, on the values to draw (a
    // presentation copy while animating). The base draws the contents image.
    virtual void draw(QPainter &painter, const RenderPass &pass) const;
    // The area draw() may touch, in the layer's own space; the bounds unless a subclass draws outside.
    virtual QRectF drawingBounds() const { return m_bounds; }
    // For a layer that can tell which part of its drawing some animations change (an arc whose end
    // moves): whether an animation of `key` is one, and where, in its own space, the drawing of these
    // values differs from that of `before`, its values at an earlier frame between which only such
    // animations ran. None when it cannot tell: the whole drawing repaints. `yDown` as RenderPass::yDown.
    virtual bool changesDrawingInPart(const QString &key) const
    {
        Q_UNUSED(key);
        return false;
    }
    virtual std::optional<QRectF> drawingChange(const Layer &before, bool yDown) const
    {
        Q_UNUSED(before);
        Q_UNUSED(yDown);
        return std::nullopt;
    }
    // Whether an animation of `key` took the drawing from that of `drawn` (these values at an earlier
    // frame, or at rest before the animation began, between which only animations ran) to one whose every
    // pixel lies within half a level of colour of where it was: such a step is not repainted. The base
    // tells for its background and border colours, a subclass for what it draws.
    virtual bool drawsAlikeAfter(const QString &key, const Layer &drawn) const;
    // Whether draw() keeps within RenderPass::withinShape when one is given: a layer without sublayers that
    // masks to rounded bounds then draws without a painter clip, whose antialiased edge splits each
    // row of a fill into many spans.
    virtual bool drawsWithinShape() const { return false; }
    // Whether draw() paints every pixel of the bounds opaquely (a gradient of opaque colours): what lies
    // under the layer there is hidden. The base's contents image is not counted.
    virtual bool drawsBoundsOpaquely() const { return false; }
    // Positions sublayers; called by layoutIfNeeded() when the layer needs layout. Does nothing here.
    virtual void layoutSublayers() { }
    // A presentation copy of the same class.
    virtual std::unique_ptr<Layer> makeCopy() const;

    // Property access by key for animations: the model value under `key` (invalid when unknown), and a
    // raw store without actions or checks (false when unknown). Subclasses add their keys and call up.
    virtual QVariant valueForKey(const QString &key) const;
    virtual bool setValueForKey(const QString &key, const QVariant &value);
    // How the key animates implicitly: none, a blend of values, or a cross-fade of the drawing.
    enum class ImplicitAction {
        none,
        blend,
        fade,
    };
    virtual ImplicitAction implicitActionForKey(const QString &key) const;

    // To be called by subclass setters around a change of the animatable property `key`: refuses nothing,
    // but runs the implicit action and marks the layer for drawing.
    class Change
    {
    public:
        Change(Layer &layer, const char *key);
        ~Change();
        Change(const Change &) = delete;
        Change &operator=(const Change &) = delete;

    private:
        Layer &m_layer;
        const char *m_key;
        QVariant m_from;
        std::shared_ptr<const Layer> m_fadeFrom;
        bool m_animates = false;
    };
    // Marks the layer as changed without an action (for properties that do not animate).
    void setNeedsDisplay();
    // Logs a refused value in the "Layers" category.
    void refuse(const char *what, const QVariant &value) const;

    // Draws `draw` with the y axis pointing down from the top of `rect` (for text and images, which are
    // laid out y-down), whatever the orientation of the layer's space.
    static void drawUpright(QPainter &painter, const RenderPass &pass, const QRectF &rect,
        const std::function<void(QPainter &)> &draw);

private:
    friend class Animation;
    friend class LayerRenderer;
    friend class FrameClock;

    // Key paths ("position.y") over keys ("position").
    QVariant valueForKeyPath(const QString &keyPath) const;
    void setValueForKeyPath(const QString &keyPath, const QVariant &value);

    void willChange(const char *key, QVariant &from, std::shared_ptr<const Layer> &fadeFrom, bool &animates);
    void didChange(
        const char *key, const QVariant &from, std::shared_ptr<const Layer> fadeFrom, bool animates);
    // `wholeDrawing` false: what was drawn stays valid except where the layer's drawingChange() says (the
    // end of an animation that changes the drawing only in part). `animationBegan`: an animation that
    // begins from the values shown changes nothing on screen yet
    // (LayerTreeObserver::layerTreeAnimationBegan).
    void markChanged(bool wholeDrawing = true, bool animationBegan = false);
    void resizeWithOldSuperlayerSize(const QSizeF &oldSize, const QSizeF &newSize);
    // `fromShown`: the animation begins from the values on screen (an implicit one leaving rest).
    void attach(const Animation &animation, const QString &key, std::shared_ptr<const Layer> fadeFrom,
        bool fromShown = false);
    void finish(quint64 serial);
    bool isInert(const AttachedAnimation &attached) const;
    void detach(std::vector<AttachedAnimation> removed);
    Layer *root();
    bool wantsImplicitAction(const QString &key) const;

    // Presentation values at `time`: this layer when nothing animates, else a cached copy.
    const Layer &valuesAt(double time) const;
    std::unique_ptr<Layer> presentationAt(double time) const;

    // Rendering (layer_render.cpp). `values` is this layer's model or presentation copy.
    Transform3D toSuperlayer(const Transform3D &superSublayerTransform) const;
    Transform3D sublayerTransformAboutAnchor() const;
    void renderAsSublayer(
        QPainter &painter, const RenderPass &pass, const Transform3D &superSublayerTransform) const;
    void renderAsRoot(QPainter &painter, const RenderPass &pass) const;
    void renderInOwnSpace(QPainter &painter, const RenderPass &pass, const Layer &values) const;
    void renderGroup(QPainter &painter, const RenderPass &pass, const Layer &values) const;
    void renderContent(QPainter &painter, const RenderPass &pass, const Layer &values) const;
    void renderSublayers(QPainter &painter, const RenderPass &pass, const Layer &values) const;
    // Whether the layer, with `values` drawn through `toArea` (its own space to that of `area`, which
    // `areaToDevice` maps onto whole device pixels), paints every pixel of `area` opaquely, itself or
    // through sublayers `depth` levels down.
    bool hidesOpaquely(const Layer &values, const QTransform &toArea, const QRectF &area,
        const QTransform &areaToDevice, const RenderPass &pass, int depth) const;
    // Whether a sublayer hides every pixel the painter may touch: the layer's own background under it
    // need not be drawn.
    bool sublayersHideAll(const QPainter &painter, const RenderPass &pass, const Layer &values) const;
    // The blurred, coloured shadow of `group` and where it goes on the device (device-independent pixels).
    QImage renderShadow(const Layer &values, const QImage &group, const QRect &groupRect,
        const QTransform &world, qreal dpr, QPointF &position) const;
    // Draws a kept group and its shadow again in `updates`, the rest of them kept.
    void updateKeptGroup(KeptShadow &kept, const Layer &values, const RenderPass &pass,
        const std::vector<GroupUpdate> &updates, const QTransform &world) const;
    // Releases the kept shadows of this layer and its subtree (it left its tree).
    void dropKeptShadows();
    std::vector<const Layer *> sublayersInDrawingOrder(double time, bool presentation) const;
    QPainterPath boundsShape() const;
    bool hasVisibleShadow() const;
    // Where the layer itself draws in its own space, its shadow aside: its background and border fill its
    // bounds, draw() touches drawingBounds(); a plain layer without contents, a container, draws nothing.
    QRectF drawnArea() const;
    // drawnArea() of the layer and its visible sublayers with their shadows, in its own space.
    QRectF subtreeBounds(const RenderPass &pass, const Layer &values) const;
    // Whether one of this layer's own animations has time left at `time`.
    bool ownAnimationsInFlight(double time) const;
    // The longest frame interval the layer's own animations in flight at `time` allow: 0 when one of them
    // wants every frame, infinity when none is in flight. Animations that only fade (opacity, colours,
    // cross-fades) allow at least `fadeFrameInterval`. With `pixelsPerPoint` (points of the canvas per point
    // of the superlayer's space) above 0, an animation that moves the layer or its stroke's ends along a
    // line allows the time until it has moved the drawing by a whole point of the canvas. A paced
    // animation with less than one and a half of its intervals left allows the time to its end.
    double ownAnimationsFrameInterval(
        double time, double fadeFrameInterval = 0, qreal pixelsPerPoint = 0) const;
    // How far, in points of the superlayer's space, `attached` moves the drawing from its start to its end
    // when it only moves the layer (position, bounds), its stroke's ends or its path's points; none for
    // anything else.
    std::optional<qreal> moveLength(const AttachedAnimation &attached) const;
    // How far `attached` moved the drawing between the times `since` and `time`, in the same points; none
    // where moveLength() has none.
    std::optional<qreal> movedBetween(const AttachedAnimation &attached, double since, double time) const;
    // The eased share of its way `attached` has gone at `time`.
    static double shareOfWay(const AttachedAnimation &attached, double time);
    // Whether every own animation with time left at `time` changes the drawing only in part.
    bool onlyPartialAnimationsInFlight(double time) const;
    bool changesDrawingInPart(const Animation &animation) const;
    bool changesDrawingInPart(const AttachedAnimation &attached) const;

    QString m_name;
    QRectF m_bounds;
    QPointF m_position;
    QPointF m_anchorPoint { 0.5, 0.5 };
    qreal m_zPosition = 0;
    Transform3D m_transform;
    Transform3D m_sublayerTransform;
    bool m_geometryFlipped = false;
    int m_autoresizingMask = 0;
    bool m_hidden = false;
    qreal m_opacity = 1;
    bool m_allowsGroupOpacity = true;
    bool m_allowsEdgeAntialiasing = true;
    QColor m_backgroundColor;
    qreal m_cornerRadius = 0;
    int m_maskedCorners = allCorners;
    CornerCurve m_cornerCurve = CornerCurve::circular;
    qreal m_borderWidth = 0;
    QColor m_borderColor { 0, 0, 0 };
    bool m_masksToBounds = false;
    std::shared_ptr<Layer> m_mask;
    QColor m_shadowColor { 0, 0, 0 };
    qreal m_shadowOpacity = 0;
    qreal m_shadowRadius = 3;
    QSizeF m_shadowOffset { 0, -3 };
    std::optional<QPainterPath> m_shadowPath;
    QImage m_contents;
    ContentsGravity m_contentsGravity = ContentsGravity::resize;
    qreal m_contentsScale = 1;
    QString m_compositingFilter;
    bool m_shouldRasterize = false;
    qreal m_rasterizationScale = 1;
    Actions m_actions;

    Layer *m_superlayer = nullptr;
    std::vector<std::shared_ptr<Layer>> m_sublayers;
    bool m_needsLayout = false;
    // A layer below needs layout: a frame's layout pass walks only the branches that lead to one.
    bool m_subtreeNeedsLayout = false;
    // Marks `from` and its superlayers as leading to a layer that needs layout.
    static void markBranchNeedsLayout(Layer *from);
    LayerTreeObserver *m_treeObserver = nullptr;

    std::unique_ptr<LayerAnimations> m_animations;

    // Drawing state kept between frames by LayerRenderer and FrameClock.
    struct Tracking;
    std::unique_ptr<Tracking> m_tracking;
};

// Told when a layer tree needs drawing: a layer changed, an animation was added or removed, or a layer
// was added or removed. Called synchronously, possibly many times per turn; implementations coalesce.
class LayerTreeObserver
{
public:
    virtual ~LayerTreeObserver() = default;
    virtual void layerTreeNeedsDisplay() = 0;
    // An animation began from the values the tree shows, and nothing else changed with it: nothing on
    // screen differs yet, so its first frame can wait a frame. By default, as any other change.
    virtual void layerTreeAnimationBegan() { layerTreeNeedsDisplay(); }
};

} // namespace kit
