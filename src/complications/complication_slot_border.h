#pragma once

#include "complications/complication_slot.h"
#include "kit/subscription.h"
#include "kit/text/font.h"
#include "kit/views/view.h"
#include "settings/complication_type.h"

#include <QColor>

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>

class ComplicationEditingState;
class UserSettings;

namespace kit {
class Layer;
class ShapeLayer;
class TextLayer;
} // namespace kit

// What the view-drawn slot border and the layer border engine of layer-drawn faces draw alike.

// The font of a slot's name label: the system font at 12 points, medium weight.
kit::Font complicationLabelFont();
// The size of a slot's name label: the text in complicationLabelFont(), 18 points wider and 10 points
// taller (at least 22 high), rounded up to whole points.
QSizeF complicationLabelSize(const QString &text);
// Where a slot's name label goes: complicationLabelSize(), centred on the slot 8 points above it, kept
// inside `bounds`, rounded outward to whole points. Rectangles y down.
QRectF complicationLabelFrame(const QString &text, const QRectF &slotRect, const QRectF &bounds);

// The colour of a face's slot highlights: the one the editor stored for the face, else the primary text
// colour of the theme palette (the display on top of the render context, its date else now).
QColor complicationHighlightStrokeColor(
    const ComplicationEditingState &editing, const UserSettings &settings, const QString &faceId);
// A slot border's line width in points: 2.0 selected, else 1.7 hovered, else 1.35.
qreal complicationBorderLineWidth(bool selected, bool hovered);
// A slot border's corner radius for a highlight `height` points high: half of it, at most 8.
qreal complicationBorderCornerRadius(qreal height);

// A name label's capsule and text colours over a highlight of colour `stroke`: over a light stroke
// (luminance above 0.5) an opaque light grey (white level 0.85) with black text, else an opaque dark grey
// (0.1) with white text.
struct ComplicationLabelColors
{
    QColor background;
    QColor text;
};
ComplicationLabelColors complicationLabelColors(const QColor &stroke);

// The editing border around the content of one view-drawn complication slot (its only subview).
//
// Outside editing it only adds a 6-point inset around the content: no layer, nothing observed per tick.
// While complication editing is on for this face and display (isEditingHere) the slot is at least
// 32 × 32 points, and it either
// - reports (the editor installed a slot tap handler, or the face is hosted under the editor's unified
//   slot overlay): it measures the content (visual frame) and its own padded area (hit frame) in the
//   window's content space (y down) and hands them to the editing state whenever they moved by more than
//   half a point, again after the edited display or the slot's configuration changed, and retracts them
//   when the view leaves the window (they linger there briefly). Never while the face is drawn for a
//   still image (the snapshot mode of the view environment), nor before the view is in a window.
// - or draws the highlight itself: a tinted rounded rectangle with a stroke and a glow, stronger for the
//   hovered and the selected slot, the selected one breathing with a period of 2.2 s, and the slot's name
//   on a capsule 8 points above it for the hovered or selected slot. Hovering sets the editing state's
//   hovered slot; the padded area takes clicks (and does nothing with them). Hit-testing, the layers and
//   the pulse exist only while drawing.
//
// Frames are measured when the border lays out (its size or its content changed), when it or an ancestor
// moves in the window (a move by its superview's layout is reported in that same layout pass), when it
// joins a window and when the editing state or the view environment changes. Changes of the editing state are taken on the
// next turn of the main queue (its values notify before they change); the view environment's values at
// once. Main thread only.
class ComplicationSlotBorder : public kit::View
{
public:
    static constexpr qreal inset = 6;
    static constexpr qreal minimumEditingLength = 32;
    // Reports within this distance (points, on every edge and side) of the last one are not sent.
    static constexpr qreal reportThreshold = 0.5;
    // One way of the selected slot's breathing; it runs forth and back.
    static constexpr double pulseHalfPeriod = 1.1;
    static constexpr double transitionDuration = 0.12;

    // `editing` and `settings` must outlive the border.
    ComplicationSlotBorder(const QString &slotId, const QString &faceId, ComplicationType defaultComplication,
        ComplicationHighlightRendering highlightRendering, std::unique_ptr<kit::View> content,
        ComplicationEditingState &editing, UserSettings &settings);
    // Over the shared editing state and settings store.
    ComplicationSlotBorder(const QString &slotId, const QString &faceId, ComplicationType defaultComplication,
        ComplicationHighlightRendering highlightRendering, std::unique_ptr<kit::View> content);
    ~ComplicationSlotBorder() override;

    kit::View *content() const;
    QString slotId() const { return m_slotId; }
    QString faceId() const { return m_faceId; }

    // As of the last evaluation.
    bool isEditingHere() const { return m_seen.editingHere; }
    bool isReporting() const { return m_seen.reporting; }
    bool isDrawing() const { return m_seen.editingHere && !m_seen.reporting; }

    QSizeF sizeThatFits(const kit::ProposedSize &proposal) const override;
    std::optional<qreal> firstTextBaseline(QSizeF size) const override;
    void layout() override;

    kit::View *hitTest(QPointF point) override;
    bool mouseDown(const kit::MouseEvent &event) override;
    bool mouseUp(const kit::MouseEvent &event) override;
    void mouseEntered(const kit::MouseEvent &event) override;
    void mouseExited(const kit::MouseEvent &event) override;

protected:
    void viewDidMoveToHost() override;
    void environmentDidChange() override;
    void viewDidMoveInWindow() override;

private:
    // What the last evaluation saw; the change handlers compare against it.
    struct Seen
    {
        bool isEditing = false;
        std::optional<QString> faceId;
        std::optional<QString> activeDisplayId;
        quint64 configRevision = 0;
        bool snapshot = false;
        std::optional<QString> displayId; // the display the face is drawn for
        bool reporting = false;
        bool editingHere = false;
        bool selected = false;
        bool hovered = false;
    };
    struct Drawing;
    struct PulseValues;

    void scheduleEvaluation();
    void evaluate(bool animated);
    Seen currentValues();
    void trackSettings();
    void measure();
    void publishLatestFrames();
    void publishFrames(const QRectF &visual, const QRectF &hit);
    void resetPublishedFrames();
    void retractFrames();
    bool matchesEditedDisplay() const;

    kit::ProposedSize contentProposal(const kit::ProposedSize &proposal) const;
    QRectF contentRect(QSizeF size) const;

    ComplicationType resolvedKind() const;
    QColor strokeColor() const;
    void updateDrawing(bool animated);
    void buildDrawing();
    void updatePulse(const QColor &stroke, qreal glowOpacity);

    QString m_slotId;
    QString m_faceId;
    ComplicationType m_defaultComplication;
    ComplicationHighlightRendering m_highlightRendering;
    ComplicationEditingState &m_editing;
    UserSettings &m_settings;

    std::optional<QRectF> m_lastPublishedVisual;
    std::optional<QRectF> m_lastPublishedHit;
    std::optional<QRectF> m_latestVisual;
    std::optional<QRectF> m_latestHit;
    QSizeF m_latestContentSize;

    Seen m_seen;
    bool m_evaluated = false;
    bool m_appeared = false;
    bool m_evaluationScheduled = false;
    quint64 m_trackingGeneration = 0;
    bool m_settingsTracked = false;
    bool m_paletteTracked = false;
    std::unique_ptr<Drawing> m_drawing;
    kit::Subscription m_editingChanges;
    // What queued evaluations and settings observations hold weakly.
    std::shared_ptr<ComplicationSlotBorder *> m_self;
};
