/*
 * Checks when a property change on a layer becomes an animation and how transactions steer that.
 * The fixture shows a small layer tree, a setter then records an animation under the property's
 * key, and presentation() gives the value at the test clock's current time. Transactions are
 * static state shared by the tests, so each begin() needs its commit(), and settings must come
 * before the changes they are to affect.
 */
#include "kit/graphics/transaction.h"

#include "graphics_test_support.h"
#include "kit/graphics/layer.h"
#include "kit/graphics/shape_layer.h"
#include "kit/test_clock.h"

#include <gtest/gtest.h>

using kit::Animation;
using kit::Layer;
using kit::TimingFunction;
using kit::Transaction;

namespace {

// A tree that a window has shown, so that changes to it animate implicitly.
class ImplicitActionTest : public testing::Test
{
protected:
    // The layer joins the tree before the tree is shown, because a layer that has not been shown
    // takes new values at once and would record no animation.
    ImplicitActionTest()
    {
        clock.advance(100);
        root->addSublayer(layer);
        kit::test::showOnScreen(root);
    }
    // An open transaction would carry its settings into the next test, so each test must end at
    // depth 0.
    ~ImplicitActionTest() override { EXPECT_EQ(Transaction::depth(), 0); }

    // Declared first, so the clock exists before the layers are made and is destroyed after the
    // fixture lets go of them.
    kit::TestClock clock;
    std::shared_ptr<Layer> root = kit::test::makeLayer({ 0, 0, 100, 100 });
    std::shared_ptr<Layer> layer = kit::test::makeLayer({ 10, 10, 20, 20 }, Qt::red);
};

TEST_F(ImplicitActionTest, ChangeOutsideATransactionAnimatesFromTheValueOnScreen)
{
    layer->setOpacity(0.2);
    ASSERT_EQ(layer->animationKeys(), QStringList { "opacity" });
    const Animation animation = *layer->animation("opacity");
    EXPECT_EQ(animation.duration(), 0.25);
    EXPECT_EQ(animation.timingFunction(), TimingFunction(TimingFunction::Name::defaultCurve));
    // No time has passed, so the presentation still has the old 1.0 although the layer was set to
    // 0.2.
    EXPECT_EQ(layer->presentation()->opacity(), 1.0);
    clock.advance(0.25);
    EXPECT_EQ(layer->presentation()->opacity(), 0.2);
    EXPECT_TRUE(layer->animationKeys().isEmpty());
}

TEST_F(ImplicitActionTest, DisabledTransactionChangesAtOnce)
{
    Transaction::begin();
    Transaction::setDisableActions(true);
    layer->setOpacity(0.2);
    layer->setPosition({ 50, 50 });
    Transaction::commit();
    EXPECT_TRUE(layer->animationKeys().isEmpty());
    EXPECT_EQ(layer->presentation()->opacity(), 0.2);
}

TEST_F(ImplicitActionTest, TimedTransactionLendsItsDurationAndTiming)
{
    Transaction::begin();
    Transaction::setAnimationDuration(0.3);
    Transaction::setAnimationTimingFunction(TimingFunction(TimingFunction::Name::easeOut));
    layer->setPosition({ 70, 20 });
    Transaction::commit();
    const Animation animation = *layer->animation("position");
    EXPECT_EQ(animation.duration(), 0.3);
    EXPECT_EQ(animation.timingFunction(), TimingFunction(TimingFunction::Name::easeOut));
    // Half of the 0.3 s duration. The layer starts at its frame's centre, x = 10 + 20 / 2 = 20,
    // and travels 50 to x = 70; ease-out at 0.5 is about 0.6847, so x is about 54.2.
    clock.advance(0.15);
    const qreal x = layer->presentation()->position().x();
    EXPECT_NEAR(x, 20 + 50 * TimingFunction(TimingFunction::Name::easeOut).valueAt(0.5), 1e-9);
}

TEST_F(ImplicitActionTest, NestedTransactionsInheritAndOverride)
{
    Transaction::begin();
    Transaction::setAnimationDuration(1.0);
    Transaction::begin();
    EXPECT_EQ(Transaction::animationDuration(), 1.0);
    // Set on the inner transaction only: opacity changes without an animation, and after the inner
    // commit the outer one still animates cornerRadius over its own 1.0 s.
    Transaction::setDisableActions(true);
    layer->setOpacity(0.5);
    Transaction::commit();
    EXPECT_FALSE(Transaction::disableActions());
    layer->setCornerRadius(4);
    Transaction::commit();
    EXPECT_FALSE(layer->animation("opacity"));
    ASSERT_TRUE(layer->animation("cornerRadius"));
    EXPECT_EQ(layer->animation("cornerRadius")->duration(), 1.0);
}

TEST_F(ImplicitActionTest, ZeroDurationAndActionsTurnAnimationOff)
{
    Transaction::begin();
    Transaction::setAnimationDuration(0);
    layer->setOpacity(0.5);
    Transaction::commit();
    EXPECT_TRUE(layer->animationKeys().isEmpty());

    // A key mapped to nullopt stops the animation of that property alone, so backgroundColor still
    // animates.
    layer->setActions({ { "opacity", std::nullopt } });
    layer->setOpacity(0.1);
    layer->setBackgroundColor(Qt::blue);
    EXPECT_EQ(layer->animationKeys(), QStringList { "backgroundColor" });
}

TEST_F(ImplicitActionTest, FrameAnimatesPositionAndBoundsButNotHidden)
{
    // The centre moves from (20, 20) to (20, 15) and the size from 20x20 to 40x30, so both keys
    // appear.
    layer->setFrame({ 0, 0, 40, 30 });
    layer->setHidden(true);
    EXPECT_EQ(layer->animationKeys(), (QStringList { "bounds", "position" }));
}

TEST_F(ImplicitActionTest, ShapeKeysAnimate)
{
    auto shape = std::make_shared<kit::ShapeLayer>();
    root->addSublayer(shape);
    shape->setStrokeEnd(0.5);
    EXPECT_TRUE(shape->animationKeys().isEmpty()) << "a layer not yet on screen takes values at once";
    kit::test::showOnScreen(root);
    shape->setStrokeEnd(1);
    shape->setFillColor(Qt::green);
    // The line cap takes its new value without an animation, so it adds no key to the two before
    // it.
    shape->setLineCap(kit::ShapeLayer::LineCap::round);
    EXPECT_EQ(shape->animationKeys(), (QStringList { "strokeEnd", "fillColor" }));
}

TEST_F(ImplicitActionTest, ContentsCrossFade)
{
    QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::blue);
    layer->setContents(image);
    EXPECT_EQ(layer->animationKeys(), QStringList { "contents" });
}

TEST_F(ImplicitActionTest, CompletionBlockWaitsForTheTransactionsAnimations)
{
    int calls = 0;
    Transaction::begin();
    Transaction::setAnimationDuration(0.5);
    Transaction::setCompletionBlock([&calls] { ++calls; });
    layer->setOpacity(0.3);
    Transaction::begin();
    Transaction::setAnimationDuration(1.0);
    // The outer block also waits for this nested change: at 0.5 s the opacity has finished but the
    // radius has not, and only at 1.0 s does the count reach 1.
    layer->setCornerRadius(2);
    Transaction::commit();
    Transaction::commit();
    EXPECT_EQ(calls, 0);
    clock.advance(0.5);
    EXPECT_EQ(calls, 0);
    clock.advance(0.5);
    EXPECT_EQ(calls, 1);

    Transaction::begin();
    Transaction::setCompletionBlock([&calls] { ++calls; });
    // With actions disabled there is no animation to wait for, so the block has run by the time
    // commit() returns, without the clock moving.
    Transaction::setDisableActions(true);
    layer->setOpacity(1);
    Transaction::commit();
    EXPECT_EQ(calls, 2);
}

TEST_F(ImplicitActionTest, SettingsWithoutBeginHoldUntilTheNextTurn)
{
    Transaction::setDisableActions(true);
    EXPECT_EQ(Transaction::depth(), 1);
    layer->setOpacity(0.5);
    // Ends the transaction that the bare setting opened. Without this the next opacity change
    // would still be unanimated and the fixture would find depth 1.
    clock.drain();
    EXPECT_EQ(Transaction::depth(), 0);
    layer->setOpacity(0.7);
    EXPECT_EQ(layer->animationKeys(), QStringList { "opacity" });
}

TEST_F(ImplicitActionTest, CommitWithoutBeginIsIgnored)
{
    // An unmatched commit must leave the depth at 0, not take it below.
    Transaction::commit();
    EXPECT_EQ(Transaction::depth(), 0);
}

} // namespace
