/*
 * Tells a handler about left and right presses that land outside the process's own windows.
 * start() checks for XInput 2, installs the event filter and selects raw presses on the root. The
 * filter only recognises a press and queues pressed(), which asks the server what lies under the
 * pointer and calls the handler if it is not ours. stop() undoes this, and m_started keeps calls
 * still in the queue from reaching a handler after it.
 */
#include "kit/platform/x11/x11_global_click_monitor.h"

#include "kit/platform/x11/x11_connection.h"

#include <QGuiApplication>
#include <QPointer>
#include <QWindow>

#include <xcb/xinput.h>

namespace kit {

X11GlobalClickMonitor::X11GlobalClickMonitor() = default;

X11GlobalClickMonitor::~X11GlobalClickMonitor()
{
    stop();
}

bool X11GlobalClickMonitor::start(std::function<void()> onOutsidePress)
{
    xcb_connection_t *c = X11Connection::connection();
    if (!c)
        return false;
    // The opcode is stored only after both checks pass, so a failed start() is tried in full next
    // time and a successful one is not repeated.
    if (m_opcode < 0) {
        const xcb_query_extension_reply_t *extension = xcb_get_extension_data(c, &xcb_input_id);
        if (!extension || !extension->present)
            return false;
        // Qt may have announced a version already; the server keeps the higher of the two, and asking for a
        // lower one than before would fail.
        const X11Reply<xcb_input_xi_query_version_reply_t> version(
            xcb_input_xi_query_version_reply(c, xcb_input_xi_query_version(c, 2, 4), nullptr));
        if (!version || version->major_version < 2)
            return false;
        m_opcode = extension->major_opcode;
    }
    // Calling start() again while started replaces the handler but does not install the filter a
    // second time.
    m_onOutsidePress = std::move(onOutsidePress);
    if (!m_started)
        QCoreApplication::instance()->installNativeEventFilter(this);
    m_started = true;
    selectRawPresses(true);
    return true;
}

void X11GlobalClickMonitor::stop()
{
    if (!m_started)
        return;
    // Cleared before the rest, so a pressed() that is already queued returns without calling
    // anything.
    m_started = false;
    m_onOutsidePress = nullptr;
    selectRawPresses(false);
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

void X11GlobalClickMonitor::selectRawPresses(bool select)
{
    xcb_connection_t *c = X11Connection::connection();
    if (!c)
        return;
    // The request reads the mask bits straight after the header, so the two must lie next to each
    // other. mask_len counts 32-bit words, here one.
    struct
    {
        xcb_input_event_mask_t head;
        quint32 mask;
    } mask {};
    mask.head.deviceid = XCB_INPUT_DEVICE_ALL_MASTER;
    mask.head.mask_len = 1;
    // Each selection replaces this client's earlier one for the same devices and window, so a mask
    // of 0 ends it.
    mask.mask = select ? XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS : 0;
    xcb_input_xi_select_events(c, X11Connection::root(), 1, &mask.head);
    X11Connection::flush();
}

bool X11GlobalClickMonitor::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (!m_started || eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & ~0x80) != XCB_GE_GENERIC)
        return false;
    const auto *generic = reinterpret_cast<const xcb_ge_generic_event_t *>(event);
    // Extensions share the generic event type, and the server hands out their opcodes at run time.
    // Both the opcode and the event type must match before the cast below is valid.
    if (generic->extension != m_opcode || generic->event_type != XCB_INPUT_RAW_BUTTON_PRESS)
        return false;
    const auto *press = reinterpret_cast<const xcb_input_raw_button_press_event_t *>(event);
    if (press->detail == 1 || press->detail == 3) {
        // Answered after the event is handled: the handler may hide windows, which is no business of a filter.
        QMetaObject::invokeMethod(this, [this] { pressed(); }, Qt::QueuedConnection);
    }
    return false;
}

void X11GlobalClickMonitor::pressed()
{
    if (!m_started || !m_onOutsidePress)
        return;
    xcb_connection_t *c = X11Connection::connection();
    const X11Reply<xcb_query_pointer_reply_t> pointer(
        xcb_query_pointer_reply(c, xcb_query_pointer(c, X11Connection::root()), nullptr));
    // Without a reply it is unknown where the pointer is, so nothing is reported.
    if (!pointer || isOwnInputWindow(pointer->child))
        return;
    // Runs a copy, because the handler may call stop(), which clears m_onOutsidePress while it
    // would still be executing.
    const std::function<void()> handler = m_onOutsidePress;
    handler();
}

bool X11GlobalClickMonitor::isOwnInputWindow(quint32 topLevel)
{
    // No child under the pointer means the bare root, which counts as outside.
    if (topLevel == XCB_WINDOW_NONE)
        return false;
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (const QWindow *window : windows) {
        // The handle is tested first because winId() would create a native window for a QWindow
        // that has none yet. Windows that let input through are skipped, as a press there goes to
        // whatever is below.
        if (!window->handle() || !window->isVisible() || window->flags().testFlag(Qt::WindowTransparentForInput))
            continue;
        // Both sides are compared as children of the root, since a window manager's frame may
        // stand between the root and our window. This costs round trips for each window examined.
        if (X11Connection::topLevel(xcb_window_t(window->winId())) == topLevel)
            return true;
    }
    return false;
}

} // namespace kit
