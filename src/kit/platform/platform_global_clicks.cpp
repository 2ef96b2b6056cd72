#include "kit/platform/platform_backends.h"
#include "kit/platform/x11/x11_global_click_monitor.h"

namespace kit {

namespace {

// Where the window system tells nothing of other programs' clicks.
class NullGlobalClicks final : public GlobalClickBackend
{
public:
    bool start(std::function<void()>) override { return false; }
    void stop() override {}
};

} // namespace

std::unique_ptr<GlobalClickBackend> PlatformBackends::globalClicks()
{
    if (isX11())
        return std::make_unique<X11GlobalClickMonitor>();
    return std::make_unique<NullGlobalClicks>();
}

} // namespace kit
