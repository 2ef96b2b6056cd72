/*
 * Pins down how DepartureDigitPalette turns a flap colour, the theme, the text colour and a
 * wallpaper token into panel colours, and how it picks a digit colour that reads on them. Each
 * test drives one static function, mostly through a table of named cases; the small helpers build
 * tokens, colours and themes for the tables. The first tests run make as a whole, and the later
 * ones take its possible building blocks one by one: luminance, token parsing, the scheme table,
 * compositing, contrast scoring and the final choice of digit colour. The tests share no mutable
 * state, so they can run in any order.
 */
#include "faces/departure/departure_digit_palette.h"

#include "settings/settings_test_support.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Without a scheme entry behind it, this is also the token for the cases where the provider
// matches but names no scheme.
const QString macintosh = QStringLiteral("provider:com.apple.wallpaper.choice.macintosh");

// A token is a list of entries separated by '#'. "colorscheme:green" gives the provider entry,
// then '#', then the scheme entry.
QString macintoshWith(const char *entries)
{
    return macintosh + QLatin1Char('#') + QString::fromLatin1(entries);
}

// Components outside 0 to 1 are not cut off here: Qt keeps them as an extended RGB colour, which
// the luminance test needs for its clamping case.
QColor rgb(double r, double g, double b, double a = 1)
{
    return QColor::fromRgbF(float(r), float(g), float(b), float(a));
}

// Takes its own copy, so the caller's colour keeps its alpha. The colour model is kept too: an HSV
// colour stays HSV unless it is converted first.
QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

// A grey whose 16-bit component is `value`: QColor keeps no finer steps.
QColor grey16(int value)
{
    // Setting the 16-bit value directly avoids the rounding of fromRgbF. The brightness threshold
    // 0.72 is 47185.2 of 65535, so rgb() stores 47185, just below it, and 47186 is the first step
    // above.
    QColor color;
    color.setRgba64(QRgba64::fromRgba64(quint16(value), quint16(value), quint16(value), 0xffff));
    return color;
}

// The theme says transparent in every case, even where make is told that the face is opaque. The
// expected panels therefore show that the argument of make decides, not this field.
ThemePalette themeOn(const QColor &background)
{
    ThemePalette theme;
    theme.background = background;
    theme.isTransparent = true;
    return theme;
}

// In the tables the three differ in alpha only: each case derives one colour and spreads it over
// the panels.
struct PanelColors
{
    QColor top;
    QColor bottom;
    QColor panel;
};

// The alphas are passed in the order top, bottom, panel, and replace whatever alpha the colour
// had.
PanelColors panelsOf(const QColor &color, double top, double bottom, double panel)
{
    return { withAlpha(color, top), withAlpha(color, bottom), withAlpha(color, panel) };
}

// The cases follow an order of precedence. A flap colour comes first, then the foreground on an
// opaque face, then black or white on a transparent face off the Macintosh wallpaper. On that
// wallpaper, spectrum and random give white panels, and other schemes a tint that is darkened
// under bright text and lightened under dark text.
TEST(DepartureDigitPaletteTest, MakeDerivesThePanelsCaseByCase)
{
    const QColor themeBackground = qtColor("#203040");
    const QColor flap = qtColor("#3366CC");
    const QColor green = rgb(0.31, 0.61, 0.32);
    const QColor darkGray = rgb(0.38, 0.38, 0.38);
    // Scales towards black: the green scheme (0.31, 0.61, 0.32) becomes about (0.18, 0.354,
    // 0.186). The result is opaque until panelsOf sets the alphas.
    const auto darkened
        = [](const QColor &c) { return rgb(c.redF() * 0.58, c.greenF() * 0.58, c.blueF() * 0.58); };
    // Moves each component 22% of its way to white, so it cannot pass 1: 0.38 becomes 0.38 + 0.22
    // * 0.62 = 0.5164.
    const auto lightened = [](const QColor &c) {
        return rgb(c.redF() + 0.22 * (1 - c.redF()), c.greenF() + 0.22 * (1 - c.greenF()),
            c.blueF() + 0.22 * (1 - c.blueF()));
    };
    const QColor white(Qt::white);
    const QColor dark = qtColor("#111111");

    struct Case
    {
        const char *name;
        // An empty optional means no flap colour. An invalid QColor would still count as a given
        // one.
        std::optional<QColor> flapColor;
        bool isTransparent;
        // Passed separately from the token, and it outranks it: with false, a Macintosh token
        // naming the green scheme still gives plain white panels under dark text.
        bool onMacintosh;
        QColor foreground;
        std::optional<QString> token;
        PanelColors expected;
    };
    // Where the token yields no scheme colour, the theme background #203040 is tinted instead, so
    // a wrong fallback shows up as a different hue. Both sides of a branch appear with the same
    // token where it matters, such as spectrum under bright and under dark text.
    const Case cases[] = {
        { "flap colour, opaque face", flap, false, false, white, std::nullopt,
            panelsOf(flap, 0.88, 0.97, 0.18) },
        { "flap colour, transparent face", flap, true, false, white, std::nullopt,
            panelsOf(flap, 0.74, 0.86, 0.24) },
        { "flap colour wins over the wallpaper", flap, false, true, white,
            macintoshWith("colorscheme:spectrum"), panelsOf(flap, 0.88, 0.97, 0.18) },
        { "flap colour in HSV is taken in sRGB", QColor::fromHsvF(0.6f, 0.5f, 0.8f), true, false, white,
            std::nullopt, panelsOf(QColor::fromHsvF(0.6f, 0.5f, 0.8f).toRgb(), 0.74, 0.86, 0.24) },
        { "foreground, opaque face", std::nullopt, false, false, white, std::nullopt,
            panelsOf(white, 0.10, 0.15, 0.04) },
        // Over the desktop the panels side with the ground the text was chosen against.
        { "dark text over the desktop: white panels", std::nullopt, true, false, dark,
            macintoshWith("colorscheme:green"), panelsOf(white, 0.10, 0.15, 0.04) },
        { "bright text over the desktop: black panels", std::nullopt, true, false, white, std::nullopt,
            panelsOf(QColor(Qt::black), 0.10, 0.15, 0.04) },
        { "spectrum under bright text", std::nullopt, true, true, white,
            macintoshWith("colorscheme:spectrum"), panelsOf(white, 0.16, 0.22, 0.07) },
        { "random under dark text", std::nullopt, true, true, dark, macintoshWith("colorscheme:random"),
            panelsOf(white, 0.24, 0.30, 0.10) },
        { "spectrum without the provider entry is a scheme like any", std::nullopt, true, true, white,
            QStringLiteral("colorscheme:spectrum"), panelsOf(darkened(themeBackground), 0.26, 0.34, 0.14) },
        { "green scheme under bright text", std::nullopt, true, true, white,
            macintoshWith("colorscheme:green"), panelsOf(darkened(green), 0.26, 0.34, 0.14) },
        { "dark-gray scheme under dark text", std::nullopt, true, true, dark,
            macintoshWith("colorscheme:Dark_Gray"), panelsOf(lightened(darkGray), 0.26, 0.34, 0.14) },
        { "scheme outside the table", std::nullopt, true, true, dark, macintoshWith("colorscheme:teal"),
            panelsOf(lightened(themeBackground), 0.26, 0.34, 0.14) },
        { "no colour scheme entry", std::nullopt, true, true, white, macintosh,
            panelsOf(darkened(themeBackground), 0.26, 0.34, 0.14) },
        { "no token", std::nullopt, true, true, white, std::nullopt,
            panelsOf(darkened(themeBackground), 0.26, 0.34, 0.14) },
        // 0.72 itself is stored as the step just below it.
        { "foreground at the brightness threshold is dark", std::nullopt, true, true, rgb(0.72, 0.72, 0.72),
            macintoshWith("colorscheme:spectrum"), panelsOf(white, 0.24, 0.30, 0.10) },
        { "foreground a step above the threshold is bright", std::nullopt, true, true, grey16(47186),
            macintoshWith("colorscheme:spectrum"), panelsOf(white, 0.16, 0.22, 0.07) },
        { "invalid foreground reads as mid luminance", std::nullopt, true, true, QColor(),
            macintoshWith("colorscheme:random"), panelsOf(white, 0.24, 0.30, 0.10) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const DepartureDigitPalette palette = DepartureDigitPalette::make(
            c.flapColor, c.isTransparent, themeOn(themeBackground), c.onMacintosh, c.foreground, c.token);
        // make fills in the panels only. Both text colours stay transparent until a caller sets
        // them.
        EXPECT_EQ(palette.topText, QColor(Qt::transparent));
        EXPECT_EQ(palette.bottomText, QColor(Qt::transparent));
        EXPECT_EQ(palette.baseBackground, themeBackground);
        // Compared with a tolerance, because blended components are rounded to 16-bit steps when a
        // QColor stores them.
        EXPECT_TRUE(colorsNear(palette.topBackground, c.expected.top));
        EXPECT_TRUE(colorsNear(palette.bottomBackground, c.expected.bottom));
        EXPECT_TRUE(colorsNear(palette.panelBackground, c.expected.panel));
        // The HSV flap case depends on this check: the panels must come out in RGB whatever model
        // the input used.
        EXPECT_EQ(palette.topBackground.spec(), QColor::Rgb);
    }
}

// QColor() passed as the flap colour fills the optional with an invalid colour. It is still taken
// as the flap colour, so the panels turn out invalid instead of falling back to the foreground.
TEST(DepartureDigitPaletteTest, ColoursThatCannotBeConvertedAreUsedAsTheyAre)
{
    const DepartureDigitPalette withInvalidFlap
        = DepartureDigitPalette::make(QColor(), false, themeOn(Qt::black), false, Qt::white, std::nullopt);
    EXPECT_FALSE(withInvalidFlap.topBackground.isValid());
    EXPECT_FALSE(withInvalidFlap.bottomBackground.isValid());

    // An invalid theme background cannot be blended: it is the tint as it stands.
    const DepartureDigitPalette overInvalidTheme = DepartureDigitPalette::make(
        std::nullopt, true, themeOn(QColor()), true, Qt::white, macintoshWith("colorscheme:teal"));
    EXPECT_FALSE(overInvalidTheme.topBackground.isValid());
    EXPECT_FALSE(overInvalidTheme.baseBackground.isValid());
}

// On an opaque face without a flap colour the panels come from the foreground, so the foreground
// alone separates these palettes. One step of blue, FF to FE, is enough to make them unequal.
TEST(DepartureDigitPaletteTest, PalettesAreEqualByTheirColours)
{
    const auto make = [](const QColor &foreground) {
        return DepartureDigitPalette::make(
            std::nullopt, false, themeOn(Qt::black), false, foreground, std::nullopt);
    };
    EXPECT_EQ(make(qtColor("#FFFFFF")), make(QColor(Qt::white)));
    EXPECT_NE(make(qtColor("#FFFFFF")), make(qtColor("#FFFFFE")));
}

TEST(DepartureDigitPaletteTest, RelativeLuminanceWeighsTheGammaEncodedComponents)
{
    struct Case
    {
        const char *name;
        QColor color;
        double expected;
    };
    // The weights add up to 1, so a grey has its own component as luminance. Linearising 0.5 first
    // would give about 0.21 instead. Without clamping, the extended colour would give 1.5 * 0.2126
    // - 0.5 * 0.7152, which is below 0.
    const Case cases[] = {
        { "white", Qt::white, 1.0 },
        { "black", Qt::black, 0.0 },
        { "red", rgb(1, 0, 0), 0.2126 },
        { "green", rgb(0, 1, 0), 0.7152 },
        { "blue", rgb(0, 0, 1), 0.0722 },
        { "mid grey is not linearised", rgb(0.5, 0.5, 0.5), 0.5 },
        { "alpha is ignored", rgb(0.5, 0.5, 0.5, 0.1), 0.5 },
        { "extended components are clamped", rgb(1.5, -0.5, 0), 0.2126 },
        { "HSV is converted", QColor::fromHsvF(0, 1, 1), 0.2126 },
        { "invalid", QColor(), 0.5 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The tolerance leaves room for 16-bit storage: 0.5 is kept as 32768 / 65535, a little
        // above one half.
        EXPECT_NEAR(DepartureDigitPalette::relativeLuminance(c.color), c.expected, 1e-4);
    }
}

TEST(DepartureDigitPaletteTest, SpectrumOrRandomNeedsTheMacintoshProvider)
{
    struct Case
    {
        const char *name;
        std::optional<QString> token;
        bool expected;
    };
    // Both the provider and the scheme must match, but other entries may stand between them and
    // letter case does not matter.
    const Case cases[] = {
        { "no token", std::nullopt, false },
        { "spectrum", macintoshWith("colorscheme:spectrum"), true },
        { "random", macintoshWith("style:light#colorscheme:random"), true },
        { "capitals", QStringLiteral("PROVIDER:com.apple.wallpaper.choice.MACINTOSH#COLORSCHEME:Spectrum"),
            true },
        { "spectrum without the provider", QStringLiteral("colorscheme:spectrum"), false },
        { "spectrum of another provider", QStringLiteral("provider:com.example.aerial#colorscheme:spectrum"),
            false },
        { "another scheme", macintoshWith("colorscheme:blue"), false },
        { "no scheme", macintosh, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DepartureDigitPalette::isSpectrumOrRandomWallpaper(c.token), c.expected);
    }
}

TEST(DepartureDigitPaletteTest, ColorSchemeNameIsTheFirstSchemeEntryWithoutSeparators)
{
    struct Case
    {
        const char *name;
        const char *token;
        // An empty optional means that no scheme entry was found. An entry with nothing after the
        // prefix gives an empty name instead, and callers can tell the two apart.
        std::optional<QString> expected;
    };
    // The prefix must open an entry and match in lower case here, although wallpaperTint and
    // isSpectrumOrRandomWallpaper accept capitals. The name keeps its case, so a lookup has to
    // fold it itself.
    const Case cases[] = {
        { "hyphen removed", "provider:x#colorscheme:dark-gray", QStringLiteral("darkgray") },
        { "underscore removed", "colorscheme:dark_grey", QStringLiteral("darkgrey") },
        { "case kept", "colorscheme:Dark-Gray", QStringLiteral("DarkGray") },
        { "empty pieces skipped", "##colorscheme:blue##", QStringLiteral("blue") },
        { "first of two", "colorscheme:red#colorscheme:blue", QStringLiteral("red") },
        { "empty name", "style:dark#colorscheme:", QString() },
        { "prefix inside an entry", "style:colorscheme:red", std::nullopt },
        { "prefix matched as written", "COLORSCHEME:red", std::nullopt },
        { "no scheme entry", "provider:x#style:dark", std::nullopt },
        { "empty token", "", std::nullopt },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DepartureDigitPalette::colorSchemeName(QString::fromLatin1(c.token)), c.expected);
    }
}

TEST(DepartureDigitPaletteTest, WallpaperTintComesFromTheSchemeTableElseTheFallback)
{
    // Matches no colour of the scheme table, so a case cannot pass by taking the fallback where
    // the table should answer, or the reverse.
    const QColor fallback = qtColor("#405060");
    const QColor gray = rgb(0.57, 0.57, 0.57);
    const QColor darkGray = rgb(0.38, 0.38, 0.38);
    struct Case
    {
        const char *name;
        std::optional<QString> token;
        std::optional<QColor> fallback;
        std::optional<QColor> expected;
    };
    // Separators are dropped wherever they stand and case is folded, so "dark-_gr-ey" finds the
    // same entry as "darkgray". A scheme in the table wins over the fallback; a missing and an
    // invalid fallback both lead to no tint.
    const Case cases[] = {
        { "green", QStringLiteral("colorscheme:green"), fallback, rgb(0.31, 0.61, 0.32) },
        { "red", QStringLiteral("colorscheme:red"), fallback, rgb(0.75, 0.27, 0.23) },
        { "orange", QStringLiteral("colorscheme:orange"), fallback, rgb(0.82, 0.47, 0.24) },
        { "yellow", QStringLiteral("colorscheme:yellow"), fallback, rgb(0.79, 0.72, 0.27) },
        { "blue", QStringLiteral("colorscheme:blue"), fallback, rgb(0.28, 0.46, 0.77) },
        { "purple", QStringLiteral("colorscheme:purple"), fallback, rgb(0.54, 0.37, 0.77) },
        { "gray", QStringLiteral("colorscheme:gray"), fallback, gray },
        { "grey", QStringLiteral("colorscheme:grey"), fallback, gray },
        { "darkgray", QStringLiteral("colorscheme:darkgray"), fallback, darkGray },
        { "Dark-Grey", QStringLiteral("colorscheme:Dark-Grey"), fallback, darkGray },
        { "DARK_GRAY", QStringLiteral("COLORSCHEME:DARK_GRAY"), fallback, darkGray },
        { "dark-_gr-ey", QStringLiteral("colorscheme:dark-_gr-ey"), fallback, darkGray },
        { "name outside the table", QStringLiteral("colorscheme:teal"), fallback, fallback },
        { "no scheme entry", macintosh, fallback, fallback },
        { "no token", std::nullopt, fallback, fallback },
        { "HSV fallback in sRGB", std::nullopt, QColor::fromHsvF(0.3f, 0.4f, 0.5f),
            QColor::fromHsvF(0.3f, 0.4f, 0.5f).toRgb() },
        { "no fallback", QStringLiteral("colorscheme:teal"), std::nullopt, std::nullopt },
        { "invalid fallback", std::nullopt, QColor(), std::nullopt },
        { "a known scheme needs no fallback", QStringLiteral("colorscheme:blue"), std::nullopt,
            rgb(0.28, 0.46, 0.77) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QColor> tint = DepartureDigitPalette::wallpaperTint(c.token, c.fallback);
        // Must stay an ASSERT: it leaves the test when only one side holds a value, so both
        // optionals can be dereferenced below.
        ASSERT_EQ(tint.has_value(), c.expected.has_value());
        if (tint) {
            EXPECT_TRUE(colorsNear(*tint, *c.expected));
            EXPECT_EQ(tint->spec(), QColor::Rgb);
        }
    }
}

TEST(DepartureDigitPaletteTest, CompositeLaysTheColourOverTheBackgroundAtItsAlpha)
{
    const QColor background = rgb(0.2, 0.4, 0.6);
    struct Case
    {
        const char *name;
        QColor color;
        QColor background;
        QColor expected;
    };
    // Each component is colour * alpha + background * (1 - alpha). White at 0.25 over (0.2, 0.4,
    // 0.6) gives 0.25 + 0.15 = 0.4, then 0.55 and 0.7. The background's own alpha plays no part,
    // so the result is opaque.
    const Case cases[] = {
        { "alpha 0 shows the background", rgb(1, 1, 1, 0), background, background },
        { "alpha 1 hides it", rgb(1, 0.5, 0), background, rgb(1, 0.5, 0) },
        { "alpha between mixes", rgb(1, 1, 1, 0.25), background, rgb(0.4, 0.55, 0.7) },
        { "a translucent background comes out opaque", rgb(1, 1, 1, 0.5), rgb(0, 0, 0, 0.5),
            rgb(0.5, 0.5, 0.5) },
        { "HSV colour", QColor::fromHsvF(0, 1, 1), background, rgb(1, 0, 0) },
        { "invalid colour reads as opaque black", QColor(), background, rgb(0, 0, 0) },
        { "invalid background reads as black", rgb(1, 1, 1, 0.25), QColor(), rgb(0.25, 0.25, 0.25) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QColor composed = DepartureDigitPalette::composite(c.color, c.background);
        EXPECT_TRUE(colorsNear(composed, c.expected));
    }
}

// The expected scores are the mean of the two ratios plus a hundred times the smaller one. Ratios
// of 21 and 1 give 11 + 100, far below the 2121 of a colour that reads on both halves.
TEST(DepartureDigitPaletteTest, ContrastScoreIsDominatedByTheWeakerSide)
{
    const QColor white(Qt::white);
    const QColor black(Qt::black);
    // White on black has the ratio 21: a score of 21 on both sides, one side at 1 drags it to 111.
    EXPECT_NEAR(DepartureDigitPalette::contrastScore(white, black, black), 21 + 2100, 1e-9);
    EXPECT_NEAR(DepartureDigitPalette::contrastScore(white, black, white), 11 + 100, 1e-9);
    // The ratio does not care which colour is the lighter: black digits on these halves also meet
    // 21 on top and 1 below.
    EXPECT_NEAR(DepartureDigitPalette::contrastScore(black, white, black),
        DepartureDigitPalette::contrastScore(white, black, white), 1e-9);
}

TEST(DepartureDigitPaletteTest, ReadableDigitColorKeepsAReadableForegroundElseTakesWhiteOrDark)
{
    const QColor white(Qt::white);
    const QColor dark = qtColor("#111111");
    // At alpha 0 a half contributes nothing, so the digits are judged against the base colour
    // alone.
    const QColor clear = rgb(1, 1, 1, 0);
    struct Case
    {
        const char *name;
        QColor foreground;
        QColor top;
        QColor bottom;
        // Matters only where a half lets it through; the opaque halves in this table hide it.
        QColor base;
        QColor expected;
    };
    // The foreground is returned untouched, alpha included, when it reads on both halves.
    // Otherwise white and #111111 compete by contrast. In the tie case each of them has the ratio
    // 1 on its own half and the same ratio on the other.
    const Case cases[] = {
        { "readable foreground kept with its alpha", rgb(1, 0.9, 0.8, 0.95), Qt::black, Qt::black, Qt::black,
            rgb(1, 0.9, 0.8, 0.95) },
        { "clear halves show the base: readable", white, clear, clear, Qt::black, white },
        { "clear halves show the base: unreadable", white, clear, clear, Qt::white, dark },
        { "light halves take dark", qtColor("#C0C0C0"), qtColor("#EEEEEE"), qtColor("#DDDDDD"), Qt::black,
            dark },
        { "dark halves take white", qtColor("#333333"), qtColor("#222222"), qtColor("#303030"), Qt::black,
            white },
        // White reads on one half only; "#111111" reads a little on the black one and well on the other.
        { "unreadable on one half only", white, Qt::black, Qt::white, Qt::black, dark },
        // White and "#111111" score alike over one white and one dark half: white wins the tie.
        { "tie goes to white", qtColor("#808080"), Qt::white, dark, Qt::black, white },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            DepartureDigitPalette::readableDigitColor(c.foreground, c.top, c.bottom, c.base), c.expected);
    }
}

} // namespace
