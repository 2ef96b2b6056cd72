#include "kit/graphics/layer_renderer.h"

#include "graphics_test_support.h"
#include "kit/graphics/animation.h"
#include "kit/graphics/gradient_layer.h"
#include "kit/graphics/layer_snapshot.h"
#include "kit/graphics/transaction.h"
#include "kit/test_clock.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <numbers>
#include <vector>

using kit::Layer;
using kit::LayerRenderer;
using kit::test::makeLayer;
using kit::test::pixel;

namespace {

QImage snapshot(const std::shared_ptr<Layer> &root, QSizeF size = { 100, 100 }, qreal scale = 1)
{
    return kit::renderLayerSnapshot(*root, size, scale);
}

// In y-up space an offset of (0, -6) casts the shadow below the layer.
TEST(LayerDrawingTest, ShadowFallsBelowInYUpSpace)
{
    auto root = makeLayer({ 0, 0, 100, 100 });
    auto card = makeLayer({ 30, 30, 40, 40 }, Qt::white);
    card->setShadowOpacity(1);
    card->setShadowRadius(2);
    card->setShadowOffset({ 0, -6 });
    root->addSublayer(card);
    for (qreal scale : { 1.0, 2.0 }) {
        const QImage image = snapshot(root, { 100, 100 }, scale);
        const auto at = [&](int x, int y) { return pixel(image, int(x * scale), int(y * scale)); };
        // The card covers image rows 30…70; below it (larger image y) lies the shadow.
        EXPECT_EQ(at(50, 50), QColor(Qt::white));
        EXPECT_GT(at(50, 73).alpha(), 100) << "scale " << scale;
        EXPECT_EQ(at(50, 73).red(), 0);
        EXPECT_EQ(at(50, 27).alpha(), 0) << "scale " << scale;
    }
}

TEST(LayerDrawingTest, ShadowPathCastsItsOwnShape)
{
    auto root = makeLayer({ 0, 0, 100, 100 });
    auto layer = makeLayer({ 40, 40, 20, 20 });
    QPainterPath wide;
    wide.addRect(-30, 0, 80, 20);
    layer->setShadowPath(wide);
    layer->setShadowOpacity(1);
    layer->setShadowRadius(0);
    layer->setShadowOffset({ 0, 0 });
    root->addSublayer(layer);
    const QImage image = snapshot(root);
    EXPECT_GT(pixel(image, 15, 50).alpha(), 200);
    EXPECT_EQ(pixel(image, 15, 30).alpha(), 0);
}

TEST(LayerDrawingTest, AShadowRadiusBeyondWhatTheRendererBlursIsClamped)
{
    auto root = makeLayer({ 0, 0, 100, 100 });
    auto card = makeLayer({ 30, 30, 40, 40 }, Qt::white);
    card->setShadowOpacity(1);
    card->setShadowRadius(1e12);
    EXPECT_EQ(card->shadowRadius(), Layer::maximumShadowRadius);
    kit::TestClock clock;
    kit::Animation grow = kit::Animation::basic(QStringLiteral("shadowRadius"));
    grow.setFromValue(1e15);
    grow.setToValue(1e15);
    grow.setDuration(10);
    card->addAnimation(grow, QStringLiteral("grow"));
    clock.advance(1);
    EXPECT_EQ(card->presentation()->shadowRadius(), Layer::maximumShadowRadius) << "animated";
    card->setShadowOffset({ 0, 0 });
    root->addSublayer(card);
    const QImage image = snapshot(root);
    EXPECT_EQ(pixel(image, 50, 50), QColor(Qt::white));
    // Spread thin over hundreds of points, the shadow still darkens just outside the card.
    EXPECT_GT(pixel(image, 28, 50).alpha(), 0);
}

TEST(LayerDrawingTest, MaskClipsByItsAlpha)
{
    auto root = makeLayer({ 0, 0, 100, 100 });
    auto layer = makeLayer({ 0, 0, 100, 100 }, Qt::red);
    layer->setMask(makeLayer({ 0, 0, 50, 100 }, Qt::black));
    root->addSublayer(layer);
    const QImage image = snapshot(root);
    EXPECT_EQ(pixel(image, 25, 50), QColor(Qt::red));
    EXPECT_EQ(pixel(image, 75, 50).alpha(), 0);
}

TEST(LayerDrawingTest, MasksToBoundsClipsSublayersToTheRoundedBounds)
{
    auto root = makeLayer({ 0, 0, 100, 100 });
    auto clip = makeLayer({ 20, 20, 60, 60 });
    clip->setMasksToBounds(true);
    clip->setCornerRadius(20);
    clip->addSublayer(makeLayer({ -20, -20, 100, 100 }, Qt::blue));
    root->addSublayer(clip);
    const QImage image = snapshot(root);
    EXPECT_EQ(pixel(image, 50, 50), QColor(Qt::blue));
    EXPECT_EQ(pixel(image, 10, 50).alpha(), 0);
    EXPECT_EQ(pixel(image, 22, 22).alpha(), 0) << "the rounded corner is cut";
}

TEST(LayerDrawingTest, MaskedCornersRoundOnlyTheNamedCorners)
{
    auto root = makeLayer({ 0, 0, 100, 100 });
    auto card = makeLayer({ 0, 0, 100, 100 }, Qt::black);
    card->setCornerRadius(30);
    card->setMaskedCorners(int(Layer::Corner::minXMaxY) | int(Layer::Corner::maxXMaxY));
    root->addSublayer(card);
    const QImage image = snapshot(root);
    // MaxY is the top in y-up space: only the top corners are round.
    EXPECT_EQ(pixel(image, 2, 2).alpha(), 0);
    EXPECT_EQ(pixel(image, 97, 2).alpha(), 0);
    EXPECT_EQ(pixel(image, 2, 97).alpha(), 255);
    EXPECT_EQ(pixel(image, 97, 97).alpha(), 255);
}

TEST(LayerDrawingTest, ContinuousCornerCurveShapesTheBackgroundAndTheBorder)
{
    const auto countDiffering = [](const QImage &a, const QImage &b) {
        int differing = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                differing += std::abs(pixel(a, x, y).alpha() - pixel(b, x, y).alpha()) > 8;
        return differing;
    };
    for (const bool border : { false, true }) {
        auto root = makeLayer({ 0, 0, 100, 100 });
        auto card = makeLayer({ 0, 0, 100, 100 }, border ? QColor() : QColor(Qt::black));
        card->setBorderWidth(border ? 6 : 0);
        card->setCornerRadius(40);
        root->addSublayer(card);
        EXPECT_EQ(card->cornerCurve(), kit::CornerCurve::circular);
        const QImage circular = snapshot(root);
        card->setCornerCurve(kit::CornerCurve::continuous);
        EXPECT_EQ(card->presentation()->cornerCurve(), kit::CornerCurve::continuous);
        const QImage continuous = snapshot(root);
        EXPECT_GT(countDiffering(circular, continuous), 20) << border;
        if (!border) {
            // The background is the shared builder's shape.
            QImage expected(100, 100, QImage::Format_ARGB32_Premultiplied);
            expected.fill(Qt::transparent);
            QPainter painter(&expected);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.fillPath(kit::RoundedShape::rect({ 0, 0, 100, 100 }, 40), Qt::black);
            painter.end();
            EXPECT_LE(countDiffering(expected, continuous), 4);
        }
    }
}

TEST(LayerDrawingTest, GroupOpacityFadesOverlapsAsOne)
{
    auto root = makeLayer({ 0, 0, 100, 100 });
    auto group = makeLayer({ 0, 0, 100, 100 });
    group->setOpacity(0.5);
    group->addSublayer(makeLayer({ 0, 0, 60, 100 }, Qt::red));
    group->addSublayer(makeLayer({ 40, 0, 60, 100 }, Qt::red));
    root->addSublayer(group);
    const QImage image = snapshot(root);
    EXPECT_NEAR(pixel(image, 50, 50).alpha(), 128, 2);
    EXPECT_NEAR(pixel(image, 10, 50).alpha(), 128, 2);
}

TEST(LayerDrawingTest, BorderDrawsAboveSublayers)
{
    auto root = makeLayer({ 0, 0, 100, 100 });
    auto framed = makeLayer({ 0, 0, 100, 100 });
    framed->setBorderWidth(10);
    framed->setBorderColor(Qt::green);
    framed->addSublayer(makeLayer({ 0, 0, 100, 100 }, Qt::red));
    root->addSublayer(framed);
    const QImage image = snapshot(root);
    EXPECT_EQ(pixel(image, 5, 50), QColor(Qt::green));
    EXPECT_EQ(pixel(image, 50, 50), QColor(Qt::red));
}

TEST(LayerDrawingTest, ZPositionOrdersBeforeInsertion)
{
    auto root = makeLayer({ 0, 0, 100, 100 });
    auto low = makeLayer({ 0, 0, 100, 100 }, Qt::red);
    auto high = makeLayer({ 0, 0, 100, 100 }, Qt::blue);
    root->addSublayer(high);
    root->addSublayer(low);
    EXPECT_EQ(pixel(snapshot(root), 50, 50), QColor(Qt::red));
    high->setZPosition(1);
    EXPECT_EQ(pixel(snapshot(root), 50, 50), QColor(Qt::blue));
}

TEST(LayerDrawingTest, CompositingFiltersBlend)
{
    auto root = makeLayer({ 0, 0, 100, 100 }, QColor(100, 100, 100));
    auto tint = makeLayer({ 0, 0, 100, 100 }, QColor(200, 50, 200));
    tint->setCompositingFilter("darkenBlendMode");
    root->addSublayer(tint);
    EXPECT_EQ(pixel(snapshot(root), 50, 50), QColor(100, 50, 100));
    tint->setCompositingFilter("lightenBlendMode");
    EXPECT_EQ(pixel(snapshot(root), 50, 50), QColor(200, 100, 200));
    tint->setCompositingFilter("destOver");
    EXPECT_EQ(pixel(snapshot(root), 50, 50), QColor(100, 100, 100));
}

// A half-turned flap seen in perspective: its near edge is taller than its far edge.
TEST(LayerDrawingTest, PerspectiveProjectsTurnedLayers)
{
    auto root = makeLayer({ 0, 0, 200, 200 });
    kit::Transform3D perspective;
    perspective.setM34(-1.0 / 150);
    root->setSublayerTransform(perspective);
    auto flap = makeLayer({ 50, 50, 100, 100 }, Qt::black);
    flap->setTransform(kit::Transform3D::rotation(-std::numbers::pi / 4, 0, 1, 0));
    root->addSublayer(flap);
    const QImage image = snapshot(root, { 200, 200 });
    const auto columnHeight = [&](int x) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            count += pixel(image, x, y).alpha() > 128;
        return count;
    };
    EXPECT_EQ(columnHeight(100), 100);
    EXPECT_GT(columnHeight(128), 104);
    EXPECT_LT(columnHeight(72), 96);
    EXPECT_EQ(columnHeight(40), 0);
    EXPECT_EQ(columnHeight(160), 0);
}

TEST(LayerDrawingTest, ContentsStandUprightWithGravity)
{
    QImage image(2, 2, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::blue);
    image.setPixelColor(0, 0, Qt::red); // the image's top-left
    auto root = makeLayer({ 0, 0, 100, 100 });
    auto picture = makeLayer({ 0, 0, 100, 100 });
    picture->setContents(image);
    root->addSublayer(picture);
    QImage drawn = snapshot(root);
    EXPECT_EQ(pixel(drawn, 10, 10), QColor(Qt::red));
    EXPECT_EQ(pixel(drawn, 90, 90), QColor(Qt::blue));
    root->setGeometryFlipped(true);
    drawn = snapshot(root);
    EXPECT_EQ(pixel(drawn, 10, 10), QColor(Qt::red));

    picture->setContentsGravity(Layer::ContentsGravity::center);
    picture->setContentsScale(0.1); // 2 pixels at 0.1 pixels per point: 20 points, centred
    drawn = snapshot(root);
    EXPECT_EQ(pixel(drawn, 42, 42), QColor(Qt::red));
    EXPECT_EQ(pixel(drawn, 58, 58), QColor(Qt::blue));
    EXPECT_EQ(pixel(drawn, 30, 30).alpha(), 0);
}

// A sublayer that paints the whole of what is drawn opaquely hides what lies under it there, which need not
// be drawn; anything less leaves it showing.
TEST(LayerDrawingTest, WhatASublayerDoesNotWhollyHideStillShows)
{
    const auto gradient = [](const QList<QColor> &colors) {
        auto layer = std::make_shared<kit::GradientLayer>();
        layer->setFrame({ 0, 0, 100, 100 });
        layer->setColors(colors);
        return layer;
    };
    const QList<QColor> opaque { QColor(200, 40, 40), QColor(40, 40, 200) };
    // The opaque gradient, changed.
    const auto opaqueWith = [&](void (*change)(Layer &)) {
        return [&, change]() -> std::shared_ptr<Layer> {
            auto layer = gradient(opaque);
            change(*layer);
            return layer;
        };
    };
    struct Case
    {
        const char *name;
        std::function<std::shared_ptr<Layer>()> make;
        bool hides;
    };
    const std::vector<Case> cases {
        { "an opaque gradient", [&] { return gradient(opaque); }, true },
        { "an opaque background",
            [] {
                return makeLayer({ 0, 0, 100, 100 }, QColor(20, 160, 20));
            },
            true },
        { "a gradient two levels down",
            [&] {
                auto outer = makeLayer({ 0, 0, 100, 100 });
                auto inner = makeLayer({ 0, 0, 100, 100 });
                inner->addSublayer(gradient(opaque));
                outer->addSublayer(inner);
                return outer;
            },
            true },
        { "a translucent colour",
            [&] {
                return gradient({ QColor(200, 40, 40), QColor(40, 40, 200, 128) });
            },
            false },
        { "half the bounds", opaqueWith([](Layer &layer) {
             layer.setFrame({ 0, 0, 50, 100 });
         }),
            false },
        { "half a pixel short", opaqueWith([](Layer &layer) {
             layer.setFrame({ 0.5, 0, 99.5, 100 });
         }),
            false },
        { "turned",
            opaqueWith([](Layer &layer) { layer.setTransform(kit::Transform3D::rotation(0.2, 0, 0, 1)); }),
            false },
        { "translucent", opaqueWith([](Layer &layer) { layer.setOpacity(0.5); }), false },
        { "hidden", opaqueWith([](Layer &layer) { layer.setHidden(true); }), false },
        { "rounded", opaqueWith([](Layer &layer) { layer.setCornerRadius(12); }), false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Whether a window need clear what it repaints.
        auto alone = makeLayer({ 0, 0, 100, 100 });
        alone->addSublayer(c.make());
        LayerRenderer renderer(alone, { 100, 100 });
        renderer.dirtyRegion();
        EXPECT_EQ(renderer.hidesOpaquely(QRegion(0, 0, 100, 100)), c.hides);
        EXPECT_EQ(renderer.hidesOpaquely(QRegion(0, 0, 100, 100), QTransform::fromScale(2, 2)), c.hides);
        EXPECT_FALSE(renderer.hidesOpaquely(QRegion(0, 0, 101, 100))) << "beyond the canvas";
        // Where the engine's fills do not meet on whole pixels, a fill can come out a level short of opaque.
        EXPECT_FALSE(renderer.hidesOpaquely(QRegion(0, 0, 100, 100), QTransform::fromScale(1.5, 1.5)));
        // Over an opaque background, every pixel stays opaque, and where the sublayer hides the background
        // the picture is the sublayer's alone.
        for (qreal scale : { 1.0, 2.0, 1.5 }) {
            auto root = makeLayer({ 0, 0, 100, 100 });
            auto back = makeLayer({ 0, 0, 100, 100 }, Qt::black);
            back->addSublayer(c.make());
            root->addSublayer(back);
            const QImage image = snapshot(root, { 100, 100 }, scale);
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    ASSERT_EQ(qAlpha(image.pixel(x, y)), 255) << x << "," << y << " at scale " << scale;
            if (c.hides && scale != 1.5) {
                EXPECT_EQ(image, snapshot(alone, { 100, 100 }, scale)) << "scale " << scale;
            }
        }
    }
}

// Dirty regions: a window repaints only what changed.
class DirtyRegionTest : public testing::Test
{
protected:
    DirtyRegionTest()
    {
        clock.advance(100);
        root->addSublayer(a);
        root->addSublayer(b);
        EXPECT_EQ(renderer.dirtyRegion(), QRegion(0, 0, 200, 100));
    }

    // Changes made quietly, so that only the drawing is at stake.
    template <typename Change> void quietly(Change change)
    {
        kit::Transaction::begin();
        kit::Transaction::setDisableActions(true);
        change();
        kit::Transaction::commit();
    }

    kit::TestClock clock;
    std::shared_ptr<Layer> root = makeLayer({ 0, 0, 200, 100 });
    std::shared_ptr<Layer> a = makeLayer({ 10, 10, 20, 20 }, Qt::red);
    std::shared_ptr<Layer> b = makeLayer({ 100, 50, 20, 20 }, Qt::blue);
    LayerRenderer renderer { root, { 200, 100 } };
};

TEST_F(DirtyRegionTest, UnchangedTreeNeedsNothing)
{
    EXPECT_TRUE(renderer.dirtyRegion().isEmpty());
}

TEST_F(DirtyRegionTest, ChangedLayerRepaintsItsRectangleOnly)
{
    quietly([&] { a->setBackgroundColor(Qt::green); });
    // a's frame (10, 10, 20, 20) in y-up space is (10, 70, 20, 20) on the canvas, grown by a point.
    EXPECT_EQ(renderer.dirtyRegion().boundingRect(), QRect(9, 69, 22, 22));
}

TEST_F(DirtyRegionTest, MovedLayerRepaintsOldAndNewPlaces)
{
    quietly([&] { b->setPosition({ 160, 20 }); });
    const QRegion dirty = renderer.dirtyRegion();
    EXPECT_TRUE(dirty.contains(QPoint(110, 40)));
    EXPECT_TRUE(dirty.contains(QPoint(160, 80)));
    EXPECT_FALSE(dirty.contains(QPoint(20, 80)));
}

TEST_F(DirtyRegionTest, ALayerFarLargerThanAnyDeviceRepaintsTheCanvasItCovers)
{
    // Beyond int range in device pixels: the rectangles are held to a range int arithmetic holds.
    quietly([&] {
        a->setFrame({ -1e12, -1e12, 2e12, 2e12 });
        a->setShadowOpacity(1);
    });
    EXPECT_TRUE(renderer.dirtyRegion().contains(QRect(0, 0, 200, 100)));
    QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(painter, QRegion(0, 0, 200, 100));
    painter.end();
    EXPECT_EQ(pixel(image, 100, 50), QColor(Qt::red));
}

TEST_F(DirtyRegionTest, RemovedLayerRepaintsWhereItWas)
{
    a->removeFromSuperlayer();
    EXPECT_EQ(renderer.dirtyRegion().boundingRect(), QRect(9, 69, 22, 22));
}

// A fade so slow that a frame moves its opacity less than half a step of 8-bit colour repaints only when
// the steps add up to one that shows, and once more when it ends; a fade of the position too, or a fast
// one, repaints at every frame.
TEST_F(DirtyRegionTest, AnOpacityStepThatChangesNoPixelIsNotRepainted)
{
    const auto fade = [](double from, double to, double seconds) {
        kit::Animation animation = kit::Animation::basic(QStringLiteral("opacity"));
        animation.setFromValue(from);
        animation.setToValue(to);
        animation.setDuration(seconds);
        return animation;
    };
    struct Case
    {
        const char *name;
        double to;
        double seconds;
        bool alsoMoves;
        int fewestRepaints;
        int mostRepaints;
    };
    // 60 frames a second for 2 s: 120 frames, the first and the one after the end. Four steps of colour
    // repaint at every half step.
    const Case cases[] = {
        { "four steps in two seconds", 1.0 - 4.0 / 255, 2, false, 6, 12 },
        { "fast", 0.2, 2, false, 119, 123 },
        { "slow but moving too", 1.0 - 4.0 / 255, 2, true, 119, 123 },
    };
    for (const Case &c : cases) {
        quietly([&] { a->setOpacity(c.to); });
        renderer.dirtyRegion();
        a->addAnimation(fade(1.0, c.to, c.seconds), QStringLiteral("fade"));
        if (c.alsoMoves) {
            kit::Animation move = kit::Animation::basic(QStringLiteral("position"));
            move.setFromValue(QPointF(20, 20));
            move.setToValue(QPointF(40, 20));
            move.setDuration(c.seconds);
            a->addAnimation(move, QStringLiteral("move"));
        }
        int repaints = renderer.dirtyRegion().isEmpty() ? 0 : 1;
        for (int frame = 0; frame < 130; ++frame) {
            clock.advance(1.0 / 60);
            repaints += renderer.dirtyRegion().isEmpty() ? 0 : 1;
        }
        EXPECT_GE(repaints, c.fewestRepaints) << c.name;
        EXPECT_LE(repaints, c.mostRepaints) << c.name;
        EXPECT_TRUE(renderer.dirtyRegion().isEmpty()) << c.name;
        quietly([&] {
            a->removeAllAnimations();
            a->setOpacity(1);
            a->setPosition({ 20, 20 });
        });
        renderer.dirtyRegion();
    }
}

// Where moves are paced by the pixel, a layer whose move took it less than a point since it was last
// repainted is not repainted while another layer's move runs frames; once the point adds up, or the move
// ends, it repaints where it was drawn last as well as where it is. Without pacing, or for a fast move, it
// repaints at every frame.
TEST_F(DirtyRegionTest, AMoveUnderAPointSinceTheLastRepaintIsHeld)
{
    const auto move = [](const QPointF &from, const QPointF &to) {
        kit::Animation animation = kit::Animation::basic(QStringLiteral("position"));
        animation.setFromValue(from);
        animation.setToValue(to);
        animation.setDuration(1);
        return animation;
    };
    struct Case
    {
        const char *name;
        bool paced;
        qreal distance; // points a moves up in 1 s
        int fewestRepaints;
        int mostRepaints;
    };
    // 60 frames in 1 s, b's fast move running frames throughout; a's first frame and the one after the
    // end repaint it in any case.
    const Case cases[] = {
        { "half a point", true, 0.5, 2, 3 },
        { "three points", true, 3, 4, 6 },
        { "half a point, not paced", false, 0.5, 60, 62 },
        { "75 points", true, 75, 60, 62 },
    };
    // a's rectangle on the canvas (y down), grown by a point, where it is shown now.
    const auto canvasRect = [&] {
        const QPointF at = a->presentation()->position();
        return QRectF(at.x() - 10, 100 - at.y() - 10, 20, 20).adjusted(-1, -1, 1, 1).toAlignedRect()
            & QRect(0, 0, 200, 100);
    };
    // Where a lies whatever its move, away from b's.
    const QRect aSide(0, 0, 60, 100);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        renderer.setPacesMovesByPixel(c.paced);
        a->addAnimation(move(QPointF(20, 20), QPointF(20, 20 + c.distance)), QStringLiteral("move"));
        b->addAnimation(move(QPointF(110, 60), QPointF(170, 60)), QStringLiteral("move"));
        QRect drawn = canvasRect();
        int repaints = 0;
        for (int frame = 0; frame <= 61; ++frame) {
            const QRegion dirty = renderer.dirtyRegion();
            if (dirty.intersects(aSide)) {
                ++repaints;
                // What was drawn before is cleared where it was.
                EXPECT_EQ(dirty.intersected(drawn), QRegion(drawn)) << "frame " << frame;
                drawn = canvasRect();
            }
            clock.advance(1.0 / 60);
        }
        EXPECT_GE(repaints, c.fewestRepaints);
        EXPECT_LE(repaints, c.mostRepaints);
        EXPECT_EQ(drawn, canvasRect()) << "the end is drawn";
        quietly([&] {
            a->removeAllAnimations();
            b->removeAllAnimations();
        });
        renderer.dirtyRegion();
    }
}

// A gradient whose ends drift so slowly that no pixel has moved by half a level of colour since it was
// last repainted is not repainted; a steep one, or a fast drift, repaints at every frame.
TEST_F(DirtyRegionTest, AGradientStepThatMovesNoColourByHalfALevelIsNotRepainted)
{
    struct Case
    {
        const char *name;
        QColor end; // the gradient runs from black to this
        double shift; // how far the start point drifts in 1 s, as a share of the bounds
        int fewestRepaints;
        int mostRepaints;
    };
    // 60 frames in 1 s; the first and the one after the end repaint in any case. Black to a grey of 4
    // levels shifted by a tenth moves each colour by 0.4 levels in all: nothing between.
    const Case cases[] = {
        { "shallow and slow", QColor(4, 4, 4), 0.1, 2, 3 },
        { "shallow, three levels", QColor(30, 30, 30), 0.1, 6, 12 },
        { "black to white, shifted by half", QColor(Qt::white), 0.5, 60, 62 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto gradient = std::make_shared<kit::GradientLayer>();
        quietly([&] {
            gradient->setFrame({ 0, 0, 200, 100 });
            gradient->setColors({ Qt::black, c.end });
            gradient->setStartPoint({ 0, 0 });
            gradient->setEndPoint({ 1, 0 });
            root->addSublayer(gradient);
        });
        renderer.dirtyRegion();
        kit::Animation drift = kit::Animation::basic(QStringLiteral("startPoint"));
        drift.setFromValue(QPointF(0, 0));
        drift.setToValue(QPointF(c.shift, 0));
        drift.setDuration(1);
        gradient->addAnimation(drift, QStringLiteral("drift"));
        int repaints = 0;
        for (int frame = 0; frame <= 61; ++frame) {
            repaints += renderer.dirtyRegion().isEmpty() ? 0 : 1;
            clock.advance(1.0 / 60);
        }
        EXPECT_GE(repaints, c.fewestRepaints);
        EXPECT_LE(repaints, c.mostRepaints);
        quietly([&] { gradient->removeFromSuperlayer(); });
        renderer.dirtyRegion();
    }
}

// A colour fade's steps that move no channel by half a level since the last repaint are not repainted,
// nor is its first frame a moment after it left rest; the frame after it ends draws the final colour.
TEST_F(DirtyRegionTest, AColourStepThatMovesNoChannelByHalfALevelIsNotRepainted)
{
    struct Case
    {
        const char *name;
        QColor to; // from red, in 1 s
        int fewestRepaints;
        int mostRepaints;
    };
    const Case cases[] = {
        { "two levels", QColor(253, 0, 0), 3, 6 },
        { "red to blue", QColor(Qt::blue), 55, 60 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        quietly([&] { a->setBackgroundColor(Qt::red); });
        renderer.dirtyRegion();
        clock.advance(1);
        kit::Transaction::begin();
        kit::Transaction::setAnimationDuration(1);
        a->setBackgroundColor(c.to);
        kit::Transaction::commit();
        ASSERT_TRUE(a->animation(QStringLiteral("backgroundColor")));
        clock.advance(0.001);
        EXPECT_TRUE(renderer.dirtyRegion().isEmpty()) << "the first frame";
        // 60 frames, the last at or after the end.
        int repaints = 0;
        bool finalDrawn = false;
        for (int frame = 0; frame < 60; ++frame) {
            clock.advance(1.0 / 60);
            const bool repainted = !renderer.dirtyRegion().isEmpty();
            repaints += repainted ? 1 : 0;
            finalDrawn = repainted;
        }
        EXPECT_TRUE(finalDrawn);
        EXPECT_GE(repaints, c.fewestRepaints);
        EXPECT_LE(repaints, c.mostRepaints);
        clock.advance(1.0 / 60);
        EXPECT_TRUE(renderer.dirtyRegion().isEmpty());
    }
}

TEST_F(DirtyRegionTest, AnimatedLayerRepaintsEveryFrameUntilOneFrameAfterItEnds)
{
    a->setOpacity(0.5);
    EXPECT_TRUE(a->animation("opacity"));
    for (int frame = 0; frame < 3; ++frame) {
        clock.advance(0.1);
        EXPECT_FALSE(renderer.dirtyRegion().isEmpty()) << "frame " << frame;
    }
    EXPECT_TRUE(renderer.dirtyRegion().isEmpty());
}

// A layer that counts how often a dirty-region pass measures it.
class CountedLayer : public Layer
{
public:
    mutable int measured = 0;

protected:
    QRectF drawingBounds() const override
    {
        ++measured;
        return Layer::drawingBounds();
    }
};

TEST_F(DirtyRegionTest, APassSkipsSubtreesThatNeitherChangedNorMoved)
{
    auto group = makeLayer({ 40, 0, 60, 60 });
    std::vector<std::shared_ptr<CountedLayer>> leaves;
    for (int i = 0; i < 8; ++i) {
        auto leaf = std::make_shared<CountedLayer>();
        leaf->setFrame(QRectF(i * 6, 10, 5, 5));
        leaf->setBackgroundColor(Qt::black);
        group->addSublayer(leaf);
        leaves.push_back(leaf);
    }
    quietly([&] { root->addSublayer(group); });
    renderer.dirtyRegion();
    const auto measured = [&] {
        int sum = 0;
        for (const auto &leaf : leaves)
            sum += leaf->measured;
        return sum;
    };
    const int first = measured();
    ASSERT_GE(first, 8);

    quietly([&] { a->setBackgroundColor(Qt::green); });
    EXPECT_EQ(renderer.dirtyRegion().boundingRect(), QRect(9, 69, 22, 22));
    EXPECT_EQ(measured(), first) << "the still group is not walked again";

    // Moving the group moves its leaves on the canvas: they are walked again and repaint in both places.
    quietly([&] { group->setPosition(group->position() + QPointF(0, 30)); });
    const QRegion moved = renderer.dirtyRegion();
    EXPECT_GT(measured(), first);
    EXPECT_TRUE(moved.contains(QPoint(42, 87))) << "where the first leaf was";
    EXPECT_TRUE(moved.contains(QPoint(42, 57))) << "where it is now";

    // A change deep inside is found.
    const int afterMove = measured();
    quietly([&] { leaves[5]->setBackgroundColor(Qt::white); });
    EXPECT_EQ(renderer.dirtyRegion().boundingRect(), QRect(69, 54, 7, 7));
    EXPECT_GT(measured(), afterMove);
}

TEST_F(DirtyRegionTest, OnlyAnimationsThatCanShowCountAsOnScreen)
{
    EXPECT_FALSE(renderer.hasAnimationsOnScreen());
    a->setOpacity(0.5);
    clock.advance(0.05);
    renderer.dirtyRegion();
    EXPECT_TRUE(renderer.hasAnimationsOnScreen());
    clock.advance(1);
    renderer.dirtyRegion();
    renderer.dirtyRegion();
    EXPECT_FALSE(renderer.hasAnimationsOnScreen());

    // Animations under a hidden layer show nothing.
    auto hidden = makeLayer({ 0, 0, 50, 50 });
    auto child = makeLayer({ 0, 0, 10, 10 }, Qt::red);
    hidden->addSublayer(child);
    quietly([&] {
        hidden->setHidden(true);
        root->addSublayer(hidden);
    });
    renderer.dirtyRegion();
    child->setOpacity(0.2);
    clock.advance(0.05);
    renderer.dirtyRegion();
    EXPECT_FALSE(renderer.hasAnimationsOnScreen());
}

TEST_F(DirtyRegionTest, AnimatedMaskRepaintsTheLayerItMasks)
{
    auto mask = makeLayer({ 0, 0, 20, 20 }, Qt::black);
    quietly([&] { b->setMask(mask); });
    renderer.dirtyRegion();
    kit::Animation slide = kit::Animation::basic("position.x");
    slide.setByValue(10.0);
    slide.setDuration(1);
    mask->addAnimation(slide, "slide");
    renderer.dirtyRegion();
    clock.advance(0.5);
    EXPECT_EQ(renderer.dirtyRegion().boundingRect(), QRect(99, 29, 22, 22));
}

TEST_F(DirtyRegionTest, AMaskedLayerRepaintsOnlyWhereItsMaskDraws)
{
    // A small mask over a layer as large as the canvas: a change repaints the mask's area.
    auto large = makeLayer({ 0, 0, 200, 100 }, Qt::red);
    auto mask = makeLayer({ 50, 20, 10, 10 }, Qt::black);
    quietly([&] {
        large->setMask(mask);
        root->addSublayer(large);
    });
    renderer.dirtyRegion();
    quietly([&] { large->setBackgroundColor(Qt::green); });
    // (50, 20, 10, 10) in y-up space is (50, 70, 10, 10) on the canvas, grown by a point twice.
    EXPECT_EQ(renderer.dirtyRegion().boundingRect(), QRect(48, 68, 14, 14));
    // Moving the mask repaints its old and new places only.
    quietly([&] { mask->setPosition({ 155, 75 }); });
    const QRegion moved = renderer.dirtyRegion();
    EXPECT_TRUE(moved.contains(QPoint(55, 75)));
    EXPECT_TRUE(moved.contains(QPoint(155, 25)));
    EXPECT_FALSE(moved.contains(QPoint(100, 50)));
}

TEST_F(DirtyRegionTest, NestedShadowGroupsDrawTheSameWithinARegion)
{
    // A shadow cast by a layer whose sublayer casts one too: the inner group is drawn within the outer.
    auto outer = makeLayer({ 20, 10, 160, 80 });
    auto inner = makeLayer({ 10, 10, 140, 60 });
    auto square = makeLayer({ 30, 20, 40, 20 }, Qt::red);
    for (const auto &layer : { outer, inner }) {
        layer->setShadowOpacity(0.8);
        layer->setShadowRadius(4);
        layer->setShadowOffset({ 0, -3 });
    }
    inner->addSublayer(square);
    outer->addSublayer(inner);
    quietly([&] { root->addSublayer(outer); });
    renderer.dirtyRegion();

    QImage whole(200, 100, QImage::Format_ARGB32_Premultiplied);
    whole.fill(Qt::transparent);
    QImage part = whole;
    {
        QPainter painter(&whole);
        renderer.render(painter, QRegion(0, 0, 200, 100));
    }
    const QRect region(55, 35, 40, 30);
    {
        QPainter painter(&part);
        renderer.render(painter, QRegion(region));
    }
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            ASSERT_EQ(pixel(part, x, y), pixel(whole, x, y)) << x << "," << y;
}

TEST_F(DirtyRegionTest, RenderingTheRegionDrawsPresentationValues)
{
    QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    a->setPosition({ 120, 20 });
    clock.advance(0.125);
    const QRegion dirty = renderer.dirtyRegion();
    {
        QPainter painter(&image);
        renderer.render(painter, dirty);
    }
    // Half-way (on the default curve) from x = 20 to x = 120; b was not repainted.
    const qreal x = 20 + 100 * kit::TimingFunction(kit::TimingFunction::Name::defaultCurve).valueAt(0.5);
    EXPECT_EQ(pixel(image, int(x), 80), QColor(Qt::red));
    EXPECT_EQ(pixel(image, 110, 40).alpha(), 0);
}

} // namespace
