#pragma once

#include <QByteArray>
#include <QList>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace kit {

// A reply from xcb, which the caller frees with free().
struct X11ReplyDeleter
{
    void operator()(void *pointer) const { std::free(pointer); }
};
template<typename T>
using X11Reply = std::unique_ptr<T, X11ReplyDeleter>;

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

    // Adds `mask` to the events this client selects on `window` (masks are per client: Qt's stay).
    static void selectEvents(xcb_window_t window, uint32_t mask);

    // The root's children, bottom to top: the real stacking order of top-level windows and frames.
    static QList<xcb_window_t> rootChildren();
    // The child of the root that holds `window` (the frame a reparenting window manager put around it, or
    // `window` itself); XCB_WINDOW_NONE when the window is gone.
    static xcb_window_t topLevel(xcb_window_t window);

    // Whether `event` announces a window manager taking over the screen: the ICCCM MANAGER message for
    // the WM_S0 selection, or a new _NET_SUPPORTING_WM_CHECK on the root. The root must select
    // structure and property changes (selectEvents).
    static bool announcesWindowManager(const xcb_generic_event_t *event);

    // Asks the window manager for a change to a mapped client (an EWMH client message to the root).
    static void sendRootMessage(xcb_window_t window, xcb_atom_t type, const QList<quint32> &data);

    static void flush();
};

} // namespace kit
