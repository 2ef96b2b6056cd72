/*
 * Checks the colour helpers: reading and writing hex texts, luminance, the choice of a readable
 * text colour, blending, conversion to sRGB and raising alpha. Tables of named cases concentrate
 * on the borders, such as malformed text, components outside 0 to 1, NaN, invalid colours and
 * values on either side of a rounding or contrast limit. Results that must be exact are compared
 * with ==, computed fractions with a tolerance.
 */
#include "settings/color_functions.h"

#include "settings_test_support.h"

#include <limits>

// Hashes and white space are stripped at both ends, not just one leading hash, and letter case is
// ignored. Writing always gives a single form: one hash and capital digits.
TEST(ColorFunctionsTest, HexTextsReadTheSameWithOrWithoutHashAndInAnyCase)
{
    const char *spellings[] = { "#FF9500", "FF9500", "#ff9500", "ff9500", "  #FF9500\n", "##FF9500##" };
    for (const char *text : spellings) {
        const QColor color = colorFromHex(QString::fromLatin1(text));
        EXPECT_EQ(color, QColor::fromRgb(0xFF, 0x95, 0x00)) << text;
        EXPECT_EQ(hexString(color), QStringLiteral("#FF9500")) << text;
    }
}

// Includes the neighbours 7F and 80 and the ends 00 and FF, where a step lost to rounding or
// truncation on the way through would change the text.
TEST(ColorFunctionsTest, HexStringsRoundTrip)
{
    for (const char *hex : { "#000000", "#FFFFFF", "#111111", "#0A1B2C", "#808080", "#7F7F7F", "#C9553D" })
        EXPECT_EQ(hexString(colorFromHex(QString::fromLatin1(hex))), QString::fromLatin1(hex));
}

// Unusable text gives opaque black, not an invalid colour, so a caller can't tell it from a real
// "#000000".
TEST(ColorFunctionsTest, ScannerEdgeCases)
{
    struct Case
    {
        const char *name;
        QString text;
        QColor expected;
    };
    const QColor black = QColor::fromRgb(0, 0, 0);
    // Two stages explain the results. First the trimmed text must have exactly six characters, so
    // three, seven or eight digits give black. Then hex digits are read from the left up to the
    // first other character, and the number is taken as 0xRRGGBB: "#12345G" reads 0x12345, which
    // is 01 23 45, and "12 456" reads 0x12, which is 00 00 12. A 0x prefix counts among the six
    // characters but not as digits, so "0x1234" gives 00 12 34.
    const Case cases[] = {
        { "three digits", QStringLiteral("#abc"), black },
        { "empty", QString(), black },
        { "only punctuation", QStringLiteral("# -"), black },
        { "seven digits", QStringLiteral("#1234567"), black },
        { "six letters that are no hex digits", QStringLiteral("GHIJKL"), black },
        { "reads up to the first non-hex letter", QStringLiteral("#12345G"),
            QColor::fromRgb(0x01, 0x23, 0x45) },
        { "an inner blank ends the number", QStringLiteral("12 456"), QColor::fromRgb(0x00, 0x00, 0x12) },
        { "0x prefix", QStringLiteral("0x1234"), QColor::fromRgb(0x00, 0x12, 0x34) },
        { "0X prefix", QStringLiteral("0X00FF"), QColor::fromRgb(0x00, 0x00, 0xFF) },
        { "0x without digits", QStringLiteral("0xZZZZ"), black },
        { "full-width digits are no hex digits", QStringLiteral("ＦＦ９５００"), black },
        // Five letters and a combining accent are five characters, though six code units.
        { "combining mark", QStringLiteral("ABCDE\u0301"), black },
        { "translucent text is read as six digits", QStringLiteral("#FF950080"), black },
    };
    for (const Case &c : cases) {
        const QColor color = colorFromHex(c.text);
        EXPECT_EQ(color, c.expected) << c.name;
        EXPECT_EQ(color.alpha(), 255) << c.name;
    }
}

TEST(ColorFunctionsTest, HexStringClampsAndRoundsHalfAwayFromZero)
{
    // An extended-range colour keeps components beyond 0…1.
    const QColor extended = QColor::fromRgbF(1.5f, -0.25f, 0.5f);
    // Qt switches to the extended format when a component lies outside 0 to 1. Without it there
    // would be nothing left for hexString() to clamp and the next line would prove little.
    ASSERT_EQ(extended.spec(), QColor::ExtendedRgb);
    EXPECT_EQ(hexString(extended), QStringLiteral("#FF0080")); // 127.5 rounds up
    EXPECT_EQ(hexString(QColor::fromRgbF(0.5f, 0.5f, 0.5f)), QStringLiteral("#808080"));
    EXPECT_EQ(hexString(QColor::fromRgb(0x12, 0x34, 0x56, 0x10)), QStringLiteral("#123456")); // no alpha
    EXPECT_EQ(hexString(QColor::fromHsv(0, 255, 255)), QStringLiteral("#FF0000")); // converted to sRGB
}

// Each channel is clamped, made linear and then weighted by 0.2126, 0.7152 and 0.0722. The weights
// add up to 1, so for a grey the luminance equals its one linear channel value: #808080 gives
// about 0.2159. #0A0A0A, at 0.0392, lies on the straight part of the curve, where the value is
// just divided by 12.92.
TEST(ColorFunctionsTest, LuminanceIsTheWcagRelativeLuminance)
{
    struct Case
    {
        QColor color;
        double luminance;
    };
    const Case cases[] = {
        { qtColor("#000000"), 0.0 }, { qtColor("#FFFFFF"), 1.0 }, { qtColor("#FF0000"), 0.2126 },
        { qtColor("#00FF00"), 0.7152 }, { qtColor("#0000FF"), 0.0722 },
        { qtColor("#0A0A0A"), (10 / 255.0) / 12.92 }, // below the linear knee
        { qtColor("#808080"), std::pow((128 / 255.0 + 0.055) / 1.055, 2.4) },
        { QColor::fromRgbF(2.0f, -1.0f, 0.0f), 0.2126 }, // clamped to 0…1
    };
    for (const Case &c : cases)
        EXPECT_NEAR(colorLuminance(c.color), c.luminance, 1e-5) << hexString(c.color).toStdString();
}

// The text colour with the higher contrast ratio wins. Translucent backgrounds are first laid over
// white, so a low alpha makes even black a light background.
TEST(ColorFunctionsTest, ContrastingTextPicksWhiteOrDarkByContrastRatio)
{
    const QColor white = QColor::fromRgb(255, 255, 255);
    const QColor dark = QColor::fromRgb(0x11, 0x11, 0x11);
    // The cases expect this exact dark tone, and the tie point worked out below depends on it; if
    // the tone changes, the two grey rows have to be worked out again.
    ASSERT_EQ(darkTextColor(), dark);
    struct Case
    {
        const char *name;
        QColor background;
        QColor expected;
    };
    // The ratios tie at luminance √(1.05 × (L(#111111) + 0.05)) − 0.05 ≈ 0.1916: grey 0x79 lies
    // below it (white ratio 4.353 against 4.338), grey 0x7A above (4.292 against 4.399).
    const Case cases[] = {
        { "black", qtColor("#000000"), white },
        { "white", qtColor("#FFFFFF"), dark },
        { "yellow", qtColor("#FFCC00"), dark },
        { "last grey for white", qtColor("#797979"), white },
        { "first grey for dark", qtColor("#7A7A7A"), dark },
        { "fully transparent composites to white", QColor::fromRgbF(0, 0, 0, 0), dark },
        { "half-transparent black composites to mid grey", QColor::fromRgbF(0, 0, 0, 0.5f), dark },
        { "black at 0.6 composites to a dark grey", QColor::fromRgbF(0, 0, 0, 0.6f), white },
    };
    for (const Case &c : cases)
        EXPECT_EQ(contrastingTextColor(c.background), c.expected) << c.name;
}

// Channels and alpha are blended separately, without premultiplying. At 0.25, red is 0.25, green
// 0.2 + 0.25 × 0.4 = 0.3, and blue and alpha are 0.75; with premultiplied blending red would stay
// 0, since the target is fully transparent.
TEST(ColorFunctionsTest, InterpolationClampsTheFractionAndBlendsAlpha)
{
    const QColor from = QColor::fromRgbF(0.0f, 0.2f, 1.0f, 1.0f);
    const QColor to = QColor::fromRgbF(1.0f, 0.6f, 0.0f, 0.0f);
    EXPECT_TRUE(colorsNear(interpolateColor(from, to, -1), from));
    EXPECT_TRUE(colorsNear(interpolateColor(from, to, 2), to));
    EXPECT_TRUE(colorsNear(interpolateColor(from, to, 0.5), QColor::fromRgbF(0.5f, 0.4f, 0.5f, 0.5f)));
    EXPECT_TRUE(colorsNear(interpolateColor(from, to, 0.25), QColor::fromRgbF(0.25f, 0.3f, 0.75f, 0.75f)));
    // NaN compares false with everything, so a plain clamp would let it through into the channels;
    // it has to count as fraction 0.
    EXPECT_TRUE(colorsNear(interpolateColor(from, to, std::nan("")), from));
}

// The three values stand for appearance unknown, dark and light. The input is given as HSV, so the
// format check shows that a conversion took place and the colour was not just handed back.
TEST(ColorFunctionsTest, ResolvedAppearanceColorIsTheSameSrgbColourUnderEitherAppearance)
{
    const QColor hsv = QColor::fromHsvF(0.5f, 1.0f, 1.0f);
    for (std::optional<bool> dark :
        { std::optional<bool>(), std::optional<bool>(true), std::optional<bool>(false) }) {
        const QColor resolved = resolvedAppearanceColor(hsv, dark);
        EXPECT_EQ(resolved.spec(), QColor::Rgb);
        EXPECT_EQ(hexString(resolved), QStringLiteral("#00FFFF"));
    }
}

namespace {

QColor rgba(double r, double g, double b, double a)
{
    return QColor::fromRgbF(float(r), float(g), float(b), float(a));
}

// Only alpha may change, and only upwards. The minimum itself is capped at 1, so 3 means opaque,
// and a NaN minimum leaves the alpha as it was. The result is in RGB format even when no alpha had
// to be raised.
TEST(ColorFunctionsTest, WithMinimumAlphaRaisesTheAlphaToTheMinimum)
{
    struct Case
    {
        const char *name;
        QColor color;
        qreal minimum;
        QColor expected;
    };
    const Case cases[] = {
        { "above the minimum kept", rgba(0.2, 0.4, 0.6, 0.6), 0.5, rgba(0.2, 0.4, 0.6, 0.6) },
        { "at the minimum kept", rgba(0.2, 0.4, 0.6, 0.5), 0.5, rgba(0.2, 0.4, 0.6, 0.5) },
        { "below the minimum raised", rgba(0.2, 0.4, 0.6, 0.2), 0.5, rgba(0.2, 0.4, 0.6, 0.5) },
        { "clear raised", rgba(1, 1, 1, 0), 0.82, rgba(1, 1, 1, 0.82) },
        { "minimum above 1 means opaque", rgba(0.2, 0.4, 0.6, 0.2), 3, rgba(0.2, 0.4, 0.6, 1) },
        { "NaN minimum raises nothing", rgba(0.2, 0.4, 0.6, 0.2), std::numeric_limits<qreal>::quiet_NaN(),
            rgba(0.2, 0.4, 0.6, 0.2) },
        { "HSV converted to sRGB", QColor::fromHsvF(0, 1, 1, 0.1f), 0.5, rgba(1, 0, 0, 0.5) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QColor result = withMinimumAlpha(c.color, c.minimum);
        EXPECT_TRUE(colorsNear(result, c.expected));
        EXPECT_EQ(result.spec(), QColor::Rgb);
    }
}

// An invalid colour is reported in two ways: srgbColor() returns nullopt, while
// withMinimumAlpha(), which returns a plain colour, hands back an invalid one. Callers of the
// latter have to check isValid().
TEST(ColorFunctionsTest, AnInvalidColourCannotBeConverted)
{
    EXPECT_EQ(srgbColor(QColor()), std::nullopt);
    EXPECT_FALSE(withMinimumAlpha(QColor(), 0.5).isValid());
    // Extended-range colours are sRGB already and keep their components beyond 0…1.
    const QColor extended = QColor::fromRgbF(1.5f, 0, 0);
    EXPECT_EQ(srgbColor(extended), extended);
}

} // namespace
