/*
 * Checks the two font builders of ClockFaceMonospaceFont: the monospaced one for its features and
 * the drawn shape of its zero, the system one for its width axis, weight, size and features. Most
 * checks read the font's own settings; the zero and the width order are measured on laid-out text,
 * so they also depend on what the font really draws. The two helpers turn a font into something
 * comparable, a list of feature tags or the width of a line. The tests share no state and can run
 * in any order.
 */
#include "faces/core/clock_face_monospace_font.h"

#include "kit/text/attributed_string.h"
#include "kit/text/text_line.h"

#include <gtest/gtest.h>

namespace {

using ClockFaceMonospaceFont::SFWidthVariant;

// Returns the tags in the order the font lists them, so comparing the result with a list also
// checks the order. A feature whose value is not 1 fails the calling test here, and its tag is
// still returned.
QList<QString> featureTags(const kit::Font &font)
{
    QList<QString> tags;
    for (const kit::FontFeature &feature : font.features()) {
        EXPECT_EQ(feature.value, 1) << feature.tag.toString().toStdString();
        tags.append(feature.tag.toString());
    }
    return tags;
}

// Lays the text out as one line and returns its advance, which includes the effect of the width
// axis on each glyph.
qreal advance(const QString &text, const kit::Font &font)
{
    kit::TextAttributes attributes;
    attributes.font = font;
    return kit::TextLine(kit::AttributedString(text, attributes)).advanceWidth();
}

TEST(ClockFaceMonospaceFontTest, MonospacedFontCarriesTwoAlternatesAndTheZeroAsked)
{
    struct Case
    {
        const char *name;
        bool slashedZero;
        QList<QString> features;
    };
    // The first two tags stay the same; only the last one depends on the zero, cv11 for the plain
    // one and zero for the slashed one.
    const QList<Case> cases {
        { "plain zero", false, { QStringLiteral("ss03"), QStringLiteral("ss04"), QStringLiteral("cv11") } },
        { "slashed zero", true, { QStringLiteral("ss03"), QStringLiteral("ss04"), QStringLiteral("zero") } },
    };
    for (const Case &c : cases) {
        const kit::Font font
            = ClockFaceMonospaceFont::monospacedFont(SFWidthVariant::standard, c.slashedZero, 30, 0.3);
        EXPECT_EQ(featureTags(font), c.features) << c.name;
        // The family is compared with that of the platform's monospaced font rather than with a
        // fixed name.
        EXPECT_EQ(font.familyName(), kit::Font::monospacedSystemFont(30).familyName()) << c.name;
        EXPECT_EQ(font.pointSize(), 30.0) << c.name;
        EXPECT_EQ(font.weight(), 0.3) << c.name;
    }
}

// The plain zero is an empty oval, the slashed one is crossed through its middle.
TEST(ClockFaceMonospaceFontTest, ThePlainZeroIsEmptyInTheMiddleAndTheSlashedOneCrossed)
{
    for (const SFWidthVariant variant : { SFWidthVariant::standard, SFWidthVariant::expanded }) {
        for (const bool slashedZero : { false, true }) {
            kit::TextAttributes attributes;
            attributes.font = ClockFaceMonospaceFont::monospacedFont(variant, slashedZero, 40, 0);
            const QPainterPath zero
                = kit::TextLine(kit::AttributedString(QStringLiteral("0"), attributes)).outline();
            // An empty path contains no point, so without this stop the plain zero would pass with
            // nothing drawn.
            ASSERT_FALSE(zero.isEmpty());
            // In a plain zero the centre of the bounding box lies in the hole, outside the fill;
            // in a slashed one the stroke covers it. The result must therefore equal the flag
            // itself.
            EXPECT_EQ(zero.contains(zero.boundingRect().center()), slashedZero)
                << (slashedZero ? "slashed" : "plain") << ", width " << int(variant);
        }
    }
}

TEST(ClockFaceMonospaceFontTest, SystemFontCarriesTheWidthAxisExceptForStandard)
{
    // The system font's 'wdth' axis runs 25…100…151: the trait maps -1 to 25, 0 to 100 and 1 to 151.
    struct Case
    {
        const char *name;
        SFWidthVariant variant;
        std::optional<qreal> width;
    };
    // Below 100 one unit of the trait is worth 75 on the axis, above it 51. So 77.5 is a trait of
    // -0.3 (100 - 0.3 * 75), 85 is -0.2 and 110.2 is 0.2 (100 + 0.2 * 51). Standard expects no
    // setting at all.
    const QList<Case> cases {
        { "compressed", SFWidthVariant::compressed, 25.0 },
        { "semiCompressed", SFWidthVariant::semiCompressed, 77.5 },
        { "condensed", SFWidthVariant::condensed, 85.0 },
        { "standard", SFWidthVariant::standard, std::nullopt },
        { "expanded", SFWidthVariant::expanded, 110.2 },
    };
    for (const Case &c : cases) {
        const kit::Font font = ClockFaceMonospaceFont::systemFont(c.variant, false, 24, 0.3);
        const QMap<kit::FontTag, qreal> settings = font.variationSettings();
        // Presence is settled first, because value() on a missing key would return 0 and blur the
        // failure.
        ASSERT_EQ(settings.contains(ClockFaceMonospaceFont::widthAxisTag), c.width.has_value()) << c.name;
        if (c.width) {
            EXPECT_NEAR(settings.value(ClockFaceMonospaceFont::widthAxisTag), *c.width, 1e-9) << c.name;
        }
        // The weight reaches the face whatever the width.
        EXPECT_DOUBLE_EQ(
            font.variations().value("wght"), kit::Font::systemFont(24, 0.3).variations().value("wght"))
            << c.name;
        EXPECT_EQ(font.pointSize(), 24.0) << c.name;
        EXPECT_EQ(featureTags(font),
            QList<QString>({ QStringLiteral("tnum"), QStringLiteral("ss01"), QStringLiteral("ss02"),
                QStringLiteral("ss03") }))
            << c.name;
    }
    // variationSettings() holds only what was set explicitly, while variations() also reports the
    // axis values in force, so standard still reads 100 here.
    EXPECT_DOUBLE_EQ(ClockFaceMonospaceFont::systemFont(SFWidthVariant::standard, false, 24, 0)
                         .variations()
                         .value(ClockFaceMonospaceFont::widthAxisTag),
        100.0)
        << "standard keeps the face's default width";
}

TEST(ClockFaceMonospaceFontTest, SystemFontWidthVariantsSetTextFromNarrowestToWidest)
{
    const QString text = QStringLiteral("12:34 Wed");
    const QList<SFWidthVariant> narrowestFirst { SFWidthVariant::compressed, SFWidthVariant::semiCompressed,
        SFWidthVariant::condensed, SFWidthVariant::standard, SFWidthVariant::expanded };
    // Starting from 0 also makes the narrowest variant prove that it has a positive width. The
    // comparison is strict, so two variants of equal width fail.
    qreal previous = 0;
    for (SFWidthVariant variant : narrowestFirst) {
        const qreal width = advance(text, ClockFaceMonospaceFont::systemFont(variant, false, 24, 0));
        EXPECT_GT(width, previous) << int(variant);
        previous = width;
    }
}

TEST(ClockFaceMonospaceFontTest, CompactUltraLightFallsBackToTheSystemFontOfTheWeight)
{
    for (SFWidthVariant variant : { SFWidthVariant::compressed, SFWidthVariant::standard }) {
        // Only the second argument differs between the two calls. At weight -0.8 it must make no
        // difference, with a width setting or without one.
        EXPECT_EQ(ClockFaceMonospaceFont::systemFont(variant, true, 18, -0.8),
            ClockFaceMonospaceFont::systemFont(variant, false, 18, -0.8))
            << int(variant);
    }
}

} // namespace
