#pragma once

#include "mainwindow/screen_saver_status_row.h"

class AccessibilityDisplayState;
class AppView;
class LocationProvider;
class QWidget;

// The status views and rows of the settings sidebar's three status sections: each call makes a new widget,
// owned by the caller. The screen-saver row's Install runs `view`'s screen-saver setup
// (ScreenSaverSetup::of). Main thread only.
namespace SidebarStatusRows {

// What the rows show and act on. Empty members take the process-wide ones (AccessibilityDisplayState,
// LocationProvider and ScreenSaverInstallManager shared instances); tests install their own, which must
// outlive the rows made while they are installed.
struct Sources
{
    AccessibilityDisplayState *displayState = nullptr;
    LocationProvider *locationProvider = nullptr;
    ScreenSaverStatusEnvironment screenSaver;
};
void setSources(const Sources &sources);
Sources sources();

QWidget *makeTopBarSyncInlineStatus();
QWidget *makeTopBarSyncInfoRow();
QWidget *makeLocationServicesInlineStatus();
QWidget *makeLocationServicesInfoRow();
QWidget *makeScreenSaverInlineStatus();
QWidget *makeScreenSaverInfoRow(AppView &view);

} // namespace SidebarStatusRows
