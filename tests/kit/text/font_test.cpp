/*
 * Checks fonts as values: a Font holds a face, a size, traits, axis settings and features, and
 * each with-method returns a changed copy. The tests look at both ends of that path, the settings
 * a font reports and the widths, outlines and metrics that come out once text is laid out with it.
 * Traits such as weight and width are translated to the axes of a variable face, explicit axis
 * settings override them, and values out of range are clamped or refused before they reach the
 * shaper.
 */
#include "kit/text/font.h"

#include "kit/text/attributed_string.h"
#include "kit/text/text_line.h"

#include <gtest/gtest.h>

namespace kit {
namespace {

// Measures through a full text line and not glyph by glyph, so features and axis settings have
// their effect on the result.
qreal widthOf(const QString &text, const Font &font)
{
    return TextLine(AttributedString(text, { font })).advanceWidth();
}

TEST(FontTagTest, ReadsFourCharactersAsBigEndianCode)
{
    // The first character lands in the highest byte: w is 0x77, g 0x67, h 0x68 and t 0x74.
    EXPECT_EQ(FontTag("wght").code(), 0x77676874u);
    EXPECT_EQ(FontTag::fromString(u"wdth"), FontTag("wdth"));
    EXPECT_EQ(FontTag("ss01").toString(), QStringLiteral("ss01"));
    // A tag has exactly four characters. Three or five give an invalid tag; they are neither
    // padded nor cut.
    EXPECT_FALSE(FontTag::fromString(u"wdt").isValid());
    EXPECT_FALSE(FontTag::fromString(u"wdth!").isValid());
}

TEST(FontTest, SystemFontsResolveToTheBundledFaces)
{
    EXPECT_EQ(Font::systemFont(12).familyName(), QStringLiteral("Roboto Flex"));
    EXPECT_EQ(Font::monospacedSystemFont(12).familyName(), QStringLiteral("Fira Code"));
    EXPECT_EQ(Font::roundedSystemFont(12).familyName(), QStringLiteral("Nunito ExtraLight"));
    // Weight is a position on an axis of the same face, so a bold font still reports the regular
    // face's name.
    EXPECT_EQ(Font::systemFont(12, FontWeight::bold).postScriptName(), QStringLiteral("RobotoFlex-Regular"));
    // A system font's own PostScript name must lead back to the same family, so that a font can be
    // stored by name.
    EXPECT_EQ(
        Font(Font::monospacedSystemFont(12).postScriptName(), 12).familyName(), QStringLiteral("Fira Code"));
    EXPECT_EQ(Font(), Font::systemFont(12));
    EXPECT_EQ(Font::monospacedDigitSystemFont(12, FontWeight::light).features(),
        QList<FontFeature>({ { "tnum", 1 } }));
}

TEST(FontTest, WidthGrowsWithTheWidthAxis)
{
    const Font base = Font::systemFont(40);
    // Starting from 0 makes the first comparison useful too: it fails if the text has no width at
    // all.
    qreal previous = 0.0;
    for (qreal wdth : { 25.0, 50.0, 75.0, 100.0, 125.0, 151.0 }) {
        const qreal width = widthOf(QStringLiteral("12:45"), base.withVariation("wdth", wdth));
        EXPECT_GT(width, previous) << "wdth " << wdth;
        previous = width;
    }
}

TEST(FontTest, WidthGrowsWithTheWidthTrait)
{
    qreal previous = 0.0;
    // The steps around 0 are small on purpose: -0.3 and -0.2 must still give different widths, so
    // traits may not snap to a few fixed widths.
    for (qreal trait : { -1.0, -0.3, -0.2, 0.0, 0.2, 1.0 }) {
        const qreal width = widthOf(QStringLiteral("12:45"), Font::systemFont(40).withWidth(trait));
        EXPECT_GT(width, previous) << "width trait " << trait;
        previous = width;
    }
}

TEST(FontTest, WidthGrowsWithWeight)
{
    struct Case
    {
        const char *name;
        Font base;
        QList<qreal> weights;
    };
    // Each list keeps to the axis of its font. A monospaced weight of 100 or 200 would be clamped
    // to 300, and the equal widths would fail the strict comparison.
    const QList<Case> cases {
        { "system font, wght axis", Font::systemFont(40), { 100, 300, 400, 700, 1000 } },
        { "monospaced font, wght axis", Font::monospacedSystemFont(40), { 300, 400, 500, 700 } },
        { "rounded font, wght axis", Font::roundedSystemFont(40), { 200, 400, 700, 1000 } },
    };
    for (const Case &c : cases) {
        qreal previous = 0.0;
        for (qreal weight : c.weights) {
            // Monospaced advances do not change with weight: the ink does.
            const Font font = c.base.withVariation("wght", weight);
            const qreal width
                = TextLine(AttributedString(QStringLiteral("Day 8"), { font })).inkBounds().width();
            EXPECT_GT(width, previous) << c.name << " wght " << weight;
            previous = width;
        }
    }
}

TEST(FontTest, WeightTraitsMapOntoTheWeightAxis)
{
    struct Case
    {
        const char *name;
        qreal weight;
        qreal wght;
    };
    // A weight between two named ones falls between their axis values: -0.7 gives 150, not the 100
    // of ultraLight.
    const QList<Case> cases {
        { "ultraLight", FontWeight::ultraLight, 100 },
        { "between ultraLight and thin", -0.7, 150 },
        { "light", FontWeight::light, 300 },
        { "regular", FontWeight::regular, 400 },
        { "medium", FontWeight::medium, 500 },
        { "semibold", FontWeight::semibold, 600 },
        { "bold", FontWeight::bold, 700 },
        { "black", FontWeight::black, 900 },
    };
    for (const Case &c : cases) {
        const QMap<FontTag, qreal> variations = Font::systemFont(20, c.weight).variations();
        EXPECT_NEAR(variations.value("wght"), c.wght, 1e-9) << c.name;
    }
}

TEST(FontTest, VariationsCarryTraitsAndExplicitSettingsClampedToTheAxes)
{
    // The narrowest trait, -1.0, maps to 25 on the width axis, and no trait means 100. The optical
    // size follows the point size unless it is set.
    const Font compressed = Font::systemFont(20).withWidth(-1.0);
    EXPECT_DOUBLE_EQ(compressed.variations().value("wdth"), 25.0);
    EXPECT_DOUBLE_EQ(Font::systemFont(20).variations().value("wdth"), 100.0);
    EXPECT_DOUBLE_EQ(Font::systemFont(20).variations().value("opsz"), 20.0);

    // An explicit axis value wins over the trait: 80 replaces the 25 that the trait alone would
    // give.
    const Font explicitWidth = compressed.withVariation("wdth", 80.0);
    EXPECT_DOUBLE_EQ(explicitWidth.variations().value("wdth"), 80.0);
    EXPECT_DOUBLE_EQ(Font::systemFont(20).withVariation("wght", 5000).variations().value("wght"), 1000.0);
    // Fira Code starts at 300: an ultra-light request stays at its lightest.
    EXPECT_DOUBLE_EQ(
        Font::monospacedSystemFont(20, FontWeight::ultraLight).variations().value("wght"), 300.0);
    // An axis the face lacks is left out of the result and does not appear with a default value.
    EXPECT_FALSE(Font::monospacedSystemFont(20).variations().contains("wdth"));
    // Nunito's axis runs from 200 to 1000.
    EXPECT_DOUBLE_EQ(Font::roundedSystemFont(20, FontWeight::medium).variations().value("wght"), 500.0);
    EXPECT_DOUBLE_EQ(Font::roundedSystemFont(20, FontWeight::ultraLight).variations().value("wght"), 200.0);
}

TEST(FontTest, FeaturesKeepTheirOrderAndReplaceByTag)
{
    // Setting "tnum" again changes its value to 0 but keeps it in first place, since the tag
    // identifies the entry. Within one list, as below, the last value for a tag wins.
    const Font font = Font::systemFont(12).withFeature("tnum").withFeature("ss01").withFeature("tnum", 0);
    const QList<FontFeature> expected { { "tnum", 0 }, { "ss01", 1 } };
    EXPECT_EQ(font.features(), expected);
    EXPECT_EQ(font.withFeatures({ { "zero", 1 }, { "zero", 2 } }).features(),
        QList<FontFeature>({ { "zero", 2 } }));
}

TEST(FontTest, TabularNumbersMakeDigitsTheSameWidth)
{
    const QList<Font> fonts { Font::systemFont(30), Font::monospacedSystemFont(30) };
    for (const Font &font : fonts) {
        const Font tabular = font.withFeature("tnum");
        // The narrowest and the widest digit are compared, as a difference would show most clearly
        // between them.
        EXPECT_NEAR(widthOf(QStringLiteral("1111"), tabular), widthOf(QStringLiteral("8888"), tabular), 1e-6)
            << font.name().toStdString();
    }
    // Roboto Flex's digits are tabular unless 'pnum' asks for proportional ones: the feature reaches the
    // shaper when the widths part.
    const Font proportional = Font::systemFont(30).withFeature("pnum");
    EXPECT_LT(widthOf(QStringLiteral("1111"), proportional), widthOf(QStringLiteral("8888"), proportional));
}

TEST(FontTest, SlashedZeroChangesTheGlyphOfZero)
{
    const Font font = Font::monospacedSystemFont(40);
    // Outlines are compared because the advance of a monospaced glyph is the same with and without
    // the slash.
    const QPainterPath plain = TextLine(AttributedString(QStringLiteral("0"), { font })).outline();
    const QPainterPath slashed
        = TextLine(AttributedString(QStringLiteral("0"), { font.withFeature("zero") })).outline();
    ASSERT_FALSE(plain.isEmpty());
    ASSERT_FALSE(slashed.isEmpty());
    EXPECT_NE(plain, slashed);
}

TEST(FontTest, MetricsAreMeasuredUpFromTheBaseline)
{
    for (const Font &font : { Font::systemFont(100), Font::monospacedSystemFont(100) }) {
        SCOPED_TRACE(font.name().toStdString());
        EXPECT_GT(font.ascender(), 50.0);
        EXPECT_LT(font.descender(), -5.0);
        EXPECT_GE(font.leading(), 0.0);
        EXPECT_GT(font.capHeight(), font.xHeight());
        EXPECT_LT(font.capHeight(), font.ascender());
        // The descender is negative, so subtracting it adds the depth: an ascender of 90, a
        // descender of -20 and no leading would give 110.
        EXPECT_DOUBLE_EQ(font.lineHeight(), font.ascender() - font.descender() + font.leading());
    }
    // The optical size would be 100 for the larger font and could change the design. Pinning it to
    // 50 leaves two sizes of one design, whose ascenders differ by exactly the factor 2.
    EXPECT_NEAR(Font::systemFont(50).ascender() * 2,
        Font::systemFont(100).withVariation("opsz", 50).ascender(), 1e-6);
}

TEST(FontTest, GlyphQueriesOfACharacter)
{
    const Font font = Font::monospacedSystemFont(20);
    const QRectF eight = font.glyphBounds(U'8');
    EXPECT_GT(eight.width(), 5.0);
    EXPECT_LT(eight.top(), -10.0) << "the glyph stands above the baseline, at negative y";
    EXPECT_NEAR(eight.bottom(), 0.0, 1.0);
    EXPECT_NEAR(font.glyphAdvance(U'8'), widthOf(QStringLiteral("8"), font), 1e-6);
    // Empty bounds alone do not mean that a glyph is missing: a space has no ink but still
    // advances. A character the font lacks has neither, as the emoji below shows, since these
    // queries do not fall back to another face.
    EXPECT_TRUE(font.glyphBounds(U' ').isEmpty());
    EXPECT_GT(font.glyphAdvance(U' '), 0.0);
    EXPECT_TRUE(font.glyphBounds(U'\U0001F600').isEmpty());
    EXPECT_EQ(font.glyphAdvance(U'\U0001F600'), 0.0);
}

TEST(FontTest, BadValuesAreRefused)
{
    const Font font = Font::systemFont(12, FontWeight::light);
    // A size that is not a number or is negative leaves the former size in place, and an infinite
    // weight leaves the former weight.
    EXPECT_EQ(font.withSize(qQNaN()).pointSize(), 12.0);
    EXPECT_EQ(font.withSize(-1).pointSize(), 12.0);
    EXPECT_EQ(font.withWeight(qInf()).weight(), FontWeight::light);
    // A finite trait out of range is clamped to the end of the range, here 1.0, and not refused.
    EXPECT_EQ(font.withWidth(3.0).width(), 1.0);
    // A refused setting is not stored at all, so the axis goes on following the trait.
    EXPECT_FALSE(font.withVariation("wdth", qQNaN()).variationSettings().contains("wdth"));
}

TEST(FontTest, SizesBeyondTheLargestAreClampedToIt)
{
    EXPECT_EQ(Font::systemFont(1e300).pointSize(), Font::maximumPointSize);
    EXPECT_EQ(Font::systemFont(12).withSize(1e12).pointSize(), Font::maximumPointSize);
    const Font largest = Font::systemFont(Font::maximumPointSize);
    EXPECT_EQ(largest.pointSize(), Font::maximumPointSize);
    // Besides the reported size, the measured glyph has to match too: an enormous request must
    // give the same usable advance as the maximum itself.
    EXPECT_NEAR(Font::systemFont(1e300).glyphAdvance(U'M'), largest.glyphAdvance(U'M'), 1e-6);
    // Shows that measuring scales all the way up to the maximum and does not stop at some smaller
    // size inside the engine.
    EXPECT_GT(largest.glyphAdvance(U'M'), Font::systemFont(100).glyphAdvance(U'M') * 100);
    EXPECT_NEAR(largest.ascender(), Font::systemFont(100).ascender() * Font::maximumPointSize / 100, 1.0);
}

TEST(FontTest, PostScriptNameLookupFindsOnlyExistingFaces)
{
    EXPECT_FALSE(Font::fromPostScriptName(QStringLiteral("Futura-Bold"), 12).has_value());
    EXPECT_FALSE(Font::fromPostScriptName(QString(), 12).has_value());
    // A platform name Linux lacks, answered by its bundled stand-in.
    const std::optional<Font> futura = Font::fromPostScriptName(QStringLiteral("Futura-Medium"), 12);
    ASSERT_TRUE(futura.has_value());
    EXPECT_EQ(futura->familyName(), QStringLiteral("Jost"));
    const std::optional<Font> roboto = Font::fromPostScriptName(QStringLiteral("RobotoFlex-Regular"), 12);
    ASSERT_TRUE(roboto.has_value());
    EXPECT_EQ(roboto->familyName(), QStringLiteral("Roboto Flex"));
}

TEST(FontTest, SystemFontCoversTheLettersOfTheLatinClockLanguages)
{
    const QString letters = QStringLiteral("àâæçéèêëîïôœùûüÿÀÂÆÇÉÈÊËÎÏÔŒÙÛÜäöüßÄÖÜñÑ¡¿áíóúÁÍÓÚãõÃÕ€«»…");
    const Font font = Font::systemFont(12);
    // Each of these letters fits in one UTF-16 unit, so a QChar is a whole character here. A
    // missing glyph has empty bounds and fails the width check.
    for (QChar c : letters)
        EXPECT_GT(font.glyphBounds(c.unicode()).width(), 0.0) << QString(c).toStdString();
}

} // namespace
} // namespace kit
