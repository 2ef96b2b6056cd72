#include "kit/platform/x11/x11_desktop_stacking.h"

#include "kit/log.h"
#include "kit/platform/x11/x11_connection.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>

namespace kit {

namespace {

const QLoggingCategory &log()
{
    return Log::category("WindowRoles");
}

// Restacks allowed per second before we assume another program is fighting over the same place.
constexpr int MaxRestacksPerSecond = 8;
// _NET_RESTACK_WINDOW source indication: a pager, which window managers obey without focus-stealing rules.
constexpr quint32 SourcePager = 2;

} // namespace

X11DesktopStacking::X11DesktopStacking()
{
    if (!X11Connection::connection())
        return;
    m_stackingAtom = X11Connection::atom("_NET_CLIENT_LIST_STACKING");
    // The stacking list and a new window manager's announcements arrive on the root.
    X11Connection::selectEvents(X11Connection::root(),
                                XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11DesktopStacking::~X11DesktopStacking()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

void X11DesktopStacking::track(xcb_window_t window)
{
    if (!m_tracked.contains(window))
        m_tracked.insert(window, XCB_WINDOW_NONE);
    scheduleCheck();
}

void X11DesktopStacking::untrack(xcb_window_t window)
{
    m_tracked.remove(window);
}

bool X11DesktopStacking::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (m_tracked.isEmpty() || eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    switch (event->response_type & ~0x80) {
    case XCB_PROPERTY_NOTIFY: {
        const auto *property = reinterpret_cast<const xcb_property_notify_event_t *>(event);
        if (property->window == X11Connection::root() && property->atom == m_stackingAtom)
            scheduleCheck();
        break;
    }
    case XCB_CONFIGURE_NOTIFY: {
        // A frame of ours (or a window of ours the window manager did not frame) was restacked or moved.
        const xcb_window_t window = reinterpret_cast<const xcb_configure_notify_event_t *>(event)->window;
        if (m_tracked.contains(window)
            || std::find(m_tracked.cbegin(), m_tracked.cend(), window) != m_tracked.cend())
            scheduleCheck();
        break;
    }
    case XCB_REPARENT_NOTIFY:
        if (m_tracked.contains(reinterpret_cast<const xcb_reparent_notify_event_t *>(event)->window))
            scheduleCheck();
        break;
    default:
        break;
    }
    if (X11Connection::announcesWindowManager(event))
        scheduleCheck();
    return false;
}

void X11DesktopStacking::scheduleCheck()
{
    if (m_checkScheduled)
        return;
    m_checkScheduled = true;
    // Out of the event filter: the check makes round trips, and one burst of restacks needs one check.
    QTimer::singleShot(0, &m_context, [this] {
        m_checkScheduled = false;
        check();
    });
}

void X11DesktopStacking::check()
{
    const QList<quint32> clients =
        X11Connection::listProperty(X11Connection::root(), m_stackingAtom, XCB_ATOM_WINDOW);
    const QList<xcb_window_t> order = X11Connection::rootChildren();

    // Where each managed window of ours and each foreign desktop window really is: its frame's place among
    // the root's children.
    QList<std::pair<qsizetype, xcb_window_t>> ours;
    qsizetype foreignTop = -1;
    xcb_window_t sibling = XCB_WINDOW_NONE;
    for (const quint32 client : clients) {
        const auto tracked = m_tracked.find(client);
        if (tracked == m_tracked.end() && !isDesktopWindow(client))
            continue;
        const xcb_window_t frame = X11Connection::topLevel(client);
        const qsizetype at = order.indexOf(frame);
        if (tracked == m_tracked.end()) {
            if (at > foreignTop) {
                foreignTop = at;
                sibling = client;
            }
            continue;
        }
        // Restacking a frame sends a ConfigureNotify to the frame, not to the window inside it.
        if (frame != *tracked && frame != client && frame != XCB_WINDOW_NONE)
            X11Connection::selectEvents(frame, XCB_EVENT_MASK_STRUCTURE_NOTIFY);
        *tracked = frame;
        if (at >= 0)
            ours.append({at, client});
    }
    for (auto it = m_isDesktop.begin(); it != m_isDesktop.end();) {
        it = clients.contains(it.key()) ? std::next(it) : m_isDesktop.erase(it);
    }
    std::sort(ours.begin(), ours.end());
    if (ours.isEmpty() || foreignTop < ours.first().first)
        return;
    if (!mayRestack()) {
        if (!m_retryScheduled) {
            m_retryScheduled = true;
            QTimer::singleShot(1000, &m_context, [this] {
                m_retryScheduled = false;
                scheduleCheck();
            });
        }
        return;
    }

    qCInfo(log) << "desktop window" << Qt::hex << sibling << "covers ours; restacking" << ours.size() << "window(s)";
    // Each goes directly above the sibling, so the highest goes first to keep our own order.
    const xcb_atom_t restack = X11Connection::atom("_NET_RESTACK_WINDOW");
    for (auto it = ours.crbegin(); it != ours.crend(); ++it)
        X11Connection::sendRootMessage(it->second, restack, {SourcePager, sibling, XCB_STACK_MODE_ABOVE});
    X11Connection::flush();
}

bool X11DesktopStacking::isDesktopWindow(xcb_window_t window)
{
    if (const auto it = m_isDesktop.constFind(window); it != m_isDesktop.cend())
        return *it;
    const QList<quint32> types =
        X11Connection::listProperty(window, X11Connection::atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM);
    const bool isDesktop = !types.isEmpty() && types.first() == X11Connection::atom("_NET_WM_WINDOW_TYPE_DESKTOP");
    m_isDesktop.insert(window, isDesktop);
    return isDesktop;
}

bool X11DesktopStacking::mayRestack()
{
    if (!m_restackWindow.isValid() || m_restackWindow.elapsed() >= 1000) {
        m_restackWindow.start();
        m_restacks = 0;
    }
    if (++m_restacks <= MaxRestacksPerSecond)
        return true;
    if (!m_warnedOfFight) {
        m_warnedOfFight = true;
        qCWarning(log) << "another program keeps raising its desktop window; restacking at most"
                       << MaxRestacksPerSecond << "times a second";
    }
    return false;
}

} // namespace kit
