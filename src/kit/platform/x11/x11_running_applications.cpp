/*
 * Groups the window manager's client windows into programs by process id, and iconifies or maps
 * lists of windows. Nothing is cached: each call reads the properties from the server again, so a
 * window may vanish between listing and use. applications() and unhide() both sort windows by the
 * stacking list, bottom first.
 */
#include "kit/platform/x11/x11_running_applications.h"

#include "kit/log.h"
#include "kit/platform/x11/x11_connection.h"

#include <QHash>

namespace kit {

namespace {

// Serves both as the first item of WM_STATE to compare with and as the data of the WM_CHANGE_STATE
// message.
constexpr quint32 IconicState = 3;

const QLoggingCategory &log()
{
    return Log::category("RunningApplications");
}

bool isIconic(xcb_window_t window)
{
    const xcb_atom_t wmState = X11Connection::atom("WM_STATE");
    // The type of the WM_STATE property is WM_STATE itself, hence the atom twice. A window without
    // the property counts as not iconic.
    const QList<quint32> state = X11Connection::listProperty(window, wmState, wmState);
    return !state.isEmpty() && state.first() == IconicState;
}

bool isListedNormal(xcb_window_t window)
{
    // The list runs from the most to the least preferred type, so only its first entry decides.
    const QList<quint32> types = X11Connection::listProperty(
        window, X11Connection::atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM);
    // Without a type, a window that is not transient is a normal one (EWMH).
    if (!types.isEmpty() && types.first() != X11Connection::atom("_NET_WM_WINDOW_TYPE_NORMAL"))
        return false;
    const QList<quint32> states
        = X11Connection::listProperty(window, X11Connection::atom("_NET_WM_STATE"), XCB_ATOM_ATOM);
    return !states.contains(X11Connection::atom("_NET_WM_STATE_SKIP_TASKBAR"));
}

QList<quint32> stackingOrder()
{
    return X11Connection::listProperty(
        X11Connection::root(), X11Connection::atom("_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW);
}

} // namespace

QList<RunningApplications::Application> X11RunningApplications::applications() const
{
    if (!X11Connection::connection())
        return {};
    const QList<quint32> clients
        = X11Connection::listProperty(X11Connection::root(), X11Connection::atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW);
    const QList<quint32> stacking = stackingOrder();
    QList<Application> result;
    // Holds places in result, not pointers, because append() may move the items.
    QHash<qint64, qsizetype> indexByPid;
    for (const quint32 window : clients) {
        const QList<quint32> pid
            = X11Connection::listProperty(window, X11Connection::atom("_NET_WM_PID"), XCB_ATOM_CARDINAL);
        if (pid.isEmpty() || pid.first() == 0) {
            qCInfo(log) << "window" << Qt::hex << window << "names no process; it stays as it is";
            continue;
        }
        const qint64 processId = pid.first();
        auto found = indexByPid.constFind(processId);
        if (found == indexByPid.cend()) {
            found = indexByPid.insert(processId, result.size());
            result.append(Application { processId, {}, false, true });
        }
        Application &application = result[*found];
        application.windows.append(window);
        // Once one window makes the program regular, the || skips the property reads for its other
        // windows.
        application.isRegular = application.isRegular || isListedNormal(window);
        // One window that is not iconic settles the program as not hidden, and its later windows
        // are no longer asked.
        application.isHidden = application.isHidden && isIconic(window);
    }
    for (Application &application : result) {
        // A window missing from the stacking list has index -1 and sorts first; the stable sort
        // keeps such windows in client order. With the stacking 7, 4, 9 the windows 9, 5, 4 become
        // 5, 4, 9.
        std::stable_sort(application.windows.begin(), application.windows.end(), [&](quint64 a, quint64 b) {
            return stacking.indexOf(quint32(a)) < stacking.indexOf(quint32(b));
        });
    }
    return result;
}

void X11RunningApplications::hide(const QList<quint64> &windows)
{
    if (!X11Connection::connection())
        return;
    for (const quint64 window : windows) {
        if (!isIconic(xcb_window_t(window)))
            X11Connection::sendRootMessage(xcb_window_t(window), X11Connection::atom("WM_CHANGE_STATE"), { IconicState });
    }
    // Requests wait in the connection's buffer until it is flushed, so one flush sends the whole
    // batch.
    X11Connection::flush();
}

void X11RunningApplications::unhide(const QList<quint64> &windows)
{
    xcb_connection_t *c = X11Connection::connection();
    if (!c)
        return;
    // Read before any window is mapped. Mapping from the bottom up lets a window manager that
    // raises each newly mapped window end with the same order.
    const QList<quint32> stacking = stackingOrder();
    QList<quint64> ordered = windows;
    std::stable_sort(ordered.begin(), ordered.end(), [&](quint64 a, quint64 b) {
        return stacking.indexOf(quint32(a)) < stacking.indexOf(quint32(b));
    });
    for (const quint64 window : ordered) {
        // A window that is gone has no WM_STATE any more, and one the user brought back is not iconic.
        if (isIconic(xcb_window_t(window)))
            xcb_map_window(c, xcb_window_t(window));
    }
    X11Connection::flush();
}

} // namespace kit
