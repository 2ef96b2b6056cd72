/*
 * Opens the settings shared with the screen saver and routes an assigned face through a
 * replaceable sink, with a built-in one in reserve.
 */
#include "settings/screen_saver_suite.h"

#include "kit/defaults.h"

#include <atomic>

kit::Defaults &ScreenSaverSuite::suiteDefaults()
{
    // A function-local static is initialised once, even with concurrent callers, so a fallback to
    // the standard defaults also stays for the process.
    static kit::Defaults &defaults = []() -> kit::Defaults & {
        if (kit::Defaults *suite = kit::Defaults::suite(QString(suiteName)))
            return *suite;
        return kit::Defaults::standard();
    }();
    return defaults;
}

namespace {

std::atomic<ScreenSaverAssignmentSink *> installed { nullptr };

} // namespace

ScreenSaverAssignmentSink::~ScreenSaverAssignmentSink() = default;

void ScreenSaverAssignmentSink::assignFace(
    const QString &faceId, BackgroundPreset, const QString &, kit::Defaults &suite)
{
    suite.set(QString(ScreenSaverSuite::assignedFaceIdKey), faceId);
}

ScreenSaverAssignmentSink &ScreenSaverAssignmentSink::current()
{
    // Pairs with the release store in setCurrent: a thread that sees the pointer also sees the
    // sink as it was set up before.
    ScreenSaverAssignmentSink *sink = installed.load(std::memory_order_acquire);
    if (sink)
        return *sink;
    static ScreenSaverAssignmentSink defaultSink;
    return defaultSink;
}

void ScreenSaverAssignmentSink::setCurrent(ScreenSaverAssignmentSink *sink)
{
    installed.store(sink, std::memory_order_release);
}
