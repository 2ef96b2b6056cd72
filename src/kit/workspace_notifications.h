#pragma once

#include <QLatin1String>

// Names of the notifications the platform posts on NotificationCenter::workspace() about sleep and wake
// (no object, no user info). The displays sleep while the X screen saver or the desktop's screen saver is
// active; the system sleeps between logind's PrepareForSleep(true) and PrepareForSleep(false).
namespace kit::WorkspaceNotifications {

inline constexpr QLatin1String screensDidSleep { "NSWorkspaceScreensDidSleepNotification" };
inline constexpr QLatin1String screensDidWake { "NSWorkspaceScreensDidWakeNotification" };
inline constexpr QLatin1String willSleep { "NSWorkspaceWillSleepNotification" };
inline constexpr QLatin1String didWake { "NSWorkspaceDidWakeNotification" };

} // namespace kit::WorkspaceNotifications
