#include "kit/platform/x11/x11_desktop_backdrop.h"

#include "kit/platform/x11/x11_connection.h"


namespace kit {

X11DesktopBackdrop::X11DesktopBackdrop()
{
    connect(&m_pixmap, &RootPixmap::changed, this, &DesktopBackdrop::changed);
}

bool X11DesktopBackdrop::hasCompositingManager()
{
    xcb_connection_t *c = X11Connection::connection();
    if (!c)
        return false;
    // Qt's connection is to the default screen: the number after the dot of the display name, else 0.
    int screen = 0;
    const QByteArray display = qgetenv("DISPLAY");
    if (const qsizetype dot = display.lastIndexOf('.'); dot > display.lastIndexOf(':'))
        screen = display.mid(dot + 1).toInt();
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screen);
    const X11Reply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, X11Connection::atom(name.constData())), nullptr));
    return owner && owner->owner != XCB_WINDOW_NONE;
}

bool X11DesktopBackdrop::needsPainting() const
{
    return m_pixmap.id() && !hasCompositingManager();
}

std::optional<QUrl> X11DesktopBackdrop::areaAddress(const QRect &area) const
{
    if (!m_pixmap.id() || area.isEmpty())
        return std::nullopt;
    return RootPixmap::areaAddress(*m_pixmap.id(), area);
}

} // namespace kit
