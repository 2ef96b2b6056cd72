#pragma once

#include <QLatin1String>

// Names of the notifications the application shell posts and observes on kit::NotificationCenter.
namespace AppNotifications {

// The set of screens or their arrangement changed (default centre).
inline constexpr QLatin1String screenParametersDidChange {
    "NSApplicationDidChangeScreenParametersNotification"
};
// The menu-bar panel opened or closed (default centre, no object, no user info).
inline constexpr QLatin1String menuPanelDidAppear { "toviraMenuPanelDidAppear" };
inline constexpr QLatin1String menuPanelDidDisappear { "toviraMenuPanelDidDisappear" };
// Location services became authorised (default centre).
inline constexpr QLatin1String locationDidAuthorize { "LocationProvider.didAuthorize" };
// New desktop colour samples were recorded; the system wallpaper store was written (default centre).
inline constexpr QLatin1String desktopColorSampleDidUpdate { "toviraDesktopColorSampleDidUpdate" };
inline constexpr QLatin1String wallpaperStoreDidChange { "toviraWallpaperStoreDidChange" };
// The active workspace changed (workspace centre).
inline constexpr QLatin1String activeSpaceDidChange { "NSWorkspaceActiveSpaceDidChangeNotification" };
// Someone asks for the main window (default centre).
inline constexpr QLatin1String showMainWindow { "toviraShowMainWindow" };

} // namespace AppNotifications
