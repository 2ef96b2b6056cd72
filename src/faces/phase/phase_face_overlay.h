#pragma once

#include "faces/core/clock_face_rolling_digits_text.h"
#include "faces/core/clock_face_single_line_text_fitting.h"
#include "faces/core/face_canvas_layer.h"
#include "faces/core/face_view_evaluation.h"
#include "kit/subscription.h"
#include "kit/text/font.h"
#include "kit/views/overlay_view.h"
#include "settings/complication_type.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class ComplicationEditingState;
class FaceLegibilityShadowView;
class PhaseFaceState;

namespace kit {
class StackView;
class TextView;
} // namespace kit

// The Phase face's own inline view of four weather kinds (condition text and icon, summary, temperature
// with condition): a row of segments, each a symbol drawn by kit::Symbols (0.78 of the point size,
// medium, centred on the font's ascender-plus-descender midline) and an optional rolling text, 0.18 of
// the point size after its icon; segments 0.42 of the point size apart. The weather is read at each
// setFields(); a change of symbols, font or colour builds the row again, a change of texts rolls them.
// Main thread only.
class PhaseFaceInlineComplicationText final : public kit::OverlayView
{
public:
    struct Fields
    {
        ComplicationType type = ComplicationType::none;
        kit::Font font = kit::Font::systemFont(12);
        QColor color = Qt::white;
        double duration = 0.3; // seconds of a roll
        bool reduceMotion = false;
        qreal kern = 0;
        friend bool operator==(const Fields &, const Fields &) = default;
    };
    struct Segment
    {
        QString icon; // symbol name
        std::optional<QString> text;
        friend bool operator==(const Segment &, const Segment &) = default;
    };

    // The live condition symbol alone (condition text and icon), followed by the thermometer and the
    // temperature (temperature with condition, summary) and the wind symbol and speed (summary); none for
    // every other kind.
    static QList<Segment> segments(ComplicationType kind);
    // What the icons and the gaps beside them take for `kind` at `font`: for n segments of which t have a
    // text, p × (0.84 n + 0.42 (n − 1) + 0.18 t) with p the point size; 0 without segments.
    static qreal iconsWidth(ComplicationType kind, const kit::Font &font);

    explicit PhaseFaceInlineComplicationText(const Fields &fields);
    ~PhaseFaceInlineComplicationText() override;

    const Fields &fields() const { return m_fields; }
    // Reads the segments again and changes what differs.
    void setFields(const Fields &fields);
    // The segments shown.
    const QList<Segment> &shownSegments() const { return m_segments; }

private:
    void rebuild();

    Fields m_fields;
    QList<Segment> m_segments;
    kit::StackView *m_row = nullptr;
};

// The Phase face's texts over its moon: a right-aligned column left of the moon, centred on the moon's
// centre line, holding the date slot "dateLabel" over the time row (rolling hour, a raised colon that
// fades 0.2 s between its two colours, rolling minute and in 12-hour mode the period). Sizes come from
// the canvas (layout()). Each part of the time row carries its own legibility shadow over the wallpaper,
// so the colon's fade does not blur the digits' shadows again.
//
// The slot shows the calendar dates (and none) as rolling text, the four weather kinds of
// PhaseFaceInlineComplicationText through it and the other kinds through ClockFaceInlineComplicationText;
// the text is fitted to the column less the kind's icons. An empty slot is absent, except while the editor
// edits this face, when a clear placeholder keeps its place.
//
// Live, the overlay evaluates again in its layout pass after the state or the editing state published
// (FaceViewEvaluation), changing only what differs. For snapshots (PhaseFaceSnapshotView) the colours
// come from the palette at the state's date, the colon always shows, the slot is drawn without its host
// (none as an empty text) and the column is clipped. Flipped (y down). Main thread only; `editing` must
// outlive the view.
class PhaseFaceTextOverlay final : public kit::View
{
public:
    static constexpr double rollDuration = 0.3;
    static constexpr double colonDuration = 0.2;

    // Quantities of a w × h canvas, m = min(w, h); lengths in points, y down.
    struct Layout
    {
        qreal timeSize = 0; // 0.1008 m
        qreal dateSize = 0; // 0.0468 m
        qreal columnWidth = 1; // max(w / 2 − 0.275 m − 0.055 m, 1)
        QPointF columnCenter; // (W / 2, h / 2 + m / 30)
        qreal colonRaise = 0; // 0.2016 × timeSize
        qreal timeTopPadding = 0; // −0.24 × dateSize
        qreal iconSpacing = 0; // 0.22 × dateSize
        friend bool operator==(const Layout &, const Layout &) = default;
    };
    static Layout layoutFor(QSizeF canvas);

    // How the slot draws a kind.
    enum class SlotView {
        rollingText, // the calendar dates and none
        inlineComplication, // ClockFaceInlineComplicationText
        phaseInline, // PhaseFaceInlineComplicationText
    };
    static SlotView slotView(ComplicationType kind);

    // The slot's text and fitting at a date's texts: "primary secondary" (or the one there), the gap
    // (0.18 × dateSize when both are there), the width the text is fitted to and the fitted style.
    struct SlotText
    {
        QString text;
        qreal gap = 0;
        qreal iconsWidth = 0;
        qreal textWidth = 0;
        ClockFaceSingleLineTextStyle style;
    };
    static SlotText slotText(ComplicationType kind, const QString &primary, const QString &secondary, const Layout &layout);

    enum class Mode {
        live,
        snapshot,
    };
    // `displayId` and `transparent` serve the snapshot mode's colours and shadows.
    PhaseFaceTextOverlay(std::shared_ptr<PhaseFaceState> state, ComplicationEditingState &editing,
        Mode mode = Mode::live, std::optional<QString> displayId = std::nullopt, bool transparent = false);
    ~PhaseFaceTextOverlay() override;

    int evaluationCount() const { return m_evaluation.count(); }
    const Layout &currentLayout() const { return m_layout; }
    kit::StackView *column() const { return m_column; }
    ClockFaceRollingDigitsText *hourDigits() const;
    ClockFaceRollingDigitsText *minuteDigits() const;
    kit::TextView *colon() const;
    // The view whose alpha shows the colon's colour against its full one.
    kit::View *colonFade() const { return m_colonFade; }
    // None in 24-hour mode.
    kit::TextView *period() const;
    // The slot's content (inside its shadow); none while the slot is absent or a placeholder.
    kit::View *slotContent() const;
    // The slot's host (live) or framed content (snapshot); none while absent.
    kit::View *slot() const { return m_slot; }
    bool showsPlaceholder() const { return m_slotGroup == SlotGroup::placeholder; }

    void layout() override;

protected:
    void viewDidMoveToHost() override;

private:
    enum class SlotGroup {
        absent,
        placeholder,
        rollingText,
        inlineComplication,
        phaseInline,
    };
    struct Values
    {
        ClockFaceRollingDigitsText::Fields hour;
        ClockFaceRollingDigitsText::Fields minute;
        QColor timeColor; // of the digits
        QColor colonColor; // the colon at full
        qreal colonAlpha = 1; // the fade over it
        std::optional<QString> period;
        QColor periodColor;
        QColor slotColor;
        QColor shadowTint;
        bool transparent = false;
        bool reduceMotion = false;
        bool isActive = true;
        ComplicationType kind = ComplicationType::dateCompact;
        QString primary;
        QString secondary;
        SlotText slotText;
    };

    void evaluate();
    Values readValues() const;
    std::unique_ptr<FaceLegibilityShadowView> shadowed(std::function<std::unique_ptr<kit::View>()> content) const;
    void buildTimeRow();
    void placeTimeRow();
    void applyTimeRow(const Values &previous);
    std::unique_ptr<kit::View> makeSlotContent() const;
    void rebuildSlot();
    void updateSlot();

    std::shared_ptr<PhaseFaceState> m_state;
    ComplicationEditingState &m_editing;
    Mode m_mode;
    std::optional<QString> m_displayId;
    bool m_snapshotTransparent;

    Layout m_layout;
    Values m_values;
    SlotGroup m_slotGroup = SlotGroup::absent;

    kit::StackView *m_column = nullptr;
    kit::StackView *m_timeRow = nullptr;
    FaceLegibilityShadowView *m_hour = nullptr;
    kit::View *m_colonFade = nullptr;
    FaceLegibilityShadowView *m_colon = nullptr;
    FaceLegibilityShadowView *m_minute = nullptr;
    FaceLegibilityShadowView *m_period = nullptr;
    kit::View *m_slot = nullptr;
    FaceLegibilityShadowView *m_slotShadow = nullptr;
    std::vector<kit::Subscription> m_subscriptions;
    FaceViewEvaluation m_evaluation { [this] { setNeedsLayout(); } };
};

// The whole Phase face as one view, for still images: the moon painted in a canvas (y down) at a given
// phase angle, without layer shadows, and the overlay in snapshot mode above it. Flipped (y down).
// Main thread only.
class PhaseFaceSnapshotView final : public kit::View
{
public:
    // What the canvas paints: the moon of a canvas of `size` at `phaseAngle` in textPrimary `color`.
    struct Moon
    {
        QSizeF size;
        double phaseAngle = 0;
        QColor color;
        friend bool operator==(const Moon &, const Moon &) = default;
    };
    // Paints `moon` in y-down space: the orbit ring at 0.12, the disc at 0.06, the lit shape at 0.85.
    static void paintMoon(QPainter &painter, const Moon &moon);

    PhaseFaceSnapshotView(std::shared_ptr<PhaseFaceState> state, std::optional<QString> displayId, double phaseAngle,
        bool isTransparent);
    ~PhaseFaceSnapshotView() override;

    PhaseFaceTextOverlay *overlay() const { return m_overlay; }

    void layout() override;

    // The moon of the last layout; none before.
    const std::optional<Moon> &moon() const { return m_canvas->value(); }

private:
    std::shared_ptr<PhaseFaceState> m_state;
    std::optional<QString> m_displayId;
    double m_phaseAngle;
    std::shared_ptr<FaceCanvasLayer<Moon>> m_canvas;
    kit::View *m_canvasView = nullptr;
    PhaseFaceTextOverlay *m_overlay = nullptr;
};
