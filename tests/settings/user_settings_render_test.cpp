/*
 * Checks how a background colour, a theme palette and a render description are worked out from the
 * stored preset, a gallery override, a preview override and the display being drawn. The fixture
 * starts from the paper preset with displays A and B. A table case resets the overrides, arranges
 * its own and asks the store. The store is shared by the cases of one test, so whatever reset
 * leaves alone has to be restored separately.
 */
#include "settings/user_settings.h"

#include "settings/color_functions.h"
#include "user_settings_test_support.h"

#include <functional>

using Access = UserSettingsTestAccess;

namespace {

using Arrange = std::function<void(UserSettings &)>;

// The two overrides differ in colour, so a result tells which of them was used.
const QColor galleryColor = QColor(0x10, 0x20, 0x30);
const QColor previewColor = QColor(0x40, 0x50, 0x60);

class RenderTest : public UserSettingsTest
{
protected:
    RenderTest()
    {
        m_displays = { displayA(), displayB() };
        store();
        // Runs what is queued for a later turn before the preset is written directly.
        drain();
        Access::backgroundPreset(store()) = BackgroundPreset::paper;
    }

    // Undoes the overrides between cases. The stored preset, the face entries and the content
    // colour mode stay as they are.
    void reset()
    {
        UserSettings &s = store();
        while (!s.renderContextState().galleryBackgroundOverrideStack().isEmpty())
            s.renderContextState().galleryBackgroundOverrideStack().pop();
        while (!s.renderContextState().renderingDisplayContextStack().isEmpty())
            s.renderContextState().renderingDisplayContextStack().pop();
        s.previewOverrideState().setPreviewBackgroundOverride(std::nullopt);
        s.previewOverrideState().setPreviewBackgroundOverrideDisplayId(std::nullopt);
    }

    static void pushGallery(UserSettings &s, bool transparent = false)
    {
        s.renderContextState().galleryBackgroundOverrideStack().push(
            GalleryBackgroundOverride { .color = galleryColor, .isTransparent = transparent });
    }
    // Sets colour and display together, since an identifier left from an earlier call would
    // otherwise decide where the new colour applies.
    static void setPreview(UserSettings &s, std::optional<QString> display)
    {
        s.previewOverrideState().setPreviewBackgroundOverride(previewColor);
        s.previewOverrideState().setPreviewBackgroundOverrideDisplayId(display);
    }
    // Pushes without a pop: the display counts as the one being drawn until reset empties the
    // stack.
    static void render(UserSettings &s, std::optional<QString> display)
    {
        s.renderContextState().renderingDisplayContextStack().push(display);
    }
};

} // namespace

// The two readers check the overrides in opposite orders: backgroundColor the gallery first,
// currentBackgroundColor the preview first.
TEST_F(RenderTest, BackgroundColourOverridesTheirOrder)
{
    const QColor paper = representativeColor(BackgroundPreset::paper);
    // A preview without display is not a preview for all displays here. Asking backgroundColor for
    // A then gives paper, while currentBackgroundColor, which takes no display and finds none in
    // context, uses the preview.
    const struct
    {
        const char *name;
        Arrange setup;
        std::optional<QString> display; // passed to backgroundColor
        QColor backgroundColor;
        QColor currentBackgroundColor;
    } cases[] = {
        { "nothing overridden", [](UserSettings &) {}, std::nullopt, paper, paper },
        { "gallery and a matching preview",
            [](UserSettings &s) {
                // Both overrides apply to A at once, which makes the different order of the two
                // readers visible.
                pushGallery(s);
                setPreview(s, qs("A"));
                render(s, qs("A"));
            },
            qs("A"), galleryColor, previewColor },
        { "a preview without display, no display in context",
            [](UserSettings &s) { setPreview(s, std::nullopt); }, std::nullopt, previewColor, previewColor },
        { "a preview without display, a display given", [](UserSettings &s) { setPreview(s, std::nullopt); },
            qs("A"), paper, previewColor },
        { "a preview for another display",
            [](UserSettings &s) {
                setPreview(s, qs("B"));
                render(s, qs("A"));
            },
            std::nullopt, paper, paper },
        { "a preview for a display while none is drawn", [](UserSettings &s) { setPreview(s, qs("A")); },
            std::nullopt, paper, paper },
        { "the display drawn when none is given",
            [](UserSettings &s) {
                // No display is passed, so backgroundColor takes A from the rendering stack and
                // finds that the preview matches.
                setPreview(s, qs("A"));
                render(s, qs("A"));
            },
            std::nullopt, previewColor, previewColor },
    };
    for (const auto &c : cases) {
        reset();
        c.setup(store());
        EXPECT_EQ(store().backgroundColor(c.display, m_clock.now()), c.backgroundColor) << c.name;
        EXPECT_EQ(store().currentBackgroundColor(), c.currentBackgroundColor) << c.name;
    }
}

TEST_F(RenderTest, PaletteAlphasFollowTheBackgroundKind)
{
    const struct
    {
        const char *name;
        Arrange setup;
        bool transparent;
        double primary, secondary, stroke, surface;
    } cases[] = {
        { "opaque", [](UserSettings &) {}, false, 0.80, 0.80, 0.18, 0.08 },
        { "transparent by the global preset",
            [](UserSettings &s) { Access::backgroundPreset(s) = BackgroundPreset::transparent; }, true, 0.95,
            0.88, 0.22, 0.10 },
        { "transparent by the gallery", [](UserSettings &s) { pushGallery(s, true); }, true, 0.95, 0.88, 0.22,
            0.10 },
    };
    for (const auto &c : cases) {
        reset();
        // reset does not touch the preset, and the second case sets it to transparent. Without
        // this line the gallery case would pass even if the gallery override were ignored.
        Access::backgroundPreset(store()) = BackgroundPreset::paper;
        c.setup(store());
        const ThemePalette palette = store().themePalette(std::nullopt, m_clock.now());
        EXPECT_EQ(palette.isTransparent, c.transparent) << c.name;
        // QColor keeps channels as 16-bit integers, so 0.18 comes back as 11796/65535, about
        // 0.179995, and an exact comparison would fail. The tolerance is still tight enough to
        // reject 8-bit rounding: 46/255 is about 0.1804.
        EXPECT_NEAR(palette.textPrimary.alphaF(), c.primary, 1e-4) << c.name;
        EXPECT_NEAR(palette.textSecondary.alphaF(), c.secondary, 1e-4) << c.name;
        EXPECT_NEAR(palette.stroke.alphaF(), c.stroke, 1e-4) << c.name;
        EXPECT_NEAR(palette.surface.alphaF(), c.surface, 1e-4) << c.name;
        EXPECT_EQ(palette.textBase.alphaF(), 1.0) << c.name;
    }
}

TEST_F(RenderTest, PaletteTextColour)
{
    reset();
    // The nullopt display matches the nullopt passed to themePalette below. The colour is then
    // replaced by white.
    setPreview(store(), std::nullopt);
    store().previewOverrideState().setPreviewBackgroundOverride(QColor(Qt::white));
    ThemePalette palette = store().themePalette(std::nullopt, m_clock.now());
    EXPECT_EQ(palette.background, QColor(Qt::white));
    EXPECT_TRUE(colorsNear(palette.textBase, darkTextColor()));
    EXPECT_EQ(palette.readabilityConfidence, TextReadabilityConfidence::high);
    EXPECT_EQ(palette.shadowStrategy, TextShadowStrategy::single);

    Access::contentColorMode(store()) = ContentColorMode::appleRed;
    palette = store().themePalette(std::nullopt, m_clock.now());
    EXPECT_EQ(palette.textBase, color(ContentColorMode::appleRed)) << "an explicit colour wins";
}

TEST_F(RenderTest, RenderDescriptionsFollowTheDisplaysBackground)
{
    reset();
    Access::customSolidColor(store()).reset();
    // The entry belongs to a face and reaches A through the face A shows. A request without a
    // display does not use it and stays with paper.
    Access::faceConfigs(store())[qs("flip-type")].backgroundPresetRawValue = qs("customSolid");
    const BackgroundRenderColors onA = store().backgroundRenderSpec(qs("A"), m_clock.now());
    const QString fallbackHex = hexString(store().fallbackColorState().lastSolidFallbackColor());
    EXPECT_EQ(onA.identifier, qs("solid-") + fallbackHex + qs("|cc-auto"))
        << "a missing colour shows the fallback";
    EXPECT_EQ(onA.hexColors, (QStringList { fallbackHex, fallbackHex }));

    const BackgroundRenderColors global = store().backgroundRenderSpec(std::nullopt, m_clock.now());
    EXPECT_EQ(global.identifier, qs("preset-paper|cc-auto"));
    EXPECT_EQ(store().galleryBackgroundRenderSpec(m_clock.now()).identifier, qs("preset-paper|cc-auto"));
    // galleryBackgroundRenderSpec takes no display and goes by the rendering stack: with nothing
    // pushed it gave the global preset, with A on top it gives A's description.
    render(store(), qs("A"));
    EXPECT_EQ(store().galleryBackgroundRenderSpec(m_clock.now()).identifier, onA.identifier);
    EXPECT_EQ(store()
                  .previewBackgroundRenderSpec(BackgroundPreset::transparent, std::nullopt, m_clock.now())
                  .identifier,
        qs("transparent-fallback|cc-auto"));
}

TEST_F(RenderTest, DynamicBackgroundSearch)
{
    UserSettings &s = store();
    EXPECT_FALSE(s.anyDisplayUsesDynamicBackground({}));
    DisplaySettings own = recordFor(qs("A"));
    own.useGlobalBackground = false;
    own.backgroundPresetRawValue = qs("dynamic");
    Access::records(s).insert(qs("A"), own);
    // B comes first and is not dynamic, so the search has to go on to A.
    EXPECT_TRUE(s.anyDisplayUsesDynamicBackground({ qs("B"), qs("A") }));
    // The face entry is consulted before A's record, which is still dynamic. If the unknown name
    // were skipped, the search would reach that record and return true.
    Access::faceConfigs(s)[qs("flip-type")].backgroundPresetRawValue = qs("neon");
    EXPECT_FALSE(s.anyDisplayUsesDynamicBackground({ qs("A") }))
        << "a preset that names nothing counts as black";
    // With the face entry gone, B follows the global preset.
    Access::faceConfigs(s).clear();
    Access::backgroundPreset(s) = BackgroundPreset::dynamic;
    EXPECT_TRUE(s.anyDisplayUsesDynamicBackground({ qs("B") }));
}
