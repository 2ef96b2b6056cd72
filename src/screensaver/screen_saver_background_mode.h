#pragma once

#include "settings/raw_value_enum.h"

#include <QString>

#include <optional>

// How the screen saver fills its background, stored by raw value (the case name). The application also
// writes "meshGradient", which is no case here: the screen saver reads it as an invalid value.
enum class ScreenSaverBackgroundMode {
    solid, // "solid"
    animatedGradient, // "animatedGradient"
    fluidGradient, // "fluidGradient"
};

QString rawValue(ScreenSaverBackgroundMode mode);

template <> std::optional<ScreenSaverBackgroundMode> fromRawValue<ScreenSaverBackgroundMode>(const QString &rawValue);
template <> const QList<ScreenSaverBackgroundMode> &allCases<ScreenSaverBackgroundMode>();

// The mode's label, localized in the system language: "Solid", "Animated Gradient", "Fluid Gradient".
QString title(ScreenSaverBackgroundMode mode);
