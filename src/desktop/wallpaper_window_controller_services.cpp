// The members of the window controller whose work belongs to services the desktop windows call: contrast
// sampling, backgrounds and visual tokens, the settings observation, screen reconciliation, wallpaper and
// Space events, location and power state. Each whose service is not part of the application yet does what
// the desktop windows need of it meanwhile: it answers "nothing changed" and schedules nothing.
#include "desktop/wallpaper_window_controller.h"

#include "providers/location_provider.h"
#include "providers/power_state_provider.h"
#include "wallpaper/wallpaper_contrast_service.h"

void WallpaperWindowController::attachDisplayToContrastService(const QString &displayId, const kit::ScreenInfo &screen)
{
    if (m_contrastService)
        m_contrastService->registerDisplay(displayId, screen);
}

void WallpaperWindowController::resetContrastService()
{
    if (m_contrastService)
        m_contrastService->resetAll();
}

bool WallpaperWindowController::applyAppearanceDerivedSample(const QString &displayId, bool dark)
{
    return m_contrastService && m_contrastService->applyAppearanceDerivedSample(displayId, dark);
}

bool WallpaperWindowController::applyPaintedColorSample(const QString &displayId, const QColor &color)
{
    return m_contrastService && m_contrastService->applyPaintedColorSample(displayId, color);
}

LocationProvider &WallpaperWindowController::locationProvider()
{
    if (!m_location)
        m_location = &LocationProvider::shared();
    return *m_location;
}

// Without a coordinate and with access granted, the sky's location is asked for; nobody waits for it.
void WallpaperWindowController::requestLocationIfAuthorized()
{
    LocationProvider &provider = locationProvider();
    if (provider.lastCoordinate()
        || provider.manager().authorizationStatus() != LocationAuthorizationStatus::authorizedAlways)
        return;
    provider.requestLocation([](const std::optional<GeoCoordinate> &) { });
}

void WallpaperWindowController::ensurePowerStateProvider()
{
    PowerStateProvider::shared();
}
