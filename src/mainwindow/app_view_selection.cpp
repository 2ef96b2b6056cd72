// The root view's upkeep of the apply target and the display records when displays come and go.
#include "mainwindow/app_view.h"

#include "mainwindow/face_selection.h"
#include "services/launch_at_login.h"

void AppView::syncDisplaysForApplyTarget()
{
    m_launchAtLogin->refresh();
    resyncDisplaysAfterScreenChange();
}

void AppView::resyncDisplaysAfterScreenChange()
{
    m_selection->resyncDisplays(appWindowDisplayId());
}
