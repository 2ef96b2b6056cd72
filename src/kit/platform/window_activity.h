#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>

class QWindow;

namespace kit {

// Which window of the desktop is active, and the requests an application makes to the window manager
// about its own ordinary windows: raise one as the user's request, bring one to the current workspace,
// list one in taskbars or not. Main thread only.
class WindowActivity
{
public:
    // The X11 (EWMH) one when Qt runs on xcb, else one that knows no active window and asks nothing.
    // Call after the QGuiApplication exists.
    static std::unique_ptr<WindowActivity> create();

    virtual ~WindowActivity();

    // The native id of the desktop's active window; 0 when none or unknown.
    virtual quint64 activeWindow() const = 0;
    // Called on the main thread when the active window changes, with the new one (0 for none).
    std::function<void(quint64 window)> onActiveWindowChanged;

    // Asks the window manager to activate `window` as a pager would for the user, so that
    // focus-stealing prevention lets it through. The window must be shown.
    virtual void requestActivation(QWindow *window) = 0;
    // Moves `window` to the workspace the user is on, unless it is on every workspace.
    virtual void moveToCurrentWorkspace(QWindow *window) = 0;
    // Lists `window` in taskbars and pagers, or keeps it out of them; shown or not.
    virtual void setListedInTaskbar(QWindow *window, bool listed) = 0;
};

} // namespace kit
