#pragma once

#include <QPointF>
#include <QString>
#include <Qt>

namespace kit {

// Input events as views receive them, made by the window that shows the views (kit::LayerWindow turns
// Qt's events into these). Locations are in window space: points, y up from the bottom-left corner of
// the window's content, as the root view's superview space; View::convertFromWindow() gives a view's own.

struct MouseEvent
{
    enum class Type {
        down,
        up,
        dragged, // moved with a button held
        moved, // moved with no button held
        entered, // the pointer came over the view
        exited, // the pointer left the view
    };
    Type type = Type::moved;
    QPointF locationInWindow;
    // The button pressed or released (down, up); Qt::NoButton for the other types.
    Qt::MouseButton button = Qt::NoButton;
    // The buttons held after the event.
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers modifiers;
    // 1 for a single click, 2 for the second click of a double click, …
    int clickCount = 1;
};

struct ScrollEvent
{
    QPointF locationInWindow;
    // How far to scroll: in points when the delta is precise (a touchpad), else in lines, one per wheel
    // notch. Positive y when the wheel turns away from the user (toward the top of the content),
    // positive x toward the left of the content.
    QPointF delta;
    bool hasPreciseDelta = false;
    Qt::KeyboardModifiers modifiers;
};

struct KeyEvent
{
    enum class Type {
        down,
        up,
    };
    Type type = Type::down;
    // A Qt::Key.
    int key = 0;
    // The text the key types; empty for keys that type nothing.
    QString text;
    Qt::KeyboardModifiers modifiers;
    bool isRepeat = false;
};

} // namespace kit
