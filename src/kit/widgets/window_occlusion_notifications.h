#pragma once

#include <QLatin1String>

namespace kit::WindowOcclusionNotifications {

// Posted on NotificationCenter::defaultCenter() when a window of the process becomes occluded or visible
// again; the object is the window (its QWidget), the user info holds `occludedKey` (bool).
inline constexpr QLatin1String didChangeOcclusionState { "NSWindowDidChangeOcclusionStateNotification" };
inline constexpr QLatin1String occludedKey { "occluded" };

} // namespace kit::WindowOcclusionNotifications
