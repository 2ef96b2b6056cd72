#pragma once

#include <QByteArray>
#include <QList>

#include <xcb/xcb.h>

namespace kit {

// Qt's own xcb connection (through QNativeInterface::QX11Application) and the few round trips the X11
// backends share. Main thread only; requests are flushed by Qt's event loop or by flush().
class X11Connection
{
public:
    // Qt's connection; null when Qt does not run on xcb.
    static xcb_connection_t *connection();
    // The root window of the default screen.
    static xcb_window_t root();
    // The atom of `name`, interned once per process.
    static xcb_atom_t atom(const char *name);
    static QByteArray atomName(xcb_atom_t atom);

    // A 32-bit list property (atoms, windows, cardinals); empty when absent or of another format.
    static QList<quint32> listProperty(xcb_window_t window, xcb_atom_t property, xcb_atom_t type);
    static void setListProperty(xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                                const QList<quint32> &values);

    // Asks the window manager for a change to a mapped client (an EWMH client message to the root).
    static void sendRootMessage(xcb_window_t window, xcb_atom_t type, const QList<quint32> &data);

    static void flush();
};

} // namespace kit
