#pragma once

#include "kit/sleep_event_source.h"

#include <QAbstractNativeEventFilter>

namespace kit {

// The displays' sleep as the X server's screen saver reports it (the MIT-SCREEN-SAVER extension's notify
// events on the root): asleep while the saver is on or cycling, awake when it is off or disabled. DPMS has
// no event and is not polled. Without the extension (or without X) the source stays silent and says so
// once in the log.
class X11ScreenSaverSource : public SleepEventSource, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    X11ScreenSaverSource();
    ~X11ScreenSaverSource() override;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    // The extension's notify event code; 0 when it is missing.
    quint8 m_notifyEvent = 0;
};

} // namespace kit
