/*
 * Tells a callback when a watched window becomes hidden behind other windows or visible again. X11
 * events and compositor changes do no work themselves: they queue one evaluation, which compares
 * fresh answers from the server with the state last reported. An evaluation reads the client list,
 * asks about the clients in one batch, and tests the ones stacked above a watched window with the
 * cover rule. The two hashes of watched windows are filled and emptied together, since the
 * evaluation walks one and looks up the other. Without an X connection nothing is installed and
 * watching does nothing.
 */
#include "kit/platform/x11/x11_window_occlusion.h"

#include "kit/log.h"
#include "kit/platform/x11/x11_connection.h"
#include "kit/platform/x11/x11_workspace_source.h"

#include <QCoreApplication>

#include <vector>

namespace kit {

namespace {

constexpr quint32 everyDesktop = 0xFFFFFFFF;
constexpr quint32 opaque = 0xFFFFFFFF;

// One round of requests for a client window, sent together and answered together.
struct ClientRequests
{
    xcb_window_t window;
    xcb_get_window_attributes_cookie_t attributes;
    xcb_get_geometry_cookie_t geometry;
    xcb_translate_coordinates_cookie_t position;
    xcb_get_property_cookie_t state;
    xcb_get_property_cookie_t desktop;
    xcb_get_property_cookie_t opacity;
    xcb_get_property_cookie_t extents;
    xcb_get_property_cookie_t type;
};

// Sends the request without waiting; listReply() collects the answer. The length counts 32-bit
// units, so at most 64 values come back.
xcb_get_property_cookie_t requestList(xcb_connection_t *c, xcb_window_t window, const char *name, xcb_atom_t type)
{
    return xcb_get_property(c, false, window, X11Connection::atom(name), type, 0, 64);
}

// Waits for the answer and uses up the cookie, so it may be called once per cookie. A property
// that is not set comes back with format 0 and gives an empty list, the same as a failed request.
QList<quint32> listReply(xcb_connection_t *c, xcb_get_property_cookie_t cookie)
{
    X11Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(c, cookie, nullptr));
    if (!reply || reply->format != 32)
        return {};
    const auto *values = static_cast<const quint32 *>(xcb_get_property_value(reply.get()));
    return QList<quint32>(values, values + reply->value_len);
}

} // namespace

// One client has to hide the target alone. Edges count as inside: a frame equal to the target
// covers it, and one that is a pixel short on any side does not.
bool X11WindowOcclusion::covers(
    const ClientWindow &client, const QRect &target, std::optional<quint32> currentDesktop)
{
    if (!client.isViewable || client.isHidden || client.isTranslucent || client.isDesktop || target.isEmpty())
        return false;
    // Rules a client out only when both workspaces are known and differ: client on 2 with current
    // 1 is skipped, while client on 2 with current unknown goes on to the geometry test.
    if (client.desktop && currentDesktop && *client.desktop != everyDesktop && *client.desktop != *currentDesktop)
        return false;
    return client.frame.contains(target);
}

X11WindowOcclusion::X11WindowOcclusion()
{
    xcb_connection_t *c = X11Connection::connection();
    if (!c)
        return;
    // Looked up once here, so that the event filter can compare atoms as plain numbers.
    for (const char *name : { "_NET_CLIENT_LIST_STACKING", "_NET_CLIENT_LIST", "_NET_CURRENT_DESKTOP", "_NET_WM_STATE",
             "_NET_WM_DESKTOP", "_NET_WM_WINDOW_OPACITY", "_NET_FRAME_EXTENTS" })
        m_relevantProperties.insert(X11Connection::atom(name));
    // Stacking, geometry and map changes of the top-level windows, and the root's lists and workspace.
    X11Connection::selectEvents(X11Connection::root(),
        XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_STRUCTURE_NOTIFY);
    // A compositor taking or leaving the screen.
    QObject::connect(&m_compositor, &X11CompositorSelection::ownerChanged, &m_context, [this] {
        if (!m_obscured.isEmpty())
            scheduleEvaluation();
    });
    X11Connection::flush();
    // Needs an existing application object, so this has to be constructed after it.
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11WindowOcclusion::~X11WindowOcclusion()
{
    // The application may already be gone at shutdown, and then there is nothing to remove the
    // filter from.
    if (X11Connection::connection() && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

void X11WindowOcclusion::watch(quintptr windowId)
{
    const auto window = xcb_window_t(windowId);
    // Watching a window twice keeps its present state instead of resetting it to visible.
    if (!X11Connection::connection() || m_obscured.contains(window))
        return;
    m_obscured.insert(window, false);
    // Starts out as visible, so the first callback comes only once the window is found occluded; a
    // visible window causes none.
    m_reported.insert(window, false);
    X11Connection::selectEvents(window, XCB_EVENT_MASK_VISIBILITY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY);
    scheduleEvaluation();
}

void X11WindowOcclusion::unwatch(quintptr windowId)
{
    m_obscured.remove(xcb_window_t(windowId));
    m_reported.remove(xcb_window_t(windowId));
}

bool X11WindowOcclusion::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (m_obscured.isEmpty() || eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The top bit marks events sent by another client with SendEvent; without it both kinds match
    // the same cases.
    const quint8 type = event->response_type & ~0x80;
    switch (type) {
    case XCB_VISIBILITY_NOTIFY: {
        const auto *visibility = reinterpret_cast<const xcb_visibility_notify_event_t *>(event);
        const auto watched = m_obscured.find(visibility->window);
        if (watched != m_obscured.end()) {
            *watched = visibility->state == XCB_VISIBILITY_FULLY_OBSCURED;
            scheduleEvaluation();
        }
        break;
    }
    case XCB_PROPERTY_NOTIFY:
        // Matched by atom alone, whichever window it is on, so this serves the root's lists as
        // well as the clients' own properties.
        if (m_relevantProperties.contains(reinterpret_cast<const xcb_property_notify_event_t *>(event)->atom))
            scheduleEvaluation();
        break;
    case XCB_CONFIGURE_NOTIFY:
    case XCB_MAP_NOTIFY:
    case XCB_UNMAP_NOTIFY:
    case XCB_DESTROY_NOTIFY:
    case XCB_REPARENT_NOTIFY:
        scheduleEvaluation();
        break;
    default:
        break;
    }
    // False lets Qt go on handling the event; this filter just listens.
    return false;
}

void X11WindowOcclusion::scheduleEvaluation()
{
    if (m_isScheduled)
        return;
    m_isScheduled = true;
    // After the events already queued: a burst of them is looked at once.
    QMetaObject::invokeMethod(&m_context, [this] {
        // Cleared before evaluating, so that a request made during the evaluation queues another
        // one instead of being lost.
        m_isScheduled = false;
        evaluate();
    }, Qt::QueuedConnection);
}

void X11WindowOcclusion::evaluate()
{
    if (m_obscured.isEmpty() || !X11Connection::connection())
        return;
    const bool compositing = X11CompositorSelection::hasOwner();
    const QHash<xcb_window_t, bool> covered = coveredWindows();
    for (auto reported = m_reported.begin(); reported != m_reported.end(); ++reported) {
        // A window absent from the hash counts as not covered. Without a compositor, covered false
        // and obscured true give occluded; with one, the same pair gives visible.
        const bool now = covered.value(reported.key(), false)
            || (!compositing && m_obscured.value(reported.key(), false));
        if (now == reported.value())
            continue;
        reported.value() = now;
        if (onOcclusionChanged)
            onOcclusionChanged(quintptr(reported.key()), now);
    }
}

// The window's own area in root coordinates, without frame extents. The position has to be
// translated because the geometry reply gives it relative to the parent, which may be a window
// manager's frame. Both requests go out before the first wait.
std::optional<QRect> X11WindowOcclusion::rootRect(xcb_window_t window) const
{
    xcb_connection_t *c = X11Connection::connection();
    const auto geometryCookie = xcb_get_geometry(c, window);
    const auto positionCookie = xcb_translate_coordinates(c, window, X11Connection::root(), 0, 0);
    X11Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, geometryCookie, nullptr));
    X11Reply<xcb_translate_coordinates_reply_t> position(xcb_translate_coordinates_reply(c, positionCookie, nullptr));
    if (!geometry || !position)
        return std::nullopt;
    return QRect(position->dst_x, position->dst_y, geometry->width, geometry->height);
}

QHash<xcb_window_t, bool> X11WindowOcclusion::coveredWindows()
{
    xcb_connection_t *c = X11Connection::connection();
    const xcb_window_t root = X11Connection::root();
    QList<quint32> clients = X11Connection::listProperty(
        root, X11Connection::atom("_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW);
    // This list runs in mapping order, not stacking order, so a later mapped window then stands in
    // for a higher one.
    if (clients.isEmpty())
        clients = X11Connection::listProperty(root, X11Connection::atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW);
    const std::optional<quint32> currentDesktop = X11WorkspaceSource::readCurrentDesktop();

    // All requests are sent in this loop and the replies read in the next, so the wait for the
    // server does not grow by eight round trips per client.
    std::vector<ClientRequests> requests;
    requests.reserve(std::size_t(clients.size()));
    for (const quint32 client : clients) {
        if (!m_selectedClients.contains(client)) {
            // Our own selection on the client: its state, workspace and opacity changes reach us.
            X11Connection::selectEvents(client, XCB_EVENT_MASK_PROPERTY_CHANGE);
            m_selectedClients.insert(client);
        }
        requests.push_back({ client, xcb_get_window_attributes(c, client), xcb_get_geometry(c, client),
            xcb_translate_coordinates(c, client, root, 0, 0), requestList(c, client, "_NET_WM_STATE", XCB_ATOM_ATOM),
            requestList(c, client, "_NET_WM_DESKTOP", XCB_ATOM_CARDINAL),
            requestList(c, client, "_NET_WM_WINDOW_OPACITY", XCB_ATOM_CARDINAL),
            requestList(c, client, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL),
            requestList(c, client, "_NET_WM_WINDOW_TYPE", XCB_ATOM_ATOM) });
    }
    // Forget the selections of clients that are gone.
    m_selectedClients.intersect(QSet<xcb_window_t>(clients.cbegin(), clients.cend()));
    const xcb_atom_t hidden = X11Connection::atom("_NET_WM_STATE_HIDDEN");
    const xcb_atom_t desktopType = X11Connection::atom("_NET_WM_WINDOW_TYPE_DESKTOP");
    // Bottom to top, as the stacking list runs; a window that cannot be read covers nothing.
    std::vector<std::pair<xcb_window_t, std::optional<ClientWindow>>> stack;
    for (const ClientRequests &request : requests) {
        X11Reply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(c, request.attributes, nullptr));
        X11Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, request.geometry, nullptr));
        X11Reply<xcb_translate_coordinates_reply_t> position(
            xcb_translate_coordinates_reply(c, request.position, nullptr));
        // These are read before the check below on purpose: skipping them for a failed client
        // would leave their replies queued in the connection.
        const QList<quint32> state = listReply(c, request.state);
        const QList<quint32> desktop = listReply(c, request.desktop);
        const QList<quint32> opacity = listReply(c, request.opacity);
        const QList<quint32> extents = listReply(c, request.extents);
        const QList<quint32> type = listReply(c, request.type);
        if (!attributes || !geometry || !position) {
            // The empty entry keeps the window's place in the stack, so a watched window that
            // failed here is still found by its id below.
            stack.push_back({ request.window, std::nullopt });
            continue;
        }
        ClientWindow client;
        client.frame = QRect(position->dst_x, position->dst_y, geometry->width, geometry->height);
        // A client at (100, 130) sized 800x600 with extents 5, 5, 30, 5 becomes (95, 100) sized
        // 810x635. Any other number of values leaves the bare client area.
        if (extents.size() == 4) // left, right, top, bottom
            client.frame.adjust(-int(extents[0]), -int(extents[2]), int(extents[1]), int(extents[3]));
        // Viewable means that the ancestors are mapped too, so a client inside an unmapped frame
        // does not count.
        client.isViewable = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        client.isHidden = state.contains(hidden);
        if (!desktop.isEmpty())
            client.desktop = desktop.first();
        // A window without the property is opaque.
        client.isTranslucent = !opacity.isEmpty() && opacity.first() < opaque;
        client.isDesktop = type.contains(desktopType);
        stack.push_back({ request.window, client });
    }

    QHash<xcb_window_t, bool> covered;
    for (auto watched = m_obscured.cbegin(); watched != m_obscured.cend(); ++watched) {
        const xcb_window_t window = watched.key();
        const std::optional<QRect> target = rootRect(window);
        // Left out of the result, which evaluate() reads as not covered.
        if (!target)
            continue;
        // Only what lies above our window can hide it; a window missing from the list is at the bottom.
        std::size_t first = 0;
        // With the stack A, W, B and W watched, first becomes 2 and B alone is tested.
        for (std::size_t i = 0; i < stack.size(); ++i) {
            if (stack[i].first == window)
                first = i + 1;
        }
        bool isCovered = false;
        // Areas are not added up: two clients that each hide one half leave this false.
        for (std::size_t i = first; i < stack.size() && !isCovered; ++i)
            isCovered = stack[i].second && covers(*stack[i].second, *target, currentDesktop);
        covered.insert(window, isCovered);
    }
    return covered;
}

} // namespace kit
