/*
 * Draws the Departure face from its DepartureState: four flip panels, a colon between the pairs
 * and a date label above. The constructor builds panels and colon from the state's current values
 * and then subscribes, so that later changes go straight into those subviews. Changes to the date
 * text are taken up one main-queue turn later by updateDateText(). Geometry is set in layout(),
 * which computes m_layout first and then places the children; the label is created there too, and
 * rebuilt when its kind, width or placeholder state changes.
 */
#include "faces/departure/departure_view.h"

#include "complications/complication_editing_state.h"
#include "complications/complication_values.h"
#include "complications/inline_complication_slot_host.h"
#include "faces/core/clock_face_inline_complication_text.h"
#include "faces/core/clock_face_monospace_font.h"
#include "faces/core/clock_face_rolling_token_text.h"
#include "faces/core/clock_face_single_line_text_fitting.h"
#include "faces/core/face_legibility_shadow.h"
#include "faces/departure/departure_face.h"
#include "faces/departure/departure_state.h"
#include "faces/departure/flip_digit_view.h"
#include "kit/accessibility_settings.h"
#include "kit/graphics/transaction.h"
#include "kit/localization.h"
#include "kit/main_queue.h"
#include "kit/observable.h"
#include "kit/views/scale_to_fit_view.h"
#include "settings/complication_config.h"
#include "settings/user_settings.h"

#include <algorithm>

namespace {

// The two dots of the colon, one above the other, `spacing` apart.
class ColonView final : public kit::View
{
public:
    ColonView(qreal radius, qreal spacing, const QColor &color)
    {
        setFlipped(true);
        layer()->setName(QStringLiteral("departure-colon"));
        for (std::shared_ptr<kit::Layer> &dot : m_dots) {
            dot = std::make_shared<kit::Layer>();
            dot->setName(QStringLiteral("departure-colon-dot"));
            layer()->addSublayer(dot);
        }
        setGeometry(radius, spacing);
        setColor(color, false);
    }

    void setGeometry(qreal radius, qreal spacing)
    {
        // An unchanged geometry returns before the size is invalidated, so layout() can call this
        // on each pass without asking for another one.
        if (radius == m_radius && spacing == m_spacing)
            return;
        m_radius = radius;
        m_spacing = spacing;
        kit::Transaction::begin();
        // The dots take their new frames at once instead of gliding there while the face is being
        // resized.
        kit::Transaction::setDisableActions(true);
        for (size_t i = 0; i < m_dots.size(); ++i) {
            // With radius 9 and spacing 42 the dots start at y 0 and y 60, and the view is 18 wide
            // and 78 high.
            m_dots[i]->setFrame(QRectF(0, qreal(i) * (2 * radius + spacing), 2 * radius, 2 * radius));
            m_dots[i]->setCornerRadius(radius);
        }
        kit::Transaction::commit();
        invalidateSize();
    }

    // Without animation the actions are disabled explicitly, so that the colour does not fade in
    // by a layer's default action.
    void setColor(const QColor &color, bool animated)
    {
        kit::Transaction::begin();
        if (animated) {
            kit::Transaction::setAnimationDuration(DepartureView::colonAnimationDuration);
            kit::Transaction::setAnimationTimingFunction(
                kit::TimingFunction(kit::TimingFunction::Name::easeInEaseOut));
        } else {
            kit::Transaction::setDisableActions(true);
        }
        for (const std::shared_ptr<kit::Layer> &dot : m_dots)
            dot->setBackgroundColor(color);
        kit::Transaction::commit();
    }

    // The proposal is ignored: the colon has one natural size, which follows from its radius and
    // spacing.
    QSizeF sizeThatFits(const kit::ProposedSize &) const override
    {
        return QSizeF(2 * m_radius, 4 * m_radius + m_spacing);
    }

private:
    std::array<std::shared_ptr<kit::Layer>, 2> m_dots;
    // Negative values match no real geometry, so the constructor's first setGeometry() gets past
    // its early return even when it is given 0 and 0.
    qreal m_radius = -1;
    qreal m_spacing = -1;
};

constexpr double dateRollDuration = 0.32;

} // namespace

DepartureView::DepartureView(
    std::shared_ptr<DepartureState> state, std::optional<QString> displayId, ComplicationEditingState &editing)
    : m_state(std::move(state))
    , m_displayId(std::move(displayId))
    , m_editing(editing)
{
    setFlipped(true);
    layer()->setName(QStringLiteral("departure-view"));
    layer()->setBackgroundColor(Qt::transparent);
    // Comes first so that m_dateKind is resolved before a layout can ask hasDateLabel().
    trackDateKind();

    const DepartureState::Digits digits = m_state->digits.get();
    for (size_t i = 0; i < m_panels.size(); ++i) {
        // The panels start at size zero; layout() gives them their real size.
        m_panels[i] = addSubview(std::make_unique<FlipDigitView>(
            digits[i], QSizeF(0, 0), m_state->palette.get(), m_state->isTransparent.get()));
    }
    const QColor dotColor = m_state->colonDotColor.get();
    m_colonShadow = addSubview(applyFaceLegibilityShadow(
        [dotColor] { return std::make_unique<ColonView>(0, 0, dotColor); },
        ClockFaceStyle::ShadowLevel::secondary, m_state->isTransparent.get(), dotColor));
    // Comes last because the handlers use the panels and the colon's shadow without checking for
    // null.
    subscribe();
}

// Tasks on the main queue hold a weak pointer to m_alive and give up once it has expired. A strong
// copy kept elsewhere would let them run on a destroyed view, since they test for expiry and not
// for the flag's value.
DepartureView::~DepartureView()
{
    *m_alive = false;
}

// Looked up on each call instead of being stored, as the shadow may replace its content.
kit::View *DepartureView::colon() const
{
    return m_colonShadow->content();
}

// A scale set here takes the place of the backing scale when lengths are snapped to pixels;
// nullopt goes back to the backing scale.
void DepartureView::setDisplayScale(std::optional<qreal> scale)
{
    m_displayScale = scale;
    setNeedsLayout();
}

qreal DepartureView::displayScale() const
{
    return m_displayScale.value_or(backingScaleFactor());
}

ComplicationType DepartureView::dateKind() const
{
    return m_dateKind;
}

// A slot of kind none still gets a label box while this very face is being edited, so that the
// empty slot can be seen and filled; layOutDateLabel() then asks for a placeholder.
bool DepartureView::hasDateLabel() const
{
    if (m_dateKind != ComplicationType::none)
        return true;
    return m_editing.isEditing().get() && m_editing.faceId().get() == DepartureFace::faceId();
}

void DepartureView::trackDateKind()
{
    // Re-armed after each change, on a later turn, when the new configuration is stored.
    const std::weak_ptr<bool> alive = m_alive;
    // The settings are read inside the first closure, so that what it reads is what gets watched.
    // A kind resolved outside it would not be followed.
    m_dateKind = kit::withObservationTracking(
        [this] { return DepartureFace::resolveDateKind(UserSettings::shared(), m_displayId); },
        [this, alive] {
            kit::MainQueue::async([this, alive] {
                if (alive.expired())
                    return;
                trackDateKind();
                // The new kind may add, remove or replace the label, and layOutDateLabel() decides
                // that during layout.
                setNeedsLayout();
            });
        });
}

// The handlers work with the value they are handed, because get() on the same field still returns
// the old one while they run. Other fields may be read with get(), provided that
// DepartureFace::update() has published them earlier in the same tick.
void DepartureView::subscribe()
{
    DepartureState &state = *m_state;
    m_subscriptions.push_back(state.digits.subscribe([this](const DepartureState::Digits &digits) {
        for (size_t i = 0; i < m_panels.size(); ++i)
            m_panels[i]->setDigit(digits[i]);
    }));
    m_subscriptions.push_back(state.palette.subscribe([this](const DepartureDigitPalette &palette) {
        for (FlipDigitView *panel : m_panels)
            panel->setPalette(palette);
    }));
    m_subscriptions.push_back(state.isTransparent.subscribe([this](bool isTransparent) {
        for (FlipDigitView *panel : m_panels)
            panel->setTransparent(isTransparent);
        m_colonShadow->apply(
            ClockFaceStyle::ShadowLevel::secondary, isTransparent, m_state->colonDotColor.get());
        // There is no date shadow before the first layout, without a label, or while the
        // placeholder is shown.
        if (m_dateShadow)
            m_dateShadow->apply(ClockFaceStyle::ShadowLevel::primary, isTransparent, m_state->dateLabelColor.get());
    }));
    // The published value is stored after its subscribers ran: the label reads it on the next turn.
    const auto dateChanged = [this](const auto &) {
        const std::weak_ptr<bool> alive = m_alive;
        kit::MainQueue::async([this, alive] {
            if (!alive.expired())
                updateDateText();
        });
    };
    m_subscriptions.push_back(state.dateString.subscribe(dateChanged));
    m_subscriptions.push_back(state.dateLabelColor.subscribe(dateChanged));
    // The inline row carries the transparency too.
    m_subscriptions.push_back(state.isTransparent.subscribe(dateChanged));
    m_subscriptions.push_back(state.colonDotColor.subscribe([this](const QColor &color) {
        applyColonColor(color, !kit::AccessibilitySettings::reduceMotion());
    }));
    // Starting or ending an edit, or moving it to another face, can change what hasDateLabel()
    // returns.
    const auto relayout = [this](const auto &) { setNeedsLayout(); };
    m_subscriptions.push_back(m_editing.isEditing().subscribe(relayout));
    m_subscriptions.push_back(m_editing.faceId().subscribe(relayout));
}

// The shadow is applied first because it may build its content anew; colon() then finds the view
// that is current and gives it the colour.
void DepartureView::applyColonColor(const QColor &color, bool animated)
{
    m_colonShadow->apply(ClockFaceStyle::ShadowLevel::secondary, m_state->isTransparent.get(), color);
    static_cast<ColonView *>(colon())->setColor(color, animated);
}

// Null when there is no label or when it is the placeholder, so callers have to check.
kit::ScaleToFitView *DepartureView::dateLine() const
{
    return m_dateShadow ? dynamic_cast<kit::ScaleToFitView *>(m_dateShadow->content()) : nullptr;
}

// Of this and dateRow(), one at most returns a view: makeDateContent() puts either rolling text or
// an inline row into the line.
ClockFaceRollingTokenText *DepartureView::dateText() const
{
    const kit::ScaleToFitView *line = dateLine();
    return line ? dynamic_cast<ClockFaceRollingTokenText *>(&line->content()) : nullptr;
}

ClockFaceInlineComplicationText *DepartureView::dateRow() const
{
    const kit::ScaleToFitView *line = dateLine();
    return line ? dynamic_cast<ClockFaceInlineComplicationText *>(&line->content()) : nullptr;
}

namespace {

// The kinds whose row gets slightly wider spacing (factor 1.05) and a section gap factor of 2.5.
bool isWideSectionKind(ComplicationType kind)
{
    using enum ComplicationType;
    return kind == weatherSummary || kind == weatherFull || kind == weatherTemperatureCondition
        || kind == sunriseSunset;
}

// How the label sets the date slot's value: spacing and gap factors of the inline row, the regular
// monospaced font fitted to what the row's width leaves beside the kind's icons.
struct DateTextStyle
{
    qreal spacing = 0;
    qreal iconValueSpacing = 1;
    qreal sectionSpacing = 1;
    ClockFaceSingleLineTextStyle text;
};

DateTextStyle dateTextStyle(const QString &text, ComplicationType kind, qreal fontSize, qreal rowWidth)
{
    using ClockFaceMonospaceFont::SFWidthVariant;
    DateTextStyle style;
    const bool hasIcon = inlineVisualAsset(kind).has_value();
    // At font size 20 the spacing is 6, or 6.3 for a wide section kind.
    style.spacing = fontSize * 0.3 * (isWideSectionKind(kind) ? 1.05 : 1.0);
    style.iconValueSpacing = hasIcon ? 0.68 : 1.0;
    style.sectionSpacing = isWideSectionKind(kind) ? 2.5 : 1.0;
    const kit::Font base = ClockFaceMonospaceFont::monospacedFont(
        SFWidthVariant::standard, false, fontSize, kit::FontWeight::regular);
    // The icons are measured in the unfitted font, and the text is then fitted to what remains: a
    // row of 690 with icons 40 wide leaves 650. When the icons alone exceed the row, the text is
    // fitted to width 0 and not to a negative one.
    const qreal icons = inlineComplicationIconsWidth(kind, base, style.spacing, style.iconValueSpacing, style.sectionSpacing);
    style.text = ClockFaceSingleLineTextFitting::fitMonospacedFont(
        text, std::max(rowWidth - icons, qreal(0)), fontSize, kit::FontWeight::regular, SFWidthVariant::standard);
    return style;
}

// What both kinds of label text share: the fitted font and kern, the label colour, a 0.32 s roll
// unless Reduce Motion is on, centred.
template <typename Fields> void setTextStyle(Fields &fields, const DepartureState &state, const DateTextStyle &style)
{
    // Sets just the shared fields. The callers fill in the text and the rest, so that
    // updateDateText() can compare complete field sets.
    fields.font = style.text.font;
    fields.color = state.dateLabelColor.get();
    fields.duration = dateRollDuration;
    fields.reduceMotion = kit::AccessibilitySettings::reduceMotion();
    fields.alignment = kit::TextAlignment::center;
    fields.kern = style.text.kern;
}

// The rolling text of a kind without an icon (the dates).
ClockFaceRollingTokenText::Fields tokenFields(const DepartureState &state, const DateTextStyle &style)
{
    ClockFaceRollingTokenText::Fields fields;
    fields.text = state.dateString.get();
    setTextStyle(fields, state, style);
    return fields;
}

// The inline row of a kind with an icon (weather, battery, moon, sun times, the media playing).
ClockFaceInlineComplicationText::Fields inlineFields(
    const DepartureState &state, ComplicationType kind, const DateTextStyle &style, qreal rowWidth)
{
    ClockFaceInlineComplicationText::Fields fields;
    fields.type = kind;
    fields.secondaryText = state.dateString.get();
    setTextStyle(fields, state, style);
    fields.spacing = style.spacing;
    fields.iconValueSpacingMultiplier = style.iconValueSpacing;
    fields.sectionSpacingMultiplier = style.sectionSpacing;
    // The row gets the full width, icons included, although its font was fitted to the width left
    // beside them.
    fields.maxWidth = rowWidth;
    fields.nowPlayingWidthRatio = 1.0;
    fields.alwaysShowNowPlayingProgressTrack = false;
    fields.allowNowPlayingMarquee = true;
    fields.isAnimationActive = true;
    fields.expandsToMaxWidth = kind == ComplicationType::playingNow;
    fields.transparent = state.isTransparent.get();
    return fields;
}

// The label's text or row on one line, shrinking to half its size where the box is narrower.
std::unique_ptr<kit::View> makeDateContent(const DepartureState &state, ComplicationType kind, qreal fontSize, qreal rowWidth)
{
    const DateTextStyle style = dateTextStyle(state.dateString.get(), kind, fontSize, rowWidth);
    std::unique_ptr<kit::View> content;
    // The same test chooses the icon spacing in dateTextStyle(), so the kind of view and its style
    // agree.
    if (inlineVisualAsset(kind))
        content
            = std::make_unique<ClockFaceInlineComplicationText>(inlineFields(state, kind, style, rowWidth));
    else
        content = std::make_unique<ClockFaceRollingTokenText>(tokenFields(state, style));
    return std::make_unique<kit::ScaleToFitView>(std::move(content), DepartureView::dateMinimumScale);
}

} // namespace

// Replaces the label by one for m_labelShape, which the caller must have stored beforehand, along
// with a current m_layout.
void DepartureView::buildDateLabel()
{
    if (m_dateHost) {
        m_dateHost->removeFromSuperview();
        m_dateHost = nullptr;
        // The shadow belongs to the host that was just removed, so its pointer is cleared together
        // with the host's.
        m_dateShadow = nullptr;
    }
    const LabelShape &shape = m_labelShape;
    // A negative width stands for no label: the old host is gone and nothing takes its place.
    if (shape.width < 0)
        return;
    const DepartureLayout &l = m_layout;
    std::unique_ptr<kit::View> content;
    std::optional<QSizeF> placeholder;
    if (shape.placeholder) {
        content = std::make_unique<kit::View>();
        content->layer()->setBackgroundColor(Qt::transparent);
        // A font size of 12 gives 38.4 × 11.4, which the minimums raise to 44 × 14, so the empty
        // slot keeps a usable size on a small face.
        placeholder = QSizeF(std::max(l.dateFontSize * 3.2, qreal(44)), std::max(l.dateFontSize * 0.95, qreal(14)));
    } else {
        // Built again when the shadow changes its alternative: from the state's values at that moment.
        auto shadow = applyFaceLegibilityShadow(
            [this] { return makeDateContent(*m_state, m_labelShape.kind, m_layout.dateFontSize, m_layout.digitsWidth); },
            ClockFaceStyle::ShadowLevel::primary, m_state->isTransparent.get(), m_state->dateLabelColor.get());
        // The pointer is taken before ownership moves on to the host, and it is valid only as long
        // as that host lives.
        m_dateShadow = shadow.get();
        content = std::move(shadow);
    }
    auto host = std::make_unique<InlineComplicationSlotHost>(
        InlineComplicationSlotHost::Slot { QString::fromLatin1(DepartureFace::dateSlotId), DepartureFace::faceId(),
            ComplicationType::dateCompact, kit::tr("Date") },
        InlineComplicationSlotHost::Layout { shape.width, kit::Alignment::center(), placeholder }, std::move(content),
        m_editing, UserSettings::shared());
    // Inserted at index 0, so a rebuilt label comes before the panels and the colon just as the
    // first one did.
    m_dateHost = static_cast<InlineComplicationSlotHost *>(insertSubview(std::move(host), 0));
}

// Changes the existing text or row in place, which lets it roll to the new value; a rebuilt label
// would start on it. The kind is the one the label was built for, as a new kind goes through
// layOutDateLabel() instead.
void DepartureView::updateDateText()
{
    if (!m_dateShadow)
        return;
    const DepartureLayout &l = m_layout;
    const ComplicationType kind = m_labelShape.kind;
    // Applied before dateText() and dateRow() are asked, since the shadow may build its content
    // anew and an earlier pointer would then be stale.
    m_dateShadow->apply(ClockFaceStyle::ShadowLevel::primary, m_state->isTransparent.get(), m_state->dateLabelColor.get());
    const DateTextStyle style = dateTextStyle(m_state->dateString.get(), kind, l.dateFontSize, l.digitsWidth);
    if (ClockFaceRollingTokenText *text = dateText()) {
        const ClockFaceRollingTokenText::Fields fields = tokenFields(*m_state, style);
        // Equal fields are not set again: one tick can queue this method several times, when text,
        // colour and transparency change together.
        if (!(text->fields() == fields))
            text->setFields(fields);
    } else if (ClockFaceInlineComplicationText *row = dateRow()) {
        const ClockFaceInlineComplicationText::Fields fields = inlineFields(*m_state, kind, style, l.digitsWidth);
        if (!(row->fields() == fields))
            row->setFields(fields);
    }
    // A different text can measure differently, and the host is centred by its measured size.
    setNeedsLayout();
}

// Rebuilds the label only when its shape differs from the one it was built with, then centres it
// in the date box. Ordinary text changes leave the shape alone, so a running roll is not cut off
// by a layout pass.
void DepartureView::layOutDateLabel()
{
    const DepartureLayout &l = m_layout;
    LabelShape shape;
    if (!l.dateRectAbsent) {
        shape.kind = m_dateKind;
        shape.width = l.dateRect.width();
        shape.placeholder = m_dateKind == ComplicationType::none;
    }
    if (!(shape == m_labelShape)) {
        // Stored before the build, because buildDateLabel() and the content closure read the kind
        // from the member.
        m_labelShape = shape;
        buildDateLabel();
    }
    if (!m_dateHost)
        return;
    // The box is just the proposal: the host may come out smaller, and is then centred on the box
    // in both directions.
    const QSizeF size = m_dateHost->dimensions(kit::ProposedSize(l.dateRect.size())).size();
    placeSubview(*m_dateHost,
        QRectF(QPointF(l.dateRect.center().x() - size.width() * 0.5, l.dateRect.center().y() - size.height() * 0.5),
            size));
}

void DepartureView::viewDidMoveToHost()
{
    // Joining a window's tree: its layout pass must reach this view, whatever was asked before.
    setNeedsLayout();
}

void DepartureView::layout()
{
    const QSizeF size = bounds().size();
    // m_layout is filled before anything else, as the label's content and style are computed from
    // it.
    m_layout = DepartureLayout::make(hasDateLabel(), size.width(), size.height(), displayScale());
    const DepartureLayout &l = m_layout;
    // Has to precede the measuring of the colon below, which would otherwise return the size of
    // the previous geometry.
    static_cast<ColonView *>(colon())->setGeometry(l.colonDotRadius, l.panelWidth * 0.28);

    const qreal colonWidth = 2 * l.colonDotRadius;
    const qreal rowWidth = 4 * l.panelWidth + colonWidth + 4 * l.digitSpacing;
    // rowWidth is digitsWidth before its final snap, so this shift merely evens out a rounding
    // difference. On a 1000 × 600 canvas at scale 1 both are 690: the panels start at x 155, 323,
    // 527 and 695, the colon at 491, and the row ends at 845.
    qreal x = l.digitsRect.x() + (l.digitsRect.width() - rowWidth) * 0.5;
    const qreal top = l.digitsRect.y();
    const QSizeF panelSize(l.panelWidth, l.panelHeight);
    for (size_t i = 0; i < m_panels.size(); ++i) {
        m_panels[i]->setPanelSize(panelSize);
        placeSubview(*m_panels[i], QRectF(QPointF(x, top), panelSize));
        x += l.panelWidth + l.digitSpacing;
        // The colon follows the second panel, where x has already moved on by one spacing; its own
        // width and another spacing lead to the third panel.
        if (i == 1) {
            const QSizeF colonSize = m_colonShadow->dimensions(kit::ProposedSize()).size();
            placeSubview(*m_colonShadow,
                QRectF(QPointF(x, top + (l.panelHeight - colonSize.height()) * 0.5), colonSize));
            x += colonWidth + l.digitSpacing;
        }
    }
    layOutDateLabel();
}
