#pragma once

#include "kit/views/screen_provider.h"
#include "kit/views/window_role_backend.h"

#include <memory>

namespace kit {

// The one place that picks each facility's backend for the running platform: the X11 backends when Qt
// runs on xcb, else the null ones (offscreen tests, other platforms). Call after the QGuiApplication
// exists.
class PlatformBackends
{
public:
    static std::unique_ptr<WindowRoleBackend> windowRoles();
    // Without a window-system backend: Qt's screens, numbered by position, without EDID.
    static std::unique_ptr<ScreenProvider> screens();
};

} // namespace kit
