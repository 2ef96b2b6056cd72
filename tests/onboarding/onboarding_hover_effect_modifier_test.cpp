/*
 * Drives a hover effect on a plain widget with synthetic enter and leave events and a test clock,
 * and reads the scale, glow and hover state it reports at chosen moments. An enabled effect eases
 * up to its full scale and glow and back to rest, while a disabled one stays at rest. Disabling in
 * mid-hover clears the visible effect at once but the hover state only at the next pointer event,
 * and reduced motion jumps straight to the end values.
 */
#include "onboarding/onboarding_hover_effect_modifier.h"

#include "kit/test_clock.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QEvent>
#include <QWidget>

namespace {

const QColor glow = QColor::fromRgbF(1, 1, 1, 0.12f);

struct Fixture
{
    // The modifier receives the button's address, so the button must be declared before it; the
    // clock comes first so that it exists before the effect and outlives the button.
    explicit Fixture(bool enabled, bool reduceMotion = false)
        : hover(new OnboardingHoverEffectModifier(&button, enabled, 1.02, glow, 12, reduceMotion))
    {
        button.resize(120, 40);
    }

    void enter()
    {
        // sendEvent delivers synchronously, so the state can be read as soon as this returns, with
        // no real pointer or event loop.
        QEnterEvent event(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
        QApplication::sendEvent(&button, &event);
    }
    void leave()
    {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(&button, &event);
    }

    kit::TestClock clock;
    QWidget button;
    OnboardingHoverEffectModifier *hover;
};

TEST(OnboardingHoverEffect, EnabledControlGrowsAndGlowsOverAnEaseOutOfFifteenHundredths)
{
    Fixture f(true);
    EXPECT_FALSE(f.hover->isHovered());
    EXPECT_EQ(f.hover->currentScale(), 1.0);
    EXPECT_EQ(f.hover->currentGlowColor().alpha(), 0);

    f.enter();
    EXPECT_TRUE(f.hover->isHovered());
    EXPECT_TRUE(f.hover->isAnimating());
    // 0.05 s is a third of the 0.15 s animation. Linear growth would have reached 1 + 0.02 / 3,
    // about 1.0067, so the eased scale must lie above that and still below 1.02.
    f.clock.advance(0.05);
    const qreal partway = f.hover->currentScale();
    EXPECT_GT(partway, 1.0);
    EXPECT_LT(partway, 1.02);
    // Ease-out: more than a third of the way after a third of the time.
    EXPECT_GT(partway - 1, 0.02 / 3);

    // Brings the total to 0.25 s, past the end of the animation.
    f.clock.advance(0.2);
    EXPECT_FALSE(f.hover->isAnimating());
    EXPECT_DOUBLE_EQ(f.hover->currentScale(), 1.02);
    EXPECT_DOUBLE_EQ(f.hover->currentGlowRadius(), 12);
    EXPECT_EQ(f.hover->currentGlowColor(), glow);

    f.leave();
    EXPECT_FALSE(f.hover->isHovered());
    f.clock.advance(0.2);
    // Compared exactly: at rest no trace of the growth may remain.
    EXPECT_EQ(f.hover->currentScale(), 1.0);
    EXPECT_EQ(f.hover->currentGlowRadius(), 0.0);
    EXPECT_EQ(f.hover->currentGlowColor().alpha(), 0);
}

TEST(OnboardingHoverEffect, DisabledControlNeitherGrowsNorGlowsUnderThePointer)
{
    Fixture f(false);
    f.enter();
    EXPECT_FALSE(f.hover->isHovered());
    f.clock.advance(0.2);
    EXPECT_EQ(f.hover->currentScale(), 1.0);
    EXPECT_EQ(f.hover->currentGlowColor().alpha(), 0);
}

TEST(OnboardingHoverEffect, DisablingWhileHoveredDropsTheEffectAtOnceAndTheStateAtTheNextPointerEvent)
{
    Fixture f(true);
    f.enter();
    f.clock.advance(0.2);
    ASSERT_DOUBLE_EQ(f.hover->currentScale(), 1.02);

    f.hover->setEnabled(false);
    EXPECT_EQ(f.hover->currentScale(), 1.0);
    EXPECT_EQ(f.hover->currentGlowRadius(), 0.0);
    EXPECT_FALSE(f.hover->isAnimating());
    EXPECT_TRUE(f.hover->isHovered()) << "the state follows the pointer, not the switch";

    // Any pointer event while disabled clears the state.
    f.enter();
    EXPECT_FALSE(f.hover->isHovered());
    f.hover->setEnabled(true);
    // Enabling again doesn't bring the growth back, because the enter event above already cleared
    // the hover state.
    EXPECT_EQ(f.hover->currentScale(), 1.0);
}

TEST(OnboardingHoverEffect, ReduceMotionJumpsWithoutAnimating)
{
    Fixture f(true, true);
    f.enter();
    EXPECT_FALSE(f.hover->isAnimating());
    EXPECT_DOUBLE_EQ(f.hover->currentScale(), 1.02);
    EXPECT_EQ(f.hover->currentGlowColor(), glow);
    f.leave();
    EXPECT_EQ(f.hover->currentScale(), 1.0);
    EXPECT_FALSE(f.hover->isAnimating());
}

TEST(OnboardingHoverEffect, GlowMarginsLeaveRoomForTheBlurAndTheGrowth)
{
    Fixture f(true);
    // The fixture's scale is 1.02, so a width of 200 gains 4 points, 2 on each side, and a height
    // of 40 gains 0.8, 0.4 on each side.
    const QMarginsF margins = f.hover->glowMargins(QSizeF(200, 40));
    // Three sigmas of the blur (sigma = 6) plus half the growth of each side.
    EXPECT_GE(margins.left(), 18 + 2);
    EXPECT_GE(margins.top(), 18 + 0.4);
}

} // namespace
