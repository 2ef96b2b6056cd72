#include "kit/platform/platform_backends.h"

#include "kit/platform/null_window_roles.h"
#include "kit/platform/qt_screen_provider.h"
#include "kit/platform/x11/x11_screen_provider.h"
#include "kit/platform/x11/x11_window_roles.h"

#include <QGuiApplication>

namespace kit {

namespace {

bool onX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

} // namespace

std::unique_ptr<WindowRoleBackend> PlatformBackends::windowRoles()
{
    if (onX11())
        return std::make_unique<X11WindowRoles>();
    return std::make_unique<NullWindowRoles>();
}

std::unique_ptr<ScreenProvider> PlatformBackends::screens()
{
    if (onX11())
        return std::make_unique<X11ScreenProvider>();
    return std::make_unique<QtScreenProvider>();
}

} // namespace kit
