#pragma once

#include "settings/screen_saver_suite.h"

// The application's hand-over of an assigned face: the whole assignment through ScreenSaverAssignmentStore
// (the suite, the mirror domains, the pending mark), in place of the settings store's face-only default.
// Installed with ScreenSaverAssignmentSink::setCurrent at start. Main thread.
class ScreenSaverAssignmentStoreSink final : public ScreenSaverAssignmentSink
{
public:
    void assignFace(const QString &faceId, BackgroundPreset palettePreset, const QString &backgroundMode,
        kit::Defaults &suite) override;
};
