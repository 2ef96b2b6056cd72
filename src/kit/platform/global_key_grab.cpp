#include "kit/platform/global_key_grab.h"

#include "kit/platform/platform_backends.h"
#include "kit/platform/x11/x11_global_key_grab.h"

namespace kit {

namespace {

class NullGlobalKeyGrab final : public GlobalKeyGrab
{
public:
    // Tells callers that grabbing is impossible here, not that another client holds the chord.
    Result grab(const Chord &) override { return Result::unavailable; }
    void ungrabAll() override { }
};

} // namespace

GlobalKeyGrab::~GlobalKeyGrab() = default;

std::unique_ptr<GlobalKeyGrab> GlobalKeyGrab::create()
{
    if (PlatformBackends::isX11())
        return std::make_unique<X11GlobalKeyGrab>();
    return std::make_unique<NullGlobalKeyGrab>();
}

} // namespace kit
