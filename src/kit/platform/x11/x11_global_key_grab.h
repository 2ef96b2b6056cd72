#pragma once

#include "kit/platform/global_key_grab.h"

#include <QAbstractNativeEventFilter>
#include <QList>

namespace kit {

// Passive key grabs on the root window (xcb GrabKey), each chord also with Lock and the Num Lock
// modifier. The presses come to this client as events on the root, read by a native event filter.
// Alt is the modifier that holds Alt_L, Super the one that holds Super_L (Mod1 and Mod4 as usual).
class X11GlobalKeyGrab final : public GlobalKeyGrab, private QAbstractNativeEventFilter
{
public:
    X11GlobalKeyGrab();
    ~X11GlobalKeyGrab() override;

    Result grab(const Chord &chord) override;
    void ungrabAll() override;

private:
    struct Grab
    {
        quint8 keycode = 0;
        quint16 modifiers = 0; // the X modifier mask, without Lock and Num Lock
        Chord chord;
    };

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;
    void readModifierMasks();

    QList<Grab> m_grabs;
    quint16 m_altMask = 0;
    quint16 m_superMask = 0;
    quint16 m_numLockMask = 0;
};

} // namespace kit
