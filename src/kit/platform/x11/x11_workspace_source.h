#pragma once

#include "kit/workspaces.h"

#include <QAbstractNativeEventFilter>

#include <xcb/xcb.h>

namespace kit {

// The current workspace from the root's _NET_CURRENT_DESKTOP, kept by its PropertyNotify events: one read
// at creation and one per change, never polled. Without X, or without a window manager that sets the
// property, there is none.
class X11WorkspaceSource : public WorkspaceSource, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    X11WorkspaceSource();
    ~X11WorkspaceSource() override;

    std::optional<quint32> currentWorkspace() const override { return m_current; }
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

    // Reads the root's _NET_CURRENT_DESKTOP (a round trip); none when it is absent or X is not there.
    static std::optional<quint32> readCurrentDesktop();

private:
    xcb_atom_t m_atom = XCB_ATOM_NONE;
    std::optional<quint32> m_current;
};

} // namespace kit
