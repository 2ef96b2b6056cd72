/*
 * Keeps the editing highlight of a layer-drawn face, a rounded border and a name pill per
 * self-highlighted slot, in step with the slot declarations, the measured frames and the editing
 * state. setSlots() decides which layers exist, update() settles one rectangle per border in
 * m_slotFrames and lays the layers out from it, and applySelectionPulse() then decides what shows
 * and in which colours. Layout only hides layers, so a styling pass has to follow it. Changes of
 * the editing values and settings lead to that same pass through the main queue, without a new
 * layout. The free functions at the end use no engine state: they turn a face's own layers into
 * the rectangles that update() can take as measured frames.
 */
#include "complications/complication_layer_border_engine.h"

#include "complications/complication_editing_state.h"
#include "complications/complication_slot_border.h"
#include "kit/graphics/animation.h"
#include "kit/graphics/shape_layer.h"
#include "kit/graphics/text_layer.h"
#include "kit/graphics/transaction.h"
#include "kit/main_queue.h"
#include "kit/observable.h"
#include "kit/text/text_block.h"
#include "settings/complication_config.h"
#include "settings/user_settings.h"

#include <QGuiApplication>
#include <QPainterPath>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {

// Below this a side counts as collapsed.
constexpr qreal minimumLength = 0.0001;
// Layers at or below this opacity show nothing.
constexpr qreal minimumVisibleOpacity = 0.001;
// Both the steady opacity of a visible border and the upper end of the pulse, so the pulse peaks
// at the look of an unselected border.
constexpr qreal borderOpacity = 0.82;
constexpr qreal pulseLowOpacity = 0.56;
// The three fill alphas are applied to the stroke colour, so a border and its fill share one hue.
constexpr qreal selectedFillAlpha = 0.18;
constexpr qreal hoveredFillAlpha = 0.13;
constexpr qreal restingFillAlpha = 0.05;
// The pill's text keeps this much room on either side.
constexpr qreal labelTextInset = 9;
constexpr qreal fallbackContentsScale = 2;

// Keys whose implicit actions are switched off on the layer itself, which also covers a change
// made outside a QuietChanges scope. The pulse is not affected, because it is added explicitly
// with addAnimation().
const QStringList borderActionKeys { QStringLiteral("path"), QStringLiteral("opacity"),
    QStringLiteral("lineWidth"), QStringLiteral("strokeColor"), QStringLiteral("fillColor"),
    QStringLiteral("hidden"), QStringLiteral("shadowColor"), QStringLiteral("shadowOpacity"),
    QStringLiteral("shadowRadius"), QStringLiteral("shadowPath") };
// A frame is set through "bounds" and "position" here, so those keys are quiet too.
const QStringList labelActionKeys { QStringLiteral("frame"), QStringLiteral("bounds"),
    QStringLiteral("position"), QStringLiteral("cornerRadius"), QStringLiteral("opacity"),
    QStringLiteral("hidden"), QStringLiteral("string"), QStringLiteral("backgroundColor") };
const QStringList labelTextActionKeys { QStringLiteral("frame"), QStringLiteral("bounds"),
    QStringLiteral("position"), QStringLiteral("string"), QStringLiteral("foregroundColor"),
    QStringLiteral("hidden") };

// Each key is present with an empty value, which states that it has no action; a key left out
// would state nothing.
kit::Layer::Actions noActions(const QStringList &keys)
{
    kit::Layer::Actions actions;
    for (const QString &key : keys)
        actions.insert(key, std::nullopt);
    return actions;
}

// Size comparisons alone would let an infinite width or a NaN origin through, so the area tests
// below pair them with this.
bool isFinite(const QRectF &rect)
{
    return std::isfinite(rect.x()) && std::isfinite(rect.y()) && std::isfinite(rect.width())
        && std::isfinite(rect.height());
}

// What the engine's own frame steps accept: finite, more than 0.0001 wide and high.
bool hasArea(const QRectF &rect)
{
    // Normalizing first makes a negative size count by its extent: (10, 0, -4, 5) becomes (6, 0,
    // 4, 5) and has area.
    const QRectF r = rect.normalized();
    return isFinite(r) && r.width() > minimumLength && r.height() > minimumLength;
}

// The smallest rectangle of whole points that holds `rect`.
QRectF integral(const QRectF &rect)
{
    // The edges are rounded, not the size. With x 1.6 and width 3.5 the right edge is 5.1, so the
    // result runs from 1 to 6 and is 5 wide; rounding the width alone to 4 would end at 5 and cut
    // the content.
    const QRectF r = rect.normalized();
    const qreal x = std::floor(r.left());
    const qreal y = std::floor(r.top());
    return QRectF(x, y, std::ceil(r.left() + r.width()) - x, std::ceil(r.top() + r.height()) - y);
}

// Replaces the alpha of the colour instead of multiplying it, so a translucent stroke colour does
// not thin the fill further.
QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

// Changes that take effect at once: no implicit animations.
class QuietChanges
{
public:
    // Actions are disabled after begin(), so the setting belongs to the transaction just opened.
    // The commit sits in the destructor, which keeps the pair balanced on early returns such as
    // the one in setSlots().
    QuietChanges()
    {
        kit::Transaction::begin();
        kit::Transaction::setDisableActions(true);
    }
    ~QuietChanges() { kit::Transaction::commit(); }
    // A copy would commit a second time for a single begin().
    QuietChanges(const QuietChanges &) = delete;
    QuietChanges &operator=(const QuietChanges &) = delete;
};

// A full cycle takes 2.2 seconds: 1.1 from opacity 0.56 up to 0.82 and, reversed, 1.1 back. The
// layer's own opacity is set separately in applySelectionPulse().
kit::Animation selectedPulse()
{
    kit::Animation pulse = kit::Animation::basic(QStringLiteral("opacity"));
    pulse.setFromValue(pulseLowOpacity);
    pulse.setToValue(borderOpacity);
    pulse.setDuration(ComplicationLayerBorderEngine::pulseDuration);
    pulse.setAutoreverses(true);
    pulse.setRepeatCount(kit::Animation::infinity);
    pulse.setTimingFunction(kit::TimingFunction(kit::TimingFunction::Name::easeInEaseOut));
    return pulse;
}

} // namespace

// The key serves for adding, finding and removing the pulse; its presence on a border is the only
// record that the pulse runs.
const QString &ComplicationLayerBorderEngine::pulseAnimationKey()
{
    static const QString key = QStringLiteral("complication.selectedPulse");
    return key;
}

// m_self is a shared cell that holds a plain pointer to the engine. Callbacks keep the cell
// weakly, so they can tell whether the engine still lives without the engine itself having to be
// owned by a shared pointer. No layer is made and nothing is subscribed yet.
ComplicationLayerBorderEngine::ComplicationLayerBorderEngine(const QString &faceId,
    const std::optional<QString> &displayId, const std::shared_ptr<kit::Layer> &parentLayer,
    ComplicationEditingState &editing, UserSettings &settings)
    : m_faceId(faceId)
    , m_displayId(displayId)
    , m_parentLayer(parentLayer)
    , m_editing(editing)
    , m_settings(settings)
    , m_self(std::make_shared<ComplicationLayerBorderEngine *>(this))
{
}

ComplicationLayerBorderEngine::ComplicationLayerBorderEngine(const QString &faceId,
    const std::optional<QString> &displayId, const std::shared_ptr<kit::Layer> &parentLayer)
    : ComplicationLayerBorderEngine(
        faceId, displayId, parentLayer, ComplicationEditingState::shared(), UserSettings::shared())
{
}

ComplicationLayerBorderEngine::~ComplicationLayerBorderEngine()
{
    // Reset before anything else, so a callback that is still queued on the main queue finds no
    // engine and does nothing.
    m_self.reset();
    m_cancellables.clear();
    QuietChanges changes;
    // keys() returns copies, so removeLayers() may erase from both maps during the loop. A slot id
    // found in both maps comes up twice, and the second pass finds nothing left to remove.
    for (const QString &slotId : m_borders.keys() + m_labels.keys())
        removeLayers(slotId);
}

// ---- Slots and layers -----------------------------------------------------------------------------------

void ComplicationLayerBorderEngine::setSlots(const QList<ComplicationSlot> &declaredSlots)
{
    // When an id is declared twice, the last declaration stays in the map, while bordered lists
    // the id once. The order of bordered is also the order in which new layers are added to the
    // root layer.
    QHash<QString, ComplicationSlot> slotsById;
    QStringList bordered;
    for (const ComplicationSlot &slot : declaredSlots) {
        slotsById.insert(slot.id, slot);
        if (slot.highlightRendering == ComplicationHighlightRendering::selfRendered
            && !bordered.contains(slot.id))
            bordered.append(slot.id);
    }
    // A kept frame belongs to the slot as it was declared.
    for (const QString &slotId : m_slotFrames.keys()) {
        if (!bordered.contains(slotId) || m_slotsById.value(slotId) != slotsById.value(slotId))
            m_slotFrames.remove(slotId);
    }
    // Replaced only now, because the loop above compares the old declarations with the new ones.
    m_slotsById = std::move(slotsById);

    QuietChanges changes;
    for (const QString &slotId : m_borders.keys() + m_labels.keys())
        if (!bordered.contains(slotId))
            removeLayers(slotId);
    // Stale layers are already gone by this point, so a lost root layer only prevents new ones
    // from being made.
    const std::shared_ptr<kit::Layer> parent = parentLayer();
    if (!parent)
        return;
    for (const QString &slotId : std::as_const(bordered))
        makeLayers(slotId, *parent);
}

// take() yields a null pointer for an unknown id, so a slot without layers passes through
// unchanged. The text layer leaves the tree together with its pill, which is its superlayer; only
// its map entry needs dropping. The kept frame is not touched here.
void ComplicationLayerBorderEngine::removeLayers(const QString &slotId)
{
    if (const auto border = m_borders.take(slotId))
        border->removeFromSuperlayer();
    if (const auto pill = m_labels.take(slotId))
        pill->removeFromSuperlayer();
    m_labelTexts.remove(slotId);
}

// New layers start hidden and without geometry. They get it on the next update(): a newly bordered
// slot has no entry in m_slotFrames, so a frame computed for it makes the maps differ and triggers
// a layout.
void ComplicationLayerBorderEngine::makeLayers(const QString &slotId, kit::Layer &parent)
{
    if (!m_borders.contains(slotId)) {
        auto border = std::make_shared<kit::ShapeLayer>();
        border->setName(QStringLiteral("complicationBorder.") + slotId);
        border->setActions(noActions(borderActionKeys));
        border->setFillColor(Qt::transparent);
        border->setStrokeColor(strokeColor());
        border->setLineJoin(kit::ShapeLayer::LineJoin::round);
        border->setLineCap(kit::ShapeLayer::LineCap::round);
        border->setOpacity(0);
        border->setHidden(true);
        border->setShadowOffset(QSizeF(0, 0));
        border->setShadowOpacity(0);
        border->setShadowRadius(0);
        parent.addSublayer(border);
        m_borders.insert(slotId, std::move(border));
    }
    // The pill is added after the border of the same slot and so lies above it. The pill and its
    // text layer are entered together and removed together, and styleLabel() relies on that.
    if (!m_labels.contains(slotId)) {
        const qreal scale = contentsScale();
        // Only a coloured capsule; its text is a sublayer of its own.
        auto pill = std::make_shared<kit::TextLayer>();
        pill->setName(QStringLiteral("complicationLabel.") + slotId);
        pill->setActions(noActions(labelActionKeys));
        pill->setContentsScale(scale);
        pill->setString(QString());
        pill->setAlignmentMode(kit::TextAlignment::left);
        pill->setWrapped(false);
        pill->setTruncationMode(kit::TruncationMode::none);
        pill->setFontSize(0);
        pill->setAllowsEdgeAntialiasing(false);
        // A starting value only; layoutLabel() replaces it with half the pill's height.
        pill->setCornerRadius(11);
        pill->setMasksToBounds(true);
        pill->setOpacity(0);
        pill->setHidden(true);

        auto text = std::make_shared<kit::TextLayer>();
        text->setName(QStringLiteral("complicationLabelText.") + slotId);
        text->setActions(noActions(labelTextActionKeys));
        text->setContentsScale(scale);
        text->setAlignmentMode(kit::TextAlignment::center);
        text->setWrapped(false);
        text->setTruncationMode(kit::TruncationMode::tail);
        text->setFont(complicationLabelFont());
        text->setFontSize(labelFontSize);
        text->setBackgroundColor(Qt::transparent);
        text->setAllowsEdgeAntialiasing(false);
        text->setContentsGravity(kit::Layer::ContentsGravity::center);

        pill->addSublayer(text);
        parent.addSublayer(pill);
        m_labels.insert(slotId, std::move(pill));
        m_labelTexts.insert(slotId, std::move(text));
    }
}

// ---- Frames ---------------------------------------------------------------------------------------------

std::optional<QRectF> ComplicationLayerBorderEngine::fallbackFrame(
    const QString &slotId, const QRectF &bounds) const
{
    const auto slot = m_slotsById.constFind(slotId);
    if (slot == m_slotsById.constEnd())
        return std::nullopt;
    // A frame declared for the overlay wins over the slot's general one. A rectangle that the
    // sanitizer rejects leaves the slot without a fallback.
    const std::optional<QRectF> normalized = ComplicationEditingState::sanitizedNormalizedRect(
        slot->overlayNormalizedFrame.value_or(slot->normalizedFrame));
    if (!normalized)
        return std::nullopt;
    // On a canvas 400 high, a slot declared at y 0.1 with height 0.25 gets y = 400 - 0.35 * 400 =
    // 260 and height 100. It then spans 260 to 360, and its upper edge lies 40 points below the
    // top, which is the declared 0.1.
    const qreal width = bounds.width();
    const qreal height = bounds.height();
    // Declared from the top-left corner; the layer's space rises from the bottom-left.
    const QRectF scaled(normalized->x() * width, height - (normalized->y() + normalized->height()) * height,
        normalized->width() * width, normalized->height() * height);
    if (!hasArea(scaled))
        return std::nullopt;
    // If no expanded rectangle can be had, the declared area is used at its own size.
    return ComplicationEditingState::expandedRect(scaled, minimumSlotLength, minimumSlotLength, bounds)
        .value_or(scaled);
}

// Only computes; update() compares the result with the stored map and keeps it. Without a root
// layer the result is empty, which makes update() hide whatever was laid out before.
ComplicationLayerBorderEngine::FrameBySlotId ComplicationLayerBorderEngine::computeSlotFrames(
    const FrameBySlotId &measuredFrames) const
{
    const std::shared_ptr<kit::Layer> parent = parentLayer();
    if (!parent)
        return {};
    const QRectF bounds = parent->bounds();
    FrameBySlotId frames;
    // The borders drive the loop, so a measured frame for a slot without a border is ignored.
    for (auto it = m_borders.constBegin(); it != m_borders.constEnd(); ++it) {
        const QString &slotId = it.key();
        const auto measured = measuredFrames.constFind(slotId);
        const auto stored = m_slotFrames.constFind(slotId);
        std::optional<QRectF> candidate;
        // A measured rectangle without area counts as not measured. The kept frame comes next, so
        // a slot whose content is briefly empty stays in place instead of jumping to its declared
        // area.
        if (measured != measuredFrames.constEnd() && hasArea(*measured))
            candidate = *measured;
        else if (stored != m_slotFrames.constEnd() && hasArea(*stored))
            candidate = *stored;
        else
            candidate = fallbackFrame(slotId, bounds);
        if (!candidate)
            continue;
        // In bounds 200 wide, a candidate from 190.4 to 215 is cut to 190.4 to 200 and then
        // rounded to 190 to 200. One that lies wholly outside has no area left, gets no entry, and
        // its border is hidden.
        const QRectF inside = candidate->normalized().intersected(bounds);
        if (hasArea(inside))
            frames.insert(slotId, integral(inside));
    }
    return frames;
}

void ComplicationLayerBorderEngine::update(const FrameBySlotId &measuredFrames)
{
    FrameBySlotId frames = computeSlotFrames(measuredFrames);
    if (frames != m_slotFrames) {
        m_slotFrames = std::move(frames);
        // New frames are due for reporting even when editing is off now; the flag keeps the report
        // pending until editing begins here.
        m_framesReported = false;
        QuietChanges changes;
        // Runs over the borders and not over the frames, so a slot that has just lost its frame is
        // visited too and gets hidden.
        for (const QString &slotId : m_borders.keys())
            layoutBorder(slotId);
    }
    // Equal frames go again only to an editing state that does not hold them: editing began after they
    // were measured, or the editor cleared the face's geometry.
    if (isEditingThisFace() && (!m_framesReported || !holdsReportedFrames()))
        reportFrames();
    // Comes last and also when no frame changed, since the editing state may have moved on by
    // itself; it reads the frames stored above.
    applySelectionPulse();
}

void ComplicationLayerBorderEngine::reportFrames()
{
    const std::shared_ptr<kit::Layer> parent = parentLayer();
    if (!parent)
        return;
    const QSizeF canvas = parent->bounds().size();
    m_editing.setLayerSlotFrames(
        m_faceId, m_slotFrames, effectiveDisplayId(), true, canvas.width(), canvas.height(), 0);
    // Set only after the hand-over, so without a root layer the report stays due.
    m_framesReported = true;
}

// Looks at the recorded source of the face's geometry, not at the frames themselves. A missing
// entry and a source other than layer both mean that the frames have to be sent again.
bool ComplicationLayerBorderEngine::holdsReportedFrames() const
{
    const auto &sources = m_editing.runtimeGeometrySourceByFaceId();
    const auto source = sources.constFind(m_faceId);
    return source != sources.constEnd() && *source == ComplicationEditingState::RuntimeGeometrySource::layer;
}

// The slot must have an entry in m_borders, since the pointer is dereferenced unchecked. The map
// keeps the layer alive while the reference is in use.
void ComplicationLayerBorderEngine::layoutBorder(const QString &slotId)
{
    kit::ShapeLayer &border = *m_borders.value(slotId);
    const auto frame = m_slotFrames.constFind(slotId);
    if (frame != m_slotFrames.constEnd() && hasArea(*frame)) {
        // Corner radius and label position follow the highlight rectangle, which can differ from
        // the slot's frame.
        const QRectF rect = highlightRect(*frame, slotId);
        const qreal radius = complicationBorderCornerRadius(rect.height());
        QPainterPath path;
        path.addRoundedRect(rect, radius, radius);
        border.setPath(path);
        border.setShadowPath(path);
        layoutLabel(rect, slotId);
        return;
    }
    // Without a usable frame the old outline is cleared, so it cannot reappear later.
    // applySelectionPulse() tests the same frame and keeps the border hidden.
    border.setPath(QPainterPath());
    border.setShadowPath(std::nullopt);
    border.setHidden(true);
    if (const auto pill = m_labels.value(slotId))
        pill->setHidden(true);
}

QRectF ComplicationLayerBorderEngine::highlightRect(const QRectF &frame, const QString &slotId) const
{
    const std::shared_ptr<kit::Layer> parent = parentLayer();
    const auto slot = m_slotsById.constFind(slotId);
    if (!parent || slot == m_slotsById.constEnd())
        return integral(frame);
    // The kind is resolved from the current assignments for the effective display, not just from
    // the declaration, so the shape fits what the slot shows. labelText() resolves it with the
    // same arguments; change the two together, or name and outline may disagree.
    const ComplicationConfig config = m_settings.complicationConfig(m_faceId, effectiveDisplayId());
    const ComplicationType kind = ComplicationConfig::resolveSlotComplication(
        slotId, slot->defaultComplication, slot->selectableComplications(), config.slotAssignments);
    return ComplicationEditingState::highlightFrame(kind, frame, parent->bounds());
}

QString ComplicationLayerBorderEngine::labelText(const QString &slotId) const
{
    const auto slot = m_slotsById.constFind(slotId);
    if (slot == m_slotsById.constEnd())
        return QString();
    const ComplicationConfig config = m_settings.complicationConfig(m_faceId, effectiveDisplayId());
    return displayName(ComplicationConfig::resolveSlotComplication(
        slotId, slot->defaultComplication, slot->selectableComplications(), config.slotAssignments));
}

void ComplicationLayerBorderEngine::layoutLabel(const QRectF &rect, const QString &slotId)
{
    const std::shared_ptr<kit::TextLayer> pill = m_labels.value(slotId);
    const std::shared_ptr<kit::TextLayer> text = m_labelTexts.value(slotId);
    if (!pill || !text)
        return;
    const QString label = labelText(slotId);
    if (label.isEmpty()) {
        pill->setHidden(true);
        return;
    }
    const QSizeF size = complicationLabelSize(label);
    const qreal width = size.width();
    const qreal height = size.height();
    // Centred above the border (y up), kept inside the root layer.
    qreal x = rect.center().x() - width / 2;
    // With the border ending at y 195 in a root layer 200 high, a pill 22 high would start at 203.
    // The clamp below moves it down to 178, where it overlaps the border instead of being cut off.
    qreal y = rect.y() + rect.height() + labelGap;
    if (const std::shared_ptr<kit::Layer> parent = parentLayer()) {
        const QRectF bounds = parent->bounds();
        // In bounds 200 wide, a pill 80 wide centred at 20 moves from -20 to 0, and one centred at
        // 190 moves from 150 to 120. The upper limit is applied last, so a pill wider than the
        // bounds ends flush with their right edge.
        x = std::min(std::max(x, bounds.left()), bounds.left() + bounds.width() - width);
        y = std::min(std::max(y, bounds.top()), bounds.top() + bounds.height() - height);
    }
    const qreal scale = contentsScale();
    pill->setContentsScale(scale);
    pill->setCornerRadius(height / 2);
    pill->setFrame(integral(QRectF(x, y, width, height)));

    const kit::Font font = complicationLabelFont();
    // The descender counts as negative: 11.2 and -2.9 give 14.1, rounded up to 15. The line is
    // never taller than the pill nor lower than one point.
    const qreal lineHeight
        = std::max(std::min(std::ceil(font.ascender() - font.descender()), height), qreal(1));
    const qreal textWidth = std::max(width - 2 * labelTextInset, qreal(1));
    // In the pill's own space, not the root layer's. A line of 15 in a pill of 22 starts at
    // floor(3.5) = 3, and a pill 80 wide leaves 62 for the text.
    text->setFrame(
        integral(QRectF(labelTextInset, std::floor((height - lineHeight) / 2), textWidth, lineHeight)));
    text->setContentsScale(scale);
}

// ---- Style ----------------------------------------------------------------------------------------------

void ComplicationLayerBorderEngine::styleLabel(
    kit::TextLayer &pill, const QString &slotId, const QColor &stroke)
{
    // Called only for a slot that has a pill, which guarantees the text layer dereferenced here.
    kit::TextLayer &text = *m_labelTexts.value(slotId);
    const QString label = labelText(slotId);
    if (label.isEmpty()) {
        text.setString(QString());
        return;
    }
    // Text and background colours are both derived from the stroke, so they have to be set in the
    // same pass.
    const ComplicationLabelColors colors = complicationLabelColors(stroke);
    text.setString(
        kit::AttributedString(label, kit::TextAttributes { complicationLabelFont(), colors.text }));
    text.setForegroundColor(colors.text);
    pill.setBackgroundColor(colors.background);
}

void ComplicationLayerBorderEngine::applySelectionPulse()
{
    // The end of editing is noticed here as well: the report flag is cleared, so the next session
    // sends the frames again even if they have not changed.
    const bool active = isEditingThisFace();
    if (!active)
        m_framesReported = false;
    // Colours and label texts of hidden borders do not show: they are brought up to date when editing
    // here begins, so a tick outside editing compares a few flags and nothing more.
    const QColor stroke = active ? strokeColor() : QColor();
    const std::optional<QString> &selectedId = m_editing.selectedSlotId().get();
    const std::optional<QString> &hoveredId = m_editing.hoveredSlotId().get();

    QuietChanges changes;
    for (auto it = m_borders.constBegin(); it != m_borders.constEnd(); ++it) {
        const QString &slotId = it.key();
        kit::ShapeLayer &border = **it;
        const auto frame = m_slotFrames.constFind(slotId);
        const bool visible = active && frame != m_slotFrames.constEnd() && hasArea(*frame);
        // An empty optional equals no slot id, so without a selection or a hover these are false
        // for every border.
        const bool selected = selectedId == slotId;
        const bool hovered = hoveredId == slotId;

        if (active) {
            border.setStrokeColor(stroke);
            border.setShadowColor(stroke);
            // Selection outranks hover: a slot that is both gets 0.18, not 0.13. An active border
            // without a usable frame gets a fully transparent fill.
            const qreal fill = !visible ? 0
                : selected              ? selectedFillAlpha
                : hovered               ? hoveredFillAlpha
                                        : restingFillAlpha;
            border.setFillColor(withAlpha(stroke, fill));
        } else {
            // The stroke is an invalid colour outside editing, so the layer's own fill colour is
            // kept and only its alpha drops to 0.
            border.setFillColor(withAlpha(border.fillColor(), 0));
        }
        border.setLineWidth(complicationBorderLineWidth(selected, hovered));
        border.setOpacity(visible ? borderOpacity : 0);
        border.setHidden(!visible);
        border.setShadowOpacity(0);
        border.setShadowRadius(0);

        // This method runs on every update, and adding the pulse each time would keep starting it
        // over; hence the check for a running one.
        const bool hasPulse = border.animation(pulseAnimationKey()).has_value();
        if (visible && selected) {
            if (!hasPulse)
                border.addAnimation(selectedPulse(), pulseAnimationKey());
        } else if (hasPulse) {
            // The pulse repeats without end, so it has to be taken off when the slot is deselected
            // or its border hides.
            border.removeAnimation(pulseAnimationKey());
        }

        if (const std::shared_ptr<kit::TextLayer> pill = m_labels.value(slotId)) {
            if (active)
                styleLabel(*pill, slotId, stroke);
            // Every visible border shows its outline, but only the hovered and the selected one
            // show a name.
            const bool shown = visible && (hovered || selected);
            pill->setOpacity(shown ? 1 : 0);
            pill->setHidden(!shown);
        }
    }
}

// ---- Editing state and settings ------------------------------------------------------------------------

std::optional<QString> ComplicationLayerBorderEngine::effectiveDisplayId() const
{
    const auto &stack = m_settings.renderContextState().renderingDisplayContextStack();
    // Two levels can be empty: the outer one when the stack has no entry, the inner one when the
    // top entry names no display. Both fall back to the engine's own display.
    if (const std::optional<std::optional<QString>> top = stack.top(); top && *top)
        return *top;
    return m_displayId;
}

bool ComplicationLayerBorderEngine::isEditingThisFace() const
{
    if (!m_editing.isEditing().get() || m_editing.faceId().get() != m_faceId)
        return false;
    const std::optional<QString> &active = m_editing.activeDisplayId().get();
    if (!active)
        return true;
    // Once the editor names a display, an engine that knows no display of its own does not match
    // it.
    const std::optional<QString> display = effectiveDisplayId();
    return display && *display == *active;
}

qreal ComplicationLayerBorderEngine::contentsScale() const
{
    if (const std::shared_ptr<kit::Layer> parent = parentLayer())
        return parent->contentsScale();
    // The screen is asked for only when an application object exists, and even then there may be
    // none.
    if (QGuiApplication::instance())
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            return screen->devicePixelRatio();
    return fallbackContentsScale;
}

QColor ComplicationLayerBorderEngine::strokeColor() const
{
    return complicationHighlightStrokeColor(m_editing, m_settings, m_faceId);
}

void ComplicationLayerBorderEngine::bindEditingState()
{
    // A second call would subscribe everything again and arm a second settings observation.
    if (m_bound)
        return;
    m_bound = true;
    // The notified value is ignored, because the restyle reads the whole editing state afresh.
    // That lets one generic callback serve values of different types.
    const auto restyle = [self = std::weak_ptr(m_self)](const auto &) {
        if (const auto engine = self.lock())
            (*engine)->scheduleRestyle();
    };
    // The values notify before they change: the restyle runs on the next turn, when they have.
    m_cancellables.push_back(m_editing.isEditing().subscribe(restyle));
    m_cancellables.push_back(m_editing.faceId().subscribe(restyle));
    m_cancellables.push_back(m_editing.selectedSlotId().subscribe(restyle));
    m_cancellables.push_back(m_editing.hoveredSlotId().subscribe(restyle));
    m_cancellables.push_back(m_editing.activeDisplayId().subscribe(restyle));
    m_cancellables.push_back(m_editing.highlightPaletteRevision().subscribe(restyle));
    // As the combined editing values do on subscription.
    scheduleRestyle();
    observeSettings();
}

void ComplicationLayerBorderEngine::scheduleRestyle()
{
    if (m_restyleScheduled)
        return;
    // Several changes within one turn, such as a new face together with a new selection, lead to a
    // single restyle. The flag drops before the restyle runs, so a change made during it can queue
    // another.
    m_restyleScheduled = true;
    kit::MainQueue::async([self = std::weak_ptr(m_self)] {
        if (const auto engine = self.lock()) {
            (*engine)->m_restyleScheduled = false;
            (*engine)->applySelectionPulse();
        }
    });
}

// One-shot: the first change of the background, a face's colours or the desktop samples restyles once and
// arms the observation again.
void ComplicationLayerBorderEngine::observeSettings()
{
    kit::withObservationTracking(
        [this] {
            // The values are read only to be tracked; their results are not needed here.
            m_settings.currentBackgroundColor();
            m_settings.faceColorConfigRevision();
            m_settings.desktopColorSampleGeneration();
        },
        [self = std::weak_ptr(m_self)] {
            // The observation is armed again after the restyle. Changes made between the first one
            // and this turn are not lost, because the restyle reads the current values.
            kit::MainQueue::async([self] {
                if (const auto engine = self.lock()) {
                    (*engine)->applySelectionPulse();
                    (*engine)->observeSettings();
                }
            });
        });
}

// ---- Layer geometry -------------------------------------------------------------------------------------

bool isUsableRect(const QRectF &rect)
{
    // Unlike hasArea(), this accepts a side of exactly 0.0001.
    const QRectF r = rect.normalized();
    return isFinite(r) && r.width() >= minimumLength && r.height() >= minimumLength;
}

std::optional<kit::AttributedString> textLayerAttributedString(const kit::TextLayer &layer)
{
    // An attributed string that is present but empty ends the search: the plain text is not tried
    // in its place.
    if (const std::optional<kit::AttributedString> attributed = layer.attributedString())
        return attributed->isEmpty() ? std::nullopt : attributed;
    const QString plain = layer.text();
    if (plain.isEmpty())
        return std::nullopt;
    // Measured in the font it is drawn in.
    const kit::Font font = layer.font().withSize(std::max(layer.fontSize(), qreal(1)));
    return kit::AttributedString(plain, kit::TextAttributes { font, layer.foregroundColor() });
}

std::optional<QRectF> textLayerContentFrame(const kit::TextLayer &layer, bool topAligned)
{
    const QRectF frame = layer.frame().normalized();
    if (!isUsableRect(frame))
        return std::nullopt;
    const std::optional<kit::AttributedString> string = textLayerAttributedString(layer);
    if (!string)
        return std::nullopt;
    const QSizeF size = kit::TextBlock(*string, 0).size();
    // Text 73.2 wide is rounded up to 74, so its last glyph is not cut, but in a frame 60 wide it
    // counts as 60.
    const qreal width = std::min(std::ceil(size.width()), frame.width());
    const qreal height = std::min(std::ceil(size.height()), frame.height());
    if (!std::isfinite(width) || !std::isfinite(height) || width < minimumLength || height < minimumLength)
        return std::nullopt;
    // For a frame of (10, 0, 100, 30) and text of 40 by 14, x is 70 when aligned right, 40 when
    // centred and 10 otherwise; y is 16 at the top and 8 when centred.
    qreal x = frame.left();
    switch (layer.alignmentMode()) {
    case kit::TextAlignment::right:
        x = frame.left() + frame.width() - width;
        break;
    case kit::TextAlignment::center:
        x = frame.center().x() - width / 2;
        break;
    case kit::TextAlignment::left:
    case kit::TextAlignment::justified:
    case kit::TextAlignment::natural:
        break;
    }
    // The layer's space rises: its top is the frame's largest y.
    const qreal y = topAligned ? frame.top() + frame.height() - height : frame.center().y() - height / 2;
    return QRectF(x, y, width, height);
}

std::optional<QRectF> visibleLayerContentFrame(const kit::TextLayer *textLayer,
    const QList<const kit::Layer *> &layers, bool topAligned, qreal horizontalPadding, qreal verticalPadding)
{
    // Judges a layer by its own flag and opacity; a hidden superlayer is not noticed.
    const auto shows = [](const kit::Layer &layer) {
        return !layer.isHidden() && layer.opacity() > minimumVisibleOpacity;
    };
    // Stays empty until something counts, which keeps a slot that shows nothing apart from one
    // with a real rectangle.
    std::optional<QRectF> united;
    const auto add
        = [&united](const QRectF &rect) { united = united ? united->united(rect) : rect.normalized(); };
    if (textLayer && shows(*textLayer))
        if (const std::optional<QRectF> text = textLayerContentFrame(*textLayer, topAligned))
            add(*text);
    for (const kit::Layer *layer : layers) {
        // Null entries are skipped, so a caller may list layers it has not made.
        if (!layer || !shows(*layer) || !isUsableRect(layer->frame()))
            continue;
        const auto *shape = dynamic_cast<const kit::ShapeLayer *>(layer);
        // A shape layer without a path can still count through its contents. What is added is the
        // layer's whole frame, not the bounds of its path.
        const bool draws = (shape && !shape->path().isEmpty()) || !layer->contents().isNull();
        if (draws)
            add(layer->frame());
    }
    if (!united)
        return std::nullopt;
    // A union of (10.5, 5, 40, 12) with paddings 4 and 2 grows to (6.5, 3, 48, 16) and is rounded
    // to (6, 3, 49, 16). Padding comes before rounding, so the fractions are rounded outward only
    // once.
    const QRectF grown
        = united->adjusted(-horizontalPadding, -verticalPadding, horizontalPadding, verticalPadding);
    if (!isUsableRect(grown))
        return std::nullopt;
    return integral(grown);
}
