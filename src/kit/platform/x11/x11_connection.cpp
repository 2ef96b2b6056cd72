/*
 * Gives the X11 classes one shared way to talk to the X server over Qt's own connection. The calls
 * that need the server start from connection() and give an empty or null result, or do nothing,
 * when there is none. Queries wait for their reply and hold it in an X11Reply, so it is freed on
 * each return path, while changes are only queued until something flushes the connection. The kept
 * connection and the atom table are function-local statics without a lock, which ties the calls to
 * one thread.
 */
#include "kit/platform/x11/x11_connection.h"

#include <QGuiApplication>
#include <QHash>
#include <QPointer>

namespace kit {

xcb_connection_t *X11Connection::connection()
{
    // Asked for at every frame, and Qt looks the interface up by name: the answer is kept for the
    // application it came from (a later application is another).
    static QPointer<QGuiApplication> askedOf;
    // A null answer is kept as well: off xcb, later calls for the same application return null
    // without asking Qt again.
    static xcb_connection_t *kept = nullptr;
    if (!qGuiApp)
        return nullptr;
    // The QPointer clears itself when its application is destroyed, so a new application is
    // noticed even if it is created at the old one's address.
    if (askedOf != qGuiApp) {
        auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        kept = x11 ? x11->connection() : nullptr;
        askedOf = qGuiApp;
    }
    return kept;
}

// Takes the first screen listed in the connection's setup data, which xcb already holds, so this
// costs no round trip.
xcb_window_t X11Connection::root()
{
    xcb_connection_t *c = connection();
    return c ? xcb_setup_roots_iterator(xcb_get_setup(c)).data->root : xcb_window_t(XCB_WINDOW_NONE);
}

xcb_atom_t X11Connection::atom(const char *name)
{
    // Atoms keep their value as long as the server runs, so entries never need to be refreshed or
    // dropped.
    static QHash<QByteArray, xcb_atom_t> atoms;
    const QByteArray key(name);
    if (const auto it = atoms.constFind(key); it != atoms.cend())
        return *it;
    xcb_connection_t *c = connection();
    if (!c)
        return XCB_ATOM_NONE;
    // The false is only_if_exists: the server creates a name it does not know yet, so
    // XCB_ATOM_NONE here means the request failed, not that the name is new.
    X11Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, false, uint16_t(key.size()), key.constData()), nullptr));
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    // A failure is not remembered, so the next call for that name asks the server again.
    if (atom != XCB_ATOM_NONE)
        atoms.insert(key, atom);
    return atom;
}

QByteArray X11Connection::atomName(xcb_atom_t atom)
{
    xcb_connection_t *c = connection();
    if (!c || atom == XCB_ATOM_NONE)
        return {};
    X11Reply<xcb_get_atom_name_reply_t> reply(xcb_get_atom_name_reply(c, xcb_get_atom_name(c, atom), nullptr));
    if (!reply)
        return {};
    // The name in the reply has no terminating zero, so its length must be passed. The bytes are
    // copied before the reply is freed.
    return QByteArray(xcb_get_atom_name_name(reply.get()), xcb_get_atom_name_name_length(reply.get()));
}

QList<quint32> X11Connection::listProperty(xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    xcb_connection_t *c = connection();
    if (!c)
        return {};
    // The 4096 counts 32-bit units from offset 0, so at most 4096 values (16384 bytes) come back;
    // a longer property is cut there without notice.
    X11Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, false, window, property, type, 0, 4096), nullptr));
    // When the property is absent the reply exists but has format 0 and type none, so these tests
    // catch that case too. They also make it valid to read the value as quint32.
    if (!reply || reply->format != 32 || reply->type != type)
        return {};
    const auto *values = static_cast<const quint32 *>(xcb_get_property_value(reply.get()));
    return QList<quint32>(values, values + reply->value_len);
}

// Replaces the whole property, and an empty list leaves it present with no values. The request is
// only queued: call flush() when it must reach the server at once.
void X11Connection::setListProperty(xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                                    const QList<quint32> &values)
{
    if (xcb_connection_t *c = connection())
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, property, type, 32, uint32_t(values.size()),
                            values.constData());
}

void X11Connection::selectEvents(xcb_window_t window, uint32_t mask)
{
    xcb_connection_t *c = connection();
    if (!c)
        return;
    X11Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
    // Nothing is sent when each wanted bit is already selected, or when the window is gone and
    // there is no reply.
    if (!attributes || (attributes->your_event_mask & mask) == mask)
        return;
    // The server replaces this client's whole mask, so the old bits must be sent along with the
    // new ones or Qt would stop receiving its events. With 0x400000 selected and 0x20000 asked
    // for, 0x420000 is sent.
    const uint32_t value = attributes->your_event_mask | mask;
    xcb_change_window_attributes(c, window, XCB_CW_EVENT_MASK, &value);
}

QList<xcb_window_t> X11Connection::rootChildren()
{
    xcb_connection_t *c = connection();
    if (!c)
        return {};
    X11Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, root()), nullptr));
    if (!tree)
        return {};
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    // The children lie inside the reply's memory, so they are copied into the list before the
    // reply is freed.
    return QList<xcb_window_t>(children, children + xcb_query_tree_children_length(tree.get()));
}

// Climbs one parent per round trip until the parent is the root. For a client C in a frame F, the
// first step finds parent F and moves up, the second finds the root and returns F. The root itself
// has no parent and is returned as it is.
xcb_window_t X11Connection::topLevel(xcb_window_t window)
{
    xcb_connection_t *c = connection();
    if (!c)
        return XCB_WINDOW_NONE;
    const xcb_window_t rootWindow = root();
    // Frames are rarely more than two levels deep; the bound only guards against a tree that changes
    // under us.
    for (int depth = 0; depth < 16 && window != XCB_WINDOW_NONE; ++depth) {
        X11Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
        if (!tree)
            return XCB_WINDOW_NONE;
        if (tree->parent == rootWindow || tree->parent == XCB_WINDOW_NONE)
            return window;
        window = tree->parent;
    }
    return XCB_WINDOW_NONE;
}

bool X11Connection::announcesWindowManager(const xcb_generic_event_t *event)
{
    // The top bit marks events sent by another client with SendEvent. MANAGER messages arrive that
    // way, so a client message shows as 161 and must be cut back to 33 to match.
    switch (event->response_type & ~0x80) {
    case XCB_CLIENT_MESSAGE: {
        // The first data word of a MANAGER message is a timestamp and the second the selection
        // taken, hence index 1. The format is tested first because the data is only a list of
        // 32-bit words when it is 32.
        const auto *message = reinterpret_cast<const xcb_client_message_event_t *>(event);
        // root() is screen 0's, so its window manager holds WM_S0.
        return message->window == root() && message->format == 32 && message->type == atom("MANAGER")
            && message->data.data32[1] == atom("WM_S0");
    }
    case XCB_PROPERTY_NOTIFY: {
        const auto *property = reinterpret_cast<const xcb_property_notify_event_t *>(event);
        // Deleting the property also sends a notify; only a newly written value counts as a window
        // manager arriving.
        return property->window == root() && property->atom == atom("_NET_SUPPORTING_WM_CHECK")
            && property->state == XCB_PROPERTY_NEW_VALUE;
    }
    default:
        return false;
    }
}

void X11Connection::sendRootMessage(xcb_window_t window, xcb_atom_t type, const QList<quint32> &data)
{
    xcb_connection_t *c = connection();
    if (!c)
        return;
    // Zeroed first, so words the caller leaves out go out as 0: three values fill words 0 to 2,
    // and words 3 and 4 stay 0. Values past the fifth are dropped, since the message has room for
    // no more.
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    for (int i = 0; i < data.size() && i < 5; ++i)
        event.data.data32[i] = data.at(i);
    // The event names the client's window but is sent to the root. This pair of masks delivers it
    // to the window manager, which selects substructure redirection there.
    xcb_send_event(c, false, root(), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&event));
}

void X11Connection::flush()
{
    if (xcb_connection_t *c = connection())
        xcb_flush(c);
}

} // namespace kit
