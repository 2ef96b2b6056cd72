/*
 * Checks what a layer's presentation() shows while animations run on it, and that the layer's own
 * values return once they are over. Each test builds an Animation, adds it to a layer under a key,
 * moves a test clock forward by hand and compares the presented value with a figure worked out for
 * that instant. Completions and removals are driven by the same clock, so nothing waits in real
 * time. The fixture's layer and clock are shared by the steps of one test, and the order of adding
 * and advancing decides every result.
 */
#include "kit/graphics/animation.h"

#include "kit/graphics/layer.h"
#include "kit/graphics/shape_layer.h"
#include "kit/graphics/transform3d.h"
#include "kit/test_clock.h"

#include <QPainterPath>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using kit::Animation;
using kit::Layer;
using kit::TimingFunction;

namespace {

class AnimationTest : public testing::Test
{
protected:
    // This runs before any test body, so `elapsed` 0 means this later instant and not the clock's
    // own start.
    AnimationTest() { clock.advance(100); }

    // The opacity on screen `t` seconds after the animation was added.
    double opacityAt(double t)
    {
        // The clock takes a step while `t` counts from the start, so going from 0.5 to 1.5
        // advances by 1. Calls must therefore use times that do not go down, and a direct
        // clock.advance() in a test is not counted in `elapsed`.
        clock.advance(t - elapsed);
        elapsed = t;
        return layer->presentation()->opacity();
    }

    // Declared before the layer, so it is destroyed after it and is still there when the layer
    // cancels its scheduled finishes.
    kit::TestClock clock;
    double elapsed = 0;
    std::shared_ptr<Layer> layer = std::make_shared<Layer>();
};

Animation opacityAnimation(double from, double to, double duration)
{
    Animation animation = Animation::basic("opacity");
    animation.setFromValue(from);
    animation.setToValue(to);
    animation.setDuration(duration);
    return animation;
}

TEST_F(AnimationTest, BasicBlendsOverItsDurationThenSnapsBackToTheModel)
{
    layer->setOpacity(0.9);
    layer->addAnimation(opacityAnimation(0, 1, 2), "fade");
    EXPECT_DOUBLE_EQ(opacityAt(0), 0);
    EXPECT_DOUBLE_EQ(opacityAt(0.5), 0.25);
    EXPECT_DOUBLE_EQ(opacityAt(1.5), 0.75);
    // The end instant no longer belongs to the animation: at exactly 2 s the model's 0.9 shows,
    // not the end value 1.
    EXPECT_DOUBLE_EQ(opacityAt(2), 0.9);
    EXPECT_TRUE(layer->animationKeys().isEmpty());
    EXPECT_EQ(layer->opacity(), 0.9);
}

TEST_F(AnimationTest, MissingEndsComeFromTheValueUnderneath)
{
    layer->setOpacity(0.2);
    Animation toOnly = Animation::basic("opacity");
    toOnly.setToValue(1.0);
    toOnly.setDuration(1);
    layer->addAnimation(toOnly, "a");
    // The missing start is the layer's own 0.2, so halfway is 0.2 + 0.5 * 0.8 = 0.6.
    EXPECT_DOUBLE_EQ(opacityAt(0.5), 0.6);

    Animation byOnly = Animation::basic("position.y");
    byOnly.setByValue(10.0);
    byOnly.setDuration(1);
    layer->setPosition({ 3, 5 });
    layer->addAnimation(byOnly, "b");
    // With only a by value the blend runs from the model's y of 5 to 5 + 10 = 15. It has just
    // begun here, and half a second later it is at 10. The key path names y alone, so x stays 3.
    EXPECT_EQ(layer->presentation()->position(), QPointF(3, 5));
    clock.advance(0.5);
    EXPECT_EQ(layer->presentation()->position(), QPointF(3, 10));
}

TEST_F(AnimationTest, TimingFunctionPacesTheBlend)
{
    Animation animation = opacityAnimation(0, 1, 1);
    animation.setTimingFunction(TimingFunction(TimingFunction::Name::easeIn));
    layer->addAnimation(animation, "fade");
    // A linear blend would give 0.5 here; easing in lags behind it. The expected value is rounded
    // to four decimals, hence the tolerance.
    EXPECT_NEAR(opacityAt(0.5), 0.3154, 1e-4);
}

TEST_F(AnimationTest, KeyframesFollowKeyTimes)
{
    Animation flash = Animation::keyframe("opacity");
    flash.setValues({ 0.0, 1.0, 0.0 });
    flash.setKeyTimes({ 0, 0.4, 1 });
    flash.setDuration(1);
    layer->addAnimation(flash, "flash");
    // Each pair of values blends over its own stretch of time: 0.2 is halfway through 0 to 0.4,
    // and 0.7 is halfway through 0.4 to 1, so both give 0.5.
    EXPECT_NEAR(opacityAt(0.2), 0.5, 1e-9);
    EXPECT_NEAR(opacityAt(0.4), 1, 1e-9);
    EXPECT_NEAR(opacityAt(0.7), 0.5, 1e-9);
}

TEST_F(AnimationTest, KeyframesWithoutKeyTimesAreEvenAndBooleansStep)
{
    Animation steps = Animation::keyframe("opacity");
    steps.setValues({ 0.0, 0.5, 1.0 });
    steps.setDuration(1);
    layer->addAnimation(steps, "steps");
    Animation blink = Animation::keyframe("hidden");
    blink.setValues({ false, true, false });
    blink.setDuration(1);
    layer->addAnimation(blink, "blink");
    // Three values make two equal legs of 0.5 s. Both instants lie in the middle of a leg, where
    // the opacity is blended but the boolean still holds the value its leg began with: false at
    // 0.25, true at 0.75.
    EXPECT_DOUBLE_EQ(opacityAt(0.25), 0.25);
    EXPECT_FALSE(layer->presentation()->isHidden());
    EXPECT_DOUBLE_EQ(opacityAt(0.75), 0.75);
    EXPECT_TRUE(layer->presentation()->isHidden());
}

TEST_F(AnimationTest, GroupChildrenBeginRelativeToTheGroup)
{
    // Two legs on one time line: 0…10 in the first 0.3 s, then 10…20 from 0.3 s.
    Animation first = Animation::basic("position.y");
    first.setFromValue(0.0);
    first.setToValue(10.0);
    first.setDuration(0.3);
    Animation second = Animation::basic("position.y");
    second.setFromValue(10.0);
    second.setToValue(20.0);
    second.setDuration(0.3);
    // Inside a group this counts from the start of the group, unlike the begin time of an
    // animation added directly to a layer, which is a clock time.
    second.setBeginTime(0.3);
    Animation group = Animation::group({ first, second });
    group.setDuration(0.6);
    layer->setPosition({ 0, 99 });
    layer->addAnimation(group, "wrap");

    const auto yAt = [&](double t) {
        // Called only to move the clock; the opacity it returns is not used.
        opacityAt(t);
        return layer->presentation()->position().y();
    };
    EXPECT_NEAR(yAt(0.15), 5, 1e-9);
    // The first leg ended at 0.3 and has let go of the value, so the second decides it: 0.15 of
    // its 0.3 s have passed, giving 15. At 0.6 the whole group is over and the model's 99 returns.
    EXPECT_NEAR(yAt(0.45), 15, 1e-9);
    EXPECT_NEAR(yAt(0.6), 99, 1e-9);
}

TEST_F(AnimationTest, AbsoluteBeginTimeWaits)
{
    Animation later = opacityAnimation(0, 1, 1);
    later.setBeginTime(clock.uptime() + 0.5);
    layer->setOpacity(0.3);
    layer->addAnimation(later, "later");
    EXPECT_DOUBLE_EQ(opacityAt(0.25), 0.3);
    // The blend began at 0.5 s, so at 1.0 s it is only half done. Before its begin the model's 0.3
    // shows.
    EXPECT_DOUBLE_EQ(opacityAt(1.0), 0.5);
}

// `before` and `after` are the opacities expected ahead of the begin time and past the end. In the
// cases below 0.5 is the model's value, while 0.2 and 0.8 are the animation's own ends.
struct FillCase
{
    const char *name;
    Animation::FillMode mode;
    double before;
    double after;
};

class AnimationFillTest : public AnimationTest, public testing::WithParamInterface<FillCase>
{
};

TEST_P(AnimationFillTest, ShowsItsEndsOutsideItsActiveTime)
{
    Animation animation = opacityAnimation(0.2, 0.8, 1);
    animation.setBeginTime(clock.uptime() + 1);
    animation.setFillMode(GetParam().mode);
    // The animation runs from 1 s to 2 s and is read at 3 s. It has to stay on the layer past its
    // end for a forward fill to hold 0.8, which is why its key is still listed.
    animation.setRemovedOnCompletion(false);
    layer->setOpacity(0.5);
    layer->addAnimation(animation, "fill");
    EXPECT_DOUBLE_EQ(opacityAt(0.5), GetParam().before);
    EXPECT_DOUBLE_EQ(opacityAt(3), GetParam().after);
    EXPECT_EQ(layer->animationKeys(), QStringList { "fill" });
}

INSTANTIATE_TEST_SUITE_P(Modes, AnimationFillTest,
    testing::Values(FillCase { "removed", Animation::FillMode::removed, 0.5, 0.5 },
        FillCase { "forwards", Animation::FillMode::forwards, 0.5, 0.8 },
        FillCase { "backwards", Animation::FillMode::backwards, 0.2, 0.5 },
        FillCase { "both", Animation::FillMode::both, 0.2, 0.8 }),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(AnimationTest, AutoreversingRepeats)
{
    Animation pulse = opacityAnimation(0, 1, 1);
    pulse.setAutoreverses(true);
    pulse.setRepeatCount(Animation::infinity);
    layer->addAnimation(pulse, "pulse");
    EXPECT_DOUBLE_EQ(opacityAt(0.25), 0.25);
    // A cycle is 1 s forward and 1 s back. 1.25 s is a quarter into the way back, so 0.75; 10.5 s
    // is five full cycles plus 0.5 s, so 0.5.
    EXPECT_DOUBLE_EQ(opacityAt(1.25), 0.75);
    EXPECT_DOUBLE_EQ(opacityAt(10.5), 0.5);
    EXPECT_TRUE(layer->hasAnimationsInFlight(clock.uptime() + 1000));
}

TEST_F(AnimationTest, SpringOvershootsAndSettles)
{
    layer->setPosition({ 100, 0 });
    Animation spring = Animation::spring("position.x", 0.3, 0.5);
    spring.setFromValue(0.0);
    spring.setToValue(100.0);
    layer->addAnimation(spring, "spring");
    double peak = 0;
    // The duration comes from the spring itself. Stopping short of it means the last reading is
    // still the spring's own value; past the end the model's 100 would show and prove nothing
    // about coming to rest.
    for (int i = 1; i * 0.01 < spring.duration(); ++i) {
        clock.advance(0.01);
        peak = std::max(peak, layer->presentation()->position().x());
    }
    EXPECT_GT(peak, 110);
    EXPECT_LT(spring.settlingDuration(), 2.0);
    // At its end it has come to rest.
    EXPECT_NEAR(layer->presentation()->position().x(), 100, 0.5);

    Animation critical = Animation::spring("position.x", 0.3, 1.0);
    critical.setFromValue(0.0);
    critical.setToValue(100.0);
    // Reusing the key replaces the first spring, so only this one moves position.x. With 1.0 in
    // place of 0.5 it must not pass its target; the 1e-9 allows for rounding.
    layer->addAnimation(critical, "spring");
    for (int i = 0; i < 50; ++i) {
        clock.advance(0.01);
        EXPECT_LE(layer->presentation()->position().x(), 100.0 + 1e-9);
    }
}

TEST_F(AnimationTest, PathsBlendPointByPoint)
{
    auto shape = std::make_shared<kit::ShapeLayer>();
    QPainterPath from, to;
    from.moveTo(0, 0);
    from.lineTo(10, 0);
    to.moveTo(0, 10);
    to.lineTo(30, 10);
    Animation animation = Animation::basic("path");
    animation.setFromValue(QVariant::fromValue(from));
    animation.setToValue(QVariant::fromValue(to));
    animation.setDuration(1);
    shape->addAnimation(animation, "path");
    clock.advance(0.5);
    const QPainterPath half = shape->presentation()->path();
    ASSERT_EQ(half.elementCount(), 2);
    // Elements are matched by index: (0, 0) and (0, 10) meet at (0, 5), (10, 0) and (30, 10) at
    // (20, 5).
    EXPECT_EQ(QPointF(half.elementAt(0)), QPointF(0, 5));
    EXPECT_EQ(QPointF(half.elementAt(1)), QPointF(20, 5));
}

TEST_F(AnimationTest, CompletionsRunInOrderOfEndAndReportReplacement)
{
    QStringList events;
    const auto record = [&events](QString name) {
        // The name is copied because the handler outlives this call; `events` is held by reference
        // and must outlive the clock's advance.
        return [&events, name](bool finished) { events.append(name + (finished ? " done" : " cut")); };
    };
    auto other = std::make_shared<Layer>();
    Animation slow = opacityAnimation(0, 1, 0.5);
    slow.setCompletion(record("slow"));
    Animation fast = opacityAnimation(0, 1, 0.2);
    fast.setCompletion(record("fast"));
    Animation sameEnd = opacityAnimation(0, 1, 0.2);
    sameEnd.setCompletion(record("sameEnd"));
    Animation replaced = opacityAnimation(0, 1, 1);
    replaced.setCompletion(record("replaced"));

    layer->addAnimation(slow, "a");
    other->addAnimation(fast, "b");
    layer->addAnimation(sameEnd, "c");
    other->addAnimation(replaced, "d");
    other->addAnimation(opacityAnimation(0, 1, 0.1), "d");
    clock.advance(1);
    // The replaced animation reports before the clock moves. One advance then passes all the other
    // ends, which report by end time and not by order of adding: 0.2 before 0.5, with the tie at
    // 0.2 settled by which was added first, even across layers. The 0.1 s replacement has no
    // completion and leaves no entry.
    EXPECT_EQ(events, (QStringList { "replaced cut", "fast done", "sameEnd done", "slow done" }));
}

// A layer destroyed while another clock is current cannot cancel its scheduled finish there. The finish
// must then find the layer gone, not finish whatever layer lives at its address by then.
TEST_F(AnimationTest, AScheduledFinishOutlivingItsLayerDoesNothing)
{
    QStringList events;
    Animation first = opacityAnimation(0, 1, 0.5);
    first.setCompletion([&events](bool) { events.append("first"); });
    layer->addAnimation(first, "a");
    {
        kit::TestClock elsewhere;
        layer.reset();
    }
    // Same size, freed just now: the allocator most likely hands the same memory to the new layer.
    layer = std::make_shared<Layer>();
    Animation second = opacityAnimation(0, 1, 10);
    second.setCompletion([&events](bool) { events.append("second"); });
    layer->addAnimation(second, "a");

    clock.advance(1);
    // The first animation's end at 0.5 s has passed and the second's at 10 s has not, so an entry
    // here could only come from the stale finish. The destroyed layer's completion is not called
    // either.
    EXPECT_TRUE(events.isEmpty()) << events.join(", ").toStdString();
    EXPECT_EQ(layer->animationKeys(), QStringList { "a" });
    clock.advance(10);
    EXPECT_EQ(events, QStringList { "second" });
}

TEST_F(AnimationTest, RemovalSnapsBackAndReportsUnfinished)
{
    // Starts as true so that a completion that never runs fails the check below. The later check
    // would catch a second call reporting true at the original end.
    bool finished = true;
    Animation animation = opacityAnimation(0, 0.5, 1);
    animation.setCompletion([&finished](bool f) { finished = f; });
    layer->addAnimation(animation, "fade");
    EXPECT_DOUBLE_EQ(opacityAt(0.5), 0.25);
    layer->removeAnimation("fade");
    EXPECT_DOUBLE_EQ(layer->presentation()->opacity(), 1);
    EXPECT_FALSE(finished);
    // The scheduled end of the removed animation does nothing.
    clock.advance(2);
    EXPECT_FALSE(finished);
}

TEST_F(AnimationTest, AddedAnimationKeepsItsResolvedBeginTime)
{
    layer->addAnimation(opacityAnimation(0, 1, 1), "fade");
    const auto added = layer->animation("fade");
    ASSERT_TRUE(added);
    // No begin time was set, so the layer's copy carries the clock time at which it was added.
    EXPECT_DOUBLE_EQ(added->beginTime(), clock.uptime());
    EXPECT_FALSE(layer->animation("other"));
}

TEST_F(AnimationTest, NonFiniteValuesLeaveTheValueUnderneath)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    layer->setBounds({ 0, 0, 10, 20 });
    layer->setPosition({ 5, 5 });
    layer->setOpacity(0.5);
    layer->setShadowRadius(4);
    struct Case
    {
        const char *name;
        const char *keyPath;
        QVariant from;
        QVariant to;
    };
    // The starting values are all finite. In the overflow case both ends are, but their difference
    // of 2e308 is beyond the range of a double, so the model's radius of 4 must show.
    const QList<Case> cases {
        { "NaN opacity", "opacity", 0.0, nan },
        { "infinite bounds", "bounds", QRectF(0, 0, 1, 1), QRectF(0, 0, inf, 1) },
        { "NaN component", "position.x", 0.0, nan },
        { "a blend that overflows", "shadowRadius", -1e308, 1e308 },
        { "infinite transform", "transform", QVariant::fromValue(kit::Transform3D()),
            QVariant::fromValue(kit::Transform3D::translation(inf, 0)) },
    };
    for (const Case &c : cases) {
        Animation animation = Animation::basic(c.keyPath);
        animation.setFromValue(c.from);
        animation.setToValue(c.to);
        animation.setDuration(10);
        // Each case has its own key, so all five run together, each on a different property.
        layer->addAnimation(animation, c.name);
    }
    // Halfway through the 10 s, so the model values seen below are not merely those left after the
    // animations ended.
    clock.advance(5);
    const auto shown = layer->presentation();
    EXPECT_EQ(shown->opacity(), 0.5);
    EXPECT_EQ(shown->bounds(), QRectF(0, 0, 10, 20));
    EXPECT_EQ(shown->position(), QPointF(5, 5));
    EXPECT_EQ(shown->shadowRadius(), 4);
    EXPECT_TRUE(shown->transform().isIdentity());
}

} // namespace
