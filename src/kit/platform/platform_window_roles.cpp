/*
 * Makes the window role backend: the X11 one under xcb, the null one everywhere else.
 */
#include "kit/platform/null_window_roles.h"
#include "kit/platform/platform_backends.h"
#include "kit/platform/x11/x11_window_roles.h"

namespace kit {

std::unique_ptr<WindowRoleBackend> PlatformBackends::windowRoles()
{
    if (isX11())
        return std::make_unique<X11WindowRoles>();
    return std::make_unique<NullWindowRoles>();
}

} // namespace kit
