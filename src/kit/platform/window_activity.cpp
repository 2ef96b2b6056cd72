/*
 * Picks the X11 implementation under xcb and a null one elsewhere; either way the caller gets a
 * usable object.
 */
#include "kit/platform/window_activity.h"

#include "kit/platform/platform_backends.h"
#include "kit/platform/x11/x11_window_activity.h"

namespace kit {

namespace {

// Answers 0, the value for no active window, and never calls onActiveWindowChanged itself, so
// listeners stay quiet.
class NullWindowActivity final : public WindowActivity
{
public:
    quint64 activeWindow() const override { return 0; }
    void requestActivation(QWindow *) override { }
    void moveToCurrentWorkspace(QWindow *) override { }
    void setListedInTaskbar(QWindow *, bool) override { }
};

} // namespace

WindowActivity::~WindowActivity() = default;

std::unique_ptr<WindowActivity> WindowActivity::create()
{
    if (PlatformBackends::isX11())
        return std::make_unique<X11WindowActivity>();
    return std::make_unique<NullWindowActivity>();
}

} // namespace kit
