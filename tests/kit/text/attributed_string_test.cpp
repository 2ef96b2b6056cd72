/*
 * Checks how a string keeps its text together with runs of equal attributes. Setting a range
 * splits the runs at its ends and joins neighbours that have become equal, so strings with the
 * same look have the same runs, compare equal and hash alike however they were built. That is what
 * lets them serve as keys of a layout cache, and why non-finite numbers are zeroed and oversized
 * ones clamped on the way in.
 */
#include "kit/text/attributed_string.h"

#include <gtest/gtest.h>

namespace kit {
namespace {

const QColor red(255, 0, 0);
const QColor blue(0, 0, 255);

TEST(AttributedStringTest, SettingARangeSplitsAndMergesRuns)
{
    const TextAttributes base { Font::systemFont(20), red };
    AttributedString string(QStringLiteral("12:45"), base);
    string.setForegroundColor(2, 1, blue);
    // Colouring index 2 cuts the single run into "12", ":" and "45", starting at 0, 2 and 3.
    ASSERT_EQ(string.runs().size(), 3);
    EXPECT_EQ(string.runs().at(1).start, 2);
    EXPECT_EQ(string.runs().at(1).length, 1);
    EXPECT_EQ(string.attributesAt(2).foregroundColor, blue);
    EXPECT_EQ(string.attributesAt(3).foregroundColor, red);

    string.setForegroundColor(0, 5, red);
    EXPECT_EQ(string.runs().size(), 1) << "equal neighbours merge";
}

TEST(AttributedStringTest, RangesAreClippedToTheText)
{
    AttributedString string(QStringLiteral("abc"), { Font::systemFont(12) });
    // The range runs from -5 up to but not including 1, so only index 0 remains after clipping.
    // The next two calls cover nothing, one past the end and one of length 0, and must not leave
    // empty runs behind: the result is "a" and "bc".
    string.setKern(-5, 6, 2.0);
    string.setKern(10, 2, 9.0);
    string.setBaselineOffset(1, 0, 4.0);
    ASSERT_EQ(string.runs().size(), 2);
    EXPECT_EQ(string.attributesAt(0).kern, 2.0);
    EXPECT_EQ(string.attributesAt(1).kern, 0.0);
    EXPECT_EQ(string.attributesAt(2).kern, 0.0);
    EXPECT_EQ(string.attributesAt(1).baselineOffset, 0.0);
}

TEST(AttributedStringTest, AttributesAtClampsAndReportsTheRun)
{
    AttributedString string(QStringLiteral("abcd"), { Font::systemFont(12) });
    string.setFont(1, 2, Font::monospacedSystemFont(12));
    AttributedString::Run run;
    // The second argument receives the whole run around the index, here "bc", not just the one
    // character asked for.
    EXPECT_EQ(string.attributesAt(2, &run).font, Font::monospacedSystemFont(12));
    EXPECT_EQ(run.start, 1);
    EXPECT_EQ(run.length, 2);
    // An index past the end is answered by the last character, here "d", which kept the original
    // font.
    EXPECT_EQ(string.attributesAt(99).font, Font::systemFont(12));
    // With no characters there is no run to ask, so an empty string answers with the attributes it
    // was constructed with.
    EXPECT_EQ(
        AttributedString(QString(), { Font::systemFont(30) }).attributesAt(0).font, Font::systemFont(30));
}

TEST(AttributedStringTest, AppendingBuildsRuns)
{
    AttributedString string;
    string.append(QStringLiteral("12"), { Font::systemFont(12), red });
    string.append(QStringLiteral(":"), { Font::systemFont(12), blue });
    string.append(QStringLiteral("45"), { Font::systemFont(12), red });
    EXPECT_EQ(string.text(), QStringLiteral("12:45"));
    EXPECT_EQ(string.runs().size(), 3);

    AttributedString same(QStringLiteral("12:45"), { Font::systemFont(12), red });
    same.setForegroundColor(2, 1, blue);
    // Three appends and one recoloured range lead to the same three runs, so the two must be equal
    // and must hash alike.
    EXPECT_EQ(string, same);
    EXPECT_EQ(qHash(string), qHash(same));
}

TEST(AttributedStringTest, NonFiniteKernAndBaselineOffsetsAreZeroed)
{
    // A NaN would make the string unequal to itself, and so a layout cache key that is never found.
    TextAttributes bad { Font::systemFont(12) };
    bad.kern = qQNaN();
    bad.baselineOffset = -qInf();
    const TextAttributes good { Font::systemFont(12) };
    struct Case
    {
        const char *name;
        AttributedString string;
    };
    // Starts from a clean string and applies one change, so that each case brings the bad value in
    // by a different way.
    auto built = [&](auto change) {
        AttributedString string(QStringLiteral("12:45"), good);
        change(string);
        return string;
    };
    const QList<Case> cases {
        { "constructed", AttributedString(QStringLiteral("12:45"), bad) },
        { "appended", built([&](AttributedString &s) { s.append(QStringLiteral("!"), bad); }) },
        { "appended to nothing",
            [&] {
                AttributedString s;
                s.append(QStringLiteral("12:45"), bad);
                return s;
            }() },
        { "set on a range", built([&](AttributedString &s) { s.setAttributes(1, 2, bad); }) },
        { "kern", built([](AttributedString &s) { s.setKern(0, 5, qQNaN()); }) },
        { "baseline offset", built([](AttributedString &s) { s.setBaselineOffset(2, 1, qInf()); }) },
    };
    for (const Case &c : cases) {
        const AttributedString copy = c.string;
        // NaN differs from itself, so a kept NaN would already fail this comparison with a copy.
        // Infinity equals itself, so that is caught only by the loop over the characters.
        EXPECT_EQ(c.string, copy) << c.name;
        EXPECT_EQ(qHash(c.string), qHash(copy)) << c.name;
        for (qsizetype i = 0; i < c.string.length(); ++i) {
            EXPECT_EQ(c.string.attributesAt(i).kern, 0.0) << c.name;
            EXPECT_EQ(c.string.attributesAt(i).baselineOffset, 0.0) << c.name;
        }
    }
    // This base has no character to show it, yet it is what an empty string reports, so it needs
    // the same cleaning.
    EXPECT_EQ(AttributedString(QString(), bad).attributesAt(0).kern, 0.0) << "an empty string's base";
}

TEST(AttributedStringTest, KernAndBaselineOffsetsBeyondTheLargestFontAreClamped)
{
    AttributedString string(QStringLiteral("abc"), { Font::systemFont(12) });
    // The value is finite, so it is cut to the limit and not zeroed. The negative one below keeps
    // its sign.
    string.setKern(0, 1, 1e300);
    string.setKern(1, 1, -1e300);
    string.setBaselineOffset(2, 1, 1e20);
    EXPECT_EQ(string.attributesAt(0).kern, Font::maximumPointSize);
    EXPECT_EQ(string.attributesAt(1).kern, -Font::maximumPointSize);
    EXPECT_EQ(string.attributesAt(2).baselineOffset, Font::maximumPointSize);
}

} // namespace
} // namespace kit
