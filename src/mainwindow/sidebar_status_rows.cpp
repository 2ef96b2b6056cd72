#include "mainwindow/sidebar_status_rows.h"

#include "mainwindow/app_view.h"
#include "mainwindow/location_status_row.h"
#include "mainwindow/screen_saver_setup.h"
#include "mainwindow/screen_saver_status_row.h"
#include "mainwindow/top_bar_sync_status_row.h"
#include "providers/location_provider.h"
#include "settings/accessibility_display_state.h"

#include <QPointer>

namespace SidebarStatusRows {

QWidget *makeTopBarSyncInlineStatus()
{
    return new TopBarSyncInlineStatus(AccessibilityDisplayState::shared());
}

QWidget *makeTopBarSyncInfoRow()
{
    return new TopBarSyncInfoRow(AccessibilityDisplayState::shared());
}

QWidget *makeLocationServicesInlineStatus()
{
    return new LocationServicesInlineStatus(LocationProvider::shared());
}

QWidget *makeLocationServicesInfoRow()
{
    return new LocationServicesInfoRow(LocationProvider::shared());
}

QWidget *makeScreenSaverInlineStatus()
{
    return new ScreenSaverInlineStatus();
}

QWidget *makeScreenSaverInfoRow(AppView &view)
{
    QPointer<AppView> target(&view);
    return new ScreenSaverInfoRow([target](std::function<void()> done) {
        if (target)
            ScreenSaverSetup::of(*target).setUpScreenSaverForCurrentFace(std::move(done));
        else if (done)
            done();
    });
}

} // namespace SidebarStatusRows
