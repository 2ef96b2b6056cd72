#pragma once

#include "complications/complication_slot.h"
#include "kit/subscription.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QWidget>

#include <map>
#include <memory>
#include <optional>

class ComplicationEditingState;
class ToviraFade;
class UserSettings;

namespace kit {
class FrameClock;
class Layer;
}

// The outlines the desktop editor draws over the edited face's complication slots, with the selected or
// hovered slot's name on a capsule above it; it sets the hovered slot as the pointer moves and hands a
// click on a slot to the editing state's tap handler.
//
// Canvas: the widget's own space, `size` points, origin top left, y down. Slot frames are unit rects of
// the face; with `fallbackFaceRectInCanvas` (canvas points) they are mapped through it, else the face is
// the whole canvas. Outlines are drawn for slots rendered inline or highlighted by the overlay, never for
// a slot that shows nothing (assigned `none`), which takes no clicks either.
//
// A change of the selected or hovered slot eases the outlines it touches to their new look over 0.12 s
// (ease-out; at once under Reduce Motion), their labels fading in or out. The selected outline breathes
// (1.1 s each way) only while it is drawn. Frames repaint only the outlines that change; at rest the
// overlay asks for no frames. Each glowing outline keeps its blurred glow until its shape changes. It
// repaints when the editing state or the face's configuration changes. Takes the pointer only when there
// are slots. Main thread only.
class ComplicationSlotOverlay : public QWidget
{
    Q_OBJECT

public:
    struct Inputs
    {
        QString faceId;
        QString displayId;
        QList<ComplicationSlot> faceSlots;
        QSizeF size;
        std::optional<QRectF> fallbackFaceRectInCanvas;

        friend bool operator==(const Inputs &, const Inputs &) = default;
    };

    // The drawing values of one outline.
    struct OutlineValues
    {
        qreal lineWidth = 0;
        qreal fillOpacity = 0;
        qreal strokeOpacity = 0;
        bool showsLabel = false;
        qreal opacityFactor = 1;
        qreal scale = 1;
        qreal glowRadius = 0;
        qreal glowOpacity = 0;

        friend bool operator==(const OutlineValues &, const OutlineValues &) = default;
    };

    // One outline as it is drawn now, canvas points: `values` and `labelOpacity` (0…1) are those on screen,
    // part-way to the state's while a change eases in.
    struct Outline
    {
        QString slotId;
        QRectF highlightRect;
        QString label;
        QRectF labelRect;
        OutlineValues values;
        qreal labelOpacity = 0;
        int zIndex = 0;
    };

    static constexpr double pulseHalfPeriod = 1.1;
    static constexpr double stateChangeDuration = 0.12;

    // `editing` and `settings` must outlive the overlay.
    ComplicationSlotOverlay(
        Inputs inputs, ComplicationEditingState &editing, UserSettings &settings, QWidget *parent = nullptr);
    ~ComplicationSlotOverlay() override;

    const Inputs &inputs() const { return m_inputs; }
    // Equal inputs change nothing.
    void setInputs(Inputs inputs);

    // The values for the flags and the pulse phase (0 = low … 1 = high; it eases between them).
    static OutlineValues outlineValues(bool editing, bool selected, bool hovered, qreal pulsePhase);
    // The colour of the outlines: the face's stored highlight colour, else the display's automatic text
    // colour on its own background.
    static QColor slotHighlightColor(const ComplicationEditingState &editing, UserSettings &settings,
        const QString &faceId, const QString &displayId);

    // A face unit rect in canvas unit space (through the fallback face rect); none when it does not
    // sanitise.
    std::optional<QRectF> canvasNormalizedRect(const QRectF &rect) const;
    // A slot's outline frame, canvas points; none for no outline.
    std::optional<QRectF> slotVisualFrame(const ComplicationSlot &slot) const;
    // A slot's hit rect, canvas unit space.
    std::optional<QRectF> slotHitRect(const ComplicationSlot &slot) const;
    // A canvas point in unit space, each axis clamped to 0…1; none without area or for a point not finite.
    std::optional<QPointF> normalizedCanvasPoint(QPointF location) const;
    // The slot under a canvas point, among the slots that show something.
    std::optional<QString> slotIdAtPoint(QPointF location) const;
    // The outlines drawn now, in drawing order (by z-index, then slot order).
    QList<Outline> outlines() const;
    // The widget area one outline may paint, glow, breathing and label included; empty without an outline.
    QRect outlineArea(const QString &slotId) const;
    // Whether a change of the selected or hovered slot is still easing in.
    bool isEasingStateChange() const;
    // The cache key of the blurred coverage an outline's glow is tinted from (QImage::cacheKey); 0 while
    // the outline has no glow.
    qint64 glowMaskKey(const QString &slotId) const;

    void updateHoveredSlot(std::optional<QPointF> location);
    void handleSlotTap(QPointF location);

    qreal pulsePhase() const;
    bool isPulsing() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    ComplicationType slotKind(const ComplicationSlot &slot) const;
    bool showsSomething(const ComplicationSlot &slot) const;
    void trackSettings();
    void stateChanged();
    void updatePulse(bool selectedOutlineDrawn);
    static QRect outlineArea(const Outline &outline);
    void updateMotions(const QList<Outline> &drawn);
    void repaintOutline(const QString &slotId);
    void drawGlow(QPainter &painter, const Outline &outline, qreal cornerRadius, const QColor &color) const;

    Inputs m_inputs;
    ComplicationEditingState &m_editing;
    UserSettings &m_settings;
    kit::Subscription m_editingChanges;
    bool m_isRepaintScheduled = false;
    quint64 m_trackingGeneration = 0;
    std::optional<QPointF> m_pressLocation;
    // The pulse phase rides on a private layer's position; its frame clock repaints while it runs.
    std::shared_ptr<kit::Layer> m_pulseLayer;
    std::unique_ptr<kit::FrameClock> m_pulseFrames;
    // Where an outline's look is easing from since its flags last changed.
    struct Motion
    {
        bool selected = false;
        bool hovered = false;
        OutlineValues from;
        qreal fromLabelOpacity = 0;
        // 0 at the change … 1 at rest.
        std::unique_ptr<ToviraFade> progress;
    };
    std::map<QString, Motion> m_motions;
    QHash<QString, QRect> m_areas;
    // What the canvas showed when the state last changed, flags and their easing aside.
    struct Look
    {
        struct Entry
        {
            QString slotId;
            QRectF highlightRect;
            QString label;
            QRectF labelRect;
            bool operator==(const Entry &) const = default;
        };
        bool editing = false;
        QRgb color = 0;
        QList<Entry> outlines;
        bool operator==(const Look &) const = default;
    };
    std::optional<Look> m_look;
    // An outline's glow is the blur of its fill and stroke, tinted. Blur is linear, so the blurred coverage
    // of the fill (F), of the stroke (S) and of where both lie (SF) give the glow of any fill opacity f and
    // stroke opacity s (f F + s S - f s SF) without blurring again; only a new shape blurs.
    struct GlowShape
    {
        QSizeF size;
        qreal cornerRadius = 0;
        qreal lineWidth = 0;
        qreal glowRadius = 0;
        qreal pixelRatio = 1;
        bool operator==(const GlowShape &) const = default;
    };
    struct GlowTint
    {
        QRgb color = 0;
        qreal fillOpacity = 0;
        qreal strokeOpacity = 0;
        qreal opacity = 0;
        bool operator==(const GlowTint &) const = default;
    };
    struct Glow
    {
        GlowShape shape;
        qreal margin = 0;
        QImage fill;
        QImage stroke;
        QImage overlap;
        GlowTint tint;
        QImage tinted;
    };
    mutable QHash<QString, Glow> m_glows;
    std::shared_ptr<ComplicationSlotOverlay *> m_self;
};
