#include "kit/platform/x11/x11_connection.h"

#include <QGuiApplication>
#include <QHash>

#include <cstdlib>
#include <memory>

namespace kit {

namespace {

struct FreeDeleter
{
    void operator()(void *pointer) const { std::free(pointer); }
};
template<typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

} // namespace

xcb_connection_t *X11Connection::connection()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t X11Connection::root()
{
    xcb_connection_t *c = connection();
    return c ? xcb_setup_roots_iterator(xcb_get_setup(c)).data->root : xcb_window_t(XCB_WINDOW_NONE);
}

xcb_atom_t X11Connection::atom(const char *name)
{
    static QHash<QByteArray, xcb_atom_t> atoms;
    const QByteArray key(name);
    if (const auto it = atoms.constFind(key); it != atoms.cend())
        return *it;
    xcb_connection_t *c = connection();
    if (!c)
        return XCB_ATOM_NONE;
    Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, false, uint16_t(key.size()), key.constData()), nullptr));
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    if (atom != XCB_ATOM_NONE)
        atoms.insert(key, atom);
    return atom;
}

QByteArray X11Connection::atomName(xcb_atom_t atom)
{
    xcb_connection_t *c = connection();
    if (!c || atom == XCB_ATOM_NONE)
        return {};
    Reply<xcb_get_atom_name_reply_t> reply(xcb_get_atom_name_reply(c, xcb_get_atom_name(c, atom), nullptr));
    if (!reply)
        return {};
    return QByteArray(xcb_get_atom_name_name(reply.get()), xcb_get_atom_name_name_length(reply.get()));
}

QList<quint32> X11Connection::listProperty(xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    xcb_connection_t *c = connection();
    if (!c)
        return {};
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, false, window, property, type, 0, 4096), nullptr));
    if (!reply || reply->format != 32 || reply->type != type)
        return {};
    const auto *values = static_cast<const quint32 *>(xcb_get_property_value(reply.get()));
    return QList<quint32>(values, values + reply->value_len);
}

void X11Connection::setListProperty(xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                                    const QList<quint32> &values)
{
    if (xcb_connection_t *c = connection())
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, property, type, 32, uint32_t(values.size()),
                            values.constData());
}

void X11Connection::sendRootMessage(xcb_window_t window, xcb_atom_t type, const QList<quint32> &data)
{
    xcb_connection_t *c = connection();
    if (!c)
        return;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    for (int i = 0; i < data.size() && i < 5; ++i)
        event.data.data32[i] = data.at(i);
    xcb_send_event(c, false, root(), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&event));
}

void X11Connection::flush()
{
    if (xcb_connection_t *c = connection())
        xcb_flush(c);
}

} // namespace kit
