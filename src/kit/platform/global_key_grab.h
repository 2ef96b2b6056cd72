#pragma once

#include <Qt>

#include <functional>
#include <memory>

namespace kit {

// Keys taken from the whole desktop: a grabbed key chord reaches this process whichever application has
// the keyboard. On X11 a grab takes the key away from every other program (the window system has no way
// to watch keys without taking them), and only one client can hold a chord: a window manager that binds
// the same keys refuses us. Main thread only.
class GlobalKeyGrab
{
public:
    enum class Result {
        grabbed,
        refused, // another client holds the chord
        unavailable, // no window system to grab from (offscreen, another platform)
    };

    // A key and the modifiers held with it. Caps Lock and Num Lock are no Qt modifiers: a grab holds
    // whatever their state.
    struct Chord
    {
        Qt::Key key = Qt::Key_unknown;
        Qt::KeyboardModifiers modifiers;
    };

    // The X11 grab when Qt runs on xcb, else one that grabs nothing. Call after the QGuiApplication exists.
    static std::unique_ptr<GlobalKeyGrab> create();

    virtual ~GlobalKeyGrab();

    // Grabs `chord` on the desktop, with and without Caps Lock and Num Lock.
    virtual Result grab(const Chord &chord) = 0;
    // Releases every chord this object grabbed; also done on destruction.
    virtual void ungrabAll() = 0;

    // Called on the main thread for each press of a grabbed chord, with the modifiers held (Caps Lock and
    // Num Lock left out; Keypad set for a key of the numeric pad).
    std::function<void(const Chord &pressed)> onPressed;
};

} // namespace kit
