#pragma once

#include "settings/location_source.h"
#include "settings/raw_value_enum.h"

#include <QColor>
#include <QDateTime>
#include <QString>

#include <array>
#include <optional>

// The 40 backgrounds of the palette, stored by raw value, which is the case name ("gradientSunset").
// Equality and identity go by raw value.
enum class BackgroundPreset {
    black,
    transparent, // no fill
    midnight,
    charcoal,
    slate,
    paper,
    mist,
    appleBlue,
    appleIndigo,
    applePurple,
    applePink,
    appleRed,
    appleOrange,
    appleYellow,
    appleGreen,
    appleMint,
    appleCyan,
    appleBrown,
    appleTeal,
    gradientGraphite,
    gradientNight,
    gradientBlue,
    gradientCyan,
    gradientAqua,
    gradientMint,
    gradientForest,
    gradientLime,
    gradientSunrise,
    gradientSunset,
    gradientCoral,
    gradientRose,
    gradientMagenta,
    gradientIris,
    gradientCandy,
    gradientPearl,
    gradientOcean,
    gradientBerry,
    customSolid,
    customGradient,
    dynamic, // "Sky": the sky colours of the current moment
};

QString rawValue(BackgroundPreset preset);
// The preset's identity: its raw value.
QString id(BackgroundPreset preset);

template <> std::optional<BackgroundPreset> fromRawValue<BackgroundPreset>(const QString &rawValue);
template <> const QList<BackgroundPreset> &allCases<BackgroundPreset>();

// Localized in the system language ("Blue", "Cyan" and "Mint" name a solid and a gradient each;
// "Custom" names both custom presets).
QString displayName(BackgroundPreset preset);

// True for customSolid and customGradient only. Their colours here are the presets' fixed ones; the
// user's own custom colours are stored by the settings store.
bool isCustom(BackgroundPreset preset);

// Gradient colours {first, second}; for `dynamic` the sky colours {bottom, top}.
using BackgroundGradientColors = std::array<QColor, 2>;

// The two gradient colours of the gradients, customGradient and dynamic; none for the solids,
// transparent and customSolid. `dynamic` follows the sun at `coordinate` at `now`, or, without a
// coordinate, the local clock time of `now`.
std::optional<BackgroundGradientColors> colors(
    BackgroundPreset preset, const QDateTime &now, std::optional<GeoCoordinate> coordinate);
// As above at the current time of kit::Clock and at LocationSource::current()'s last coordinate.
// Main thread for `dynamic` (the location lives there); any thread otherwise.
std::optional<BackgroundGradientColors> colors(BackgroundPreset preset);

// The one colour that stands for the preset: a solid's colour, "#808080" for transparent, "#237A5A" for
// customSolid, the midpoint blend of the two colours otherwise (so `dynamic` changes with time and
// place).
QColor representativeColor(
    BackgroundPreset preset, const QDateTime &now, std::optional<GeoCoordinate> coordinate);
// As above at the current time and location; main thread for `dynamic`.
QColor representativeColor(BackgroundPreset preset);
