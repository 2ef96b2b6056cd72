/*
 * Works out where each face sits on its display's canvas, and measures, redraws and swaps faces.
 * Measuring renders a face off screen and caches its opaque bounds; framing combines those bounds,
 * or ones the face declares, with the stored scale and offset into a pixel-aligned frame for the
 * host view. A new measurement moves nothing until frames are applied again, so measuring has to
 * come first. Storing and looking up share one signature, so anything that alters a face's extent
 * has to be part of it.
 */
#include "desktop/wallpaper_window_controller.h"

#include "desktop/wallpaper_window_controller_p.h"
#include "facehost/background_layer_host_view.h"
#include "faces/core/clock_face.h"
#include "faces/core/face_registry.h"
#include "kit/clock.h"
#include "settings/clock_text.h"
#include "settings/placement_clamping.h"

#include <algorithm>
#include <cmath>

namespace {

const QRectF unitSquare(0, 0, 1, 1);
// What a face's own bounds and measurements grow by on each side, as unit fractions of the canvas.
constexpr double contentMargin = 0.003;
// Canvas sizes are compared in steps of this many points, so near sizes share a measurement.
constexpr double measurementBucketStep = 64;
// Faces are measured from a render no longer than this on its longer side (points).
constexpr double maximumMeasuredLength = 1440;

// `value` on the grid of `step`, halves to even (the default rounding mode).
double snapped(double value, double step)
{
    // With a step of 0.5, 10.3 becomes 10.5, while 10.25 becomes 10 because 20.5 rounds to the
    // even 20.
    return step * std::nearbyint(value / step);
}

} // namespace

// For these faces the bounds they declare win over a cached measurement; for all others the
// measurement wins.
const QSet<QString> &WallpaperWindowController::declaredBoundsFaceIds()
{
    static const QSet<QString> ids { QStringLiteral("serif-quote"), QStringLiteral("flip-type") };
    return ids;
}

// Content spanning 0.2 to 0.8 at scale 1 may shift by at most 0.2 either way. On a canvas 1000
// wide, a stored offset of 0.3 is therefore cut to 0.2 and the frame starts at x = 200.
QRectF WallpaperWindowController::faceFrame(
    const ClockFace &face, const QString &displayId, QSizeF canvasSize) const
{
    const double width = canvasSize.width();
    const double height = canvasSize.height();
    const double storedScale = m_settings.effectiveClockScale(displayId);
    const QPointF storedOffset = m_settings.effectiveClockOffset(displayId);

    // Asks for bounds without complications, the same variant measureAndReframeFaces measures, so
    // the two meet in the cache.
    const QRectF content
        = clampPlacementRect(cachedFaceContentRect(face, canvasSize, displayId, false), unitSquare);
    const double largest = placementFitScale(content, unitSquare);
    // NaN would pass through both std::max and std::min, so it is replaced first. The fit limit is
    // applied last and wins over the minimum: content that fits only below 0.3 gets that smaller
    // scale.
    const double scale = std::isnan(storedScale) ? 0.3 : std::min(std::max(storedScale, 0.3), largest);

    // The content scaled about the canvas centre must stay on the canvas.
    auto scaled = [scale](double edge) { return scale * (edge - 0.5) + 0.5; };
    // An edge at 0.2 with scale 0.5 moves to 0.35, closer to the centre at 0.5.
    const double left = scaled(content.left());
    const double right = scaled(content.right());
    const double top = scaled(content.top());
    const double bottom = scaled(content.bottom());
    // The limits let the left edge reach 0 and the right edge reach 1, but go no further.
    const double offsetX = clampPlacementValue(storedOffset.x(), -left, 1 - right);
    const double offsetY = clampPlacementValue(storedOffset.y(), -top, 1 - bottom);

    double backingScale = 0;
    if (const std::optional<kit::ScreenInfo> screen = screenForDisplayId(displayId))
        backingScale = screen->backingScale;
    // Without a usable scale for this display the first screen's value stands in, and failing that
    // 2.
    if (!(backingScale > 0)) {
        const QList<kit::ScreenInfo> screens = this->screens();
        backingScale
            = !screens.isEmpty() && screens.first().backingScale > 0 ? screens.first().backingScale : 2.0;
    }
    // The snapping step is one device pixel in points, 0.5 on a 2x screen, and never more than one
    // point.
    const double pixel = 1 / std::max(backingScale, 1.0);

    // Offsets have y down; the host view's frame has its origin at the bottom-left.
    const double frameWidth = width * scale;
    const double frameHeight = height * scale;
    const double x = (width - frameWidth) / 2 + width * offsetX;
    const double y = (height - frameHeight) / 2 - height * offsetY;
    return QRectF(
        snapped(x, pixel), snapped(y, pixel), snapped(frameWidth, pixel), snapped(frameHeight, pixel));
}

// Identifies a measurement by what it depends on. Without complications their revision is fixed at
// 0, so editing them does not make such measurements stale.
FacePreviewContentBoundsResolver::MeasurementSignature WallpaperWindowController::measurementSignature(
    const QString &faceId, QSizeF canvasSize, const std::optional<QString> &displayId,
    bool includesComplications) const
{
    const auto [widthBucket, heightBucket] = FacePreviewContentBoundsResolver::renderBuckets(
        canvasSize.width(), canvasSize.height(), measurementBucketStep);
    return {
        .displayId = displayId,
        .renderWidthBucket = widthBucket,
        .renderHeightBucket = heightBucket,
        .showsSeconds = m_settings.showsSecondsForFace(faceId, displayId),
        .uses24HourTime = uses24HourClock(),
        .clockLanguage = rawValue(m_settings.clockLanguage()),
        .complicationConfigRevision = includesComplications ? m_settings.complicationConfigRevision() : 0,
        .includesComplications = includesComplications,
    };
}

// Never renders; it picks the best bounds at hand. Usually that is the measurement, then the
// declared bounds, then the default for no bounds. Faces in declaredBoundsFaceIds swap the first
// two, and with complications included the declared bounds are not asked for.
QRectF WallpaperWindowController::cachedFaceContentRect(const ClockFace &face, QSizeF canvasSize,
    const std::optional<QString> &displayId, bool includesComplications) const
{
    const QString faceId = face.id();
    const bool declaredFirst = !includesComplications && declaredBoundsFaceIds().contains(faceId);
    const auto signature = measurementSignature(faceId, canvasSize, displayId, includesComplications);
    const std::optional<QRectF> measured
        = FacePreviewContentBoundsResolver::cachedContentRect(faceId, signature);
    if (!declaredFirst && measured)
        return *measured;
    if (!includesComplications) {
        if (const std::optional<QRectF> declared = face.contentBounds(canvasSize))
            return placementContentRect(*declared, canvasSize.width(), canvasSize.height(), contentMargin);
    }
    // Only a declared-first face that returned no bounds gets here with a measurement; the others
    // have already returned it.
    if (measured)
        return *measured;
    return placementContentRect(std::nullopt, canvasSize.width(), canvasSize.height(), contentMargin);
}

void WallpaperWindowController::measureFaceContentRect(ClockFace &face, QSizeF canvasSize,
    const std::optional<QString> &displayId, const QDateTime &date, bool includesComplications)
{
    const QString faceId = face.id();
    const auto signature = measurementSignature(faceId, canvasSize, displayId, includesComplications);
    // One render per signature is enough, so repeated calls cost only a lookup.
    if (FacePreviewContentBoundsResolver::cachedContentRect(faceId, signature))
        return;
    const double width = canvasSize.width();
    const double height = canvasSize.height();
    if (!(width > 0 && height > 0))
        return;
    QSizeF renderSize = canvasSize;
    const double longer = std::max(width, height);
    // A canvas of 2880 by 1800 is rendered at 1440 by 900. Measurements that include complications
    // keep the full canvas size.
    if (!includesComplications && longer > maximumMeasuredLength) {
        renderSize = QSizeF(std::max(std::floor(width * maximumMeasuredLength / longer), 1.0),
            std::max(std::floor(height * maximumMeasuredLength / longer), 1.0));
    }

    // A fresh instance, so the face shown on the desktop keeps its layers.
    const std::unique_ptr<ClockFace> temporary = m_registry.makeFace(faceId);
    ClockFace &rendered = temporary ? *temporary : face;
    std::optional<QRectF> result;
    {
        const DesktopRenderContext context(m_settings, displayId, date, !includesComplications);
        const QImage image = rendered.snapshotImage(renderSize.width(), renderSize.height(), 1.0);
        if (!image.isNull()) {
            // The same image is scanned with a low and a high threshold, giving the extent of
            // everything visible and that of the solid parts.
            const auto faint = FacePreviewContentBoundsResolver::opaqueBoundsOfImage(image, 8);
            const auto strong = FacePreviewContentBoundsResolver::opaqueBoundsOfImage(image, 110);
            // Bounds of 0.99 by 0.99 give way to the strong ones if there are any, but 0.99 by 0.5
            // stays, since both sides must reach 0.985.
            result = faint;
            // A faint backdrop over the whole canvas yields to the strongly opaque part.
            if (!faint || (faint->width() >= 0.985 && faint->height() >= 0.985 && strong))
                result = strong;
        }
    }
    rendered.setActive(false);
    // An empty image or one without opaque parts stores nothing, so the next call renders again.
    if (result) {
        // The signature comes from the canvas size, not the reduced render size, so later lookups
        // by canvas size find this entry.
        FacePreviewContentBoundsResolver::storeContentRect(
            placementContentRect(*result, width, height, contentMargin), faceId, signature);
    }
}

// Returns the displays whose host view refused the new frame; the caller decides what to do about
// them. Displays that are disabled or have no state are skipped and not reported.
QSet<QString> WallpaperWindowController::applyFaceFrames(
    const QSet<QString> &displayIds, const QDateTime &date)
{
    QSet<QString> rejected;
    for (const QString &displayId : displayIds) {
        const auto found = m_displayStates.find(displayId);
        if (found == m_displayStates.end() || !isDisplayEnabled(displayId))
            continue;
        const DisplayWindowState &state = found->second;
        QRectF frame;
        {
            const DesktopRenderContext context(m_settings, displayId, date);
            frame = faceFrame(*state.face, displayId, state.layerSize);
        }
        if (!state.hostView->setFaceFrame(frame))
            rejected.insert(displayId);
    }
    return rejected;
}

// Occluded displays are left out; handleDisplayOcclusionChange updates their faces when they come
// back into view.
void WallpaperWindowController::redrawFaces(const QSet<QString> &displayIds, const QDateTime &date)
{
    for (const QString &displayId : displayIds) {
        const auto found = m_displayStates.find(displayId);
        if (found == m_displayStates.end() || !isDisplayEnabled(displayId)
            || isDisplayOccludedForDrawing(displayId))
            continue;
        const DesktopRenderContext context(m_settings, displayId, date);
        found->second.face->update(date);
    }
}

// Swaps faces without touching backgrounds. Unlike rebuildDisplay, it does not reconcile when a
// face cannot be made: that display keeps its old one.
void WallpaperWindowController::replaceFaces(const QSet<QString> &displayIds, const QDateTime &date)
{
    for (const QString &displayId : displayIds) {
        const auto found = m_displayStates.find(displayId);
        if (found == m_displayStates.end())
            continue;
        const std::shared_ptr<ClockFace> face = makeFace(m_settings.faceIdForDisplay(displayId));
        if (!face)
            continue;
        DisplayWindowState &state = found->second;
        // The order matters: the old face gives up its content before the new one is installed,
        // and the table entry changes only after that.
        state.face->setActive(false);
        state.hostView->removeFaceContent();
        installFace(*state.hostView, *face, displayId, date, state.layerSize);
        state.hostView->clearFaceShadow();
        state.face = face;
        face->setActive(true);
        {
            const DesktopRenderContext context(m_settings, displayId, date);
            face->update(date);
        }
        // Comes after the table entry has changed, because the profile is worked out from the face
        // stored there.
        refreshContrastProfiles({ displayId }, date, true);
    }
    refreshVisualSnapshots(displayIds);
}

// Measures first, then frames, because faceFrame reads the cache that measuring fills.
void WallpaperWindowController::measureAndReframeFaces(const DisplayStates &states, const QDateTime &date)
{
    QSet<QString> displayIds;
    for (const auto &[displayId, state] : states) {
        measureFaceContentRect(*state.face, state.layerSize, displayId, date, false);
        displayIds.insert(displayId);
    }
    // The time is read again after the renders, so frames and profiles do not use the older
    // `date`.
    const QDateTime now = kit::Clock::current().now();
    // Frames are looked up by id in the controller's own table, not in `states`, so a display no
    // longer there is skipped.
    const QSet<QString> rejected = applyFaceFrames(displayIds, now);
    refreshContrastProfiles(displayIds, now, true);
    if (!rejected.isEmpty()) {
        // Added to the displays already waiting, so an earlier request is not lost when the
        // rebuild is scheduled.
        m_pendingDebouncedRebuildDisplayIds.unite(rejected);
        scheduleDebouncedRebuild();
    }
}
