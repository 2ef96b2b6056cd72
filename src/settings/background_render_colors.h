#pragma once

#include "settings/background_preset.h"
#include "settings/content_color_mode.h"

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// What a renderer needs to draw one background, and the identifier rendered backgrounds are cached
// under. Pure functions; main thread for the `dynamic` preset (it reads the location), any thread
// otherwise.

struct BackgroundRenderColors
{
    QString identifier; // the background identifier, passed in by the caller
    QColor color; // one colour that stands for the background
    std::optional<QStringList> hexColors {}; // "#RRGGBB" texts to draw, first to last; none for transparent
    int angle = 0; // gradient angle in whole degrees

    friend bool operator==(const BackgroundRenderColors &, const BackgroundRenderColors &) = default;
};

namespace UserSettingsFaceVisualResolver {

// The resolved look of a face on a display.
struct ResolvedFaceVisuals
{
    BackgroundPreset backgroundPreset = BackgroundPreset::gradientSunset;
    std::optional<QColor> customSolidColor {};
    std::optional<QColor> customGradientStartColor {};
    std::optional<QColor> customGradientEndColor {};
    double customGradientAngle = 0; // degrees
    ContentColorMode contentColorMode = ContentColorMode::automatic;
    std::optional<QColor> customContentColor {};

    friend bool operator==(const ResolvedFaceVisuals &, const ResolvedFaceVisuals &) = default;
};

} // namespace UserSettingsFaceVisualResolver

// The suppliers a caller hands in; each is called only for the preset that needs it.
struct BackgroundColorSuppliers
{
    std::function<QString()> transparentToken; // identifies the desktop behind a transparent background
    std::function<QColor()> transparentColor; // the colour that stands for a transparent background
    std::function<QColor()> solidColor; // the colour of a customSolid background
    std::function<BackgroundGradientColors()> gradientColors; // the two colours of a customGradient
};

// The cache identifier of a background: a part built from everything the drawing depends on
// ("preset-gradientSunset", "solid-FF0000-A128", "gradient-FF0000-0000FF-45", "sky-07-05",
// "transparent-<desktop token>"), then "|cc-" and `contentToken`. `date` matters only for `dynamic` (its
// local hour and minute); `angle` (degrees) only for customGradient. Numbers are rounded half away from
// zero; a non-finite angle counts as 0.
QString identifier(BackgroundPreset preset, const QDateTime &date, const QString &contentToken,
    const BackgroundColorSuppliers &suppliers, double angle);

// The colours to draw `preset` with at `date`: transparent gives the supplied colour and no colour texts;
// customSolid its colour twice; customGradient its two colours, their midpoint and the rounded angle;
// dynamic the sky colours at `date` (by the sun at the known location, else by clock time) at 90
// degrees; the other gradients their colours at 90 degrees; the solids their colour twice at 0.
BackgroundRenderColors renderColors(BackgroundPreset preset, const QString &identifier, const QDateTime &date,
    const BackgroundColorSuppliers &suppliers, double angle);

// The content-colour token of a background identifier: the mode's raw value, or for `custom`
// "custom-" and the colour's hexString ("custom-nil" without one).
QString id(ContentColorMode mode, const std::optional<QColor> &customColor);

// The clock colour of a mode: none for automatic, the custom colour (maybe none) for custom, the fixed
// colour otherwise.
std::optional<QColor> resolvedColor(ContentColorMode mode, const std::optional<QColor> &customColor);
