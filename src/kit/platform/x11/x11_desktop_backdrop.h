#pragma once

#include "kit/desktop_backdrop.h"
#include "kit/platform/x11/x11_compositor_selection.h"
#include "kit/platform/x11/x11_root_pixmap.h"

#include <memory>

namespace kit {

// The backdrop of transparent windows while no compositing manager owns the _NET_WM_CM_S<n> selection of
// the default screen: the root window's pixmap (RootPixmap) when one is set, else what the desktop's setting
// (`setting`, may be null) names. changed() follows the pixmap's property, the setting's changes and a
// compositor taking or leaving the selection; the selection is asked afresh on each needsPainting(), a
// round trip.
class X11DesktopBackdrop final : public DesktopBackdrop
{
    Q_OBJECT

public:
    explicit X11DesktopBackdrop(std::unique_ptr<DesktopPictureBackend> setting = {});
    ~X11DesktopBackdrop() override;

    bool needsPainting() const override;
    DesktopBackdropPaint paint(const DesktopPictureScreen &screen, const DesktopPictureContext &context) const override;

    // What to paint for a root pixmap (none: no pixmap) and the setting's answer, in the order above.
    static DesktopBackdropPaint paintFor(std::optional<quint32> rootPixmap, const DesktopPictureScreen &screen,
                                         const DesktopPictureAnswer &setting);

    // Whether a compositing manager owns _NET_WM_CM_S<n> for the default screen; false without X.
    static bool hasCompositingManager();

private:
    RootPixmap m_pixmap;
    X11CompositorSelection m_compositor;
    std::unique_ptr<DesktopPictureBackend> m_setting;
};

} // namespace kit
