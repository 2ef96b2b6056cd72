#include "kit/desktop_backdrop.h"

namespace kit {

DesktopBackdrop::~DesktopBackdrop() = default;

std::optional<QUrl> DesktopBackdrop::areaAddress(const QRect &) const
{
    return std::nullopt;
}

} // namespace kit
