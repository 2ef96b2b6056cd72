/*
 * Decides from plain values alone whether installed faces must be replaced; with no snapshots only
 * the face ids count, and an empty current id differs from any wanted one.
 */
#include "desktop/wallpaper_start_coordinator.h"

bool WallpaperStartCoordinator::needsFaceSwitch(const std::optional<QString> &currentFaceId,
    const QString &faceId, const QList<DisplaySnapshot> &snapshots,
    const std::function<QString(const QString &)> &faceIdForDisplay)
{
    if (currentFaceId != faceId)
        return true;
    for (const DisplaySnapshot &snapshot : snapshots) {
        if (!snapshot.hasInstalledContent || snapshot.installedFaceId != faceIdForDisplay(snapshot.displayId))
            return true;
    }
    return false;
}
