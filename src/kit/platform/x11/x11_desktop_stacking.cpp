#include "kit/platform/x11/x11_desktop_stacking.h"

#include "kit/log.h"
#include "kit/platform/x11/x11_connection.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdlib>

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

void selectRootPropertyChanges()
{
    xcb_connection_t *c = X11Connection::connection();
    const xcb_window_t root = X11Connection::root();
    auto *attributes = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, root), nullptr);
    if (!attributes)
        return;
    const uint32_t mask = attributes->your_event_mask;
    std::free(attributes);
    // Qt already listens to root property changes; an event mask is per client, so only ever add to it.
    if (!(mask & XCB_EVENT_MASK_PROPERTY_CHANGE)) {
        const uint32_t value = mask | XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &value);
    }
}

} // namespace

X11DesktopStacking::X11DesktopStacking()
{
    if (!X11Connection::connection())
        return;
    m_stackingAtom = X11Connection::atom("_NET_CLIENT_LIST_STACKING");
    selectRootPropertyChanges();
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
        m_tracked.append(window);
    scheduleCheck();
}

void X11DesktopStacking::untrack(xcb_window_t window)
{
    m_tracked.removeAll(window);
}

bool X11DesktopStacking::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (m_tracked.isEmpty() || eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & ~0x80) == XCB_PROPERTY_NOTIFY) {
        const auto *property = reinterpret_cast<const xcb_property_notify_event_t *>(event);
        if (property->window == X11Connection::root() && property->atom == m_stackingAtom)
            scheduleCheck();
    }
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
    const QList<quint32> stacking =
        X11Connection::listProperty(X11Connection::root(), m_stackingAtom, XCB_ATOM_WINDOW);

    // Bottom to top: where our lowest window is and which foreign desktop window is highest.
    qsizetype ourLowest = -1;
    qsizetype foreignTop = -1;
    QList<xcb_window_t> ours;
    for (qsizetype i = 0; i < stacking.size(); ++i) {
        const xcb_window_t window = stacking.at(i);
        if (m_tracked.contains(window)) {
            if (ourLowest < 0)
                ourLowest = i;
            ours.append(window);
        } else if (isDesktopWindow(window)) {
            foreignTop = i;
        }
    }
    for (auto it = m_isDesktop.begin(); it != m_isDesktop.end();) {
        it = stacking.contains(it.key()) ? std::next(it) : m_isDesktop.erase(it);
    }
    if (ourLowest < 0 || foreignTop < ourLowest)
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

    const xcb_window_t sibling = stacking.at(foreignTop);
    qCInfo(log) << "desktop window" << Qt::hex << sibling << "covers ours; restacking" << ours.size() << "window(s)";
    // Each goes directly above the sibling, so the highest goes first to keep our own order.
    const xcb_atom_t restack = X11Connection::atom("_NET_RESTACK_WINDOW");
    for (auto it = ours.crbegin(); it != ours.crend(); ++it)
        X11Connection::sendRootMessage(*it, restack, {SourcePager, sibling, XCB_STACK_MODE_ABOVE});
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
