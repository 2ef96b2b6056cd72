/*
 * Holds the activation policy as one process-wide value and raises windows on request; setPolicy
 * only stores the value and touches no window itself.
 */
#include "services/app_activation.h"

#include <QApplication>
#include <QWidget>

namespace {

AppActivation::Policy g_policy = AppActivation::Policy::regular;

} // namespace

AppActivation::Policy AppActivation::policy()
{
    return g_policy;
}

void AppActivation::setPolicy(Policy policy)
{
    g_policy = policy;
}

void AppActivation::activate()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        // Compares the exact window type, so dialogs, tool windows and popups are left alone.
        if (window->isVisible() && window->windowType() == Qt::Window) {
            window->raise();
            window->activateWindow();
        }
    }
}
