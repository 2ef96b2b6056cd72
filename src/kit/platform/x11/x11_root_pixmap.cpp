/*
 * Caches the id and size of the root window's pixmap and builds image addresses for parts of it.
 * The constructor selects property events on the root, reads the pixmap once and then installs the
 * event filter. From there a PropertyNotify for either atom reads id and size afresh and emits
 * changed(). covers() weighs the cached size against the root's size, asked anew at each call.
 */
#include "kit/platform/x11/x11_root_pixmap.h"

#include "kit/platform/x11/x11_connection.h"

#include <QCoreApplication>
#include <QUrlQuery>

namespace kit {

RootPixmap::RootPixmap(QObject *parent) : QObject(parent)
{
    if (!X11Connection::connection())
        return;
    m_rootAtom = X11Connection::atom("_XROOTPMAP_ID");
    m_setRootAtom = X11Connection::atom("ESETROOT_PMAP_ID");
    // Selected before the first read, so a property written just after that read still raises an
    // event.
    X11Connection::selectEvents(X11Connection::root(), XCB_EVENT_MASK_PROPERTY_CHANGE);
    readPixmap();
    QCoreApplication::instance()->installNativeEventFilter(this);
}

RootPixmap::~RootPixmap()
{
    // The atom is still XCB_ATOM_NONE if the constructor returned early without X, and then no
    // filter was installed.
    if (m_rootAtom != XCB_ATOM_NONE && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

std::optional<quint32> RootPixmap::readId()
{
    if (!X11Connection::connection())
        return std::nullopt;
    for (const char *name : { "_XROOTPMAP_ID", "ESETROOT_PMAP_ID" }) {
        const QList<quint32> value =
            X11Connection::listProperty(X11Connection::root(), X11Connection::atom(name), XCB_ATOM_PIXMAP);
        if (!value.isEmpty() && value.first() != XCB_PIXMAP_NONE)
            return value.first();
    }
    return std::nullopt;
}

std::optional<QSize> RootPixmap::readSize(quint32 drawable)
{
    xcb_connection_t *connection = X11Connection::connection();
    if (!connection)
        return std::nullopt;
    const X11Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, drawable), nullptr));
    if (!geometry)
        return std::nullopt;
    return QSize(geometry->width, geometry->height);
}

void RootPixmap::readPixmap()
{
    m_id = readId();
    // A stale id keeps m_id set but leaves m_size empty, which makes covers() false.
    m_size = m_id ? readSize(*m_id) : std::nullopt;
}

bool RootPixmap::covers(QSize pixmapSize, QSize rootSize, const QRect &area)
{
    // On a 3840x1080 root a 1920x1080 pixmap fails the width test, even for the area 0,0 1920x1080
    // that it could hold.
    return !area.isEmpty() && pixmapSize.width() >= rootSize.width() && pixmapSize.height() >= rootSize.height()
        && QRect(QPoint(), pixmapSize).contains(area);
}

bool RootPixmap::covers(const QRect &area) const
{
    if (!m_id || !m_size)
        return false;
    const std::optional<QSize> root = readSize(X11Connection::root());
    return root && covers(*m_size, *root, area);
}

QUrl RootPixmap::areaAddress(quint32 pixmap, const QRect &area)
{
    QUrl url;
    url.setScheme(QString::fromLatin1(addressScheme));
    url.setPath(QStringLiteral("0x") + QString::number(pixmap, 16));
    // Pixmap 31 with the area 1920,0 1280x1024 gives "x11-root-pixmap:0x1f?rect=1920,0,1280,1024",
    // the form RootPixmapArea::parse() takes apart.
    url.setQuery(QStringLiteral("rect=%1,%2,%3,%4").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height()));
    return url;
}

bool RootPixmap::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The top bit only marks an event that came through SendEvent, so it is masked off before the
    // type is compared.
    if ((event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto *property = reinterpret_cast<const xcb_property_notify_event_t *>(event);
    if (property->window != X11Connection::root()
        || (property->atom != m_rootAtom && property->atom != m_setRootAtom))
        return false;
    // A setter writes a new pixmap id, or the same id over a pixmap it drew again: either is a change.
    readPixmap();
    emit changed();
    return false;
}

} // namespace kit
