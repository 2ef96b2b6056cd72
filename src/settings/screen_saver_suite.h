#pragma once

#include "settings/background_preset.h"

#include <QLatin1StringView>
#include <QString>

namespace kit {
class Defaults;
}

// The user-defaults suite the application shares with the screen-saver program, and the hand-over of a
// face assigned to the screen saver. The settings store reads the assigned face from the suite as a
// fallback for its own key; the screen-saver subsystem installs the full hand-over (its palette and
// background-mode keys, the pending mark, the mirrored domains) through ScreenSaverAssignmentSink.
namespace ScreenSaverSuite {

inline constexpr QLatin1StringView suiteName { "group.quenbar.Tovira.ScreenSaver" };
// The face identifier of the current assignment.
inline constexpr QLatin1StringView assignedFaceIdKey { "screensaver.assignedFaceId" };

// The suite, opened once on first use; the standard defaults when it cannot be opened. Lives for the
// process.
kit::Defaults &suiteDefaults();

} // namespace ScreenSaverSuite

// Hands an assigned face to the screen-saver program. Main thread.
class ScreenSaverAssignmentSink
{
public:
    virtual ~ScreenSaverAssignmentSink();

    // Writes the assignment into `suite`: the face identifier under ScreenSaverSuite::assignedFaceIdKey.
    // `palettePreset` and `backgroundMode` ("animatedGradient" or "solid") are for the screen-saver
    // subsystem's own keys; the default sink writes only the face.
    virtual void assignFace(const QString &faceId, BackgroundPreset palettePreset,
        const QString &backgroundMode, kit::Defaults &suite);

    // The installed sink, or the default one.
    static ScreenSaverAssignmentSink &current();
    // Installs `sink` (not owned; it must outlive its installation); nullptr restores the default.
    static void setCurrent(ScreenSaverAssignmentSink *sink);
};
