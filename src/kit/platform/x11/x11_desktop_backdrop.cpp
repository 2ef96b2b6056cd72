#include "kit/platform/x11/x11_desktop_backdrop.h"

#include "kit/platform/x11/x11_connection.h"

namespace kit {

X11DesktopBackdrop::X11DesktopBackdrop(std::unique_ptr<DesktopPictureBackend> setting)
    : m_setting(std::move(setting))
{
    connect(&m_pixmap, &RootPixmap::changed, this, &DesktopBackdrop::changed);
    // Painting starts or stops with the compositor, at once rather than at the next picture change.
    connect(&m_compositor, &X11CompositorSelection::ownerChanged, this, &DesktopBackdrop::changed);
    if (m_setting)
        connect(m_setting.get(), &DesktopPictureBackend::changed, this, &DesktopBackdrop::changed);
}

X11DesktopBackdrop::~X11DesktopBackdrop() = default;

bool X11DesktopBackdrop::hasCompositingManager()
{
    return X11CompositorSelection::hasOwner();
}

bool X11DesktopBackdrop::needsPainting() const
{
    return X11Connection::connection() && !hasCompositingManager();
}

DesktopBackdropPaint X11DesktopBackdrop::paintFor(std::optional<quint32> rootPixmap, const DesktopPictureScreen &screen,
                                                  const DesktopPictureAnswer &setting)
{
    using Kind = DesktopBackdropPaint::Kind;
    if (screen.geometry.isEmpty())
        return {};
    if (rootPixmap)
        return { Kind::rootPixmap, RootPixmap::areaAddress(*rootPixmap, screen.geometry), {}, {} };
    switch (setting.kind) {
    case DesktopPictureAnswer::Kind::picture:
        // Only files: the picture is read here, not asked of another program.
        if (isReadablePictureFile(setting.url))
            return { Kind::picture, setting.url, setting.placement,
                     setting.color.isValid() ? setting.color : neutralFill() };
        break;
    case DesktopPictureAnswer::Kind::color:
        if (setting.color.isValid())
            return { Kind::color, {}, {}, setting.color };
        break;
    case DesktopPictureAnswer::Kind::unknown:
    case DesktopPictureAnswer::Kind::none:
        break;
    }
    return { Kind::neutral, {}, {}, neutralFill() };
}

DesktopBackdropPaint X11DesktopBackdrop::paint(const DesktopPictureScreen &screen, const DesktopPictureContext &context) const
{
    if (!needsPainting())
        return {};
    // A pixmap that is not the root's picture over this screen stands for nothing: the setting answers.
    return paintFor(m_pixmap.covers(screen.geometry) ? m_pixmap.id() : std::nullopt, screen,
                    m_setting ? m_setting->picture(screen, context) : DesktopPictureAnswer::unknown());
}

} // namespace kit
