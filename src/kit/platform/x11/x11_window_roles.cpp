#include "kit/platform/x11/x11_window_roles.h"

#include "kit/log.h"
#include "kit/platform/x11/x11_compositor_selection.h"
#include "kit/platform/x11/x11_connection.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <xcb/shape.h>

namespace kit {

namespace {

const QLoggingCategory &log()
{
    return Log::category("WindowRoles");
}

constexpr quint32 AllDesktops = 0xFFFFFFFF;

xcb_window_t nativeWindow(QWidget *window)
{
    return xcb_window_t(window->winId());
}

void setInputShapeEmpty(xcb_window_t window, bool empty)
{
    xcb_connection_t *c = X11Connection::connection();
    if (empty)
        xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED, window, 0, 0, 0,
                             nullptr);
    else
        // No input shape at all: the window takes input over its whole bounding shape again.
        xcb_shape_mask(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, window, 0, 0, XCB_NONE);
}

// The frame a reparenting window manager put around `window`; none while the window is a child of the
// root. A virtual root (__SWM_VROOT) holds every window and is never taken for a frame.
xcb_window_t frameOf(xcb_window_t window)
{
    const xcb_window_t top = X11Connection::topLevel(window);
    if (top == XCB_WINDOW_NONE || top == window
        || !X11Connection::listProperty(top, X11Connection::atom("__SWM_VROOT"), XCB_ATOM_WINDOW).isEmpty())
        return XCB_WINDOW_NONE;
    return top;
}

// Whether `window` takes input somewhere; false when it takes none, or is gone.
bool takesInput(xcb_window_t window)
{
    xcb_connection_t *c = X11Connection::connection();
    const X11Reply<xcb_shape_get_rectangles_reply_t> reply(
        xcb_shape_get_rectangles_reply(c, xcb_shape_get_rectangles(c, window, XCB_SHAPE_SK_INPUT), nullptr));
    return reply && reply->rectangles_len > 0;
}

// A window that never takes the focus must not offer WM_TAKE_FOCUS either: with it, window managers treat
// a window whose input hint is false as one that takes the focus itself when asked.
void dropTakeFocus(xcb_window_t window)
{
    const xcb_atom_t protocols = X11Connection::atom("WM_PROTOCOLS");
    QList<quint32> atoms = X11Connection::listProperty(window, protocols, XCB_ATOM_ATOM);
    if (atoms.removeAll(X11Connection::atom("WM_TAKE_FOCUS")) > 0)
        X11Connection::setListProperty(window, protocols, XCB_ATOM_ATOM, atoms);
}

// Asks the compositor to blur behind the whole window, where the window manager lists the hint as supported;
// elsewhere the property would only be noise on the window.
void setBlurBehind(xcb_window_t window, bool blur)
{
    const xcb_atom_t hint = X11Connection::atom("_KDE_NET_WM_BLUR_BEHIND_REGION");
    const bool offered = X11Connection::listProperty(X11Connection::root(), X11Connection::atom("_NET_SUPPORTED"),
                                                     XCB_ATOM_ATOM)
                             .contains(hint);
    if (blur && offered)
        X11Connection::setListProperty(window, hint, XCB_ATOM_CARDINAL, {});
    else
        xcb_delete_property(X11Connection::connection(), window, hint);
}

} // namespace

X11WindowRoles::X11WindowRoles()
{
    if (!X11Connection::connection())
        return;
    // A window manager announces itself on the root: a MANAGER message and _NET_SUPPORTING_WM_CHECK.
    X11Connection::selectEvents(X11Connection::root(),
                                XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE);
    const xcb_query_extension_reply_t *shape =
        xcb_get_extension_data(X11Connection::connection(), &xcb_shape_id);
    if (shape && shape->present)
        m_shapeEventBase = shape->first_event;
    QCoreApplication::instance()->installNativeEventFilter(this);
    connect(&m_compositor, &X11CompositorSelection::ownerChanged, this, [this] { m_compositing.reset(); });
}

// Qt drops a destroyed event filter from the objects it watched; the native one is removed by hand.
X11WindowRoles::~X11WindowRoles()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

void X11WindowRoles::apply(QWidget *window, WindowRole role, WindowOptions options)
{
    if (!X11Connection::connection())
        return;
    const xcb_window_t native = nativeWindow(window);
    if (!m_windows.contains(window)) {
        window->installEventFilter(this);
        connect(window, &QObject::destroyed, this, &X11WindowRoles::forget);
    }
    Entry &entry = m_windows[window];
    const bool wasClickThrough = entry.clickThrough;
    entry.role = role;
    entry.clickThrough = options.testFlag(WindowOption::ClickThrough);
    entry.native = native;

    if (role == WindowRole::Desktop) {
        // Qt writes the type again whenever the window's flags change; the attribute makes it keep this one.
        // It only takes effect once the native window exists.
        window->setAttribute(Qt::WA_X11NetWmWindowTypeDesktop);
        dropTakeFocus(native);
        m_stacking.track(native);
    } else {
        m_stacking.untrack(native);
        if (options.testFlag(WindowOption::NoFocus))
            dropTakeFocus(native);
    }
    if (entry.clickThrough || wasClickThrough)
        applyInputShape(entry);
    if (options.testFlag(WindowOption::BlurBehind))
        m_blurredWindows.insert(window);
    else
        m_blurredWindows.remove(window);
    kit::setBlurBehind(native, options.testFlag(WindowOption::BlurBehind));
    writeWithdrawnState(entry);
    qCDebug(log) << "role" << int(role) << "options" << options.toInt() << "for window" << Qt::hex << native;
}

void X11WindowRoles::setTransientParent(QWidget *window, QWidget *parent)
{
    if (!X11Connection::connection())
        return;
    const auto it = m_windows.find(window);
    if (it == m_windows.end()) {
        qCWarning(log) << "setTransientParent: the window has no role; ignoring" << window;
        return;
    }
    it->transientFor = nativeWindow(parent);
    writeTransientFor(*it);
}

void X11WindowRoles::writeTransientFor(const Entry &entry)
{
    if (entry.transientFor == XCB_WINDOW_NONE)
        return;
    X11Connection::setListProperty(entry.native, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, {entry.transientFor});
    X11Connection::flush();
}

void X11WindowRoles::setBlurBehind(QWidget *window, bool blur)
{
    if (!X11Connection::connection())
        return;
    // A window given no role is only remembered for blursBehind().
    if (!m_windows.contains(window) && !m_blurredWindows.contains(window))
        connect(window, &QObject::destroyed, this, &X11WindowRoles::forget);
    if (blur)
        m_blurredWindows.insert(window);
    else
        m_blurredWindows.remove(window);
    kit::setBlurBehind(nativeWindow(window), blur);
}

bool X11WindowRoles::blursBehind(const QWidget *window) const
{
    return m_blurredWindows.contains(window);
}

void X11WindowRoles::setClickThrough(QWidget *window, bool clickThrough)
{
    if (!X11Connection::connection())
        return;
    if (auto it = m_windows.find(window); it != m_windows.end()) {
        it->clickThrough = clickThrough;
        applyInputShape(*it);
        return;
    }
    setInputShapeEmpty(nativeWindow(window), clickThrough);
    X11Connection::flush();
}

bool X11WindowRoles::isCompositing() const
{
    if (!m_compositor.isWatching())
        return X11CompositorSelection::hasOwner();
    if (!m_compositing)
        m_compositing = X11CompositorSelection::hasOwner();
    return *m_compositing;
}

bool X11WindowRoles::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (m_windows.isEmpty() || eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    const int type = event->response_type & ~0x80;
    if (type == XCB_REPARENT_NOTIFY) {
        const xcb_window_t window = reinterpret_cast<const xcb_reparent_notify_event_t *>(event)->window;
        for (Entry &entry : m_windows) {
            if (entry.native == window && entry.clickThrough)
                keepClickThrough(entry);
        }
    } else if (m_shapeEventBase >= 0 && type == m_shapeEventBase + XCB_SHAPE_NOTIFY) {
        const auto *shape = reinterpret_cast<const xcb_shape_notify_event_t *>(event);
        for (Entry &entry : m_windows) {
            if (shape->shape_kind == XCB_SHAPE_SK_INPUT && entry.clickThrough
                && entry.shapedFrame == shape->affected_window)
                keepClickThrough(entry);
        }
    } else if (X11Connection::announcesWindowManager(event)) {
        for (Entry &entry : m_windows) {
            if (entry.clickThrough)
                keepClickThrough(entry);
        }
    }
    return false;
}

bool X11WindowRoles::eventFilter(QObject *watched, QEvent *event)
{
    // Sent to the widget before it maps its window: the last moment to write what the window manager
    // dropped when the window was withdrawn.
    if (event->type() == QEvent::Show && !event->spontaneous()) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (const auto it = m_windows.constFind(widget); it != m_windows.cend()) {
            writeWithdrawnState(*it);
            // Qt drops WM_TRANSIENT_FOR of a window it does not take for a dialog whenever it shows it: the
            // property goes back once the show is done (the window manager follows its changes).
            if (it->transientFor != XCB_WINDOW_NONE)
                QMetaObject::invokeMethod(this, [this, window = QPointer<QWidget>(widget)] {
                    if (const auto entry = m_windows.constFind(window.data()); window && entry != m_windows.cend())
                        writeTransientFor(*entry);
                }, Qt::QueuedConnection);
        }
    }
    return false;
}

void X11WindowRoles::applyInputShape(Entry &entry)
{
    setInputShapeEmpty(entry.native, entry.clickThrough);
    const xcb_window_t frame = frameOf(entry.native);
    if (!entry.clickThrough && frame != XCB_WINDOW_NONE && frame == entry.shapedFrame)
        setInputShapeEmpty(frame, false);
    if (entry.clickThrough) {
        keepClickThrough(entry);
        return;
    }
    entry.shapedFrame = XCB_WINDOW_NONE;
    X11Connection::flush();
}

void X11WindowRoles::keepClickThrough(Entry &entry)
{
    // Only a shape that was lost is set again: a change is announced to every client that watches the
    // window, and a window manager that is closing its connection as it hands over the screen can hang on
    // it (libXext takes the display lock a second time for an extension event that comes in then).
    if (takesInput(entry.native))
        setInputShapeEmpty(entry.native, true);
    // The frame is hit first: where it keeps an input area of its own, clicks stop at it instead of going
    // to the desktop below. The window manager may give it back its input area whenever it adjusts the
    // frame (openbox does until it has seen our window's shape change), so its shape changes are watched.
    const xcb_window_t frame = frameOf(entry.native);
    if (frame != XCB_WINDOW_NONE && frame != entry.shapedFrame)
        xcb_shape_select_input(X11Connection::connection(), frame, 1);
    if (frame != XCB_WINDOW_NONE && takesInput(frame))
        setInputShapeEmpty(frame, true);
    entry.shapedFrame = frame;
    X11Connection::flush();
}

void X11WindowRoles::writeWithdrawnState(const Entry &entry)
{
    if (entry.role == WindowRole::Normal)
        return;
    const xcb_window_t native = entry.native;
    const bool popup = entry.role == WindowRole::Popup;
    // A withdrawn window's _NET_WM_STATE is the client's to write; Qt merges its own states into it on show.
    const xcb_atom_t state = X11Connection::atom("_NET_WM_STATE");
    QList<quint32> states = X11Connection::listProperty(native, state, XCB_ATOM_ATOM);
    const QList<const char *> wanted = popup
        ? QList<const char *> {"_NET_WM_STATE_ABOVE", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}
        : QList<const char *> {"_NET_WM_STATE_BELOW", "_NET_WM_STATE_STICKY", "_NET_WM_STATE_SKIP_TASKBAR",
                               "_NET_WM_STATE_SKIP_PAGER"};
    for (const char *name : wanted) {
        const xcb_atom_t atom = X11Connection::atom(name);
        if (!states.contains(atom))
            states.append(atom);
    }
    X11Connection::setListProperty(native, state, XCB_ATOM_ATOM, states);
    // A popup opens on the workspace the user is on, and only there.
    if (!popup)
        X11Connection::setListProperty(native, X11Connection::atom("_NET_WM_DESKTOP"), XCB_ATOM_CARDINAL,
                                       {AllDesktops});
}

void X11WindowRoles::forget(QObject *window)
{
    // The widget is being destroyed: only the stored id of its native window is still usable.
    m_blurredWindows.remove(window);
    const auto it = m_windows.find(static_cast<QWidget *>(window));
    if (it == m_windows.end())
        return;
    m_stacking.untrack(it->native);
    m_windows.erase(it);
}

} // namespace kit
