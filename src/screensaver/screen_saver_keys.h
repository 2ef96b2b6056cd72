#pragma once

#include "settings/screen_saver_suite.h"

#include <QLatin1StringView>

// The keys the application and the screen-saver program share, in the screen saver's own store, the
// suite and the mirror domains. Every key begins with "screensaver.".
namespace ScreenSaverKeys {

inline constexpr QLatin1StringView selectedFaceId { "screensaver.selectedFaceId" }; // string
inline constexpr QLatin1StringView assignedFaceId = ScreenSaverSuite::assignedFaceIdKey; // string
inline constexpr QLatin1StringView pendingAssignedFaceId { "screensaver.pendingAssignedFaceId" }; // string
inline constexpr QLatin1StringView timeFormat { "screensaver.timeFormat" }; // TimeFormatPreference raw value
inline constexpr QLatin1StringView showsSeconds { "screensaver.showsSeconds" }; // bool
inline constexpr QLatin1StringView powerSavingMode { "screensaver.powerSavingMode" }; // bool
inline constexpr QLatin1StringView backgroundMode { "screensaver.backgroundMode" }; // mode raw value
inline constexpr QLatin1StringView palettePreset { "screensaver.palettePreset" }; // BackgroundPreset raw value
inline constexpr QLatin1StringView fluidEnabled { "screensaver.fluidEnabled" }; // bool
inline constexpr QLatin1StringView lastAssignedAt { "screensaver.lastAssignedAt" }; // date, suite only

} // namespace ScreenSaverKeys
