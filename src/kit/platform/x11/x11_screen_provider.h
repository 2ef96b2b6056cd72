#pragma once

#include "kit/platform/qt_screen_provider.h"

#include <QAbstractNativeEventFilter>

namespace kit {

// Qt's screens completed from RandR: each QScreen is matched by name to a RandR monitor (RandR 1.5) or
// output, which gives its number (the output id; a monitor without an output gives its name atom), the
// output's name for telling built-in panels and the EDID of the output ("EDID" output property). RandR
// events (outputs, their properties, the screen) announce changes Qt's signals do not cover.
class X11ScreenProvider : public QtScreenProvider, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    X11ScreenProvider();
    ~X11ScreenProvider() override;

    QList<ScreenInfo> screens() const override;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    void scheduleChanged();

    int m_randrEventBase = -1;
    bool m_changeScheduled = false;
};

} // namespace kit
