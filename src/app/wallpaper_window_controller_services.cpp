// The members of the window controller whose work belongs to services the desktop windows call: contrast
// sampling, backgrounds and visual tokens, the settings observation, screen reconciliation, wallpaper and
// Space events, location and power state. Each whose service is not part of the application yet does what
// the desktop windows need of it meanwhile: it answers "nothing changed" and schedules nothing.
#include "app/wallpaper_window_controller.h"

#include "providers/power_state_provider.h"

void WallpaperWindowController::refreshContrastProfiles(const QSet<QString> &, const QDateTime &, bool) { }

void WallpaperWindowController::attachDisplayToContrastService(const QString &, const kit::ScreenInfo &) { }

void WallpaperWindowController::resetContrastService() { }

bool WallpaperWindowController::applyAppearanceDerivedSample(const QString &, bool)
{
    return false;
}

void WallpaperWindowController::displayOcclusionChanged(const QString &, bool) { }

void WallpaperWindowController::syncFaceActivity() { }

// Until the energy manager watches occlusion, every display counts as drawn.
bool WallpaperWindowController::energyAllowsRendering() const
{
    return true;
}

void WallpaperWindowController::updateWallpaperPolling() { }

void WallpaperWindowController::activeSpaceDidChange() { }

void WallpaperWindowController::requestLocationIfAuthorized() { }

void WallpaperWindowController::ensurePowerStateProvider()
{
    PowerStateProvider::shared();
}

void WallpaperWindowController::locationDidAuthorize() { }

void WallpaperWindowController::wallpaperStoreDidChange() { }
