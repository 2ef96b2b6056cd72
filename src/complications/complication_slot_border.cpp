/*
 * Wraps one complication's content view, reports where it sits in the window, and draws an editing
 * highlight with a name label around it. Changes in the editing state, the settings or the
 * environment, and being hosted, lead to evaluate(), which refreshes m_seen, compares it with the
 * earlier values, republishes frames and updates the layers. Layout and movement lead to
 * measure(), whose rectangles reach the editing state through publishLatestFrames() and
 * publishFrames(). Sizing, reporting and drawing all read m_seen, so it has to be refreshed before
 * they run.
 */
#include "complications/complication_slot_border.h"

#include "complications/complication_editing_state.h"
#include "complications/complication_layer_border_engine.h"
#include "complications/face_environment_keys.h"
#include "kit/clock.h"
#include "kit/graphics/shape_layer.h"
#include "kit/graphics/text_layer.h"
#include "kit/graphics/transaction.h"
#include "kit/main_queue.h"
#include "kit/observable.h"
#include "kit/text/text_line.h"
#include "settings/color_functions.h"
#include "settings/complication_config.h"
#include "settings/user_settings.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal labelGap = 8;
constexpr qreal labelFontSize = 12;
constexpr qreal maximumCornerRadius = 8;
// Above this luminance a stroke counts as light and its label turns light with dark text.
constexpr double lightStrokeLuminance = 0.5;
// The selected slot's stroke and glow breathe down to this fraction and its scale between these.
constexpr qreal pulseLowFactor = 0.72;
constexpr qreal pulseLowScale = 0.99;
constexpr qreal pulseHighScale = 1.02;
constexpr qreal strokeOpacity = 0.82;
const QString pulseKey = QStringLiteral("pulse");

// Used both to size the label and to place its text, so measurement and drawing agree on the font.
kit::TextLine labelLine(const QString &text)
{
    return kit::TextLine(kit::AttributedString(text, kit::TextAttributes { complicationLabelFont() }));
}

// The finiteness tests matter beside the size tests: an infinite width would pass as greater than
// zero.
bool isMeasurable(const std::optional<QRectF> &rect)
{
    return rect && std::isfinite(rect->x()) && std::isfinite(rect->y()) && std::isfinite(rect->width())
        && std::isfinite(rect->height()) && rect->width() > 0 && rect->height() > 0;
}

// Weaker than isMeasurable(): a rectangle with zero or negative size passes.
bool isFinite(const QRectF &rect)
{
    return std::isfinite(rect.x()) && std::isfinite(rect.y()) && std::isfinite(rect.width())
        && std::isfinite(rect.height());
}

// Whether `rect` moved away from `last` by more than the report threshold on any edge or side.
bool movedFrom(const std::optional<QRectF> &last, const QRectF &rect)
{
    // With no earlier report anything counts as a move, which is how clearing the record lets an
    // unmoved frame go out again.
    if (!last)
        return true;
    // The comparison is with the last recorded report, not the last measurement, so slow drift
    // adds up until it passes the threshold.
    const qreal threshold = ComplicationSlotBorder::reportThreshold;
    return std::abs(last->x() - rect.x()) > threshold || std::abs(last->y() - rect.y()) > threshold
        || std::abs(last->width() - rect.width()) > threshold
        || std::abs(last->height() - rect.height()) > threshold;
}

// Scales the colour's own alpha instead of replacing it: alpha 0.5 with opacity 0.82 gives 0.41.
QColor withOpacity(QColor color, qreal opacity)
{
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

kit::Transform3D scaleTransform(qreal scale)
{
    return kit::Transform3D::scale(scale, scale);
}

// Layer changes of one update: at once, or with the border's short transition.
class LayerChanges
{
public:
    // Opens a transaction that the destructor commits, so the layer changes must be made while
    // this object is in scope.
    explicit LayerChanges(bool animated)
    {
        kit::Transaction::begin();
        if (animated) {
            kit::Transaction::setAnimationDuration(ComplicationSlotBorder::transitionDuration);
            kit::Transaction::setAnimationTimingFunction(
                kit::TimingFunction(kit::TimingFunction::Name::easeOut));
        } else {
            kit::Transaction::setDisableActions(true);
        }
    }
    ~LayerChanges() { kit::Transaction::commit(); }
    // A copy would commit a second time for a single begin.
    LayerChanges(const LayerChanges &) = delete;
    LayerChanges &operator=(const LayerChanges &) = delete;
};

} // namespace

kit::Font complicationLabelFont()
{
    return kit::Font::systemFont(labelFontSize, kit::FontWeight::medium);
}

QSizeF complicationLabelSize(const QString &text)
{
    const kit::TextLine line = labelLine(text);
    const qreal height = line.ascent() + line.descent() + line.leading();
    return QSizeF(std::ceil(line.advanceWidth() + 18), std::ceil(std::max(height + 10, 22.0)));
}

QRectF complicationLabelFrame(const QString &text, const QRectF &slotRect, const QRectF &bounds)
{
    const QSizeF size = complicationLabelSize(text);
    qreal x = slotRect.center().x() - size.width() / 2;
    // The right limit is applied last and so wins: a label wider than the bounds ends at their
    // right edge and overhangs on the left.
    x = std::min(std::max(x, bounds.left()), bounds.right() - size.width());
    qreal y = slotRect.top() - labelGap - size.height();
    // With bounds starting at 0, a slot top at 20 and a label 22 high, y is 20 - 8 - 22 = -10 and
    // is moved to 0. If the label is taller than the bounds, the bottom limit wins.
    y = std::min(std::max(y, bounds.top()), bounds.bottom() - size.height());
    // Rounds outwards so the whole label stays covered: x 10.4 with width 59 runs from 10 to 70, a
    // width of 60.
    const qreal left = std::floor(x);
    const qreal top = std::floor(y);
    return QRectF(left, top, std::ceil(x + size.width()) - left, std::ceil(y + size.height()) - top);
}

QColor complicationHighlightStrokeColor(
    const ComplicationEditingState &editing, const UserSettings &settings, const QString &faceId)
{
    const auto stored = editing.highlightStrokeColorByFaceId().constFind(faceId);
    if (stored != editing.highlightStrokeColorByFaceId().constEnd())
        return *stored;
    // No colour is stored for this face, so the theme's primary text colour is used, for the date
    // that the render context gives for the present moment.
    const QDateTime now = kit::Clock::current().now();
    return settings.themePalette(std::nullopt, settings.renderContextState().currentRenderingDate(now))
        .textPrimary;
}

qreal complicationBorderLineWidth(bool selected, bool hovered)
{
    return selected ? 2.0 : hovered ? 1.7 : 1.35;
}

// Half the height makes fully round ends on low slots, up to the limit: height 10 gives 5, height
// 30 gives 8.
qreal complicationBorderCornerRadius(qreal height)
{
    return std::min(height * 0.5, maximumCornerRadius);
}

ComplicationLabelColors complicationLabelColors(const QColor &stroke)
{
    // The comparison is strict, so a luminance of exactly 0.5 gets the dark label with white text.
    const bool light = colorLuminance(stroke) > lightStrokeLuminance;
    const float grey = light ? 0.85f : 0.1f;
    return { QColor::fromRgbF(grey, grey, grey), light ? QColor(Qt::black) : QColor(Qt::white) };
}

// The layers of the self-drawn highlight, present only while drawing.
struct ComplicationSlotBorder::Drawing
{
    std::shared_ptr<kit::ShapeLayer> highlight;
    std::shared_ptr<kit::Layer> label;
    std::shared_ptr<kit::TextLayer> labelText;
    // What the running pulse was made for; a change adds it anew.
    std::optional<std::pair<QColor, qreal>> pulse;
};

ComplicationSlotBorder::ComplicationSlotBorder(const QString &slotId, const QString &faceId,
    ComplicationType defaultComplication, ComplicationHighlightRendering highlightRendering,
    std::unique_ptr<kit::View> content, ComplicationEditingState &editing, UserSettings &settings)
    : m_slotId(slotId)
    , m_faceId(faceId)
    , m_defaultComplication(defaultComplication)
    , m_highlightRendering(highlightRendering)
    , m_editing(editing)
    , m_settings(settings)
    , m_self(std::make_shared<ComplicationSlotBorder *>(this))
{
    // Makes y run down from the top, which the content's placement and the label's negative offset
    // rely on.
    setFlipped(true);
    // There must be a first subview in either case, because content() takes the front of the list
    // without checking.
    if (content)
        addSubview(std::move(content));
    else
        addSubview(std::make_unique<kit::View>());
    // The subscription only queues work, so a notice sent in the middle of an editor update does
    // not evaluate a half-changed state.
    m_editingChanges = m_editing.subscribeToChanges([this] { scheduleEvaluation(); });
    // Fills m_seen and arms the settings tracking before the first layout. The tracking takes a
    // weak pointer to m_self, so m_self has to exist by now.
    evaluate(false);
}

ComplicationSlotBorder::ComplicationSlotBorder(const QString &slotId, const QString &faceId,
    ComplicationType defaultComplication, ComplicationHighlightRendering highlightRendering,
    std::unique_ptr<kit::View> content)
    : ComplicationSlotBorder(slotId, faceId, defaultComplication, highlightRendering, std::move(content),
        ComplicationEditingState::shared(), UserSettings::shared())
{
}

ComplicationSlotBorder::~ComplicationSlotBorder()
{
    // A border that has already left its host retracted its frame in viewDidMoveToHost() and does
    // not do so twice.
    if (m_appeared)
        retractFrames();
    // Queued blocks reach the border only by locking a weak pointer to this, so from here on they
    // find nothing and return.
    m_self.reset();
}

kit::View *ComplicationSlotBorder::content() const
{
    return subviews().front().get();
}

// ---- Evaluation ---------------------------------------------------------------------------------------

void ComplicationSlotBorder::scheduleEvaluation()
{
    // Several notices before the queue runs share one evaluation.
    if (m_evaluationScheduled)
        return;
    m_evaluationScheduled = true;
    kit::MainQueue::async([self = std::weak_ptr(m_self)] {
        // The flag is cleared before evaluate(), so a change made during the evaluation can queue
        // another one.
        if (const auto border = self.lock()) {
            (*border)->m_evaluationScheduled = false;
            (*border)->evaluate(true);
        }
    });
}

bool ComplicationSlotBorder::matchesEditedDisplay() const
{
    const std::optional<QString> &active = m_editing.activeDisplayId().get();
    const std::optional<QString> &display = m_seen.displayId;
    // With no active display the border matches whatever its own display is; with one, a border
    // that knows no display does not match.
    return !active || (display && *display == *active);
}

ComplicationSlotBorder::Seen ComplicationSlotBorder::currentValues()
{
    Seen now;
    now.isEditing = m_editing.isEditing().get();
    now.faceId = m_editing.faceId().get();
    now.activeDisplayId = m_editing.activeDisplayId().get();
    now.configRevision = m_settings.complicationConfigRevision();
    now.snapshot = environmentValue<SnapshotModeKey>();
    now.displayId = environmentValue<ComplicationSlotDisplayIdKey>();
    // The display must be known before matchesEditedDisplay() reads it.
    m_seen.displayId = now.displayId;
    // Either an installed tap handler or the overlay mode is enough to make the border report its
    // frames.
    now.reporting
        = bool(m_editing.slotTapHandler()) || environmentValue<UnifiedComplicationSlotOverlayModeKey>();
    // Controls the minimum size during editing. All conditions must hold, so a slot whose
    // highlight the overlay draws keeps its normal size.
    now.editingHere = now.isEditing && now.faceId == m_faceId
        && m_highlightRendering == ComplicationHighlightRendering::selfRendered && matchesEditedDisplay();
    now.selected = m_editing.selectedSlotId().get() == m_slotId;
    now.hovered = m_editing.hoveredSlotId().get() == m_slotId;
    return now;
}

void ComplicationSlotBorder::evaluate(bool animated)
{
    // Copied first because currentValues() already overwrites the display in m_seen while it
    // gathers the rest.
    const Seen before = m_seen;
    const bool first = !m_evaluated;
    m_seen = currentValues();
    m_evaluated = true;
    trackSettings();

    // editingHere switches the minimum length in sizeThatFits() on or off, so a size worked out
    // earlier no longer holds. The first pass has no earlier evaluation to compare with.
    if (m_seen.editingHere != before.editingHere || first)
        invalidateSize();
    // One pass may publish more than once; publishFrames() drops a rectangle that has not moved
    // since it was recorded.
    if (!first) {
        if (m_seen.isEditing && !before.isEditing)
            publishLatestFrames();
        if (m_seen.faceId != before.faceId)
            publishLatestFrames();
        // Resets instead of just publishing: the frame may be in the same place, and the movement
        // check would then hold back the report for the new display or configuration.
        if (m_seen.activeDisplayId != before.activeDisplayId
            || m_seen.configRevision != before.configRevision)
            resetPublishedFrames();
        if (m_seen.reporting && !before.reporting && !m_seen.snapshot)
            publishLatestFrames();
        if (before.snapshot && !m_seen.snapshot)
            publishLatestFrames();
    }
    updateDrawing(animated && !first);
}

// The store notifies through observation tracking, once per arming: the configuration revision (the
// slot's kind) always, the palette (the fallback colour) while drawing.
void ComplicationSlotBorder::trackSettings()
{
    const bool wantsPalette = isDrawing();
    // Tracking that includes the palette also serves when only the revision is wanted, so it is
    // armed anew only when nothing is tracked or the palette is missing.
    if (m_settingsTracked && (m_paletteTracked || !wantsPalette))
        return;
    // Adding the palette arms a second observation while the first may still fire. The new number
    // makes the older notice count for nothing.
    const quint64 generation = ++m_trackingGeneration;
    m_settingsTracked = true;
    m_paletteTracked = wantsPalette;
    // The first function exists for its reads alone: reading the values is what registers them,
    // and the results are dropped.
    kit::withObservationTracking(
        [&] {
            m_settings.complicationConfigRevision();
            if (wantsPalette)
                strokeColor();
        },
        [self = std::weak_ptr(m_self), generation] {
            kit::MainQueue::async([self, generation] {
                // A border that is gone or a notice from an older generation ends here. Otherwise
                // the cleared m_settingsTracked lets trackSettings(), called from evaluate(), arm
                // the next observation; without that, later changes would go unnoticed.
                const auto border = self.lock();
                if (!border || (*border)->m_trackingGeneration != generation)
                    return;
                (*border)->m_settingsTracked = false;
                (*border)->evaluate(true);
            });
        });
}

void ComplicationSlotBorder::environmentDidChange()
{
    evaluate(true);
}

void ComplicationSlotBorder::viewDidMoveToHost()
{
    const bool hosted = host() != nullptr;
    // Moving straight from one host to another keeps the border hosted, so nothing is retracted or
    // set up again.
    if (hosted == m_appeared)
        return;
    m_appeared = hosted;
    // Measured only in a window; a move there is reported as it happens.
    setWantsMovedInWindowNotices(hosted);
    if (hosted) {
        // Comes before measuring because publishing depends on the environment values in m_seen,
        // which may differ in the new host.
        evaluate(false);
        measure();
        // Needed beside measure(), which publishes only when a rectangle has changed since the
        // last measurement.
        publishLatestFrames();
    } else {
        retractFrames();
        // With m_appeared now false this removes the layers, whatever the editing state says.
        updateDrawing(false);
    }
}

void ComplicationSlotBorder::viewDidMoveInWindow()
{
    // A border that needs layout measures once laid out, with its content placed.
    if (!needsLayout())
        measure();
}

// ---- Frame reports ----------------------------------------------------------------------------------

void ComplicationSlotBorder::measure()
{
    if (!m_appeared)
        return;
    kit::View *view = content();
    const QRectF visual = view->convertRectToWindowContent(view->bounds());
    const QRectF hit = convertRectToWindowContent(bounds());
    // Stored before the early return below, because the highlight takes its size from it even when
    // both window rectangles stay the same.
    m_latestContentSize = view->frame().size();
    if (m_latestVisual == visual && m_latestHit == hit)
        return;
    m_latestVisual = visual;
    m_latestHit = hit;
    publishLatestFrames();
}

void ComplicationSlotBorder::publishLatestFrames()
{
    // The border's own area stands in for content that has no usable size, such as an empty view.
    // If neither can be measured, nothing is reported.
    const std::optional<QRectF> visual = isMeasurable(m_latestVisual) ? m_latestVisual : m_latestHit;
    if (!isMeasurable(visual))
        return;
    const QRectF hit = isMeasurable(m_latestHit) ? *m_latestHit : *visual;
    publishFrames(*visual, hit);
}

void ComplicationSlotBorder::publishFrames(const QRectF &visual, const QRectF &hit)
{
    // The editing flag and the face are read live, since m_seen may lag behind until a queued
    // evaluation runs.
    const bool isEditing = m_editing.isEditing().get();
    if (m_highlightRendering != ComplicationHighlightRendering::selfRendered || !m_seen.reporting
        || m_seen.snapshot || !isEditing || m_editing.faceId().get() != m_faceId || !matchesEditedDisplay())
        return;
    // A move of either rectangle is enough, so a border that grows around unmoved content is still
    // reported.
    if (!isFinite(visual)
        || !(movedFrom(m_lastPublishedVisual, visual) || movedFrom(m_lastPublishedHit, hit)))
        return;
    // Recorded before the editing state is asked, so a refused rectangle is not offered again
    // until it moves past the threshold or the record is cleared.
    m_lastPublishedVisual = visual;
    m_lastPublishedHit = hit;
    if (!m_editing.acceptsRuntimeGeometry(m_faceId, m_seen.displayId, isEditing))
        return;
    // A finite rectangle that is not usable withdraws the earlier frame, so the editor does not
    // keep an outdated one.
    if (isUsableRect(visual))
        m_editing.setViewSlotFrames(m_faceId, m_slotId, visual, hit);
    else
        m_editing.removeRuntimeSlotFrame(m_faceId, m_slotId);
}

void ComplicationSlotBorder::resetPublishedFrames()
{
    m_lastPublishedVisual.reset();
    m_lastPublishedHit.reset();
    publishLatestFrames();
}

void ComplicationSlotBorder::retractFrames()
{
    // Environment values as last seen: the tree may be going away.
    if (m_editing.faceId().get() != m_faceId || !m_seen.reporting || m_seen.snapshot
        || !matchesEditedDisplay())
        return;
    m_editing.removeRuntimeSlotFrame(m_faceId, m_slotId);
    m_lastPublishedVisual.reset();
    m_lastPublishedHit.reset();
    // The measurements go too, so publishLatestFrames() has nothing old to send before the next
    // measure().
    m_latestVisual.reset();
    m_latestHit.reset();
    m_latestContentSize = QSizeF();
}

// ---- Layout ---------------------------------------------------------------------------------------------

kit::ProposedSize ComplicationSlotBorder::contentProposal(const kit::ProposedSize &proposal) const
{
    // An open length stays open. While editing, a small offer is first raised to the minimum,
    // because the border will take at least that much; then the inset comes off both sides. An
    // offer smaller than the two insets gives 0, not a negative length.
    const auto inner = [this](std::optional<qreal> offer) -> std::optional<qreal> {
        if (!offer)
            return offer;
        const qreal offered = m_seen.editingHere ? std::max(*offer, minimumEditingLength) : *offer;
        return std::max<qreal>(0, offered - 2 * inset);
    };
    return kit::ProposedSize(inner(proposal.width), inner(proposal.height));
}

QSizeF ComplicationSlotBorder::sizeThatFits(const kit::ProposedSize &proposal) const
{
    const QSizeF padded
        = content()->dimensions(contentProposal(proposal)).size() + QSizeF(2 * inset, 2 * inset);
    if (!m_seen.editingHere)
        return padded;
    // At least the minimum; otherwise the padded content, no larger than offered.
    const auto length = [](std::optional<qreal> offer, qreal content) {
        // The minimum is applied last, so it wins even over a smaller offer. With no offer the
        // padded content sets the length.
        return std::max(minimumEditingLength, std::min(content, offer.value_or(content)));
    };
    return QSizeF(length(proposal.width, padded.width()), length(proposal.height, padded.height()));
}

// The content's outer rectangle (its modifiers included) in a border of `size`: padded and centred.
QRectF ComplicationSlotBorder::contentRect(QSizeF size) const
{
    // Content larger than the border gets a negative offset and overflows equally on opposite
    // sides.
    const QSizeF content = this->content()->dimensions(contentProposal(kit::ProposedSize(size))).size();
    return QRectF(
        QPointF((size.width() - content.width()) / 2, (size.height() - content.height()) / 2), content);
}

std::optional<qreal> ComplicationSlotBorder::firstTextBaseline(QSizeF size) const
{
    const QRectF rect = contentRect(size);
    // Uses the same proposal as contentRect(), so the baseline belongs to the size at which the
    // content is placed. Content 20 high in a border 40 high starts at 10, so its baseline of 15
    // is returned as 25.
    const kit::ViewDimensions dimensions = content()->dimensions(contentProposal(kit::ProposedSize(size)));
    const std::optional<qreal> baseline = dimensions.explicitValue(kit::VerticalAlignment::firstTextBaseline);
    if (!baseline)
        return std::nullopt;
    return rect.top() + *baseline;
}

void ComplicationSlotBorder::layout()
{
    // The order matters: measuring needs the content in its new place, and drawing uses the
    // content size that measure() stores.
    placeSubview(*content(), contentRect(bounds().size()));
    measure();
    updateDrawing(false);
}

// ---- Events ---------------------------------------------------------------------------------------------

kit::View *ComplicationSlotBorder::hitTest(QPointF point)
{
    // While drawing, the border takes hits itself and its content gets none; otherwise hits pass
    // both by. The point is compared with frame(), so it must be in the parent's coordinates.
    if (isHidden() || !isDrawing() || !frame().contains(point))
        return nullptr;
    return this;
}

bool ComplicationSlotBorder::mouseDown(const kit::MouseEvent &)
{
    // Clicks select slots only through the editor's tap handler, which is absent while drawing.
    return isDrawing();
}

bool ComplicationSlotBorder::mouseUp(const kit::MouseEvent &)
{
    return isDrawing();
}

void ComplicationSlotBorder::mouseEntered(const kit::MouseEvent &)
{
    // Hover is kept in the shared editing state, not here; the highlight follows once the
    // evaluation has picked up the new value.
    if (isDrawing())
        m_editing.hoveredSlotId().set(m_slotId);
}

void ComplicationSlotBorder::mouseExited(const kit::MouseEvent &)
{
    if (isDrawing())
        m_editing.hoveredSlotId().set(std::nullopt);
}

// ---- Drawing ------------------------------------------------------------------------------------------

ComplicationType ComplicationSlotBorder::resolvedKind() const
{
    const ComplicationConfig config
        = m_settings.complicationConfig(m_faceId, m_editing.activeDisplayId().get());
    // The stored entry is used as it stands, `none` included; the default applies only when the
    // slot has no entry.
    return config.slotAssignments.value(m_slotId, m_defaultComplication);
}

QColor ComplicationSlotBorder::strokeColor() const
{
    return complicationHighlightStrokeColor(m_editing, m_settings, m_faceId);
}

void ComplicationSlotBorder::buildDrawing()
{
    m_drawing = std::make_unique<Drawing>();
    m_drawing->highlight = std::make_shared<kit::ShapeLayer>();
    m_drawing->highlight->setName(QStringLiteral("complicationSlotHighlight"));
    // Without an offset the shadow spreads evenly and works as the glow.
    m_drawing->highlight->setShadowOffset(QSizeF(0, 0));
    m_drawing->label = std::make_shared<kit::Layer>();
    m_drawing->label->setName(QStringLiteral("complicationSlotLabel"));
    m_drawing->labelText = std::make_shared<kit::TextLayer>();
    m_drawing->labelText->setFont(complicationLabelFont());
    m_drawing->labelText->setFontSize(labelFontSize);
    m_drawing->labelText->setAlignmentMode(kit::TextAlignment::center);
    m_drawing->label->addSublayer(m_drawing->labelText);
    // Above the content.
    layer()->addSublayer(m_drawing->highlight);
    // Added beside the highlight, not inside it, so the pulse does not scale the label.
    layer()->addSublayer(m_drawing->label);
}

void ComplicationSlotBorder::updateDrawing(bool animated)
{
    // Dropping the Drawing also drops the record of its pulse, so layers built later start a pulse
    // of their own.
    if (!isDrawing() || !m_appeared) {
        if (m_drawing) {
            LayerChanges changes(false);
            m_drawing->highlight->removeFromSuperlayer();
            m_drawing->label->removeFromSuperlayer();
            m_drawing.reset();
        }
        return;
    }
    if (!m_drawing) {
        LayerChanges changes(false);
        buildDrawing();
        // New layers have no earlier look to move from, so they take their first values at once.
        animated = false;
    }

    const bool selected = m_seen.selected;
    const bool hovered = m_seen.hovered;
    const QColor stroke = strokeColor();

    // The highlight: the content's size (else the measured visual frame's, else the whole area),
    // centred, within the padded area P.
    const QSizeF area = bounds().size();
    QSizeF size = area;
    if (m_latestContentSize.width() > 0 && m_latestContentSize.height() > 0)
        size = m_latestContentSize;
    else if (isMeasurable(m_latestVisual))
        size = m_latestVisual->size();
    // Content 60 by 20 in an area of 50 by 40 is cut to 50 by 20 and placed at (0, 10).
    size = size.boundedTo(area);
    const QRectF centred(
        QPointF((area.width() - size.width()) / 2, (area.height() - size.height()) / 2), size);
    const QRectF rect
        = ComplicationEditingState::highlightFrame(resolvedKind(), centred, QRectF(QPointF(), area));
    const qreal radius = complicationBorderCornerRadius(rect.height());

    // Hover outranks selection for fill and glow, while selection outranks hover for the line
    // width. A slot that is both gets fill 0.14, glow 0.42 and a line of 2.0.
    const qreal fillOpacity = hovered ? 0.14 : selected ? 0.12 : 0.05;
    const qreal lineWidth = complicationBorderLineWidth(selected, hovered);
    const qreal glowOpacity = hovered ? 0.42 : selected ? 0.28 : 0;
    const qreal glowRadius = hovered ? 12 : selected ? 10 : 0;

    const QString text = displayName(resolvedKind());
    const QSizeF labelSize = complicationLabelSize(text);
    const bool labelShown = hovered || selected;
    const ComplicationLabelColors labelColors = complicationLabelColors(stroke);

    {
        LayerChanges changes(animated);
        kit::ShapeLayer &highlight = *m_drawing->highlight;
        QPainterPath path;
        path.addRoundedRect(QRectF(QPointF(), rect.size()), radius, radius);
        // Placed by bounds and centre: the transform scales about the centre.
        highlight.setBounds(QRectF(QPointF(), rect.size()));
        highlight.setPosition(rect.center());
        highlight.setPath(path);
        highlight.setFillColor(withOpacity(stroke, fillOpacity));
        highlight.setStrokeColor(withOpacity(stroke, strokeOpacity));
        highlight.setLineWidth(lineWidth);
        highlight.setShadowColor(stroke);
        highlight.setShadowOpacity(glowOpacity);
        highlight.setShadowRadius(glowRadius);
        // The selected highlight's own scale equals the upper end of the pulse, so the two agree
        // there.
        highlight.setTransform(scaleTransform(selected ? pulseHighScale : 1));

        kit::Layer &label = *m_drawing->label;
        // Sits above the border's top edge: a label 22 high gets y = -30 and ends at -8, which
        // leaves labelGap between them.
        label.setFrame(QRectF(
            QPointF((area.width() - labelSize.width()) / 2, -(labelSize.height() + labelGap)), labelSize));
        label.setBackgroundColor(labelColors.background);
        label.setCornerRadius(labelSize.height() / 2);
        // The label is hidden by opacity and stays in place, so it can fade in and out with the
        // transition.
        label.setOpacity(labelShown ? 1 : 0);
        const kit::TextLine line = labelLine(text);
        const qreal textHeight = line.ascent() + line.descent() + line.leading();
        m_drawing->labelText->setString(text);
        m_drawing->labelText->setForegroundColor(labelColors.text);
        m_drawing->labelText->setFrame(
            QRectF(0, (labelSize.height() - textHeight) / 2, labelSize.width(), textHeight));
    }
    // Runs after the block above has committed its transaction, so the pulse is added outside that
    // short transition.
    updatePulse(stroke, selected ? glowOpacity : 0);
}

// The selected slot breathes between 72 % and 100 % of its stroke and glow and between 0.99 and 1.02 of
// its size; only it runs an animation, so the window's frame clock rests while no slot is selected.
void ComplicationSlotBorder::updatePulse(const QColor &stroke, qreal glowOpacity)
{
    kit::ShapeLayer &highlight = *m_drawing->highlight;
    if (!m_seen.selected) {
        if (m_drawing->pulse) {
            highlight.removeAnimation(pulseKey);
            m_drawing->pulse.reset();
        }
        return;
    }
    const std::pair<QColor, qreal> values { stroke, glowOpacity };
    // Layout and evaluation come through here often; unchanged values leave the running pulse
    // alone, so it does not start over. Hovering the selected slot raises the glow from 0.28 to
    // 0.42 and does replace it.
    if (m_drawing->pulse == values)
        return;
    m_drawing->pulse = values;

    kit::Animation scale = kit::Animation::basic(QStringLiteral("transform"));
    scale.setFromValue(QVariant::fromValue(scaleTransform(pulseLowScale)));
    scale.setToValue(QVariant::fromValue(scaleTransform(pulseHighScale)));
    kit::Animation strokeColor = kit::Animation::basic(QStringLiteral("strokeColor"));
    // The stroke's alpha moves between 0.82 × 0.72, about 0.59, and 0.82 of the colour's own
    // alpha.
    strokeColor.setFromValue(withOpacity(stroke, strokeOpacity * pulseLowFactor));
    strokeColor.setToValue(withOpacity(stroke, strokeOpacity));
    kit::Animation glow = kit::Animation::basic(QStringLiteral("shadowOpacity"));
    glow.setFromValue(glowOpacity * pulseLowFactor);
    glow.setToValue(glowOpacity);

    // The parts last as long as their group, so scale, stroke and glow reach their ends together.
    for (kit::Animation *part : { &scale, &strokeColor, &glow })
        part->setDuration(pulseHalfPeriod);
    kit::Animation pulse = kit::Animation::group({ scale, strokeColor, glow });
    pulse.setDuration(pulseHalfPeriod);
    // Running back the same way avoids a jump at each repeat; one full breath takes two half
    // periods.
    pulse.setAutoreverses(true);
    pulse.setRepeatCount(kit::Animation::infinity);
    pulse.setTimingFunction(kit::TimingFunction(kit::TimingFunction::Name::easeInEaseOut));
    highlight.addAnimation(pulse, pulseKey);
}
