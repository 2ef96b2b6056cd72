/*
 * Turns the X server's screen saver notifications into sleepChanged() signals. The constructor
 * looks up the extension, asks for its events on the root window and installs the event filter,
 * which emits for each matching event and keeps no state between them.
 */
#include "kit/platform/x11/x11_screen_saver_source.h"

#include "kit/log.h"
#include "kit/platform/x11/x11_connection.h"

#include <QCoreApplication>

#include <xcb/screensaver.h>

namespace kit {

X11ScreenSaverSource::X11ScreenSaverSource()
{
    xcb_connection_t *connection = X11Connection::connection();
    const xcb_query_extension_reply_t *extension
        = connection ? xcb_get_extension_data(connection, &xcb_screensaver_id) : nullptr;
    if (!extension || !extension->present) {
        qCInfo(Log::category("EnergyEvents")) << "No X screen saver extension: display sleep by the X server goes unnoticed";
        return;
    }
    // The server assigns extension event numbers at run time, hence base plus offset. A nonzero
    // result also tells the destructor that the filter was installed.
    m_notifyEvent = extension->first_event + XCB_SCREENSAVER_NOTIFY;
    xcb_screensaver_select_input(connection, X11Connection::root(), XCB_SCREENSAVER_EVENT_NOTIFY_MASK);
    X11Connection::flush();
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11ScreenSaverSource::~X11ScreenSaverSource()
{
    if (m_notifyEvent && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool X11ScreenSaverSource::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The top bit marks events another client sent; masked off, 0x80 | n compares as n.
    if ((event->response_type & ~0x80) != m_notifyEvent)
        return false;
    const auto *notify = reinterpret_cast<const xcb_screensaver_notify_event_t *>(event);
    emit sleepChanged(notify->state == XCB_SCREENSAVER_STATE_ON || notify->state == XCB_SCREENSAVER_STATE_CYCLE);
    return false;
}

} // namespace kit
