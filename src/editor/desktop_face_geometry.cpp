#include "editor/desktop_face_geometry.h"

#include "desktop/wallpaper_window_controller.h"
#include "faces/core/clock_face.h"
#include "faces/core/face_registry.h"
#include "settings/placement_clamping.h"

namespace {

// A face's own bounds grow by this on each side, as in the desktop windows.
constexpr double contentMargin = 0.003;

class SystemFaceGeometry final : public DesktopFaceGeometry
{
public:
    QRectF cachedFaceContentRect(const ClockFace &face, QSizeF canvasSize, const QString &displayId,
        bool includesComplications) const override
    {
        if (const WallpaperWindowController *controller = WallpaperWindowController::current())
            return controller->cachedFaceContentRect(face, canvasSize, displayId, includesComplications);
        return placementContentRect(std::nullopt, canvasSize.width(), canvasSize.height(), contentMargin);
    }

    QRectF faceFrame(const ClockFace &face, const QString &displayId, QSizeF canvasSize) const override
    {
        if (const WallpaperWindowController *controller = WallpaperWindowController::current())
            return controller->faceFrame(face, displayId, canvasSize);
        return {};
    }

    void measureFaceContentRect(const ClockFace &face, QSizeF canvasSize, const QString &displayId,
        const QDateTime &date, bool includesComplications) override
    {
        WallpaperWindowController *controller = WallpaperWindowController::current();
        if (!controller)
            return;
        // The controller renders a fresh instance of the face from its own registry and takes the one
        // given only where it cannot make one; the editor holds its face read-only, so the desktop's
        // instance of the same face is handed over, else a fresh one.
        const auto &states = controller->displayStates();
        if (const auto found = states.find(displayId);
            found != states.end() && found->second.face && found->second.face->id() == face.id()) {
            controller->measureFaceContentRect(
                *found->second.face, canvasSize, displayId, date, includesComplications);
            return;
        }
        const std::unique_ptr<ClockFace> fresh = FaceRegistry::shared().makeFace(face.id());
        if (fresh)
            controller->measureFaceContentRect(*fresh, canvasSize, displayId, date, includesComplications);
    }
};

} // namespace

DesktopFaceGeometry::~DesktopFaceGeometry() = default;

DesktopFaceGeometry &DesktopFaceGeometry::system()
{
    static SystemFaceGeometry geometry;
    return geometry;
}
