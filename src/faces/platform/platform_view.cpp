/*
 * Draws a clock as one column: a row of time digits, and below it a thin line with a slot for the
 * date or another complication. A change in the state or the editing state only marks the view;
 * layout() then runs evaluate(), which reads settings and palette, stores the results in members
 * and passes them on to the subviews. The builders read those members rather than arguments, so
 * the members must be set before anything is built. Subviews stay in place while the slot's shape
 * and the sizes hold, and only the date row is torn down and built again.
 */
#include "faces/platform/platform_view.h"

#include "complications/complication_editing_state.h"
#include "complications/inline_complication_slot_host.h"
#include "faces/core/clock_face_inline_complication_text.h"
#include "faces/core/clock_face_monospace_font.h"
#include "faces/core/clock_face_rolling_token_text.h"
#include "faces/core/face_legibility_shadow.h"
#include "faces/core/inline_date_slot.h"
#include "faces/core/layer_face_helpers.h"
#include "faces/platform/platform_face.h"
#include "kit/accessibility_settings.h"
#include "kit/graphics/layer.h"
#include "kit/graphics/timing_function.h"
#include "kit/localization.h"
#include "kit/views/overlay_view.h"
#include "kit/views/scale_to_fit_view.h"
#include "kit/views/stack_view.h"
#include "kit/views/text_view.h"
#include "settings/clock_text.h"
#include "settings/user_settings.h"

#include <algorithm>

namespace {

using FaceViewParts::setFieldsIfChanged;
using FaceViewParts::setStringIfChanged;
using FaceViewParts::subviewAt;
using ClockFaceMonospaceFont::SFWidthVariant;
using LayerFaceHelpers::withAlpha;
using SlotGroup = InlineDateSlot::Content;

kit::Font timeFont(qreal fontSize)
{
    return ClockFaceMonospaceFont::systemFont(SFWidthVariant::expanded, false, fontSize, kit::FontWeight::medium);
}

// A fixed share of the digits' size: with digits of 100 points the period takes 28.
kit::Font periodFont(qreal fontSize)
{
    return ClockFaceMonospaceFont::systemFont(SFWidthVariant::standard, false, 0.28 * fontSize, kit::FontWeight::semibold);
}

// The colon and the period: one line each; the time block shrinks as a whole (timeMinimumScale).
std::unique_ptr<kit::TextView> oneLineText(const kit::AttributedString &string)
{
    auto text = std::make_unique<kit::TextView>(string);
    text->setLineLimit(1);
    return text;
}

// Both date texts take the font and kern that labelStyle fitted to the joined string, so they keep
// one common size instead of being fitted one by one.
ClockFaceRollingTokenText::Fields tokenFields(const PlatformView::LabelStyle &style, const QString &text, bool reduceMotion)
{
    ClockFaceRollingTokenText::Fields fields;
    fields.text = text;
    fields.font = style.text.font;
    fields.color = style.color;
    fields.duration = PlatformView::rollDuration;
    fields.reduceMotion = reduceMotion;
    fields.alignment = kit::TextAlignment::left;
    fields.kern = style.text.kern;
    return fields;
}

// labelSpacing, the icon multiplier and the section multiplier 1.0 are the values labelStyle
// measures the icons with. Change them in both places, or the fitted text no longer matches the
// width the icons leave.
ClockFaceInlineComplicationText::Fields inlineFields(const PlatformView::LabelStyle &style,
    const PlatformView::Metrics &metrics, bool reduceMotion, bool isActive, bool transparent)
{
    ClockFaceInlineComplicationText::Fields fields
        = InlineDateSlot::inlineFields(style.kind, { style.primary, style.secondary });
    fields.font = style.text.font;
    fields.color = style.color;
    fields.duration = PlatformView::rollDuration;
    fields.reduceMotion = reduceMotion;
    fields.alignment = kit::TextAlignment::left;
    fields.kern = style.text.kern;
    fields.spacing = metrics.labelSpacing;
    fields.iconValueSpacingMultiplier = style.iconMultiplier;
    fields.sectionSpacingMultiplier = 1.0;
    fields.maxWidth = metrics.contentW;
    fields.nowPlayingWidthRatio = 1.0;
    fields.isAnimationActive = isActive;
    fields.transparent = transparent;
    return fields;
}

} // namespace

// For 400 × 300 the width decides: the font is min(114, 88) = 88, the padding 44, the content 312
// wide and the label 19.36. For 100 × 100 the font is 22 and the lower bounds apply: the label
// would be 4.84 and becomes 11, the small size would be 5.5 and becomes 6.
PlatformView::Metrics PlatformView::metrics(QSizeF size)
{
    const qreal w = size.width();
    const qreal h = size.height();
    Metrics m;
    m.padH = 0.11 * w;
    m.contentW = std::max(w - 2 * m.padH, qreal(0));
    m.fontSize = std::min(0.38 * h, 0.22 * w);
    m.labelSize = std::max(0.22 * m.fontSize, qreal(11));
    m.smallSize = std::max(0.5 * m.labelSize, qreal(6));
    m.digitSpacing = 0.04 * m.fontSize;
    m.periodSpacing = 0.08 * m.fontSize;
    m.rowSpacing = 0.14 * m.fontSize;
    m.labelSpacing = 0.42 * m.labelSize;
    return m;
}

// A label of 19.36 gives about 65.8 × 18.4; the smallest label, 11, would give 37.4 × 10.45 and is
// raised to 44 × 14.
QSizeF PlatformView::placeholderSize(qreal labelSize)
{
    return QSizeF(std::max(3.4 * labelSize, qreal(44)), std::max(0.95 * labelSize, qreal(14)));
}

qreal PlatformView::colonOpacity(const QDateTime &date, bool showsSeconds)
{
    // With seconds shown, 12:00:07 is odd and gives 0.3, 12:00:08 gives 0.92; without them both
    // give 0.92.
    const bool on = !showsSeconds || date.time().second() % 2 == 0;
    return on ? colonOnOpacity : colonOffOpacity;
}

// Computes the texts first, then the width left for them, then the font that fits the joined text
// into that width. It reads only its arguments and no member, so the same input can be checked
// without a view.
PlatformView::LabelStyle PlatformView::labelStyle(ComplicationType kind, const QDateTime &date,
    const Metrics &metrics, const QColor &textPrimary, bool isTransparent)
{
    LabelStyle style;
    style.kind = kind;
    const ComplicationValueText texts = InlineDateSlot::casedTexts(kind, date);
    style.primary = texts.leading;
    style.secondary = texts.main;
    const bool both = !style.primary.isEmpty() && !style.secondary.isEmpty();
    // With one text missing the other stands alone, without a stray space; with both missing the
    // result is empty.
    style.joined = both ? style.primary + QLatin1Char(' ') + style.secondary
                        : (style.primary.isEmpty() ? style.secondary : style.primary);
    style.gap = both ? metrics.smallSize : 0;
    style.iconMultiplier = kind != ComplicationType::none && !InlineDateSlot::isDateKind(kind) ? 0.46 : 1.0;
    const kit::Font measuring = ClockFaceMonospaceFont::monospacedFont(
        SFWidthVariant::standard, false, metrics.labelSize, kit::FontWeight::medium);
    const qreal icons = inlineComplicationIconsWidth(kind, measuring, metrics.labelSpacing, style.iconMultiplier, 1.0);
    // For a content width of 312, two texts and a small size of 9.68, the text gets 302.32 less
    // the icons. The bound at 0 covers views where gap and icons need more than the content width.
    style.availableWidth = std::max(metrics.contentW - style.gap - icons, qreal(0));
    style.text = ClockFaceSingleLineTextFitting::fitMonospacedFont(
        style.joined, style.availableWidth, metrics.labelSize, kit::FontWeight::medium, SFWidthVariant::standard);
    style.color = withAlpha(textPrimary, isTransparent ? 0.75 : 0.55);
    return style;
}

PlatformView::PlatformView(
    std::shared_ptr<PlatformState> state, std::optional<QString> displayId, ComplicationEditingState &editing)
    : m_state(std::move(state))
    , m_displayId(std::move(displayId))
    , m_editing(editing)
    , m_timeZone(QTimeZone::systemTimeZone())
{
    setFlipped(true);
    layer()->setName(QStringLiteral("platform-view"));
    layer()->setBackgroundColor(Qt::transparent);
    m_column = addSubview(kit::StackView::vertical(kit::HorizontalAlignment::leading, 0));

    // The callback only marks the view. The work waits for the layout pass, where the size is
    // known.
    m_subscriptions = m_state->subscribe(m_editing, [this] { setNeedsLayout(); });
    setNeedsLayout();
}

PlatformView::~PlatformView() = default;

// Looks the digits up through their shadow wrapper on each call instead of keeping a pointer,
// because the wrapper can build its content again. Null until the first evaluation has built the
// time block.
ClockFaceRollingDigitsText *PlatformView::hourDigits() const
{
    return m_hourShadow ? dynamic_cast<ClockFaceRollingDigitsText *>(m_hourShadow->content()) : nullptr;
}

ClockFaceRollingDigitsText *PlatformView::minuteDigits() const
{
    return m_minuteShadow ? dynamic_cast<ClockFaceRollingDigitsText *>(m_minuteShadow->content()) : nullptr;
}

kit::TextView *PlatformView::colon() const
{
    return m_colonShadow ? dynamic_cast<kit::TextView *>(m_colonShadow->content()) : nullptr;
}

kit::TextView *PlatformView::period() const
{
    return m_periodShadow ? dynamic_cast<kit::TextView *>(m_periodShadow->content()) : nullptr;
}

// Meant for use after buildTimeBlock: before it the first three entries are null, and
// applyTimeBlock calls each entry without a check. The period joins only while it exists.
std::vector<FaceLegibilityShadowView *> PlatformView::timeShadows() const
{
    std::vector<FaceLegibilityShadowView *> shadows { m_hourShadow, m_colonShadow, m_minuteShadow };
    if (m_periodShadow)
        shadows.push_back(m_periodShadow);
    return shadows;
}

kit::View *PlatformView::hairline() const
{
    return m_hairlineShadow ? m_hairlineShadow->content() : nullptr;
}

ClockFaceInlineComplicationText *PlatformView::inlineRow() const
{
    // The slot's host can hold other content or none, so the shape of the last evaluation decides
    // first whether an inline row is there.
    if (m_slotShape.group != SlotGroup::inlineRow || !m_slotHost)
        return nullptr;
    return dynamic_cast<ClockFaceInlineComplicationText *>(m_slotHost->content());
}

ClockFaceRollingTokenText *PlatformView::primaryText() const
{
    if (!m_dateShadow || !m_slotShape.hasPrimary)
        return nullptr;
    return dynamic_cast<ClockFaceRollingTokenText *>(subviewAt(m_dateShadow->content(), 0));
}

ClockFaceRollingTokenText *PlatformView::secondaryText() const
{
    if (!m_dateShadow || !m_slotShape.hasSecondary)
        return nullptr;
    // makeDateTexts adds no view for an empty text, so the secondary text moves up to index 0 when
    // there is no primary one.
    return dynamic_cast<ClockFaceRollingTokenText *>(subviewAt(m_dateShadow->content(), m_slotShape.hasPrimary ? 1 : 0));
}

kit::AttributedString PlatformView::colonString() const
{
    // Takes the hour's font so that the colon matches the digits; m_hourFields and m_bright must
    // therefore be set before the colon is built.
    return kit::AttributedString(QStringLiteral(":"), kit::TextAttributes(m_hourFields.font, m_bright));
}

kit::AttributedString PlatformView::periodString() const
{
    return kit::AttributedString(m_periodText.value_or(QString()),
        kit::TextAttributes(periodFont(m_metrics.fontSize), m_bright));
}

// The content comes as a function, not as a finished view, so that the wrapper can make it again
// later. Such a function should read members when it runs; values captured at build time would
// bring back old text or colours. The tint is m_bright made opaque.
std::unique_ptr<FaceLegibilityShadowView> PlatformView::timeShadow(
    std::function<std::unique_ptr<kit::View>()> content) const
{
    return applyFaceLegibilityShadow(
        std::move(content), ClockFaceStyle::ShadowLevel::primary, m_transparent, withAlpha(m_bright, 1.0));
}

// Hour, colon and minute on the first text baseline, the period beside them, on one line that shrinks as
// a whole where the column is narrower. Each part carries its own legibility shadow, so a part that
// changes (the colon fading, a digit rolling) blurs only its own.
void PlatformView::buildTimeBlock()
{
    auto block = kit::StackView::horizontal(kit::VerticalAlignment::firstTextBaseline, 0);
    // The plain pointer is taken here because the next statement moves ownership into the scaling
    // view.
    m_timeBlock = block.get();
    m_timeLine
        = m_column->addSubview(std::make_unique<kit::ScaleToFitView>(std::move(block), timeMinimumScale));
    m_digitsRow = m_timeBlock->addSubview(kit::StackView::horizontal(kit::VerticalAlignment::firstTextBaseline, 0));
    m_hourShadow = m_digitsRow->addSubview(
        timeShadow([this] { return std::make_unique<ClockFaceRollingDigitsText>(m_hourFields); }));
    // The colon fades above its shadow: the shadow keeps its image while the opacity changes. The fade
    // reaches the colon's images through the painter's opacity rather than an offscreen image per frame;
    // the colon is all the fade holds.
    m_colonFade = m_digitsRow->addSubview(std::make_unique<kit::OverlayView>());
    m_colonFade->outerLayer()->setAllowsGroupOpacity(false);
    m_colonShadow = m_colonFade->addSubview(timeShadow([this] { return oneLineText(colonString()); }));
    m_minuteShadow = m_digitsRow->addSubview(
        timeShadow([this] { return std::make_unique<ClockFaceRollingDigitsText>(m_minuteFields); }));
}

void PlatformView::applyPeriod(const std::optional<QString> &text)
{
    // Stored before anything else, since periodString() reads it both for a new view and for the
    // update at the end.
    m_periodText = text;
    if (!text) {
        if (m_periodShadow) {
            m_periodShadow->removeFromSuperview();
            // Cleared together with the removal, because timeShadows() and period() test this
            // pointer to tell whether a period is shown.
            m_periodShadow = nullptr;
        }
        return;
    }
    if (!m_periodShadow)
        m_periodShadow = m_timeBlock->addSubview(timeShadow([this] { return oneLineText(periodString()); }));
    // Also runs for a period that already exists, so a switch from AM to PM, a new size or a new
    // colour reaches it without a rebuild.
    setStringIfChanged(period(), periodString());
}

// Brings the existing time block up to date with the members. Shadows go first, because applying
// them can replace the content; the digits and the colon are looked up only afterwards, so the new
// values land in the views now on screen.
void PlatformView::applyTimeBlock(bool showsSeconds)
{
    const QColor tint = withAlpha(m_bright, 1.0);
    for (FaceLegibilityShadowView *part : timeShadows())
        part->apply(ClockFaceStyle::ShadowLevel::primary, m_transparent, tint);
    // The colon keeps its image while it fades: each frame of the fade composites it again instead of
    // drawing the glyph (set again after a shadow change, which may replace its outer layer).
    m_colonShadow->outerLayer()->setShouldRasterize(true);
    setFieldsIfChanged(hourDigits(), m_hourFields);
    setFieldsIfChanged(minuteDigits(), m_minuteFields);
    setStringIfChanged(colon(), colonString());

    const qreal opacity = colonOpacity(m_state->date.get(), showsSeconds);
    // Most passes leave the colon as it is, for example on a change of palette; returning here
    // starts no new fade for them.
    if (m_colonFade->alphaValue() == opacity)
        return;
    // Only the blink itself fades. When seconds are switched off while the colon is at 0.3, it
    // goes straight to 0.92.
    if (showsSeconds && !m_reduceMotion) {
        kit::View::withAnimation(colonFadeDuration, kit::TimingFunction(kit::TimingFunction::Name::easeInEaseOut),
            [&] { m_colonFade->setAlphaValue(opacity); });
    } else {
        m_colonFade->setAlphaValue(opacity);
    }
}

// Sets what depends on the view's size alone, so evaluate() calls it only when the metrics have
// changed. Without the unlimited maximum sizes the column could not grow to fill the view.
void PlatformView::applyColumnLayout()
{
    m_column->setSpacing(m_metrics.rowSpacing);
    m_digitsRow->setSpacing(m_metrics.digitSpacing);
    m_timeBlock->setSpacing(m_metrics.periodSpacing);
    kit::FlexibleFrameModifier fill;
    fill.maxWidth = kit::unlimited;
    fill.maxHeight = kit::unlimited;
    m_column->setLayoutModifiers(
        { fill, kit::PaddingModifier { QMarginsF(m_metrics.padH, 0, m_metrics.padH, 0) } });
}

std::unique_ptr<kit::View> PlatformView::makeDateTexts() const
{
    const LabelStyle &style = m_labelStyle;
    auto row = kit::StackView::horizontal(kit::VerticalAlignment::center, m_metrics.smallSize);
    if (!style.primary.isEmpty())
        row->addSubview(std::make_unique<ClockFaceRollingTokenText>(tokenFields(style, style.primary, m_reduceMotion)));
    if (!style.secondary.isEmpty())
        row->addSubview(std::make_unique<ClockFaceRollingTokenText>(tokenFields(style, style.secondary, m_reduceMotion)));
    return row;
}

// Removes the hairline and the slot and, if the row is shown, builds both from the current
// members. m_showsDateRow, m_slotShape, m_labelStyle and m_metrics must already hold the new
// values.
void PlatformView::rebuildDateRow()
{
    for (kit::View *row : { static_cast<kit::View *>(m_hairlineShadow), static_cast<kit::View *>(m_slotHost) }) {
        if (row)
            row->removeFromSuperview();
    }
    m_hairlineShadow = nullptr;
    m_slotHost = nullptr;
    // The date shadow lives inside the slot's host and left with it, so only the pointer needs
    // clearing; kept, it would refer to a removed view.
    m_dateShadow = nullptr;
    if (!m_showsDateRow)
        return;

    // Added before the host, since the order of adding is the order in the column: time block,
    // hairline, slot.
    m_hairlineShadow = m_column->addSubview(applyFaceLegibilityShadow(
        [this] {
            auto line = std::make_unique<kit::View>();
            line->layer()->setName(QStringLiteral("platform-hairline"));
            line->layer()->setBackgroundColor(m_dim);
            // Fixes the height at one point and leaves the width open.
            line->setLayoutModifiers({ kit::FrameModifier { std::nullopt, 1 } });
            return line;
        },
        ClockFaceStyle::ShadowLevel::detail, m_transparent, withAlpha(m_bright, 1.0)));

    // No content: the host holds the clear placeholder the editor outlines.
    std::unique_ptr<kit::View> content;
    switch (m_slotShape.group) {
    // Absent is listed for completeness: with that group m_showsDateRow is false and the function
    // has already returned.
    case SlotGroup::absent:
    case SlotGroup::placeholder:
        break;
    case SlotGroup::inlineRow:
        content = std::make_unique<ClockFaceInlineComplicationText>(
            inlineFields(m_labelStyle, m_metrics, m_reduceMotion, m_isActive, m_transparent));
        break;
    case SlotGroup::dates: {
        // Built again from the latest evaluation when the shadow changes its alternative.
        auto shadow = applyFaceLegibilityShadow([this] { return makeDateTexts(); },
            ClockFaceStyle::ShadowLevel::secondary, m_transparent, m_labelStyle.color);
        // Kept as a plain pointer before ownership passes through content to the host; updateSlot
        // and the text accessors need it.
        m_dateShadow = shadow.get();
        content = std::move(shadow);
        break;
    }
    }
    m_slotHost = m_column->addSubview(InlineDateSlot::makeHost(PlatformFace::faceId(),
        QString::fromLatin1(InlineDateSlot::defaultSlotId), m_metrics.contentW, kit::Alignment::leading(),
        std::move(content), placeholderSize(m_metrics.labelSize), m_editing));
}

// The counterpart of rebuildDateRow for an unchanged shape and size: it writes new values into the
// views that are there. It relies on that rebuild having made the views m_slotShape describes, and
// so uses the hairline and date shadows without a null check.
void PlatformView::updateSlot()
{
    if (!m_showsDateRow)
        return;
    const QColor tint = withAlpha(m_bright, 1.0);
    m_hairlineShadow->apply(ClockFaceStyle::ShadowLevel::detail, m_transparent, tint);
    if (kit::View *line = hairline(); line && line->layer()->backgroundColor() != m_dim) {
        const LayerFaceHelpers::InstantTransaction instant;
        line->layer()->setBackgroundColor(m_dim);
    }
    switch (m_slotShape.group) {
    case SlotGroup::absent:
    case SlotGroup::placeholder:
        return;
    case SlotGroup::inlineRow:
        setFieldsIfChanged(inlineRow(), inlineFields(m_labelStyle, m_metrics, m_reduceMotion, m_isActive, m_transparent));
        return;
    case SlotGroup::dates:
        break;
    }
    // Before the two texts, as in the time block: a change of the shadow can make them again, and
    // the accessors must find the new ones.
    m_dateShadow->apply(ClockFaceStyle::ShadowLevel::secondary, m_transparent, m_labelStyle.color);
    setFieldsIfChanged(primaryText(), tokenFields(m_labelStyle, m_labelStyle.primary, m_reduceMotion));
    setFieldsIfChanged(secondaryText(), tokenFields(m_labelStyle, m_labelStyle.secondary, m_reduceMotion));
}

// Works in a fixed order: first the values that others read (palette, metrics, colours, digit
// fields), then the time block, then the date row. Moving a builder ahead of the values it reads
// would build it from the previous pass, or from defaults on the first one.
void PlatformView::evaluate(QSizeF size)
{
    UserSettings &settings = UserSettings::shared();
    const QString faceId = PlatformFace::faceId();
    const QDateTime date = m_state->date.get();
    const ThemePalette palette = settings.themePalette(m_displayId, date);
    m_reduceMotion = kit::AccessibilitySettings::reduceMotion();
    m_transparent = palette.isTransparent;
    m_isActive = m_state->isActive.get();
    const bool twentyFour = uses24HourClock();
    const bool showsSeconds = settings.showsSecondsForFace(faceId, m_displayId);
    m_metrics = metrics(size);
    m_bright = withAlpha(palette.textPrimary, 0.94);
    m_dim = withAlpha(palette.textPrimary, 0.2);

    // The time block.
    const QTime time = date.toTimeZone(m_timeZone).time();
    // Hour and minute start as copies of this one set, so font, colour and timing cannot drift
    // apart; only value and wrap differ.
    ClockFaceRollingDigitsText::Fields digits;
    digits.digits = 2;
    digits.font = timeFont(m_metrics.fontSize);
    digits.color = m_bright;
    digits.duration = rollDuration;
    digits.reduceMotion = m_reduceMotion;
    digits.tracking = 0;
    m_hourFields = digits;
    m_hourFields.value = LayerFaceHelpers::displayedHour(time.hour());
    // The number of values before the hour starts over, which has to agree with the 12-hour or
    // 24-hour form of the displayed hour.
    m_hourFields.wrap = twentyFour ? 24 : 12;
    m_minuteFields = digits;
    m_minuteFields.value = time.minute();
    m_minuteFields.wrap = 60;
    // Stays until the fields above are filled, because buildTimeBlock creates the digits from them
    // at once.
    const bool firstBuild = !m_timeBlock;
    if (firstBuild) {
        buildTimeBlock();
        // Set directly before applyTimeBlock, which then finds the opacity already right: a view
        // that first appears on an odd second shows a dim colon without fading to it.
        m_colonFade->setAlphaValue(colonOpacity(date, showsSeconds));
    }
    applyTimeBlock(showsSeconds);
    applyPeriod(formatClockTime(date).period);

    // The date row: the hairline and the slot.
    const ComplicationType kind = InlineDateSlot::resolveKind(settings, faceId, m_displayId);
    m_labelStyle = labelStyle(kind, date, m_metrics, palette.textPrimary, m_transparent);
    SlotShape shape;
    shape.group = InlineDateSlot::content(kind, m_editing, faceId);
    // The flags are set for date texts only. For an inline row they stay false, so a text that
    // comes or goes there does not count as a new shape and is updated in place.
    if (shape.group == SlotGroup::dates) {
        shape.hasPrimary = !m_labelStyle.primary.isEmpty();
        shape.hasSecondary = !m_labelStyle.secondary.isEmpty();
    }
    // m_laidOutMetrics is empty at first and an empty optional differs from any value, so the
    // first pass counts as resized and both lays out the column and builds the date row.
    const bool resized = m_laidOutMetrics != m_metrics;
    if (resized) {
        m_laidOutMetrics = m_metrics;
        applyColumnLayout();
    }
    // The slot's host takes its width when it is made: a new size makes it again.
    const bool showsDateRow = shape.group != SlotGroup::absent;
    if (showsDateRow != m_showsDateRow || !(shape == m_slotShape) || resized) {
        // Both members are stored before the rebuild, which reads them to decide what to make.
        m_showsDateRow = showsDateRow;
        m_slotShape = shape;
        rebuildDateRow();
    } else {
        updateSlot();
    }
}

void PlatformView::layout()
{
    const QSizeF size = bounds().size();
    // Evaluation comes before placing: it can add or remove subviews and change spacings, and the
    // column has to be placed with its final content.
    m_evaluation.run([this, size] { evaluate(size); });
    placeSubview(*m_column, bounds());
}

void PlatformView::viewDidMoveToHost()
{
    // Asks for another pass after a move, so that settings, palette and size are read again.
    setNeedsLayout();
}
