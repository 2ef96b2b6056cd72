#include "kit/widgets/event_tracking.h"

#include <QApplication>

namespace kit {

bool isTrackingEvents()
{
    // QGuiApplication::mouseButtons() follows the presses delivered to our windows (X11 grabs the
    // pointer for the window under a press until its release, so the release always reaches us).
    return QGuiApplication::mouseButtons() != Qt::NoButton || QApplication::activePopupWidget()
        || QApplication::activeModalWidget();
}

} // namespace kit
