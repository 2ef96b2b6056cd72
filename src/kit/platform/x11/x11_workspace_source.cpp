/*
 * Tracks the current workspace number that the window manager publishes on the root window, and
 * signals when it changes. The value is read once at construction and again on each change event
 * for that property, then compared with the stored one.
 */
#include "kit/platform/x11/x11_workspace_source.h"

#include "kit/platform/x11/x11_connection.h"

#include <QCoreApplication>

namespace kit {

X11WorkspaceSource::X11WorkspaceSource()
{
    if (!X11Connection::connection())
        return;
    m_atom = X11Connection::atom("_NET_CURRENT_DESKTOP");
    X11Connection::selectEvents(X11Connection::root(), XCB_EVENT_MASK_PROPERTY_CHANGE);
    // Read after the events are selected, so a change between the two steps still arrives as an
    // event.
    m_current = readCurrentDesktop();
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11WorkspaceSource::~X11WorkspaceSource()
{
    // The atom is set just on the path that installs the filter, so it tells whether there is one
    // to remove.
    if (m_atom != XCB_ATOM_NONE && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

std::optional<quint32> X11WorkspaceSource::readCurrentDesktop()
{
    if (!X11Connection::connection())
        return std::nullopt;
    const QList<quint32> value = X11Connection::listProperty(
        X11Connection::root(), X11Connection::atom("_NET_CURRENT_DESKTOP"), XCB_ATOM_CARDINAL);
    if (value.isEmpty())
        return std::nullopt;
    return value.first();
}

bool X11WorkspaceSource::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto *property = reinterpret_cast<const xcb_property_notify_event_t *>(event);
    if (property->window != X11Connection::root() || property->atom != m_atom)
        return false;
    const std::optional<quint32> current = readCurrentDesktop();
    // Writing the same number again emits nothing; losing the value, as from 1 to none, counts as
    // a change.
    if (current != m_current) {
        m_current = current;
        emit currentWorkspaceChanged();
    }
    return false;
}

} // namespace kit
