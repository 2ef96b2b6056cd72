#pragma once

#include "kit/desktop_backdrop.h"
#include "kit/platform/x11/x11_root_pixmap.h"

namespace kit {

// The root window's pixmap (RootPixmap) as the backdrop of transparent windows, needed while no
// compositing manager owns the _NET_WM_CM_S<n> selection of the default screen. changed() follows the
// pixmap's property; the selection is asked afresh on each needsPainting(), a round trip.
class X11DesktopBackdrop final : public DesktopBackdrop
{
    Q_OBJECT

public:
    X11DesktopBackdrop();

    bool needsPainting() const override;
    std::optional<QUrl> areaAddress(const QRect &area) const override;

    // Whether a compositing manager owns _NET_WM_CM_S<n> for the default screen; false without X.
    static bool hasCompositingManager();

private:
    RootPixmap m_pixmap;
};

} // namespace kit
