/*
 * Reports the size changes and the end of a window that belongs to another client. The constructor
 * selects structure events on it and then joins Qt's native event stream, where the filter picks
 * out the events of that one window and runs the callbacks directly. Selecting reports nothing
 * about the present state, so windowSize() is the way to learn the starting size.
 */
#include "kit/platform/x11/x11_foreign_window.h"

#include "kit/platform/x11/x11_connection.h"

#include <QCoreApplication>

namespace kit {

std::optional<QSize> X11ForeignWindowWatch::windowSize(quint32 window)
{
    xcb_connection_t *connection = X11Connection::connection();
    if (!connection || window == XCB_WINDOW_NONE)
        return std::nullopt;
    // The server answers with an error instead of a reply when the window does not exist, so this
    // doubles as a test of existence.
    const X11Reply<xcb_get_geometry_reply_t> reply(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    if (!reply)
        return std::nullopt;
    return QSize(reply->width, reply->height);
}

X11ForeignWindowWatch::X11ForeignWindowWatch(
    quint32 window, std::function<void(QSize)> onConfigure, std::function<void()> onDestroy)
    : m_window(window)
    , m_onConfigure(std::move(onConfigure))
    , m_onDestroy(std::move(onDestroy))
{
    X11Connection::selectEvents(m_window, XCB_EVENT_MASK_STRUCTURE_NOTIFY);
    // The selection is only queued until now; flushing sends it without waiting for Qt's next
    // flush.
    X11Connection::flush();
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11ForeignWindowWatch::~X11ForeignWindowWatch()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool X11ForeignWindowWatch::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    // The message pointer is an xcb event only under this type name, so the check must come before
    // the cast.
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    switch (event->response_type & ~0x80) {
    case XCB_CONFIGURE_NOTIFY: {
        const auto *configure = reinterpret_cast<const xcb_configure_notify_event_t *>(event);
        // Moves and restacks send this event too, so the callback can get the same size twice in a
        // row.
        if (configure->window == m_window && m_onConfigure)
            m_onConfigure(QSize(configure->width, configure->height));
        break;
    }
    case XCB_DESTROY_NOTIFY: {
        const auto *destroy = reinterpret_cast<const xcb_destroy_notify_event_t *>(event);
        if (destroy->window == m_window && m_onDestroy)
            m_onDestroy();
        break;
    }
    default:
        break;
    }
    // Qt sees every event too.
    return false;
}

} // namespace kit
