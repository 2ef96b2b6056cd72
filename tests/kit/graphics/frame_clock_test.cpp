#include "kit/graphics/frame_clock.h"

#include "graphics_test_support.h"
#include "kit/graphics/layer_renderer.h"
#include "kit/graphics/shape_layer.h"
#include "kit/graphics/transaction.h"
#include "kit/test_clock.h"

#include <gtest/gtest.h>

#include <QPainterPath>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using kit::FrameClock;

namespace {

class FrameClockTest : public testing::Test
{
protected:
    FrameClockTest()
    {
        clock.advance(100);
        root->addSublayer(layer);
        renderer.dirtyRegion();
        frameClock = std::make_unique<FrameClock>(root, [this] {
            ++frames;
            renderer.dirtyRegion();
        });
    }

    // The frame clock asks the renderer how often its animations want a frame, as a window's does.
    void useRenderersFramePace()
    {
        frameClock = std::make_unique<FrameClock>(
            root,
            [this] {
                ++frames;
                renderer.dirtyRegion();
            },
            FrameClock::defaultFrameInterval, [this] { return renderer.hasAnimationsOnScreen(); },
            [this] { return renderer.animationFrameInterval(); });
    }

    kit::TestClock clock;
    std::shared_ptr<kit::Layer> root = kit::test::makeLayer({ 0, 0, 100, 100 });
    std::shared_ptr<kit::Layer> layer = kit::test::makeLayer({ 10, 10, 20, 20 }, Qt::red);
    kit::LayerRenderer renderer { root, { 100, 100 } };
    int frames = 0;
    std::unique_ptr<FrameClock> frameClock;
};

TEST_F(FrameClockTest, QuietTreeAsksForNothing)
{
    clock.advance(10);
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(clock.pendingCount(), 0);
}

TEST_F(FrameClockTest, ChangesAskForOneFrameOnTheNextTurn)
{
    kit::Transaction::begin();
    kit::Transaction::setDisableActions(true);
    layer->setPosition({ 50, 50 });
    layer->setBackgroundColor(Qt::blue);
    root->addSublayer(kit::test::makeLayer({ 0, 0, 5, 5 }));
    kit::Transaction::commit();
    EXPECT_EQ(frames, 0);
    clock.drain();
    EXPECT_EQ(frames, 1);
    clock.advance(1);
    EXPECT_EQ(frames, 1);
}

TEST_F(FrameClockTest, AnimationTicksUntilItEnds)
{
    layer->setOpacity(0.5); // 0.25 s implicit animation
    clock.advance(1);
    // One frame on the next turn, then one per 1/60 s while the animation runs, and the last at or after
    // its end.
    EXPECT_GE(frames, 15);
    EXPECT_LE(frames, 18);
    const int settled = frames;
    clock.advance(5);
    EXPECT_EQ(frames, settled);
    EXPECT_FALSE(frameClock->isFramePending());
}

// Slow animations that ask for a longer frame interval are painted at that pace while they alone run; an
// animation that wants every frame, or a change, is painted at once.
TEST_F(FrameClockTest, AnimationsThatAskForFewerFramesArePaintedAtTheirPace)
{
    useRenderersFramePace();
    kit::Animation drift = kit::Animation::basic(QStringLiteral("opacity"));
    drift.setFromValue(0.2);
    drift.setToValue(1.0);
    drift.setDuration(100);
    drift.setPreferredFrameInterval(0.25);
    layer->addAnimation(drift, QStringLiteral("drift"));
    clock.advance(2.0);
    // One frame on the next turn, then one every 0.25 s.
    EXPECT_GE(frames, 8);
    EXPECT_LE(frames, 10);
    EXPECT_EQ(renderer.animationFrameInterval(), 0.25);

    // A change between two paced frames is painted on the next turn.
    const int before = frames;
    clock.advance(0.05);
    layer->setBackgroundColor(Qt::blue);
    clock.drain();
    EXPECT_EQ(frames, before + 1);

    // Beside an animation that wants every frame, every frame is painted.
    root->addSublayer(kit::test::makeLayer({ 50, 50, 10, 10 }, Qt::green));
    kit::Animation quick = kit::Animation::basic(QStringLiteral("opacity"));
    quick.setFromValue(0.0);
    quick.setToValue(1.0);
    quick.setDuration(1.0);
    root->sublayers().back()->addAnimation(quick, QStringLiteral("quick"));
    clock.drain();
    const int atQuick = frames;
    clock.advance(0.5);
    EXPECT_GE(frames - atQuick, 25);
    EXPECT_EQ(renderer.animationFrameInterval(), 0.0);
}

// A paced animation keeps its pace beside one that wants every frame: its layer repaints once its interval
// since it was last repainted is up, not at every frame; when the other ends, the next frame comes when the
// pace is due, not a whole interval after the other's last frame.
TEST_F(FrameClockTest, APacedAnimationKeepsItsPaceBesideOneThatWantsEveryFrame)
{
    // (uptime, dirty region) of each frame.
    std::vector<std::pair<double, QRegion>> painted;
    frameClock = std::make_unique<FrameClock>(
        root, [&] { painted.emplace_back(clock.uptime(), renderer.dirtyRegion()); },
        FrameClock::defaultFrameInterval, [this] { return renderer.hasAnimationsOnScreen(); },
        [this] { return renderer.animationFrameInterval(); });
    // Red to blue in 10 s changes the layer's colour by several levels between any two frames.
    kit::Animation shade = kit::Animation::basic(QStringLiteral("backgroundColor"));
    shade.setFromValue(QColor(Qt::red));
    shade.setToValue(QColor(Qt::blue));
    shade.setDuration(10);
    shade.setPreferredFrameInterval(0.25);
    layer->addAnimation(shade, QStringLiteral("shade"));
    auto other = kit::test::makeLayer({ 50, 50, 10, 10 }, Qt::green);
    root->addSublayer(other);
    kit::Animation quick = kit::Animation::basic(QStringLiteral("opacity"));
    quick.setFromValue(0.0);
    quick.setToValue(1.0);
    // Ends between two of the shade's paced frames.
    quick.setDuration(1.1);
    other->addAnimation(quick, QStringLiteral("quick"));
    clock.advance(2.0);

    // The shaded layer lies at (10, 70, 20, 20) on the canvas.
    const QRect shaded(10, 70, 20, 20);
    std::vector<double> shadedAt;
    for (const auto &[time, region] : painted) {
        if (region.intersects(shaded))
            shadedAt.push_back(time);
    }
    ASSERT_GE(painted.size(), 60U) << "the quick fade ran every frame";
    // The first frame, then every 0.25 s over 2 s.
    EXPECT_GE(shadedAt.size(), 8U);
    EXPECT_LE(shadedAt.size(), 10U);
    for (size_t i = 1; i < shadedAt.size(); ++i) {
        EXPECT_GE(shadedAt[i] - shadedAt[i - 1], 0.25 - FrameClock::defaultFrameInterval / 2) << i;
        EXPECT_LE(shadedAt[i] - shadedAt[i - 1], 0.25 + FrameClock::defaultFrameInterval) << i;
    }
}

// Where the renderer paces fades (the desktop clock's windows), an implicit 1 s animation that only fades
// gets a frame every 1/30 s; one that moves or reshapes, alone or beside a fade, every frame.
struct FadePaceCase
{
    const char *name;
    std::function<void(kit::Layer &)> change;
    bool paced;
};

class FadePaceTest : public FrameClockTest, public testing::WithParamInterface<FadePaceCase>
{
};

TEST_P(FadePaceTest, FadesAlonePaintAtTheFadePace)
{
    renderer.setFadeFrameInterval(FrameClock::allDayFadeFrameInterval);
    useRenderersFramePace();
    kit::Transaction::begin();
    kit::Transaction::setAnimationDuration(1.0);
    GetParam().change(*layer);
    kit::Transaction::commit();
    clock.advance(2.0);
    if (GetParam().paced) {
        EXPECT_GE(frames, 29);
        EXPECT_LE(frames, 33);
    } else {
        EXPECT_GE(frames, 58);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, FadePaceTest,
    testing::Values(FadePaceCase { "opacity", [](kit::Layer &l) { l.setOpacity(0.2); }, true },
        FadePaceCase { "colour", [](kit::Layer &l) { l.setBackgroundColor(Qt::blue); }, true },
        FadePaceCase { "crossFade",
            [](kit::Layer &l) {
                QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
                image.fill(Qt::green);
                l.setContents(image);
            },
            true },
        FadePaceCase { "move",
            [](kit::Layer &l) {
                l.setPosition({ 60, 60 });
            },
            false },
        FadePaceCase { "fadeAndMove",
            [](kit::Layer &l) {
                l.setOpacity(0.2);
                l.setPosition({ 60, 60 });
            },
            false }),
    [](const auto &info) { return std::string(info.param.name); });

// Where the renderer paces moves by the pixel, a linear 1 s animation gets a frame each time it has moved
// the drawing by a point more (and the last at its end): few for a slow move, every frame for a fast one.
TEST_F(FrameClockTest, MovesArePacedByThePointTheyMove)
{
    renderer.setPacesMovesByPixel(true);
    useRenderersFramePace();
    auto ring = std::make_shared<kit::ShapeLayer>();
    QPainterPath line;
    line.moveTo(0, 0);
    line.lineTo(200, 0);
    ring->setPath(line);
    ring->setStrokeColor(Qt::black);
    root->addSublayer(ring);
    clock.drain();
    // A hand turning about its start: the far end goes 10 points, the start stays.
    QPainterPath turned;
    turned.moveTo(0, 0);
    turned.lineTo(199.75, 10);
    struct Case
    {
        const char *name;
        std::shared_ptr<kit::Layer> target;
        const char *key;
        QVariant from, to;
        int fewest, most;
    };
    const Case cases[] = {
        { "a path's far end by 10 points", ring, "path", QVariant::fromValue(line),
            QVariant::fromValue(turned), 9, 13 },
        { "position by 10 points", layer, "position", QPointF(20, 20), QPointF(30, 20), 9, 13 },
        { "position.y by 4 points", layer, "position.y", 20.0, 24.0, 3, 7 },
        { "bounds by 6 points", layer, "bounds", QRectF(0, 0, 20, 20), QRectF(0, 0, 26, 20), 5, 9 },
        { "a stroke's end by 12 of its 200 points", ring, "strokeEnd", 0.5, 0.56, 11, 15 },
        { "position by 600 points", layer, "position", QPointF(20, 20), QPointF(620, 20), 58, 64 },
        { "opacity, no move", layer, "opacity", 0.2, 0.8, 58, 64 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        kit::Animation animation = kit::Animation::basic(QString::fromLatin1(c.key));
        animation.setFromValue(c.from);
        animation.setToValue(c.to);
        animation.setDuration(1.0);
        c.target->addAnimation(animation, QStringLiteral("move"));
        frames = 0;
        clock.advance(2.0);
        EXPECT_GE(frames, c.fewest);
        EXPECT_LE(frames, c.most);
    }
}

// An opacity animation from `from` to `to` (invalid: the layer's own value), 0.3 s, under the key "fade".
kit::Animation opacityAnimation(const QVariant &from, const QVariant &to)
{
    kit::Animation animation = kit::Animation::basic(QStringLiteral("opacity"));
    animation.setFromValue(from);
    animation.setToValue(to);
    animation.setDuration(0.3);
    return animation;
}

TEST_F(FrameClockTest, AnAnimationHoldingTheValueShownRunsNoFramesButKeepsItsTiming)
{
    bool finished = false;
    kit::Animation animation = opacityAnimation(1.0, 1.0);
    animation.setCompletion([&](bool done) { finished = done; });
    layer->addAnimation(animation, QStringLiteral("fade"));
    clock.advance(0.1);
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(layer->animationKeys(), QStringList { "fade" });
    EXPECT_FALSE(finished);
    clock.advance(1);
    EXPECT_EQ(frames, 0);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(layer->animationKeys().isEmpty());
}

TEST_F(FrameClockTest, AnAnimationThatShowsAnotherValueRunsFrames)
{
    struct Case
    {
        const char *name;
        QVariant from, to;
        bool under; // another animation of the same property, added first, under another key
        double low, high; // the opacity shown halfway
    };
    const Case cases[] = {
        { "holds another value", 0.5, 0.5, false, 0.5, 0.5 },
        { "moves to the layer's value", 0.5, QVariant(), false, 0.55, 0.95 },
        { "moves away from it", 1.0, 0.5, false, 0.55, 0.95 },
        { "holds it over another animation", 1.0, 1.0, true, 1.0, 1.0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clock.advance(5);
        frames = 0;
        if (c.under)
            layer->addAnimation(opacityAnimation(0.2, 0.2), QStringLiteral("under"));
        layer->addAnimation(opacityAnimation(c.from, c.to), QStringLiteral("fade"));
        clock.advance(0.15);
        EXPECT_GE(layer->presentation()->opacity(), c.low);
        EXPECT_LE(layer->presentation()->opacity(), c.high);
        clock.advance(1);
        EXPECT_GE(frames, 10);
    }
}

TEST_F(FrameClockTest, AHoldingAnimationShowsOnceTheLayersValueMovesAway)
{
    layer->addAnimation(opacityAnimation(1.0, 1.0), QStringLiteral("fade"));
    clock.advance(0.05);
    ASSERT_EQ(frames, 0);
    kit::Transaction::begin();
    kit::Transaction::setDisableActions(true);
    layer->setOpacity(0.2);
    kit::Transaction::commit();
    clock.advance(0.05);
    // It holds 1 over the new value until it ends, as it would have from the start.
    EXPECT_DOUBLE_EQ(layer->presentation()->opacity(), 1);
    clock.advance(1);
    EXPECT_GE(frames, 10);
    EXPECT_DOUBLE_EQ(layer->presentation()->opacity(), 0.2);
}

TEST(FrameClockOnScreenTest, AnimationsNobodySeesRunNoFrames)
{
    kit::TestClock clock;
    clock.advance(100);
    auto root = kit::test::makeLayer({ 0, 0, 100, 100 });
    auto group = kit::test::makeLayer({ 0, 0, 50, 50 });
    auto dot = kit::test::makeLayer({ 10, 10, 5, 5 }, Qt::red);
    group->addSublayer(dot);
    root->addSublayer(group);
    kit::LayerRenderer renderer { root, { 100, 100 } };
    renderer.dirtyRegion(); // on screen: changes animate from now on
    int frames = 0;
    FrameClock frameClock(root, [&] {
        ++frames;
        renderer.dirtyRegion();
    }, FrameClock::defaultFrameInterval, [&] { return renderer.hasAnimationsOnScreen(); });

    kit::test::quietly([&] { group->setHidden(true); });
    clock.advance(0.1);
    frames = 0;
    dot->setOpacity(0.3); // a 0.25 s implicit animation, under a hidden layer
    ASSERT_TRUE(dot->animation(QStringLiteral("opacity")));
    clock.advance(1);
    EXPECT_LE(frames, 2) << "a frame for the change and one for the end of the animation, none between";

    kit::test::quietly([&] { group->setHidden(false); });
    clock.advance(0.1);
    frames = 0;
    dot->setOpacity(1);
    clock.advance(1);
    EXPECT_GE(frames, 15) << "seen, it runs a frame per interval";
}

TEST_F(FrameClockTest, ARequestedNextFrameComesOneIntervalLater)
{
    frameClock->requestNextFrame();
    clock.advance(FrameClock::defaultFrameInterval / 2);
    EXPECT_EQ(frames, 0);
    clock.advance(FrameClock::defaultFrameInterval);
    EXPECT_EQ(frames, 1);
    clock.advance(1);
    EXPECT_EQ(frames, 1);
}

// An animation that leaves rest from the value on screen changes no pixel at once: its first frame comes a
// frame interval later (or at the fade pace, where the window has a slower one), once it has moved. A
// change made with it, or after it, still draws on the next turn.
TEST_F(FrameClockTest, AnAnimationFromTheShownValueAsksForItsFirstFrameAFrameLater)
{
    for (const double fadePace : { 0.0, FrameClock::allDayFadeFrameInterval }) {
        SCOPED_TRACE(fadePace);
        frameClock->setFadeFrameInterval(fadePace);
        const int before = frames;
        layer->setBackgroundColor(layer->backgroundColor() == QColor(Qt::blue) ? Qt::red : Qt::blue);
        clock.drain();
        EXPECT_EQ(frames, before) << "nothing has changed on screen yet";
        EXPECT_TRUE(frameClock->isFramePending());
        const double wait = std::max(fadePace, FrameClock::defaultFrameInterval);
        clock.advance(wait - 0.002);
        EXPECT_EQ(frames, before);
        clock.advance(0.002);
        EXPECT_EQ(frames, before + 1);
        clock.advance(1);
    }

    const auto changeAtOnce = [&] {
        kit::Transaction::begin();
        kit::Transaction::setDisableActions(true);
        root->setBackgroundColor(Qt::gray);
        kit::Transaction::commit();
    };
    for (const bool changeFirst : { false, true }) {
        SCOPED_TRACE(changeFirst ? "change, then animation" : "animation, then change");
        const int before = frames;
        if (changeFirst)
            changeAtOnce();
        layer->setOpacity(layer->opacity() == 1 ? 0.5 : 1);
        if (!changeFirst)
            changeAtOnce();
        clock.drain();
        EXPECT_EQ(frames, before + 1) << "the change draws on the next turn";
        clock.advance(1);
        root->setBackgroundColor(QColor());
        clock.advance(1);
    }
}

} // namespace

// A frame that paints its changes itself: what its painting changes is drawn by the next frame, one frame
// interval later; what the frame changes outside its painting (layout, say) belongs to it.
TEST(FrameClockPaintingTest, ChangesMadeWhilePaintingWaitForTheNextFrame)
{
    kit::TestClock clock;
    clock.advance(100);
    auto root = kit::test::makeLayer({ 0, 0, 100, 100 });
    auto layer = kit::test::makeLayer({ 10, 10, 20, 20 }, Qt::red);
    root->addSublayer(layer);
    kit::LayerRenderer renderer { root, { 100, 100 } };
    renderer.dirtyRegion();
    const auto change = [&](QColor color) {
        kit::Transaction::begin();
        kit::Transaction::setDisableActions(true);
        layer->setBackgroundColor(color);
        kit::Transaction::commit();
    };
    std::vector<double> frameTimes;
    std::unique_ptr<FrameClock> frameClock;
    bool changeWhilePainting = true;
    frameClock = std::make_unique<FrameClock>(root, [&] {
        frameTimes.push_back(clock.uptime());
        change(Qt::green);
        renderer.dirtyRegion();
        frameClock->frameWillPaint();
        if (std::exchange(changeWhilePainting, false))
            change(Qt::yellow);
        frameClock->frameDidPaint();
    });

    change(Qt::blue);
    clock.drain();
    ASSERT_EQ(frameTimes.size(), 1u);
    EXPECT_TRUE(frameClock->isFramePending()) << "the change made while painting";
    clock.advance(FrameClock::defaultFrameInterval / 2);
    EXPECT_EQ(frameTimes.size(), 1u) << "waits a frame interval";
    clock.advance(FrameClock::defaultFrameInterval);
    ASSERT_EQ(frameTimes.size(), 2u);
    EXPECT_NEAR(frameTimes[1] - frameTimes[0], FrameClock::defaultFrameInterval, 0.002);
    clock.advance(1);
    EXPECT_EQ(frameTimes.size(), 2u) << "a change outside the painting asks for nothing more";
    EXPECT_FALSE(frameClock->isFramePending());
}
