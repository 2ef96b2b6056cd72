/*
 * Checks cubic Bézier easing curves in two ways: a table of samples run through one parameterized
 * body, and equality between each named curve and one built from explicit control points. The
 * table also fixes what happens outside the unit range, where x = -1 gives 0 and x = 2 gives 1.
 */
#include "kit/graphics/timing_function.h"

#include <gtest/gtest.h>

using kit::TimingFunction;
using Name = TimingFunction::Name;

namespace {

struct Case
{
    // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char *name;
    TimingFunction function;
    double x;
    double expected;
};

class TimingFunctionTest : public testing::TestWithParam<Case>
{
};

TEST_P(TimingFunctionTest, ValueAt)
{
    // The tolerance fits the table's four decimals: 0.3154 accepts 0.3153 to 0.3155.
    EXPECT_NEAR(GetParam().function.valueAt(GetParam().x), GetParam().expected, 1e-4);
}

// Reference values of the cubic Béziers with the platform's control points.
INSTANTIATE_TEST_SUITE_P(Curves, TimingFunctionTest,
    testing::Values(Case { "linearHalf", TimingFunction(), 0.5, 0.5 },
        Case { "easeInHalf", TimingFunction(Name::easeIn), 0.5, 0.3154 },
        Case { "easeOutHalf", TimingFunction(Name::easeOut), 0.5, 0.6847 },
        Case { "easeInEaseOutHalf", TimingFunction(Name::easeInEaseOut), 0.5, 0.5 },
        Case { "easeInEaseOutQuarter", TimingFunction(Name::easeInEaseOut), 0.25, 0.1291 },
        Case { "defaultHalf", TimingFunction(Name::defaultCurve), 0.5, 0.8024 },
        Case { "overshootingCurve", TimingFunction(0.2, 1.0, 0.4, 1.0), 0.5, 0.9572 },
        Case { "beforeStart", TimingFunction(Name::easeIn), -1, 0 },
        Case { "afterEnd", TimingFunction(Name::easeOut), 2, 1 }),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TimingFunctionNamesTest, ControlPointsAreThePlatforms)
{
    EXPECT_EQ(TimingFunction(Name::defaultCurve), TimingFunction(0.25, 0.1, 0.25, 1));
    EXPECT_EQ(TimingFunction(Name::easeIn), TimingFunction(0.42, 0, 1, 1));
    EXPECT_EQ(TimingFunction(Name::easeOut), TimingFunction(0, 0, 0.58, 1));
    EXPECT_EQ(TimingFunction(Name::easeInEaseOut), TimingFunction(0.42, 0, 0.58, 1));
}

} // namespace
