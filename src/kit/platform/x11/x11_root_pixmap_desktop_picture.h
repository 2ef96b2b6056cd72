#pragma once

#include "kit/desktop_picture.h"
#include "kit/platform/x11/x11_root_pixmap.h"

namespace kit {

// The root window's pixmap as a desktop picture: each screen's part of it, at RootPixmap::areaAddress.
// Answers "unknown" without a pixmap.
class RootPixmapDesktopPicture final : public DesktopPictureBackend
{
    Q_OBJECT

public:
    RootPixmapDesktopPicture();

    DesktopPictureAnswer picture(const DesktopPictureScreen &screen,
                                 const DesktopPictureContext &context) const override;
    // The pixmap's id.
    std::optional<DesktopPictureStampSource> stampSource() const override;

private:
    RootPixmap m_pixmap;
};

} // namespace kit
