#pragma once

#include "kit/widgets/global_click_monitor.h"

#include <QAbstractNativeEventFilter>
#include <QObject>

namespace kit {

// Presses outside our windows on X11, from XInput 2's raw button presses (buttons 1 and 3) selected on the
// root window while started: raw events reach us wherever the press lands, without a grab, so the window
// under the pointer keeps the click. The press is outside when the root's child under the pointer is not
// the top-level (frame or window) of one of our visible windows that take input. Without the XInput
// extension (2.0 or later) start() fails.
class X11GlobalClickMonitor : public QObject, public GlobalClickBackend, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    X11GlobalClickMonitor();
    ~X11GlobalClickMonitor() override;

    bool start(std::function<void()> onOutsidePress) override;
    void stop() override;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

    // Whether the root's child `topLevel` holds one of the process's visible windows that take input.
    static bool isOwnInputWindow(quint32 topLevel);

private:
    void selectRawPresses(bool select);
    void pressed();

    std::function<void()> m_onOutsidePress;
    int m_opcode = -1;
    bool m_started = false;
};

} // namespace kit
