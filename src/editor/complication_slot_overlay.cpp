#include "editor/complication_slot_overlay.h"

#include "complications/complication_editing_state.h"
#include "complications/complication_slot_border.h"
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
#include "mainwindow/editor_slot_operations.h"
#include "settings/complication_config.h"
#include "settings/user_settings.h"
#include "ui/tovira_shape.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

const QString pulseKey = QStringLiteral("pulse");
// A press that moves further than this (points) before its release is no click.
constexpr qreal clickSlop = 4;

QColor withOpacity(QColor color, qreal opacity)
{
    color.setAlphaF(std::clamp(color.alphaF() * opacity, 0.0, 1.0));
    return color;
}

bool isFinitePoint(QPointF point)
{
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

} // namespace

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
    setMouseTracking(true);
    resize(m_inputs.size.toSize());
    m_pulseFrames = std::make_unique<kit::FrameClock>(m_pulseLayer, [this] { update(); });
    // The editing state notifies before its values change: read them on the next turn.
    m_editingChanges = m_editing.subscribeToChanges([self = std::weak_ptr(m_self)] {
        kit::MainQueue::async([self] {
            if (const auto overlay = self.lock())
                (*overlay)->stateChanged();
        });
    });
    stateChanged();
}

ComplicationSlotOverlay::~ComplicationSlotOverlay()
{
    m_self.reset();
}

void ComplicationSlotOverlay::setInputs(Inputs inputs)
{
    if (inputs == m_inputs)
        return;
    if (inputs.size != m_inputs.size)
        resize(inputs.size.toSize());
    m_inputs = std::move(inputs);
    stateChanged();
}

void ComplicationSlotOverlay::stateChanged()
{
    // An empty overlay lets the pointer through to whatever lies under it.
    setAttribute(Qt::WA_TransparentForMouseEvents, m_inputs.faceSlots.isEmpty());
    trackSettings();
    bool selectedDrawn = false;
    if (m_editing.isEditing().get()) {
        const std::optional<QString> selected = m_editing.selectedSlotId().get();
        for (const Outline &outline : outlines())
            selectedDrawn = selectedDrawn || outline.slotId == selected;
    }
    updatePulse(selectedDrawn);
    update();
}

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
    const QColor background = settings.backgroundRenderSpec(displayId, kit::Clock::current().now()).color;
    const bool transparent
        = settings.faceBackgroundVisuals(displayId).backgroundPreset == BackgroundPreset::transparent;
    // Read only so that a change of either is followed.
    settings.contentColorModeForDisplay(displayId);
    settings.customContentColorForDisplay(displayId);
    auto &backgrounds = settings.renderContextState().galleryBackgroundOverrideStack();
    backgrounds.push(GalleryBackgroundOverride { background, transparent });
    const QColor color = EditorSlotOperations::automaticPrimaryTextColor(settings, displayId);
    backgrounds.pop();
    return color;
}

// ---- Geometry ---------------------------------------------------------------------------------------------------

std::optional<QRectF> ComplicationSlotOverlay::canvasNormalizedRect(const QRectF &rect) const
{
    const std::optional<QRectF> &face = m_inputs.fallbackFaceRectInCanvas;
    const qreal width = m_inputs.size.width();
    const qreal height = m_inputs.size.height();
    if (face && face->width() > 0 && face->height() > 0 && width > 0 && height > 0) {
        if (const std::optional<QRectF> unit = ComplicationEditingState::sanitizedNormalizedRect(rect)) {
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
        mapped.normalizedFrame = canvasNormalizedRect(slot.normalizedFrame).value_or(QRectF());
        candidates.append(mapped);
        hitRects.insert(slot.id, slotHitRect(slot));
    }
    return EditorSlotOperations::hitTestedSlotId(
        candidates, [&hitRects](const ComplicationSlot &slot) { return hitRects.value(slot.id); }, *point,
        m_inputs.size);
}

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
        const bool selected = selectedId == slot.id;
        const bool hovered = hoveredId == slot.id;
        Outline outline;
        outline.slotId = slot.id;
        outline.highlightRect = ComplicationEditingState::highlightFrame(kind, *frame, bounds);
        outline.label = displayName(kind);
        outline.labelRect = complicationLabelFrame(outline.label, outline.highlightRect, bounds);
        outline.values = outlineValues(editing, selected, hovered, phase);
        outline.zIndex = selected ? 2 : hovered ? 1 : 0;
        result.append(outline);
    }
    std::stable_sort(result.begin(), result.end(),
        [](const Outline &a, const Outline &b) { return a.zIndex < b.zIndex; });
    return result;
}

// ---- Pulse ------------------------------------------------------------------------------------------------------

qreal ComplicationSlotOverlay::pulsePhase() const
{
    return m_pulseLayer->presentation()->position().x();
}

bool ComplicationSlotOverlay::isPulsing() const
{
    return m_pulseLayer->animation(pulseKey).has_value();
}

void ComplicationSlotOverlay::updatePulse(bool selectedOutlineDrawn)
{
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
    pulse.setAutoreverses(true);
    pulse.setRepeatCount(kit::Animation::infinity);
    pulse.setTimingFunction(kit::TimingFunction(kit::TimingFunction::Name::easeInEaseOut));
    m_pulseLayer->addAnimation(pulse, pulseKey);
}

// ---- Pointer ----------------------------------------------------------------------------------------------------

void ComplicationSlotOverlay::updateHoveredSlot(std::optional<QPointF> location)
{
    if (!m_editing.isEditing().get())
        return;
    std::optional<QString> hovered;
    if (location)
        hovered = slotIdAtPoint(*location);
    m_editing.hoveredSlotId().set(hovered);
}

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
    const std::optional<QPointF> press = std::exchange(m_pressLocation, std::nullopt);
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

const QImage &ComplicationSlotOverlay::glowImage(
    const QSizeF &size, qreal radius, const QColor &color, qreal glowRadius) const
{
    const qreal ratio = devicePixelRatioF();
    const GlowKey key { size, radius, color.rgba(), glowRadius, ratio };
    const QString cacheKey = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    auto found = m_glows.find(cacheKey);
    if (found != m_glows.end() && found->first == key)
        return found->second;
    // The glow reaches three standard deviations beyond the shape.
    const qreal sigma = glowRadius / 2;
    const qreal margin = std::ceil(3 * sigma);
    QImage image((QSizeF(size.width() + 2 * margin, size.height() + 2 * margin) * ratio).toSize(),
        QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(ToviraShape::roundedRect(QRectF(QPointF(margin, margin), size), radius), color);
    }
    kit::blurImage(image, sigma * ratio, false);
    if (m_glows.size() > 16)
        m_glows.clear();
    return m_glows.insert(cacheKey, { key, image })->second;
}

void ComplicationSlotOverlay::paintEvent(QPaintEvent *)
{
    const QList<Outline> drawn = outlines();
    if (drawn.isEmpty())
        return;
    const QColor color = slotHighlightColor(m_editing, m_settings, m_inputs.faceId, m_inputs.displayId);
    const ComplicationLabelColors labelColors = complicationLabelColors(color);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Outline &outline : drawn) {
        const OutlineValues &values = outline.values;
        const QRectF &rect = outline.highlightRect;
        const qreal radius = std::min(rect.height() / 2, qreal(8));
        painter.save();
        painter.translate(rect.center());
        painter.scale(values.scale, values.scale);
        painter.translate(-rect.center());
        const qreal glowOpacity = values.glowOpacity * values.opacityFactor;
        if (glowOpacity > 0 && values.glowRadius > 0) {
            const QImage &glow = glowImage(rect.size(), radius, color, values.glowRadius);
            const qreal margin = std::ceil(3 * values.glowRadius / 2);
            painter.setOpacity(std::clamp(glowOpacity * color.alphaF(), 0.0, 1.0));
            painter.drawImage(rect.topLeft() - QPointF(margin, margin), glow);
            painter.setOpacity(1);
        }
        const QPainterPath shape = ToviraShape::roundedRect(rect, radius);
        if (values.fillOpacity > 0)
            painter.fillPath(shape, withOpacity(color, values.fillOpacity));
        if (values.lineWidth > 0) {
            const QPen pen(withOpacity(color, values.strokeOpacity * values.opacityFactor), values.lineWidth,
                Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
            painter.strokePath(shape, pen);
        }
        painter.restore();
        if (values.showsLabel && !outline.label.isEmpty()) {
            const QRectF &label = outline.labelRect;
            painter.fillPath(ToviraShape::capsule(label), labelColors.background);
            const kit::TextLine line(kit::AttributedString(
                outline.label, kit::TextAttributes { complicationLabelFont(), labelColors.text }));
            const QRectF bounds = line.typographicBounds();
            line.draw(painter,
                QPointF(label.center().x() - line.advanceWidth() / 2,
                    label.center().y() - bounds.height() / 2 + line.ascent()));
        }
    }
}
