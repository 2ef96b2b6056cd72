#pragma once

#include "faces/departure/departure_layout.h"
#include "kit/subscription.h"
#include "kit/views/view.h"
#include "settings/complication_type.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class ClockFaceInlineComplicationText;
class ClockFaceRollingTokenText;
class ComplicationEditingState;
class DepartureState;
class FaceLegibilityShadowView;
class FlipDigitView;
class InlineComplicationSlotHost;

namespace kit {
class ScaleToFitView;
} // namespace kit

// What the Departure face draws: the row of four flip digit panels with the two-dot colon between the
// pairs, centred in the canvas, and the date label above it (DepartureLayout places them).
//
// The view reads DepartureState and never writes it. It subscribes to each published field and changes
// only what the field drives: a digit flips its panel, the colon colour fades the two dots (0.2 s ease in
// and out, none under Reduce Motion), a palette or transparency change restyles the panels; a tick that
// publishes nothing changes no layer. The date slot's kind is read from the settings store under
// observation tracking (and the editing state by subscription); a change lays the view out again on a
// later main-queue turn.
//
// The date label shows the date slot's value (DepartureState::dateString) as a rolling token text for the
// dates, or as an inline complication row with its icons for the other kinds, in the monospaced font
// fitted to what the row's width leaves beside the icons, on one line that shrinks to half its size where
// its box is narrower still, in the slot's InlineComplicationSlotHost, with the legibility shadow while
// the face is transparent; for the empty slot while this face is edited, a clear
// placeholder keeps the box selectable.
//
// Layers, by name: "departure-view" (the view's), "departure-colon" with two "departure-colon-dot"
// layers, and each panel's (FlipDigitView). The view is flipped: y down from its top-left corner.
//
// Main thread only; `state` is shared with the face, `editing` must outlive the view.
class DepartureView final : public kit::View
{
public:
    static constexpr double colonAnimationDuration = 0.2;
    static constexpr double dateMinimumScale = 0.5;

    DepartureView(std::shared_ptr<DepartureState> state, std::optional<QString> displayId,
        ComplicationEditingState &editing);
    ~DepartureView() override;

    // The pixels per point the layout snaps to: the host's by default; snapshots set theirs.
    void setDisplayScale(std::optional<qreal> scale);
    qreal displayScale() const;

    // The date slot's kind for this view's display, and whether the label keeps its box (a kind, or the
    // empty slot while this face is being edited).
    ComplicationType dateKind() const;
    bool hasDateLabel() const;

    // The layout of the last layout pass.
    const DepartureLayout &currentLayout() const { return m_layout; }
    FlipDigitView *panel(int index) const { return m_panels.at(size_t(index)); }
    kit::View *colon() const;
    // The date label's slot host, none while the layout has no date box.
    InlineComplicationSlotHost *dateLabel() const { return m_dateHost; }
    // The label's rolling text (kinds without an icon: the dates) or inline row (kinds with one); none
    // for the empty slot.
    ClockFaceRollingTokenText *dateText() const;
    ClockFaceInlineComplicationText *dateRow() const;
    // The one line that holds either, shrunk down to dateMinimumScale where its box is narrower.
    kit::ScaleToFitView *dateLine() const;

    void layout() override;

protected:
    void viewDidMoveToHost() override;

private:
    void subscribe();
    void trackDateKind();
    void applyColonColor(const QColor &color, bool animated);
    void layOutDateLabel();
    void buildDateLabel();
    void updateDateText();

    std::shared_ptr<DepartureState> m_state;
    std::optional<QString> m_displayId;
    ComplicationEditingState &m_editing;
    std::optional<qreal> m_displayScale;
    DepartureLayout m_layout;
    ComplicationType m_dateKind = ComplicationType::dateCompact;

    std::array<FlipDigitView *, 4> m_panels {};
    FaceLegibilityShadowView *m_colonShadow = nullptr;
    InlineComplicationSlotHost *m_dateHost = nullptr;
    FaceLegibilityShadowView *m_dateShadow = nullptr;
    // What the label was built for: its kind, its box's width and whether it is the editing placeholder.
    struct LabelShape
    {
        ComplicationType kind = ComplicationType::none;
        qreal width = -1;
        bool placeholder = false;
        friend bool operator==(const LabelShape &, const LabelShape &) = default;
    };
    LabelShape m_labelShape;
    std::vector<kit::Subscription> m_subscriptions;
    // Tells a pending re-evaluation whether the view still exists.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
