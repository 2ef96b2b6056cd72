#pragma once

#include "kit/views/screen_info.h"

#include <QList>
#include <QObject>

namespace kit {

// Where Screens learns about the connected screens: the window system's backend in the app, a fake in
// tests. Chosen once at start-up (PlatformBackends) and handed to Screens.
class ScreenProvider : public QObject
{
    Q_OBJECT

public:
    ~ScreenProvider() override;

    // The connected screens, primary first, with every field but `frame` and `visibleFrame`, which
    // Screens derives from the y-down rectangles.
    virtual QList<ScreenInfo> screens() const = 0;

signals:
    // The screens may have changed. Emitting it without a change is harmless: Screens compares.
    void changed();
};

} // namespace kit
