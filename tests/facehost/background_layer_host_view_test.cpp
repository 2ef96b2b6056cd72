// The face host view: its layer tree, face placement, resize snapshots, backgrounds drawn in pixels,
// deferred teardown and the release of the host views of one window.
#include "facehost/background_layer_host_view.h"

#include "kit/graphics/gradient_layer.h"
#include "kit/graphics/layer_renderer.h"
#include "kit/graphics/layer_snapshot.h"
#include "kit/test_clock.h"
#include "kit/widgets/layer_window.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace {

// The tests drive a host view directly and read the result back from its layers: frames and names,
// attached animations, or the pixels of a rendered image. Teardown of a removed face is deferred
// and animations are timed, so tests that meet either create a kit::TestClock before the host and
// move it by hand with drain() or advance(). Most hosts are 100 by 100, which makes a point equal
// a pixel at scale 1 and a unit gradient coordinate a hundredth of a pixel position. Layer
// coordinates are y-up and image coordinates y-down, so expected pixels are flipped vertically.
constexpr QSizeF hostSize { 100, 100 };

// Renders the host's whole layer tree at scale 1, so a 100 by 100 host gives a 100 by 100 image.
QImage snapshot(BackgroundLayerHostView &host)
{
    return kit::renderLayerSnapshot(*host.layer(), host.bounds().size(), 1);
}

// A face view that tells when it is destroyed.
class TrackedView : public kit::View
{
public:
    // The flag belongs to the test and must still exist when the view is destroyed, which the host
    // may put off until the clock is drained.
    explicit TrackedView(bool *destroyed, const QRectF &frame = {})
        : m_destroyed(destroyed)
    {
        setFrame(frame);
    }
    ~TrackedView() override { *m_destroyed = true; }

private:
    bool *m_destroyed;
};

// The colour is the background of the view's own layer, so the view shows up in a rendered layer
// tree without any drawing code.
std::unique_ptr<kit::View> swatch(const QColor &color, const QRectF &frame)
{
    auto view = std::make_unique<kit::View>();
    view->setFrame(frame);
    view->layer()->setBackgroundColor(color);
    return view;
}

// Keeps the sublayer order, bottom first. A layer without a name gives an empty string, as the
// background container does.
QStringList names(const std::vector<std::shared_ptr<kit::Layer>> &layers)
{
    QStringList result;
    for (const auto &layer : layers)
        result.append(layer->name());
    return result;
}

TEST(BackgroundLayerHostViewTest, BuildsItsLayerTree)
{
    BackgroundLayerHostView host(QRectF(QPointF(), hostSize));
    EXPECT_TRUE(host.layer()->masksToBounds());
    EXPECT_EQ(names(host.layer()->sublayers()),
        QStringList({ QString(), "tovira.face.container", "tovira.face.resizeSnapshot" }))
        << "background, then face container, then snapshot on top";
    EXPECT_EQ(host.layer()->sublayers()[0], host.backgroundContainerLayer());
    EXPECT_TRUE(host.backgroundContainerLayer()->masksToBounds());
    // The gradient sits inside the background container, not directly under the host, so
    // backgrounds stay below the face whatever is added to the container.
    ASSERT_EQ(host.backgroundContainerLayer()->sublayers().size(), 1u);
    EXPECT_EQ(host.backgroundContainerLayer()->sublayers()[0], host.gradientLayer());
    EXPECT_EQ(host.gradientLayer()->name(), "tovira.background.gradient");
    // With y up, (0, 1) to (1, 0) runs from the top left to the bottom right. There are no colours
    // yet, so the direction has no visible effect until a background is applied.
    EXPECT_EQ(host.gradientLayer()->startPoint(), QPointF(0, 1));
    EXPECT_EQ(host.gradientLayer()->endPoint(), QPointF(1, 0));
    EXPECT_TRUE(host.gradientLayer()->colors().isEmpty());
    EXPECT_EQ(host.gradientLayer()->frame(), QRectF(QPointF(), hostSize));
    EXPECT_EQ(host.faceLayerContainer()->frame(), QRectF(QPointF(), hostSize));
    EXPECT_TRUE(host.resizeSnapshotLayer()->isHidden());
    EXPECT_EQ(host.resizeSnapshotLayer()->contentsGravity(), kit::Layer::ContentsGravity::resizeAspectFill);
}

TEST(BackgroundLayerHostViewTest, LayoutFitsEveryLayerAndReportsEachSizeOnce)
{
    BackgroundLayerHostView host(QRectF(QPointF(), hostSize));
    QList<QSizeF> reports;
    host.onBoundsSizeDidChange = [&](QSizeF size) { reports.append(size); };
    // Moves the container off the origin, so the check at the end also shows that layout puts it
    // back and does not merely resize it.
    host.faceLayerContainer()->setFrame(QRectF(2, 2, 100, 100)); // a burn-in offset
    // The first layout reports 100 by 100 and the second, at the same size, reports nothing; the
    // third follows a new height and adds 100 by 60.
    host.layout();
    host.layout();
    host.setFrame(QRectF(0, 0, 100, 60));
    host.layout();
    EXPECT_EQ(reports, QList<QSizeF>({ { 100, 100 }, { 100, 60 } })) << "a change of height alone reports";
    // An initializer list needs one element type, so the gradient layer is converted to a pointer
    // to its base class.
    for (const auto &layer :
        { host.backgroundContainerLayer(), std::shared_ptr<kit::Layer>(host.gradientLayer()),
            host.faceLayerContainer(), host.resizeSnapshotLayer() })
        EXPECT_EQ(layer->frame(), QRectF(0, 0, 100, 60)) << layer->name().toStdString();
}

TEST(BackgroundLayerHostViewTest, PlacesOnlyASingleFace)
{
    const QRectF rect(10, 20, 30, 40);
    struct Case
    {
        const char *name;
        int views;
        int layers;
        bool placed;
        QRectF requested;
        // The frame the host remembers, which is separate from whether a face was placed; no value
        // means that none is kept.
        std::optional<QRectF> contentFrame;
    };
    // Placing needs one view or one layer, not both. A usable rect is remembered even when placing
    // fails: with two layers the call returns false, yet faceContentFrame() gives the rect. An
    // empty rect is kept only if a face took it, so one view keeps 0 by 10 while a view with a
    // layer keeps nothing.
    const Case cases[] = {
        { "one view", 1, 0, true, rect, rect },
        { "one layer", 0, 1, true, rect, rect },
        { "nothing", 0, 0, false, rect, rect },
        { "a view and a layer", 1, 1, false, rect, rect },
        { "two layers", 0, 2, false, rect, rect },
        { "one view, empty rect", 1, 0, true, QRectF(5, 5, 0, 10), QRectF(5, 5, 0, 10) },
        { "a view and a layer, empty rect", 1, 1, false, QRectF(5, 5, 0, 10), std::nullopt },
        { "nothing, null rect", 0, 0, false, QRectF(), std::nullopt },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BackgroundLayerHostView host(QRectF(QPointF(), hostSize));
        // Unlike any requested rect, so a face that was moved when it should not have been is
        // noticed.
        const QRectF before(1, 1, 1, 1);
        for (int i = 0; i < c.views; ++i)
            host.addSubview(swatch(Qt::red, before));
        for (int i = 0; i < c.layers; ++i) {
            auto layer = std::make_shared<kit::Layer>();
            layer->setFrame(before);
            host.faceLayerContainer()->addSublayer(layer);
        }
        EXPECT_EQ(host.setFaceFrame(c.requested), c.placed);
        EXPECT_EQ(host.faceContentFrame(), c.contentFrame);
        // A refused call must leave each view and layer where it was, not place some of them.
        if (!c.placed) {
            for (const auto &view : host.subviews())
                EXPECT_EQ(view->frame(), before);
            for (const auto &layer : host.faceLayerContainer()->sublayers())
                EXPECT_EQ(layer->frame(), before);
        }
    }
}

TEST(BackgroundLayerHostViewTest, RemovedFaceIsTornDownOnALaterTurn)
{
    kit::TestClock clock;
    BackgroundLayerHostView host(QRectF(QPointF(), hostSize));
    bool faceDestroyed = false;
    bool innerDestroyed = false;
    auto face = std::make_unique<TrackedView>(&faceDestroyed, QRectF(0, 0, 50, 50));
    // The inner view is owned by the face, so its flag shows that the deferred teardown reaches
    // the whole subtree.
    face->addSubview(std::make_unique<TrackedView>(&innerDestroyed));
    host.addSubview(std::move(face));
    // Gives the host a remembered frame, so the check after the removal has something to see
    // cleared.
    host.setFaceFrame(QRectF(0, 0, 50, 50));

    host.removeFaceContent();
    EXPECT_TRUE(host.subviews().empty()) << "removal is immediate";
    EXPECT_EQ(host.faceContentFrame(), std::nullopt);
    EXPECT_FALSE(faceDestroyed) << "the teardown waits for a later turn";
    clock.drain();
    EXPECT_TRUE(faceDestroyed);
    EXPECT_TRUE(innerDestroyed);

    // A layer-based face keeps its contents and animations until the queue runs.
    auto faceLayer = std::make_shared<kit::Layer>();
    faceLayer->setContents(QImage(4, 4, QImage::Format_ARGB32_Premultiplied));
    kit::Animation spin = kit::Animation::basic(QStringLiteral("opacity"));
    spin.setDuration(10);
    // The test keeps its own reference to the layer, so dropping it from the tree cannot destroy
    // it. That it ends without contents and animations shows the teardown clears them itself.
    faceLayer->addAnimation(spin, QStringLiteral("spin"));
    host.installFaceLayer(faceLayer);
    ASSERT_EQ(host.faceLayerContainer()->sublayers().size(), 1u);
    host.removeFaceContent();
    EXPECT_TRUE(host.faceLayerContainer()->sublayers().empty());
    EXPECT_FALSE(faceLayer->contents().isNull());
    clock.drain();
    EXPECT_TRUE(faceLayer->contents().isNull());
    EXPECT_TRUE(faceLayer->animationKeys().isEmpty());

    // The host is already empty, so this call must leave the clock's queue at 0.
    host.removeFaceContent();
    EXPECT_EQ(clock.pendingCount(), 0) << "nothing removed, nothing scheduled";
}

TEST(BackgroundLayerHostViewTest, InstallingAFaceLayerRemovesAViewFace)
{
    kit::TestClock clock;
    BackgroundLayerHostView host(QRectF(QPointF(), hostSize));
    host.addSubview(swatch(Qt::red, QRectF(0, 0, 10, 10)));
    // A host shows one kind of face at a time: installing a layer takes the view out first,
    // otherwise setFaceFrame() would find two faces and refuse.
    host.installFaceLayer(std::make_shared<kit::Layer>());
    EXPECT_TRUE(host.subviews().empty());
    EXPECT_EQ(host.faceLayerContainer()->sublayers().size(), 1u);
    // Runs the deferred teardown of the red view while the clock and the host still exist.
    clock.drain();
}

TEST(BackgroundLayerHostViewTest, ResizeSnapshotFreezesTheFace)
{
    struct Case
    {
        const char *name;
        QSizeF size;
        bool withView;
        bool shown;
    };
    // What decides is whether the host has an area, not whether it has a face: an empty container
    // of 100 by 100 is still frozen, while a zero width or height is refused.
    const Case cases[] = {
        { "a view face", hostSize, true, true },
        { "no face: the empty container", hostSize, false, true },
        { "a view face, zero width", { 0, 100 }, true, false },
        { "no face, zero height", { 100, 0 }, false, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BackgroundLayerHostView host(QRectF(QPointF(), c.size));
        if (c.withView)
            host.addSubview(swatch(Qt::red, QRectF(QPointF(), hostSize)));
        // At scale 2 a host of 100 by 100 gives an image of 200 by 200, so pixel (100, 100) is its
        // centre.
        EXPECT_EQ(host.beginResizeSnapshot(2), c.shown);
        EXPECT_EQ(host.resizeSnapshotLayer()->isHidden(), !c.shown);
        // The face is hidden only when a picture has taken its place; after a refusal it must stay
        // visible, or the window would go blank.
        EXPECT_EQ(host.faceLayerContainer()->isHidden(), c.shown);
        for (const auto &view : host.subviews())
            EXPECT_EQ(view->isHidden(), c.shown);
        if (c.shown) {
            const QImage image = host.resizeSnapshotLayer()->contents();
            EXPECT_EQ(image.size(), (c.size * 2).toSize());
            if (c.withView) {
                EXPECT_EQ(image.pixelColor(100, 100), QColor(Qt::red));
            }
        }
        // Also called where the snapshot was refused: ending must then be harmless and leave the
        // same state as after a real one.
        host.endResizeSnapshot();
        EXPECT_TRUE(host.resizeSnapshotLayer()->isHidden());
        EXPECT_TRUE(host.resizeSnapshotLayer()->contents().isNull());
        EXPECT_FALSE(host.faceLayerContainer()->isHidden());
        for (const auto &view : host.subviews())
            EXPECT_FALSE(view->isHidden());
    }
}

// Angles of the gradient, on rendered pixels: which edge holds the first colour. Layers are y-up, the
// image y-down.
TEST(BackgroundLayerHostViewTest, GradientAnglesOnScreen)
{
    struct Case
    {
        const char *name;
        int angle;
        QPointF start;
        QPointF end;
        QPoint redPixel; // image pixel nearest the start
        QPoint bluePixel;
    };
    // The angle turns counter-clockwise from left to right, with both ends on a circle of radius
    // 0.5 about the centre. For 315 the start is 0.5 - 0.5 cos 315° = 0.1464 across and 0.5 - 0.5
    // sin 315° = 0.8536 up. For 90 the start has y 0, the bottom of the layer, and so lies near
    // image row 98.
    const Case cases[] = {
        { "0: left to right", 0, { 0, 0.5 }, { 1, 0.5 }, { 1, 50 }, { 98, 50 } },
        { "90: bottom to top", 90, { 0.5, 0 }, { 0.5, 1 }, { 50, 98 }, { 50, 1 } },
        { "180: right to left", 180, { 1, 0.5 }, { 0, 0.5 }, { 98, 50 }, { 1, 50 } },
        { "270: top to bottom", 270, { 0.5, 1 }, { 0.5, 0 }, { 50, 1 }, { 50, 98 } },
        { "315: top left to bottom right", 315, { 0.1464, 0.8536 }, { 0.8536, 0.1464 }, { 8, 8 },
            { 91, 91 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BackgroundLayerHostView host(QRectF(QPointF(), hostSize));
        host.applyGradient({ Qt::red, Qt::blue }, c.angle, false);
        // The table rounds to four digits (0.14645 is written 0.1464), so the tolerance has to
        // cover that rounding.
        EXPECT_NEAR(host.gradientLayer()->startPoint().x(), c.start.x(), 1e-4);
        EXPECT_NEAR(host.gradientLayer()->startPoint().y(), c.start.y(), 1e-4);
        EXPECT_NEAR(host.gradientLayer()->endPoint().x(), c.end.x(), 1e-4);
        EXPECT_NEAR(host.gradientLayer()->endPoint().y(), c.end.y(), 1e-4);
        const QImage image = snapshot(host);
        const QColor red = image.pixelColor(c.redPixel);
        const QColor blue = image.pixelColor(c.bluePixel);
        // The sampled pixels lie slightly inside the edge: at x = 1 the centre is 1.5% along,
        // which gives a red of about 251 and a blue of about 4, well within these limits.
        EXPECT_GT(red.red(), 230);
        EXPECT_LT(red.blue(), 25);
        EXPECT_GT(blue.blue(), 230);
        EXPECT_LT(blue.red(), 25);
    }
}

TEST(BackgroundLayerHostViewTest, SolidAndTransparentBackgrounds)
{
    BackgroundLayerHostView host(QRectF(QPointF(), hostSize));
    // A gradient needs at least two colours; with one the call is refused and the layer stays as
    // it was.
    host.applyGradient({ Qt::red }, 0, false);
    EXPECT_TRUE(host.gradientLayer()->colors().isEmpty()) << "one colour changes nothing";

    host.applySolidColor(QColor(20, 120, 220), false);
    // A solid colour is a gradient with two equal stops, so one layer draws both kinds of
    // background and the direction set with it cannot be seen.
    EXPECT_EQ(host.gradientLayer()->colors(), QList<QColor>({ QColor(20, 120, 220), QColor(20, 120, 220) }));
    EXPECT_EQ(host.gradientLayer()->startPoint(), QPointF(0.5, 1.0));
    EXPECT_EQ(host.gradientLayer()->endPoint(), QPointF(0.5, 0.0));
    QImage image = snapshot(host);
    for (const QPoint p : { QPoint(1, 1), QPoint(50, 50), QPoint(98, 98) })
        EXPECT_EQ(image.pixelColor(p), QColor(20, 120, 220));

    // Replaces an opaque colour, so any remainder of it, or any other layer that draws, would give
    // an alpha above 0.
    host.applySolidColor(Qt::transparent, false);
    image = snapshot(host);
    for (const QPoint p : { QPoint(1, 1), QPoint(50, 50), QPoint(98, 98) })
        EXPECT_EQ(image.pixelColor(p).alpha(), 0) << "the desktop shows through";
}

// Animated changes animate with their own durations and ease-in-ease-out; unanimated ones at once.
TEST(BackgroundLayerHostViewTest, BackgroundTransitions)
{
    struct Case
    {
        const char *name;
        std::function<void(BackgroundLayerHostView &)> change;
        std::optional<double> duration;
    };
    const QList<QColor> colors { Qt::white, Qt::black };
    // Each kind of change has its own duration in seconds: 0.12 for a solid colour, 1 for a
    // gradient and 2 for colours alone. No value means that no animation may be attached.
    const Case cases[] = {
        { "solid, animated", [](auto &host) { host.applySolidColor(Qt::white, true); }, 0.12 },
        { "solid", [](auto &host) { host.applySolidColor(Qt::white, false); }, std::nullopt },
        { "gradient, animated", [&](auto &host) { host.applyGradient(colors, 45, true); }, 1.0 },
        { "gradient", [&](auto &host) { host.applyGradient(colors, 45, false); }, std::nullopt },
        { "gradient colours", [&](auto &host) { host.animateGradientColors(colors); }, 2.0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        kit::TestClock clock;
        BackgroundLayerHostView host(QRectF(QPointF(), hostSize));
        // Gives the gradient layer colours to change from; a new host has none.
        host.applySolidColor(Qt::red, false);
        kit::LayerRenderer renderer(host.layer(), hostSize);
        renderer.dirtyRegion(); // on screen from now on
        c.change(host);
        const std::optional<kit::Animation> animation
            = host.gradientLayer()->animation(QStringLiteral("colors"));
        // Stops the case on a mismatch, because the duration is dereferenced below whenever an
        // animation exists.
        ASSERT_EQ(animation.has_value(), c.duration.has_value());
        if (animation) {
            EXPECT_DOUBLE_EQ(animation->duration(), *c.duration);
            EXPECT_EQ(
                animation->timingFunction(), kit::TimingFunction(kit::TimingFunction::Name::easeInEaseOut));
        }
    }
}

TEST(BackgroundLayerHostViewTest, AnimatedGradientIsHalfWayAtHalfTime)
{
    kit::TestClock clock;
    BackgroundLayerHostView host(QRectF(QPointF(), hostSize));
    // Both stops are equal here and in the target, so the pixel read below depends on the time
    // alone and not on its place in the gradient.
    host.applyGradient({ Qt::black, Qt::black }, 90, false);
    kit::LayerRenderer renderer(host.layer(), hostSize);
    renderer.dirtyRegion();
    host.applyGradient({ Qt::white, Qt::white }, 90, true);
    // Renders the presentation values at the clock's time. The model values are already white once
    // the animated change is made, so rendering those would show the end state at once.
    const auto onScreen = [&] {
        QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        kit::LayerRenderer::render(
            painter, *host.layer(), hostSize, kit::Layer::RenderPass::Values::presentation, clock.uptime());
        return image.pixelColor(50, 50);
    };
    // No time has passed, so the screen still shows the old colour.
    EXPECT_EQ(onScreen(), QColor(Qt::black));
    clock.advance(0.5);
    EXPECT_NEAR(onScreen().red(), 128, 12) << "ease-in-ease-out is half-way at half time";
    // Brings the total to 1.1 seconds, past the duration of 1, so the animation is over and the
    // final colour shows.
    clock.advance(0.6);
    EXPECT_EQ(onScreen(), QColor(Qt::white));
}

TEST(BackgroundLayerHostViewTest, BackgroundChangesEndAPendingWallpaperRequest)
{
    BackgroundLayerHostView host(QRectF(QPointF(), hostSize));
    host.applySolidColor(Qt::red, false);
    // The generation grows by one with each accepted background, which lets a wallpaper request
    // started under an older number be told from the current one. Solid, gradient and drift take
    // it from 1 to 3; a refused gradient and a change of colours alone leave it.
    EXPECT_EQ(host.wallpaperRequestGeneration(), 1u);
    host.applyGradient({ Qt::red, Qt::blue }, 0, false);
    EXPECT_EQ(host.wallpaperRequestGeneration(), 2u);
    host.applyGradient({ Qt::red }, 0, false);
    EXPECT_EQ(host.wallpaperRequestGeneration(), 2u) << "a refused gradient changes nothing";
    host.startGradientDrift({ Qt::red, Qt::blue });
    EXPECT_EQ(host.wallpaperRequestGeneration(), 3u);
    host.animateGradientColors({ Qt::red, Qt::blue });
    EXPECT_EQ(host.wallpaperRequestGeneration(), 3u);
    // None of these backgrounds is a wallpaper, so the host has no key waiting and none on
    // display.
    EXPECT_FALSE(host.pendingWallpaperKey());
    EXPECT_FALSE(host.displayedWallpaperKey());
}

TEST(BackgroundLayerHostViewTest, DriftDoesNotStack)
{
    BackgroundLayerHostView host(QRectF(QPointF(), hostSize));
    host.startGradientDrift({ Qt::red, Qt::blue });
    // The second drift replaces the first: its colours win, and its two animations take over the
    // same keys instead of adding two more.
    host.startGradientDrift({ Qt::green, Qt::blue });
    QStringList keys = host.gradientLayer()->animationKeys();
    // Sorted because the order in which the keys are listed does not matter here.
    keys.sort();
    EXPECT_EQ(keys, QStringList({ "endShift", "startShift" }));
    EXPECT_EQ(host.gradientLayer()->colors(), QList<QColor>({ Qt::green, Qt::blue }));
    // The start point slides along the bottom edge from x 0.2 to 0.8 while the end point slides
    // along the top from 0.8 to 0.2, so the gradient sways from side to side. With the way back,
    // one cycle takes 48 seconds, repeated without end.
    const kit::Animation start = *host.gradientLayer()->animation(QStringLiteral("startShift"));
    EXPECT_EQ(start.keyPath(), "startPoint");
    EXPECT_EQ(start.fromValue().toPointF(), QPointF(0.2, 0.0));
    EXPECT_EQ(start.toValue().toPointF(), QPointF(0.8, 0.0));
    EXPECT_EQ(start.duration(), 24.0);
    EXPECT_TRUE(start.autoreverses());
    EXPECT_EQ(start.repeatCount(), kit::Animation::infinity);
    const kit::Animation end = *host.gradientLayer()->animation(QStringLiteral("endShift"));
    EXPECT_EQ(end.fromValue().toPointF(), QPointF(0.8, 1.0));
    EXPECT_EQ(end.toValue().toPointF(), QPointF(0.2, 1.0));
}

TEST(BackgroundLayerHostViewTest, TakesEveryEventAndHearsTheEndOfALiveResize)
{
    BackgroundLayerHostView host(QRectF(10, 10, 100, 100));
    kit::View *face = host.addSubview(swatch(Qt::red, QRectF(0, 0, 50, 50)));
    // Points are in the superview's coordinates. The host covers 10 to 110 on both axes, so (20,
    // 20) is inside it and over the face, and (5, 5) is outside, though it would lie within the
    // host's own bounds.
    EXPECT_EQ(host.hitTest(QPointF(20, 20)), &host) << "not the face under the point";
    EXPECT_NE(host.hitTest(QPointF(20, 20)), face);
    EXPECT_EQ(host.hitTest(QPointF(5, 5)), nullptr);

    int ends = 0;
    host.onLiveResizeDidEnd = [&] { ++ends; };
    host.liveResizeDidEnd();
    EXPECT_EQ(ends, 1);
}

TEST(BackgroundLayerHostViewTest, ClearFaceShadow)
{
    BackgroundLayerHostView host(QRectF(QPointF(), hostSize));
    // The face may be a view or a layer in the container, so a shadow is put on both and one call
    // must clear the two.
    kit::View *face = host.addSubview(swatch(Qt::red, QRectF(0, 0, 50, 50)));
    face->layer()->setShadowOpacity(0.5);
    host.faceLayerContainer()->setShadowOpacity(0.5);
    host.clearFaceShadow();
    EXPECT_EQ(face->layer()->shadowOpacity(), 0);
    EXPECT_EQ(host.faceLayerContainer()->shadowOpacity(), 0);
    EXPECT_FALSE(host.isFaceShadowEnabled());
    EXPECT_FALSE(host.faceShadowColor());
}

TEST(BackgroundLayerHostViewTest, RegistryHoldsOnlyLiveViews)
{
    // Compared with the count before, not with zero, as other host views may be alive in the
    // process.
    const qsizetype before = BackgroundLayerHostView::liveHostViews().size();
    {
        BackgroundLayerHostView host;
        // Construction alone registers the view, without a window, and leaving the scope takes it
        // out again.
        EXPECT_TRUE(BackgroundLayerHostView::liveHostViews().contains(&host));
    }
    EXPECT_EQ(BackgroundLayerHostView::liveHostViews().size(), before);
}

TEST(BackgroundLayerHostViewTest, ReleaseLeavesOtherWindowsAlone)
{
    kit::TestClock clock;
    kit::LayerWindow released;
    kit::LayerWindow kept;
    // Gives both windows the same content by the same steps. The window owns the host, so the raw
    // pointer is good for as long as the window keeps its content view.
    const auto fill = [](kit::LayerWindow &window) {
        auto host = std::make_unique<BackgroundLayerHostView>(QRectF(QPointF(), hostSize));
        host->addSubview(swatch(Qt::red, QRectF(0, 0, 10, 10)));
        host->startGradientDrift({ Qt::red, Qt::blue });
        host->onBoundsSizeDidChange = [](QSizeF) {};
        host->onLiveResizeDidEnd = [] {};
        BackgroundLayerHostView *raw = host.get();
        window.setContentView(std::move(host));
        return raw;
    };
    BackgroundLayerHostView *gone = fill(released);
    BackgroundLayerHostView *stays = fill(kept);
    // Read from the window that is kept, but valid for both, since both hosts went through the
    // same calls.
    const quint64 generation = stays->wallpaperRequestGeneration();

    BackgroundLayerHostView::releaseHostViews(&released);
    // The host itself stays in its window and can still be read; what goes is its face, its
    // colours, the drift and the size callback.
    EXPECT_TRUE(gone->subviews().empty());
    EXPECT_TRUE(gone->gradientLayer()->colors().isEmpty());
    EXPECT_TRUE(gone->gradientLayer()->animationKeys().isEmpty());
    EXPECT_FALSE(gone->onBoundsSizeDidChange);
    EXPECT_TRUE(bool(gone->onLiveResizeDidEnd)) << "the live-resize callback stays";
    // Counts as a background change, so a wallpaper that arrives later for this host belongs to an
    // older generation.
    EXPECT_EQ(gone->wallpaperRequestGeneration(), generation + 1);

    EXPECT_EQ(stays->subviews().size(), 1u);
    EXPECT_EQ(stays->gradientLayer()->colors().size(), 2);
    // The two drift animations, startShift and endShift, are still attached.
    EXPECT_EQ(stays->gradientLayer()->animationKeys().size(), 2);
    EXPECT_TRUE(bool(stays->onBoundsSizeDidChange));
    EXPECT_EQ(stays->wallpaperRequestGeneration(), generation);
    // Runs the teardown queued for the released face before the windows and the clock go out of
    // scope.
    clock.drain();
}

} // namespace
