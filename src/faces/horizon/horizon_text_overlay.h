#pragma once

#include "faces/core/clock_face_rolling_digits_text.h"
#include "faces/core/clock_face_single_line_text_fitting.h"
#include "faces/core/face_date_state.h"
#include "faces/core/face_view_evaluation.h"
#include "faces/core/inline_date_slot.h"
#include "kit/subscription.h"
#include "kit/views/view.h"
#include "settings/complication_type.h"
#include "settings/theme_palette.h"

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QTimeZone>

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

// What the Horizon face shows: its date and whether a host shows it.
class HorizonState final : public FaceDateState
{
};

// The text inside the Horizon ring: the time as rolling hour, colon and minute, and under it the date
// slot "dateLabel" (InlineDateSlot), centred in the view.
//
// The slot shows the calendar dates as rolling texts (primary, a comma, a gap, secondary), the other
// kinds as the inline complication view with their icons; the texts are set in the regular expanded
// system font fitted to the slot's width less the kind's icons, on one line that shrinks to half its size
// where the slot is narrower still. An empty slot is absent, except while
// the editor edits this face, when a clear placeholder keeps its place.
//
// Evaluation: a published change of the state or of the editing state marks the view for layout; the
// layout pass evaluates the content again (FaceViewEvaluation) and changes only what differs: digits
// and texts roll, a new kind group or text structure rebuilds the slot. Flipped (y down). Main thread
// only; `editing` must outlive the view.
class HorizonTextOverlay final : public kit::View
{
public:
    static constexpr double timeRollDuration = 0.35;
    static constexpr double slotRollDuration = 0.32;
    static constexpr double slotMinimumScale = 0.5;

    // How the slot sets its value at a date, for a time font of `fontSize` points and a slot
    // `complicationWidth` points wide.
    struct SlotStyle
    {
        ComplicationType kind = ComplicationType::dateCompact;
        QString primary;
        QString secondary;
        qreal sectionMultiplier = 1; // 2 for the weather kinds with two sections
        qreal spacing = 0; // 0.09 × fontSize
        QString fittingText; // "primary, secondary", or the one that is there
        qreal gap = 0; // 0.06 × fontSize when both texts are there
        qreal availableWidth = 0; // the width less the gap and the kind's icons
        qreal dateFontSize = 0; // 0.35 × fontSize, before fitting
        ClockFaceSingleLineTextStyle text; // the fitted font and kern
        QColor color; // textPrimary at 0.75 over the wallpaper, else 0.55

        friend bool operator==(const SlotStyle &, const SlotStyle &) = default;
    };
    static SlotStyle slotStyle(ComplicationType kind, const QDateTime &date, qreal fontSize,
        qreal complicationWidth, const ThemePalette &palette);

    HorizonTextOverlay(std::shared_ptr<HorizonState> state, std::optional<QString> displayId, qreal fontSize,
        qreal complicationWidth, ComplicationEditingState &editing);
    ~HorizonTextOverlay() override;

    qreal fontSize() const { return m_fontSize; }
    qreal complicationWidth() const { return m_complicationWidth; }
    int evaluationCount() const { return m_evaluation.count(); }

    // Of the last evaluation.
    const SlotStyle &currentSlotStyle() const { return m_slotStyle; }
    kit::StackView *stack() const { return m_stack; }
    FaceLegibilityShadowView *timeShadow() const { return m_timeShadow; }
    ClockFaceRollingDigitsText *hourDigits() const;
    ClockFaceRollingDigitsText *minuteDigits() const;
    // The slot's host; none while the slot is absent.
    InlineComplicationSlotHost *slotHost() const { return m_slotHost; }
    bool showsPlaceholder() const { return m_slotShape.group == InlineDateSlot::Content::placeholder; }
    // The slot's content on one line, shrunk down to slotMinimumScale where the slot is narrower; none
    // while the slot is absent or a placeholder.
    kit::ScaleToFitView *slotLine() const;
    // The inline complication view of an icon kind; none otherwise.
    ClockFaceInlineComplicationText *inlineRow() const;
    // The legibility wrapper of the date texts, and the texts; none where absent.
    FaceLegibilityShadowView *dateShadow() const { return m_dateShadow; }
    ClockFaceRollingTokenText *primaryText() const;
    kit::TextView *comma() const;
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

    void evaluate();
    std::unique_ptr<kit::View> makeTimeRow() const;
    std::unique_ptr<kit::View> makeDateRow() const;
    void rebuildSlot();
    void updateSlot();

    std::shared_ptr<HorizonState> m_state;
    std::optional<QString> m_displayId;
    qreal m_fontSize;
    qreal m_complicationWidth;
    ComplicationEditingState &m_editing;
    QTimeZone m_timeZone;

    // The last evaluation's values, which builders read.
    ClockFaceRollingDigitsText::Fields m_hourFields;
    ClockFaceRollingDigitsText::Fields m_minuteFields;
    QColor m_timeColor;
    bool m_transparent = false;
    bool m_reduceMotion = false;
    bool m_isActive = true;
    SlotStyle m_slotStyle;
    SlotShape m_slotShape;

    kit::StackView *m_stack = nullptr;
    FaceLegibilityShadowView *m_timeShadow = nullptr;
    InlineComplicationSlotHost *m_slotHost = nullptr;
    FaceLegibilityShadowView *m_dateShadow = nullptr;
    std::vector<kit::Subscription> m_subscriptions;
    FaceViewEvaluation m_evaluation { [this] { setNeedsLayout(); } };
};
