#pragma once

#include "facehost/face_preview_view.h"

#include "kit/work_item.h"

#include <QList>
#include <QPointer>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>

class BackgroundLayerHostView;
class ClockFace;

namespace kit {
class LayerWindow;
class Timer;
} // namespace kit

// The state of one preview: what is drawn (keys, contrast flag, size), the face instance and timer of a
// live preview, the pending resize rebuild and the host, held weakly. Its build state is the pair
// (hasInstalledContent, hasPendingBuild): empty, pending (a build queued under the coordinator's
// identity) or installed. Every live coordinator is in a registry that does not own it. Main thread only;
// an identity.
class FacePreviewView::Coordinator
{
public:
    explicit Coordinator(const FacePreviewView::Environment &environment);
    // Tears down with no host given.
    ~Coordinator();
    Coordinator(const Coordinator &) = delete;
    Coordinator &operator=(const Coordinator &) = delete;

    // Takes everything out: the resize bitmap, the host's size callback, the queued build, the timers,
    // the pending resize rebuild, the face instance (set inactive) and the host's face content; then
    // forgets the host. `host` null: the coordinator's own host while it exists.
    void teardown(kit::LayerWindow *host = nullptr);

    // The host view while its window exists; else null.
    BackgroundLayerHostView *hostView() const;

    // The live coordinators, in order of creation.
    static QList<Coordinator *> liveCoordinators();

    // Resolved from the environment.
    UserSettings &settings;
    const FaceRegistry &registry;
    PreviewBuildScheduler &scheduler;
    WallpaperPreviewImageCache *wallpaperCache; // null: the host's default (the shared cache)
    std::optional<qreal> backingScale; // none: the host's screen's

    // The face installed in live mode; none in snapshot mode.
    std::shared_ptr<ClockFace> previewFace;
    QString backgroundCacheKey;
    QString contentCacheKey;
    // Whether the text colour that contrasts with the drawn background is white.
    bool lastContrastIsWhite = true;
    std::unique_ptr<kit::Timer> dedicatedTimer;
    QSizeF lastRenderSize { 0, 0 };
    kit::WorkItem resizeWorkItem;
    bool hasInstalledContent = false;
    bool hasPendingBuild = false;
    uint lastLiveRefreshToken = 0;
    bool pendingLiveResizeRebuild = false;
    bool isShowingResizeSnapshot = false;
    QPointer<kit::LayerWindow> hostWindow;
};
