#include "kit/graphics/frame_clock.h"

#include "graphics_test_support.h"
#include "kit/graphics/layer_renderer.h"
#include "kit/graphics/transaction.h"
#include "kit/test_clock.h"

#include <gtest/gtest.h>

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

} // namespace
