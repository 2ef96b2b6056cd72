#pragma once

#include "kit/widgets/window_role.h"

class QWidget;

namespace kit {

// What WindowRoles asks of the window system. One backend per platform, chosen once at start-up
// (PlatformBackends); the null backend does nothing beyond Qt's own flags.
class WindowRoleBackend
{
public:
    virtual ~WindowRoleBackend();

    // Called after WindowRoles set the Qt flags and attributes, before the window is first shown.
    // `window` is a top-level widget that stays alive while the backend may touch it (it is watched).
    virtual void apply(QWidget *window, WindowRole role, WindowOptions options) = 0;

    // Switches whether mouse events pass through `window`; it may be shown.
    virtual void setClickThrough(QWidget *window, bool clickThrough) = 0;

    // Makes `window` transient for `parent` (see WindowRoles::setTransientParent).
    virtual void setTransientParent(QWidget *window, QWidget *parent)
    {
        (void)window;
        (void)parent;
    }

    // Asks for, or withdraws, the compositor's blur behind `window` (see WindowOption::BlurBehind); it may
    // be shown. What the backend was last asked for is what blursBehind() answers.
    virtual void setBlurBehind(QWidget *window, bool blur)
    {
        (void)window;
        (void)blur;
    }
    virtual bool blursBehind(const QWidget *window) const
    {
        (void)window;
        return false;
    }

    // Whether a compositor draws the screen now, so that transparent windows show what is behind them.
    virtual bool isCompositing() const { return false; }
};

} // namespace kit
