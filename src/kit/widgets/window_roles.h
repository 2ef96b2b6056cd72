#pragma once

#include "kit/views/screen_info.h"
#include "kit/widgets/window_role.h"

#include <memory>

class QWidget;

namespace kit {

class WindowRoleBackend;

// Gives top-level widgets their place among the desktop's windows (see WindowRole). Main thread only.
// Built once at start-up around the platform's backend (PlatformBackends::windowRoles) and passed to
// the code that makes windows.
class WindowRoles
{
public:
    explicit WindowRoles(std::unique_ptr<WindowRoleBackend> backend);
    ~WindowRoles();
    WindowRoles(const WindowRoles &) = delete;
    WindowRoles &operator=(const WindowRoles &) = delete;

    // Sets the role and options of `window`, a top-level widget that has not been shown yet; it replaces
    // the widget's window flags. A null, child or visible widget is refused with a warning. The role holds
    // for the widget's life; hide and show it as usual, but do not change its window flags afterwards
    // (QWidget::setWindowFlags re-creates the native window and drops what the role set on it).
    void apply(QWidget *window, WindowRole role, WindowOptions options = {});

    // Switches whether mouse events pass through `window` (a widget given a role), shown or not; meant
    // for Overlay windows.
    void setClickThrough(QWidget *window, bool clickThrough);

    // Asks for, or withdraws, the compositor's blur behind `window` (a top-level widget), shown or not; and
    // whether it was last asked for, by this or by apply().
    void setBlurBehind(QWidget *window, bool blur);
    bool blursBehind(const QWidget *window) const;

    // Makes `window` belong to `parent` (both top-level widgets, `window` given a role): the window manager
    // keeps it above `parent` within the layer they share. Holds for the window's life, shown or not.
    void setTransientParent(QWidget *window, QWidget *parent);

    // Whether a compositor draws the screen now: without one, a Transparent window's clear pixels show
    // whatever the window system leaves there, so panels paint themselves opaque. Asked of the display each
    // time.
    bool isCompositing() const;

    // Places `window` over the whole of `screen`: its geometry becomes the screen's y-down geometry.
    static void placeOnScreen(QWidget *window, const ScreenInfo &screen);

private:
    std::unique_ptr<WindowRoleBackend> m_backend;
};

} // namespace kit
