/*
 * Tests the search that fits one line of text into a given width: at each size it tries
 * letterforms from the preferred width down to the narrowest, then moves to a smaller size, until
 * the text fits or a floor is reached. The fixture's tests feed the search a fake measurer and a
 * fake font builder, so expected sizes can be worked out by hand. Both leave traces, a log of
 * measurements and a count of fonts built, which tell a real search from a cached answer. The
 * cache lives in the fitting object and carries over between calls within one test, so tests clear
 * the traces just before the call they judge.
 */
#include "faces/core/clock_face_single_line_text_fitting.h"

#include "kit/text/attributed_string.h"
#include "kit/text/text_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using ClockFaceMonospaceFont::SFWidthVariant;
using Fitting = ClockFaceSingleLineTextFitting;

// variantOf can name just the variants listed here, so a variant left out would turn up there as a
// test failure.
const QList<SFWidthVariant> narrowestFirst { SFWidthVariant::compressed, SFWidthVariant::semiCompressed,
    SFWidthVariant::condensed, SFWidthVariant::standard, SFWidthVariant::expanded };

// Maps a font back to its variant by its width trait. The comparison is exact, which works because
// the fixture's builder sets the trait from the same widthTrait values.
SFWidthVariant variantOf(const kit::Font &font)
{
    for (SFWidthVariant variant : narrowestFirst) {
        if (font.width() == ClockFaceMonospaceFont::widthTrait(variant))
            return variant;
    }
    // The failure is recorded but the test goes on, so the fallback value below merely satisfies
    // the return type.
    ADD_FAILURE() << "no variant has the width trait " << font.width();
    return SFWidthVariant::standard;
}

// One call of the measurer. The log of these shows the order of the search as well as its extent.
struct Measurement
{
    SFWidthVariant variant;
    qreal size;
    qreal kern;
};

// Every character is half the point size wide, scaled by the variant (compressed 0.6 … expanded 1.08),
// plus the kern. Keeps a log of what it measured.
class FakeMeasurer final : public TextFitMeasurer
{
public:
    // The log belongs to the caller and must outlive the measurer, which the fitting object owns.
    explicit FakeMeasurer(std::vector<Measurement> *log)
        : m_log(log)
    {
    }

    qreal lineWidth(const QString &text, const kit::Font &font, qreal kern) const override
    {
        // Writing through the pointer is what lets this const method keep a log.
        m_log->push_back({ variantOf(font), font.pointSize(), kern });
        // For "12:34" at 24 pt in the standard width, whose trait is 0: 5 * (24 * 0.5 + 0.96) =
        // 64.8. The kern is counted after the last character too.
        return text.size() * (font.pointSize() * 0.5 * (1 + 0.4 * font.width()) + kern);
    }

private:
    std::vector<Measurement> *m_log;
};

class TextFittingTest : public ::testing::Test
{
protected:
    // Makes the callback that fit() uses to build its fonts. It captures the fixture, so it must
    // not be kept beyond the test. Each call raises m_builds; a count of 0 after a fit therefore
    // means that the cache answered.
    Fitting::FontBuilder builder()
    {
        return [this](SFWidthVariant variant, bool flag, qreal size, qreal weight) {
            ++m_builds;
            EXPECT_FALSE(flag);
            return kit::Font(QStringLiteral("Fake Sans"), size)
                .withWidth(ClockFaceMonospaceFont::widthTrait(variant))
                .withWeight(weight);
        };
    }

    // Fits with the fixture's own fitting object, so results stay cached from call to call. The
    // weight is fixed at 0.3, which expectStyle relies on.
    ClockFaceSingleLineTextStyle fit(const QString &text, qreal width, qreal size,
        SFWidthVariant variant = SFWidthVariant::standard, const QString &prefix = QStringLiteral("sf"))
    {
        return m_fitting.fit(text, width, size, 0.3, variant, prefix, builder());
    }

    // The distinct sizes measured, in order.
    QList<qreal> sizesTried() const
    {
        QList<qreal> sizes;
        for (const Measurement &m : m_log) {
            // Only neighbouring repeats are merged, so a search that went back to an earlier size
            // would show up as an extra entry.
            if (sizes.isEmpty() || sizes.last() != m.size)
                sizes.append(m.size);
        }
        return sizes;
    }

    // Declared before m_fitting, whose measurer points to it, so the log is destroyed after its
    // user.
    std::vector<Measurement> m_log;
    int m_builds = 0;
    Fitting m_fitting { std::make_unique<FakeMeasurer>(&m_log) };
};

// Sizes and kerns are compared with a tolerance because they come from repeated steps and
// products; the weight is passed through unchanged and must match exactly.
void expectStyle(const ClockFaceSingleLineTextStyle &style, SFWidthVariant variant, qreal size, qreal kern,
    const char *name)
{
    EXPECT_EQ(variantOf(style.font), variant) << name;
    EXPECT_NEAR(style.font.pointSize(), size, 1e-9) << name;
    EXPECT_NEAR(style.kern, kern, 1e-9) << name;
    EXPECT_EQ(style.font.weight(), 0.3) << name;
}

TEST(TextFittingRulesTest, WidthFallbackOrderNeverTriesAWiderVariant)
{
    using V = SFWidthVariant;
    const QList<std::pair<V, QList<V>>> cases {
        { V::compressed, { V::compressed } },
        { V::semiCompressed, { V::semiCompressed, V::compressed } },
        { V::condensed, { V::condensed, V::semiCompressed, V::compressed } },
        { V::standard, { V::standard, V::condensed, V::semiCompressed, V::compressed } },
        { V::expanded, { V::expanded, V::standard, V::condensed, V::semiCompressed, V::compressed } },
    };
    for (const auto &[preferred, order] : cases)
        EXPECT_EQ(Fitting::widthFallbackOrder(preferred), order) << int(preferred);
}

TEST(TextFittingRulesTest, KernGoesWithTheVariantAndSize)
{
    struct Case
    {
        const char *name;
        SFWidthVariant variant;
        qreal size;
        qreal preferredSize;
        qreal kern;
    };
    const QList<Case> cases {
        { "compressed", SFWidthVariant::compressed, 20, 20, 0.4 },
        { "semiCompressed below preferred", SFWidthVariant::semiCompressed, 10, 20, 0.2 },
        { "condensed", SFWidthVariant::condensed, 25, 25, 1.0 },
        { "standard", SFWidthVariant::standard, 24, 24, 0.96 },
        { "expanded at preferred", SFWidthVariant::expanded, 50, 50, 4.0 },
        { "expanded below preferred", SFWidthVariant::expanded, 40, 50, 2.0 },
    };
    for (const Case &c : cases)
        EXPECT_NEAR(Fitting::kern(c.variant, c.size, c.preferredSize), c.kern, 1e-9) << c.name;
}

TEST(TextFittingRulesTest, CacheKeyJoinsSixPartsWithRoundedNumbers)
{
    // Size and room are keyed in tenths and the weight in thousandths: 24.0 becomes 240, 80.0
    // becomes 800 and 0.3 becomes 300. Requests that round to the same numbers share one cache
    // entry.
    EXPECT_EQ(Fitting::cacheKey(
                  QStringLiteral("sf"), SFWidthVariant::standard, 24.0, 80.0, 0.3, QStringLiteral("12:34")),
        QStringLiteral("sf|standard|240|800|300|12:34"));
    // Halves round away from zero; the text is taken as it is, bars and all.
    EXPECT_EQ(Fitting::cacheKey(QStringLiteral("ns"), SFWidthVariant::semiCompressed, 1.25, -0.25, -0.0625,
                  QStringLiteral("a|b")),
        QStringLiteral("ns|semiCompressed|13|-3|-63|a|b"));
    // Values below half a unit round to 0, and an empty text still leaves its separator at the
    // end.
    EXPECT_EQ(Fitting::cacheKey(QStringLiteral("sf"), SFWidthVariant::expanded, 9.64, 0.04, 0.0004, {}),
        QStringLiteral("sf|expanded|96|0|0|"));
}

TEST_F(TextFittingTest, PicksTheWidestVariantAtTheLargestSizeThatFits)
{
    // "12:34" at 24 pt measures 64.8 standard, 60.0 condensed; it fits when ceil(width) + 2 <= room.
    struct Case
    {
        const char *name;
        qreal room;
        SFWidthVariant variant;
        qreal size;
        qreal kern;
    };
    // At 67 the standard width just fits, since ceil(64.8) + 2 = 67; at 66.9 it does not, and
    // condensed needs 62. Compressed at 24 pt measures 5 * (7.2 + 0.48) = 38.4 and needs 41, so 42
    // is enough but 40 is not. One step of 3 % down, at 23.28 pt, it measures 37.248 and needs
    // exactly 40.
    const QList<Case> cases {
        { "ample room", 200, SFWidthVariant::standard, 24, 0.96 },
        { "exactly enough", 67, SFWidthVariant::standard, 24, 0.96 },
        { "narrower before smaller", 66.9, SFWidthVariant::condensed, 24, 0.96 },
        { "compressed at the preferred size", 42, SFWidthVariant::compressed, 24, 0.48 },
        { "one step smaller", 40, SFWidthVariant::compressed, 23.28, 23.28 * 0.02 },
    };
    for (const Case &c : cases) {
        // A new object per case starts with an empty cache.
        Fitting fitting(std::make_unique<FakeMeasurer>(&m_log));
        expectStyle(fitting.fit(QStringLiteral("12:34"), c.room, 24, 0.3, SFWidthVariant::standard,
                        QStringLiteral("sf"), builder()),
            c.variant, c.size, c.kern, c.name);
    }
}

// The room of 5 is too small even at the floor, so the search runs through to its end and the log
// holds the whole path. The result is then the narrowest variant at the floor size, although the
// text still overflows.
TEST_F(TextFittingTest, ShrinksInStepsDownToTheFloor)
{
    struct Case
    {
        const char *name;
        qreal preferredSize;
        SFWidthVariant variant;
        QList<qreal> sizes;
        qreal floorKern;
    };
    // The step is 3 % of the preferred size but at least 0.35, and the floor is 48 % of it but at
    // least 7. From 10 pt, eight steps reach 7.2; a ninth would give 6.85, so the last size is the
    // floor itself.
    QList<qreal> fromTen;
    for (int i = 0; i <= 8; ++i)
        fromTen.append(10.0 - 0.35 * i);
    fromTen.append(7.0);
    QList<qreal> fromHundred;
    // Seventeen steps of 3 reach 49, and the next would pass the floor of 48.
    for (int i = 0; i <= 17; ++i)
        fromHundred.append(100.0 - 3.0 * i);
    fromHundred.append(48.0);
    QList<qreal> fromTwenty;
    // Seventeen steps of 0.6 reach 9.8; the next, 9.2, is below the floor of 9.6.
    for (int i = 0; i <= 17; ++i)
        fromTwenty.append(20.0 - 0.6 * i);
    fromTwenty.append(9.6);
    const QList<Case> cases {
        { "step 0.35, floor 7", 10, SFWidthVariant::standard, fromTen, 0.14 },
        { "step 3, floor 48", 100, SFWidthVariant::expanded, fromHundred, 0.96 },
        { "floor at 48 %", 20, SFWidthVariant::condensed, fromTwenty, 0.192 },
    };
    for (const Case &c : cases) {
        m_log.clear();
        const ClockFaceSingleLineTextStyle style
            = fit(QStringLiteral("Wednesday"), 5, c.preferredSize, c.variant);
        expectStyle(style, SFWidthVariant::compressed, c.sizes.last(), c.floorKern, c.name);
        const QList<qreal> tried = sizesTried();
        ASSERT_EQ(tried.size(), c.sizes.size()) << c.name;
        for (qsizetype i = 0; i < tried.size(); ++i)
            EXPECT_NEAR(tried[i], c.sizes[i], 1e-9) << c.name << " step " << i;
        // From standard there are 4 variants at each of 10 sizes, so 40 measurements; from
        // expanded 5 at 19 sizes, so 95.
        EXPECT_EQ(qsizetype(m_log.size()), tried.size() * Fitting::widthFallbackOrder(c.variant).size())
            << c.name << ": every variant at every size";
        for (const Measurement &m : m_log)
            EXPECT_NEAR(m.kern, Fitting::kern(m.variant, m.size, c.preferredSize), 1e-9)
                << c.name << " at " << m.size;
    }
}

TEST_F(TextFittingTest, ExpandedAtThePreferredSizeKeepsItsWideKern)
{
    expectStyle(fit(QStringLiteral("8888"), 200, 50, SFWidthVariant::expanded), SFWidthVariant::expanded, 50,
        4.0, "expanded at 50 pt");
}

TEST_F(TextFittingTest, NothingToFitGivesThePreferredStyleWithoutMeasuring)
{
    struct Case
    {
        const char *name;
        QString text;
        qreal room;
        qreal size;
        SFWidthVariant variant;
        qreal kern;
    };
    // The variant is both the one asked for and the one expected, except for sizes below 7, where
    // standard is asked for and compressed must come back, even with ample room.
    const QList<Case> cases {
        { "empty text", QString(), 0, 24, SFWidthVariant::standard, 0.96 },
        { "empty text with room", QString(), 100, 24, SFWidthVariant::expanded, 1.92 },
        { "no room", QStringLiteral("12:34"), 0, 24, SFWidthVariant::condensed, 0.96 },
        { "negative room", QStringLiteral("12:34"), -10, 24, SFWidthVariant::standard, 0.96 },
        { "below 7 pt: the floor, ample room", QStringLiteral("12:34"), 1000, 5, SFWidthVariant::compressed,
            0.14 },
        { "below 7 pt: the floor, no fit", QStringLiteral("12:34"), 1, 5, SFWidthVariant::compressed, 0.14 },
    };
    for (const Case &c : cases) {
        m_log.clear();
        const SFWidthVariant preferred = c.size < 7 ? SFWidthVariant::standard : c.variant;
        const ClockFaceSingleLineTextStyle style = fit(c.text, c.room, c.size, preferred);
        expectStyle(style, c.variant, std::max(c.size, 7.0), c.kern, c.name);
        EXPECT_TRUE(m_log.empty()) << c.name;
        // These shortcuts are cached as well: the same request again must build no font.
        m_builds = 0;
        EXPECT_EQ(fit(c.text, c.room, c.size, preferred), style) << c.name;
        EXPECT_EQ(m_builds, 0) << c.name << ": cached";
    }
}

TEST_F(TextFittingTest, TheCacheAnswersEqualKeysWithoutBuildingOrMeasuring)
{
    const ClockFaceSingleLineTextStyle first = fit(QStringLiteral("12:34"), 50, 24);
    struct Case
    {
        const char *name;
        QString text;
        qreal room;
        qreal size;
        QString prefix;
        bool cached;
    };
    // A room of 50.04 rounds to 500 tenths like 50, while 50.1 gives 501. A size of 23.96 rounds
    // to 240 like 24, while 23.9 gives 239.
    const QList<Case> cases {
        { "same request", QStringLiteral("12:34"), 50, 24, QStringLiteral("sf"), true },
        { "width within 0.05", QStringLiteral("12:34"), 50.04, 24, QStringLiteral("sf"), true },
        { "size within 0.05", QStringLiteral("12:34"), 50, 23.96, QStringLiteral("sf"), true },
        { "other width", QStringLiteral("12:34"), 50.1, 24, QStringLiteral("sf"), false },
        { "other size", QStringLiteral("12:34"), 50, 23.9, QStringLiteral("sf"), false },
        { "other text", QStringLiteral("12:35"), 50, 24, QStringLiteral("sf"), false },
        { "other fit", QStringLiteral("12:34"), 50, 24, QStringLiteral("ns"), false },
    };
    for (const Case &c : cases) {
        m_builds = 0;
        m_log.clear();
        const ClockFaceSingleLineTextStyle style
            = fit(c.text, c.room, c.size, SFWidthVariant::standard, c.prefix);
        EXPECT_EQ(m_builds == 0 && m_log.empty(), c.cached) << c.name;
        if (c.cached) {
            // A hit returns the stored style as it is, so the request for 23.96 pt gets the 24 pt
            // one.
            EXPECT_EQ(style, first) << c.name;
        }
    }
}

TEST_F(TextFittingTest, TheCacheKeepsTheLastUsed1024Fits)
{
    const auto text = [](int i) { return QString::number(i); };
    for (int i = 0; i < Fitting::styleCacheLimit; ++i)
        fit(text(i), 100, 24);
    m_builds = 0;
    // This lookup also marks text 0 as recently used, which leaves text 1 as the oldest entry for
    // the next step.
    fit(text(0), 100, 24);
    EXPECT_EQ(m_builds, 0) << "all 1024 fits are kept";

    // One fit beyond the limit pushes out a single entry.
    fit(text(Fitting::styleCacheLimit), 100, 24);
    m_builds = 0;
    fit(text(0), 100, 24);
    EXPECT_EQ(m_builds, 0) << "a recently used fit stays";
    fit(text(1), 100, 24);
    EXPECT_GT(m_builds, 0) << "the least recently used fit was dropped";
}

TEST_F(TextFittingTest, NonFiniteInputsAreRefusedWithoutSearching)
{
    const qreal nan = std::nan("");
    const qreal inf = std::numeric_limits<qreal>::infinity();
    struct Case
    {
        const char *name;
        qreal room;
        qreal size;
        qreal weight;
    };
    const QList<Case> cases {
        { "NaN width", nan, 24, 0.3 },
        { "infinite width", inf, 24, 0.3 },
        { "NaN size", 80, nan, 0.3 },
        { "infinite size", 80, inf, 0.3 },
        { "NaN weight", 80, 24, nan },
    };
    for (const Case &c : cases) {
        // The same request is made twice, because a cached result would show as 0 builds on the
        // second call.
        for (int call = 0; call < 2; ++call) {
            m_builds = 0;
            m_log.clear();
            const ClockFaceSingleLineTextStyle style = m_fitting.fit(QStringLiteral("12:34"), c.room, c.size,
                c.weight, SFWidthVariant::condensed, QStringLiteral("sf"), builder());
            // The preferred variant comes back with a finite kern even when the size itself is NaN
            // or infinite.
            EXPECT_EQ(variantOf(style.font), SFWidthVariant::condensed) << c.name;
            EXPECT_TRUE(std::isfinite(style.kern)) << c.name;
            EXPECT_TRUE(m_log.empty()) << c.name;
            EXPECT_EQ(m_builds, 1) << c.name << ": not cached";
        }
    }
}

// With the bundled fonts: relations only, never absolute sizes.

qreal measured(const QString &text, const ClockFaceSingleLineTextStyle &style)
{
    kit::TextAttributes attributes;
    attributes.font = style.font;
    attributes.kern = style.kern;
    return kit::TextLine(kit::AttributedString(text, attributes)).advanceWidth();
}

using FitFunction = ClockFaceSingleLineTextStyle (*)(const QString &, qreal, qreal, qreal, SFWidthVariant);

// Both functions share one signature, so the tests below can run the same checks on each font.
const QList<std::pair<const char *, FitFunction>> realFits {
    { "system font", &Fitting::fitSystemFont },
    { "monospaced font", &Fitting::fitMonospacedFont },
};

TEST(TextFittingWithFontsTest, ALongerTextNeverGetsALargerSize)
{
    const QStringList texts { QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("12:3"),
        QStringLiteral("12:34"), QStringLiteral("12:34:56"), QStringLiteral("Wed 12:34:56"),
        QStringLiteral("Wednesday 12:34:56 PM") };
    for (const auto &[name, fitFunction] : realFits) {
        // Starting from the largest value lets the first text pass both comparisons.
        qreal previousSize = std::numeric_limits<qreal>::max();
        qreal previousWidth = std::numeric_limits<qreal>::max();
        for (const QString &text : texts) {
            const ClockFaceSingleLineTextStyle style
                = fitFunction(text, 90, 24, 0.3, SFWidthVariant::expanded);
            const qreal size = style.font.pointSize();
            EXPECT_LE(size, previousSize) << name << ' ' << text.toStdString();
            // At one size, a longer text never gets a wider letterform either.
            const qreal width = style.font.variations().value(ClockFaceMonospaceFont::widthAxisTag, 100);
            // Widths are compared only at equal sizes, since a smaller size may leave room for a
            // wider letterform again.
            if (size == previousSize) {
                EXPECT_LE(width, previousWidth) << name << ' ' << text.toStdString();
            }
            previousSize = size;
            previousWidth = width;
        }
    }
}

TEST(TextFittingWithFontsTest, AFittedTextFitsAndLessRoomNeverGivesALargerSize)
{
    const QString text = QStringLiteral("12:34:56");
    for (const auto &[name, fitFunction] : realFits) {
        qreal previousSize = std::numeric_limits<qreal>::max();
        for (qreal room : { 300.0, 150.0, 100.0, 80.0, 60.0, 40.0, 10.0 }) {
            const ClockFaceSingleLineTextStyle style
                = fitFunction(text, room, 30, 0.0, SFWidthVariant::standard);
            const qreal size = style.font.pointSize();
            EXPECT_LE(size, previousSize) << name << " in " << room;
            EXPECT_GE(size, 30 * 0.48 - 1e-9) << name << " in " << room;
            // Above the floor the style was accepted because it fits, so the margin of 2 must
            // hold; at the floor the text may overflow.
            if (size > 30 * 0.48 + 1e-9) {
                EXPECT_LE(std::ceil(measured(text, style)) + 2, room) << name << " in " << room;
            }
            previousSize = size;
        }
        // The last room, 10, is too small for this text, so the size ends at 30 * 0.48 = 14.4.
        EXPECT_EQ(previousSize, 30 * 0.48) << name << ": no room gives the floor";
    }
}

TEST(TextFittingWithFontsTest, TheSystemFontNarrowsBeforeItShrinks)
{
    const QString text = QStringLiteral("Wednesday");
    const ClockFaceSingleLineTextStyle standard
        = Fitting::fitSystemFont(text, 1000, 24, 0, SFWidthVariant::standard);
    const qreal standardWidth = measured(text, standard);
    // Just too little room for the standard width: a narrower width at the same size fits.
    const ClockFaceSingleLineTextStyle narrower
        = Fitting::fitSystemFont(text, std::ceil(standardWidth) + 1, 24, 0, SFWidthVariant::standard);
    EXPECT_EQ(narrower.font.pointSize(), 24.0);
    EXPECT_LT(narrower.font.variations().value(ClockFaceMonospaceFont::widthAxisTag), 100.0);
    EXPECT_LT(measured(text, narrower), standardWidth);
}

} // namespace
