/*
 * Turns a date into the decimal number of the day and the header above it, and applies both to a
 * tree of views that is kept between layout passes. layout() runs evaluate(), which works out the
 * sizes, the number and the header in that order and stores them in members. The builders
 * makeNumberRow() and makeHeaderContent() take their input from those members, so the members must
 * be current before a shadow wrapper is made or applied. Existing views get new fields where they
 * can; the header is taken down and built again only when its structure or the view's size
 * changes.
 */
#include "faces/metric/metric_view.h"

#include "complications/complication_editing_state.h"
#include "complications/inline_complication_slot_host.h"
#include "faces/core/clock_face_inline_complication_text.h"
#include "faces/core/clock_face_monospace_font.h"
#include "faces/core/clock_face_rolling_token_text.h"
#include "faces/core/face_legibility_shadow.h"
#include "faces/core/layer_face_helpers.h"
#include "faces/metric/metric_face.h"
#include "kit/accessibility_settings.h"
#include "kit/views/stack_view.h"
#include "kit/views/text_view.h"
#include "settings/user_settings.h"

#include <algorithm>

namespace {

using FaceViewParts::setFieldsIfChanged;
using FaceViewParts::subviewAt;
using ClockFaceMonospaceFont::SFWidthVariant;
using HeaderContent = InlineDateSlot::Content;
using LayerFaceHelpers::withAlpha;

kit::Font expandedFont(qreal size)
{
    return ClockFaceMonospaceFont::systemFont(SFWidthVariant::expanded, false, size, kit::FontWeight::regular);
}

// The view may be null, since callers pass the result of a dynamic_cast lookup. Writing only a
// different value leaves the view untouched by an evaluation that changes nothing.
void setAlphaIfChanged(kit::View *view, qreal alpha)
{
    if (view && view->alphaValue() != alpha)
        view->setAlphaValue(alpha);
}

} // namespace

// Type sizes follow the shorter side and paddings their own axis, each with a floor for small
// canvases. At 400 × 300, m is 300: header 19.5, number 96, small digits 66, horizontal padding
// 24, content width 352, vertical padding 21, and spacing 2, because 1.5 falls below its floor.
MetricView::Sizes MetricView::sizes(QSizeF size)
{
    const qreal w = size.width();
    const qreal h = size.height();
    const qreal m = std::min(w, h);
    Sizes s;
    s.header = std::max(0.065 * m, qreal(18));
    s.number = std::max(0.32 * m, qreal(52));
    s.smallDigits = std::max(0.22 * m, qreal(36));
    s.horizontalPadding = std::max(0.06 * w, qreal(16));
    // The padding's floor can take more than a narrow canvas has: at width 20 this is 20 − 32 =
    // −12, and the clamp makes it 0.
    s.contentWidth = std::max(w - 2 * s.horizontalPadding, qreal(0));
    s.verticalPadding = std::max(0.07 * h, qreal(12));
    s.spacing = std::max(0.005 * m, qreal(2));
    s.iconSpacing = 0.24 * s.header;
    s.placeholder = InlineDateSlot::placeholderSize(s.header);
    return s;
}

// Fits both texts as one string, so they share a single font and kern and shrink together. The gap
// and the icons take their width first, and the fit gets what is left.
MetricView::Header MetricView::header(
    ComplicationType kind, const QDateTime &date, const Sizes &sizes, const ThemePalette &palette)
{
    Header header;
    header.kind = kind;
    const ComplicationValueText texts = InlineDateSlot::casedTexts(kind, date);
    header.primary = texts.leading;
    header.secondary = texts.main;
    const bool both = !header.primary.isEmpty() && !header.secondary.isEmpty();
    header.gap = both ? 0.18 * sizes.header : 0;
    // With both texts empty this ends at the empty secondary text, so the fit then runs on an
    // empty string.
    header.fittingText = both ? header.primary + QLatin1Char(' ') + header.secondary
                              : (header.primary.isEmpty() ? header.secondary : header.primary);
    header.sectionMultiplier = InlineDateSlot::hasTwoSections(kind) ? 2.5 : 1.0;
    const qreal icons = inlineComplicationIconsWidth(
        kind, expandedFont(sizes.header), sizes.iconSpacing, 1.0, header.sectionMultiplier);
    // With a content width of 352, a gap of 0.18 × 19.5 = 3.51 and icons 30 wide, 318.49 remain
    // for the texts; icons wider than the content give 0, not a negative width.
    header.availableWidth = std::max(sizes.contentWidth - header.gap - icons, qreal(0));
    header.text = ClockFaceSingleLineTextFitting::fitSystemFont(
        header.fittingText, header.availableWidth, sizes.header, kit::FontWeight::regular, SFWidthVariant::expanded);
    header.color = withAlpha(palette.textPrimary, palette.isTransparent ? 0.75 : 0.55);
    return header;
}

// Scales the milliseconds since the day's start to the day's real length. At 18:00 on a day of 24
// hours, 64 800 000 × 100 000 / 86 400 000 = 75 000, shown as 750.00. The integer division rounds
// down, so a unit counts only once it has fully passed.
int MetricView::dayFractionUnits(const QDateTime &date, const QTimeZone &zone)
{
    // The zone is applied before the date is taken, because one instant can fall on different
    // calendar days in different zones.
    const QDate day = date.toTimeZone(zone).date();
    const QDateTime start = day.startOfDay(zone);
    // The next day's own start, so that a day of 23 or 25 hours has its true length, also one
    // whose midnight is skipped (it starts at 01:00 and ends at the next midnight).
    QDateTime end = day.addDays(1).startOfDay(zone);
    // If the zone gives no valid start for the next day, the day counts as 24 hours long.
    if (!end.isValid())
        end = start.addSecs(24 * 60 * 60);
    const qint64 length = start.msecsTo(end);
    // Guards the division below. msecsTo() returns 0 when either end is invalid, so an invalid
    // date gives 0 here.
    if (length <= 0)
        return 0;
    // The product below needs 64 bits: a full day already makes 86 400 000 × 100 000 = 8.64 ×
    // 10^12.
    const qint64 elapsed = std::clamp(start.msecsTo(date), qint64(0), length);
    // An elapsed time equal to the length would give 100 000, which needs a fourth large digit;
    // the minimum holds it at 99 999.
    return int(std::min(elapsed * unitsPerDay / length, qint64(unitsPerDay - 1)));
}

MetricView::MetricView(std::shared_ptr<MetricState> state, std::optional<QString> displayId,
    ComplicationEditingState &editing, QTimeZone calendar)
    : m_state(std::move(state))
    , m_displayId(std::move(displayId))
    , m_editing(editing)
    , m_calendar(std::move(calendar))
{
    setFlipped(true);
    layer()->setName(QStringLiteral("metric-view"));
    layer()->setBackgroundColor(Qt::transparent);

    // The stack has no spacing or padding until the first evaluation sets them. The number is its
    // only child for now; rebuildHeader() later puts the slot's host in front of it.
    m_stack = addSubview(kit::StackView::vertical(kit::HorizontalAlignment::leading, 0));
    // This wrapper is made before any evaluation, while the field members still hold their
    // defaults; the first layout pass gives the digits their real values. The builder captures
    // this and reads the members when it is called, not when it is created.
    m_numberShadow = m_stack->addSubview(applyFaceLegibilityShadow(
        [this] { return makeNumberRow(); }, ClockFaceStyle::ShadowLevel::primary, false, std::nullopt));

    m_subscriptions = m_state->subscribe(m_editing, [this] { setNeedsLayout(); });
    setNeedsLayout();
}

MetricView::~MetricView() = default;

int MetricView::dayFractionUnits() const
{
    return dayFractionUnits(m_state->date.get(), m_calendar);
}

// Works from the settings and the state directly instead of reading m_header, so it is right
// before the first layout and can be ahead of currentHeader() until the next one.
QString MetricView::headerPrimaryText() const
{
    const ComplicationType kind = InlineDateSlot::resolveKind(
        UserSettings::shared(), MetricFace::faceId(), m_displayId, QString::fromLatin1(MetricFace::dateSlotId));
    return InlineDateSlot::casedTexts(kind, m_state->date.get()).leading;
}

QString MetricView::headerSecondaryText() const
{
    const ComplicationType kind = InlineDateSlot::resolveKind(
        UserSettings::shared(), MetricFace::faceId(), m_displayId, QString::fromLatin1(MetricFace::dateSlotId));
    return InlineDateSlot::casedTexts(kind, m_state->date.get()).main;
}

// The index follows the order in which makeNumberRow() adds its views, as in dot() and
// smallDigits(). The view is looked up on each call because the wrapper can build its content
// again, which would leave a stored pointer stale.
ClockFaceRollingDigitsText *MetricView::largeDigits() const
{
    return dynamic_cast<ClockFaceRollingDigitsText *>(subviewAt(m_numberShadow->content(), 0));
}

kit::TextView *MetricView::dot() const
{
    return dynamic_cast<kit::TextView *>(subviewAt(m_numberShadow->content(), 1));
}

ClockFaceRollingDigitsText *MetricView::smallDigits() const
{
    return dynamic_cast<ClockFaceRollingDigitsText *>(subviewAt(m_numberShadow->content(), 2));
}

ClockFaceInlineComplicationText *MetricView::inlineRow() const
{
    if (m_headerShape.content != HeaderContent::inlineRow || !m_headerShadow)
        return nullptr;
    return dynamic_cast<ClockFaceInlineComplicationText *>(m_headerShadow->content());
}

ClockFaceRollingTokenText *MetricView::primaryText() const
{
    if (m_headerShape.content != HeaderContent::dates || !m_headerShape.hasPrimary)
        return nullptr;
    return dynamic_cast<ClockFaceRollingTokenText *>(subviewAt(m_headerShadow->content(), 0));
}

// makeHeaderContent() skips empty texts, so the secondary text is at index 1 beside a primary text
// and at index 0 when alone.
ClockFaceRollingTokenText *MetricView::secondaryText() const
{
    if (m_headerShape.content != HeaderContent::dates || !m_headerShape.hasSecondary)
        return nullptr;
    return dynamic_cast<ClockFaceRollingTokenText *>(
        subviewAt(m_headerShadow->content(), m_headerShape.hasPrimary ? 1 : 0));
}

namespace {

// The kern uses the same −0.04 ratio as the digits' tracking; at a size of 66 it is −2.64.
kit::TextAttributes dotAttributes(const kit::Font &font, const QColor &color)
{
    return { font, color, -0.04 * font.pointSize() };
}

ClockFaceRollingTokenText::Fields tokenFields(const MetricView::Header &header, const QString &text, bool reduceMotion)
{
    ClockFaceRollingTokenText::Fields fields;
    fields.text = text;
    fields.font = header.text.font;
    fields.color = header.color;
    fields.duration = MetricView::headerRollDuration;
    fields.reduceMotion = reduceMotion;
    fields.alignment = kit::TextAlignment::left;
    fields.kern = header.text.kern;
    return fields;
}

} // namespace

// The order of digits, dot, digits is what the accessors' indices rely on. Hidden parts get alpha
// 0 instead of being left out, so the indices hold in both cases.
std::unique_ptr<kit::View> MetricView::makeNumberRow() const
{
    auto row = kit::StackView::horizontal(kit::VerticalAlignment::firstTextBaseline, 0);
    row->addSubview(std::make_unique<ClockFaceRollingDigitsText>(m_largeFields));
    const qreal alpha = m_showsSmallDigits ? 1 : 0;
    row->addSubview(std::make_unique<kit::TextView>(
                        QStringLiteral("."), dotAttributes(m_smallFields.font, m_smallColor)))
        ->setAlphaValue(alpha);
    row->addSubview(std::make_unique<ClockFaceRollingDigitsText>(m_smallFields))->setAlphaValue(alpha);
    return row;
}

// Serves both makeHeaderContent() and updateHeader(), so a new row and an updated one get the same
// fields from the same evaluation.
ClockFaceInlineComplicationText::Fields MetricView::inlineRowFields() const
{
    const Header &h = m_header;
    ClockFaceInlineComplicationText::Fields fields = InlineDateSlot::inlineFields(h.kind, { h.primary, h.secondary });
    fields.font = h.text.font;
    fields.kern = h.text.kern;
    fields.color = h.color;
    fields.duration = headerRollDuration;
    fields.reduceMotion = m_reduceMotion;
    fields.alignment = kit::TextAlignment::left;
    fields.spacing = m_sizes.iconSpacing;
    fields.sectionSpacingMultiplier = h.sectionMultiplier;
    fields.maxWidth = m_sizes.contentWidth;
    fields.nowPlayingWidthRatio = 0.76;
    fields.isAnimationActive = m_isActive;
    fields.transparent = m_transparent;
    return fields;
}

std::unique_ptr<kit::View> MetricView::makeHeaderContent() const
{
    const Header &h = m_header;
    if (m_headerShape.content == HeaderContent::inlineRow)
        return std::make_unique<ClockFaceInlineComplicationText>(inlineRowFields());
    // The header lines: each text at its natural size, on one baseline.
    auto lines = kit::StackView::horizontal(kit::VerticalAlignment::firstTextBaseline, h.gap);
    for (const QString &text : { h.primary, h.secondary }) {
        if (!text.isEmpty()) {
            lines->addSubview(std::make_unique<ClockFaceRollingTokenText>(tokenFields(h, text, m_reduceMotion)))
                ->setLayoutModifiers({ kit::FixedSizeModifier {} });
        }
    }
    return lines;
}

void MetricView::rebuildHeader()
{
    // The header's wrapper lives inside the host, so both pointers are cleared together. Otherwise
    // an absent slot or a placeholder, which set no new wrapper, would leave m_headerShadow stale.
    if (m_slotHost) {
        m_slotHost->removeFromSuperview();
        m_slotHost = nullptr;
        m_headerShadow = nullptr;
    }
    std::unique_ptr<kit::View> content;
    switch (m_headerShape.content) {
    case HeaderContent::absent:
        return;
    // The content stays null; the host is still made and receives the placeholder's size.
    case HeaderContent::placeholder:
        break;
    case HeaderContent::inlineRow:
    case HeaderContent::dates: {
        // Built again from the latest evaluation when the shadow changes its alternative.
        auto shadow = applyFaceLegibilityShadow(
            [this] { return makeHeaderContent(); }, ClockFaceStyle::ShadowLevel::primary, m_transparent, m_header.color);
        // The raw pointer is taken before ownership moves into the content and on to the host.
        m_headerShadow = shadow.get();
        content = std::move(shadow);
        break;
    }
    }
    // Index 0 places the host above the number, which is already in the stack.
    m_slotHost = static_cast<InlineComplicationSlotHost *>(m_stack->insertSubview(
        InlineDateSlot::makeHost(MetricFace::faceId(), QString::fromLatin1(MetricFace::dateSlotId), m_sizes.contentWidth,
            kit::Alignment::leading(), std::move(content), m_sizes.placeholder, m_editing),
        0));
}

// Runs only when the shape equals that of the last build, so the accessors find the views that
// makeHeaderContent() made for it.
void MetricView::updateHeader()
{
    const Header &h = m_header;
    switch (m_headerShape.content) {
    case HeaderContent::absent:
        return;
    case HeaderContent::placeholder:
        return;
    case HeaderContent::inlineRow:
    case HeaderContent::dates:
        break;
    }
    // The wrapper may build its content again here, so the children are looked up afterwards.
    m_headerShadow->apply(ClockFaceStyle::ShadowLevel::primary, m_transparent, h.color);
    if (m_headerShape.content == HeaderContent::inlineRow) {
        setFieldsIfChanged(inlineRow(), inlineRowFields());
        return;
    }
    if (auto *lines = dynamic_cast<kit::StackView *>(m_headerShadow->content()); lines && lines->spacing() != h.gap)
        lines->setSpacing(h.gap);
    setFieldsIfChanged(primaryText(), tokenFields(h, h.primary, m_reduceMotion));
    setFieldsIfChanged(secondaryText(), tokenFields(h, h.secondary, m_reduceMotion));
}

// Splits the units into the two groups of digits: 4 205 units give 42 and 5, shown as 042.05. As
// the units end at 99 999, the groups end at 999 and 99, just below their wrap values.
void MetricView::evaluateNumber(const ThemePalette &palette)
{
    const int units = dayFractionUnits();
    const bool showsSeconds = UserSettings::shared().showsSecondsForFace(MetricFace::faceId(), m_displayId);

    ClockFaceRollingDigitsText::Fields large;
    large.value = units / 100;
    large.digits = 3;
    large.wrap = 1000;
    large.font = expandedFont(m_sizes.number);
    large.color = withAlpha(palette.textPrimary, 0.85);
    large.duration = digitRollDuration;
    large.reduceMotion = m_reduceMotion;
    large.tracking = -0.04 * m_sizes.number;

    m_smallColor = withAlpha(palette.textPrimary, 0.55);
    // The copy passes on the duration and the motion setting. As each evaluation starts from this
    // copy, the reduceMotion forced below for reappearing digits is undone by the next one.
    ClockFaceRollingDigitsText::Fields small = large;
    small.value = units % 100;
    small.digits = 2;
    small.wrap = 100;
    small.font = expandedFont(m_sizes.smallDigits);
    small.color = m_smallColor;
    small.tracking = -0.04 * m_sizes.smallDigits;
    // The first evaluation takes the real value even when the digits are hidden, because
    // m_smallFields holds only defaults until then.
    if (!showsSeconds && m_evaluated) {
        // Hidden digits keep their value: a tick within the unit of the large digits changes nothing.
        small.value = m_smallFields.value;
    } else if (showsSeconds && !m_showsSmallDigits) {
        // Shown again: they appear at the present value instead of rolling to it.
        small.reduceMotion = true;
    }
    // Stored before the wrapper is applied, since applying it may call makeNumberRow(), which
    // reads these members.
    m_largeFields = large;
    m_smallFields = small;
    m_showsSmallDigits = showsSeconds;

    m_numberShadow->apply(ClockFaceStyle::ShadowLevel::primary, m_transparent, withAlpha(palette.textPrimary, 1.0));
    setFieldsIfChanged(largeDigits(), m_largeFields);
    setFieldsIfChanged(smallDigits(), m_smallFields);
    if (kit::TextView *separator = dot()) {
        const kit::AttributedString string(QStringLiteral("."), dotAttributes(m_smallFields.font, m_smallColor));
        if (!(separator->string() == string))
            separator->setString(string);
    }
    // makeNumberRow() sets the alpha only on a new row; this covers a row that was kept.
    const qreal alpha = showsSeconds ? 1 : 0;
    setAlphaIfChanged(dot(), alpha);
    setAlphaIfChanged(smallDigits(), alpha);
}

void MetricView::evaluate(QSizeF size)
{
    const Sizes sizes = MetricView::sizes(size);
    // The first evaluation counts as a resize, so the stack gets its spacing and padding at least
    // once.
    const bool resized = !m_evaluated || !(sizes == m_sizes);
    m_sizes = sizes;
    const QDateTime date = m_state->date.get();
    const ThemePalette palette = UserSettings::shared().themePalette(m_displayId, date);
    m_reduceMotion = kit::AccessibilitySettings::reduceMotion();
    m_transparent = palette.isTransparent;
    m_isActive = m_state->isActive.get();

    evaluateNumber(palette);
    // Set only after evaluateNumber(), which uses the flag to recognise the first run.
    m_evaluated = true;

    const ComplicationType kind = InlineDateSlot::resolveKind(
        UserSettings::shared(), MetricFace::faceId(), m_displayId, QString::fromLatin1(MetricFace::dateSlotId));
    m_header = header(kind, date, m_sizes, palette);
    HeaderShape shape;
    shape.content = InlineDateSlot::content(kind, m_editing, MetricFace::faceId());
    // The flags stay false for the other contents, so a text of an inline row that turns empty
    // updates the row instead of rebuilding the header.
    if (shape.content == HeaderContent::dates) {
        shape.hasPrimary = !m_header.primary.isEmpty();
        shape.hasSecondary = !m_header.secondary.isEmpty();
    }
    // A new size changes the slot host's width and placeholder, which it takes when it is made.
    if (!(shape == m_headerShape) || (resized && m_slotHost)) {
        m_headerShape = shape;
        rebuildHeader();
    } else {
        updateHeader();
    }

    if (resized) {
        m_stack->setSpacing(m_sizes.spacing);
        kit::FlexibleFrameModifier fill;
        fill.maxWidth = kit::unlimited;
        fill.maxHeight = kit::unlimited;
        fill.alignment = kit::Alignment::leading();
        const qreal p = m_sizes.horizontalPadding;
        const qreal v = m_sizes.verticalPadding;
        m_stack->setLayoutModifiers({ fill, kit::PaddingModifier { QMarginsF(p, v, p, v) } });
    }
}

void MetricView::layout()
{
    const QSizeF size = bounds().size();
    m_evaluation.run([this, size] { evaluate(size); });
    // Placement follows the evaluation, which may add or remove the header and change the stack's
    // padding.
    placeSubview(*m_stack, bounds());
}

void MetricView::viewDidMoveToHost()
{
    // evaluate() reads the settings, the palette and the motion setting afresh, so a change of
    // host asks for another pass.
    setNeedsLayout();
}
