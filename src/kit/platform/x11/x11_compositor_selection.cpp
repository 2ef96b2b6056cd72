/*
 * Finds the compositor's selection, asks who owns it and watches for changes of owner. The
 * constructor subscribes through XFixes and installs a native event filter; nativeEventFilter()
 * then picks the matching events out of Qt's X11 stream and emits ownerChanged(). The signal does
 * not say whether an owner came or went, so a listener asks hasOwner().
 */
#include "kit/platform/x11/x11_compositor_selection.h"

#include "kit/log.h"
#include "kit/platform/x11/x11_connection.h"

#include <QCoreApplication>

#include <xcb/xfixes.h>

namespace kit {

X11CompositorSelection::X11CompositorSelection(QObject *parent)
    : QObject(parent)
{
    xcb_connection_t *c = X11Connection::connection();
    if (!c)
        return;
    m_selection = atom();
    const xcb_query_extension_reply_t *xfixes = xcb_get_extension_data(c, &xcb_xfixes_id);
    if (!xfixes || !xfixes->present) {
        qCInfo(Log::category("WindowRoles")) << "No XFixes extension: a compositor starting or stopping is "
                                                "noticed only at the next other change";
        return;
    }
    // Selection events need the client to have told XFixes its version first.
    X11Reply<xcb_xfixes_query_version_reply_t> version(
        xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 5, 0), nullptr));
    // The server assigns extension event numbers at run time, so the code is built from the
    // extension's base. Being set only past the early returns, a nonzero value also tells the
    // destructor that the filter was installed.
    m_selectionNotifyEvent = xfixes->first_event + XCB_XFIXES_SELECTION_NOTIFY;
    xcb_xfixes_select_selection_input(c, X11Connection::root(), m_selection,
        XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER
            | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY
            | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    X11Connection::flush();
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11CompositorSelection::~X11CompositorSelection()
{
    // The application may already be gone when this object dies.
    if (m_selectionNotifyEvent && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

xcb_atom_t X11CompositorSelection::atom()
{
    xcb_connection_t *c = X11Connection::connection();
    if (!c)
        return XCB_ATOM_NONE;
    // The number of the screen whose root Qt uses.
    int screen = 0;
    // Counts roots until Qt's is met: if it is the second, the name becomes "_NET_WM_CM_S1".
    for (xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem;
         xcb_screen_next(&it), ++screen) {
        if (it.data->root == X11Connection::root())
            break;
    }
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screen);
    return X11Connection::atom(name.constData());
}

bool X11CompositorSelection::hasOwner()
{
    xcb_connection_t *c = X11Connection::connection();
    if (!c)
        return false;
    const X11Reply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom()), nullptr));
    // A failed request gives no reply and counts as no owner.
    return owner && owner->owner != XCB_WINDOW_NONE;
}

bool X11CompositorSelection::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The top bit only marks events sent by another client, so it is masked off before comparing.
    if ((event->response_type & ~0x80) != m_selectionNotifyEvent)
        return false;
    if (reinterpret_cast<const xcb_xfixes_selection_notify_event_t *>(event)->selection == m_selection)
        emit ownerChanged();
    // The event is not consumed, so Qt and other filters still see it.
    return false;
}

} // namespace kit
