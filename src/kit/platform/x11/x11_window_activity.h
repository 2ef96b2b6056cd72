#pragma once

#include "kit/platform/window_activity.h"

#include <QAbstractNativeEventFilter>

namespace kit {

// The EWMH side of window activity: _NET_ACTIVE_WINDOW on the root, watched through its property
// changes; activation, workspace and taskbar requests as client messages to the root (or as properties
// of a window that is not mapped yet). The workspace is read from _NET_CURRENT_DESKTOP directly.
class X11WindowActivity final : public WindowActivity, private QAbstractNativeEventFilter
{
public:
    X11WindowActivity();
    ~X11WindowActivity() override;

    quint64 activeWindow() const override { return m_activeWindow; }
    void requestActivation(QWindow *window) override;
    void moveToCurrentWorkspace(QWindow *window) override;
    void setListedInTaskbar(QWindow *window, bool listed) override;

private:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;
    quint64 readActiveWindow() const;

    quint64 m_activeWindow = 0;
};

} // namespace kit
