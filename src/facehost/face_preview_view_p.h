#pragma once

#include "facehost/face_preview_coordinator.h"
#include "facehost/face_preview_view.h"

#include "settings/background_render_colors.h"

#include <QDateTime>
#include <QPointer>
#include <QSizeF>

#include <memory>
#include <optional>

// The steps of FacePreviewView shared by its snapshot and live halves. Main thread only.
namespace FacePreviewDetail {

using Value = FacePreviewView::Value;
using Coordinator = FacePreviewView::Coordinator;
using WeakCoordinator = std::weak_ptr<Coordinator>;
using HostRef = QPointer<kit::LayerWindow>;

BackgroundLayerHostView *hostViewOf(kit::LayerWindow *host);
QDateTime currentDate();

// `previewSize` when both its sides are at least 8 pt, else the host's bounds size (0 × 0 without one).
QSizeF effectiveSize(const Value &value, const BackgroundLayerHostView *host);
bool isTooSmall(QSizeF size);
// Device pixels per point: the host's screen, else the primary screen, else 2.
qreal backingScale(const kit::LayerWindow *host);
// Whether the host is inside a shown top-level widget.
bool isInWindow(const kit::LayerWindow *host);

bool contrastIsWhite(const Value &value, const UserSettings &settings, const QDateTime &date);
std::optional<BackgroundRenderColors> galleryBackgroundOverrideSpec(
    const Value &value, const UserSettings &settings, const QDateTime &date);
void applyBackground(
    const Value &value, const Coordinator &coordinator, BackgroundLayerHostView &host, const QDateTime &date);

// The preview's render context around a call into the face: the gallery overrides and slot-highlight
// flag, then the display and the date; popped in reverse order when the scope ends.
class RenderScope
{
public:
    RenderScope(const Value &value, UserSettings &settings, const QDateTime &date);
    ~RenderScope();
    RenderScope(const RenderScope &) = delete;
    RenderScope &operator=(const RenderScope &) = delete;

private:
    UserSettings &m_settings;
    bool m_background = false;
    bool m_slotHighlight = false;
    bool m_contentColor = false;
};

// Stores the value's keys, contrast flag and refresh token in the coordinator.
void storeKeys(const Value &value, Coordinator &coordinator, const QDateTime &date);
// Sets hasPendingBuild and queues the build of the value's mode for `date`.
void enqueueBuild(const std::shared_ptr<Coordinator> &coordinator, const HostRef &host, const Value &value,
    const QDateTime &date);
void installHostCallbacks(
    const std::shared_ptr<Coordinator> &coordinator, const HostRef &host, const Value &value);

// Live mode.
void buildLive(
    const WeakCoordinator &coordinator, const HostRef &host, const Value &value, const QDateTime &date);
void installLiveFace(kit::LayerWindow &host, const std::shared_ptr<Coordinator> &coordinator,
    const Value &value, const QDateTime &date, QSizeF size);
void liveUpdate(Coordinator &coordinator, const Value &value, const QDateTime &date);
void showResizeSnapshot(
    kit::LayerWindow &host, Coordinator &coordinator, const Value &value, qreal width, qreal height);
void handleLiveResizeEnd(
    const std::shared_ptr<Coordinator> &coordinator, kit::LayerWindow &host, const Value &value);
// The first fire of a timer of `interval` seconds: the next multiple of max(interval, 1 s) since
// 1 January 2001 UTC, or `now` itself when it is one.
QDateTime alignedFirstFireDate(const QDateTime &now, double interval);

} // namespace FacePreviewDetail
