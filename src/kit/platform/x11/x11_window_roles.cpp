#include "kit/platform/x11/x11_window_roles.h"

#include "kit/log.h"
#include "kit/platform/x11/x11_connection.h"

#include <QEvent>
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

// A window that never takes the focus must not offer WM_TAKE_FOCUS either: with it, window managers treat
// a window whose input hint is false as one that takes the focus itself when asked.
void dropTakeFocus(xcb_window_t window)
{
    const xcb_atom_t protocols = X11Connection::atom("WM_PROTOCOLS");
    QList<quint32> atoms = X11Connection::listProperty(window, protocols, XCB_ATOM_ATOM);
    if (atoms.removeAll(X11Connection::atom("WM_TAKE_FOCUS")) > 0)
        X11Connection::setListProperty(window, protocols, XCB_ATOM_ATOM, atoms);
}

} // namespace

X11WindowRoles::X11WindowRoles() = default;

// Qt drops a destroyed event filter from the objects it watched.
X11WindowRoles::~X11WindowRoles() = default;

void X11WindowRoles::apply(QWidget *window, WindowRole role, WindowOptions options)
{
    if (!X11Connection::connection())
        return;
    const xcb_window_t native = nativeWindow(window);
    const Entry entry{role, options.testFlag(WindowOption::ClickThrough), native};
    if (!m_windows.contains(window)) {
        window->installEventFilter(this);
        window->windowHandle()->installEventFilter(this);
        connect(window, &QObject::destroyed, this, &X11WindowRoles::forget);
    }
    m_windows.insert(window, entry);

    if (role == WindowRole::Desktop) {
        // Qt writes the type again whenever the window's flags change; the attribute makes it keep this one.
        // It only takes effect once the native window exists.
        window->setAttribute(Qt::WA_X11NetWmWindowTypeDesktop);
        dropTakeFocus(native);
        m_stacking.track(native);
    } else {
        m_stacking.untrack(native);
    }
    if (entry.clickThrough)
        setInputShapeEmpty(native, true);
    writeWithdrawnState(entry);
    qCDebug(log) << "role" << int(role) << "options" << options.toInt() << "for window" << Qt::hex << native;
}

void X11WindowRoles::setClickThrough(QWidget *window, bool clickThrough)
{
    if (!X11Connection::connection())
        return;
    if (auto it = m_windows.find(window); it != m_windows.end()) {
        it->clickThrough = clickThrough;
        it->reshapeOnExpose = it->reshapeOnExpose && clickThrough;
    }
    setInputShapeEmpty(nativeWindow(window), clickThrough);
    X11Connection::flush();
}

bool X11WindowRoles::eventFilter(QObject *watched, QEvent *event)
{
    // Sent to the widget before it maps its window: the last moment to write what the window manager
    // dropped when the window was withdrawn.
    if (event->type() == QEvent::Show && !event->spontaneous()) {
        if (const auto it = m_windows.find(static_cast<QWidget *>(watched)); it != m_windows.end()) {
            writeWithdrawnState(*it);
            it->reshapeOnExpose = it->clickThrough;
        }
    }
    // Sent to the QWindow once the window manager has mapped it.
    if (event->type() == QEvent::Expose) {
        for (auto it = m_windows.begin(); it != m_windows.end(); ++it) {
            if (it.key()->windowHandle() != watched || !it->reshapeOnExpose)
                continue;
            it->reshapeOnExpose = false;
            setInputShapeEmpty(it->native, true);
            X11Connection::flush();
        }
    }
    return false;
}

void X11WindowRoles::writeWithdrawnState(const Entry &entry)
{
    if (entry.role == WindowRole::Normal)
        return;
    const xcb_window_t native = entry.native;
    // A withdrawn window's _NET_WM_STATE is the client's to write; Qt merges its own states into it on show.
    const xcb_atom_t state = X11Connection::atom("_NET_WM_STATE");
    QList<quint32> states = X11Connection::listProperty(native, state, XCB_ATOM_ATOM);
    for (const char *name : {"_NET_WM_STATE_BELOW", "_NET_WM_STATE_STICKY", "_NET_WM_STATE_SKIP_TASKBAR",
                             "_NET_WM_STATE_SKIP_PAGER"}) {
        const xcb_atom_t atom = X11Connection::atom(name);
        if (!states.contains(atom))
            states.append(atom);
    }
    X11Connection::setListProperty(native, state, XCB_ATOM_ATOM, states);
    X11Connection::setListProperty(native, X11Connection::atom("_NET_WM_DESKTOP"), XCB_ATOM_CARDINAL,
                                   {AllDesktops});
}

void X11WindowRoles::forget(QObject *window)
{
    // The widget is being destroyed: only the stored id of its native window is still usable.
    const auto it = m_windows.find(static_cast<QWidget *>(window));
    if (it == m_windows.end())
        return;
    m_stacking.untrack(it->native);
    m_windows.erase(it);
}

} // namespace kit
