// Text readability over a colour and the weighted statistics of the image analysis.
#include "settings/color_functions.h"
#include "settings/theme_palette.h"
#include "settings_test_support.h"

#include <limits>

namespace {

// Serves as a weight and as a quantile position. Ordered comparisons with NaN are false, so a
// running sum is never found to have reached it; the quantile cases below fix what comes out
// instead.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

QColor grey(int level)
{
    return QColor(level, level, level);
}

} // namespace

// Each case goes through one branch of the text choice; the expected colours are worked out from the
// blend formula, not taken from the code.
TEST(ThemePaletteReadabilityTest, ConfidenceAndShadowStrategyRoundTripThroughTheirRawValues)
{
    // The pairs must stand in the declared order of the enum, because the loop compares them with
    // allCases by index. A new or moved enumerator needs the same change here.
    const QList<std::pair<TextReadabilityConfidence, QString>> confidences {
        { TextReadabilityConfidence::high, "high" },
        { TextReadabilityConfidence::medium, "medium" },
        { TextReadabilityConfidence::low, "low" },
    };
    // This has to stop the test rather than just record a failure: the loop indexes allCases by
    // the size of this list and would run past the end of a shorter one.
    ASSERT_EQ(allCases<TextReadabilityConfidence>().size(), confidences.size());
    for (qsizetype i = 0; i < confidences.size(); ++i) {
        const auto &[confidence, raw] = confidences[i];
        EXPECT_EQ(allCases<TextReadabilityConfidence>()[i], confidence) << "declared order";
        EXPECT_EQ(rawValue(confidence), raw);
        EXPECT_EQ(fromRawValue<TextReadabilityConfidence>(raw), confidence) << raw.toStdString();
    }
    EXPECT_EQ(allCases<TextShadowStrategy>(),
        (QList<TextShadowStrategy> { TextShadowStrategy::single, TextShadowStrategy::doubleShadow }));
    EXPECT_EQ(rawValue(TextShadowStrategy::single), QStringLiteral("single"));
    // The raw text is a C++ keyword and cannot be an enumerator name, so name and text differ
    // here. That is why the loop below also tries "doubleShadow" and expects it to be refused.
    EXPECT_EQ(rawValue(TextShadowStrategy::doubleShadow), QStringLiteral("double"));
    EXPECT_EQ(fromRawValue<TextShadowStrategy>(QStringLiteral("double")), TextShadowStrategy::doubleShadow);
    // Parsing is exact. Empty text, a changed first letter and an enumerator name in place of its
    // raw value give no result, and each text is tried against both enums.
    for (const char *text : { "", "High", "doubleShadow", "Single" }) {
        EXPECT_FALSE(fromRawValue<TextReadabilityConfidence>(QString::fromUtf8(text))) << text;
        EXPECT_FALSE(fromRawValue<TextShadowStrategy>(QString::fromUtf8(text))) << text;
    }
}

TEST(ThemePaletteReadabilityTest, EachBranchOfTheTextChoice)
{
    const QColor white(Qt::white);
    // Linear blend of each component, from + t * (to - from), so t is the share of the background
    // mixed into the text. White over black with t = 0.12 gives 1 + 0.12 * (0 - 1) = 0.88, the
    // grey expected in the first case.
    const auto tint = [](const QColor &from, const QColor &to, double t) {
        const auto mix = [t](double a, double b) { return a + t * (b - a); };
        return QColor::fromRgbF(float(mix(from.redF(), to.redF())), float(mix(from.greenF(), to.greenF())),
            float(mix(from.blueF(), to.blueF())));
    };
    struct Case
    {
        const char *name;
        QColor background;
        // Empty lets the palette choose, true asks for white and false asks for dark text. The
        // last two cases show that a request is dropped when the other colour reads better.
        std::optional<bool> preference;
        QColor text;
        TextReadabilityConfidence confidence;
    };
    // In the last case white reaches only about 4.1 over #7D7D7D while dark reaches about 4.6, so
    // dark is returned untinted although white was asked for. The two ratios lie less than 1
    // apart, which makes the confidence low.
    const Case cases[] = {
        { "black: white tinted by 0.12 (0.88 grey)", QColor(Qt::black), std::nullopt,
            QColor::fromRgbF(0.88f, 0.88f, 0.88f), TextReadabilityConfidence::high },
        { "white: dark tinted by 0.12", white, std::nullopt, tint(darkTextColor(), white, 0.12),
            TextReadabilityConfidence::high },
        { "#595959: white tinted by 0.12, ratio under 7", grey(89), std::nullopt, tint(white, grey(89), 0.12),
            TextReadabilityConfidence::medium },
        // The worked example for this grey calls the text untinted with a margin of 0.77; by the rules
        // themselves dark wins 4.78 to 3.95 (margin 0.83) and the 0.06 tint still reaches 4.51.
        { "#808080: dark tinted by 0.06", grey(128), std::nullopt, tint(darkTextColor(), grey(128), 0.06),
            TextReadabilityConfidence::low },
        { "#777777: plain white, neither tint nor white reach 4.5", grey(119), std::nullopt, white,
            TextReadabilityConfidence::low },
        { "dark asked over black: white, the alternate", QColor(Qt::black), false, white,
            TextReadabilityConfidence::high },
        { "white asked over #7D7D7D: the alternate, dark, reads better", grey(125), true, darkTextColor(),
            TextReadabilityConfidence::low },
    };
    for (const Case &c : cases) {
        const TextReadability readability = ThemePalette::readability(c.background, c.preference);
        // The tolerance absorbs the rounding of QColor's 16-bit components, whose step is about
        // 1.5e-5, yet is far too small to let a wrong tint pass.
        EXPECT_TRUE(colorsNear(readability.textColor, c.text, 2e-4)) << c.name;
        EXPECT_EQ(readability.confidence, c.confidence)
            << c.name << ": " << rawValue(readability.confidence).toStdString();
        // The shadow depends on the confidence alone: low gets the double shadow, medium and high
        // the single one.
        EXPECT_EQ(readability.shadowStrategy,
            c.confidence == TextReadabilityConfidence::low ? TextShadowStrategy::doubleShadow
                                                           : TextShadowStrategy::single)
            << c.name;
    }
}

// The greys 113 and 114 are neighbouring levels on either side of the margin limit of 1 (1.01 and
// 0.89). Even a small shift of that limit or of the dark text colour turns one of the last two
// checks red.
TEST(ThemePaletteReadabilityTest, ConfidenceNeedsBothMarginAndRatio)
{
    // #595959: margin 4.31 but the tinted ratio 5.88 stays under 7, so medium, not high.
    EXPECT_NEAR(
        contrastRatio(QColor(Qt::white), grey(89)) - contrastRatio(darkTextColor(), grey(89)), 4.309, 1e-3);
    // #6F6F6F: white 5.03, dark 3.76: margin 1.27 and ratio over 4.5 give medium.
    EXPECT_EQ(
        ThemePalette::readability(grey(111), std::nullopt).confidence, TextReadabilityConfidence::medium);
    // #717171: margin 1.01, just over 1, with a ratio over 4.5: medium.
    EXPECT_EQ(
        ThemePalette::readability(grey(113), std::nullopt).confidence, TextReadabilityConfidence::medium);
    // #727272: margin 0.89 is under 1: low, although white reads at 4.81.
    EXPECT_EQ(ThemePalette::readability(grey(114), std::nullopt).confidence, TextReadabilityConfidence::low);
}

// The expected values follow from walking the values in ascending order and stopping at the first
// whose running share of the weight reaches q. Weights belong to values by position in the
// unsorted list.
TEST(ThemePaletteStatisticsTest, WeightedQuantileAtItsEdges)
{
    struct Case
    {
        const char *name;
        QList<double> values;
        std::optional<QList<double>> weights;
        double q;
        std::optional<double> expected;
    };
    // With weights 9 and 1 the small value holds 0.9 of the total, which reaches 0.85, so the
    // answer is 1. With 1 and 9 it holds 0.1, short of 0.2, so the answer is 2. Reaching q exactly
    // is enough: two of three even weights make 2/3 and give 20.
    const Case cases[] = {
        { "no values", {}, std::nullopt, 0.5, std::nullopt },
        { "q = 0 gives the smallest", { 3, 1, 2 }, std::nullopt, 0.0, 1 },
        { "q below 0 is clamped", { 3, 1, 2 }, std::nullopt, -5.0, 1 },
        { "q = 1 gives the largest", { 3, 1, 2 }, std::nullopt, 1.0, 3 },
        { "even weights, first third", { 3, 1, 2 }, std::nullopt, 0.3, 1 },
        { "even weights, a third reached exactly", { 30, 10, 20 }, QList<double> { 1, 1, 1 }, 2.0 / 3.0, 20 },
        { "a heavy small value", { 1, 2 }, QList<double> { 9, 1 }, 0.85, 1 },
        { "a light small value", { 1, 2 }, QList<double> { 1, 9 }, 0.2, 2 },
        { "weights of another count are even", { 1, 2 }, QList<double> { 0, 0, 1 }, 0.5, 1 },
        { "all weights zero count as even", { 1, 2 }, QList<double> { 0, -3 }, 0.6, 2 },
        { "NaN weight counts as zero", { 1, 2 }, QList<double> { notANumber, 1 }, 0.1, 2 },
        { "a NaN q never reached: the largest", { 1, 2, 3 }, std::nullopt, notANumber, 3 },
    };
    for (const Case &c : cases)
        EXPECT_EQ(ThemePalette::weightedQuantile(c.values, c.weights, c.q), c.expected) << c.name;
}

// Black contributes 0 and white 1 to each component, so the expected red is simply white's share
// of the weight: 3 / (1 + 3) = 0.75. The even mix is 0.5, which shows that the stored components
// are averaged directly, without conversion to linear light.
TEST(ThemePaletteStatisticsTest, WeightedAverageUsesTheEffectiveWeights)
{
    const QList<QColor> colors { QColor(Qt::black), QColor(Qt::white) };
    struct Case
    {
        const char *name;
        std::optional<QList<double>> weights;
        double expected;
    };
    // A negative weight becomes 0 before the total is taken, so -1 and 1 leave white alone. A
    // total of zero or a list of the wrong length falls back to even weights instead of failing.
    const Case cases[] = {
        { "no weights", std::nullopt, 0.5 },
        { "normalised", QList<double> { 1, 3 }, 0.75 },
        { "negative clamped to 0", QList<double> { -1, 1 }, 1.0 },
        { "all zero: even", QList<double> { 0, 0 }, 0.5 },
        { "another count: even", QList<double> { 1 }, 0.5 },
    };
    for (const Case &c : cases) {
        const std::optional<QColor> average = ThemePalette::weightedAverageColor(colors, c.weights);
        // The optional is dereferenced below, so a missing average must end the test here.
        ASSERT_TRUE(average) << c.name;
        // QColor keeps 16 bits per component.
        EXPECT_NEAR(average->redF(), c.expected, 1e-4) << c.name;
        EXPECT_NEAR(average->alphaF(), 1.0, 1e-4) << c.name;
    }
    EXPECT_FALSE(ThemePalette::weightedAverageColor({}, std::nullopt));
}

// The choice goes through stages: the robust ratios first, then the weighted sums, and white when
// neither settles it. The margin returned belongs to the stage that decided, so each case computes
// its own.
TEST(ThemePaletteStatisticsTest, PickTextColorRules)
{
    struct Case
    {
        const char *name;
        QList<QColor> colors;
        std::optional<QList<double>> weights;
        bool white;
        double margin;
    };
    // White on black has the highest possible contrast, (1 + 0.05) / (0 + 0.05) = 21.
    const double blackMargin = 21.0 - contrastRatio(darkTextColor(), QColor(Qt::black));
    // White text on white has a ratio of 1, the lowest possible, so the margin is what dark text
    // gains over that.
    const double whiteMargin = contrastRatio(darkTextColor(), QColor(Qt::white)) - 1.0;
    const auto ratioGap = [](const QColor &c) {
        return std::abs(contrastRatio(QColor(Qt::white), c) - contrastRatio(darkTextColor(), c));
    };
    // For weights 3 and 1 white's sum is 0.75 * 21 + 0.25 * 1 = 16, far above the dark sum. With
    // even weights it is 11 against about 10, so white still wins, by about 1. Grey 121 gives two
    // nearly equal ratios of about 4.3, too close for either stage. An empty list gives white with
    // a margin of 0.
    const Case cases[] = {
        { "robust ratios decide: black", { QColor(Qt::black) }, std::nullopt, true, blackMargin },
        { "robust ratios decide: white", { QColor(Qt::white) }, std::nullopt, false, whiteMargin },
        // Black and white together: the minima are both 1, and so are the robust ratios; the sums decide.
        { "sums decide", { QColor(Qt::black), QColor(Qt::white) }, QList<double> { 3, 1 }, true,
            std::abs((0.75 * 21 + 0.25 * 1)
                - (0.75 * contrastRatio(darkTextColor(), QColor(Qt::black))
                    + 0.25 * contrastRatio(darkTextColor(), QColor(Qt::white)))) },
        { "nothing decides: white with the larger margin", { grey(121) }, std::nullopt, true,
            ratioGap(grey(121)) },
        { "all weights non-positive count evenly", { QColor(Qt::black), QColor(Qt::white) },
            QList<double> { 0, -1 }, true,
            std::abs((0.5 * 21 + 0.5 * 1)
                - 0.5
                    * (contrastRatio(darkTextColor(), QColor(Qt::black))
                        + contrastRatio(darkTextColor(), QColor(Qt::white)))) },
        { "no colours", {}, std::nullopt, true, 0.0 },
    };
    for (const Case &c : cases) {
        const TextColorDecision decision = ThemePalette::pickTextColor(c.colors, c.weights, 0.2);
        EXPECT_EQ(decision.prefersWhiteText, c.white) << c.name;
        EXPECT_NEAR(decision.decisionMargin, c.margin, 1e-9) << c.name;
    }
}
