// The interaction overlay's content bounds (the face's measured content widened by its slots, and what
// is visible) and the publication of the clock's canvas frame for complication editing.
#include "editor/desktop_interaction_overlay.h"

#include "complications/complication_editing_state.h"
#include "desktop/face_preview_content_bounds_resolver.h"
#include "editor/desktop_face_geometry.h"
#include "faces/core/clock_face.h"
#include "kit/clock.h"
#include "settings/clock_text.h"
#include "settings/complication_config.h"
#include "settings/placement_clamping.h"
#include "settings/user_settings.h"

#include <cmath>

namespace {

// Works out how much of the screen the edited face fills, in normalised coordinates, and hands the
// clock's frame in points to complication editing. refreshContentBounds() has the face measured
// without and with complications, reads both results back from the geometry's cache, then widens
// them by the slot frames that runtimeSlotFrame() finds in the editing state. The first result
// becomes the content bounds and stands in for the second when that one is empty.
// publishCanvasFrame() is a separate path: it takes the frame from clockFrameInOverlay() and moves
// it by the overlay's own position.
const QRectF unitSquare(0, 0, 1, 1);

// The settings' render context for one question about a face: the display and the date, and without
// complications the suppression flag under them; popped in reverse order.
class OverlayRenderContext
{
public:
    // Pushes onto stacks owned by the settings, so the settings must outlive the context and
    // contexts must end in the reverse order of their creation, which block scope gives.
    OverlayRenderContext(UserSettings &settings, const QString &displayId, bool includesComplications)
        : m_state(settings.renderContextState())
        , m_suppresses(!includesComplications)
    {
        if (m_suppresses)
            m_state.complicationSuppressionRenderingContextStack().push(true);
        m_state.renderingDisplayContextStack().push(displayId);
        m_state.renderingDateContextStack().push(kit::Clock::current().now());
    }
    ~OverlayRenderContext()
    {
        m_state.renderingDateContextStack().pop();
        m_state.renderingDisplayContextStack().pop();
        if (m_suppresses)
            m_state.complicationSuppressionRenderingContextStack().pop();
    }
    // A copy would pop the same entries a second time when destroyed.
    OverlayRenderContext(const OverlayRenderContext &) = delete;
    OverlayRenderContext &operator=(const OverlayRenderContext &) = delete;

private:
    UserSettingsRenderContextState &m_state;
    // Remembers whether the flag was pushed, so that the destructor pops exactly what the
    // constructor pushed.
    bool m_suppresses;
};

bool isFinite(const QRectF &rect)
{
    return std::isfinite(rect.x()) && std::isfinite(rect.y()) && std::isfinite(rect.width())
        && std::isfinite(rect.height());
}

// The rectangle clamped into the unit square when finite and at least 0.0001 wide and high there.
std::optional<QRectF> usableRect(const QRectF &rect)
{
    if (!isFinite(rect))
        return std::nullopt;
    return ComplicationEditingState::sanitizedNormalizedRect(rect);
}

// False for an absent rectangle, and for a NaN width or height, since comparisons with NaN fail.
bool hasArea(const std::optional<QRectF> &rect)
{
    return rect && rect->width() > 0 && rect->height() > 0;
}

// The conditions a measurement of the face on this overlay's display and screen depends on.
FacePreviewContentBoundsResolver::MeasurementSignature measurementSignature(UserSettings &settings,
    const QString &displayId, QSizeF screenSize, const QString &faceId, bool includesComplications)
{
    const auto [widthBucket, heightBucket] = FacePreviewContentBoundsResolver::renderBuckets(
        screenSize.width(), screenSize.height(), DesktopInteractionOverlay::measurementBucketStep);
    // Without complications the revision is held at 0, so editing a complication (revision 7 to 8,
    // say) changes the key of the measurement with complications and leaves the plain one valid.
    return {
        .displayId = displayId,
        .renderWidthBucket = widthBucket,
        .renderHeightBucket = heightBucket,
        .showsSeconds = settings.showsSecondsForFace(faceId, displayId),
        .uses24HourTime = uses24HourClock(),
        .clockLanguage = rawValue(settings.clockLanguage()),
        .complicationConfigRevision = includesComplications ? settings.complicationConfigRevision() : 0,
        .includesComplications = includesComplications,
    };
}

} // namespace

QString DesktopInteractionOverlay::measurementKey(const QString &faceId, bool includesComplications) const
{
    const auto signature = measurementSignature(m_settings, m_inputs.displayId, m_inputs.screenSize, faceId, includesComplications);
    return faceId + QLatin1Char('|') + signature.cacheKey();
}

// Both measurements are requested before either is read, because the reads below take what the
// cache holds and do not measure. Without a face the content bounds are the fallback for the
// screen size.
void DesktopInteractionOverlay::refreshContentBounds()
{
    const std::shared_ptr<const ClockFace> face = editingFace();
    if (!face) {
        m_resolvedContentBounds = OverlayPlacementGeometry::fallbackContentRect(m_inputs.screenSize);
        return;
    }
    ensureContentBoundsMeasured(*face, false);
    ensureContentBoundsMeasured(*face, true);
    QRectF withoutComplications;
    {
        // The context lives in its own block so that the suppression flag is gone before the
        // reading with complications.
        const OverlayRenderContext context(m_settings, m_inputs.displayId, false);
        withoutComplications
            = m_faceGeometry.cachedFaceContentRect(*face, m_inputs.screenSize, m_inputs.displayId, false);
    }
    m_resolvedContentBounds = contentBoundsIncludingSlots(withoutComplications, *face);
    QRectF withComplications;
    {
        const OverlayRenderContext context(m_settings, m_inputs.displayId, true);
        withComplications
            = m_faceGeometry.cachedFaceContentRect(*face, m_inputs.screenSize, m_inputs.displayId, true);
    }
    // An empty reading with complications falls back to the bounds just computed, which are set by
    // now on this path.
    if (withComplications.isNull() || withComplications.isEmpty())
        withComplications = *m_resolvedContentBounds;
    m_resolvedVisualContentBounds = visualContentBounds(withComplications, *face);
}

// Stops at a cached result, then at a key already tried. New conditions, such as seconds being
// switched on, give a new key and so another attempt.
void DesktopInteractionOverlay::ensureContentBoundsMeasured(const ClockFace &face, bool includesComplications)
{
    const QString faceId = face.id();
    const auto signature = measurementSignature(m_settings, m_inputs.displayId, m_inputs.screenSize, faceId, includesComplications);
    if (FacePreviewContentBoundsResolver::cachedContentRect(faceId, signature))
        return;
    const QString key = faceId + QLatin1Char('|') + signature.cacheKey();
    if (m_attemptedMeasurementKeys.contains(key))
        return;
    // Recorded before measuring and whatever the outcome, so a face whose measurement yields
    // nothing is not measured again on every refresh.
    m_attemptedMeasurementKeys.insert(key);
    m_faceGeometry.measureFaceContentRect(
        face, m_inputs.screenSize, m_inputs.displayId, kit::Clock::current().now(), includesComplications);
}

// A live frame wins; a lingering one is used until its expiry. With expiresAt at 12.0 it counts at
// uptime 11.9 and no longer at 12.0. Nothing is returned when neither exists.
std::optional<QRectF> DesktopInteractionOverlay::runtimeSlotFrame(
    const QString &faceId, const QString &slotId) const
{
    const auto face = m_editing.runtimeVisualFramesByFaceId().constFind(faceId);
    if (face != m_editing.runtimeVisualFramesByFaceId().constEnd()) {
        const auto frame = face->constFind(slotId);
        if (frame != face->constEnd())
            return *frame;
    }
    const auto lingering = m_editing.lingeringRuntimeFramesByFaceId().constFind(faceId);
    if (lingering != m_editing.lingeringRuntimeFramesByFaceId().constEnd()) {
        const auto frame = lingering->constFind(slotId);
        if (frame != lingering->constEnd() && kit::Clock::current().uptime() < frame->expiresAt)
            return frame->visual;
    }
    return std::nullopt;
}

QRectF DesktopInteractionOverlay::contentBoundsIncludingSlots(const QRectF &base, const ClockFace &face) const
{
    const QString faceId = face.id();
    const QList<ComplicationSlot> faceSlots = face.complicationSlots(m_inputs.screenSize);
    const ComplicationConfig config = m_settings.complicationConfig(faceId, m_inputs.displayId);
    QSet<QString> activeSlotIds;
    QHash<QString, QRectF> frames;
    for (const ComplicationSlot &slot : faceSlots) {
        // A slot without an assignment counts with its default complication.
        const ComplicationType kind = config.slotAssignments.value(slot.id, slot.defaultComplication);
        if (kind != ComplicationType::none)
            activeSlotIds.insert(slot.id);
        // Collected for inactive slots too: an assignment of none rules out the slot's declared
        // frame in unionSlotFrames(), not a frame it still has at runtime.
        if (const std::optional<QRectF> frame = runtimeSlotFrame(faceId, slot.id))
            frames.insert(slot.id, *frame);
    }
    return unionSlotFrames(faceSlots, frames, activeSlotIds, base);
}

// Slots rendered inline add nothing. For the others a usable runtime frame comes first, then the
// declared frame if the slot is active; an absent set of active slots treats them all as active.
// For example, a base spanning x 0.2 to 0.8 and a slot spanning 0.7 to 0.9 unite to 0.2 to 0.9.
QRectF DesktopInteractionOverlay::unionSlotFrames(const QList<ComplicationSlot> &faceSlots,
    const QHash<QString, QRectF> &frames, const std::optional<QSet<QString>> &activeSlotIds, const QRectF &base)
{
    QRectF united = base;
    for (const ComplicationSlot &slot : faceSlots) {
        if (slot.renderedInline)
            continue;
        std::optional<QRectF> frame;
        if (const auto found = frames.constFind(slot.id); found != frames.constEnd())
            frame = usableRect(*found);
        if (!frame && (!activeSlotIds || activeSlotIds->contains(slot.id)))
            frame = usableRect(slot.normalizedFrame);
        if (frame)
            united = united.united(*frame);
    }
    const QRectF clamped = clampPlacementRect(united, base);
    // A result thinner than 0.0001 either way is replaced by the whole screen, so callers do not
    // get a degenerate rectangle.
    if (clamped.width() < 0.0001 || clamped.height() < 0.0001)
        return unitSquare;
    return clamped;
}

// Unlike unionSlotFrames(), this counts runtime frames alone: a slot with no such frame adds
// nothing even when active, and inline slots are included. The base is passed by value and grows
// as the result.
QRectF DesktopInteractionOverlay::visualContentBounds(QRectF base, const ClockFace &face) const
{
    if (base.isNull() || base.isEmpty())
        base = OverlayPlacementGeometry::fallbackContentRect(m_inputs.screenSize);
    const QString faceId = face.id();
    for (const ComplicationSlot &slot : face.complicationSlots(m_inputs.screenSize)) {
        const std::optional<QRectF> frame = runtimeSlotFrame(faceId, slot.id);
        if (!frame)
            continue;
        if (const std::optional<QRectF> usable = usableRect(*frame))
            base = base.united(*usable);
    }
    return base;
}

std::optional<QRectF> DesktopInteractionOverlay::clockFrameInOverlay() const
{
    const std::shared_ptr<const ClockFace> face = editingFace();
    if (!face)
        return std::nullopt;
    QRectF frame;
    {
        const OverlayRenderContext context(m_settings, m_inputs.displayId, false);
        frame = m_faceGeometry.faceFrame(*face, m_inputs.displayId, m_inputs.screenSize);
    }
    // Written as a negated test so that a NaN size is rejected along with zero and negative ones.
    if (!(frame.width() > 0 && frame.height() > 0))
        return std::nullopt;
    // Flips the frame from y up to y down. On a screen 1000 high, a frame at y 200 with height 300
    // has its upper edge at 500, so its top in overlay points is 1000 - 500 = 500.
    return QRectF(frame.x(), m_inputs.screenSize.height() - frame.bottom(), frame.width(), frame.height());
}

// Publishes while the editor is active on this display with a face; otherwise it returns and
// leaves the last published frame as it was.
void DesktopInteractionOverlay::publishCanvasFrame()
{
    const std::shared_ptr<const ClockFace> face = editingFace();
    if (!isOnEditedDisplay() || !m_state.isActive() || !face)
        return;
    // The frame in overlay points is the face's place in the window's content space; the overlay's own
    // frame there, once known, puts it where the overlay sits.
    const std::optional<QRectF> inOverlay = clockFrameInOverlay();
    if (!hasArea(inOverlay))
        return;
    QRectF frame = *inOverlay;
    // With the overlay at (100, 50), a clock at (200, 500) is published at (300, 550).
    if (hasArea(m_overlayFrameInGlobal))
        frame.translate(m_overlayFrameInGlobal->topLeft());
    m_editing.setRuntimeCanvasFrame(face->id(), m_inputs.displayId, true, frame);
}
