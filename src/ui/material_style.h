#pragma once

#include <QColor>
#include <QString>

#include <functional>
#include <optional>

// How a translucent material (NSMaterialView) looks: NSMaterialView::Effect, one style per state a
// material can be in, and NSMaterialView::Effect::MaterialStyle, one concrete style. Plain values and pure
// functions; the view applies the chosen style to its layers. Main thread (the presets are process-wide).
class NSMaterialViewEffect
{
public:
    // One look of the material. Colours are functions, called each time the style is applied, so they may
    // follow the appearance or the system palette. An absent factor leaves the backdrop's current value.
    struct MaterialStyle
    {
        // The compositing-filter names the presets hand to the tint layer (kit::Layer::compositingFilter).
        static const QString darkenFilterName; // "darkenBlendMode"
        static const QString lightenFilterName; // "lightenBlendMode"
        static const QString destOverFilterName; // "destOver"

        // Colours the backdrop (over the blurred capture), or the opaque fill in opaque mode.
        std::function<QColor()> backgroundColor;
        // The background colour of the tint layer, drawn over the backdrop.
        std::function<QColor()> tintColor;
        // The tint layer's compositing filter; none draws normally.
        std::optional<QString> tintFilter;
        std::optional<qreal> saturationFactor;
        std::optional<qreal> brightnessFactor;
        // The backdrop's gaussian-blur radius, points (standard deviation radius / 2).
        std::optional<qreal> blurRadius;
        std::optional<qreal> bleedAmount;
    };

    template <typename T> struct Pair
    {
        T inner;
        T outer;
    };

    MaterialStyle active;
    std::optional<MaterialStyle> inactive;
    std::optional<MaterialStyle> emphasized;
    std::optional<MaterialStyle> reducedTransparency;
    std::optional<MaterialStyle> increasedContrast;
    Pair<QColor> rimColor { QColor(Qt::transparent), QColor(Qt::transparent) };
    // Points.
    Pair<qreal> rimWidth { 0, 0 };

    // The style for a state, first match winning: increase contrast (its style, else the opaque fallback),
    // reduce transparency (likewise), emphasis (its style, else the active style with saturation × 1.2, or
    // 1.2 when it has none), active, then inactive (else active). The opaque fallback is the active
    // background at alpha 1 with a clear tint, no filter and no factors.
    MaterialStyle resolvedStyle(
        bool isActive, bool isEmphasized, bool reduceTransparency, bool increaseContrast) const;

    // The ready-made effects: process-wide and settable; a new value reaches later readers, while views
    // keep the copy they were given. Made on first use.
    static NSMaterialViewEffect &subtle();
    static NSMaterialViewEffect &lightUltraThin();
    static NSMaterialViewEffect &light();
    static NSMaterialViewEffect &dark();
    static NSMaterialViewEffect &lightThick();
    static NSMaterialViewEffect &lightUltraThick();
    static NSMaterialViewEffect &lightThin();
    static NSMaterialViewEffect &darkThin();
    static NSMaterialViewEffect &darkThick();
    static NSMaterialViewEffect &selection();
};

// A grey of `white` level (0…1) and `alpha` in sRGB.
QColor srgbGrayColor(qreal white, qreal alpha);
