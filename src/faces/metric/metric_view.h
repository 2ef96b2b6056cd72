#pragma once

#include "faces/core/clock_face_inline_complication_text.h"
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
#include <QSizeF>
#include <QString>
#include <QTimeZone>

#include <memory>
#include <optional>
#include <vector>

class ClockFaceRollingTokenText;
class ComplicationEditingState;
class FaceLegibilityShadowView;
class InlineComplicationSlotHost;

namespace kit {
class StackView;
class TextView;
} // namespace kit

// What the Metric face shows: its date and whether a host shows it.
class MetricState final : public FaceDateState
{
};

// The Metric face's drawing: how much of the local calendar day has passed, in 100 000 units, as three
// large digits (thousandths of the day), a dot and two small digits (hundredths of those), with the date
// slot "dateHeader" above them, left-aligned and centred vertically in the padded canvas.
//
// The small digits and the dot show only with seconds shown; hidden, they keep their place (the large
// digits do not move) and their value, so a tick changes nothing until the large digits do (every 86.4 s
// on a day of 24 hours). The header shows the calendar dates as rolling texts, the other kinds as the
// inline complication view; an empty slot is absent, except while the editor edits this face, when a
// clear placeholder keeps its place.
//
// Evaluation: a published change of the state or of the editing state marks the view for layout; the
// layout pass evaluates the content again (FaceViewEvaluation) and changes only what differs: digits and
// texts roll, a new header kind group or text structure rebuilds the header. Sizes in points. Flipped
// (y down). Main thread only; `editing` must outlive the view.
class MetricView final : public kit::View
{
public:
    static constexpr int unitsPerDay = 100000;
    static constexpr double digitRollDuration = 0.25;
    static constexpr double headerRollDuration = 0.32;

    // The lengths of a view of width w and height h, m = min(w, h).
    struct Sizes
    {
        qreal header = 0; // H: max(0.065 m, 18)
        qreal number = 0; // N: max(0.32 m, 52)
        qreal smallDigits = 0; // S: max(0.22 m, 36)
        qreal horizontalPadding = 0; // p: max(0.06 w, 16)
        qreal contentWidth = 0; // W: max(w − 2p, 0)
        qreal verticalPadding = 0; // max(0.07 h, 12)
        qreal spacing = 0; // between the header and the number: max(0.005 m, 2)
        qreal iconSpacing = 0; // 0.24 H
        QSizeF placeholder; // of an empty slot while editing: max(3.2 H, 44) × max(0.95 H, 14)

        friend bool operator==(const Sizes &, const Sizes &) = default;
    };
    static Sizes sizes(QSizeF size);

    // How the header sets its texts at a date.
    struct Header
    {
        ComplicationType kind = ComplicationType::dateCompact;
        QString primary; // t1, cased
        QString secondary; // t2, cased
        qreal gap = 0; // 0.18 H between the texts when both are there
        qreal sectionMultiplier = 1; // 2.5 for the weather kinds with two sections
        QString fittingText; // the non-empty texts joined by a space
        qreal availableWidth = 0; // W less the gap and the kind's icons
        ClockFaceSingleLineTextStyle text; // the fitted font and kern
        QColor color; // textPrimary at 0.75 over the wallpaper, else 0.55

        friend bool operator==(const Header &, const Header &) = default;
    };
    static Header header(ComplicationType kind, const QDateTime &date, const Sizes &sizes, const ThemePalette &palette);

    // The units of the day that have passed at `date` in `zone`, 0…99 999: the day runs from its start
    // to the start of the next day (23 or 25 hours across a clock change); the last moment shows 99 999.
    static int dayFractionUnits(const QDateTime &date, const QTimeZone &zone);

    // `calendar`: the zone whose days the view divides.
    MetricView(std::shared_ptr<MetricState> state, std::optional<QString> displayId, ComplicationEditingState &editing,
        QTimeZone calendar = QTimeZone::systemTimeZone());
    ~MetricView() override;

    // Of the state's date, in the view's calendar.
    int dayFractionUnits() const;
    // The header's texts at the state's date.
    QString headerPrimaryText() const;
    QString headerSecondaryText() const;

    int evaluationCount() const { return m_evaluation.count(); }
    // Of the last evaluation.
    const Sizes &currentSizes() const { return m_sizes; }
    const Header &currentHeader() const { return m_header; }
    bool showsSmallDigits() const { return m_showsSmallDigits; }

    kit::StackView *stack() const { return m_stack; }
    FaceLegibilityShadowView *numberShadow() const { return m_numberShadow; }
    ClockFaceRollingDigitsText *largeDigits() const;
    kit::TextView *dot() const;
    ClockFaceRollingDigitsText *smallDigits() const;
    // The slot's host; none while the slot is absent.
    InlineComplicationSlotHost *slotHost() const { return m_slotHost; }
    bool showsPlaceholder() const { return m_headerShape.content == InlineDateSlot::Content::placeholder; }
    // The legibility wrapper of the header's content; none while absent or a placeholder.
    FaceLegibilityShadowView *headerShadow() const { return m_headerShadow; }
    // The inline complication view of an icon kind; none otherwise.
    ClockFaceInlineComplicationText *inlineRow() const;
    // The date texts; none where absent.
    ClockFaceRollingTokenText *primaryText() const;
    ClockFaceRollingTokenText *secondaryText() const;

    void layout() override;

protected:
    void viewDidMoveToHost() override;

private:
    struct HeaderShape
    {
        InlineDateSlot::Content content = InlineDateSlot::Content::absent;
        bool hasPrimary = false;
        bool hasSecondary = false;
        friend bool operator==(const HeaderShape &, const HeaderShape &) = default;
    };

    void evaluate(QSizeF size);
    void evaluateNumber(const ThemePalette &palette);
    std::unique_ptr<kit::View> makeNumberRow() const;
    ClockFaceInlineComplicationText::Fields inlineRowFields() const;
    std::unique_ptr<kit::View> makeHeaderContent() const;
    void rebuildHeader();
    void updateHeader();

    std::shared_ptr<MetricState> m_state;
    std::optional<QString> m_displayId;
    ComplicationEditingState &m_editing;
    QTimeZone m_calendar;

    // The last evaluation's values, which builders read.
    bool m_evaluated = false;
    Sizes m_sizes;
    ClockFaceRollingDigitsText::Fields m_largeFields;
    ClockFaceRollingDigitsText::Fields m_smallFields;
    QColor m_smallColor;
    bool m_showsSmallDigits = true;
    bool m_transparent = false;
    bool m_reduceMotion = false;
    bool m_isActive = true;
    Header m_header;
    HeaderShape m_headerShape;

    kit::StackView *m_stack = nullptr;
    FaceLegibilityShadowView *m_numberShadow = nullptr;
    InlineComplicationSlotHost *m_slotHost = nullptr;
    FaceLegibilityShadowView *m_headerShadow = nullptr;
    std::vector<kit::Subscription> m_subscriptions;
    FaceViewEvaluation m_evaluation { [this] { setNeedsLayout(); } };
};
