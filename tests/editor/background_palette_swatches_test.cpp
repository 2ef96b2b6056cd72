// The background picker's rules: its lists and groups, the wallpaper switch, what a tap on a swatch writes,
// the colours it derives and remembers, the wells' fallbacks, the copy menu and the copied text.
#include "background_picker_test_support.h"

#include "pickers/background_custom_color_editor.h"
#include "pickers/copy_color_hex_to_pasteboard.h"
#include "settings/color_functions.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>

#include <gtest/gtest.h>

namespace {

using P = BackgroundPreset;
using Category = BackgroundPaletteSwatches::PaletteCategory;
using Well = BackgroundPaletteSwatches::Well;

// The text is plain ASCII such as "#FF9500", so reading it as Latin-1 loses nothing.
QColor hex(const char *text)
{
    return colorFromHex(QString::fromLatin1(text));
}

QString name(P preset)
{
    return rawValue(preset);
}

// Fixture with a single host on the default selection, gradientSunset. Table tests build a local
// host per row instead, since write counts, chosen colours and the picker's memory would otherwise
// leak from one row into the next.
class BackgroundPaletteSwatchesTest : public ::testing::Test
{
protected:
    BackgroundPickerHost host;
};

TEST_F(BackgroundPaletteSwatchesTest, EveryPresetFallsIntoItsGroup)
{
    const struct
    {
        P preset;
        Category category;
    } cases[] = {
        { P::dynamic, Category::dynamic },
        { P::customSolid, Category::custom },
        { P::customGradient, Category::custom },
        { P::gradientCandy, Category::gradient },
        { P::gradientGraphite, Category::gradient },
        { P::black, Category::solid },
        // Only the wallpaper switch selects it, yet it counts as solid.
        { P::transparent, Category::solid },
        { P::midnight, Category::solid },
        { P::appleTeal, Category::solid },
    };
    for (const auto &c : cases)
        EXPECT_EQ(BackgroundPaletteSwatches::paletteCategory(c.preset), c.category)
            << name(c.preset).toStdString();
}

TEST_F(BackgroundPaletteSwatchesTest, TheListsShowTheirOwnOrderAndEveryPresetButTransparentOnce)
{
    // Written out in full, because the comparison below is about order as well as content: two
    // lists with the same presets in another order are not equal.
    const QList<P> solids { P::black, P::charcoal, P::slate, P::midnight, P::mist, P::paper, P::appleRed,
        P::appleOrange, P::appleYellow, P::appleGreen, P::appleTeal, P::appleMint, P::appleCyan, P::appleBlue,
        P::appleIndigo, P::appleBrown, P::applePurple, P::applePink };
    const QList<P> gradients { P::gradientGraphite, P::gradientNight, P::gradientPearl, P::gradientCoral,
        P::gradientRose, P::gradientSunset, P::gradientSunrise, P::gradientLime, P::gradientForest,
        P::gradientMint, P::gradientAqua, P::gradientOcean, P::gradientCyan, P::gradientBlue, P::gradientIris,
        P::gradientBerry, P::gradientMagenta, P::gradientCandy };
    EXPECT_EQ(BackgroundPaletteSwatches::solidPresets(), solids);
    EXPECT_EQ(BackgroundPaletteSwatches::gradientPresets(), gradients);
    EXPECT_EQ(BackgroundPaletteSwatches::dynamicPresets(), QList<P> { P::dynamic });
    EXPECT_EQ(BackgroundPaletteSwatches::customPresets(), (QList<P> { P::customSolid, P::customGradient }));

    // Goes over the whole enum rather than the lists, so a preset left out of them is caught with
    // a count of 0, and one listed in two groups with 2. Transparent is the single exception: the
    // switch selects it, and it has no swatch.
    for (const P preset : allCases<P>()) {
        int shown = 0;
        for (const Category category :
            { Category::dynamic, Category::solid, Category::gradient, Category::custom }) {
            const QList<P> &list = BackgroundPaletteSwatches::presets(category);
            if (list.contains(preset)) {
                ++shown;
                // The list holding a preset and the group computed for it are separate answers and
                // must agree; otherwise the accordion would open a section without the selected
                // swatch.
                EXPECT_EQ(BackgroundPaletteSwatches::paletteCategory(preset), category)
                    << name(preset).toStdString();
            }
        }
        EXPECT_EQ(shown, preset == P::transparent ? 0 : 1) << name(preset).toStdString();
    }
}

TEST_F(BackgroundPaletteSwatchesTest, TheWallpaperSwitchRemembersThePresetItReplaces)
{
    // Each step: turn the switch on or off, or tap a swatch; then the selection expected.
    enum class Step { on, off, tapRed, tapOcean };
    // The selection is checked after each step. A picker that starts on the wallpaper has nothing
    // remembered, so turning off gives gradientSunset. Turning on twice must not store transparent
    // as the remembered preset, or turning off would leave the wallpaper on.
    const struct
    {
        const char *name;
        P initial;
        std::vector<std::pair<Step, P>> steps;
    } cases[] = {
        { "on and off again", P::appleBlue, { { Step::on, P::transparent }, { Step::off, P::appleBlue } } },
        { "a fresh picker on the wallpaper", P::transparent, { { Step::off, P::gradientSunset } } },
        { "on while already on keeps the first memory", P::gradientOcean,
            { { Step::on, P::transparent }, { Step::on, P::transparent }, { Step::off, P::gradientOcean } } },
        // A swatch tapped in between is not remembered: only turning the switch on writes the memory.
        { "a tap in between", P::appleBlue,
            { { Step::on, P::transparent }, { Step::tapRed, P::appleRed }, { Step::on, P::transparent },
                { Step::off, P::appleRed } } },
        { "the memory outlives turning off", P::gradientOcean,
            { { Step::on, P::transparent }, { Step::off, P::gradientOcean }, { Step::tapRed, P::appleRed },
                { Step::on, P::transparent }, { Step::off, P::appleRed } } },
    };
    for (const auto &c : cases) {
        BackgroundPickerHost local(c.initial);
        auto picker = local.picker(true);
        // One binding is taken up front and used for all steps, so it has to follow selections
        // made elsewhere, such as a tap.
        ToviraBinding<bool> wallpaper = picker->showsWallpaper();
        int index = 0;
        for (const auto &[step, expected] : c.steps) {
            switch (step) {
            case Step::on:
                wallpaper.set(true);
                break;
            case Step::off:
                wallpaper.set(false);
                break;
            case Step::tapRed:
                picker->select(P::appleRed);
                break;
            case Step::tapOcean:
                picker->select(P::gradientOcean);
                break;
            }
            EXPECT_EQ(local.selection.get(), expected) << c.name << ", step " << index;
            // The switch is on exactly when the selection is transparent: after on and then tapRed
            // it reads off, though nobody set it to false.
            EXPECT_EQ(wallpaper.get(), expected == P::transparent) << c.name << ", step " << index;
            ++index;
        }
    }
}

TEST_F(BackgroundPaletteSwatchesTest, TheFirstTapOnACustomPresetStartsFromThePresetBefore)
{
    // The dynamic preset's colours are asked for instead of written out. Their blend at 0.5 is
    // what a custom solid colour taken from the sky has to be.
    const auto sky = colors(P::dynamic);
    ASSERT_TRUE(sky.has_value());
    const QColor skyBlend = interpolateColor((*sky)[0], (*sky)[1], 0.5);
    // Expected colours per tap; an empty optional means the host's value must remain unset. A
    // custom gradient fills start and end and leaves solid alone; a custom colour does the
    // reverse. A solid source gives its colour to both ends, and a gradient source gives a custom
    // colour the midpoint of its two stops.
    const struct
    {
        const char *name;
        P from;
        P tapped;
        std::optional<QColor> solid;
        std::optional<QColor> start;
        std::optional<QColor> end;
    } cases[] = {
        { "gradient to custom gradient", P::gradientSunset, P::customGradient, std::nullopt, hex("#FF9500"),
            hex("#F26D8A") },
        { "solid to custom gradient: the colour twice", P::appleRed, P::customGradient, std::nullopt,
            ::representativeColor(P::appleRed), ::representativeColor(P::appleRed) },
        { "sky to custom gradient: the sky of now", P::dynamic, P::customGradient, std::nullopt, (*sky)[0],
            (*sky)[1] },
        { "gradient to custom colour: the blend", P::gradientSunset, P::customSolid,
            interpolateColor(hex("#FF9500"), hex("#F26D8A"), 0.5), std::nullopt, std::nullopt },
        { "solid to custom colour", P::appleRed, P::customSolid, ::representativeColor(P::appleRed),
            std::nullopt, std::nullopt },
        { "sky to custom colour", P::dynamic, P::customSolid, skyBlend, std::nullopt, std::nullopt },
    };
    for (const auto &c : cases) {
        BackgroundPickerHost local(c.from);
        auto picker = local.picker(true);
        picker->select(c.tapped);
        EXPECT_EQ(local.selection.get(), c.tapped) << c.name;
        EXPECT_EQ(local.solid, c.solid) << c.name;
        EXPECT_EQ(local.start, c.start) << c.name;
        EXPECT_EQ(local.end, c.end) << c.name;
        // The angle is not written by the tap, unlike the colours.
        EXPECT_EQ(local.angleWrites, 0) << c.name;

        // A later tap keeps the custom colours, whatever was selected in between.
        picker->select(P::gradientOcean);
        // Ocean is now the preset before, so if seeding did not check for colours already present,
        // the tapped preset would take the ocean's.
        picker->select(c.tapped);
        EXPECT_EQ(local.solid, c.solid) << c.name << ", later tap";
        EXPECT_EQ(local.start, c.start) << c.name << ", later tap";
        EXPECT_EQ(local.end, c.end) << c.name << ", later tap";
    }
}

TEST_F(BackgroundPaletteSwatchesTest, AChosenCustomColourIsNeverReplaced)
{
    // Start is set and end is missing, so the pair is filled one half at a time: the tap writes
    // the end from gradientSunset, the default selection, and leaves startWrites at 0.
    host.start = QColor(Qt::red);
    host.solid = QColor(Qt::green);
    auto picker = host.picker(true);
    picker->select(P::customGradient);
    EXPECT_EQ(host.start, QColor(Qt::red)) << "the start was chosen";
    EXPECT_EQ(host.end, hex("#F26D8A")) << "the missing end comes from the sunset";
    EXPECT_EQ(host.startWrites, 0);
    picker->select(P::customSolid);
    EXPECT_EQ(host.solid, QColor(Qt::green));
    EXPECT_EQ(host.solidWrites, 0);
}

TEST_F(BackgroundPaletteSwatchesTest, RememberedColoursFollowPresetsAndWells)
{
    // The leading :: picks the free function, which is given the preset alone; the picker's member
    // of the same name also takes custom colours into account.
    const QColor blue = ::representativeColor(P::appleBlue);
    const struct
    {
        const char *name;
        // What is done to a fresh picker, followed by the three colours it should remember
        // afterwards. A solid or gradient preset sets all three, a well just its own.
        std::function<void(BackgroundPaletteSwatches &)> act;
        QColor solid;
        QColor start;
        QColor end;
    } cases[] = {
        { "initially", [](BackgroundPaletteSwatches &) {}, hex("#237A5A"), hex("#237A5A"), hex("#C9553D") },
        { "a solid preset: its colour three times",
            [](BackgroundPaletteSwatches &p) { p.rememberPresetColors(P::appleBlue); }, blue, blue, blue },
        { "a gradient preset: its colours and their blend",
            [](BackgroundPaletteSwatches &p) { p.rememberPresetColors(P::gradientSunset); },
            interpolateColor(hex("#FF9500"), hex("#F26D8A"), 0.5), hex("#FF9500"), hex("#F26D8A") },
        { "a tap on a solid swatch", [](BackgroundPaletteSwatches &p) { p.select(P::appleBlue); }, blue, blue,
            blue },
        { "the start well",
            [](BackgroundPaletteSwatches &p) { p.setCustomColor(Well::start, QColor(Qt::red)); },
            hex("#237A5A"), QColor(Qt::red), hex("#C9553D") },
        { "the end well", [](BackgroundPaletteSwatches &p) { p.setCustomColor(Well::end, QColor(Qt::red)); },
            hex("#237A5A"), hex("#237A5A"), QColor(Qt::red) },
        { "the colour well",
            [](BackgroundPaletteSwatches &p) { p.setCustomColor(Well::color, QColor(Qt::red)); },
            QColor(Qt::red), hex("#237A5A"), hex("#C9553D") },
        // The remembered colours are those of the preset the user came from.
        { "a tap on the custom colour from a gradient",
            [](BackgroundPaletteSwatches &p) {
                // Tapping the ocean stores its stops and their blend; the tap on the custom colour
                // that follows must leave those as they are instead of storing its own colour
                // three times.
                p.select(P::gradientOcean);
                p.select(P::customSolid);
            },
            interpolateColor((*colors(P::gradientOcean))[0], (*colors(P::gradientOcean))[1], 0.5),
            (*colors(P::gradientOcean))[0], (*colors(P::gradientOcean))[1] },
    };
    for (const auto &c : cases) {
        // Starts on black, yet the first row expects the built-in colours: building a picker does
        // not by itself remember the selection's colour.
        BackgroundPickerHost local(P::black);
        auto picker = local.picker(true);
        c.act(*picker);
        EXPECT_EQ(picker->lastSelectedSolidColor(), c.solid) << c.name;
        EXPECT_EQ(picker->lastSelectedGradientStart(), c.start) << c.name;
        EXPECT_EQ(picker->lastSelectedGradientEnd(), c.end) << c.name;
    }
}

TEST_F(BackgroundPaletteSwatchesTest, CustomGradientStopsTakeWhatIsChosenElseTheRememberedPair)
{
    const QColor red(Qt::red);
    const QColor blue(Qt::blue);
    // One chosen end is used for both stops, so a half-chosen gradient is a flat colour; the
    // remembered pair is used when neither end is set and is not mixed with a chosen one.
    const struct
    {
        const char *name;
        std::optional<QColor> start;
        std::optional<QColor> end;
        BackgroundPaletteSwatches::ColorPair stops;
    } cases[] = {
        { "both", red, blue, { red, blue } },
        { "start only", red, std::nullopt, { red, red } },
        { "end only", std::nullopt, blue, { blue, blue } },
        { "neither: the remembered pair", std::nullopt, std::nullopt, { hex("#237A5A"), hex("#C9553D") } },
    };
    for (const auto &c : cases) {
        BackgroundPickerHost local;
        local.start = c.start;
        local.end = c.end;
        auto picker = local.picker(true);
        EXPECT_EQ(picker->gradientStops(P::customGradient), c.stops) << c.name;
        // The single colour standing for a gradient is its midpoint, so with red as the one chosen
        // end it blends red with red.
        EXPECT_EQ(
            picker->representativeColor(P::customGradient), interpolateColor(c.stops[0], c.stops[1], 0.5))
            << c.name;
    }
    BackgroundPickerHost local;
    auto picker = local.picker(true);
    // Presets without a gradient answer with an empty optional, the custom colour included, so
    // callers must test it before use.
    EXPECT_FALSE(picker->gradientStops(P::appleRed).has_value());
    EXPECT_FALSE(picker->gradientStops(P::customSolid).has_value());
    EXPECT_EQ(picker->representativeColor(P::customSolid), hex("#237A5A")) << "the remembered solid colour";
    // Written to the host after the picker was built; the picker has to read the value when asked,
    // not keep the earlier one.
    local.solid = red;
    EXPECT_EQ(picker->representativeColor(P::customSolid), red);
}

TEST_F(BackgroundPaletteSwatchesTest, WellsFallBackToTheGlobalColoursElseTheStoresFallbacks)
{
    const QColor red(Qt::red);
    const QColor green(Qt::green);
    const QColor blue(Qt::blue);
    const QColor own(Qt::magenta);
    // The sources use different colours, so a wrong result shows which source it came from.
    const QColor storeSolid(Qt::darkYellow);
    const UserSettingsFallbackColorState::ColorPair storePair { QColor(Qt::darkCyan),
        QColor(Qt::darkMagenta) };
    // The order is the picker's own binding, then the global colour, then the store's fallback.
    // For a gradient the two global ends count together: a global start alone serves for both
    // wells, and the store's end is not mixed in.
    const struct
    {
        const char *name;
        std::optional<QColor> globalSolid;
        std::optional<QColor> globalStart;
        std::optional<QColor> globalEnd;
        bool bound; // the picker's own bindings hold `own`
        QColor color;
        QColor start;
        QColor end;
    } cases[] = {
        { "no global colours: the store's fallbacks", std::nullopt, std::nullopt, std::nullopt, false,
            storeSolid, storePair[0], storePair[1] },
        { "all global colours", red, green, blue, false, red, green, blue },
        { "a global start only: twice", std::nullopt, green, std::nullopt, false, storeSolid, green, green },
        { "a global end only: twice", std::nullopt, std::nullopt, blue, false, storeSolid, blue, blue },
        { "a global colour only", red, std::nullopt, std::nullopt, false, red, storePair[0], storePair[1] },
        { "the bindings' own colours first", red, green, blue, true, own, own, own },
    };
    for (const auto &c : cases) {
        BackgroundPickerHost local(P::customSolid);
        // Written straight into the store (its setters would move the fallbacks too).
        UserSettingsFallbackColorState &fallbacks = local.settings.fallbackColorState();
        local.settings.setCustomSolidColor(c.globalSolid);
        local.settings.setCustomGradientStartColor(c.globalStart);
        local.settings.setCustomGradientEndColor(c.globalEnd);
        // Has to come after the three setters, which may have moved the fallbacks; in the reverse
        // order the expected store colours could be gone.
        fallbacks.setLastSolidFallbackColor(storeSolid);
        fallbacks.setLastGradientFallbackPair(storePair);
        if (c.bound)
            local.solid = local.start = local.end = own;
        auto picker = local.picker(true);
        EXPECT_EQ(picker->wellFallbackColor(Well::color), c.color) << c.name;
        EXPECT_EQ(picker->wellFallbackColor(Well::start), c.start) << c.name;
        EXPECT_EQ(picker->wellFallbackColor(Well::end), c.end) << c.name;
        EXPECT_EQ(local.colorWrites(), 0) << c.name << ": reading a fallback writes nothing";
    }
}

TEST_F(BackgroundPaletteSwatchesTest, TheAngleTextRoundsHalvesAwayFromZero)
{
    // Halves go away from zero, where rounding to even would turn 44.5 into 44 and 0.5 into 0. The
    // angle is not wrapped, so 359.5 reads 360° and not 0°, and negative angles keep their sign.
    // NaN has no nearest degree and reads 0°.
    const struct
    {
        double degrees;
        const char *text;
    } cases[] = {
        { 0, "0°" },
        { 0.4, "0°" },
        { 0.5, "1°" },
        { 44.5, "45°" },
        { 315, "315°" },
        { 359.5, "360°" },
        { -0.5, "-1°" },
        { -44.4, "-44°" },
        { std::nan(""), "0°" },
    };
    // The expected text is read as UTF-8 because the degree sign takes two bytes in it.
    for (const auto &c : cases)
        EXPECT_EQ(BackgroundCustomColorEditor::angleText(c.degrees), QString::fromUtf8(c.text)) << c.degrees;
}

TEST_F(BackgroundPaletteSwatchesTest, TheCopyMenuOffersThePresetsColours)
{
    using Item = BackgroundPaletteSwatches::CopyColorItem;
    const QString color = QStringLiteral("Copy Color");
    const QString start = QStringLiteral("Copy Start Color");
    const QString end = QStringLiteral("Copy End Color");
    const QColor red(Qt::red);
    const QColor blue(Qt::blue);
    const auto sunset = *colors(P::gradientSunset);
    const auto sky = *colors(P::dynamic);
    // Transparent offers nothing even with custom colours set. An unset custom colour still offers
    // the preset's own #237A5A, but an unset custom gradient offers nothing, and a half-set one
    // just the end that was chosen: unlike gradientStops(), the menu does not repeat one colour
    // for both.
    const struct
    {
        const char *name;
        P preset;
        std::optional<QColor> solid;
        std::optional<QColor> gradientStart;
        std::optional<QColor> gradientEnd;
        QList<Item> items;
    } cases[] = {
        { "transparent: nothing", P::transparent, red, red, blue, {} },
        { "a solid", P::appleRed, std::nullopt, std::nullopt, std::nullopt,
            { { color, ::representativeColor(P::appleRed) } } },
        { "a gradient", P::gradientSunset, std::nullopt, std::nullopt, std::nullopt,
            { { start, sunset[0] }, { end, sunset[1] } } },
        { "the sky of now", P::dynamic, std::nullopt, std::nullopt, std::nullopt,
            { { start, sky[0] }, { end, sky[1] } } },
        { "a custom colour", P::customSolid, red, std::nullopt, std::nullopt, { { color, red } } },
        { "no custom colour: the preset's own", P::customSolid, std::nullopt, std::nullopt, std::nullopt,
            { { color, hex("#237A5A") } } },
        { "a custom gradient", P::customGradient, std::nullopt, red, blue,
            { { start, red }, { end, blue } } },
        { "a custom gradient's end alone", P::customGradient, std::nullopt, std::nullopt, blue,
            { { end, blue } } },
        { "no custom gradient: nothing", P::customGradient, red, std::nullopt, std::nullopt, {} },
    };
    for (const auto &c : cases) {
        BackgroundPickerHost local;
        local.solid = c.solid;
        local.start = c.gradientStart;
        local.end = c.gradientEnd;
        auto picker = local.picker(true);
        EXPECT_EQ(picker->copyColorMenuItems(c.preset), c.items) << c.name;
        // Built without a parent, so the test owns the menu and deletes it through the pointer.
        std::unique_ptr<QMenu> menu(picker->copyColorMenu(c.preset, nullptr));
        QStringList titles;
        for (const QAction *action : menu->actions())
            titles.append(action->text());
        QStringList expected;
        for (const Item &item : c.items)
            expected.append(item.title);
        // Whole lists are compared, so an extra action such as a separator, or a different order,
        // fails too.
        EXPECT_EQ(titles, expected) << c.name;
    }
}

TEST_F(BackgroundPaletteSwatchesTest, ChoosingAMenuItemCopiesItsHexTextToTheClipboardOnly)
{
    BackgroundPickerHost local;
    local.start = hex("#102030");
    local.end = hex("#A0B0C0");
    auto picker = local.picker(true);
    QClipboard *clipboard = QGuiApplication::clipboard();
    // An image is put there first to show that copying text replaces the old content. The
    // clipboard takes ownership of the data, so it is not deleted here.
    auto *image = new QMimeData;
    image->setImageData(QImage(2, 2, QImage::Format_ARGB32));
    clipboard->setMimeData(image, QClipboard::Clipboard);
    std::unique_ptr<QMenu> menu(picker->copyColorMenu(P::customGradient, nullptr));
    ASSERT_EQ(menu->actions().size(), 2);
    // The second action is the end colour, so the text must be #A0B0C0 and not the start's
    // #102030.
    menu->actions().at(1)->trigger();
    EXPECT_EQ(clipboard->text(QClipboard::Clipboard), QStringLiteral("#A0B0C0"));
    EXPECT_FALSE(clipboard->mimeData(QClipboard::Clipboard)->hasImage()) << "whatever was there is replaced";
}

TEST_F(BackgroundPaletteSwatchesTest, CopiedHexDropsOpacityAndClampsExtendedComponents)
{
    // Components become bytes by rounding: 0.5 × 255 = 127.5 gives 80 in hex, and 0.2 × 255 = 51
    // gives 33. Extended values are clamped, 1.2 to FF and -0.1 to 00. Alpha does not appear, so
    // the half transparent #336699 reads like an opaque one.
    const struct
    {
        const char *name;
        QColor color;
        const char *text;
    } cases[] = {
        { "opaque", QColor::fromRgbF(1, 0.5f, 0), "#FF8000" },
        { "half transparent", QColor::fromRgbF(0.2f, 0.4f, 0.6f, 0.5f), "#336699" },
        { "extended range", QColor::fromRgbF(1.2f, -0.1f, 0.5f), "#FF0080" },
        { "another model: converted to sRGB", QColor::fromHsvF(0, 1, 1), "#FF0000" },
    };
    for (const auto &c : cases) {
        copyColorHexToPasteboard(c.color);
        EXPECT_EQ(QGuiApplication::clipboard()->text(QClipboard::Clipboard), QString::fromLatin1(c.text))
            << c.name;
    }
}

TEST_F(BackgroundPaletteSwatchesTest, NamesOfSwatchesAndGroups)
{
    // Names are not unique: appleBlue and gradientBlue are both Blue, so a name does not identify
    // a preset without its group.
    const struct
    {
        P preset;
        const char *name;
    } cases[] = {
        { P::transparent, "Transparent" },
        { P::customSolid, "Color" },
        { P::customGradient, "Gradient" },
        { P::dynamic, "Sky" },
        { P::gradientSunset, "Sunset" },
        { P::appleBlue, "Blue" },
        { P::gradientBlue, "Blue" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(BackgroundPaletteSwatches::swatchName(c.preset), QString::fromLatin1(c.name));
}

} // namespace
