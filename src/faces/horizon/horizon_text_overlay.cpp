/*
 * Keeps the time row and the date slot in step with the state through one path: a change marks the
 * view, layout runs evaluate(), and evaluate() first stores the new values in members and then
 * pushes them into the views. The row builders read those same members, so the values must be
 * stored before anything can call a builder. The slot is rebuilt only when its SlotShape changes;
 * otherwise updateSlot() alters the existing views, which lets their texts roll. The child
 * accessors find views by position, so they depend on the order in which the builders add them.
 */
#include "faces/horizon/horizon_text_overlay.h"

#include "complications/complication_editing_state.h"
#include "complications/inline_complication_slot_host.h"
#include "faces/core/clock_face_inline_complication_text.h"
#include "faces/core/clock_face_monospace_font.h"
#include "faces/core/clock_face_rolling_token_text.h"
#include "faces/core/face_legibility_shadow.h"
#include "faces/core/inline_date_slot.h"
#include "faces/core/layer_face_helpers.h"
#include "faces/horizon/horizon_face.h"
#include "kit/accessibility_settings.h"
#include "kit/views/scale_to_fit_view.h"
#include "kit/views/stack_view.h"
#include "kit/views/text_view.h"
#include "settings/clock_text.h"
#include "settings/user_settings.h"

#include <algorithm>

namespace {

using FaceViewParts::setFieldsIfChanged;
using FaceViewParts::subviewAt;
using ClockFaceMonospaceFont::SFWidthVariant;
using LayerFaceHelpers::withAlpha;
using SlotGroup = InlineDateSlot::Content;

kit::Font expandedFont(qreal size)
{
    return ClockFaceMonospaceFont::systemFont(SFWidthVariant::expanded, false, size, kit::FontWeight::regular);
}

} // namespace

// Pure calculation from its arguments. With fontSize 35 and complicationWidth 200 the date font is
// 12.25 points before fitting and the spacing 3.15; with both texts present the gap is 2.1,
// leaving 197.9 less the icons for the text.
HorizonTextOverlay::SlotStyle HorizonTextOverlay::slotStyle(ComplicationType kind, const QDateTime &date,
    qreal fontSize, qreal complicationWidth, const ThemePalette &palette)
{
    SlotStyle style;
    style.kind = kind;
    const ComplicationValueText texts = InlineDateSlot::casedTexts(kind, date);
    style.primary = texts.leading;
    style.secondary = texts.main;
    style.sectionMultiplier = InlineDateSlot::hasTwoSections(kind) ? 2.0 : 1.0;
    style.spacing = 0.09 * fontSize;
    // The two texts are fitted as one string so that they share a single font and kern. The gap
    // belongs to the pair, so with one text it stays 0 and takes nothing from the width.
    if (!style.primary.isEmpty() && !style.secondary.isEmpty()) {
        style.fittingText = style.primary + QStringLiteral(", ") + style.secondary;
        style.gap = 0.06 * fontSize;
    } else {
        // With both texts empty this is empty as well.
        style.fittingText = style.primary.isEmpty() ? style.secondary : style.primary;
    }
    style.dateFontSize = 0.35 * fontSize;
    const kit::Font dateFont = expandedFont(style.dateFontSize);
    const qreal icons = inlineComplicationIconsWidth(kind, dateFont, style.spacing, 1.0, style.sectionMultiplier);
    // Icons and gap can exceed a narrow slot; the fitting then gets 0 rather than a negative
    // width.
    style.availableWidth = std::max(complicationWidth - style.gap - icons, qreal(0));
    style.text = ClockFaceSingleLineTextFitting::fitSystemFont(
        style.fittingText, style.availableWidth, style.dateFontSize, kit::FontWeight::regular, SFWidthVariant::expanded);
    style.color = withAlpha(palette.textPrimary, palette.isTransparent ? 0.75 : 0.55);
    return style;
}

// The time zone is read once here, so an overlay keeps the zone it was made in. Font size and
// width are fixed as well, which is why the snapshot view makes a new overlay for a new radius.
HorizonTextOverlay::HorizonTextOverlay(std::shared_ptr<HorizonState> state, std::optional<QString> displayId,
    qreal fontSize, qreal complicationWidth, ComplicationEditingState &editing)
    : m_state(std::move(state))
    , m_displayId(std::move(displayId))
    , m_fontSize(fontSize)
    , m_complicationWidth(complicationWidth)
    , m_editing(editing)
    , m_timeZone(QTimeZone::systemTimeZone())
{
    setFlipped(true);
    layer()->setName(QStringLiteral("horizon-text-overlay"));
    layer()->setBackgroundColor(Qt::transparent);

    auto stack = kit::StackView::vertical(kit::HorizontalAlignment::center, 0.15 * fontSize);
    kit::FlexibleFrameModifier fill;
    fill.maxWidth = kit::unlimited;
    fill.maxHeight = kit::unlimited;
    stack->setLayoutModifiers({ fill });
    m_stack = addSubview(std::move(stack));
    // The builder captures this and reads the members when it is called, so a row made later
    // carries the latest evaluation. The transparency and colour given here are provisional:
    // evaluate() applies the palette's own before it sets the digits.
    m_timeShadow = m_stack->addSubview(applyFaceLegibilityShadow(
        [this] { return makeTimeRow(); }, ClockFaceStyle::ShadowLevel::primary, false, std::nullopt));

    m_subscriptions = m_state->subscribe(m_editing, [this] { setNeedsLayout(); });
    setNeedsLayout();
}

HorizonTextOverlay::~HorizonTextOverlay() = default;

// Child 0 of the row from makeTimeRow(); the colon is child 1 and the minutes child 2. A child of
// another type gives null through the cast.
ClockFaceRollingDigitsText *HorizonTextOverlay::hourDigits() const
{
    return dynamic_cast<ClockFaceRollingDigitsText *>(subviewAt(m_timeShadow->content(), 0));
}

ClockFaceRollingDigitsText *HorizonTextOverlay::minuteDigits() const
{
    return dynamic_cast<ClockFaceRollingDigitsText *>(subviewAt(m_timeShadow->content(), 2));
}

kit::ScaleToFitView *HorizonTextOverlay::slotLine() const
{
    return m_slotHost ? dynamic_cast<kit::ScaleToFitView *>(m_slotHost->content()) : nullptr;
}

// The group is checked first because a line also exists for the dates, where it wraps the
// legibility shadow instead.
ClockFaceInlineComplicationText *HorizonTextOverlay::inlineRow() const
{
    const kit::ScaleToFitView *line = slotLine();
    if (m_slotShape.group != SlotGroup::inlineRow || !line)
        return nullptr;
    return dynamic_cast<ClockFaceInlineComplicationText *>(&line->content());
}

// The primary text sits one level deeper than the secondary: the row's first child is a nested
// stack holding the text and its comma.
ClockFaceRollingTokenText *HorizonTextOverlay::primaryText() const
{
    if (!m_dateShadow || !m_slotShape.hasPrimary)
        return nullptr;
    return dynamic_cast<ClockFaceRollingTokenText *>(subviewAt(subviewAt(m_dateShadow->content(), 0), 0));
}

kit::TextView *HorizonTextOverlay::comma() const
{
    if (!m_dateShadow || !m_slotShape.hasPrimary || !m_slotShape.hasSecondary)
        return nullptr;
    return dynamic_cast<kit::TextView *>(subviewAt(subviewAt(m_dateShadow->content(), 0), 1));
}

// Without a primary text the nested stack is not built, so the secondary moves from child 1 to
// child 0.
ClockFaceRollingTokenText *HorizonTextOverlay::secondaryText() const
{
    if (!m_dateShadow || !m_slotShape.hasSecondary)
        return nullptr;
    return dynamic_cast<ClockFaceRollingTokenText *>(subviewAt(m_dateShadow->content(), m_slotShape.hasPrimary ? 1 : 0));
}

namespace {

// Serves the comma of the date row as well as the colon of the time.
kit::TextAttributes colonAttributes(const kit::Font &font, const QColor &color)
{
    return { font, color };
}

// Font and kern both come from the fitting and belong together; taking one without the other would
// change the width that was fitted.
ClockFaceRollingTokenText::Fields tokenFields(const HorizonTextOverlay::SlotStyle &style, const QString &text,
    kit::TextAlignment alignment, bool reduceMotion)
{
    ClockFaceRollingTokenText::Fields fields;
    fields.text = text;
    fields.font = style.text.font;
    fields.color = style.color;
    fields.duration = HorizonTextOverlay::slotRollDuration;
    fields.reduceMotion = reduceMotion;
    fields.alignment = alignment;
    fields.kern = style.text.kern;
    return fields;
}

// Starts from the fields the slot helper gives for the kind and its texts, then sets the face's
// own look over them. maxWidth is the full slot width, not availableWidth, because this view draws
// the icons too.
ClockFaceInlineComplicationText::Fields inlineFields(const HorizonTextOverlay::SlotStyle &style,
    qreal complicationWidth, bool reduceMotion, bool isActive, bool transparent)
{
    ClockFaceInlineComplicationText::Fields fields
        = InlineDateSlot::inlineFields(style.kind, { style.primary, style.secondary });
    fields.font = style.text.font;
    fields.kern = style.text.kern;
    fields.color = style.color;
    fields.duration = HorizonTextOverlay::slotRollDuration;
    fields.reduceMotion = reduceMotion;
    fields.alignment = kit::TextAlignment::center;
    fields.spacing = style.spacing;
    fields.sectionSpacingMultiplier = style.sectionMultiplier;
    fields.maxWidth = complicationWidth;
    fields.nowPlayingWidthRatio = 0.76;
    fields.isAnimationActive = isActive;
    fields.transparent = transparent;
    return fields;
}

} // namespace

// The order of the children is what hourDigits(), minuteDigits() and the colon update in
// evaluate() count on.
std::unique_ptr<kit::View> HorizonTextOverlay::makeTimeRow() const
{
    auto row = kit::StackView::horizontal(kit::VerticalAlignment::firstTextBaseline, 0);
    row->addSubview(std::make_unique<ClockFaceRollingDigitsText>(m_hourFields));
    row->addSubview(std::make_unique<kit::TextView>(QStringLiteral(":"), colonAttributes(m_hourFields.font, m_timeColor)));
    row->addSubview(std::make_unique<ClockFaceRollingDigitsText>(m_minuteFields));
    return row;
}

// Builds the children the current texts call for, matching the flags in m_slotShape. The inner
// stack has no spacing, so the comma sits right against the primary text, while the outer spacing
// of 0.06 × the font size falls between comma and secondary. The primary is aligned right and the
// secondary left, so both keep to the comma between them.
std::unique_ptr<kit::View> HorizonTextOverlay::makeDateRow() const
{
    const SlotStyle &style = m_slotStyle;
    auto row = kit::StackView::horizontal(kit::VerticalAlignment::firstTextBaseline, 0.06 * m_fontSize);
    if (!style.primary.isEmpty()) {
        auto leading = kit::StackView::horizontal(kit::VerticalAlignment::firstTextBaseline, 0);
        leading->addSubview(std::make_unique<ClockFaceRollingTokenText>(
            tokenFields(style, style.primary, kit::TextAlignment::right, m_reduceMotion)));
        if (!style.secondary.isEmpty())
            leading->addSubview(std::make_unique<kit::TextView>(QStringLiteral(","), colonAttributes(style.text.font, style.color)));
        row->addSubview(std::move(leading));
    }
    if (!style.secondary.isEmpty()) {
        row->addSubview(std::make_unique<ClockFaceRollingTokenText>(
            tokenFields(style, style.secondary, kit::TextAlignment::left, m_reduceMotion)));
    }
    return row;
}

// Replaces the slot for the shape already stored in m_slotShape. New views start from the current
// fields, so a change of shape does not roll from the old texts.
void HorizonTextOverlay::rebuildSlot()
{
    // m_dateShadow points into the host's content, so both pointers are cleared together; the
    // accessors take null to mean that there is nothing to look into.
    if (m_slotHost) {
        m_slotHost->removeFromSuperview();
        m_slotHost = nullptr;
        m_dateShadow = nullptr;
    }
    std::unique_ptr<kit::View> content;
    switch (m_slotShape.group) {
    case SlotGroup::absent:
        return;
    // Leaves content null: the host is still made, and keeps its place by the placeholder size
    // alone.
    case SlotGroup::placeholder:
        break;
    case SlotGroup::inlineRow:
        content = std::make_unique<ClockFaceInlineComplicationText>(
            inlineFields(m_slotStyle, m_complicationWidth, m_reduceMotion, m_isActive, m_transparent));
        break;
    case SlotGroup::dates: {
        // Built again from the latest evaluation when the shadow changes its alternative.
        auto shadow = applyFaceLegibilityShadow(
            [this] { return makeDateRow(); }, ClockFaceStyle::ShadowLevel::secondary, m_transparent, m_slotStyle.color);
        // Taken before the move below hands the shadow's ownership on; updateSlot() needs this
        // pointer to restyle it.
        m_dateShadow = shadow.get();
        content = std::move(shadow);
        break;
    }
    }
    // One line, shrinking to half its size where the slot's width is short of it.
    if (content)
        content = std::make_unique<kit::ScaleToFitView>(std::move(content), slotMinimumScale);
    // Added after the time row, which the constructor put in first, so the slot always comes under
    // it. The placeholder has a floor: a date font of 12.25 points gives 44 × 14, one of 20 points
    // gives 64 × 19.
    m_slotHost = m_stack->addSubview(InlineDateSlot::makeHost(HorizonFace::faceId(),
        QString::fromLatin1(InlineDateSlot::defaultSlotId), m_complicationWidth, kit::Alignment::center(),
        std::move(content), InlineDateSlot::placeholderSize(m_slotStyle.dateFontSize), m_editing));
}

// Requires that the slot was built for the present m_slotShape: with the dates group, m_dateShadow
// is used without a null check. An absent slot and a placeholder have no values to refresh.
void HorizonTextOverlay::updateSlot()
{
    switch (m_slotShape.group) {
    case SlotGroup::absent:
    case SlotGroup::placeholder:
        return;
    case SlotGroup::inlineRow:
        setFieldsIfChanged(
            inlineRow(), inlineFields(m_slotStyle, m_complicationWidth, m_reduceMotion, m_isActive, m_transparent));
        return;
    case SlotGroup::dates:
        break;
    }
    const SlotStyle &style = m_slotStyle;
    // Comes before the text lookups because it can build the row again; pointers fetched earlier
    // could then belong to the replaced row.
    m_dateShadow->apply(ClockFaceStyle::ShadowLevel::secondary, m_transparent, style.color);
    setFieldsIfChanged(primaryText(), tokenFields(style, style.primary, kit::TextAlignment::right, m_reduceMotion));
    setFieldsIfChanged(secondaryText(), tokenFields(style, style.secondary, kit::TextAlignment::left, m_reduceMotion));
    // Null unless both texts are there. The string is set only when its font or colour differs, so
    // an unchanged comma is left alone.
    if (kit::TextView *separator = comma()) {
        const kit::AttributedString string(QStringLiteral(","), colonAttributes(style.text.font, style.color));
        if (!(separator->string() == string))
            separator->setString(string);
    }
}

// Works from a single reading of the date and palette, so the time and the slot show the same
// moment in matching colours.
void HorizonTextOverlay::evaluate()
{
    const QDateTime date = m_state->date.get();
    const ThemePalette palette = UserSettings::shared().themePalette(m_displayId, date);
    m_reduceMotion = kit::AccessibilitySettings::reduceMotion();
    m_transparent = palette.isTransparent;
    m_isActive = m_state->isActive.get();
    const bool twentyFour = uses24HourClock();

    // The time row.
    const QTime time = date.toTimeZone(m_timeZone).time();
    const int hour = LayerFaceHelpers::displayedHour(time.hour());
    m_timeColor = withAlpha(palette.textPrimary, 1.0);
    // Hours and minutes are copied from one set of fields, so they differ only in value and wrap.
    ClockFaceRollingDigitsText::Fields digits;
    digits.digits = 2;
    digits.font = expandedFont(m_fontSize);
    digits.color = m_timeColor;
    digits.duration = timeRollDuration;
    digits.reduceMotion = m_reduceMotion;
    digits.tracking = 0;
    m_hourFields = digits;
    m_hourFields.value = hour;
    // The length of the cycle has to suit the hour shown: 24 or 12 by the clock setting. For
    // minutes it is 60, where 59 is followed by 0.
    m_hourFields.wrap = twentyFour ? 24 : 12;
    m_minuteFields = digits;
    m_minuteFields.value = time.minute();
    m_minuteFields.wrap = 60;
    // Both sets of fields are complete by now, since the wrapper may call makeTimeRow() here. The
    // digits are looked up only afterwards, in whatever row it then holds.
    m_timeShadow->apply(ClockFaceStyle::ShadowLevel::primary, m_transparent, m_timeColor);
    setFieldsIfChanged(hourDigits(), m_hourFields);
    setFieldsIfChanged(minuteDigits(), m_minuteFields);
    if (auto *colon = dynamic_cast<kit::TextView *>(subviewAt(m_timeShadow->content(), 1))) {
        const kit::AttributedString string(QStringLiteral(":"), colonAttributes(m_hourFields.font, m_timeColor));
        if (!(colon->string() == string))
            colon->setString(string);
    }

    // The slot.
    const ComplicationType kind = InlineDateSlot::resolveKind(UserSettings::shared(), HorizonFace::faceId(), m_displayId);
    // Stored ahead of the shape check because the date flags below, rebuildSlot() and updateSlot()
    // all read it.
    m_slotStyle = slotStyle(kind, date, m_fontSize, m_complicationWidth, palette);
    SlotShape shape;
    shape.group = InlineDateSlot::content(kind, m_editing, HorizonFace::faceId());
    // For other groups the flags stay false, so an inline row whose texts come or go is updated in
    // place and not rebuilt.
    if (shape.group == SlotGroup::dates) {
        shape.hasPrimary = !m_slotStyle.primary.isEmpty();
        shape.hasSecondary = !m_slotStyle.secondary.isEmpty();
    }
    // A date kind that goes from two texts to one changes the shape and gets new views; new
    // wording in the same texts keeps the shape and rolls. The stored shape starts as absent, so a
    // slot that is absent from the beginning never builds a host.
    if (!(shape == m_slotShape)) {
        // Stored first, because rebuildSlot() takes the group from this member.
        m_slotShape = shape;
        rebuildSlot();
    } else {
        updateSlot();
    }
}

// Evaluation comes before placement, so views it adds or replaces are in the stack when the stack
// is placed.
void HorizonTextOverlay::layout()
{
    m_evaluation.run([this] { evaluate(); });
    placeSubview(*m_stack, bounds());
}

// A layout asked for before the view had a host may have reached none, so it is asked for again
// here.
void HorizonTextOverlay::viewDidMoveToHost()
{
    setNeedsLayout();
}
