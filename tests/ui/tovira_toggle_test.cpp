// The switch: tap and drag input, the spring on kit's clock, accessibility, its look.
#include "ui/tovira_toggle.h"

#include "kit/localization.h"
#include "kit/main_queue.h"
#include "kit/observable.h"
#include "kit/test_clock.h"
#include "ui/tovira_colors.h"
#include "ui_snapshot.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QGuiApplication>
#include <QPalette>

#include <memory>

namespace {

// A toggle bound to a plain bool, for tests that only need input and its result. The binding
// captures this, so the fixture has to stay where it was built.
struct Fixture
{
    // Declared before the toggle, so it exists when the toggle is made and outlives it.
    kit::TestClock clock;
    bool value = false;
    // Counts calls of the setter, which tells a value left alone from one written again unchanged.
    int writes = 0;
    std::unique_ptr<ToviraToggle> toggle;

    explicit Fixture(bool initial)
        : value(initial)
    {
        toggle = std::make_unique<ToviraToggle>(QStringLiteral("Show seconds"),
            ToviraBinding<bool> { [this] { return value; }, [this](const bool &v) {
                                     value = v;
                                     ++writes;
                                 } });
        toggle->show();
    }

    // Sends a single move straight to the end point. With from equal to to, that move covers no
    // distance and the whole sequence is a tap.
    void drag(QPoint from, QPoint to)
    {
        mousePress(toggle.get(), from);
        mouseMove(toggle.get(), to);
        mouseRelease(toggle.get(), to);
    }
};

TEST(ToviraToggleTest, IsTheSizeOfItsTrackWithAnEightPointThumbTravel)
{
    Fixture f(false);
    EXPECT_EQ(f.toggle->size(), QSize(38, 22));
    // The offset is measured from the middle of the track: off rests at -8 and on at 8, so the
    // thumb covers 16 points between the stops.
    EXPECT_DOUBLE_EQ(ToviraToggle::switchStyle().thumbTravel(), 8);
    EXPECT_DOUBLE_EQ(f.toggle->thumbOffset(), -8) << "off at rest, no animation at creation";
    EXPECT_FALSE(f.toggle->isAnimating());
}

TEST(ToviraToggleTest, InputDecidesAsATapOrByTheDragsDirection)
{
    // The distance from the press separates the two kinds of input: 3 points still flip the value,
    // while 25 points sideways set it by direction, whatever it was. The vertical row moves 18
    // points, too far for a tap, but has no direction to decide by.
    const struct
    {
        const char *name;
        bool initial;
        QPoint from;
        QPoint to;
        bool expected;
        int writes;
    } cases[] = {
        { "tap turns on", false, { 19, 11 }, { 19, 11 }, true, 1 },
        { "tap turns off", true, { 19, 11 }, { 19, 11 }, false, 1 },
        { "a 3-point move is a tap", false, { 10, 11 }, { 13, 11 }, true, 1 },
        { "drag right turns on", false, { 5, 11 }, { 30, 11 }, true, 1 },
        { "drag left turns off", true, { 30, 11 }, { 5, 11 }, false, 1 },
        { "drag right while on changes nothing", true, { 5, 11 }, { 30, 11 }, true, 0 },
        { "drag left while off changes nothing", false, { 30, 11 }, { 5, 11 }, false, 0 },
        { "a purely vertical drag changes nothing", false, { 19, 2 }, { 19, 20 }, false, 0 },
    };
    for (const auto &c : cases) {
        // A new fixture for each row starts the write count at zero again.
        Fixture f(c.initial);
        f.drag(c.from, c.to);
        EXPECT_EQ(f.value, c.expected) << c.name;
        EXPECT_EQ(f.writes, c.writes) << c.name;
    }
}

TEST(ToviraToggleTest, AValueSetElsewhereSlidesWithTheSpring)
{
    kit::TestClock clock;
    kit::Observable<bool> setting(false);
    ToviraToggle toggle(QStringLiteral("Dim"),
        { [&] { return setting.get(); }, [&](const bool &v) { setting.set(v); } });
    toggle.show();

    // This write goes past the toggle's own setter, so the toggle has to learn of it by observing
    // the value its getter reads.
    setting.set(true); // another view writes the setting
    clock.drain();
    EXPECT_TRUE(toggle.isAnimating());
    EXPECT_DOUBLE_EQ(toggle.thumbOffset(), -8) << "starts from where it stood";
    // A third of the 0.15 s response, so the thumb must be strictly between its stops.
    clock.advance(0.05);
    const qreal midway = toggle.thumbOffset();
    EXPECT_GT(midway, -8);
    EXPECT_LT(midway, 8);
    // Response 0.15 s with damping 0.85 overshoots the stop a little before it settles.
    qreal farthest = midway;
    // Sixty steps make one second, more than six response times. The position is read at each step
    // because a single long advance would show only the settled value and miss the peak.
    for (int frame = 0; frame < 60; ++frame) {
        clock.advance(1.0 / 60);
        farthest = std::max(farthest, toggle.thumbOffset());
    }
    // For a damping of 0.85 the overshoot is exp(-pi * 0.85 / sqrt(1 - 0.85²)), about 0.6 % of the
    // 16 points, which puts the peak near 8.1.
    EXPECT_GT(farthest, 8);
    EXPECT_LT(farthest, 8.5);
    EXPECT_FALSE(toggle.isAnimating());
    EXPECT_DOUBLE_EQ(toggle.thumbOffset(), 8);
}

TEST(ToviraToggleTest, AccessibleNameIsTheLabelAndValueIsLocalizedOnOff)
{
    Fixture f(true);
    // Qt keeps this interface and it must not be deleted here. The same pointer is read again
    // after the tap, so its value has to follow the toggle.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(f.toggle.get());
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Show seconds"));
    EXPECT_EQ(accessible->text(QAccessible::Value), kit::tr("On"));
    EXPECT_TRUE(accessible->state().checked);
    f.drag({ 19, 11 }, { 19, 11 });
    EXPECT_EQ(accessible->text(QAccessible::Value), kit::tr("Off"));
}

TEST(ToviraToggleTest, TheAccentFollowsASystemAppearanceChangeWithoutRebuilding)
{
    Fixture f(true);
    const QPalette original = QGuiApplication::palette();
    // Near the left end at half height: with the switch on, the thumb is at the right and this
    // pixel shows the track. Each call grabs the widget anew.
    const auto trackColour = [&] { return f.toggle->grab().toImage().pixelColor(6, 11); };

    QPalette light = original;
    light.setColor(QPalette::Window, QColor(240, 240, 240));
    QGuiApplication::setPalette(light);
    // The track colour proves something only once the shared appearance has followed the palette,
    // so this is asserted first.
    ASSERT_FALSE(kit::Appearance::shared().isDark());
    EXPECT_EQ(trackColour(), ToviraColors::accentLight());

    QPalette dark = original;
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    QGuiApplication::setPalette(dark);
    ASSERT_TRUE(kit::Appearance::shared().isDark());
    EXPECT_EQ(trackColour(), ToviraColors::accentDark());
    // The palette belongs to the whole process, and later tests would otherwise start dark.
    QGuiApplication::setPalette(original);
}

} // namespace
