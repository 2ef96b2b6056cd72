/*
 * Picks between the X11 implementation and a null one, so callers need no platform check of their
 * own.
 */
#include "kit/platform/running_applications.h"

#include "kit/platform/platform_backends.h"
#include "kit/platform/x11/x11_running_applications.h"

namespace kit {

namespace {

// Reports an empty list and ignores requests, so code that loops over the programs simply finds
// nothing to do.
class NullRunningApplications final : public RunningApplications
{
public:
    QList<Application> applications() const override { return {}; }
    void hide(const QList<quint64> &) override { }
    void unhide(const QList<quint64> &) override { }
};

} // namespace

RunningApplications::~RunningApplications() = default;

std::unique_ptr<RunningApplications> RunningApplications::create()
{
    if (PlatformBackends::isX11())
        return std::make_unique<X11RunningApplications>();
    return std::make_unique<NullRunningApplications>();
}

} // namespace kit
