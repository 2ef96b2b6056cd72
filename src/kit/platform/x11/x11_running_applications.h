#pragma once

#include "kit/platform/running_applications.h"

namespace kit {

// RunningApplications over EWMH and ICCCM: the clients of the root's _NET_CLIENT_LIST grouped by
// _NET_WM_PID; a program is regular when one of its windows is of type NORMAL (or has no type) and not
// _NET_WM_STATE_SKIP_TASKBAR, hidden when all its windows are in the ICCCM IconicState (WM_STATE).
// Hiding sends WM_CHANGE_STATE IconicState to the root for each window; showing again maps each window,
// in _NET_CLIENT_LIST_STACKING order.
class X11RunningApplications final : public RunningApplications
{
public:
    QList<Application> applications() const override;
    void hide(const QList<quint64> &windows) override;
    void unhide(const QList<quint64> &windows) override;
};

} // namespace kit
