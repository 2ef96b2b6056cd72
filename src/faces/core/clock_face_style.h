#pragma once

#include "settings/theme_palette.h"

#include <QColor>
#include <QList>

#include <optional>

namespace kit {
class Layer;
}

// The legibility shadow that keeps face content readable over any wallpaper: the one place that decides
// its colour, blur and strength. Layer-drawn faces call applyLayerShadow() on their layers; view-drawn
// content is wrapped with the shadows of faceLegibilityShadowLayers(). The shadow grows stronger when the
// theme palette of the display says the text reads less safely.
//
// Faces call the forms without a palette: they take the theme palette of the display on top of the
// settings store's render context at the render date (the top of its date stack, else now). The forms
// with a palette are the same rules on a given palette.
//
// Main thread only (the palette comes from the settings store); nothing is kept between calls, so a
// change of wallpaper, display or colours shows at the face's next restyle.
namespace ClockFaceStyle {

// The prominence of the content.
enum class ShadowLevel {
    primary, // the large time text of a face
    secondary, // smaller text: labels, dates, complications, quotes, secondary digits
    detail, // graphic marks: dots, hands, ticks, dividers
    stroke, // thin strokes and tracks: arcs, rings, progress bars
};

// One shadow of view-drawn content. `radius` is the blur radius in points; `x` and `y` are the offset in
// points in the view's y-down coordinates (positive y casts downward).
struct ShadowLayer
{
    QColor color;
    double opacity = 0; // 0…1, applied to `color`
    qreal radius = 0;
    qreal x = 0;
    qreal y = 0;

    friend bool operator==(const ShadowLayer &, const ShadowLayer &) = default;
};

// Black or white, whichever sets `content` off: black when the opaque colour's relative luminance is at
// least 0.55, else white. Alpha is ignored.
QColor shadowColor(const QColor &content);

// The colour a layer draws with: the colour of the first character of a non-empty attributed string of a
// text layer, else a text layer's foreground colour; a shape layer's stroke colour unless it has none or
// it is the clear colour, else its fill colour; none for any other layer (or no colour set).
std::optional<QColor> layerContentColor(const kit::Layer &layer);

// The two (single strategy) or three (double strategy) stacked shadows for content of `contentColor` at
// `level`, innermost first. A medium readability confidence strengthens the single form.
QList<ShadowLayer> shadowLayers(ShadowLevel level, const QColor &contentColor, const ThemePalette &palette);

// Sets the shadow of `layer` for its content colour (the palette's textPrimary when it has none) and
// `palette`: colour, offset in y-up layer space (points), radius and opacity. Disabled, only the shadow
// opacity becomes 0; colour, offset and radius stay as they were.
void applyLayerShadow(ShadowLevel level, bool enabled, kit::Layer &layer, const ThemePalette &palette);
void applyLayerShadow(ShadowLevel level, bool enabled, kit::Layer &layer);

// The rules of the legibility wrapper for view-drawn content: the shadows to stack, innermost first (the
// content casts the first, content and first shadow together cast the second, and so on), each drawn in
// its colour at its opacity with its radius and y-down offset. Empty means the content is shown unchanged:
// when `enabled` is false, or when the recipe gives a count other than two or three. `tint` is the content
// colour when the caller knows it; else the palette's textPrimary stands for it.
QList<ShadowLayer> faceLegibilityShadowLayers(
    ShadowLevel level, bool enabled, const std::optional<QColor> &tint, const ThemePalette &palette);
QList<ShadowLayer> faceLegibilityShadowLayers(
    ShadowLevel level, bool enabled, const std::optional<QColor> &tint = std::nullopt);

// The theme palette the forms without a palette use: UserSettings::shared().themePalette() of the
// display on top of the render context at the render date.
ThemePalette currentThemePalette();

} // namespace ClockFaceStyle
