#pragma once

class AppView;
class QWidget;

// The status views and rows of the settings sidebar's three status sections, over the process-wide
// state (AccessibilityDisplayState, LocationProvider and ScreenSaverInstallManager shared instances):
// each call makes a new widget, owned by the caller. The screen-saver row's Install runs `view`'s
// screen-saver setup (ScreenSaverSetup::of). Main thread only.
namespace SidebarStatusRows {

QWidget *makeTopBarSyncInlineStatus();
QWidget *makeTopBarSyncInfoRow();
QWidget *makeLocationServicesInlineStatus();
QWidget *makeLocationServicesInfoRow();
QWidget *makeScreenSaverInlineStatus();
QWidget *makeScreenSaverInfoRow(AppView &view);

} // namespace SidebarStatusRows
