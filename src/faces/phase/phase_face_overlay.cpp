/*
 * Lays out and draws the text column beside the moon, the date slot over the time, both live and
 * for snapshots, and paints the snapshot's moon. In live mode a change of the state only marks the
 * overlay for layout; the layout pass then computes the sizes, reads all values into one set and
 * compares it with the previous set. Existing views are updated in place where possible so that
 * their texts can roll, and the slot is built again when its group, kind or sizes change. A
 * snapshot overlay subscribes to nothing and works out its time and colours itself from the
 * state's date.
 */
#include "faces/phase/phase_face_overlay.h"

#include "complications/complication_editing_state.h"
#include "complications/complication_values.h"
#include "complications/inline_complication_slot_host.h"
#include "faces/core/clock_face_inline_complication_text.h"
#include "faces/core/clock_face_monospace_font.h"
#include "faces/core/clock_face_rolling_token_text.h"
#include "faces/core/face_legibility_shadow.h"
#include "faces/core/inline_complication_icons.h"
#include "faces/core/inline_date_slot.h"
#include "faces/core/layer_face_helpers.h"
#include "faces/phase/phase_face.h"
#include "faces/phase/phase_face_state.h"
#include "faces/phase/phase_moon.h"
#include "kit/accessibility_settings.h"
#include "kit/localization.h"
#include "kit/views/stack_view.h"
#include "kit/views/text_view.h"
#include "providers/weather_provider.h"
#include "settings/clock_text.h"
#include "settings/user_settings.h"

#include <QPainter>
#include <QTimeZone>

#include <algorithm>

namespace {

using FaceViewParts::setFieldsIfChanged;
using FaceViewParts::setStringIfChanged;
using FaceViewParts::subviewAt;
using ClockFaceMonospaceFont::SFWidthVariant;
using LayerFaceHelpers::withAlpha;
using Level = ClockFaceStyle::ShadowLevel;

kit::Font columnFont(qreal size, qreal weight)
{
    return ClockFaceMonospaceFont::systemFont(SFWidthVariant::semiCompressed, false, size, weight);
}

// Used both to build a text and to update it, so the comparison in setFieldsIfChanged sees a
// difference only when a value really differs. Texts are right-aligned because the column ends at
// the moon's side.
ClockFaceRollingTokenText::Fields tokenFields(
    const QString &text, const kit::Font &font, const QColor &color, qreal kern, bool reduceMotion, double duration)
{
    return { text, font, color, duration, reduceMotion, kit::TextAlignment::right, kern };
}

// A rolling text one line high, as high as its ideal height.
std::unique_ptr<ClockFaceRollingTokenText> rollingText(const ClockFaceRollingTokenText::Fields &fields)
{
    auto text = std::make_unique<ClockFaceRollingTokenText>(fields);
    text->addLayoutModifier(kit::FixedSizeModifier { false, true });
    return text;
}

} // namespace

// PhaseFaceInlineComplicationText

QList<PhaseFaceInlineComplicationText::Segment> PhaseFaceInlineComplicationText::segments(ComplicationType kind)
{
    using enum ComplicationType;
    // An empty list means that this view does not draw the kind; slotView() relies on that to
    // choose the view.
    if (kind != weatherConditionText && kind != weatherConditionIcon && kind != weatherSummary
        && kind != weatherTemperatureCondition)
        return {};
    // The first piece is the live condition symbol without a text. A condition kind stops there
    // with one piece, weatherTemperatureCondition has two and weatherSummary three.
    QList<Segment> list { { liveSymbolName(kind), std::nullopt } };
    if (kind == weatherConditionText || kind == weatherConditionIcon)
        return list;
    WeatherProvider &weather = WeatherProvider::shared();
    list.append({ QStringLiteral("thermometer.medium"), weather.temperatureText() });
    if (kind == weatherSummary)
        list.append({ QStringLiteral("wind"), weather.windText() });
    return list;
}

qreal PhaseFaceInlineComplicationText::iconsWidth(ComplicationType kind, const kit::Font &font)
{
    const QList<Segment> list = segments(kind);
    // Without this the gap term would count -1 gaps and give a negative width.
    if (list.isEmpty())
        return 0;
    const qreal n = list.size();
    const qreal t = qreal(std::count_if(list.begin(), list.end(), [](const Segment &s) { return s.text.has_value(); }));
    const qreal p = font.pointSize();
    // Adds up n icons, the n - 1 gaps between pieces and one gap before each of the t texts, with
    // the factors that rebuild() uses for its spacing. For weatherSummary at 10 points n is 3 and
    // t is 2: 25.2 + 8.4 + 3.6 = 37.2.
    return 0.84 * p * n + 0.42 * p * (n - 1) + 0.18 * p * t;
}

PhaseFaceInlineComplicationText::PhaseFaceInlineComplicationText(const Fields &fields)
    : kit::OverlayView(kit::Alignment::trailing())
    , m_fields(fields)
    , m_segments(segments(fields.type))
{
    rebuild();
}

PhaseFaceInlineComplicationText::~PhaseFaceInlineComplicationText() = default;

// Keeps the pieces when only the texts' values, kerning or timing differ, so that the texts can
// roll; other icons, font, colour or kind need a rebuild, since the icons and gaps are made from
// them. The comparisons come before the members are overwritten.
void PhaseFaceInlineComplicationText::setFields(const Fields &fields)
{
    const QList<Segment> next = segments(fields.type);
    const bool sameIcons = next.size() == m_segments.size()
        && std::equal(next.begin(), next.end(), m_segments.begin(),
            [](const Segment &a, const Segment &b) { return a.icon == b.icon && a.text.has_value() == b.text.has_value(); });
    const bool sameStyle = fields.font == m_fields.font && fields.color == m_fields.color && fields.type == m_fields.type;
    m_fields = fields;
    m_segments = next;
    if (!sameIcons || !sameStyle) {
        rebuild();
        return;
    }
    // The same icons: the texts roll to their new values.
    for (qsizetype i = 0; i < m_segments.size(); ++i) {
        // A piece without a text has nothing to update, and a value that turned empty leaves the
        // last text standing.
        if (!m_segments[i].text || m_segments[i].text->isEmpty())
            continue;
        // Piece i of the row holds its icon at place 0 and its text at place 1, as rebuild() adds
        // them.
        auto *text = dynamic_cast<ClockFaceRollingTokenText *>(subviewAt(subviewAt(m_row, size_t(i)), 1));
        setFieldsIfChanged(text,
            tokenFields(*m_segments[i].text, m_fields.font, m_fields.color, m_fields.kern, m_fields.reduceMotion, m_fields.duration));
    }
}

// Replaces the whole row from m_segments and m_fields, so both must be current before the call.
void PhaseFaceInlineComplicationText::rebuild()
{
    if (m_row)
        m_row->removeFromSuperview();
    const qreal p = m_fields.font.pointSize();
    auto row = kit::StackView::horizontal(kit::VerticalAlignment::firstTextBaseline, 0.42 * p);
    for (const Segment &segment : m_segments) {
        const bool hasText = segment.text.has_value();
        auto piece = kit::StackView::horizontal(kit::VerticalAlignment::firstTextBaseline, hasText ? 0.18 * p : 0);
        const kit::Font font = m_fields.font;
        auto icon = inlineComplicationSymbolView(font, segment.icon, m_fields.color);
        // Gives the icon a baseline worked out from the font, so that it lines up with the text
        // beside it. The font is captured by value because the guide is used after this loop has
        // ended.
        icon->addLayoutModifier(kit::AlignmentGuideModifier { kit::VerticalAlignment::firstTextBaseline,
            [font](const kit::ViewDimensions &d) { return inlineComplicationIconBaseline(font, d); } });
        piece->addSubview(std::move(icon));
        // An empty text keeps its place so that a later value rolls in where it belongs.
        if (hasText) {
            piece->addSubview(rollingText(
                tokenFields(*segment.text, m_fields.font, m_fields.color, m_fields.kern, m_fields.reduceMotion, m_fields.duration)));
        }
        row->addSubview(std::move(piece));
    }
    // Holds the row at its ideal width instead of squeezing it; the view's trailing alignment
    // keeps the right edge in place.
    row->addLayoutModifier(kit::FixedSizeModifier { true, false });
    m_row = addSubview(std::move(row));
}

// PhaseFaceTextOverlay

PhaseFaceTextOverlay::Layout PhaseFaceTextOverlay::layoutFor(QSizeF canvas)
{
    // For a canvas of 800 × 500, m is 500: the time is 50.4 points, the date 23.4, and the column
    // is 400 - 137.5 - 27.5 = 235 wide, centred at (117.5, 266.7).
    const qreal w = canvas.width();
    const qreal h = canvas.height();
    const qreal m = std::min(w, h);
    Layout l;
    l.timeSize = 0.14 * 0.72 * m;
    l.dateSize = 0.06 * 0.78 * m;
    // Half the width, less the room the moon takes, less a margin. As m is at most w, this is at
    // least 0.17 w, so the lower limit of 1 matters only on canvases under about 6 points wide.
    l.columnWidth = std::max(0.5 * w - 1.1 * 0.25 * m - 0.055 * m, qreal(1));
    // Half the column's width as its centre puts its left edge at x = 0. With y down, the added m
    // / 30 moves it slightly below the middle.
    l.columnCenter = QPointF(0.5 * l.columnWidth, 0.5 * h + 0.1 * m / 3);
    l.colonRaise = 0.48 * 0.42 * l.timeSize;
    l.timeTopPadding = -0.24 * l.dateSize;
    l.iconSpacing = 0.22 * l.dateSize;
    return l;
}

PhaseFaceTextOverlay::SlotView PhaseFaceTextOverlay::slotView(ComplicationType kind)
{
    // The kind none is answered too, because slotText() asks for every kind, even when the slot
    // stays empty.
    if (kind == ComplicationType::none || InlineDateSlot::isDateKind(kind))
        return SlotView::rollingText;
    if (!PhaseFaceInlineComplicationText::segments(kind).isEmpty())
        return SlotView::phaseInline;
    return SlotView::inlineComplication;
}

// Finds the one line the slot shows and the font style that fits it into the width left beside the
// icons.
PhaseFaceTextOverlay::SlotText PhaseFaceTextOverlay::slotText(
    ComplicationType kind, const QString &primary, const QString &secondary, const Layout &layout)
{
    SlotText s;
    // With both parts present, "AB" and "CD" become "AB CD" and a small gap is set aside; with one
    // part missing the other stands alone without a gap.
    if (!primary.isEmpty() && !secondary.isEmpty()) {
        s.text = primary + QLatin1Char(' ') + secondary;
        s.gap = 0.18 * layout.dateSize;
    } else {
        s.text = primary.isEmpty() ? secondary : primary;
    }
    const kit::Font dateFont = columnFont(layout.dateSize, kit::FontWeight::regular);
    // Measured at the full date size, before any fitting. The measure has to match the view that
    // will draw the kind, hence the same slotView() choice as in evaluate().
    s.iconsWidth = slotView(kind) == SlotView::phaseInline
        ? PhaseFaceInlineComplicationText::iconsWidth(kind, dateFont)
        : inlineComplicationIconsWidth(kind, dateFont, layout.iconSpacing, 1.0, 1.0);
    // At the 235 point column above, weatherSummary with both parts takes a gap of 4.2 and icons
    // of 87.0, which leaves 143.7 for the text. Where the icons need more than the column, the
    // width stops at 0.
    s.textWidth = std::max(layout.columnWidth - s.gap - s.iconsWidth, qreal(0));
    s.style = ClockFaceSingleLineTextFitting::fitSystemFont(
        s.text, s.textWidth, layout.dateSize, kit::FontWeight::regular, SFWidthVariant::semiCompressed);
    return s;
}

PhaseFaceTextOverlay::PhaseFaceTextOverlay(std::shared_ptr<PhaseFaceState> state, ComplicationEditingState &editing,
    Mode mode, std::optional<QString> displayId, bool transparent)
    : m_state(std::move(state))
    , m_editing(editing)
    , m_mode(mode)
    , m_displayId(std::move(displayId))
    , m_snapshotTransparent(transparent)
{
    setFlipped(true);
    layer()->setName(QStringLiteral("phase-text-overlay"));
    layer()->setBackgroundColor(Qt::transparent);
    auto column = kit::StackView::vertical(kit::HorizontalAlignment::trailing, 0);
    m_column = addSubview(std::move(column));
    if (m_mode == Mode::snapshot)
        m_column->layer()->setMasksToBounds(true);

    // A snapshot overlay is given its values when it is laid out and does not follow later
    // changes.
    if (m_mode == Mode::live) {
        // The callback reads nothing itself, so several fields published one after another are
        // taken up together by the next layout.
        const auto relayout = [this](const auto &) { setNeedsLayout(); };
        const PhaseFaceState &s = *m_state;
        m_subscriptions.push_back(s.displayHour.subscribe(relayout));
        m_subscriptions.push_back(s.minute.subscribe(relayout));
        m_subscriptions.push_back(s.colonOn.subscribe(relayout));
        m_subscriptions.push_back(s.isActive.subscribe(relayout));
        m_subscriptions.push_back(s.dateLabelType.subscribe(relayout));
        m_subscriptions.push_back(s.weekdayLabel.subscribe(relayout));
        m_subscriptions.push_back(s.shortDateLabel.subscribe(relayout));
        m_subscriptions.push_back(s.period.subscribe(relayout));
        m_subscriptions.push_back(s.timeColor.subscribe(relayout));
        m_subscriptions.push_back(s.colonColor.subscribe(relayout));
        m_subscriptions.push_back(s.dateLabelColor.subscribe(relayout));
        m_subscriptions.push_back(s.periodColor.subscribe(relayout));
        m_subscriptions.push_back(s.isTransparent.subscribe(relayout));
        // The editing state counts as well, because an empty slot shows its placeholder only while
        // this face is being edited.
        m_subscriptions.push_back(m_editing.isEditing().subscribe(relayout));
        m_subscriptions.push_back(m_editing.faceId().subscribe(relayout));
    }
    setNeedsLayout();
}

PhaseFaceTextOverlay::~PhaseFaceTextOverlay() = default;

// Null until the first evaluation has built the row. The static casts here and below hold because
// each shadow's builder makes exactly that type; a changed builder needs a changed accessor.
ClockFaceRollingDigitsText *PhaseFaceTextOverlay::hourDigits() const
{
    return m_hour ? static_cast<ClockFaceRollingDigitsText *>(m_hour->content()) : nullptr;
}

ClockFaceRollingDigitsText *PhaseFaceTextOverlay::minuteDigits() const
{
    return m_minute ? static_cast<ClockFaceRollingDigitsText *>(m_minute->content()) : nullptr;
}

kit::TextView *PhaseFaceTextOverlay::colon() const
{
    return m_colon ? static_cast<kit::TextView *>(m_colon->content()) : nullptr;
}

kit::TextView *PhaseFaceTextOverlay::period() const
{
    return m_period ? static_cast<kit::TextView *>(m_period->content()) : nullptr;
}

// Null also while the slot is absent or shows only a placeholder, as neither has a shadow.
kit::View *PhaseFaceTextOverlay::slotContent() const
{
    return m_slotShadow ? m_slotShadow->content() : nullptr;
}

// Uses the sizes in m_layout, so evaluate() sets the layout first.
PhaseFaceTextOverlay::Values PhaseFaceTextOverlay::readValues() const
{
    const PhaseFaceState &s = *m_state;
    Values v;
    // Snapshots count as reduced motion whatever the system setting says, since a still image has
    // no time to animate.
    v.reduceMotion = m_mode == Mode::snapshot || kit::AccessibilitySettings::reduceMotion();
    v.isActive = s.isActive.get();
    v.kind = s.dateLabelType.get();
    v.primary = s.weekdayLabel.get();
    v.secondary = s.shortDateLabel.get();
    v.period = s.period.get();

    ClockFaceRollingDigitsText::Fields digits;
    digits.digits = 2;
    digits.font = columnFont(m_layout.timeSize, kit::FontWeight::light);
    digits.duration = m_mode == Mode::snapshot ? 0 : rollDuration;
    digits.reduceMotion = v.reduceMotion;
    digits.tracking = 0;
    v.hour = digits;
    v.hour.wrap = uses24HourClock() ? 24 : 12;
    v.minute = digits;
    v.minute.wrap = 60;

    if (m_mode == Mode::live) {
        v.transparent = s.isTransparent.get();
        v.timeColor = s.timeColor.get();
        // The colon's colour is split: the text gets it opaque and the alpha goes to the view
        // around it. A colour with alpha 0.3 gives an opaque string and a colonAlpha of 0.3, so a
        // blink changes only that view's alpha.
        v.colonColor = withAlpha(s.colonColor.get(), 1.0);
        v.colonAlpha = s.colonColor.get().alphaF();
        v.periodColor = s.periodColor.get();
        v.slotColor = s.dateLabelColor.get();
        v.shadowTint = v.timeColor;
        v.hour.value = s.displayHour.get();
        v.minute.value = s.minute.get();
    } else {
        // Here the time and colours come from the state's date and the overlay's display, not from
        // the published fields; the date labels and kind are still the published ones.
        const QDateTime date = s.currentDate;
        const ThemePalette palette = UserSettings::shared().themePalette(m_displayId, date);
        v.transparent = m_snapshotTransparent;
        v.timeColor = withAlpha(palette.textPrimary, 0.84);
        v.colonColor = withAlpha(palette.textPrimary, 1.0);
        // A fixed alpha, so the colon looks the same in a snapshot whichever half of its blink the
        // state is in.
        v.colonAlpha = 0.84;
        v.periodColor = withAlpha(palette.textPrimary, v.transparent ? 0.7 : 0.45);
        v.slotColor = withAlpha(palette.textPrimary, v.transparent ? 0.75 : 0.55);
        v.shadowTint = withAlpha(palette.textPrimary, 1.0);
        const QTime time = date.toTimeZone(QTimeZone::systemTimeZone()).time();
        v.hour.value = LayerFaceHelpers::displayedHour(time.hour());
        v.minute.value = time.minute();
        v.period = formatClockTime(date).period;
    }
    v.hour.color = v.timeColor;
    v.minute.color = v.timeColor;
    // Last, because it needs the kind and both labels read above.
    v.slotText = slotText(v.kind, v.primary, v.secondary, m_layout);
    return v;
}

// Reads m_values for the shadow, so these must be set before the call. The builders passed in read
// the members when they run instead of holding copies, so content built later shows the current
// values.
std::unique_ptr<FaceLegibilityShadowView> PhaseFaceTextOverlay::shadowed(std::function<std::unique_ptr<kit::View>()> content) const
{
    return applyFaceLegibilityShadow(std::move(content), Level::primary, m_values.transparent, m_values.shadowTint);
}

namespace {

kit::AttributedString colonString(const kit::Font &timeFont, const QColor &color, qreal raise)
{
    // At a time size of 50.4 the colon is 26.2 points and is raised by 10.2, which brings the
    // smaller sign up towards the middle of the digits.
    const kit::Font font = columnFont(0.52 * timeFont.pointSize(), kit::FontWeight::light);
    return kit::AttributedString(QStringLiteral(":"), kit::TextAttributes(font, color, 0, raise));
}

kit::AttributedString periodString(const QString &period, qreal timeSize, const QColor &color)
{
    // The space in front separates the period from the minute, since the row itself has no
    // spacing.
    return kit::AttributedString(QStringLiteral(" ") + period,
        kit::TextAttributes(columnFont(0.38 * timeSize, kit::FontWeight::regular), color));
}

std::unique_ptr<kit::TextView> oneLine(const kit::AttributedString &string)
{
    auto view = std::make_unique<kit::TextView>(string);
    view->setLineLimit(1);
    return view;
}

} // namespace

// Adds hour, colon and minute from left to right; applyTimeRow() appends the period behind them
// when there is one.
void PhaseFaceTextOverlay::buildTimeRow()
{
    auto row = kit::StackView::horizontal(kit::VerticalAlignment::firstTextBaseline, 0);
    // Taken before the row is moved into the column, which owns it from then on.
    m_timeRow = row.get();
    m_hour = row->addSubview(shadowed([this] { return std::make_unique<ClockFaceRollingDigitsText>(m_values.hour); }));
    // The colon fades above its shadow, which keeps its image meanwhile.
    m_colonFade = row->addSubview(std::make_unique<kit::OverlayView>());
    m_colonFade->setAlphaValue(m_values.colonAlpha);
    m_colon = m_colonFade->addSubview(shadowed(
        [this] { return oneLine(colonString(m_values.hour.font, m_values.colonColor, m_layout.colonRaise)); }));
    m_minute = row->addSubview(shadowed([this] { return std::make_unique<ClockFaceRollingDigitsText>(m_values.minute); }));
    m_column->addSubview(std::move(row));
    placeTimeRow();
}

// Sets the whole list of modifiers anew, so calling it again after a size change does not add the
// padding twice. In live mode the row also spreads over the column's width and keeps its content
// at the right.
void PhaseFaceTextOverlay::placeTimeRow()
{
    QList<kit::LayoutModifier> modifiers;
    if (m_mode == Mode::live)
        modifiers.append(kit::FlexibleFrameModifier { .maxWidth = kit::unlimited, .alignment = kit::Alignment::trailing() });
    // Pulls the time up towards the date.
    modifiers.append(kit::PaddingModifier { QMarginsF(0, m_layout.timeTopPadding, 0, 0) });
    m_timeRow->setLayoutModifiers(modifiers);
}

void PhaseFaceTextOverlay::applyTimeRow(const Values &previous)
{
    const Values &v = m_values;
    // The shadows are touched only when one of their two inputs has changed.
    const bool shadowChanged = previous.transparent != v.transparent || previous.shadowTint != v.shadowTint;
    for (FaceLegibilityShadowView *part : { m_hour, m_colon, m_minute, m_period }) {
        if (part && shadowChanged)
            part->apply(Level::primary, v.transparent, v.shadowTint);
    }
    // After the shadows, because the accessors look up the content that a shadow holds now, which
    // may have been built again.
    setFieldsIfChanged(hourDigits(), v.hour);
    setFieldsIfChanged(minuteDigits(), v.minute);
    setStringIfChanged(colon(), colonString(v.hour.font, v.colonColor, m_layout.colonRaise));
    // An unchanged alpha starts no animation, so a layout for another reason does not disturb the
    // colon.
    if (m_colonFade->alphaValue() != v.colonAlpha) {
        if (v.reduceMotion) {
            m_colonFade->setAlphaValue(v.colonAlpha);
        } else {
            kit::View::withAnimation(colonDuration, kit::TimingFunction(kit::TimingFunction::Name::easeInEaseOut),
                [&] { m_colonFade->setAlphaValue(v.colonAlpha); });
        }
    }
    // Three cases: no period wanted removes the view, a period without a view adds one at the
    // row's end, and otherwise the text is updated in place. The pointer is cleared on removal so
    // that period() and the shadow loop above do not reach a removed view.
    if (!v.period) {
        if (m_period) {
            m_period->removeFromSuperview();
            m_period = nullptr;
        }
    } else if (!m_period) {
        m_period = m_timeRow->addSubview(
            shadowed([this] { return oneLine(periodString(m_values.period.value_or(QString()), m_layout.timeSize, m_values.periodColor)); }));
    } else {
        setStringIfChanged(period(), periodString(*v.period, m_layout.timeSize, v.periodColor));
    }
}

// Builds the content for m_slotGroup from m_values and m_layout alone. The shadow's builder calls
// it, and updateSlot() does so to learn the fields of an inline complication.
std::unique_ptr<kit::View> PhaseFaceTextOverlay::makeSlotContent() const
{
    const Values &v = m_values;
    const SlotText &t = v.slotText;
    const double duration = m_mode == Mode::snapshot ? 0 : rollDuration;
    switch (m_slotGroup) {
    case SlotGroup::absent:
    case SlotGroup::placeholder:
        return nullptr;
    case SlotGroup::rollingText:
        return rollingText(tokenFields(t.text, t.style.font, v.slotColor, t.style.kern, v.reduceMotion, duration));
    case SlotGroup::phaseInline:
        return std::make_unique<PhaseFaceInlineComplicationText>(PhaseFaceInlineComplicationText::Fields {
            v.kind, t.style.font, v.slotColor, duration, v.reduceMotion, t.style.kern });
    case SlotGroup::inlineComplication:
        // Leaves the switch for the code below, which fills in the larger set of fields.
        break;
    }
    ClockFaceInlineComplicationText::Fields fields = InlineDateSlot::inlineFields(v.kind, { v.primary, v.secondary });
    fields.font = t.style.font;
    fields.kern = t.style.kern;
    fields.color = v.slotColor;
    fields.duration = duration;
    fields.reduceMotion = v.reduceMotion;
    fields.alignment = kit::TextAlignment::right;
    fields.spacing = m_layout.iconSpacing;
    fields.sectionSpacingMultiplier = 1.0;
    // The whole column, not the narrower text width, because this view lays out its icons and text
    // together.
    fields.maxWidth = m_layout.columnWidth;
    fields.nowPlayingWidthRatio = 0.76;
    fields.isAnimationActive = v.isActive;
    fields.transparent = false;
    return std::make_unique<ClockFaceInlineComplicationText>(fields);
}

void PhaseFaceTextOverlay::rebuildSlot()
{
    // The shadow lies inside the slot, so both pointers have to be cleared together.
    if (m_slot) {
        m_slot->removeFromSuperview();
        m_slot = nullptr;
        m_slotShadow = nullptr;
    }
    if (m_slotGroup == SlotGroup::absent)
        return;
    std::unique_ptr<kit::View> content;
    if (m_slotGroup != SlotGroup::placeholder) {
        // Built again from the latest values when the shadow changes its alternative.
        auto shadow = applyFaceLegibilityShadow(
            [this] { return makeSlotContent(); }, Level::primary, m_values.transparent, m_values.shadowTint);
        // Kept as a plain pointer for updateSlot() before ownership moves on to the slot.
        m_slotShadow = shadow.get();
        content = std::move(shadow);
    }
    std::unique_ptr<kit::View> slot;
    // In live mode the slot's host wraps the content, which is null for a placeholder. A snapshot
    // has no host and uses the content itself; evaluate() does not choose the placeholder in that
    // mode, so there is content to use.
    if (m_mode == Mode::live) {
        slot = InlineDateSlot::makeHost(PhaseFace::faceId(), QString::fromLatin1(InlineDateSlot::defaultSlotId),
            m_layout.columnWidth, kit::Alignment::trailing(), std::move(content),
            InlineDateSlot::placeholderSize(m_layout.dateSize), m_editing);
    } else {
        slot = std::move(content);
        slot->addLayoutModifier(
            kit::FlexibleFrameModifier { .maxWidth = m_layout.columnWidth, .alignment = kit::Alignment::trailing() });
    }
    // Place 0 puts the slot above the time row, which evaluate() has already added.
    m_slot = m_column->insertSubview(std::move(slot), 0);
}

void PhaseFaceTextOverlay::updateSlot()
{
    if (!m_slotShadow)
        return;
    const Values &v = m_values;
    // Before slotContent(), since a change of the shadow can replace the content that is looked
    // up.
    m_slotShadow->apply(Level::primary, v.transparent, v.shadowTint);
    const SlotText &t = v.slotText;
    const double duration = m_mode == Mode::snapshot ? 0 : rollDuration;
    kit::View *content = slotContent();
    switch (m_slotGroup) {
    case SlotGroup::rollingText:
        setFieldsIfChanged(dynamic_cast<ClockFaceRollingTokenText *>(content),
            tokenFields(t.text, t.style.font, v.slotColor, t.style.kern, v.reduceMotion, duration));
        return;
    case SlotGroup::phaseInline:
        if (auto *inlineText = dynamic_cast<PhaseFaceInlineComplicationText *>(content)) {
            inlineText->setFields(
                { v.kind, t.style.font, v.slotColor, duration, v.reduceMotion, t.style.kern });
        }
        return;
    case SlotGroup::inlineComplication:
        if (auto *inlineText = dynamic_cast<ClockFaceInlineComplicationText *>(content)) {
            // The fields as a new content would take them.
            const std::unique_ptr<kit::View> fresh = makeSlotContent();
            // The new view is made only for its fields and dropped afterwards. This way the fields
            // are put together in one place, and the view on screen changes only where they
            // differ.
            setFieldsIfChanged(inlineText, static_cast<ClockFaceInlineComplicationText &>(*fresh).fields());
        }
        return;
    default:
        return;
    }
}

void PhaseFaceTextOverlay::evaluate()
{
    // The old layout and values are copied before they are overwritten, as the comparisons below
    // decide between updating and building again.
    const Layout previousLayout = m_layout;
    m_layout = layoutFor(bounds().size());
    const Values previous = m_values;
    m_values = readValues();
    if (!m_timeRow) {
        buildTimeRow();
    } else {
        applyTimeRow(previous);
        if (!(previousLayout == m_layout))
            placeTimeRow();
    }

    SlotGroup group = SlotGroup::absent;
    // With no kind chosen, a snapshot still gets a text slot, while the live overlay shows the
    // placeholder if the editing state asks for it and otherwise nothing.
    if (m_values.kind == ComplicationType::none) {
        if (m_mode == Mode::snapshot)
            group = SlotGroup::rollingText;
        else if (InlineDateSlot::showsPlaceholder(m_editing, PhaseFace::faceId()))
            group = SlotGroup::placeholder;
    } else {
        switch (slotView(m_values.kind)) {
        case SlotView::rollingText:
            group = SlotGroup::rollingText;
            break;
        case SlotView::inlineComplication:
            group = SlotGroup::inlineComplication;
            break;
        case SlotView::phaseInline:
            group = SlotGroup::phaseInline;
            break;
        }
    }
    // A new group or kind, or new sizes (the slot host's limits), build the slot again.
    if (group != m_slotGroup || previous.kind != m_values.kind || !(previousLayout == m_layout)) {
        // Stored before the rebuild, which reads it. The kind counts besides the group:
        // weatherSummary and weatherTemperatureCondition share the group phaseInline, yet going
        // from one to the other builds the slot again.
        m_slotGroup = group;
        rebuildSlot();
    } else {
        updateSlot();
    }
}

// Waits for a size: with empty bounds nothing is evaluated, so no text is fitted to a canvas that
// does not exist yet.
void PhaseFaceTextOverlay::layout()
{
    if (bounds().isEmpty())
        return;
    m_evaluation.run([this] { evaluate(); });
    const qreal w = m_layout.columnWidth;
    // The width is given and the height left open, so the column reports the height its slot and
    // time need. It is measured after the evaluation, which may have added or removed the slot.
    const qreal h = m_column->dimensions(kit::ProposedSize(w, std::nullopt)).height();
    // Centres the column on columnCenter: a height of 90 on the 800 × 500 canvas gives a top edge
    // at 266.7 - 45 = 221.7.
    placeSubview(*m_column, QRectF(m_layout.columnCenter.x() - 0.5 * w, m_layout.columnCenter.y() - 0.5 * h, w, h));
}

void PhaseFaceTextOverlay::viewDidMoveToHost()
{
    setNeedsLayout();
}

// PhaseFaceSnapshotView

void PhaseFaceSnapshotView::paintMoon(QPainter &painter, const Moon &moon)
{
    const PhaseMoon::Geometry g = PhaseMoon::geometry(moon.size, true);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(withAlpha(moon.color, 0.12), g.orbitLineWidth));
    painter.drawPath(PhaseMoon::circle(g.center, g.orbitRadius));
    // The pen is only for the ring; without this the disc and the lit part would be outlined as
    // well.
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(moon.color, 0.06));
    painter.drawPath(PhaseMoon::circle(g.center, g.radius));
    painter.setBrush(withAlpha(moon.color, 0.85));
    painter.drawPath(PhaseMoon::litPath(g.center, g.radius, moon.phaseAngle, true));
    painter.restore();
}

PhaseFaceSnapshotView::PhaseFaceSnapshotView(
    std::shared_ptr<PhaseFaceState> state, std::optional<QString> displayId, double phaseAngle, bool isTransparent)
    : m_state(std::move(state))
    , m_displayId(std::move(displayId))
    , m_phaseAngle(phaseAngle)
    , m_canvas(std::make_shared<FaceCanvasLayer<Moon>>(&paintMoon))
{
    setFlipped(true);
    layer()->setName(QStringLiteral("phase-snapshot"));
    layer()->setBackgroundColor(Qt::transparent);
    m_canvas->setName(QStringLiteral("phase-snapshot-canvas"));
    auto canvas = std::make_unique<kit::View>(m_canvas);
    canvas->setFlipped(true);
    m_canvasView = addSubview(std::move(canvas));
    // Added after the canvas so that the text lies over the moon.
    m_overlay = addSubview(std::make_unique<PhaseFaceTextOverlay>(m_state, ComplicationEditingState::shared(),
        PhaseFaceTextOverlay::Mode::snapshot, m_displayId, isTransparent));
    setNeedsLayout();
}

PhaseFaceSnapshotView::~PhaseFaceSnapshotView() = default;

void PhaseFaceSnapshotView::layout()
{
    // The same date that the overlay reads in snapshot mode, so moon and text take their colours
    // from one palette.
    const QColor color = UserSettings::shared().themePalette(m_displayId, m_state->currentDate).textPrimary;
    // Size and colour are renewed with each layout, while the phase angle stays the one given at
    // construction.
    m_canvas->setValue({ bounds().size(), m_phaseAngle, color });
    placeSubview(*m_canvasView, bounds());
    placeSubview(*m_overlay, bounds());
}
