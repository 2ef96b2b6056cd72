#pragma once

#include <QFlags>

namespace kit {

// How a top-level window sits among the other windows of the desktop.
enum class WindowRole {
    // An ordinary window: decorated, focusable, stacked by the window manager.
    Normal,
    // The desktop level: borderless, below every other window, on every workspace, not listed in
    // taskbars, pagers or window switchers, and never focused. Stays above a file manager's desktop window.
    Desktop,
    // A borderless panel kept just above the desktop windows and below ordinary windows, on every
    // workspace and not listed; it can take the keyboard focus.
    DesktopPanel,
    // A DesktopPanel meant to cover a screen, whose click-through is switched at run time with
    // WindowRoles::setClickThrough.
    Overlay,
    // A borderless utility window that floats above ordinary windows on the current workspace and is not
    // listed in taskbars or pagers, placed where the program asks; it takes the keyboard focus. Unlike Qt's
    // own popups it grabs nothing, so clicks in the program's other windows reach them.
    Popup,
};

enum class WindowOption {
    // Pixels the window does not paint show what is behind it (an alpha channel; needs a compositor).
    Transparent = 0x1,
    // Mouse events pass through the window to whatever is below it.
    ClickThrough = 0x2,
    // The compositor blurs what shows through the window's transparent parts, where the window manager
    // offers such a blur (with Transparent).
    BlurBehind = 0x4,
    // The window never takes the keyboard focus, not even when clicked: the window manager is told it
    // accepts no input focus and is not offered to focus it.
    NoFocus = 0x8,
};
Q_DECLARE_FLAGS(WindowOptions, WindowOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(WindowOptions)

} // namespace kit
