#pragma once

#include <QDateTime>
#include <QRectF>
#include <QSizeF>
#include <QString>

class ClockFace;

// What the editor's interaction overlay asks the desktop windows about where a face draws: the content
// rect they place it by, the frame they give it and a measurement when none is cached. The system one
// answers through the running WallpaperWindowController; tests give a fake. Callers push the settings'
// render context around each call as they need it. Main thread only.
class DesktopFaceGeometry
{
public:
    // Over WallpaperWindowController::current(); without one, the centred-square fallback, no frame and
    // no measurement.
    static DesktopFaceGeometry &system();

    virtual ~DesktopFaceGeometry();

    // The face's content rect on a canvas of `canvasSize` points (normalised, origin top left, y down);
    // never fails.
    virtual QRectF cachedFaceContentRect(
        const ClockFace &face, QSizeF canvasSize, const QString &displayId, bool includesComplications) const
        = 0;
    // The face's frame within its desktop window on `displayId` (points, origin bottom left, y up); a null
    // rectangle when unknown.
    virtual QRectF faceFrame(const ClockFace &face, const QString &displayId, QSizeF canvasSize) const = 0;
    // Renders the face and stores its content rect in the shared measurement cache, before returning.
    virtual void measureFaceContentRect(const ClockFace &face, QSizeF canvasSize, const QString &displayId,
        const QDateTime &date, bool includesComplications)
        = 0;
};
