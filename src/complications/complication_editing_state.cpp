/*
 * Keeps, per face and slot, where each complication sits on the face canvas, so that reports in
 * two coordinate spaces can be read back as fractions of the canvas. Layer reports arrive for a
 * whole face and are normalised on arrival. View reports arrive slot by slot in global
 * coordinates, are stored as given, and are normalised again whenever a slot or the canvas frame
 * changes, in whichever order those come. A slot that is removed hands its last normalised frames
 * to a short-lived lingering store, which the readers consult after the current frames and which a
 * delayed main-queue item empties. Writers change the maps first and then bump a revision counter,
 * and every published value is forwarded into one change signal.
 */
#include "complications/complication_editing_state.h"

#include "kit/clock.h"
#include "kit/main_queue.h"
#include "settings/color_functions.h"

#include <algorithm>
#include <cmath>

namespace {

// Below this a normalised or measured side counts as collapsed.
constexpr qreal minimumLength = 0.0001;
// Date slots are highlighted this much wider on each side: their text sits tight in its frame.
constexpr qreal dateHighlightOutset = 4;

// A rectangle's edges, whatever the sign of its width and height.
struct Edges
{
    qreal minX, minY, maxX, maxY;

    explicit Edges(const QRectF &rect)
        : minX(std::min(rect.left(), rect.left() + rect.width()))
        , minY(std::min(rect.top(), rect.top() + rect.height()))
        , maxX(std::max(rect.left(), rect.left() + rect.width()))
        , maxY(std::max(rect.top(), rect.top() + rect.height()))
    {
    }

    bool isFinite() const
    {
        // A NaN width does not show up here: std::min and std::max then both return the left edge,
        // so the rectangle reads as finite with zero width. The minimum-length tests are what
        // reject it.
        return std::isfinite(minX) && std::isfinite(minY) && std::isfinite(maxX) && std::isfinite(maxY);
    }
    qreal width() const { return maxX - minX; }
    qreal height() const { return maxY - minY; }
};

// Works on edges, so a rectangle with width -40 counts as 40 wide and is usable.
bool isUsable(const QRectF &rect)
{
    const Edges edges(rect);
    return edges.isFinite() && edges.width() >= minimumLength && edges.height() >= minimumLength;
}

// `frame` in fractions of `canvas` (both in the same y-down space).
QRectF normalizedIn(const QRectF &frame, const QRectF &canvas)
{
    // Divides by the canvas size, so the canvas must have passed isUsable() first. A frame at
    // (200, 100) sized 100 × 50 on a canvas at (100, 50) sized 400 × 200 becomes (0.25, 0.25,
    // 0.25, 0.25).
    const Edges f(frame);
    const Edges c(canvas);
    return QRectF((f.minX - c.minX) / c.width(), (f.minY - c.minY) / c.height(), f.width() / c.width(),
        f.height() / c.height());
}

// A frame of a face's root layer (origin bottom-left, y up) in fractions of the canvas, y down.
QRectF normalizedFromLayer(const QRectF &frame, qreal width, qreal height)
{
    // With y up, the frame's top edge is its largest y, so the flipped origin comes from maxY. On
    // a canvas 200 high, a frame spanning y 20 to 50 starts at (200 - 50) / 200 = 0.75 and is 0.15
    // high.
    const Edges f(frame);
    return QRectF(f.minX / width, (height - f.maxY) / height, f.width() / width, f.height() / height);
}

QRectF scaled(const QRectF &rect, qreal sx, qreal sy)
{
    return QRectF(rect.x() * sx, rect.y() * sy, rect.width() * sx, rect.height() * sy);
}

// A type that is not listed falls to the default and gets no widened highlight, so a new date type
// has to be added here by hand.
bool isDateKind(ComplicationType type)
{
    switch (type) {
    case ComplicationType::dateShort:
    case ComplicationType::dateFull:
    case ComplicationType::weekday:
    case ComplicationType::dateCompact:
    case ComplicationType::weekNumber:
    case ComplicationType::dateWeekdayDay:
    case ComplicationType::dateDayNumber:
    case ComplicationType::dateNumericShort:
    case ComplicationType::dateNumericFull:
        return true;
    default:
        return false;
    }
}

QRectF integralRect(const QRectF &rect)
{
    const Edges e(rect);
    const qreal x = std::floor(e.minX);
    const qreal y = std::floor(e.minY);
    return QRectF(x, y, std::ceil(e.maxX) - x, std::ceil(e.maxY) - y);
}

QColor inSrgb(const QColor &color)
{
    return srgbColor(color).value_or(color);
}

// Removes `slotId` from the face's inner map, and the face entry when that empties it.
template <typename Map> void removeSlot(Map &map, const QString &faceId, const QString &slotId)
{
    const auto face = map.find(faceId);
    if (face == map.end())
        return;
    face->remove(slotId);
    if (face->isEmpty())
        map.erase(face);
}

// Takes the inner map by value so that callers can move a freshly built one in. An empty result
// removes the face's entry instead of storing an empty map.
template <typename Inner> void storeOrRemove(QHash<QString, Inner> &map, const QString &faceId, Inner inner)
{
    if (inner.isEmpty())
        map.remove(faceId);
    else
        map.insert(faceId, std::move(inner));
}

} // namespace

// The instance is allocated and never deleted, so its destructor does not run at exit, when other
// statics it relies on may already be gone.
ComplicationEditingState &ComplicationEditingState::shared()
{
    static ComplicationEditingState *const state = new ComplicationEditingState;
    return *state;
}

// m_self owns a pointer to this object, not the object itself. Expiry items hold it weakly, so
// their lock() fails once the destructor has released it.
ComplicationEditingState::ComplicationEditingState()
    : m_self(std::make_shared<ComplicationEditingState *>(this))
{
    // A generic lambda, because the published values have different types; the new value is
    // ignored and just the fact of a change is passed on. A published value added to the class is
    // heard by subscribeToChanges() only if it is forwarded here too.
    const auto forward = [this](auto &published) {
        m_forwarding.push_back(published.subscribe([this](const auto &) { notifyChange(); }));
    };
    forward(m_isEditing);
    forward(m_faceId);
    forward(m_activeDisplayId);
    forward(m_selectedSlotId);
    forward(m_hoveredSlotId);
    forward(m_highlightPaletteRevision);
    forward(m_runtimeGeometryRevision);
}

// Cancels the pending expiries first, then drops m_self, so that an item which still runs finds
// nothing to call.
ComplicationEditingState::~ComplicationEditingState()
{
    discardLingeringFrames(std::nullopt);
    m_self.reset();
}

// The callback runs before the change is stored, so it still reads the old value; listeners that
// need the new one have to read it later.
kit::Subscription ComplicationEditingState::subscribeToChanges(std::function<void()> callback)
{
    return m_objectWillChange.subscribe([callback = std::move(callback)](quint64) { callback(); });
}

// The number carries no meaning of its own; setting it is what wakes the subscribers. It is
// unsigned, so overflow wraps harmlessly.
void ComplicationEditingState::notifyChange()
{
    m_objectWillChange.set(m_objectWillChange.get() + 1);
}

// The signal goes out before the handler is replaced, in the same order as for the published
// values, so a listener reading slotTapHandler() in its callback still gets the previous one.
void ComplicationEditingState::setSlotTapHandler(SlotTapHandler handler)
{
    // Slot borders choose between reporting and drawing by the handler's presence.
    notifyChange();
    m_slotTapHandler = std::move(handler);
}

// ---- Highlight colour ---------------------------------------------------------------------------------

void ComplicationEditingState::setHighlightStrokeColor(const QString &faceId, const QColor &color)
{
    const QColor converted = inSrgb(color);
    // The comparison is with the stored colour, not with the last one offered, so a run of tiny
    // steps is still taken up once their sum passes the tolerance. One step of an 8-bit channel is
    // about 0.0039, well above 0.0001.
    const auto stored = m_highlightStrokeColorByFaceId.constFind(faceId);
    if (stored != m_highlightStrokeColorByFaceId.constEnd() && colorsNearlyEqual(*stored, converted, 0.0001))
        return;
    m_highlightStrokeColorByFaceId.insert(faceId, converted);
    bumpPaletteRevision();
}

void ComplicationEditingState::clearHighlightStrokeColor(const std::optional<QString> &faceId)
{
    // Each branch bumps the revision once at most, and not at all when there was nothing to
    // remove.
    if (faceId) {
        if (m_highlightStrokeColorByFaceId.remove(*faceId) > 0)
            bumpPaletteRevision();
        return;
    }
    if (m_highlightStrokeColorByFaceId.isEmpty())
        return;
    m_highlightStrokeColorByFaceId.clear();
    bumpPaletteRevision();
}

// Both colours are converted first, so the same colour given in two colour spaces compares equal.
// Alpha counts like the other components.
bool ComplicationEditingState::colorsNearlyEqual(const QColor &a, const QColor &b, double tolerance)
{
    const QColor x = inSrgb(a);
    const QColor y = inSrgb(b);
    return std::abs(x.redF() - y.redF()) <= tolerance && std::abs(x.greenF() - y.greenF()) <= tolerance
        && std::abs(x.blueF() - y.blueF()) <= tolerance && std::abs(x.alphaF() - y.alphaF()) <= tolerance;
}

void ComplicationEditingState::bumpPaletteRevision()
{
    m_highlightPaletteRevision.set(m_highlightPaletteRevision.get() + 1);
}

// Callers change the frame maps before calling this. Subscribers are notified ahead of the new
// revision being stored, and they already find the new frames in the maps.
void ComplicationEditingState::bumpGeometryRevision()
{
    m_runtimeGeometryRevision.set(m_runtimeGeometryRevision.get() + 1);
}

// ---- Geometry writers -----------------------------------------------------------------------------------

bool ComplicationEditingState::acceptsRuntimeGeometry(
    const QString &faceId, const std::optional<QString> &displayId, bool accept) const
{
    if (!accept || !m_isEditing.get() || m_faceId.get() != faceId)
        return false;
    const std::optional<QString> &active = m_activeDisplayId.get();
    // Without an active display any report passes, even one that names no display. With one set, a
    // report without a display is refused.
    return !active || (displayId && *displayId == *active);
}

void ComplicationEditingState::setRuntimeCanvasFrame(
    const QString &faceId, const std::optional<QString> &displayId, bool accept, const QRectF &canvasFrame)
{
    if (!acceptsRuntimeGeometry(faceId, displayId, accept))
        return;
    // A canvas reported before any slot has no source yet; it is just stored, and the first
    // setViewSlotFrames() call uses it. Layer frames are normalised against the size passed with
    // them, so this canvas does not affect them.
    const auto source = m_sources.constFind(faceId);
    const bool isView = source != m_sources.constEnd() && *source == RuntimeGeometrySource::view;
    if (isUsable(canvasFrame)) {
        m_canvasFrames.insert(faceId, canvasFrame);
        if (isView)
            rebuildViewSlotFrames(faceId);
    } else {
        // An unusable canvas also drops the global slot frames of a view-drawn face, so a later
        // usable canvas does not bring the slots back; each has to report again.
        m_canvasFrames.remove(faceId);
        if (isView) {
            m_viewVisualFrames.remove(faceId);
            m_viewHitFrames.remove(faceId);
            m_visualFrames.remove(faceId);
            m_hitFrames.remove(faceId);
        }
    }
    bumpGeometryRevision();
}

void ComplicationEditingState::setLayerSlotFrames(const QString &faceId, const FrameBySlotId &frames,
    const std::optional<QString> &displayId, bool accept, qreal canvasWidth, qreal canvasHeight,
    qreal hitInset)
{
    if (!acceptsRuntimeGeometry(faceId, displayId, accept))
        return;
    // A layer report describes the whole face, so it replaces everything the view renderer left,
    // including lingering frames: a slot absent from `frames` disappears at once.
    m_sources.insert(faceId, RuntimeGeometrySource::layer);
    m_viewVisualFrames.remove(faceId);
    m_viewHitFrames.remove(faceId);
    discardLingeringFrames(faceId);

    // A face not laid out yet keeps its (empty) entries: the overlay tells "measured nothing" from
    // "never reported".
    if (!(canvasWidth > 0) || !(canvasHeight > 0)) {
        // The negated comparisons send a NaN size here along with zero and negative ones, before
        // anything is divided by it.
        m_visualFrames.insert(faceId, {});
        m_hitFrames.insert(faceId, {});
        return;
    }

    FrameBySlotId visuals;
    FrameBySlotId hits;
    for (auto it = frames.constBegin(); it != frames.constEnd(); ++it) {
        if (!Edges(*it).isFinite())
            continue;
        const std::optional<QRectF> visual
            = sanitizedNormalizedRect(normalizedFromLayer(*it, canvasWidth, canvasHeight));
        // A slot without a usable visual frame gets no hit frame either, so nothing invisible can
        // be hit.
        if (!visual)
            continue;
        visuals.insert(it.key(), *visual);
        // The inset is applied in points before normalising, which keeps it equal on both axes
        // whatever the canvas shape. With an inset of 6, a 20 × 20 slot at (10, 10) becomes 32 ×
        // 32 at (4, 4); whatever passes the canvas edge is clipped.
        const QRectF grown = it->adjusted(-hitInset, -hitInset, hitInset, hitInset);
        if (const auto hit = sanitizedNormalizedRect(normalizedFromLayer(grown, canvasWidth, canvasHeight)))
            hits.insert(it.key(), *hit);
    }
    // An empty result removes the entry here, so an entry with an empty map comes only from the
    // branch for a canvas that is not laid out.
    storeOrRemove(m_visualFrames, faceId, std::move(visuals));
    storeOrRemove(m_hitFrames, faceId, std::move(hits));
    bumpGeometryRevision();
}

// The slot is reporting again, so its lingering frame and pending expiry are dropped. The rebuild
// then replaces the normalised frames of the whole face, which also clears any left from an
// earlier layer report.
void ComplicationEditingState::setViewSlotFrames(
    const QString &faceId, const QString &slotId, const QRectF &visual, const QRectF &hit)
{
    m_sources.insert(faceId, RuntimeGeometrySource::view);
    m_viewVisualFrames[faceId].insert(slotId, visual);
    m_viewHitFrames[faceId].insert(slotId, isUsable(hit) ? hit : visual);
    removeLingeringFrame(faceId, slotId);
    rebuildViewSlotFrames(faceId);
    bumpGeometryRevision();
}

// Recomputes the whole face from the stored global frames and leaves the revision to its callers,
// so that one report gives one bump.
void ComplicationEditingState::rebuildViewSlotFrames(const QString &faceId)
{
    const auto source = m_sources.constFind(faceId);
    if (source == m_sources.constEnd() || *source != RuntimeGeometrySource::view)
        return;
    const auto clearNormalized = [&] {
        m_visualFrames.remove(faceId);
        m_hitFrames.remove(faceId);
    };
    const auto canvasEntry = m_canvasFrames.constFind(faceId);
    if (canvasEntry == m_canvasFrames.constEnd() || !isUsable(*canvasEntry)) {
        // The global frames are kept, so the slots get their normalised frames as soon as a usable
        // canvas is reported.
        clearNormalized();
        return;
    }
    const QRectF canvas = *canvasEntry;
    const FrameBySlotId globalVisuals = m_viewVisualFrames.value(faceId);
    const FrameBySlotId globalHits = m_viewHitFrames.value(faceId);
    if (globalVisuals.isEmpty() && globalHits.isEmpty()) {
        clearNormalized();
        return;
    }

    const Edges c(canvas);
    const qreal cw = c.width();
    const qreal ch = c.height();
    // Collects the slots of both maps without duplicates. A slot taken from the hit map alone has
    // no visual frame, which is why dereferencing globalHit below is valid in that case.
    QStringList slotIds = globalVisuals.keys();
    for (auto it = globalHits.constBegin(); it != globalHits.constEnd(); ++it)
        if (!globalVisuals.contains(it.key()))
            slotIds.append(it.key());

    FrameBySlotId visuals;
    FrameBySlotId hits;
    for (const QString &slotId : slotIds) {
        const std::optional<QRectF> globalHit
            = globalHits.contains(slotId) ? std::optional(globalHits.value(slotId)) : std::nullopt;
        const QRectF measured = globalVisuals.contains(slotId) ? globalVisuals.value(slotId) : *globalHit;
        if (!isUsable(measured))
            continue;
        const std::optional<QRectF> visual = sanitizedNormalizedRect(normalizedIn(measured, canvas));
        if (!visual)
            continue;
        visuals.insert(slotId, *visual);

        std::optional<QRectF> hit;
        // Preferred route: the reported hit frame, grown to the minimum size. On a 400 × 200
        // canvas with its origin at (0, 0), a 20 × 20 hit frame at (100, 50) has its centre at
        // (110, 60), grows to 32 × 32 at (94, 44) and is stored as (0.235, 0.22, 0.08, 0.16).
        if (globalHit && isUsable(*globalHit)) {
            if (const auto normalized = sanitizedNormalizedRect(normalizedIn(*globalHit, canvas)))
                hit = expandedNormalizedRect(*normalized, cw, ch, minimumHitLength, minimumHitLength)
                          .value_or(*normalized);
        }
        // Reached when the hit frame is unusable or lies outside the canvas. The visual frame is
        // grown instead, so every slot with a visual frame also ends up with a hit frame.
        if (!hit) {
            const auto grown = expandedRect(
                scaled(*visual, cw, ch), minimumHitLength, minimumHitLength, QRectF(0, 0, cw, ch));
            const auto back = grown ? sanitizedNormalizedRect(scaled(*grown, 1 / cw, 1 / ch)) : std::nullopt;
            hit = back.value_or(*visual);
        }
        hits.insert(slotId, *hit);
    }
    storeOrRemove(m_visualFrames, faceId, std::move(visuals));
    storeOrRemove(m_hitFrames, faceId, std::move(hits));
}

void ComplicationEditingState::removeRuntimeSlotFrame(const QString &faceId, const QString &slotId)
{
    const auto lookUp = [&](const FramesByFaceId &map) -> std::optional<QRectF> {
        const auto face = map.constFind(faceId);
        if (face == map.constEnd() || !face->contains(slotId))
            return std::nullopt;
        return face->value(slotId);
    };
    // The normalised frames have to be read before the removal below erases them, because they are
    // what lingers.
    const std::optional<QRectF> visual = lookUp(m_visualFrames);
    const std::optional<QRectF> hit = lookUp(m_hitFrames);

    const auto source = m_sources.constFind(faceId);
    if (source != m_sources.constEnd() && *source == RuntimeGeometrySource::view) {
        // For a view-drawn face the global frames are the source and the normalised ones are
        // derived. Removing only the derived ones would let the next rebuild bring the slot back.
        removeSlot(m_viewVisualFrames, faceId, slotId);
        removeSlot(m_viewHitFrames, faceId, slotId);
        rebuildViewSlotFrames(faceId);
    } else {
        removeSlot(m_visualFrames, faceId, slotId);
        removeSlot(m_hitFrames, faceId, slotId);
    }

    // Nothing current to keep. Removing the same slot twice in a row therefore ends its lingering
    // on the second call.
    if (!visual) {
        removeLingeringFrame(faceId, slotId);
    } else {
        // The deadline also serves as the identity of this lingering frame: the expiry item
        // carries the same number and acts only on a frame that still has it.
        const double expiresAt = kit::Clock::current().uptime() + lingeringFrameSeconds;
        m_lingeringFrames[faceId].insert(slotId, { *visual, hit.value_or(*visual), expiresAt });
        scheduleLingeringFrameExpiry(faceId, slotId, expiresAt);
    }
    bumpGeometryRevision();
}

void ComplicationEditingState::clearRuntimeGeometry(const std::optional<QString> &faceId)
{
    if (faceId) {
        const QString &face = *faceId;
        // Checked before the removals, so that clearing a face with nothing recorded does not make
        // the overlay refresh. A recorded source alone is enough to count.
        const bool had = m_visualFrames.contains(face) || m_hitFrames.contains(face)
            || m_canvasFrames.contains(face) || m_viewVisualFrames.contains(face)
            || m_viewHitFrames.contains(face) || m_sources.contains(face);
        m_visualFrames.remove(face);
        m_hitFrames.remove(face);
        m_canvasFrames.remove(face);
        m_viewVisualFrames.remove(face);
        m_viewHitFrames.remove(face);
        m_sources.remove(face);
        if (had)
            bumpGeometryRevision();
        return;
    }
    const bool had = !m_visualFrames.isEmpty() || !m_hitFrames.isEmpty() || !m_canvasFrames.isEmpty()
        || !m_viewVisualFrames.isEmpty() || !m_viewHitFrames.isEmpty() || !m_sources.isEmpty();
    m_visualFrames.clear();
    m_hitFrames.clear();
    m_canvasFrames.clear();
    m_viewVisualFrames.clear();
    m_viewHitFrames.clear();
    m_sources.clear();
    if (had)
        bumpGeometryRevision();
}

// ---- Lingering frames -------------------------------------------------------------------------------------

void ComplicationEditingState::scheduleLingeringFrameExpiry(
    const QString &faceId, const QString &slotId, double expiresAt)
{
    // Cancelling the earlier item keeps at most one pending expiry per slot.
    cancelLingeringFrameExpiry(faceId, slotId);
    const kit::WorkItem item([self = std::weak_ptr(m_self), faceId, slotId, expiresAt] {
        if (const auto state = self.lock())
            (*state)->expireLingeringFrame(faceId, slotId, expiresAt);
    });
    m_lingeringExpiries[faceId].insert(slotId, item);
    kit::MainQueue::asyncAfter(lingeringFrameSeconds, item);
}

void ComplicationEditingState::expireLingeringFrame(
    const QString &faceId, const QString &slotId, double expiresAt)
{
    // Exact comparison of the doubles is sound because both are copies of one computed value. If
    // the slot lingered again in the meantime, its deadline differs and the newer frame stays.
    const auto face = m_lingeringFrames.constFind(faceId);
    if (face != m_lingeringFrames.constEnd() && face->contains(slotId)
        && face->value(slotId).expiresAt == expiresAt && kit::Clock::current().uptime() >= expiresAt) {
        removeSlot(m_lingeringFrames, faceId, slotId);
        bumpGeometryRevision();
    }
    // Runs whether or not a frame was removed, so that a finished item no longer counts as
    // pending.
    cancelLingeringFrameExpiry(faceId, slotId);
}

void ComplicationEditingState::cancelLingeringFrameExpiry(const QString &faceId, const QString &slotId)
{
    const auto face = m_lingeringExpiries.find(faceId);
    // The check is needed because value() on a missing key would hand back a default-made item.
    if (face == m_lingeringExpiries.end() || !face->contains(slotId))
        return;
    face->value(slotId).cancel();
    removeSlot(m_lingeringExpiries, faceId, slotId);
}

// Does not bump the revision; the callers do that once after all their changes.
void ComplicationEditingState::removeLingeringFrame(const QString &faceId, const QString &slotId)
{
    cancelLingeringFrameExpiry(faceId, slotId);
    removeSlot(m_lingeringFrames, faceId, slotId);
}

void ComplicationEditingState::discardLingeringFrames(const std::optional<QString> &faceId)
{
    const auto cancelAll = [](const QHash<QString, kit::WorkItem> &items) {
        for (const kit::WorkItem &item : items)
            item.cancel();
    };
    if (faceId) {
        // value() gives an empty map for an unknown face, so no lookup check is needed.
        cancelAll(m_lingeringExpiries.value(*faceId));
        m_lingeringExpiries.remove(*faceId);
        m_lingeringFrames.remove(*faceId);
        return;
    }
    // as_const keeps the loop from detaching the shared hash, which would copy it.
    for (const auto &items : std::as_const(m_lingeringExpiries))
        cancelAll(items);
    m_lingeringExpiries.clear();
    m_lingeringFrames.clear();
}

int ComplicationEditingState::pendingLingeringExpiryCount(const QString &faceId) const
{
    return int(m_lingeringExpiries.value(faceId).size());
}

// ---- Readers ----------------------------------------------------------------------------------------------

std::optional<QRectF> ComplicationEditingState::lingeringMember(
    const QString &faceId, const QString &slotId, QRectF LingeringRuntimeFrame::*member) const
{
    const auto face = m_lingeringFrames.constFind(faceId);
    if (face == m_lingeringFrames.constEnd())
        return std::nullopt;
    const auto frame = face->constFind(slotId);
    // Readers check the deadline themselves, so a frame stops being returned on time even if the
    // queued expiry runs late. At exactly expiresAt it is already gone, matching the >= in
    // expireLingeringFrame().
    if (frame == face->constEnd() || !(kit::Clock::current().uptime() < frame->expiresAt))
        return std::nullopt;
    return (*frame).*member;
}

std::optional<QRectF> ComplicationEditingState::runtimeVisualFrame(
    const QString &faceId, const QString &slotId) const
{
    // A current frame wins; the lingering one fills in only when the slot has none, for example
    // just after clearRuntimeGeometry().
    const auto face = m_visualFrames.constFind(faceId);
    if (face != m_visualFrames.constEnd() && face->contains(slotId))
        return face->value(slotId);
    return lingeringMember(faceId, slotId, &LingeringRuntimeFrame::visual);
}

std::optional<QRectF> ComplicationEditingState::runtimeHitFrame(
    const QString &faceId, const QString &slotId) const
{
    // The fallback is the lingering hit frame, not the slot's current visual frame.
    const auto face = m_hitFrames.constFind(faceId);
    if (face != m_hitFrames.constEnd() && face->contains(slotId))
        return face->value(slotId);
    return lingeringMember(faceId, slotId, &LingeringRuntimeFrame::hit);
}

// ---- Rectangle functions --------------------------------------------------------------------------------

std::optional<QRectF> ComplicationEditingState::sanitizedNormalizedRect(const QRectF &rect)
{
    return clampedNormalizedRect(rect, QRectF(0, 0, 1, 1));
}

// Despite the name, the bounds may be in points, as in expandedRect() and highlightFrame(); the
// 0.0001 minimum is then in points too.
std::optional<QRectF> ComplicationEditingState::clampedNormalizedRect(
    const QRectF &rect, const QRectF &bounds)
{
    const Edges r(rect);
    const Edges b(bounds);
    if (!r.isFinite() || !b.isFinite())
        return std::nullopt;
    // Clamping each edge makes a rectangle wholly outside collapse onto the nearest bound: 1.2 to
    // 1.5 within 0 to 1 becomes 1 to 1, with zero width, and is rejected below. std::clamp needs
    // ordered limits, which Edges provides.
    const qreal minX = std::clamp(r.minX, b.minX, b.maxX);
    const qreal maxX = std::clamp(r.maxX, b.minX, b.maxX);
    const qreal minY = std::clamp(r.minY, b.minY, b.maxY);
    const qreal maxY = std::clamp(r.maxY, b.minY, b.maxY);
    const qreal width = maxX - minX;
    const qreal height = maxY - minY;
    if (!(width >= minimumLength) || !(height >= minimumLength))
        return std::nullopt;
    return QRectF(minX, minY, width, height);
}

std::optional<QRectF> ComplicationEditingState::expandedRect(
    const QRectF &rect, qreal minWidth, qreal minHeight, const QRectF &bounds)
{
    const Edges b(bounds);
    if (!(minWidth > 0) || !(minHeight > 0) || !(b.width() >= minimumLength)
        || !(b.height() >= minimumLength))
        return std::nullopt;
    const std::optional<QRectF> clamped = clampedNormalizedRect(rect, bounds);
    if (!clamped)
        return std::nullopt;
    const qreal width = std::min(b.width(), std::max(clamped->width(), minWidth));
    const qreal height = std::min(b.height(), std::max(clamped->height(), minHeight));
    // Centres the grown rectangle, then shifts it inside instead of cutting it. For x 0 to 10, a
    // minimum of 32 and bounds 0 to 100, the centre is 5, the start of -11 moves to 0 and the
    // result is 0 to 32. The width was capped to the bounds above, so the upper limit is not below
    // the lower one.
    const qreal x = std::min(std::max(clamped->center().x() - width / 2, b.minX), b.maxX - width);
    const qreal y = std::min(std::max(clamped->center().y() - height / 2, b.minY), b.maxY - height);
    return clampedNormalizedRect(QRectF(x, y, width, height), bounds);
}

std::optional<QRectF> ComplicationEditingState::expandedNormalizedRect(
    const QRectF &rect, qreal canvasWidth, qreal canvasHeight, qreal minWidth, qreal minHeight)
{
    if (!(canvasWidth >= minimumLength) || !(canvasHeight >= minimumLength))
        return std::nullopt;
    const std::optional<QRectF> sanitized = sanitizedNormalizedRect(rect);
    if (!sanitized)
        return std::nullopt;
    // Grown in points because the minimum is in points: 32 points are 0.08 of a 400-wide canvas
    // but 0.16 of a 200-high one.
    const std::optional<QRectF> expanded = expandedRect(scaled(*sanitized, canvasWidth, canvasHeight),
        minWidth, minHeight, QRectF(0, 0, canvasWidth, canvasHeight));
    if (!expanded)
        return std::nullopt;
    return sanitizedNormalizedRect(scaled(*expanded, 1 / canvasWidth, 1 / canvasHeight));
}

// The bounds limit only date kinds; other rectangles are just rounded. Rounding comes last, so a
// date slot from 2.5 to 40.2 within 0 to 100 is widened to -1.5 to 44.2, clamped to 0 to 44.2 and
// rounded to 0 to 45. If clamping leaves nothing, the original rectangle is used.
QRectF ComplicationEditingState::highlightFrame(
    ComplicationType type, const QRectF &rect, const QRectF &bounds)
{
    QRectF frame = rect;
    if (isDateKind(type)) {
        const QRectF widened = rect.adjusted(-dateHighlightOutset, 0, dateHighlightOutset, 0);
        frame = clampedNormalizedRect(widened, bounds).value_or(rect);
    }
    return integralRect(frame);
}
