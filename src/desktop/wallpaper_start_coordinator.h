#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The decision `WallpaperWindowController::start` takes when windows already exist: switch the faces in
// place, or leave everything as it is.
class WallpaperStartCoordinator
{
public:
    WallpaperStartCoordinator() = delete;

    // What one display's window shows.
    struct DisplaySnapshot
    {
        QString displayId;
        QString installedFaceId;
        bool hasInstalledContent = false; // a face view or a face layer is installed

        bool operator==(const DisplaySnapshot &) const = default;
    };

    // False only when `currentFaceId` is `faceId` and every display shows content of the face its
    // settings resolve (`faceIdForDisplay`); snapshots are examined in order, the first failing decides.
    static bool needsFaceSwitch(const std::optional<QString> &currentFaceId, const QString &faceId,
        const QList<DisplaySnapshot> &snapshots,
        const std::function<QString(const QString &)> &faceIdForDisplay);
};
