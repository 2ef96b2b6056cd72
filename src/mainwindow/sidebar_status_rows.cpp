/*
 * Builds the widgets of the three status sections from one set of sources kept for the whole
 * process. Each factory looks that set up when it is called, so a later setSources changes what
 * the next widget is given. A null pointer in the set falls back to the shared instance.
 */
#include "mainwindow/sidebar_status_rows.h"

#include "mainwindow/app_view.h"
#include "mainwindow/location_status_row.h"
#include "mainwindow/screen_saver_setup.h"
#include "mainwindow/top_bar_sync_status_row.h"
#include "providers/location_provider.h"
#include "settings/accessibility_display_state.h"

#include <QPointer>

namespace SidebarStatusRows {

namespace {

Sources &installed()
{
    // Constructed on first use, so it is ready whatever order static objects are initialised in.
    static Sources sources;
    return sources;
}

AccessibilityDisplayState &displayState()
{
    return installed().displayState ? *installed().displayState : AccessibilityDisplayState::shared();
}

LocationProvider &locationProvider()
{
    return installed().locationProvider ? *installed().locationProvider : LocationProvider::shared();
}

} // namespace

void setSources(const Sources &sources)
{
    installed() = sources;
}

Sources sources()
{
    return installed();
}

QWidget *makeTopBarSyncInlineStatus()
{
    return new TopBarSyncInlineStatus(displayState());
}

QWidget *makeTopBarSyncInfoRow()
{
    return new TopBarSyncInfoRow(displayState());
}

QWidget *makeLocationServicesInlineStatus()
{
    return new LocationServicesInlineStatus(locationProvider());
}

QWidget *makeLocationServicesInfoRow()
{
    return new LocationServicesInfoRow(locationProvider());
}

QWidget *makeScreenSaverInlineStatus()
{
    return new ScreenSaverInlineStatus(installed().screenSaver);
}

QWidget *makeScreenSaverInfoRow(AppView &view)
{
    // The row may outlive the view. This pointer turns null when the view is destroyed, and
    // Install then skips the setup.
    QPointer<AppView> target(&view);
    return new ScreenSaverInfoRow(
        [target](std::function<void()> done) {
            if (target)
                ScreenSaverSetup::of(*target).setUpScreenSaverForCurrentFace(std::move(done));
            else if (done)
                done();
        },
        installed().screenSaver);
}

} // namespace SidebarStatusRows
