/*
 * Checks how clock face content gets its shadows. A content colour decides between black and
 * white, a layer or the palette supplies that colour, and the palette's strategy and confidence
 * together with the level set opacity, radius and offset. One path writes the result onto a kit
 * layer, the other returns a list of shadow layers for content that a view draws. Most tests pass
 * in a palette built here; the last one lets the functions read the shared settings store, so it
 * has to take back each background it pushes.
 */
#include "faces/core/clock_face_style.h"

#include "kit/graphics/layer.h"
#include "kit/graphics/shape_layer.h"
#include "kit/graphics/text_layer.h"
#include "kit/text/attributed_string.h"
#include "settings/color_functions.h"
#include "settings/user_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using namespace ClockFaceStyle;
using Confidence = TextReadabilityConfidence;
using Strategy = TextShadowStrategy;

// Both text fields get the same colour, so these tests do not show which of the two a function
// reads. The remaining ThemePalette fields keep their defaults; a test that depends on one of them
// has to set it itself.
ThemePalette palette(Strategy strategy, Confidence confidence, const QColor &textPrimary = Qt::white)
{
    ThemePalette p;
    p.textBase = textPrimary;
    p.textPrimary = textPrimary;
    p.shadowStrategy = strategy;
    p.readabilityConfidence = confidence;
    return p;
}

// A grey whose relative luminance is `luminance` (the inverse of the sRGB transfer curve).
QColor greyOfLuminance(double luminance)
{
    // The curve is linear near black and a power function above that. For 0.54 it gives 1.055 *
    // 0.7736 - 0.055, about 0.761, and for 0.56 about 0.774.
    const double c
        = luminance <= 0.0031308 ? 12.92 * luminance : 1.055 * std::pow(luminance, 1 / 2.4) - 0.055;
    // With three equal channels the luminance weights add up to 1, so the luminance of the grey is
    // the linear value of one channel.
    return QColor::fromRgbF(float(c), float(c), float(c));
}

TEST(ClockFaceStyleShadowColorTest, LightContentGetsBlackAndDarkContentWhite)
{
    struct Case
    {
        const char *name;
        QColor content;
        QColor shadow;
    };
    // The two greys enclose the point where the shadow colour switches, so it lies between
    // luminance 0.54 and 0.56. Nearly transparent white still counts as light, and an invalid
    // colour counts as dark.
    const Case cases[] = {
        { "white", Qt::white, Qt::black },
        { "black", Qt::black, Qt::white },
        { "grey of luminance 0.54", greyOfLuminance(0.54), Qt::white },
        { "grey of luminance 0.56", greyOfLuminance(0.56), Qt::black },
        { "alpha is ignored", QColor(255, 255, 255, 10), Qt::black },
        { "another colour model", QColor::fromHsvF(0, 0, 1), Qt::black },
        { "no colour", QColor(), Qt::white },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shadowColor(c.content), c.shadow);
    }
    // Checks the helper against the production luminance function. If the two disagreed, the greys
    // above would no longer stand on the intended sides of the switch.
    EXPECT_NEAR(colorLuminance(greyOfLuminance(0.54)), 0.54, 0.001);
}

TEST(ClockFaceStyleContentColorTest, ColourALayerDrawsWith)
{
    struct Case
    {
        const char *name;
        // A factory rather than a finished layer, so each layer is built inside the loop under its
        // own trace. The declared return type lets lambdas that make text, shape and plain layers
        // share one table.
        std::function<std::shared_ptr<kit::Layer>()> make;
        // Empty means the layer offers no colour of its own, which leaves the choice to the
        // caller.
        std::optional<QColor> color;
    };
    const Case cases[] = {
        { "attributed text takes its first character's colour",
            [] {
                auto layer = std::make_shared<kit::TextLayer>();
                kit::TextAttributes attributes;
                attributes.foregroundColor = Qt::green;
                kit::AttributedString string("ab", attributes);
                // Recolours the second character, leaving the first one green. Together with the
                // red set on the layer below, this gives three candidate colours, and green has to
                // win.
                string.setForegroundColor(1, 1, Qt::blue);
                layer->setString(string);
                layer->setForegroundColor(Qt::red);
                return layer;
            },
            QColor(Qt::green) },
        { "empty attributed text takes the foreground colour",
            [] {
                auto layer = std::make_shared<kit::TextLayer>();
                // An empty string has no first character to ask, even though it is attributed, so
                // the layer's own foreground colour has to step in.
                layer->setString(kit::AttributedString(QString(), kit::TextAttributes {}));
                layer->setForegroundColor(Qt::red);
                return layer;
            },
            QColor(Qt::red) },
        { "plain text takes the foreground colour",
            [] {
                auto layer = std::make_shared<kit::TextLayer>();
                layer->setString(QString("12"));
                layer->setForegroundColor(Qt::yellow);
                return layer;
            },
            QColor(Qt::yellow) },
        { "shape takes its stroke",
            [] {
                auto layer = std::make_shared<kit::ShapeLayer>();
                layer->setStrokeColor(Qt::blue);
                // The fill is set to a competing colour to show that a visible stroke goes first.
                layer->setFillColor(Qt::red);
                return layer;
            },
            QColor(Qt::blue) },
        { "shape with a clear stroke takes its fill",
            [] {
                auto layer = std::make_shared<kit::ShapeLayer>();
                // Qt::transparent is a valid QColor with alpha 0, so a check for validity alone
                // would wrongly accept this stroke and never reach the fill.
                layer->setStrokeColor(Qt::transparent);
                layer->setFillColor(Qt::red);
                return layer;
            },
            QColor(Qt::red) },
        { "shape without stroke or fill has none",
            [] {
                auto layer = std::make_shared<kit::ShapeLayer>();
                // The fill is cleared explicitly with an invalid colour while the stroke stays at
                // its default, so neither can supply a colour.
                layer->setFillColor(QColor());
                return layer;
            },
            std::nullopt },
        { "plain layer has none",
            [] {
                auto layer = std::make_shared<kit::Layer>();
                // A background does not count as content: even a red one gives no content colour.
                // The shadow of such a layer therefore follows the palette.
                layer->setBackgroundColor(Qt::red);
                return layer;
            },
            std::nullopt },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The temporary shared pointer keeps the layer alive until the end of the full expression,
        // so dereferencing it here is valid.
        EXPECT_EQ(layerContentColor(*c.make()), c.color);
    }
}

// The grades of a layer shadow: the strongest palette condition wins (double strategy, then medium
// confidence, then the base grade for high and low confidence).
TEST(ClockFaceStyleLayerShadowTest, GradesByPaletteAndLevel)
{
    struct Grade
    {
        const char *name;
        ThemePalette palette;
        qreal primaryRadius;
        qreal otherRadius;
        std::array<float, 4> opacity;
    };
    // The numbers follow from the base row 0.38, 0.30, 0.26, 0.26. Medium confidence multiplies
    // the opacities by 1.1 and adds 0.45 to the radii, and the double strategy multiplies by 1.28
    // and adds 1, so primary becomes 0.38 * 1.28 = 0.4864 with radius 4.5. The first row also has
    // medium confidence, which proves that the double strategy replaces that grade instead of
    // adding to it.
    const Grade grades[] = {
        { "double strategy", palette(Strategy::doubleShadow, Confidence::medium), 4.5, 3.5,
            { 0.4864f, 0.384f, 0.3328f, 0.3328f } },
        { "medium confidence", palette(Strategy::single, Confidence::medium), 3.95, 2.95,
            { 0.418f, 0.33f, 0.286f, 0.286f } },
        { "high confidence", palette(Strategy::single, Confidence::high), 3.5, 2.5,
            { 0.38f, 0.3f, 0.26f, 0.26f } },
        { "low confidence", palette(Strategy::single, Confidence::low), 3.5, 2.5,
            { 0.38f, 0.3f, 0.26f, 0.26f } },
    };
    // The order matters: the index into this array also selects the opacity in each grade and the
    // entry in offsetY.
    const ShadowLevel levels[]
        = { ShadowLevel::primary, ShadowLevel::secondary, ShadowLevel::detail, ShadowLevel::stroke };
    // The offset depends on the level alone and is the same for the four grades. These y values
    // are zero or negative, while the view recipes further down use zero or positive ones.
    const qreal offsetY[] = { -1.0, -0.5, -0.5, 0.0 };
    for (const Grade &grade : grades) {
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(testing::Message() << grade.name << ", level " << i);
            kit::Layer layer;
            applyLayerShadow(levels[i], true, layer, grade.palette);
            // The expected opacities are float literals, so the layer's value is narrowed before
            // the exact comparison.
            EXPECT_EQ(float(layer.shadowOpacity()), grade.opacity[i]);
            // Only the primary level, index 0, has the larger radius; the other three share one.
            EXPECT_DOUBLE_EQ(layer.shadowRadius(), i == 0 ? grade.primaryRadius : grade.otherRadius);
            EXPECT_EQ(layer.shadowOffset(), QSizeF(0, offsetY[i]));
        }
    }
}

TEST(ClockFaceStyleLayerShadowTest, ShadowColourFollowsTheLayerElseThePrimaryTextColour)
{
    const ThemePalette darkText = palette(Strategy::single, Confidence::high, QColor(17, 17, 17, 204));

    auto whiteText = std::make_shared<kit::TextLayer>();
    whiteText->setForegroundColor(Qt::white);
    // Layer and palette disagree on purpose. The dark palette text alone would give a white
    // shadow, so black shows that the white of the text layer was used.
    applyLayerShadow(ShadowLevel::primary, true, *whiteText, darkText);
    EXPECT_EQ(whiteText->shadowColor(), QColor(Qt::black));

    kit::Layer plain;
    // A plain layer has no content colour, so the palette's dark primary text decides and the
    // shadow is white.
    applyLayerShadow(ShadowLevel::detail, true, plain, darkText);
    EXPECT_EQ(plain.shadowColor(), QColor(Qt::white));
}

TEST(ClockFaceStyleLayerShadowTest, DisabledClearsOnlyTheOpacity)
{
    kit::Layer layer;
    // The first call leaves values that differ from those the second would write if it were
    // enabled: radius 4.5 against 2.5, y offset -1 against 0, and black against white. A disabled
    // call that touched one of these would show up.
    applyLayerShadow(ShadowLevel::primary, true, layer, palette(Strategy::doubleShadow, Confidence::low));
    const QColor color = layer.shadowColor();
    const QSizeF offset = layer.shadowOffset();
    const qreal radius = layer.shadowRadius();

    applyLayerShadow(
        ShadowLevel::stroke, false, layer, palette(Strategy::single, Confidence::high, Qt::black));
    EXPECT_EQ(layer.shadowOpacity(), 0);
    EXPECT_EQ(layer.shadowColor(), color);
    EXPECT_EQ(layer.shadowOffset(), offset);
    EXPECT_EQ(layer.shadowRadius(), radius);
}

// The recipe for view-drawn content, per strategy, confidence and level.
TEST(ClockFaceStyleShadowLayersTest, RecipeTables)
{
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    struct Case
    {
        const char *name;
        ThemePalette palette;
        ShadowLevel level;
        QList<ShadowLayer> layers; // for white content: shadows in black, the glow in white
    };
    // The single rows at high or low confidence are the base. Medium confidence multiplies each
    // opacity by 1.12 and adds 0.35 to each radius, so 1.5 becomes 1.85. The double strategy
    // scales the inner shadow by 1.22 and the outer by 1.25 and widens them by 0.4 and 1, so 0.38
    // becomes 0.4636 and 5 becomes 6; it then adds a glow without offset. Its detail row has
    // medium confidence but still 0.28 * 1.22 = 0.3416, so the two adjustments do not stack.
    const Case cases[] = {
        { "single, high, primary", palette(Strategy::single, Confidence::high), ShadowLevel::primary,
            { { black, 0.38, 1.5, 0, 0.5 }, { black, 0.14, 5.0, 0, 1.0 } } },
        { "single, low, secondary", palette(Strategy::single, Confidence::low), ShadowLevel::secondary,
            { { black, 0.30, 1.0, 0, 0.5 }, { black, 0.10, 3.0, 0, 0.5 } } },
        { "single, high, detail", palette(Strategy::single, Confidence::high), ShadowLevel::detail,
            { { black, 0.28, 1.0, 0, 0.5 }, { black, 0.10, 3.0, 0, 0.5 } } },
        { "single, high, stroke", palette(Strategy::single, Confidence::high), ShadowLevel::stroke,
            { { black, 0.26, 1.0, 0, 0 }, { black, 0.10, 3.0, 0, 0 } } },
        { "single, medium, primary", palette(Strategy::single, Confidence::medium), ShadowLevel::primary,
            { { black, 0.38 * 1.12, 1.85, 0, 0.5 }, { black, 0.14 * 1.12, 5.35, 0, 1.0 } } },
        { "single, medium, stroke", palette(Strategy::single, Confidence::medium), ShadowLevel::stroke,
            { { black, 0.26 * 1.12, 1.35, 0, 0 }, { black, 0.10 * 1.12, 3.35, 0, 0 } } },
        { "double, primary", palette(Strategy::doubleShadow, Confidence::high), ShadowLevel::primary,
            { { black, 0.4636, 1.9, 0, 0.5 }, { black, 0.175, 6.0, 0, 1.0 }, { white, 0.133, 5.6, 0, 0 } } },
        { "double, secondary", palette(Strategy::doubleShadow, Confidence::low), ShadowLevel::secondary,
            { { black, 0.366, 1.4, 0, 0.5 }, { black, 0.125, 4.0, 0, 0.5 }, { white, 0.1, 3.6, 0, 0 } } },
        { "double, detail", palette(Strategy::doubleShadow, Confidence::medium), ShadowLevel::detail,
            { { black, 0.3416, 1.4, 0, 0.5 }, { black, 0.125, 4.0, 0, 0.5 }, { white, 0.1, 3.6, 0, 0 } } },
        { "double, stroke", palette(Strategy::doubleShadow, Confidence::high), ShadowLevel::stroke,
            { { black, 0.3172, 1.4, 0, 0 }, { black, 0.125, 4.0, 0, 0 }, { white, 0.1, 3.6, 0, 0 } } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QList<ShadowLayer> layers = shadowLayers(c.level, Qt::white, c.palette);
        // The loop indexes both lists, so a difference in length has to end the test before an
        // element is read out of range.
        ASSERT_EQ(layers.size(), c.layers.size());
        for (qsizetype i = 0; i < layers.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(layers[i].color, c.layers[i].color);
            // Allows for rounding in the last digits: a product such as 0.38 * 1.22 need not be
            // the same double as the literal 0.4636.
            EXPECT_DOUBLE_EQ(layers[i].opacity, c.layers[i].opacity);
            EXPECT_DOUBLE_EQ(layers[i].radius, c.layers[i].radius);
            EXPECT_EQ(layers[i].x, 0);
            EXPECT_EQ(layers[i].y, c.layers[i].y);
        }
    }
}

TEST(ClockFaceStyleShadowLayersTest, DarkContentGetsWhiteShadowsAndABlackGlow)
{
    // The palette keeps the helper's white text here, so the reversed colours can only come from
    // the dark content colour that is passed in.
    const QList<ShadowLayer> layers = shadowLayers(
        ShadowLevel::primary, QColor(17, 17, 17), palette(Strategy::doubleShadow, Confidence::low));
    ASSERT_EQ(layers.size(), 3);
    EXPECT_EQ(layers[0].color, QColor(Qt::white));
    EXPECT_EQ(layers[1].color, QColor(Qt::white));
    EXPECT_EQ(layers[2].color, QColor(Qt::black));
}

// The legibility wrapper's rules: which shadows the view stacks on its content.
TEST(ClockFaceStyleLegibilityWrapperTest, ShadowsToStack)
{
    const ThemePalette darkText = palette(Strategy::doubleShadow, Confidence::low, QColor(17, 17, 17, 242));
    // Disabled wins over everything else: neither the tint nor the double strategy of the palette
    // produces a shadow.
    EXPECT_TRUE(faceLegibilityShadowLayers(ShadowLevel::primary, false, Qt::white, darkText).isEmpty());

    // Without a tint the palette's primary text colour decides: dark text, white shadows, black glow.
    const QList<ShadowLayer> untinted
        = faceLegibilityShadowLayers(ShadowLevel::secondary, true, {}, darkText);
    ASSERT_EQ(untinted.size(), 3);
    EXPECT_EQ(untinted[0].color, QColor(Qt::white));
    EXPECT_EQ(untinted[2].color, QColor(Qt::black));

    const QList<ShadowLayer> tinted
        = faceLegibilityShadowLayers(ShadowLevel::secondary, true, Qt::white, darkText);
    // With a tint the wrapper's list equals the plain recipe for that colour, so strategy and
    // confidence still come from the palette.
    EXPECT_EQ(tinted, shadowLayers(ShadowLevel::secondary, Qt::white, darkText));
    // The white tint overrides the dark palette text, which without a tint gave white here.
    EXPECT_EQ(tinted[0].color, QColor(Qt::black));

    // The single strategy has no glow, so two shadows remain.
    const QList<ShadowLayer> single = faceLegibilityShadowLayers(
        ShadowLevel::stroke, true, {}, palette(Strategy::single, Confidence::high, Qt::white));
    EXPECT_EQ(single.size(), 2);
}

// Faces take the palette of what is being drawn from the store's render context: over a white preview
// background the text is dark and casts a white shadow, over a black one the reverse.
TEST(ClockFaceStyleStorePaletteTest, FollowsTheRenderContext)
{
    // The stack belongs to the shared store and outlives this test, so each push below is matched
    // by a pop.
    auto &stack = UserSettings::shared().renderContextState().galleryBackgroundOverrideStack();
    struct Case
    {
        const char *name;
        QColor background;
        QColor shadow;
    };
    const Case cases[] = {
        { "white background", Qt::white, Qt::white },
        { "black background", Qt::black, Qt::black },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        stack.push({ c.background, false });
        kit::Layer layer;
        // Without a palette argument the function asks the store, so the background has to be
        // pushed before this call.
        applyLayerShadow(ShadowLevel::primary, true, layer);
        EXPECT_EQ(layer.shadowColor(), c.shadow);
        // 0.38 is the base opacity of the primary level, so neither background leads to the double
        // strategy or to medium confidence.
        EXPECT_EQ(float(layer.shadowOpacity()), 0.38f);
        const QList<ShadowLayer> layers = faceLegibilityShadowLayers(ShadowLevel::secondary, true);
        ASSERT_EQ(layers.size(), 2);
        EXPECT_EQ(layers[0].color, c.shadow);
        stack.pop();
    }
    // With the backgrounds popped again, the disabled forms still give opacity 0 and an empty
    // list.
    kit::Layer layer;
    applyLayerShadow(ShadowLevel::primary, false, layer);
    EXPECT_EQ(layer.shadowOpacity(), 0);
    EXPECT_TRUE(faceLegibilityShadowLayers(ShadowLevel::primary, false).isEmpty());
}

} // namespace
