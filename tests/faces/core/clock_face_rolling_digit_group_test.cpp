/*
 * Exercises a row of rolling cells that shows a number, and the function that picks the roll
 * direction. A group gets its digits as a string, fits it to its cell count and passes one
 * character to each slot, which rolls only when its own character changes. The direction is
 * decided once per update and handed to setDigits, so the changed cells move together. Each group
 * test creates its test clock before the group, so that rolls run on test time.
 */
#include "faces/core/clock_face_rolling_digit_group.h"

#include "kit/test_clock.h"
#include "kit/text/font.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace {

using Group = ClockFaceRollingDigitGroup;

// One entry per cell from left to right, taken from the slot's text and not from what is on screen
// during a roll.
QStringList shownTexts(const Group &group)
{
    QStringList texts;
    for (const auto &slot : group.textSlots())
        texts.append(slot->currentText());
    return texts;
}

TEST(RollingDigitGroupTest, CellsSitInARowAsHighAsTheGroup)
{
    kit::TestClock clock;
    // The width of 60.3 at scale 2 is 120.6 device pixels, which snaps to 121 and gives 60.5
    // points.
    Group group({ 10, 20, 60.3, 40 }, 3, 20, kit::Font::systemFont(30), Qt::white, 2);
    EXPECT_EQ(group.container()->frame(), QRectF(10, 20, 60.5, 40));
    ASSERT_EQ(group.textSlots().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const auto &slot = group.textSlots()[i];
        EXPECT_EQ(slot->container()->superlayer(), group.container().get());
        // Cell frames are relative to the group's container, so they start at 0, 20 and 40 with y
        // 0, not at the group's own origin of 10, 20.
        EXPECT_EQ(slot->container()->frame(), QRectF(20 * i, 0, 20, 40));
        EXPECT_EQ(slot->alignment(), kit::TextAlignment::center);
        EXPECT_EQ(slot->kern(), 0);
    }
    // A digit count of 0 is raised to 1, so a group has a cell even then.
    Group none({ 0, 0, 10, 10 }, 0, 10, kit::Font::systemFont(30), Qt::white, 0);
    EXPECT_EQ(none.digits(), 1);
    EXPECT_EQ(none.textSlots().size(), 1u);
}

TEST(RollingDigitGroupTest, KeepsTheLastDigitsAndPadsWithZeros)
{
    kit::TestClock clock;
    struct Case
    {
        const char *name;
        QString digits;
        QStringList shown;
    };
    const Case cases[] = {
        { "longer keeps the last", "123", { "2", "3" } },
        { "shorter is padded", "7", { "0", "7" } },
        { "empty is all zeros", "", { "0", "0" } },
        { "exact", "45", { "4", "5" } },
    };
    // One group serves all cases, so each string also has to replace what the case before it left
    // behind.
    Group group({ 0, 0, 40, 40 }, 2, 20, kit::Font::systemFont(30), Qt::white, 1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        group.setDigits(c.digits, false, false, 0);
        EXPECT_EQ(shownTexts(group), c.shown);
    }
}

TEST(RollingDigitGroupTest, OnlyChangedDigitsRollAllInOneDirection)
{
    kit::TestClock clock;
    Group group({ 0, 0, 40, 40 }, 2, 20, kit::Font::systemFont(30), Qt::white, 1);
    group.setDigits("19", false, false, 0);
    // Holding the layer that shows the 1 lets the end of the test tell that the roll to 2 brought
    // in a different one.
    const auto tens = group.textSlots()[0]->currentLayer();
    group.setDigits("20", true, true, 0.3);

    EXPECT_EQ(shownTexts(group), QStringList({ "2", "0" }));
    for (const auto &slot : group.textSlots()) {
        const auto in = slot->currentLayer()->animation(ClockFaceRollingTextSlot::rollInKey);
        ASSERT_TRUE(in);
        // Layer space is y-up, so an end value above the start value means the new text enters
        // from below.
        EXPECT_GT(in->toValue().toDouble(), in->fromValue().toDouble()) << "reverse rolls move up";
    }

    // The clock has not moved since the roll to 20, so the tens cell still holds both of its
    // layers and the running roll-in animation.
    group.setDigits("21", false, true, 0.3);
    EXPECT_EQ(group.textSlots()[0]->container()->sublayers().size(), 2u) << "the tens did not roll again";
    EXPECT_TRUE(group.textSlots()[0]->currentLayer()->animation(ClockFaceRollingTextSlot::rollInKey));
    EXPECT_NE(tens, group.textSlots()[0]->currentLayer());
}

TEST(RollingDigitGroupTest, RecoloursEveryCell)
{
    kit::TestClock clock;
    Group group({ 0, 0, 40, 40 }, 2, 20, kit::Font::systemFont(30), Qt::white, 1);
    group.setTextColor(Qt::green);
    for (const auto &slot : group.textSlots())
        EXPECT_EQ(slot->currentLayer()->foregroundColor(), QColor(Qt::green));
}

TEST(ShouldRollBackwardTest, ShorterWayRoundTheDialWithTiesForward)
{
    struct Case
    {
        const char *name;
        std::optional<int> previous;
        int current;
        int wrap;
        bool backward;
    };
    // The shorter way round decides. From 61 to 119 on 60 reduces to 1 and 59: 58 steps forward
    // against 2 back, so backward. A previous value of -1 reduces to 59, one step before 0. In the
    // last case the maximum reduces to 0 and the minimum to one less than the wrap, which is one
    // step back. With a wrap of 0 or below the two values are simply compared.
    const Case cases[] = {
        { "no previous value", std::nullopt, 3, 60, false },
        { "unchanged", 5, 5, 60, false },
        { "59 to 0 wraps forward", 59, 0, 60, false },
        { "0 to 59 wraps backward", 0, 59, 60, true },
        { "11 to 1 on 12 is forward", 11, 1, 12, false },
        { "1 to 11 on 12 is backward", 1, 11, 12, true },
        { "3 to 9 on 12 is a tie, forward", 3, 9, 12, false },
        { "9 to 3 on 12 is a tie, forward", 9, 3, 12, false },
        { "one step down", 10, 9, 60, true },
        { "values beyond the dial reduce", 61, 119, 60, true },
        { "negative values reduce", -1, 0, 60, false },
        { "without a dial, down is backward", 5, 4, 0, true },
        { "without a dial, up is forward", 4, 5, 0, false },
        { "negative wrap counts as no dial", 1, 100, -5, false },
        { "extremes do not overflow", std::numeric_limits<int>::max(), std::numeric_limits<int>::min(),
            std::numeric_limits<int>::max(), true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shouldRollBackward(c.previous, c.current, c.wrap), c.backward);
    }
}

} // namespace
