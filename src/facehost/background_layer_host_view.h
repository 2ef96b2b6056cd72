#pragma once

#include "kit/views/view.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;
class WallpaperPreviewImageCache;

namespace kit {
class GradientLayer;
class Layer;
} // namespace kit

// The view that shows a clock face over its background: the content view of every desktop window, the
// gallery's face previews and the screen-saver module's view.
//
// Layer tree (bottom to top) under the view's own layer, which masks to its bounds:
//   backgroundContainerLayer (masks to bounds) > gradientLayer "tovira.background.gradient"
//   faceLayerContainer "tovira.face.container"   the root layer of a layer-based face
//   resizeSnapshotLayer "tovira.face.resizeSnapshot"   hidden except during a resize snapshot
// A view-based face is instead the only subview. Layers are y-up, so gradient unit points run from the
// bottom-left (0, 0) to the top-right (1, 1): angle 90 runs from the bottom edge to the top.
//
// Layer changes that are not meant to animate run with actions disabled; animated background changes
// use ease-in-ease-out over 0.12 s (solid colour), 1.0 s (gradient) or 2.0 s (gradient colours).
// Removed face views and layers leave at once but are torn down on a later main-queue turn.
//
// Every live host view is in a process-wide registry that does not own it (see releaseHostViews()).
// Main thread only.
class BackgroundLayerHostView : public kit::View
{
public:
    explicit BackgroundLayerHostView(const QRectF &frame = {});
    ~BackgroundLayerHostView() override;

    // The layers of the tree; other types read them (burn-in protection offsets the face container, the
    // screen saver removes the drift from the gradient layer).
    const std::shared_ptr<kit::Layer> &backgroundContainerLayer() const { return m_backgroundContainerLayer; }
    const std::shared_ptr<kit::GradientLayer> &gradientLayer() const { return m_gradientLayer; }
    const std::shared_ptr<kit::Layer> &faceLayerContainer() const { return m_faceLayerContainer; }
    const std::shared_ptr<kit::Layer> &resizeSnapshotLayer() const { return m_resizeSnapshotLayer; }

    // Called from layout() with the new bounds size (points) when it differs from the last one reported.
    std::function<void(QSizeF)> onBoundsSizeDidChange;
    // Called when a live resize of the host's window has ended.
    std::function<void()> onLiveResizeDidEnd;

    QSizeF lastReportedBoundsSize() const { return m_lastReportedBoundsSize; }
    bool isFaceShadowEnabled() const { return m_isFaceShadowEnabled; }
    std::optional<QColor> faceShadowColor() const { return m_faceShadowColor; }
    quint64 wallpaperRequestGeneration() const { return m_wallpaperRequestGeneration; }
    std::optional<QString> pendingWallpaperKey() const { return m_pendingWallpaperKey; }
    std::optional<QString> displayedWallpaperKey() const { return m_displayedWallpaperKey; }
    bool isShowingWallpaperFallback() const { return m_isShowingWallpaperFallback; }
    std::optional<QRectF> lastRequestedFaceFrame() const { return m_lastRequestedFaceFrame; }

    void layout() override;
    // The host itself wherever its frame holds the point; a face's views never take events.
    kit::View *hitTest(QPointF point) override;

    // --- Face content ---
    // Takes the face out in either form at once; its views and layers are torn down on a later turn.
    void removeFaceContent();
    // Removes any face content, then adds `faceLayer` to the face container; its frame is the caller's.
    void installFaceLayer(std::shared_ptr<kit::Layer> faceLayer);
    // Places the one hosted face (one subview and no face layer, or one face layer and no subview) at
    // `rect` (the host's coordinates, points); false when the host holds anything else. The rect is
    // recorded either way.
    bool setFaceFrame(const QRectF &rect);
    // The rect last given to setFaceFrame() unless null or empty, else the frame of the one hosted face;
    // none otherwise.
    std::optional<QRectF> faceContentFrame() const;
    // Freezes the face (the first subview, else the face container) as a bitmap of `scale` pixels per
    // point shown in its place; false, changing nothing, when there is no face to draw or no pixels.
    bool beginResizeSnapshot(qreal scale);
    // Shows the live face again; harmless without a snapshot.
    void endResizeSnapshot();
    // Takes any shadow off the face.
    void clearFaceShadow();

    // --- Background ---
    // One colour, over 0.12 s when animated.
    void applySolidColor(const QColor &color, bool animated);
    // A linear gradient through `colors` at `angleDegrees` (0 runs left to right, 90 bottom to top), over
    // 1.0 s when animated. Fewer than two colours change nothing.
    void applyGradient(const QList<QColor> &colors, int angleDegrees, bool animated);
    // Sets the colours and drifts the gradient's end points for ever (24 s each way, under the keys
    // "startShift" and "endShift"; calling again replaces the drift). The drift keeps the window drawing
    // at the display's rate, so only the screen saver starts it. Fewer than two colours change nothing.
    void startGradientDrift(const QList<QColor> &colors);
    // The gradient's colours over 2.0 s; nothing else changes. Fewer than two colours change nothing.
    void animateGradientColors(const QList<QColor> &colors);

    // Shows the desktop wallpaper of `displayId` (none: the main screen's) as the background, decoded by
    // `cache` (null: WallpaperPreviewImageCache::shared()) at the host's size, capped at `maxPixelSize`
    // pixels when given. Until the image arrives, and when there is none, the neutral fallback (white
    // 0.15) shows unless an image is shown already. A background colour or gradient applied meanwhile, or
    // a later request, wins over an image still on its way; a host that left its window drops it.
    void showWallpaperPreview(const std::optional<QString> &displayId, std::optional<double> maxPixelSize,
        WallpaperPreviewImageCache *cache = nullptr);
    // The neutral colour behind a wallpaper preview that is not there (yet).
    static const QColor &wallpaperFallbackColor();

    // Releases the content of every live host view shown in `window` (a top-level widget): the size
    // callback, any pending wallpaper request, the face, and the gradient's colours and animations.
    static void releaseHostViews(QWidget *window);
    // The live host views, in order of creation.
    static QList<BackgroundLayerHostView *> liveHostViews();

protected:
    void viewDidEndLiveResize() override;

private:
    void cancelWallpaperPreview();
    void showWallpaperImage(const QString &key, const QImage &image);
    void showWallpaperFallback();
    bool gradientHasContents() const;
    QImage renderFaceSnapshot(qreal scale) const;

    std::shared_ptr<kit::Layer> m_backgroundContainerLayer;
    std::shared_ptr<kit::GradientLayer> m_gradientLayer;
    std::shared_ptr<kit::Layer> m_faceLayerContainer;
    std::shared_ptr<kit::Layer> m_resizeSnapshotLayer;
    QSizeF m_lastReportedBoundsSize;
    bool m_isFaceShadowEnabled = false;
    std::optional<QColor> m_faceShadowColor;
    quint64 m_wallpaperRequestGeneration = 0;
    std::optional<QString> m_pendingWallpaperKey;
    std::optional<QString> m_displayedWallpaperKey;
    bool m_isShowingWallpaperFallback = false;
    std::optional<QRectF> m_lastRequestedFaceFrame;
    // Wallpaper completions hold this weakly.
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};
