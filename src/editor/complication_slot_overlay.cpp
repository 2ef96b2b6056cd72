/*
 * Draws outlines, glows and name labels over complication slots and turns pointer input into a
 * hovered slot or a tap. Changes of the editing state, the settings or the inputs run into
 * stateChanged(), which takes the current outlines, records their areas, starts easings and the
 * pulse, and asks for a full repaint when more than flags changed. Painting calls outlines()
 * again, so a frame reads the easing and pulse values of its own moment. Easing and pulse frames
 * repaint one outline through the recorded areas, and blurred glows are cached by slot between
 * paints.
 */
#include "editor/complication_slot_overlay.h"

#include "complications/complication_editing_state.h"
#include "complications/complication_slot_border.h"
#include "editor/editor_slot_operations.h"
#include "kit/accessibility_settings.h"
#include "kit/clock.h"
#include "kit/graphics/animation.h"
#include "kit/graphics/frame_clock.h"
#include "kit/graphics/image_blur.h"
#include "kit/graphics/layer.h"
#include "kit/graphics/timing_function.h"
#include "kit/graphics/transaction.h"
#include "kit/main_queue.h"
#include "kit/observable.h"
#include "kit/text/attributed_string.h"
#include "kit/text/text_line.h"
#include "settings/complication_config.h"
#include "settings/user_settings.h"
#include "ui/tovira_fade.h"
#include "ui/tovira_shape.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <QSet>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// One key adds, finds and removes the pulse on the layer; isPulsing() depends on updatePulse()
// using the same one.
const QString pulseKey = QStringLiteral("pulse");
// A press that moves further than this (points) before its release is no click.
constexpr qreal clickSlop = 4;

// Scales the colour's own alpha and does not replace it: alpha 0.5 at opacity 0.2 gives 0.1. The
// clamp keeps a product outside 0…1 from reaching setAlphaF.
QColor withOpacity(QColor color, qreal opacity)
{
    color.setAlphaF(std::clamp(color.alphaF() * opacity, 0.0, 1.0));
    return color;
}

// Needed before clamping: NaN compares false with both limits, so std::clamp would pass it on as a
// coordinate.
bool isFinitePoint(QPointF point)
{
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

// Linear, and not clamped in t: 1.8 to 2.6 at t 0.25 gives 2.0.
qreal mix(qreal from, qreal to, qreal t)
{
    return from + (to - from) * t;
}

ComplicationSlotOverlay::OutlineValues mix(const ComplicationSlotOverlay::OutlineValues &from,
    const ComplicationSlotOverlay::OutlineValues &to, qreal t)
{
    // Starting from `to` gives showsLabel its target value at once, as a flag has no half-way. The
    // label's fade runs through labelOpacity in outlines() instead. A new numeric field must be
    // added here, or it will jump to its target.
    ComplicationSlotOverlay::OutlineValues values = to;
    values.lineWidth = mix(from.lineWidth, to.lineWidth, t);
    values.fillOpacity = mix(from.fillOpacity, to.fillOpacity, t);
    values.strokeOpacity = mix(from.strokeOpacity, to.strokeOpacity, t);
    values.opacityFactor = mix(from.opacityFactor, to.opacityFactor, t);
    values.scale = mix(from.scale, to.scale, t);
    values.glowRadius = mix(from.glowRadius, to.glowRadius, t);
    values.glowOpacity = mix(from.glowOpacity, to.glowOpacity, t);
    return values;
}

// The coverage `draw` paints into a clear image of `pixels`, blurred by `sigma` pixels, as an alpha mask.
QImage blurredCoverage(QSize pixels, qreal ratio, qreal sigma, const std::function<void(QPainter &)> &draw)
{
    // `pixels` counts device pixels, while the ratio set next lets `draw` work in points. `sigma`
    // is in device pixels too, so the caller has to multiply it by the ratio.
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the blur touches the image's pixels.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        draw(painter);
    }
    kit::blurImage(image, sigma, false);
    return image.convertToFormat(QImage::Format_Alpha8);
}

} // namespace

// Sets up the pulse layer, its frame clock and the subscription before the closing stateChanged(),
// which may start the pulse at once. Callbacks that run on a later turn hold m_self weakly and
// lock it first, so one still queued when the overlay is destroyed does nothing.
ComplicationSlotOverlay::ComplicationSlotOverlay(
    Inputs inputs, ComplicationEditingState &editing, UserSettings &settings, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
    , m_editing(editing)
    , m_settings(settings)
    , m_pulseLayer(std::make_shared<kit::Layer>())
    , m_self(std::make_shared<ComplicationSlotOverlay *>(this))
{
    setAttribute(Qt::WA_NoSystemBackground);
    // Without tracking, Qt sends move events just while a button is held, and hovering would go
    // unnoticed.
    setMouseTracking(true);
    resize(m_inputs.size.toSize());
    // Breathing changes the look of the selected outline alone, so a pulse frame repaints that
    // area and leaves the rest of the canvas as it is.
    m_pulseFrames = std::make_unique<kit::FrameClock>(m_pulseLayer, [this] {
        if (const std::optional<QString> selected = m_editing.selectedSlotId().get())
            repaintOutline(*selected);
    });
    // The editing state notifies before its values change: read them on the next turn.
    m_editingChanges = m_editing.subscribeToChanges([self = std::weak_ptr(m_self)] {
        kit::MainQueue::async([self] {
            if (const auto overlay = self.lock())
                (*overlay)->stateChanged();
        });
    });
    stateChanged();
}

// Dropping the sole strong reference first makes the weak pointers in queued callbacks fail to
// lock before any member is torn down.
ComplicationSlotOverlay::~ComplicationSlotOverlay()
{
    m_self.reset();
}

void ComplicationSlotOverlay::setInputs(Inputs inputs)
{
    if (inputs == m_inputs)
        return;
    // The widget gets whole points while m_inputs keeps the exact size for the geometry: a width
    // of 200.4 makes the widget 200 wide, but slots still map against 200.4.
    if (inputs.size != m_inputs.size)
        resize(inputs.size.toSize());
    m_inputs = std::move(inputs);
    stateChanged();
}

// The order matters. outlines() runs before updateMotions(), so it still reports the old flags and
// the look on screen, which is where a new easing has to start. The areas are stored before the
// motions start, as their repaints look them up. A change of flags alone leaves Look equal and
// causes no full repaint.
void ComplicationSlotOverlay::stateChanged()
{
    // An empty overlay lets the pointer through to whatever lies under it.
    setAttribute(Qt::WA_TransparentForMouseEvents, m_inputs.faceSlots.isEmpty());
    // Registers afresh on each pass, so the next settings change is followed with the face and
    // display now in m_inputs.
    trackSettings();
    const QList<Outline> drawn = outlines();
    // What the whole canvas shows beyond the outlines' flags, which repaint their own areas as they ease.
    Look look { m_editing.isEditing().get(),
        slotHighlightColor(m_editing, m_settings, m_inputs.faceId, m_inputs.displayId).rgba(), {} };
    m_areas.clear();
    for (const Outline &outline : drawn) {
        m_areas.insert(outline.slotId, outlineArea(outline));
        look.outlines.append({ outline.slotId, outline.highlightRect, outline.label, outline.labelRect });
    }
    // Drawing order follows the flags: a selection brought forward repaints through its easing.
    std::sort(look.outlines.begin(), look.outlines.end(),
        [](const Look::Entry &a, const Look::Entry &b) { return a.slotId < b.slotId; });
    updateMotions(drawn);
    bool selectedDrawn = false;
    // The pulse needs editing mode and a selected slot that has an outline; a selected id whose
    // slot is not drawn leaves it stopped.
    if (look.editing) {
        const std::optional<QString> selected = m_editing.selectedSlotId().get();
        for (const Outline &outline : drawn)
            selectedDrawn = selectedDrawn || outline.slotId == selected;
    }
    updatePulse(selectedDrawn);
    if (look != m_look) {
        m_look = std::move(look);
        update();
    }
}

// Compares the editing state's flags with those each motion last took and starts an easing where
// they differ. Expects `drawn` from before the change was taken.
void ComplicationSlotOverlay::updateMotions(const QList<Outline> &drawn)
{
    const std::optional<QString> selectedId = m_editing.selectedSlotId().get();
    const std::optional<QString> hoveredId = m_editing.hoveredSlotId().get();
    QSet<QString> present;
    for (const Outline &outline : drawn) {
        const QString &id = outline.slotId;
        present.insert(id);
        const bool selected = selectedId == id;
        const bool hovered = hoveredId == id;
        auto found = m_motions.find(id);
        if (found == m_motions.end()) {
            // A new outline shows its state at once.
            Motion motion { selected, hovered, {}, 0,
                std::make_unique<ToviraFade>([this, id] { repaintOutline(id); }, 1.0) };
            // Progress starts at 1, so outlines() skips the mixing and the empty `from` is never
            // shown.
            m_motions.emplace(id, std::move(motion));
            continue;
        }
        Motion &motion = found->second;
        if (motion.selected == selected && motion.hovered == hovered)
            continue;
        // Eases on from what shows now, also when a change comes half-way through the last one.
        motion.from = outline.values;
        // `outline` holds values already mixed for this moment. A hover caught half-way from a 1.8
        // to a 2.6 line shows 2.2, and a selection then eases from 2.2 to 3.2 without a jump.
        motion.fromLabelOpacity = outline.labelOpacity;
        motion.selected = selected;
        motion.hovered = hovered;
        motion.progress->setValue(0);
        motion.progress->animateTo(1, kit::AccessibilitySettings::reduceMotion() ? 0.0 : stateChangeDuration);
    }
    // Motions and glows of slots no longer drawn are dropped, which also ends their fades. A slot
    // that comes back later counts as new and shows its state without easing. Erasing returns the
    // next iterator, so the loop must not advance by itself.
    for (auto it = m_motions.begin(); it != m_motions.end();)
        it = present.contains(it->first) ? std::next(it) : m_motions.erase(it);
    for (auto it = m_glows.begin(); it != m_glows.end();)
        it = present.contains(it.key()) ? std::next(it) : m_glows.erase(it);
}

// An id without a recorded area yields an empty rect, so late frames for a slot that is gone
// repaint nothing.
void ComplicationSlotOverlay::repaintOutline(const QString &slotId)
{
    const QRect area = m_areas.value(slotId);
    if (!area.isEmpty())
        update(area);
}

QRect ComplicationSlotOverlay::outlineArea(const QString &slotId) const
{
    return m_areas.value(slotId);
}

// Works from the largest look and not the current one, so the area stays valid through easing and
// breathing and need not be recomputed per frame. Bigger values in outlineValues() carry over here
// by themselves as long as all flags set and phase 1 remain the extreme.
QRect ComplicationSlotOverlay::outlineArea(const Outline &outline)
{
    // The largest look an outline takes: breathing high and hovered, the hover glow, the selected stroke.
    const OutlineValues largest = outlineValues(true, true, true, 1);
    const QRectF &rect = outline.highlightRect;
    // The scale is 1.03 × 1.01 = 1.0403 and the reach (21 + 1.6 + 2) × 1.0403, about 25.6. A 100
    // by 40 outline thus gets a 104 by 41.6 rect widened by 25.6 on each side.
    const QSizeF scaled = rect.size() * largest.scale;
    const qreal reach = (3 * largest.glowRadius / 2 + largest.lineWidth / 2 + 2) * largest.scale;
    QRectF area(rect.center() - QPointF(scaled.width(), scaled.height()) / 2, scaled);
    area.adjust(-reach, -reach, reach, reach);
    if (!outline.label.isEmpty())
        area |= outline.labelRect.adjusted(-1, -1, 1, 1);
    return area.toAlignedRect();
}

bool ComplicationSlotOverlay::isEasingStateChange() const
{
    return std::any_of(m_motions.begin(), m_motions.end(),
        [](const auto &entry) { return entry.second.progress->isAnimating(); });
}

// Follows the fill mask alone, so the key stays the same while just the tint changes and differs
// once the shape is blurred anew.
qint64 ComplicationSlotOverlay::glowMaskKey(const QString &slotId) const
{
    const auto found = m_glows.constFind(slotId);
    return found == m_glows.constEnd() ? 0 : found->fill.cacheKey();
}

// Reads in the first closure what the overlay depends on; the second runs when one of those values
// changes. Each call makes earlier registrations stale: after generation 6 is registered, a
// callback from generation 5 finds the numbers unequal and does nothing, so one settings change
// does not run stateChanged() once per old registration.
void ComplicationSlotOverlay::trackSettings()
{
    const quint64 generation = ++m_trackingGeneration;
    kit::withObservationTracking(
        [this] {
            m_settings.complicationConfig(m_inputs.faceId, m_inputs.displayId);
            slotHighlightColor(m_editing, m_settings, m_inputs.faceId, m_inputs.displayId);
        },
        [self = std::weak_ptr(m_self), generation] {
            kit::MainQueue::async([self, generation] {
                if (const auto overlay = self.lock(); overlay && (*overlay)->m_trackingGeneration == generation)
                    (*overlay)->stateChanged();
            });
        });
}

// ---- Values ---------------------------------------------------------------------------------------------------

ComplicationSlotOverlay::OutlineValues ComplicationSlotOverlay::outlineValues(
    bool editing, bool selected, bool hovered, qreal pulsePhase)
{
    // The selection is applied before the hover, which overrides its glow but adds to its fill and
    // scale. While editing, selected and hovered at phase 0.5 gives a fill of 0.23, a scale of
    // 1.01 × 1.01 = 1.0201, an opacity factor of 0.86 and a glow of 0.62 at radius 14. Outside
    // editing the line width stays 0, so no stroke is drawn.
    OutlineValues values;
    if (editing) {
        values.lineWidth = selected ? 3.2 : hovered ? 2.6 : 1.8;
        values.fillOpacity = selected ? 0.2 : hovered ? 0.14 : 0.07;
        values.strokeOpacity = 0.97;
        values.showsLabel = selected || hovered;
    }
    if (selected) {
        values.opacityFactor = 0.72 + 0.28 * pulsePhase;
        values.scale = 0.99 + 0.04 * pulsePhase;
        values.glowRadius = 11;
        values.glowOpacity = 0.44;
    }
    if (hovered) {
        values.glowOpacity = 0.62;
        values.glowRadius = 14;
        values.scale *= 1.01;
        values.fillOpacity += 0.03;
    }
    return values;
}

QColor ComplicationSlotOverlay::slotHighlightColor(const ComplicationEditingState &editing,
    UserSettings &settings, const QString &faceId, const QString &displayId)
{
    const auto stored = editing.highlightStrokeColorByFaceId().constFind(faceId);
    if (stored != editing.highlightStrokeColorByFaceId().constEnd())
        return *stored;
    // The background is read before the override is pushed, as the override is built from it.
    const QColor background = settings.backgroundRenderSpec(displayId, kit::Clock::current().now()).color;
    const bool transparent
        = settings.faceBackgroundVisuals(displayId).backgroundPreset == BackgroundPreset::transparent;
    // Read only so that a change of either is followed.
    settings.contentColorModeForDisplay(displayId);
    settings.customContentColorForDisplay(displayId);
    auto &backgrounds = settings.renderContextState().galleryBackgroundOverrideStack();
    // The override stays on the shared stack just for the text colour call. Push and pop must stay
    // paired: a return between them would leave it there for later readers.
    backgrounds.push(GalleryBackgroundOverride { background, transparent });
    const QColor color = EditorSlotOperations::automaticPrimaryTextColor(settings, displayId);
    backgrounds.pop();
    return color;
}

// ---- Geometry ---------------------------------------------------------------------------------------------------

std::optional<QRectF> ComplicationSlotOverlay::canvasNormalizedRect(const QRectF &rect) const
{
    // A face rect or canvas without area counts as no face rect, which also keeps the divisions
    // below from dividing by zero.
    const std::optional<QRectF> &face = m_inputs.fallbackFaceRectInCanvas;
    const qreal width = m_inputs.size.width();
    const qreal height = m_inputs.size.height();
    if (face && face->width() > 0 && face->height() > 0 && width > 0 && height > 0) {
        if (const std::optional<QRectF> unit = ComplicationEditingState::sanitizedNormalizedRect(rect)) {
            // On a 200 by 400 canvas with the face at (20, 40) sized 160 by 320, the unit rect
            // (0.25, 0.5, 0.5, 0.25) becomes (60, 200, 80, 80) in points, then (0.3, 0.5, 0.4,
            // 0.2) in canvas units.
            const QRectF inCanvas(face->x() + unit->x() * face->width(), face->y() + unit->y() * face->height(),
                unit->width() * face->width(), unit->height() * face->height());
            return ComplicationEditingState::sanitizedNormalizedRect(QRectF(inCanvas.x() / width,
                inCanvas.y() / height, inCanvas.width() / width, inCanvas.height() / height));
        }
    }
    return ComplicationEditingState::sanitizedNormalizedRect(rect);
}

std::optional<QRectF> ComplicationSlotOverlay::slotVisualFrame(const ComplicationSlot &slot) const
{
    // The frame measured at run time wins over the declared one. If the measured one does not
    // sanitise, the declared frame takes its place and is checked in turn; when that fails too,
    // the slot gets no outline.
    const QRectF measured
        = m_editing.runtimeVisualFrame(m_inputs.faceId, slot.id).value_or(slot.normalizedFrame);
    const QRectF mapped = canvasNormalizedRect(measured).value_or(slot.normalizedFrame);
    const std::optional<QRectF> unit = ComplicationEditingState::sanitizedNormalizedRect(mapped);
    if (!unit)
        return std::nullopt;
    const qreal width = m_inputs.size.width();
    const qreal height = m_inputs.size.height();
    return QRectF(unit->x() * width, unit->y() * height, unit->width() * width, unit->height() * height);
}

std::optional<QRectF> ComplicationSlotOverlay::slotHitRect(const ComplicationSlot &slot) const
{
    // Falls back from the measured hit frame to the overlay frame and then to the declared frame.
    // Unlike slotVisualFrame(), the result stays in unit space, matching the point from
    // normalizedCanvasPoint().
    std::optional<QRectF> rect = m_editing.runtimeHitFrame(m_inputs.faceId, slot.id);
    if (!rect)
        rect = slot.overlayNormalizedFrame.value_or(slot.normalizedFrame);
    return canvasNormalizedRect(*rect);
}

std::optional<QPointF> ComplicationSlotOverlay::normalizedCanvasPoint(QPointF location) const
{
    const qreal width = m_inputs.size.width();
    const qreal height = m_inputs.size.height();
    if (!(width > 0 && height > 0) || !isFinitePoint(location))
        return std::nullopt;
    // Points beyond the edge are pulled onto it: x 210 on a canvas 200 wide gives 1.0.
    return QPointF(std::clamp(location.x() / width, 0.0, 1.0), std::clamp(location.y() / height, 0.0, 1.0));
}

ComplicationType ComplicationSlotOverlay::slotKind(const ComplicationSlot &slot) const
{
    const ComplicationConfig config = m_settings.complicationConfig(m_inputs.faceId, m_inputs.displayId);
    return ComplicationConfig::resolveSlotComplication(slot.id, slot.defaultComplication,
        slot.availableComplications.value_or(QList<ComplicationType>()), config.slotAssignments);
}

bool ComplicationSlotOverlay::showsSomething(const ComplicationSlot &slot) const
{
    return slotKind(slot) != ComplicationType::none;
}

// Considers each slot that shows something, including those outlines() leaves out because they are
// neither rendered inline nor highlighted by the overlay. Such a slot can be hovered and clicked
// without an outline here.
std::optional<QString> ComplicationSlotOverlay::slotIdAtPoint(QPointF location) const
{
    const std::optional<QPointF> point = normalizedCanvasPoint(location);
    if (!point)
        return std::nullopt;
    // The slots as the canvas sees them: declared frames mapped like the measured ones.
    QList<ComplicationSlot> candidates;
    QHash<QString, std::optional<QRectF>> hitRects;
    for (const ComplicationSlot &slot : m_inputs.faceSlots) {
        if (!showsSomething(slot))
            continue;
        ComplicationSlot mapped = slot;
        // An unusable declared frame becomes an empty rect and the slot stays a candidate, since
        // its hit rect may come from a measured frame.
        mapped.normalizedFrame = canvasNormalizedRect(slot.normalizedFrame).value_or(QRectF());
        candidates.append(mapped);
        hitRects.insert(slot.id, slotHitRect(slot));
    }
    return EditorSlotOperations::hitTestedSlotId(
        candidates, [&hitRects](const ComplicationSlot &slot) { return hitRects.value(slot.id); }, *point,
        m_inputs.size);
}

// Builds the look of this moment from the state, the motions and the pulse. stateChanged() and
// paintEvent() both go through it, so recorded areas and painted outlines follow the same slot
// rules.
QList<ComplicationSlotOverlay::Outline> ComplicationSlotOverlay::outlines() const
{
    const bool editing = m_editing.isEditing().get();
    const std::optional<QString> selectedId = m_editing.selectedSlotId().get();
    const std::optional<QString> hoveredId = m_editing.hoveredSlotId().get();
    const QRectF bounds(QPointF(), m_inputs.size);
    const qreal phase = pulsePhase();
    QList<Outline> result;
    for (const ComplicationSlot &slot : m_inputs.faceSlots) {
        if (!slot.renderedInline && slot.highlightRendering != ComplicationHighlightRendering::overlayRendered)
            continue;
        const ComplicationType kind = slotKind(slot);
        if (kind == ComplicationType::none)
            continue;
        const std::optional<QRectF> frame = slotVisualFrame(slot);
        if (!frame)
            continue;
        bool selected = selectedId == slot.id;
        bool hovered = hoveredId == slot.id;
        const auto motion = m_motions.find(slot.id);
        if (motion != m_motions.end()) {
            // The flags its look eases to; a change not taken yet starts easing on the next turn.
            selected = motion->second.selected;
            hovered = motion->second.hovered;
        }
        Outline outline;
        outline.slotId = slot.id;
        outline.highlightRect = ComplicationEditingState::highlightFrame(kind, *frame, bounds);
        // The label and its rect are set even while it is hidden, so an outline's area does not
        // depend on its flags and already has room for a fade.
        outline.label = displayName(kind);
        outline.labelRect = complicationLabelFrame(outline.label, outline.highlightRect, bounds);
        outline.values = outlineValues(editing, selected, hovered, phase);
        outline.labelOpacity = outline.values.showsLabel ? 1 : 0;
        if (motion != m_motions.end()) {
            const qreal t = motion->second.progress->value();
            if (t < 1) {
                // The target keeps breathing while it is mixed in, so an outline just selected
                // slides into the pulse without a jump at the end.
                outline.values = mix(motion->second.from, outline.values, t);
                outline.labelOpacity = mix(motion->second.fromLabelOpacity, outline.labelOpacity, t);
            }
        }
        outline.zIndex = selected ? 2 : hovered ? 1 : 0;
        result.append(outline);
    }
    // A stable sort keeps slot order among equals, with the hovered outline above the plain ones
    // and the selected one on top.
    std::stable_sort(result.begin(), result.end(),
        [](const Outline &a, const Outline &b) { return a.zIndex < b.zIndex; });
    return result;
}

// ---- Pulse ------------------------------------------------------------------------------------------------------

qreal ComplicationSlotOverlay::pulsePhase() const
{
    // The presentation layer carries the animated position, which is what a frame has to show.
    return m_pulseLayer->presentation()->position().x();
}

bool ComplicationSlotOverlay::isPulsing() const
{
    return m_pulseLayer->animation(pulseKey).has_value();
}

void ComplicationSlotOverlay::updatePulse(bool selectedOutlineDrawn)
{
    // Leaves a running pulse alone; adding it again on each state change would restart the
    // breathing from its low phase.
    if (selectedOutlineDrawn == isPulsing())
        return;
    if (!selectedOutlineDrawn) {
        m_pulseLayer->removeAnimation(pulseKey);
        return;
    }
    // Swings between the two phases, 1.1 s each way, for as long as the selected outline shows.
    kit::Animation pulse = kit::Animation::basic(QStringLiteral("position.x"));
    pulse.setFromValue(0.0);
    pulse.setToValue(1.0);
    pulse.setDuration(pulseHalfPeriod);
    // With autoreverse a full breath takes 2.2 s, and both ends meet without a jump.
    pulse.setAutoreverses(true);
    pulse.setRepeatCount(kit::Animation::infinity);
    pulse.setTimingFunction(kit::TimingFunction(kit::TimingFunction::Name::easeInEaseOut));
    m_pulseLayer->addAnimation(pulse, pulseKey);
}

// ---- Pointer ----------------------------------------------------------------------------------------------------

void ComplicationSlotOverlay::updateHoveredSlot(std::optional<QPointF> location)
{
    // Outside editing the hovered slot is left as it is. While editing, no location, or one over
    // no slot, clears it.
    if (!m_editing.isEditing().get())
        return;
    std::optional<QString> hovered;
    if (location)
        hovered = slotIdAtPoint(*location);
    m_editing.hoveredSlotId().set(hovered);
}

// Looks the slot up afresh and does not use the hovered id, which is not updated outside editing.
// The handler may be unset, so it is tested before the call.
void ComplicationSlotOverlay::handleSlotTap(QPointF location)
{
    const std::optional<QString> slotId = slotIdAtPoint(location);
    if (slotId && m_editing.slotTapHandler())
        m_editing.slotTapHandler()(*slotId);
}

void ComplicationSlotOverlay::mouseMoveEvent(QMouseEvent *event)
{
    updateHoveredSlot(event->position());
    event->accept();
}

void ComplicationSlotOverlay::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressLocation = event->position();
    event->accept();
}

void ComplicationSlotOverlay::mouseReleaseEvent(QMouseEvent *event)
{
    // The press is taken and cleared on the release of any button, so letting go of the right
    // button during a left press cancels the click.
    const std::optional<QPointF> press = std::exchange(m_pressLocation, std::nullopt);
    // Straight-line distance counts: a move by (3, 2) is about 3.6 and clicks, one by (3, 3) is
    // about 4.2 and does not. The slot is the one under the release point.
    if (event->button() == Qt::LeftButton && press
        && QLineF(*press, event->position()).length() <= clickSlop) {
        handleSlotTap(event->position());
    }
    event->accept();
}

void ComplicationSlotOverlay::leaveEvent(QEvent *event)
{
    if (m_editing.isEditing().get())
        m_editing.hoveredSlotId().set(std::nullopt);
    QWidget::leaveEvent(event);
}

// ---- Drawing ----------------------------------------------------------------------------------------------------

void ComplicationSlotOverlay::drawGlow(
    QPainter &painter, const Outline &outline, qreal cornerRadius, const QColor &color) const
{
    const OutlineValues &values = outline.values;
    // The colour's alpha goes in here because the tint below stores plain RGB.
    const qreal opacity = values.glowOpacity * values.opacityFactor * color.alphaF();
    if (!(opacity > 0 && values.glowRadius > 0)) {
        m_glows.remove(outline.slotId);
        return;
    }
    const QRectF &rect = outline.highlightRect;
    // These are the values that need a new blur. Breathing alters just the scale, which the
    // painter applies, and the opacity factor, which goes into the tint, so it reuses the masks.
    // An easing line width or glow radius blurs again on its frames.
    const GlowShape shape { rect.size(), cornerRadius, values.lineWidth, values.glowRadius,
        devicePixelRatioF() };
    Glow &glow = m_glows[outline.slotId];
    if (!(glow.shape == shape) || glow.fill.isNull()) {
        // The blur reaches three standard deviations beyond the stroke's outer edge.
        const qreal sigma = kit::Layer::blurRadiusToSigma(shape.glowRadius);
        glow = Glow {};
        glow.shape = shape;
        // With a sigma of 7 and a 2.6 line this is ceil(21 + 1.3 + 1) = 24. A 100 by 40 outline
        // then needs 148 by 88 points, or 296 by 176 pixels at ratio 2.
        glow.margin = std::ceil(3 * sigma + shape.lineWidth / 2 + 1);
        const QSize pixels
            = (QSizeF(rect.width() + 2 * glow.margin, rect.height() + 2 * glow.margin) * shape.pixelRatio)
                  .toSize();
        const QPainterPath path = ToviraShape::roundedRect(
            QRectF(QPointF(glow.margin, glow.margin), rect.size()), shape.cornerRadius);
        const QPen pen(Qt::black, shape.lineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        const qreal pixelSigma = sigma * shape.pixelRatio;
        glow.fill = blurredCoverage(
            pixels, shape.pixelRatio, pixelSigma, [&](QPainter &p) { p.fillPath(path, Qt::black); });
        if (shape.lineWidth > 0) {
            glow.stroke = blurredCoverage(
                pixels, shape.pixelRatio, pixelSigma, [&](QPainter &p) { p.strokePath(path, pen); });
            // Keeps the part of the stroke that lies inside the fill. It must be cut before
            // blurring, since the product of two blurred masks is not the blur of their product.
            glow.overlap = blurredCoverage(pixels, shape.pixelRatio, pixelSigma, [&](QPainter &p) {
                p.strokePath(path, pen);
                p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
                p.fillPath(path, Qt::black);
            });
        }
    }
    // The group's coverage: the fill, and the stroke over it (source over: s + f - s f).
    const GlowTint tint { color.rgb(), values.fillOpacity, values.strokeOpacity * values.opacityFactor,
        opacity };
    if (!(glow.tint == tint) || glow.tinted.isNull()) {
        glow.tint = tint;
        glow.tinted = QImage(glow.fill.size(), QImage::Format_ARGB32_Premultiplied);
        glow.tinted.setDevicePixelRatio(shape.pixelRatio);
        const int red = qRed(tint.color);
        const int green = qGreen(tint.color);
        const int blue = qBlue(tint.color);
        const bool stroked = !glow.stroke.isNull();
        for (int y = 0; y < glow.tinted.height(); ++y) {
            const uchar *fill = glow.fill.constScanLine(y);
            const uchar *stroke = stroked ? glow.stroke.constScanLine(y) : nullptr;
            const uchar *overlap = stroked ? glow.overlap.constScanLine(y) : nullptr;
            auto *out = reinterpret_cast<QRgb *>(glow.tinted.scanLine(y));
            for (int x = 0; x < glow.tinted.width(); ++x) {
                // With all three masks at 255, a fill of 0.2 and a stroke of 0.97, the coverage is
                // 0.2 + 0.97 × (1 - 0.2) = 0.976 of full. At opacity 0.44 that gives an alpha of
                // 110.
                qreal coverage = tint.fillOpacity * fill[x];
                if (stroked)
                    coverage += tint.strokeOpacity * (stroke[x] - tint.fillOpacity * overlap[x]);
                const int alpha = qRound(std::clamp(coverage / 255 * tint.opacity, 0.0, 1.0) * 255);
                out[x] = qPremultiply(qRgba(red, green, blue, alpha));
            }
        }
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Shifting back by the margin puts the path inside the image exactly over the outline.
    painter.drawImage(rect.topLeft() - QPointF(glow.margin, glow.margin), glow.tinted);
    painter.restore();
}

// Paints glow, fill, stroke and label in that order for each outline, from the lowest z-index up.
void ComplicationSlotOverlay::paintEvent(QPaintEvent *event)
{
    const QList<Outline> drawn = outlines();
    if (drawn.isEmpty())
        return;
    const QColor color = slotHighlightColor(m_editing, m_settings, m_inputs.faceId, m_inputs.displayId);
    const ComplicationLabelColors labelColors = complicationLabelColors(color);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Outline &outline : drawn) {
        // Frames of one outline's easing or breathing repaint its area alone.
        const QRect area = outlineArea(outline.slotId);
        // Neighbours whose areas touch the repainted region are drawn again as well, or their
        // overlapping parts would be missing there.
        if (!area.isEmpty() && !event->region().intersects(area))
            continue;
        const OutlineValues &values = outline.values;
        const QRectF &rect = outline.highlightRect;
        // Outlines lower than 16 points get fully round ends: a height of 12 gives a radius of 6,
        // a height of 40 gives 8.
        const qreal radius = std::min(rect.height() / 2, qreal(8));
        painter.save();
        // Moving the centre to the origin and back makes the outline grow evenly around its
        // middle.
        painter.translate(rect.center());
        painter.scale(values.scale, values.scale);
        painter.translate(-rect.center());
        drawGlow(painter, outline, radius, color);
        const QPainterPath shape = ToviraShape::roundedRect(rect, radius);
        if (values.fillOpacity > 0)
            painter.fillPath(shape, withOpacity(color, values.fillOpacity));
        if (values.lineWidth > 0) {
            const QPen pen(withOpacity(color, values.strokeOpacity * values.opacityFactor), values.lineWidth,
                Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
            painter.strokePath(shape, pen);
        }
        // Undoes the breathing scale before the label, which keeps its size and place.
        painter.restore();
        if (outline.labelOpacity > 0 && !outline.label.isEmpty()) {
            const QRectF &label = outline.labelRect;
            painter.setOpacity(outline.labelOpacity);
            painter.fillPath(ToviraShape::capsule(label), labelColors.background);
            const kit::TextLine line(kit::AttributedString(
                outline.label, kit::TextAttributes { complicationLabelFont(), labelColors.text }));
            const QRectF bounds = line.typographicBounds();
            // Converts the centred box to a baseline: centre y 20, height 16 and ascent 12 put it
            // at 24.
            line.draw(painter,
                QPointF(label.center().x() - line.advanceWidth() / 2,
                    label.center().y() - bounds.height() / 2 + line.ascent()));
            // The label is drawn outside save and restore, so the opacity must be reset or the
            // next outline would inherit it.
            painter.setOpacity(1);
        }
    }
}
