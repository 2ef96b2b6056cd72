#pragma once

#include "faces/core/clock_face_rolling_digits_text.h"
#include "faces/core/clock_face_single_line_text_fitting.h"
#include "faces/core/face_date_state.h"
#include "faces/core/face_view_evaluation.h"
#include "faces/core/inline_date_slot.h"
#include "kit/subscription.h"
#include "kit/text/attributed_string.h"
#include "kit/views/view.h"
#include "settings/complication_type.h"

#include <QColor>
#include <QDateTime>
#include <QSizeF>
#include <QString>
#include <QTimeZone>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ClockFaceInlineComplicationText;
class ClockFaceRollingTokenText;
class ComplicationEditingState;
class FaceLegibilityShadowView;
class InlineComplicationSlotHost;

namespace kit {
class ScaleToFitView;
class StackView;
class TextView;
} // namespace kit

// What the Platform face shows: the date of its last update and whether a host shows it.
class PlatformState final : public FaceDateState
{
};

// The Platform face drawn as one left-aligned column, centred vertically in the canvas: the time block
// (rolling hour, a colon, rolling minute, and "AM"/"PM" in 12-hour mode, on one line that shrinks as a
// whole to 0.84 of its size where the column is narrower), under it a one-point hairline
// and the date label slot "dateLabel". Without a date row (the slot set to none and this face not being
// edited) the time block alone is centred. Every size comes from the view's size; colours from the
// palette of the view's display at the state's date.
//
// The colon sits at 0.92 opacity, and while seconds are shown drops to 0.3 on odd seconds, fading over
// 0.5 s unless Reduce Motion is on. Over the wallpaper each part of the time block, the hairline and a
// date text carry the legibility shadow; the colon fades above its own shadow, so that its fade does not
// blur the digits' shadows again.
//
// Evaluation: a published change of the state or of the editing state marks the view for layout; the
// layout pass evaluates the content (FaceViewEvaluation) and changes only what differs, so a tick that
// changes nothing on screen repaints nothing. Flipped (y down). Main thread only; `editing` must outlive
// the view.
class PlatformView final : public kit::View
{
public:
    static constexpr double rollDuration = 0.32;
    static constexpr double colonFadeDuration = 0.5;
    static constexpr qreal colonOnOpacity = 0.92;
    static constexpr qreal colonOffOpacity = 0.3;
    static constexpr qreal timeMinimumScale = 0.84;

    // The sizes of a view w × h points wide and high, in points.
    struct Metrics
    {
        qreal padH = 0; // 0.11 w
        qreal contentW = 0; // max(0, w − 2 padH)
        qreal fontSize = 0; // min(0.38 h, 0.22 w)
        qreal labelSize = 0; // max(0.22 fontSize, 11)
        qreal smallSize = 0; // max(0.5 labelSize, 6)
        qreal digitSpacing = 0; // 0.04 fontSize
        qreal periodSpacing = 0; // 0.08 fontSize
        qreal rowSpacing = 0; // 0.14 fontSize
        qreal labelSpacing = 0; // 0.42 labelSize
        friend bool operator==(const Metrics &, const Metrics &) = default;
    };
    static Metrics metrics(QSizeF size);
    // The size of the empty slot while this face is edited: max(3.4 labelSize, 44) × max(0.95 labelSize, 14).
    static QSizeF placeholderSize(qreal labelSize);
    // The colon's opacity at `date`: colonOnOpacity, except on odd seconds while seconds are shown.
    static qreal colonOpacity(const QDateTime &date, bool showsSeconds);

    // How the date label draws a kind at a date in a view of the given metrics.
    struct LabelStyle
    {
        ComplicationType kind = ComplicationType::dateCompact;
        QString primary; // cased
        QString secondary; // cased
        QString joined; // the non-empty texts joined by one space
        qreal gap = 0; // smallSize when both texts are there, else 0
        qreal iconMultiplier = 1; // 0.46 for the kinds drawn with icons, else 1
        qreal availableWidth = 0; // max(0, contentW − gap − the kind's icons)
        ClockFaceSingleLineTextStyle text; // the fitted font and kern
        QColor color; // textPrimary at 0.75 over the wallpaper, else 0.55
        friend bool operator==(const LabelStyle &, const LabelStyle &) = default;
    };
    static LabelStyle labelStyle(ComplicationType kind, const QDateTime &date, const Metrics &metrics,
        const QColor &textPrimary, bool isTransparent);

    PlatformView(std::shared_ptr<PlatformState> state, std::optional<QString> displayId,
        ComplicationEditingState &editing);
    ~PlatformView() override;

    int evaluationCount() const { return m_evaluation.count(); }

    // Of the last evaluation.
    const Metrics &currentMetrics() const { return m_metrics; }
    const LabelStyle &currentLabelStyle() const { return m_labelStyle; }
    kit::StackView *column() const { return m_column; }
    // The time block on one line, shrunk down to timeMinimumScale where the column is narrower.
    kit::ScaleToFitView *timeLine() const { return m_timeLine; }
    ClockFaceRollingDigitsText *hourDigits() const;
    ClockFaceRollingDigitsText *minuteDigits() const;
    kit::TextView *colon() const;
    // The view whose opacity shows the colon's state.
    kit::View *colonFade() const { return m_colonFade; }
    // None in 24-hour mode.
    kit::TextView *period() const;
    // The legibility wrappers of the time block's parts: hour, colon, minute, and the period when shown.
    std::vector<FaceLegibilityShadowView *> timeShadows() const;
    // The hairline and the slot's host; none while the date row is hidden.
    FaceLegibilityShadowView *hairlineShadow() const { return m_hairlineShadow; }
    kit::View *hairline() const;
    InlineComplicationSlotHost *slotHost() const { return m_slotHost; }
    bool showsPlaceholder() const { return m_slotShape.group == InlineDateSlot::Content::placeholder; }
    // The inline complication view of an icon kind; none otherwise.
    ClockFaceInlineComplicationText *inlineRow() const;
    // The legibility wrapper of the date texts, and the texts; none where absent.
    FaceLegibilityShadowView *dateShadow() const { return m_dateShadow; }
    ClockFaceRollingTokenText *primaryText() const;
    ClockFaceRollingTokenText *secondaryText() const;

    void layout() override;

protected:
    void viewDidMoveToHost() override;

private:
    struct SlotShape
    {
        InlineDateSlot::Content group = InlineDateSlot::Content::absent;
        bool hasPrimary = false;
        bool hasSecondary = false;
        friend bool operator==(const SlotShape &, const SlotShape &) = default;
    };

    void buildTimeBlock();
    void evaluate(QSizeF size);
    void applyTimeBlock(bool showsSeconds);
    void applyPeriod(const std::optional<QString> &text);
    void applyColumnLayout();
    void rebuildDateRow();
    void updateSlot();
    std::unique_ptr<FaceLegibilityShadowView> timeShadow(std::function<std::unique_ptr<kit::View>()> content) const;
    std::unique_ptr<kit::View> makeDateTexts() const;
    kit::AttributedString colonString() const;
    kit::AttributedString periodString() const;

    std::shared_ptr<PlatformState> m_state;
    std::optional<QString> m_displayId;
    ComplicationEditingState &m_editing;
    QTimeZone m_timeZone;

    // The last evaluation's values, which builders read.
    Metrics m_metrics;
    ClockFaceRollingDigitsText::Fields m_hourFields;
    ClockFaceRollingDigitsText::Fields m_minuteFields;
    QColor m_bright;
    QColor m_dim;
    std::optional<QString> m_periodText;
    bool m_transparent = false;
    bool m_reduceMotion = false;
    bool m_isActive = true;
    LabelStyle m_labelStyle;
    SlotShape m_slotShape;
    bool m_showsDateRow = false;
    std::optional<Metrics> m_laidOutMetrics;

    kit::StackView *m_column = nullptr;
    kit::ScaleToFitView *m_timeLine = nullptr;
    kit::StackView *m_timeBlock = nullptr;
    kit::StackView *m_digitsRow = nullptr;
    FaceLegibilityShadowView *m_hourShadow = nullptr;
    kit::View *m_colonFade = nullptr;
    FaceLegibilityShadowView *m_colonShadow = nullptr;
    FaceLegibilityShadowView *m_minuteShadow = nullptr;
    FaceLegibilityShadowView *m_periodShadow = nullptr;
    FaceLegibilityShadowView *m_hairlineShadow = nullptr;
    InlineComplicationSlotHost *m_slotHost = nullptr;
    FaceLegibilityShadowView *m_dateShadow = nullptr;
    std::vector<kit::Subscription> m_subscriptions;
    FaceViewEvaluation m_evaluation { [this] { setNeedsLayout(); } };
};
