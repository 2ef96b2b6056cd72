#include "kit/platform/platform_backends.h"

#include "kit/platform/dbus/dbus_portal_appearance_source.h"
#include "kit/platform/fake_appearance_source.h"
#include "kit/platform/qt_screen_provider.h"
#include "kit/platform/x11/x11_screen_provider.h"

#include <QGuiApplication>

namespace kit {

bool PlatformBackends::isX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

std::unique_ptr<ScreenProvider> PlatformBackends::screens()
{
    if (isX11())
        return std::make_unique<X11ScreenProvider>();
    return std::make_unique<QtScreenProvider>();
}

std::unique_ptr<AppearanceSource> PlatformBackends::appearance()
{
    if (QDBusConnection::sessionBus().isConnected())
        return std::make_unique<DBusPortalAppearanceSource>();
    return std::make_unique<FakeAppearanceSource>();
}

} // namespace kit
