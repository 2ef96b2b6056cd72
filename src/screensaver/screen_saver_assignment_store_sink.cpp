/*
 * Builds a ScreenSaverAssignmentStore over the caller's suite for this one call and passes the
 * assignment on unchanged.
 */
#include "screensaver/screen_saver_assignment_store_sink.h"

#include "screensaver/screen_saver_assignment_store.h"

void ScreenSaverAssignmentStoreSink::assignFace(
    const QString &faceId, BackgroundPreset palettePreset, const QString &backgroundMode, kit::Defaults &suite)
{
    ScreenSaverAssignmentStore(suite).assignFace(faceId, palettePreset, backgroundMode);
}
