/*
 * Supplies the base behaviour that platform subclasses override: paint() asks for nothing,
 * whatever the screen.
 */
#include "kit/desktop_backdrop.h"

namespace kit {

DesktopBackdrop::~DesktopBackdrop() = default;

DesktopBackdropPaint DesktopBackdrop::paint(const DesktopPictureScreen &, const DesktopPictureContext &) const
{
    return {};
}

QColor DesktopBackdrop::neutralFill()
{
    return QColor(0x26, 0x26, 0x26);
}

} // namespace kit
