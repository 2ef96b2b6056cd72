#pragma once

#include <QLatin1String>

// Names of the notifications the application shell posts and observes on kit::NotificationCenter.
namespace AppNotifications {

// The set of screens or their arrangement changed (default centre).
inline constexpr QLatin1String screenParametersDidChange {
    "NSApplicationDidChangeScreenParametersNotification"
};
// The application stopped being the active one: none of its windows has the focus any more (default
// centre, no object).
inline constexpr QLatin1String applicationDidResignActive { "NSApplicationDidResignActiveNotification" };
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
// Someone asks for the main window (default centre); user info "displayId": the display to open it for,
// a string (anything else: none).
inline constexpr QLatin1String showMainWindow { "toviraShowMainWindow" };
// The main window was presented or closed (default centre, no object).
inline constexpr QLatin1String mainWindowDidOpen { "toviraMainWindowDidOpen" };
inline constexpr QLatin1String mainWindowDidClose { "toviraMainWindowDidClose" };
// The main window is to focus its search field (default centre, no object).
inline constexpr QLatin1String focusSearch { "toviraFocusSearch" };
// The main window is to show the tutorial (default centre, object ignored); nothing in the application
// posts it.
inline constexpr QLatin1String showOnboarding { "toviraShowOnboarding" };
// The main window is to edit a face on the desktop (default centre; user info "faceId": the face, a string,
// or "__demo_close__" to end editing); nothing in the application posts it.
inline constexpr QLatin1String editCurrentFace { "toviraEditCurrentFace" };

} // namespace AppNotifications
