#include "faces/core/clock_face_style.h"

#include "kit/clock.h"
#include "kit/graphics/layer.h"
#include "kit/graphics/shape_layer.h"
#include "kit/graphics/text_layer.h"
#include "settings/color_functions.h"
#include "settings/user_settings.h"

#include <QSizeF>

#include <algorithm>
#include <array>

namespace ClockFaceStyle {

namespace {

int index(ShadowLevel level)
{
    return int(level);
}

// Offsets of layer shadows in y-up layer space: the main text casts furthest below, strokes not at all.
constexpr std::array<qreal, 4> layerShadowOffsetY { -1.0, -0.5, -0.5, 0.0 };

// Blur radii (primary, other levels) and opacities (by level) of a layer shadow. The opacities are the
// layer property's single-precision values: the double row is the base row times 1.28 (radii + 1.0), the
// medium row the base row times 1.1 (radii + 0.45).
struct LayerShadowGrade
{
    qreal primaryRadius;
    qreal otherRadius;
    std::array<float, 4> opacity;
};
constexpr LayerShadowGrade doubleShadowGrade { 4.5, 3.5, { 0.4864f, 0.384f, 0.3328f, 0.3328f } };
constexpr LayerShadowGrade mediumConfidenceGrade { 3.95, 2.95, { 0.418f, 0.33f, 0.286f, 0.286f } };
constexpr LayerShadowGrade baseGrade { 3.5, 2.5, { 0.38f, 0.3f, 0.26f, 0.26f } };

const LayerShadowGrade &layerShadowGrade(const ThemePalette &palette)
{
    if (palette.shadowStrategy == TextShadowStrategy::doubleShadow)
        return doubleShadowGrade;
    if (palette.readabilityConfidence == TextReadabilityConfidence::medium)
        return mediumConfidenceGrade;
    return baseGrade;
}

// One shadow of the view recipe before its colour is chosen.
struct RecipeLayer
{
    double opacity;
    qreal radius;
    qreal y;
};

// Double strategy: a tight and a wide shadow, then a glow in the opposite colour.
constexpr std::array<std::array<RecipeLayer, 3>, 4> doubleRecipe { {
    { { { 0.4636, 1.9, 0.5 }, { 0.175, 6.0, 1.0 }, { 0.133, 5.6, 0 } } },
    { { { 0.366, 1.4, 0.5 }, { 0.125, 4.0, 0.5 }, { 0.1, 3.6, 0 } } },
    { { { 0.3416, 1.4, 0.5 }, { 0.125, 4.0, 0.5 }, { 0.1, 3.6, 0 } } },
    { { { 0.3172, 1.4, 0 }, { 0.125, 4.0, 0 }, { 0.1, 3.6, 0 } } },
} };

// Single strategy: base opacities and radii of a tight and a wide shadow.
constexpr std::array<std::array<RecipeLayer, 2>, 4> singleRecipe { {
    { { { 0.38, 1.5, 0.5 }, { 0.14, 5.0, 1.0 } } },
    { { { 0.30, 1.0, 0.5 }, { 0.10, 3.0, 0.5 } } },
    { { { 0.28, 1.0, 0.5 }, { 0.10, 3.0, 0.5 } } },
    { { { 0.26, 1.0, 0 }, { 0.10, 3.0, 0 } } },
} };

} // namespace

QColor shadowColor(const QColor &content)
{
    // An invalid colour has no sRGB form; it is judged as it is (its components read as 0).
    QColor opaque = content.isValid() ? content.toRgb() : content;
    if (opaque.isValid())
        opaque.setAlphaF(1.0);
    return colorLuminance(opaque) >= 0.55 ? QColor(Qt::black) : QColor(Qt::white);
}

std::optional<QColor> layerContentColor(const kit::Layer &layer)
{
    if (const auto *text = dynamic_cast<const kit::TextLayer *>(&layer)) {
        if (const std::optional<kit::AttributedString> attributed = text->attributedString();
            attributed && attributed->length() > 0) {
            return attributed->attributesAt(0).foregroundColor;
        }
        if (text->foregroundColor().isValid())
            return text->foregroundColor();
        return std::nullopt;
    }
    if (const auto *shape = dynamic_cast<const kit::ShapeLayer *>(&layer)) {
        const QColor stroke = shape->strokeColor();
        if (stroke.isValid() && stroke != QColor(Qt::transparent))
            return stroke;
        if (shape->fillColor().isValid())
            return shape->fillColor();
        return std::nullopt;
    }
    return std::nullopt;
}

QList<ShadowLayer> shadowLayers(ShadowLevel level, const QColor &contentColor, const ThemePalette &palette)
{
    const QColor shadow = shadowColor(contentColor);
    const QColor glow = colorLuminance(shadow) >= 0.5 ? QColor(Qt::black) : QColor(Qt::white);

    QList<ShadowLayer> layers;
    if (palette.shadowStrategy == TextShadowStrategy::doubleShadow) {
        const std::array<RecipeLayer, 3> &recipe = doubleRecipe[index(level)];
        for (int i = 0; i < 3; ++i) {
            layers.append({ i < 2 ? shadow : glow, recipe[i].opacity, recipe[i].radius, 0, recipe[i].y });
        }
        return layers;
    }

    const bool medium = palette.readabilityConfidence == TextReadabilityConfidence::medium;
    const double strength = medium ? 1.12 : 1.0;
    const qreal extraRadius = medium ? 0.35 : 0.0;
    for (const RecipeLayer &base : singleRecipe[index(level)])
        layers.append(
            { shadow, std::min(base.opacity * strength, 1.0), base.radius + extraRadius, 0, base.y });
    return layers;
}

void applyLayerShadow(ShadowLevel level, bool enabled, kit::Layer &layer, const ThemePalette &palette)
{
    if (!enabled) {
        layer.setShadowOpacity(0);
        return;
    }
    const QColor content = layerContentColor(layer).value_or(palette.textPrimary);
    const LayerShadowGrade &grade = layerShadowGrade(palette);
    layer.setShadowColor(shadowColor(content));
    layer.setShadowOffset(QSizeF(0, layerShadowOffsetY[index(level)]));
    layer.setShadowRadius(level == ShadowLevel::primary ? grade.primaryRadius : grade.otherRadius);
    layer.setShadowOpacity(grade.opacity[index(level)]);
}

void applyLayerShadow(ShadowLevel level, bool enabled, kit::Layer &layer)
{
    if (!enabled) {
        layer.setShadowOpacity(0);
        return;
    }
    applyLayerShadow(level, enabled, layer, currentThemePalette());
}

QList<ShadowLayer> faceLegibilityShadowLayers(
    ShadowLevel level, bool enabled, const std::optional<QColor> &tint, const ThemePalette &palette)
{
    if (!enabled)
        return {};
    QList<ShadowLayer> layers = shadowLayers(level, tint.value_or(palette.textPrimary), palette);
    if (layers.size() != 2 && layers.size() != 3)
        return {};
    return layers;
}

QList<ShadowLayer> faceLegibilityShadowLayers(
    ShadowLevel level, bool enabled, const std::optional<QColor> &tint)
{
    if (!enabled)
        return {};
    return faceLegibilityShadowLayers(level, enabled, tint, currentThemePalette());
}

ThemePalette currentThemePalette()
{
    // The store takes the top of its render-date stack and falls back to the date given.
    return UserSettings::shared().themePalette(std::nullopt, kit::Clock::current().now());
}

} // namespace ClockFaceStyle
