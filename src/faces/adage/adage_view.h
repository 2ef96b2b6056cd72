#pragma once

#include "faces/adage/quote_provider.h"
#include "kit/subscription.h"
#include "kit/text/font.h"
#include "kit/views/view.h"

#include <QColor>
#include <QRectF>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class AdageState;
struct AdageTimeRowValues;
class ClockFaceRollingDigitsText;
class FaceLegibilityShadowView;

namespace kit {
class TextView;
}

// What the Adage face draws, left-aligned in the canvas between margins of 6 % of each side and centred
// vertically: the time row (rolling hour and minute in the light serif, the colon, the period in 12-hour
// mode) on the bottom of the upper half of the box, a short rule under it, and the quote of the day in
// serif italic (at most three lines, cut at the end) with an em dash and its author.
//
// The view reads AdageState and never writes it, except for the layout box it asks the state to size
// the time font for (AdageState::updateLayout). It subscribes to each published field and changes only
// what the field drives: the digits roll their changed cells, the colon fades between full and 0.3
// opacity over 0.35 s, a new quote slides in 8 pt from below while the old one leaves 8 pt upward, both
// fading, over 0.6 s (ease in and out). Under Reduce Motion nothing rolls, fades or slides. A tick that
// publishes nothing changes no layer. The time row, the rule and the quote block carry the legibility
// shadow while the face is transparent.
//
// Flipped (y down). Main thread only; `state` is shared with the face.
class AdageView final : public kit::View
{
public:
    static constexpr double colonAnimationDuration = 0.35;
    static constexpr double quoteTransitionDuration = 0.6;
    static constexpr qreal quoteTransitionOffset = 8;

    explicit AdageView(std::shared_ptr<AdageState> state);
    ~AdageView() override;

    // The parts, for tests: the period and the quote parts are null while absent; the quote parts are
    // those of the block that shows the current quote.
    ClockFaceRollingDigitsText *hourText() const;
    ClockFaceRollingDigitsText *minuteText() const;
    kit::TextView *colon() const;
    // The view whose opacity shows the colon's state (1, or 0.3 while dimmed).
    kit::View *colonFade() const;
    kit::TextView *periodText() const;
    kit::View *rule() const;
    kit::TextView *quoteText() const;
    kit::TextView *authorText() const;
    // Blocks of earlier quotes still leaving.
    int leavingQuoteBlockCount() const { return int(m_leavingBlocks.size()); }

    void layout() override;

protected:
    void viewDidMoveToHost() override;

private:
    struct Metrics
    {
        qreal marginX = 0;
        qreal marginY = 0;
        qreal boxWidth = 0;
        qreal boxHeight = 0;
        qreal quoteSize = 10;
        qreal authorSize = 9;
        friend bool operator==(const Metrics &, const Metrics &) = default;
    };

    // The state's values as published: a subscriber hears a value before the state stores it.
    struct Shown
    {
        int displayHour = 0;
        int minute = 0;
        bool colonVisible = true;
        std::optional<QString> period;
        QColor primaryColor;
        QColor secondaryColor;
        QColor dividerColor;
        QColor authorColor;
        bool isTransparent = false;
        std::optional<Quote> quote;
    };

    void subscribe();
    AdageTimeRowValues timeRowValues() const;
    void applyTimeRow();
    void applyColon(bool visible, bool animated);
    void applyShadows(bool isTransparent);
    void replaceQuote(const std::optional<Quote> &quote, bool animated);
    std::unique_ptr<FaceLegibilityShadowView> makeQuoteBlock(const Quote &quote) const;
    void removeLeavingBlock(kit::View *block);

    std::shared_ptr<AdageState> m_state;
    Shown m_shown;
    Metrics m_metrics;
    qreal m_timeSize = 16;
    kit::Font m_timeFont;
    kit::View *m_timeRow = nullptr;
    FaceLegibilityShadowView *m_ruleShadow = nullptr;
    FaceLegibilityShadowView *m_quoteBlock = nullptr;
    std::vector<kit::View *> m_leavingBlocks;
    // The rectangle the current quote block was last placed in, and whether it is to slide in once placed.
    std::optional<QRectF> m_quoteRect;
    bool m_quoteEntering = false;
    std::vector<kit::Subscription> m_subscriptions;
    // Tells pending work whether the view still exists.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
