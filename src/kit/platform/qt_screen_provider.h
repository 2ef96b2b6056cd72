#pragma once

#include "kit/views/screen_provider.h"

class QScreen;

namespace kit {

// Screens as Qt reports them, for any platform: geometry, scale and names from QScreen, changes from
// QGuiApplication's and QScreen's signals. Without a window-system backend the number of a screen is
// its position in the list plus one and there is no EDID.
class QtScreenProvider : public ScreenProvider
{
    Q_OBJECT

public:
    QtScreenProvider();

    QList<ScreenInfo> screens() const override;

    // Whether a connector or output name ("eDP-1", "LVDS1", "DSI-1") is a built-in panel.
    static bool isBuiltInConnector(const QString &name);

private:
    void watch(QScreen *screen);
};

} // namespace kit
