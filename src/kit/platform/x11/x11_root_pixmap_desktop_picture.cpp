/*
 * Answers for each screen with the address of its part of the root pixmap, and passes the pixmap's
 * changed() on as its own.
 */
#include "kit/platform/x11/x11_root_pixmap_desktop_picture.h"

namespace kit {

RootPixmapDesktopPicture::RootPixmapDesktopPicture()
{
    connect(&m_pixmap, &RootPixmap::changed, this, &DesktopPictureBackend::changed);
}

DesktopPictureAnswer RootPixmapDesktopPicture::picture(const DesktopPictureScreen &screen,
                                                       const DesktopPictureContext &) const
{
    const std::optional<quint32> id = m_pixmap.id();
    // The id is tested first because covers() costs a round trip. A pixmap smaller than the root
    // gives "unknown" for every screen, even one it could fill.
    if (!id || !m_pixmap.covers(screen.geometry))
        return DesktopPictureAnswer::unknown();
    return DesktopPictureAnswer::picture(RootPixmap::areaAddress(*id, screen.geometry));
}

std::optional<DesktopPictureStampSource> RootPixmapDesktopPicture::stampSource() const
{
    const std::optional<quint32> id = m_pixmap.id();
    if (!id)
        return std::nullopt;
    return DesktopPictureStampSource { .file = {}, .text = QStringLiteral("0x") + QString::number(*id, 16) };
}

} // namespace kit
