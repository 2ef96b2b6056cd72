/*
 * Shows the hour above the minute in digits as large as the canvas allows. TitanFace writes time
 * and colours into a TitanState that it shares with its views; a view subscribes to those values
 * and only marks itself for layout when one changes. The layout pass then does the work: it fits
 * the font to the size, derives both rows from the state and hands them to the shadow's content.
 * The state must be up to date before a view is built, so makeView and snapshotImage update it
 * first.
 */
#include "faces/titan/titan_face.h"

#include "complications/face_environment_keys.h"
#include "faces/core/clock_face_monospace_font.h"
#include "faces/core/clock_face_rolling_digits_text.h"
#include "faces/core/face_legibility_shadow.h"
#include "faces/core/hosted_face_helpers.h"
#include "faces/core/layer_face_helpers.h"
#include "kit/accessibility_settings.h"
#include "kit/clock.h"
#include "kit/localization.h"
#include "kit/text/attributed_string.h"
#include "kit/text/text_line.h"
#include "kit/views/stack_view.h"
#include "kit/views/view_image.h"
#include "settings/clock_text.h"
#include "settings/user_settings.h"

#include <algorithm>

namespace {

using ClockFaceMonospaceFont::SFWidthVariant;

// Serves both the measuring in fittedFontSize and the drawn rows, so the fitted size holds for the
// font that is shown.
kit::Font rowFont(qreal size, qreal weight)
{
    return ClockFaceMonospaceFont::systemFont(SFWidthVariant::expanded, false, size, weight);
}

// 4 % of the width, but at least 12: a width of 600 gives 24, a width of 200 gives 12 instead of
// 8.
qreal horizontalInset(qreal width)
{
    return std::max(0.04 * width, qreal(12));
}

qreal verticalInset(qreal height)
{
    return std::max(0.02 * height, qreal(4));
}

} // namespace

// --- TitanView ---

TitanView::TitanView(std::shared_ptr<TitanState> state)
    : m_state(std::move(state))
{
    setFlipped(true);
    layer()->setName(QStringLiteral("titan-view"));
    layer()->setBackgroundColor(Qt::transparent);
    // Built from the fields of the latest evaluation whenever the shadow changes its alternative.
    m_shadow = addSubview(applyFaceLegibilityShadow([this] { return makeRows(); },
        ClockFaceStyle::ShadowLevel::primary, m_state->isTransparent.get(), m_state->primaryColor.get()));

    // Changes only request a layout, so an update that sets several values does not evaluate the
    // rows for each. The callbacks hold a bare pointer to the view and must not outlive it.
    const auto relayout = [this](const auto &) { setNeedsLayout(); };
    const TitanState &s = *m_state;
    m_subscriptions.push_back(s.displayHour.subscribe(relayout));
    m_subscriptions.push_back(s.minute.subscribe(relayout));
    m_subscriptions.push_back(s.primaryColor.subscribe(relayout));
    m_subscriptions.push_back(s.minuteColor.subscribe(relayout));
    m_subscriptions.push_back(s.isTransparent.subscribe(relayout));
    setNeedsLayout();
}

// Halves the range between 24 and the shorter side twelve times, keeping in lo the largest size
// found to fit. For 600 by 400 the limits are 552 in width and 194 in height, and the range of 376
// shrinks to about 0.1 point. The starting 24 is not itself tested, so a tiny or empty canvas
// still gets 23.88.
qreal TitanView::fittedFontSize(qreal width, qreal height)
{
    const qreal widthLimit = std::max(width - 2 * horizontalInset(width), qreal(1));
    // One row may take half of the height between the insets, plus 2 points.
    const qreal heightLimit = std::max(height - 2 * verticalInset(height), qreal(1)) * 0.5 + 2;
    qreal lo = 24;
    qreal hi = std::max(std::min(width, height), qreal(24));
    for (int step = 0; step < 12; ++step) {
        const qreal mid = (lo + hi) / 2;
        const kit::Font font = rowFont(mid, kit::FontWeight::thin);
        // Measured without tracking; the negative tracking from geometry then only draws the
        // digits closer together.
        const qreal textWidth = kit::TextLine(kit::AttributedString(QStringLiteral("88"), { font })).advanceWidth();
        const qreal lineHeight = font.ascender() - font.descender();
        if (textWidth <= widthLimit && lineHeight <= heightLimit)
            lo = mid;
        else
            hi = mid;
    }
    return 0.995 * lo;
}

// For 600 by 400 and a time size of 200 this gives insets of 24 and 8, rows 192 high, a shift of
// 40 and a tracking of -8. Time sizes below 50 get the least shift, 10.
TitanView::Geometry TitanView::geometry(QSizeF size, qreal timeSize)
{
    Geometry g;
    g.horizontalInset = horizontalInset(size.width());
    g.verticalInset = verticalInset(size.height());
    g.rowHeight = std::max((size.height() - 2 * g.verticalInset) / 2, qreal(1));
    g.shift = std::max(0.2 * timeSize, qreal(10));
    g.tracking = -0.04 * timeSize;
    return g;
}

// Looked up on each call because the shadow owns the rows and may rebuild them. The cast relies on
// makeRows adding exactly two subviews of this type, the hour first; with other content the result
// is null.
ClockFaceRollingDigitsText *TitanView::hourRow() const
{
    const kit::View *rows = m_shadow->content();
    return rows && rows->subviews().size() == 2 ? static_cast<ClockFaceRollingDigitsText *>(rows->subviews()[0].get())
                                               : nullptr;
}

ClockFaceRollingDigitsText *TitanView::minuteRow() const
{
    const kit::View *rows = m_shadow->content();
    return rows && rows->subviews().size() == 2 ? static_cast<ClockFaceRollingDigitsText *>(rows->subviews()[1].get())
                                               : nullptr;
}

namespace {

// Both makeRows and evaluate take their values from here, so newly built rows and updated ones
// agree.
struct RowsLayout
{
    TitanView::Geometry geometry;
    ClockFaceRollingDigitsText::Fields hour;
    ClockFaceRollingDigitsText::Fields minute;
    QList<kit::LayoutModifier> hourModifiers;
    QList<kit::LayoutModifier> minuteModifiers;
    QList<kit::LayoutModifier> contentModifiers;
};

// The rows' fields and frames for a view of `size` with the state's values and fitted size.
RowsLayout rowsLayout(const TitanState &state, QSizeF size)
{
    // Taken as it stands, so evaluate has to refit it for a new size before calling this.
    const qreal t = state.cachedTimeSize;
    const TitanView::Geometry g = TitanView::geometry(size, t);
    const qreal v = g.verticalInset;
    const qreal h = g.horizontalInset;
    const qreal rowHeight = g.rowHeight;
    const qreal shift = g.shift;
    const bool reduceMotion = kit::AccessibilitySettings::reduceMotion();

    RowsLayout rows;
    rows.geometry = g;
    rows.hour.value = state.displayHour.get();
    rows.hour.digits = 2;
    rows.hour.wrap = uses24HourClock() ? 24 : 12;
    rows.hour.font = rowFont(t, kit::FontWeight::thin);
    rows.hour.color = state.primaryColor.get();
    rows.hour.duration = TitanView::hourRollDuration;
    rows.hour.reduceMotion = reduceMotion;
    rows.hour.tracking = g.tracking;

    // The minute starts as a copy of the hour, which hands on digits, tracking and reduceMotion. A
    // field set for the hour above reaches the minute too unless it is overwritten below.
    rows.minute = rows.hour;
    rows.minute.value = state.minute.get();
    rows.minute.wrap = 60;
    rows.minute.font = rowFont(t, TitanView::minuteWeight);
    rows.minute.color = state.minuteColor.get();
    rows.minute.duration = TitanView::minuteRollDuration;

    // The hour sits on the bottom of the upper half, the minute under the top of the lower half; the
    // shifts pull them `shift` closer together.
    kit::FlexibleFrameModifier fullWidth;
    fullWidth.maxWidth = kit::unlimited;
    fullWidth.alignment = kit::Alignment::leading();
    // With a shift of 40 the hour moves 20 towards the middle and the minute below moves 20 the
    // other way.
    rows.hourModifiers = { fullWidth, kit::FrameModifier { std::nullopt, rowHeight, kit::Alignment::bottomLeading() },
        kit::OffsetModifier { QPointF(0, shift / 2) } };
    rows.minuteModifiers = { fullWidth, kit::FrameModifier { std::nullopt, rowHeight, kit::Alignment::topLeading() },
        kit::OffsetModifier { QPointF(0, -shift / 2) } };

    kit::FlexibleFrameModifier fill;
    fill.maxWidth = kit::unlimited;
    fill.maxHeight = kit::unlimited;
    fill.alignment = kit::Alignment::leading();
    // The padding comes first and the fill second, so the padded rows are what gets placed in the
    // full view. These are the insets fittedFontSize has already subtracted.
    rows.contentModifiers = { kit::PaddingModifier { QMarginsF(h, v, h, v) }, fill };
    return rows;
}

// Accepts a null row, which hourRow and minuteRow return when the shadow has no pair of rows, and
// leaves a row alone when its fields are unchanged.
void setDigitsFields(ClockFaceRollingDigitsText *row, const ClockFaceRollingDigitsText::Fields &fields)
{
    if (row && !(row->fields() == fields))
        row->setFields(fields);
}

} // namespace

// The order of the two subviews matters: hourRow and minuteRow find them by index.
std::unique_ptr<kit::View> TitanView::makeRows() const
{
    const RowsLayout rows = rowsLayout(*m_state, bounds().size());
    auto stack = kit::StackView::vertical(kit::HorizontalAlignment::leading, 0);
    stack->addSubview(std::make_unique<ClockFaceRollingDigitsText>(rows.hour))->setLayoutModifiers(rows.hourModifiers);
    stack->addSubview(std::make_unique<ClockFaceRollingDigitsText>(rows.minute))
        ->setLayoutModifiers(rows.minuteModifiers);
    return stack;
}

void TitanView::evaluate(QSizeF size)
{
    TitanState &state = *m_state;
    // Fitting measures text twelve times, so it runs only for a new size. The last size lives in
    // the shared state: when another view on it has laid out at a different size, this view fits
    // again.
    if (size != state.lastLayoutSize) {
        state.lastLayoutSize = size;
        state.cachedTimeSize = fittedFontSize(size.width(), size.height());
    }
    const RowsLayout rows = rowsLayout(state, size);
    // Comes before the rows are looked up, because it may replace them; pointers fetched earlier
    // could then refer to rows that are gone.
    m_shadow->apply(ClockFaceStyle::ShadowLevel::primary, state.isTransparent.get(), state.primaryColor.get());
    setDigitsFields(hourRow(), rows.hour);
    setDigitsFields(minuteRow(), rows.minute);
    // Rows the shadow has just rebuilt carry these frames already; setting them again is harmless.
    if (m_geometry != rows.geometry || m_shadow->contentBuildCount() != m_framedBuild) {
        // Remembering the build count as well as the geometry lets rows rebuilt at an unchanged
        // size get their frames too.
        m_geometry = rows.geometry;
        m_framedBuild = m_shadow->contentBuildCount();
        if (ClockFaceRollingDigitsText *hour = hourRow())
            hour->setLayoutModifiers(rows.hourModifiers);
        if (ClockFaceRollingDigitsText *minute = minuteRow())
            minute->setLayoutModifiers(rows.minuteModifiers);
        m_shadow->setLayoutModifiers(rows.contentModifiers);
    }
}

// The evaluation comes first, so the shadow is placed with the modifiers that belong to this size.
void TitanView::layout()
{
    const QSizeF size = bounds().size();
    m_evaluation.run([this, size] { evaluate(size); });
    placeSubview(*m_shadow, QRectF(QPointF(), size));
}

// The clock format and Reduce Motion are read during layout and have no subscription here, so a
// new layout picks up their present values.
void TitanView::viewDidMoveToHost()
{
    setNeedsLayout();
}

// --- TitanFace ---

QString TitanFace::faceId()
{
    return QStringLiteral("xlarge-right");
}

// The state exists from the start, so an update before any view is built is kept for the view to
// come.
TitanFace::TitanFace()
    : m_tagline(kit::tr("Giant stacked numerals that fill the screen"))
    , m_badges { kit::tr("Oversized") }
    , m_state(std::make_shared<TitanState>())
{
}

TitanFace::~TitanFace() = default;

QString TitanFace::id() const
{
    return faceId();
}

QString TitanFace::name() const
{
    return QStringLiteral("Titan");
}

FaceCategory TitanFace::category() const
{
    return FaceCategory::numeric;
}

QString TitanFace::tagline() const
{
    return m_tagline;
}

QStringList TitanFace::galleryBadges() const
{
    return m_badges;
}

// The digits are not in this layer; they come from makeView.
std::shared_ptr<kit::Layer> TitanFace::makeLayer(QSizeF size)
{
    return makeClearFaceLayer(m_displayId, size);
}

std::unique_ptr<kit::View> TitanFace::makeView(QSizeF size)
{
    // Must precede the update, which looks up the palette for this display.
    adoptRenderingDisplayId(m_displayId);
    // The state reaches now before the view is built, so its digits start there instead of rolling to it.
    update(kit::Clock::current().now());
    auto view = std::make_unique<TitanView>(m_state);
    // The frame is set before the layout because the font is fitted to the view's bounds.
    view->setFrame(QRectF(QPointF(), size));
    view->layoutSubtreeIfNeeded();
    return view;
}

// Each value is set only when it differs, so updates within the same minute and theme ask for no
// layout. Both rows get the same colour, the theme's primary text colour at alpha 0.8.
void TitanFace::update(const QDateTime &date)
{
    const QTime time = date.toLocalTime().time();
    const int hour = LayerFaceHelpers::displayedHour(time.hour());
    const ThemePalette palette = UserSettings::shared().themePalette(m_displayId, date);
    const QColor color = LayerFaceHelpers::withAlpha(palette.textPrimary, 0.8);

    TitanState &state = *m_state;
    if (state.displayHour.get() != hour)
        state.displayHour.set(hour);
    if (state.minute.get() != time.minute())
        state.minute.set(time.minute());
    if (state.primaryColor.get() != color)
        state.primaryColor.set(color);
    if (state.minuteColor.get() != color)
        state.minuteColor.set(color);
    if (state.isTransparent.get() != palette.isTransparent)
        state.isTransparent.set(palette.isTransparent);
}

// Draws a temporary view on the face's own state. The update therefore writes the render date into
// that state, and a live view on it lays out again as well.
QImage TitanFace::snapshotImage(qreal width, qreal height, qreal scale)
{
    update(faceRenderDate(kit::Clock::current().now()));
    TitanView view(m_state);
    // Set before rendering, so the rows are already in snapshot mode when the image is drawn.
    view.setEnvironmentValue<SnapshotModeKey>(true);
    return kit::renderViewImage(view, scale, kit::ProposedSize(QSizeF(width, height)));
}
