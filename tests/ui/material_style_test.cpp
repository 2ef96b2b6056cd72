/*
 * Checks how a material effect is resolved to one style and what the built-in presets contain. An
 * effect has a required active style and four optional ones; resolving picks by four flags in a
 * fixed order of precedence and derives a style from the active one where the optional one is
 * unset. The tests tell styles apart by their background colour. Presets are shared objects handed
 * out by reference, so a test that changes one has to put it back before it ends.
 */
#include "ui/material_style.h"
#include "ui/ns_material_view.h"

#include <gtest/gtest.h>

namespace {

using Effect = NSMaterialView::Effect;
using MaterialStyle = Effect::MaterialStyle;

// A style holds its colours as functions, so the colour is worked out when it is asked for and not
// when the style is made.
QColor background(const MaterialStyle &style)
{
    return style.backgroundColor();
}

// An effect whose styles are told apart by their background's alpha.
Effect markedEffect(bool withOptionalStyles)
{
    // The alpha is captured by value because the colour function lives on in the style after this
    // call. The saturation stays unset by default, so that the derived emphasis can be tested both
    // with and without one to start from.
    const auto marked = [](float alpha, std::optional<qreal> saturation = std::nullopt) {
        return MaterialStyle { [alpha] { return QColor::fromRgbF(0.2f, 0.4f, 0.6f, alpha); },
            [] { return QColor(10, 20, 30, 40); }, QStringLiteral("darkenBlendMode"), saturation, 0.9, 12,
            3 };
    };
    Effect effect;
    effect.active = marked(0.1f);
    // Without these four, the effect has only its active style and each other request has to be
    // met by fallback or derivation.
    if (withOptionalStyles) {
        effect.inactive = marked(0.2f);
        effect.emphasized = marked(0.3f);
        effect.reducedTransparency = marked(0.4f);
        effect.increasedContrast = marked(0.5f);
    }
    return effect;
}

TEST(MaterialStyleTest, ResolvedStyleFollowsContrastThenTransparencyThenEmphasisThenActivity)
{
    struct Case
    {
        const char *name;
        bool isActive, isEmphasized, reduceTransparency, increaseContrast;
        float expectedAlpha; // of the effect with every style
    };
    // The rows add flags step by step, and the later ones leave the weaker flags on to show that
    // they lose. With emphasis on and activity off, for instance, the result is 0.3 and not the
    // inactive 0.2.
    const Case cases[] = {
        { "active", true, false, false, false, 0.1f },
        { "inactive", false, false, false, false, 0.2f },
        { "emphasis beats activity", false, true, false, false, 0.3f },
        { "reduce transparency beats emphasis", true, true, true, false, 0.4f },
        { "increase contrast beats everything", true, true, true, true, 0.5f },
        { "increase contrast alone", false, false, false, true, 0.5f },
    };
    const Effect full = markedEffect(true);
    const Effect onlyActive = markedEffect(false);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const MaterialStyle resolved
            = full.resolvedStyle(c.isActive, c.isEmphasized, c.reduceTransparency, c.increaseContrast);
        // A tolerance is needed because QColor keeps RGB components as 16-bit integers: 0.1 of
        // 65535 is 6553.5, which cannot be stored exactly.
        EXPECT_NEAR(background(resolved).alphaF(), c.expectedAlpha, 1e-4);

        // Derived styles of an effect with only `active`.
        const MaterialStyle derived
            = onlyActive.resolvedStyle(c.isActive, c.isEmphasized, c.reduceTransparency, c.increaseContrast);
        // Tested before emphasis, in the same order as the resolution, because the rows with these
        // flags can have emphasis on as well.
        if (c.reduceTransparency || c.increaseContrast) {
            // Red, green and blue stay those of the active style; only the alpha goes from 0.1 to
            // 1.
            EXPECT_EQ(background(derived), QColor::fromRgbF(0.2f, 0.4f, 0.6f, 1.0f))
                << "the active background, opaque";
            EXPECT_EQ(derived.tintColor(), QColor(Qt::transparent));
            // Nothing shows through an opaque background, so the derived style drops the tint
            // filter and the adjustments to what lies behind.
            EXPECT_FALSE(derived.tintFilter);
            EXPECT_FALSE(derived.saturationFactor || derived.brightnessFactor || derived.blurRadius
                || derived.bleedAmount);
        } else if (c.isEmphasized) {
            // Derived emphasis changes the saturation alone. Blur, brightness, bleed, filter and
            // background are carried over from the active style, as the next checks show.
            EXPECT_DOUBLE_EQ(*derived.saturationFactor, 1.2) << "1.2 when the active style has no saturation";
            EXPECT_EQ(derived.blurRadius, 12);
            EXPECT_EQ(derived.brightnessFactor, 0.9);
            EXPECT_EQ(derived.bleedAmount, 3);
            EXPECT_EQ(derived.tintFilter, QStringLiteral("darkenBlendMode"));
            EXPECT_NEAR(background(derived).alphaF(), 0.1, 1e-4);
        } else {
            EXPECT_NEAR(background(derived).alphaF(), 0.1, 1e-4) << "inactive falls back to active";
        }
    }
    Effect saturated = onlyActive;
    saturated.active.saturationFactor = 1.5;
    // An existing saturation is multiplied and not replaced: 1.5 times 1.2 gives 1.8.
    EXPECT_DOUBLE_EQ(*saturated.resolvedStyle(true, true, false, false).saturationFactor, 1.5 * 1.2);
}

TEST(MaterialStyleTest, LightPresetPicksItsOwnStylesForTheAccessibilitySettings)
{
    const Effect &light = Effect::light();
    // This grey comes from the preset's own increased-contrast style. A derived one would be the
    // active 0.9647 made opaque, so the check also shows that an optional style is preferred to
    // derivation.
    EXPECT_EQ(background(light.resolvedStyle(true, true, true, true)),
        QColor::fromRgbF(0.8235f, 0.8235f, 0.8235f, 1.0f));
    EXPECT_EQ(background(light.resolvedStyle(true, true, true, false)), srgbGrayColor(0.8784, 1.0));
    // The thin preset has no emphasized style, so this one is derived. Its active style sets
    // neither saturation nor blur: the saturation becomes 1.2, while the blur stays unset and is
    // not filled in with a default.
    const MaterialStyle thinEmphasis = Effect::lightThin().resolvedStyle(true, true, false, false);
    EXPECT_DOUBLE_EQ(*thinEmphasis.saturationFactor, 1.2);
    EXPECT_FALSE(thinEmphasis.blurRadius);
}

TEST(MaterialStyleTest, PresetsHoldTheirStyles)
{
    struct Case
    {
        const char *name;
        // Refers to the shared preset itself and not to a copy, so a change left behind by another
        // test in the same process would show up here.
        const Effect &effect;
        QColor background, tint;
        QString filter;
        // An empty value means that the preset leaves the field unset, which differs from setting
        // it to 0 or 1.
        std::optional<qreal> saturation, blur;
        // One flag is enough for four fields, since each preset in the table sets either all of
        // the optional styles or none.
        bool hasOptionalStyles;
    };
    const QString darken = MaterialStyle::darkenFilterName;
    const QString lighten = MaterialStyle::lightenFilterName;
    const Case cases[] = {
        { "subtle", Effect::subtle(), srgbGrayColor(1.0, 0.05), srgbGrayColor(1.0, 0.0), {}, {}, {}, false },
        { "lightUltraThin", Effect::lightUltraThin(), srgbGrayColor(1.0, 0.3), srgbGrayColor(0.94, 1.0),
            darken, {}, {}, false },
        { "light", Effect::light(), srgbGrayColor(0.9647, 0.45), srgbGrayColor(0.9333, 0.5), darken, 1.8, 30,
            true },
        { "dark", Effect::dark(), srgbGrayColor(0.2157, 0.45), srgbGrayColor(0.08627, 0.5), lighten, 1.6, 30,
            true },
        { "lightThick", Effect::lightThick(), srgbGrayColor(0.97, 0.7), srgbGrayColor(0.94, 1.0), darken, {},
            {}, false },
        { "lightUltraThick", Effect::lightUltraThick(), srgbGrayColor(0.97, 0.85), srgbGrayColor(0.94, 1.0),
            darken, {}, {}, false },
        { "lightThin", Effect::lightThin(), srgbGrayColor(1.0, 0.4), srgbGrayColor(0.84, 1.0), darken, {}, {},
            false },
        { "darkThin", Effect::darkThin(), srgbGrayColor(0.12, 0.45), srgbGrayColor(0.16, 1.0), lighten, {},
            {}, false },
        { "darkThick", Effect::darkThick(), srgbGrayColor(0.12, 0.8), srgbGrayColor(0.01, 1.0), lighten, {},
            {}, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(background(c.effect.active), c.background);
        EXPECT_EQ(c.effect.active.tintColor(), c.tint);
        // An unset filter is turned into a default-made string so that it can be compared with the
        // subtle row, which names no filter.
        EXPECT_EQ(c.effect.active.tintFilter.value_or(QString()), c.filter);
        EXPECT_EQ(c.effect.active.saturationFactor, c.saturation);
        EXPECT_EQ(c.effect.active.blurRadius, c.blur);
        EXPECT_FALSE(c.effect.active.brightnessFactor || c.effect.active.bleedAmount);
        EXPECT_EQ(c.effect.inactive.has_value(), c.hasOptionalStyles);
        EXPECT_EQ(c.effect.emphasized.has_value(), c.hasOptionalStyles);
        EXPECT_EQ(c.effect.reducedTransparency.has_value(), c.hasOptionalStyles);
        EXPECT_EQ(c.effect.increasedContrast.has_value(), c.hasOptionalStyles);
        // No preset in the table draws a rim by itself, even where it sets rim colours. A caller
        // turns the rim on by giving the widths.
        EXPECT_EQ(c.effect.rimWidth.inner, 0);
        EXPECT_EQ(c.effect.rimWidth.outer, 0);
    }
    EXPECT_EQ(background(*Effect::dark().inactive), srgbGrayColor(0.18, 0.6));
    // The preset's own value, not a derived one: 1.6 times 1.2 would give 1.92.
    EXPECT_EQ(*Effect::dark().emphasized->saturationFactor, 2.0);
    EXPECT_EQ(background(*Effect::light().emphasized), srgbGrayColor(0.95, 0.55));
    EXPECT_EQ(Effect::light().rimColor.outer, QColor::fromRgbF(1, 1, 1, 0.5f));
    EXPECT_EQ(Effect::dark().rimColor.inner, QColor::fromRgbF(1, 1, 1, 0.2f));
    EXPECT_EQ(Effect::dark().rimColor.outer, QColor::fromRgbF(0, 0, 0, 0.8f));
    EXPECT_EQ(Effect::selection().active.tintFilter, QStringLiteral("destOver"));
    EXPECT_NEAR(background(Effect::selection().active).alphaF(), 0.7, 1e-4);
}

TEST(MaterialStyleTest, SrgbGrayHasEqualComponents)
{
    const QColor grey = srgbGrayColor(0.5, 1.0);
    EXPECT_EQ(grey.spec(), QColor::Rgb);
    // Half of 65535 is not a whole number, so the three components are compared with a tolerance.
    // An alpha of 1 is stored exactly and can be compared directly.
    EXPECT_NEAR(grey.redF(), 0.5, 1e-4);
    EXPECT_NEAR(grey.greenF(), 0.5, 1e-4);
    EXPECT_NEAR(grey.blueF(), 0.5, 1e-4);
    EXPECT_EQ(grey.alphaF(), 1.0f);
}

TEST(MaterialStyleTest, ReassigningAPresetReachesLaterReadersOnly)
{
    // A full copy, taken before the change, since the accessor returns a reference to the one
    // shared preset.
    const Effect saved = Effect::lightThin();
    NSMaterialView view;
    view.setEffect(Effect::lightThin());
    // Writes through the reference into the shared preset, after the view has already been given
    // its effect.
    Effect::lightThin().active.blurRadius = 7;
    EXPECT_EQ(Effect::lightThin().active.blurRadius, 7);
    EXPECT_FALSE(view.effect().active.blurRadius) << "the view keeps its copy";
    // Puts the preset back for the tests that run later in this process. Left at 7, the blur would
    // fail those that expect the thin preset to have none.
    Effect::lightThin() = saved;
}

} // namespace
