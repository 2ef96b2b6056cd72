/*
 * Builds the face from a time row, a rule and a quote block, and keeps them in step with the
 * state. Each published change is copied into m_shown by its handler, which then updates just the
 * parts concerned or asks for a layout. layout() derives the sizes from the bounds, has the state
 * search the time font, and measures parts only after their fonts are current. A new quote gets a
 * new block: replaceQuote() sends the old one off, and the next layout places the new one and
 * starts its entrance.
 */
#include "faces/adage/adage_view.h"

#include "faces/adage/adage_state.h"
#include "faces/core/clock_face_rolling_digits_text.h"
#include "faces/core/face_legibility_shadow.h"
#include "faces/core/system_serif_font_provider.h"
#include "kit/accessibility_settings.h"
#include "kit/graphics/animation.h"
#include "kit/graphics/layer.h"
#include "kit/graphics/timing_function.h"
#include "kit/graphics/transaction.h"
#include "kit/main_queue.h"
#include "kit/views/overlay_view.h"
#include "kit/views/stack_view.h"
#include "kit/views/text_view.h"

#include <algorithm>

// Everything the time row shows.
struct AdageTimeRowValues
{
    // timeRowValues() fills these members by position, so a change of their order has to be made
    // there too.
    int hour = 0;
    int minute = 0;
    bool colonVisible = true;
    // Its presence also tells the row that the hour runs on a 12-hour cycle.
    std::optional<QString> period;
    QColor color;
    QColor periodColor;
    qreal size = 16;
    kit::Font font;
    // Read when the values are gathered, so a changed setting reaches the digits with the next
    // update of the row.
    bool reduceMotion = false;
};

namespace {

constexpr double hourRollDuration = 0.22;
constexpr double minuteRollDuration = 0.24;
const QString quoteEnterKey = QStringLiteral("adage-quote-enter");
const QString quoteLeaveKey = QStringLiteral("adage-quote-leave");

kit::TimingFunction easeInOut()
{
    return kit::TimingFunction(kit::TimingFunction::Name::easeInEaseOut);
}

// Hour, colon, minute and the period, on the first text baseline, without spacing. Each part carries the
// legibility shadow of its own, so that a part that changes (the colon fading every second, a digit
// rolling) redraws its own shadow only, not the whole row's.
class TimeRow final : public kit::StackView
{
public:
    // The parts are built from m_values, which the initializer list has already filled. apply()
    // dereferences the hour, minute and colon, so it can run only after they exist; here its main
    // work is to add the period.
    TimeRow(const AdageTimeRowValues &values, bool shadowed)
        : kit::StackView(kit::Axis::horizontal, 0)
        , m_values(values)
        , m_shadowed(shadowed)
    {
        setAlignment(kit::VerticalAlignment::firstTextBaseline);
        m_hour = addSubview(shadow([this] { return std::make_unique<ClockFaceRollingDigitsText>(hourFields(m_values)); }));
        // The colon fades above its shadow: the shadowed colon keeps its image while it fades.
        m_colonFade = addSubview(std::make_unique<kit::OverlayView>());
        // Dimmed rather than hidden. apply() leaves this opacity alone; later changes come from
        // AdageView::applyColon(), which has to use the same two values.
        m_colonFade->setAlphaValue(m_values.colonVisible ? 1 : 0.3);
        m_colon = m_colonFade->addSubview(
            shadow([this] { return std::make_unique<kit::TextView>(colonString(m_values)); }));
        m_minute = addSubview(shadow([this] { return std::make_unique<ClockFaceRollingDigitsText>(minuteFields(m_values)); }));
        apply(values);
        keepImages();
    }

    // The cast rests on the type the builder in the constructor creates; the two must change
    // together, as for the other accessors here.
    ClockFaceRollingDigitsText *hour() const { return static_cast<ClockFaceRollingDigitsText *>(m_hour->content()); }
    kit::TextView *colon() const { return static_cast<kit::TextView *>(m_colon->content()); }
    // The view whose opacity shows the colon's state.
    kit::View *colonFade() const { return m_colonFade; }
    ClockFaceRollingDigitsText *minute() const { return static_cast<ClockFaceRollingDigitsText *>(m_minute->content()); }
    kit::TextView *period() const { return m_period ? static_cast<kit::TextView *>(m_period->content()) : nullptr; }

    // Runs for a change of any single value, so each part is compared first and only touched when
    // it differs. That way a new minute does not set the hour again.
    void apply(const AdageTimeRowValues &values)
    {
        // Stored first, because the builder of a new period and applyShadow() read m_values rather
        // than the argument.
        m_values = values;
        setIfChanged(*hour(), hourFields(values));
        setIfChanged(*minute(), minuteFields(values));
        const kit::AttributedString colonText = colonString(values);
        if (!(colon()->string() == colonText))
            colon()->setString(colonText);
        // Without a period the view is removed and the pointer cleared; period() and the loops
        // over the parts take null to mean there is none.
        if (!values.period) {
            if (m_period) {
                m_period->removeFromSuperview();
                m_period = nullptr;
            }
            return;
        }
        // Created on first need and added last, which puts it after the minute.
        if (!m_period) {
            m_period = addSubview(shadow([this] { return std::make_unique<kit::TextView>(periodString(m_values)); }));
            m_period->outerLayer()->setShouldRasterize(true);
            // No real inset is negative, so this makes the comparison below fail and the new view
            // gets its padding.
            m_periodInset = -1;
        } else if (!(period()->string() == periodString(values))) {
            period()->setString(periodString(values));
        }
        // Grows with the digits: at a time size of 100 the period stands 8 points off the minute,
        // in a font of 22.
        const qreal inset = values.size * 0.08;
        if (inset != m_periodInset) {
            m_periodInset = inset;
            m_period->setLayoutModifiers({ kit::PaddingModifier { QMarginsF(inset, 0, 0, 0) } });
        }
    }

    // The shadow of every part, tinted with the row's colour.
    void applyShadow(bool shadowed)
    {
        // Remembered for a period that is created later, which must start with the same shadow as
        // its neighbours.
        m_shadowed = shadowed;
        for (FaceLegibilityShadowView *part : { m_hour, m_colon, m_minute, m_period }) {
            if (part)
                part->apply(ClockFaceStyle::ShadowLevel::primary, shadowed, m_values.color);
        }
        keepImages();
    }

    // Each shadowed part keeps its image while it does not change: the colon fading beside them
    // composites them again without blurring their shadows again. Set again after the shadows changed,
    // which may replace a part's outer layer.
    void keepImages()
    {
        for (FaceLegibilityShadowView *part : { m_hour, m_colon, m_minute, m_period }) {
            if (part)
                part->outerLayer()->setShouldRasterize(true);
        }
    }

private:
    std::unique_ptr<FaceLegibilityShadowView> shadow(FaceLegibilityShadowView::ContentBuilder content) const
    {
        return applyFaceLegibilityShadow(std::move(content), ClockFaceStyle::ShadowLevel::primary, m_shadowed, m_values.color);
    }
    static kit::AttributedString colonString(const AdageTimeRowValues &values)
    {
        return kit::AttributedString(QStringLiteral(":"), kit::TextAttributes(values.font, values.color));
    }
    static kit::AttributedString periodString(const AdageTimeRowValues &values)
    {
        // Needs a period to be present. apply() returns before reaching this in 24-hour mode.
        return kit::AttributedString(*values.period,
            kit::TextAttributes(SystemSerifFontProvider::serifFontOrSystem(values.size * 0.22, kit::FontWeight::regular),
                values.periodColor));
    }
    static ClockFaceRollingDigitsText::Fields digitFields(const AdageTimeRowValues &values, int value, int wrap, double duration)
    {
        ClockFaceRollingDigitsText::Fields fields;
        fields.value = value;
        fields.digits = 2;
        fields.wrap = wrap;
        fields.font = values.font;
        fields.color = values.color;
        fields.duration = duration;
        fields.reduceMotion = values.reduceMotion;
        fields.tracking = 0;
        return fields;
    }
    static ClockFaceRollingDigitsText::Fields hourFields(const AdageTimeRowValues &values)
    {
        // Hours 1…12 wrap at 12 and hours 0…23 at 24.
        return digitFields(values, values.hour, values.period ? 12 : 24, hourRollDuration);
    }
    static ClockFaceRollingDigitsText::Fields minuteFields(const AdageTimeRowValues &values)
    {
        return digitFields(values, values.minute, 60, minuteRollDuration);
    }
    static void setIfChanged(ClockFaceRollingDigitsText &text, const ClockFaceRollingDigitsText::Fields &fields)
    {
        if (!(text.fields() == fields))
            text.setFields(fields);
    }

    AdageTimeRowValues m_values;
    bool m_shadowed;
    FaceLegibilityShadowView *m_hour = nullptr;
    kit::View *m_colonFade = nullptr;
    FaceLegibilityShadowView *m_colon = nullptr;
    FaceLegibilityShadowView *m_minute = nullptr;
    FaceLegibilityShadowView *m_period = nullptr;
    qreal m_periodInset = -1;
};

// The quote between typographic quotation marks, italic, at most three lines, over an em dash and the author.
class QuoteBlock final : public kit::StackView
{
public:
    // The quote is fixed for the life of the block; only sizes and colours can change through
    // apply(). Another quote means another block.
    QuoteBlock(const Quote &quote, qreal quoteSize, qreal authorSize, const QColor &quoteColor, const QColor &authorColor)
        : kit::StackView(kit::Axis::vertical, quoteSize * 0.45)
        , m_quote(quote)
    {
        setAlignment(kit::HorizontalAlignment::leading);
        text = addSubview(std::make_unique<kit::TextView>());
        text->setLineLimit(3);
        text->setMultilineTextAlignment(kit::TextAlignment::natural);
        author = addSubview(std::make_unique<kit::TextView>());
        apply(quoteSize, authorSize, quoteColor, authorColor);
    }

    void apply(qreal quoteSize, qreal authorSize, const QColor &quoteColor, const QColor &authorColor)
    {
        // The gap follows the font: a quote size of 14 gives 6.3 points above the author.
        setSpacing(quoteSize * 0.45);
        const kit::AttributedString quoteString(QStringLiteral("\u201C") + m_quote.text + QStringLiteral("\u201D"),
            kit::TextAttributes(
                SystemSerifFontProvider::serifFontOrSystem(quoteSize, kit::FontWeight::regular, true), quoteColor));
        // layout() comes through here on every pass, so an equal string is left alone to spare the
        // text view the work.
        if (!(text->string() == quoteString))
            text->setString(quoteString);
        const kit::AttributedString authorString(QStringLiteral("\u2014 ") + m_quote.author,
            kit::TextAttributes(SystemSerifFontProvider::serifFontOrSystem(authorSize, kit::FontWeight::regular), authorColor));
        if (!(author->string() == authorString))
            author->setString(authorString);
    }

    kit::TextView *text = nullptr;
    kit::TextView *author = nullptr;

private:
    Quote m_quote;
};

// The cast relies on makeQuoteBlock() being the one place that fills m_quoteBlock's content. Null
// in gives null out, for a face without a quote.
QuoteBlock *quoteBlockOf(const FaceLegibilityShadowView *shadow)
{
    return shadow ? static_cast<QuoteBlock *>(shadow->content()) : nullptr;
}

void setBackgroundColorAtOnce(kit::Layer &layer, const QColor &color)
{
    // With actions disabled the layer takes the colour directly instead of fading to it by an
    // implicit animation.
    kit::Transaction::begin();
    kit::Transaction::setDisableActions(true);
    layer.setBackgroundColor(color);
    kit::Transaction::commit();
}

// Slides and fades a placed view from `offset` points below (y down) its place and `fromOpacity`.
void addTransition(kit::View &view, qreal offset, qreal fromOpacity, qreal toOpacity, const QString &key)
{
    // The view must already have its final frame and opacity, because the animation only covers
    // the way there.
    kit::Layer &layer = *view.outerLayer();
    kit::Animation opacity = kit::Animation::basic(QStringLiteral("opacity"));
    opacity.setFromValue(fromOpacity);
    opacity.setToValue(toOpacity);
    kit::Animation position = kit::Animation::basic(QStringLiteral("position"));
    // Only the start is given, so the movement ends at the layer's current position. That serves
    // both directions: an entering block rises into place, a leaving one rises from its old place
    // to a frame moved up beforehand.
    position.setFromValue(layer.position() + QPointF(0, offset));
    // Grouped so that movement and fade share one duration and one curve.
    kit::Animation group = kit::Animation::group({ opacity, position });
    group.setDuration(AdageView::quoteTransitionDuration);
    group.setTimingFunction(easeInOut());
    layer.addAnimation(group, key);
}

} // namespace

AdageView::AdageView(std::shared_ptr<AdageState> state)
    : m_state(std::move(state))
    , m_timeFont(m_state->cachedTimeFont())
{
    // y runs downward, as the sums in layout() and the upward exit in replaceQuote() assume.
    setFlipped(true);
    layer()->setName(QStringLiteral("adage-view"));
    layer()->setBackgroundColor(Qt::transparent);
    const AdageState &s = *m_state;
    // Filled by position, so the order must match the members of Shown. Reading the values before
    // any part is built lets the parts start on them instead of animating to them.
    m_shown = Shown { s.displayHour.get(), s.minute.get(), s.colonVisible.get(), s.period.get(), s.primaryColor.get(),
        s.secondaryColor.get(), s.dividerColor.get(), s.authorColor.get(), s.isTransparent.get(), s.quote.get() };
    // Has to be set before timeRowValues() is called, which hands it to the row together with
    // m_timeFont.
    m_timeSize = s.cachedTimeSize();

    m_timeRow = addSubview(std::make_unique<TimeRow>(timeRowValues(), m_shown.isTransparent));
    m_timeRow->layer()->setName(QStringLiteral("adage-time"));
    m_ruleShadow = addSubview(applyFaceLegibilityShadow(
        [this] {
            auto rule = std::make_unique<kit::View>();
            rule->layer()->setName(QStringLiteral("adage-rule"));
            rule->layer()->setBackgroundColor(m_shown.dividerColor);
            // Provisional, since no layout has run yet; layout() sets the real width once the
            // metrics change.
            rule->setLayoutModifiers({ kit::FrameModifier { m_metrics.boxWidth * 0.22, 1 } });
            return rule;
        },
        ClockFaceStyle::ShadowLevel::detail, m_shown.isTransparent, m_shown.dividerColor));
    if (m_shown.quote)
        m_quoteBlock = addSubview(makeQuoteBlock(*m_shown.quote));
    // Comes last because the handlers reach into the row, the rule and the quote block.
    subscribe();
}

AdageView::~AdageView()
{
    *m_alive = false;
}

ClockFaceRollingDigitsText *AdageView::hourText() const
{
    // TimeRow is local to this file, so the member has a more general type and is cast back
    // wherever the row is used.
    return static_cast<TimeRow *>(m_timeRow)->hour();
}

ClockFaceRollingDigitsText *AdageView::minuteText() const
{
    return static_cast<TimeRow *>(m_timeRow)->minute();
}

kit::TextView *AdageView::colon() const
{
    return static_cast<TimeRow *>(m_timeRow)->colon();
}

kit::View *AdageView::colonFade() const
{
    return static_cast<TimeRow *>(m_timeRow)->colonFade();
}

kit::TextView *AdageView::periodText() const
{
    return static_cast<TimeRow *>(m_timeRow)->period();
}

kit::View *AdageView::rule() const
{
    return m_ruleShadow->content();
}

// Null while there is no quote. The result belongs to the current block, so it must not be kept
// across a change of quote.
kit::TextView *AdageView::quoteText() const
{
    const QuoteBlock *block = quoteBlockOf(m_quoteBlock);
    return block ? block->text : nullptr;
}

kit::TextView *AdageView::authorText() const
{
    const QuoteBlock *block = quoteBlockOf(m_quoteBlock);
    return block ? block->author : nullptr;
}

// Uses the metrics of the last layout. Before the first one these are provisional, and layout()
// applies the real sizes before it measures the block.
std::unique_ptr<FaceLegibilityShadowView> AdageView::makeQuoteBlock(const Quote &quote) const
{
    auto block = applyFaceLegibilityShadow(
        [this, quote] {
            return std::make_unique<QuoteBlock>(
                quote, m_metrics.quoteSize, m_metrics.authorSize, m_shown.secondaryColor, m_shown.authorColor);
        },
        ClockFaceStyle::ShadowLevel::secondary, m_shown.isTransparent, m_shown.primaryColor);
    block->layer()->setName(QStringLiteral("adage-quote"));
    return block;
}

void AdageView::subscribe()
{
    AdageState &state = *m_state;
    // Makes a handler for one member of Shown: it stores the published value there, then refreshes
    // the whole row, whose own comparisons limit the work to what changed.
    const auto timeChanged = [this](auto Shown::*field) {
        return [this, field](const auto &value) {
            m_shown.*field = value;
            applyTimeRow();
        };
    };
    m_subscriptions.push_back(state.displayHour.subscribe(timeChanged(&Shown::displayHour)));
    m_subscriptions.push_back(state.minute.subscribe(timeChanged(&Shown::minute)));
    m_subscriptions.push_back(state.period.subscribe(timeChanged(&Shown::period)));
    // Bypasses applyTimeRow(), because the colon's state shows in an opacity that can fade and not
    // in the row's text.
    m_subscriptions.push_back(state.colonVisible.subscribe([this](bool visible) {
        m_shown.colonVisible = visible;
        applyColon(visible, !kit::AccessibilitySettings::reduceMotion());
    }));
    // The row comes first: its shadow is tinted with the colour that applyTimeRow() stores in it,
    // so the reverse order would tint it with the old one.
    m_subscriptions.push_back(state.primaryColor.subscribe([this](const QColor &color) {
        m_shown.primaryColor = color;
        applyTimeRow();
        applyShadows(m_shown.isTransparent);
    }));
    // Colours the period directly. The quote's colour is part of its string, which layout() sets
    // again through QuoteBlock::apply().
    m_subscriptions.push_back(state.secondaryColor.subscribe([this](const QColor &color) {
        m_shown.secondaryColor = color;
        applyTimeRow();
        setNeedsLayout();
    }));
    m_subscriptions.push_back(state.authorColor.subscribe([this](const QColor &color) {
        m_shown.authorColor = color;
        setNeedsLayout();
    }));
    // The colour is both the rule's fill and the tint of its shadow, so both are set.
    m_subscriptions.push_back(state.dividerColor.subscribe([this](const QColor &color) {
        m_shown.dividerColor = color;
        setBackgroundColorAtOnce(*rule()->layer(), color);
        applyShadows(m_shown.isTransparent);
    }));
    m_subscriptions.push_back(state.isTransparent.subscribe([this](bool isTransparent) {
        m_shown.isTransparent = isTransparent;
        applyShadows(isTransparent);
    }));
    m_subscriptions.push_back(state.quote.subscribe([this](const std::optional<Quote> &quote) {
        m_shown.quote = quote;
        // Reduce Motion is asked again here, so either answer against motion is enough to swap the
        // quote without a transition.
        replaceQuote(quote, m_state->animatesQuoteChange() && !kit::AccessibilitySettings::reduceMotion());
    }));
}

AdageTimeRowValues AdageView::timeRowValues() const
{
    // Size and font are this view's copies, not the state's cache; layout() replaces the two
    // together.
    return AdageTimeRowValues { m_shown.displayHour, m_shown.minute, m_shown.colonVisible, m_shown.period,
        m_shown.primaryColor, m_shown.secondaryColor, m_timeSize, m_timeFont, kit::AccessibilitySettings::reduceMotion() };
}

void AdageView::applyTimeRow()
{
    static_cast<TimeRow *>(m_timeRow)->apply(timeRowValues());
}

void AdageView::applyColon(bool visible, bool animated)
{
    kit::View *colonView = colonFade();
    const qreal opacity = visible ? 1 : 0.3;
    if (animated)
        kit::View::withAnimation(colonAnimationDuration, easeInOut(), [&] { colonView->setAlphaValue(opacity); });
    else
        colonView->setAlphaValue(opacity);
}

// The levels and tints must match those used when the parts are built, or the first change of
// transparency would also change the look of their shadows.
void AdageView::applyShadows(bool isTransparent)
{
    static_cast<TimeRow *>(m_timeRow)->applyShadow(isTransparent);
    m_ruleShadow->apply(ClockFaceStyle::ShadowLevel::detail, isTransparent, m_shown.dividerColor);
    if (m_quoteBlock)
        m_quoteBlock->apply(ClockFaceStyle::ShadowLevel::secondary, isTransparent, m_shown.primaryColor);
}

void AdageView::replaceQuote(const std::optional<Quote> &quote, bool animated)
{
    if (FaceLegibilityShadowView *old = m_quoteBlock) {
        // Cleared before anything else, so that layout() and the accessors no longer see the old
        // block as the current one.
        m_quoteBlock = nullptr;
        // Without m_quoteRect the old block has not been placed yet and has no position to leave
        // from, so it is removed at once.
        if (animated && m_quoteRect) {
            // Leaves upward from where it is, fading; taken away once the transition is over.
            old->setAlphaValue(0);
            // The final frame lies one offset higher and the animation starts one offset below
            // that, which is exactly where the block stood. A block at y 300 with an offset of 10
            // would go from 300 to 290.
            old->setFrame(old->frame().translated(0, -quoteTransitionOffset));
            addTransition(*old, quoteTransitionOffset, 1, 0, quoteLeaveKey);
            m_leavingBlocks.push_back(old);
            // The delayed work can outlive the view. Once m_alive is gone with it, neither this
            // view nor the old block is touched.
            const std::weak_ptr<bool> alive = m_alive;
            kit::MainQueue::asyncAfter(quoteTransitionDuration, [this, alive, old] {
                if (!alive.expired())
                    removeLeavingBlock(old);
            });
        } else {
            old->removeFromSuperview();
        }
    }
    // Forgotten so that layout() places the new block even when its rectangle equals the old
    // one's; otherwise the early return there would skip it.
    m_quoteRect.reset();
    // The entrance waits for layout(), because the new block has no position to animate to yet.
    m_quoteEntering = animated;
    if (quote)
        m_quoteBlock = addSubview(makeQuoteBlock(*quote));
    setNeedsLayout();
}

void AdageView::removeLeavingBlock(kit::View *block)
{
    // The pointer is only compared until it is found in the list, so a block that is no longer
    // listed is not dereferenced.
    const auto found = std::find(m_leavingBlocks.begin(), m_leavingBlocks.end(), block);
    if (found == m_leavingBlocks.end())
        return;
    m_leavingBlocks.erase(found);
    block->removeFromSuperview();
}

void AdageView::viewDidMoveToHost()
{
    setNeedsLayout();
}

// Bounds of 1000 × 500 give margins of 60 and 30, a box of 880 × 440, a quote size of 14 and an
// author size of 11.9. The time takes 220, the gaps are 26.4 each and the quote may take 162.8.
// That makes 436.6 with the rule, so the content starts at 31.7, the rule at 278.1 and the quote
// at 305.5.
void AdageView::layout()
{
    const QSizeF size = bounds().size();
    Metrics metrics;
    metrics.marginX = size.width() * 0.06;
    metrics.marginY = size.height() * 0.06;
    metrics.boxWidth = std::max(size.width() - 2 * metrics.marginX, qreal(0));
    metrics.boxHeight = std::max(size.height() - 2 * metrics.marginY, qreal(0));
    metrics.quoteSize = std::max(qreal(10), size.height() * 0.028);
    // The floor applies while the quote size is under about 10.6: at 10 the author would get 8.5
    // and is set at 9.
    metrics.authorSize = std::max(qreal(9), metrics.quoteSize * 0.85);
    const qreal aw = metrics.boxWidth;
    const qreal ah = metrics.boxHeight;

    m_state->updateLayout(aw, ah * 0.5);
    // Compared before the new metrics overwrite the old ones in the next step.
    const bool metricsChanged = !(metrics == m_metrics);
    m_metrics = metrics;
    // Checked against this view's own copies, because the state is shared and a layout of another
    // view on it can have changed the cache.
    if (m_state->cachedTimeSize() != m_timeSize || !(m_state->cachedTimeFont() == m_timeFont)) {
        m_timeSize = m_state->cachedTimeSize();
        m_timeFont = m_state->cachedTimeFont();
        // Done before the row is measured below, so that its height comes from the new font.
        applyTimeRow();
    }
    if (metricsChanged)
        rule()->setLayoutModifiers({ kit::FrameModifier { aw * 0.22, 1 } });
    if (QuoteBlock *block = quoteBlockOf(m_quoteBlock))
        block->apply(metrics.quoteSize, metrics.authorSize, m_shown.secondaryColor, m_shown.authorColor);

    const qreal spacing = ah * 0.06;
    const qreal timeHeight = ah * 0.5;
    // The second limit matters for small boxes, where the one-point rule weighs more: with ah at
    // 50 it gives 18 against 18.5. It can go below zero in a tiny box, hence the outer bound.
    const qreal quoteFrameHeight = std::max(qreal(0), std::min(ah * 0.37, ah - timeHeight - 2 * spacing - 1));
    // Without a quote its gap is left out too, and time and rule are centred alone: 247.4 of 440
    // in the example above, starting at 126.3.
    const qreal contentHeight = timeHeight + spacing + 1 + (m_quoteBlock ? spacing + quoteFrameHeight : 0);
    const qreal top = metrics.marginY + (ah - contentHeight) * 0.5;
    const qreal left = metrics.marginX;

    // The row is one line on the bottom of its half of the box.
    const QSizeF row = m_timeRow->dimensions(kit::ProposedSize(std::nullopt, timeHeight)).size();
    placeSubview(*m_timeRow, QRectF(left, top + timeHeight - row.height(), row.width(), row.height()));
    const qreal ruleTop = top + timeHeight + spacing;
    placeSubview(*m_ruleShadow, QRectF(left, ruleTop, aw * 0.22, 1));

    if (!m_quoteBlock)
        return;
    const QSizeF quote = m_quoteBlock->dimensions(kit::ProposedSize(aw, quoteFrameHeight)).size();
    const QRectF quoteRect(left, ruleTop + 1 + spacing, std::min(quote.width(), aw), quote.height());
    // An unmoved block is not placed again, which also leaves a running entrance undisturbed.
    if (m_quoteRect == quoteRect)
        return;
    m_quoteRect = quoteRect;
    placeSubview(*m_quoteBlock, quoteRect);
    // Only after placing, since addTransition() takes the layer's position as the end of the
    // movement. The flag is cleared so that later layouts do not play the entrance again.
    if (m_quoteEntering) {
        m_quoteEntering = false;
        m_quoteBlock->setAlphaValue(1);
        addTransition(*m_quoteBlock, quoteTransitionOffset, 0, 1, quoteEnterKey);
    }
}
