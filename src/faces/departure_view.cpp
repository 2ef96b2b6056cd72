/*
 * Lays out a row of four flip panels with a two-dot colon after the second, and a date label
 * hosted in an inline complication slot when there is one to show. DepartureState pushes digits,
 * palette and transparency into the panels and colours into the colon through subscriptions; date
 * changes wait for a later main-queue turn. layout() computes one DepartureLayout and keeps it in
 * m_layout, from which the date code takes its font size and widths. Work put on the queue holds a
 * weak reference to m_alive and does nothing once that has expired.
 */
#include "faces/departure_view.h"

#include "complications/complication_config.h"
#include "complications/complication_editing_state.h"
#include "complications/complication_values.h"
#include "complications/inline_complication_slot_host.h"
#include "faces/core/clock_face_monospace_font.h"
#include "faces/core/clock_face_rolling_token_text.h"
#include "faces/core/clock_face_single_line_text_fitting.h"
#include "faces/core/face_legibility_shadow.h"
#include "faces/departure_face.h"
#include "faces/departure_state.h"
#include "faces/flip_digit_view.h"
#include "kit/accessibility_settings.h"
#include "kit/graphics/transaction.h"
#include "kit/localization.h"
#include "kit/main_queue.h"
#include "kit/observable.h"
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

    // Stacks the dots from the top: with radius 5 and spacing 14 their frames start at y 0 and 24,
    // and a corner radius of half the side makes each square a circle. Equal values return early,
    // so an unchanged layout pass neither touches the layers nor invalidates the size.
    void setGeometry(qreal radius, qreal spacing)
    {
        if (radius == m_radius && spacing == m_spacing)
            return;
        m_radius = radius;
        m_spacing = spacing;
        kit::Transaction::begin();
        kit::Transaction::setDisableActions(true);
        for (size_t i = 0; i < m_dots.size(); ++i) {
            m_dots[i]->setFrame(QRectF(0, qreal(i) * (2 * radius + spacing), 2 * radius, 2 * radius));
            m_dots[i]->setCornerRadius(radius);
        }
        kit::Transaction::commit();
        invalidateSize();
    }

    // Adds no animation objects: the animated path gives the transaction a duration and curve and
    // relies on the layers' implicit actions. The other path turns those actions off, so the
    // colour changes at once.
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

    // Ignores the proposal. Two dots and the gap between them, so radius 5 and spacing 14 give 10
    // by 34.
    QSizeF sizeThatFits(const kit::ProposedSize &) const override
    {
        return QSizeF(2 * m_radius, 4 * m_radius + m_spacing);
    }

private:
    std::array<std::shared_ptr<kit::Layer>, 2> m_dots;
    // Negative start values match no real geometry, so the constructor's setGeometry call runs
    // even with the 0, 0 that DepartureView passes before its first layout.
    qreal m_radius = -1;
    qreal m_spacing = -1;
};

constexpr double dateRollDuration = 0.32;

} // namespace

// Panels start with an empty size and the colon with no radius; layout() gives them their
// geometry. The subscriptions come last because their handlers use the panels and the colon's
// shadow view.
DepartureView::DepartureView(
    std::shared_ptr<DepartureState> state, std::optional<QString> displayId, ComplicationEditingState &editing)
    : m_state(std::move(state))
    , m_displayId(std::move(displayId))
    , m_editing(editing)
{
    setFlipped(true);
    layer()->setName(QStringLiteral("departure-view"));
    layer()->setBackgroundColor(Qt::transparent);
    trackDateKind();

    const DepartureState::Digits digits = m_state->digits.get();
    for (size_t i = 0; i < m_panels.size(); ++i) {
        m_panels[i] = addSubview(std::make_unique<FlipDigitView>(
            digits[i], QSizeF(), m_state->palette.get(), m_state->isTransparent.get()));
    }
    const QColor dotColor = m_state->colonDotColor.get();
    // The shadow view makes its content through this factory and may do so again later, so the
    // colon is reached through colon() and not through a kept pointer.
    m_colonShadow = addSubview(applyFaceLegibilityShadow(
        [dotColor] { return std::make_unique<ColonView>(0, 0, dotColor); },
        ClockFaceStyle::ShadowLevel::secondary, m_state->isTransparent.get(), dotColor));
    subscribe();
}

DepartureView::~DepartureView()
{
    *m_alive = false;
}

kit::View *DepartureView::colon() const
{
    return m_colonShadow->content();
}

// An empty scale hands the choice back to the view's backing scale. The scale is an input of
// DepartureLayout::make, hence the new layout.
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

// While this face is being edited an empty slot still counts as a label, so the layout makes room
// for its placeholder. Editing another face does not.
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
    // The settings read by the first closure are the ones observed. A change resolves the kind
    // again and lays out the whole view, since the presence of a label is an input of the
    // geometry.
    m_dateKind = kit::withObservationTracking(
        [this] { return DepartureFace::resolveDateKind(UserSettings::shared(), m_displayId); },
        [this, alive] {
            kit::MainQueue::async([this, alive] {
                if (alive.expired())
                    return;
                trackDateKind();
                setNeedsLayout();
            });
        });
}

void DepartureView::subscribe()
{
    DepartureState &state = *m_state;
    // The panels get their digits at each change, and setDigit() flips those that differ: 09:59 to
    // 10:00 flips four, 10:00 to 10:01 just the last.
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
        // Uses the value passed in, because m_state->isTransparent still holds the old one while
        // its subscribers run.
        m_colonShadow->apply(
            ClockFaceStyle::ShadowLevel::secondary, isTransparent, m_state->colonDotColor.get());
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
    m_subscriptions.push_back(state.colonDotColor.subscribe([this](const QColor &color) {
        applyColonColor(color, !kit::AccessibilitySettings::reduceMotion());
    }));
    // Just marks the view: hasDateLabel() then reads the editing state during layout, not while
    // the new value is still being published.
    const auto relayout = [this](const auto &) { setNeedsLayout(); };
    m_subscriptions.push_back(m_editing.isEditing().subscribe(relayout));
    m_subscriptions.push_back(m_editing.faceId().subscribe(relayout));
}

// apply() may replace the shadow's content, so colon() is asked for after it. The cast holds
// because the factory makes nothing but a ColonView.
void DepartureView::applyColonColor(const QColor &color, bool animated)
{
    m_colonShadow->apply(ClockFaceStyle::ShadowLevel::secondary, m_state->isTransparent.get(), color);
    static_cast<ColonView *>(colon())->setColor(color, animated);
}

// Null without a label and also for the placeholder, as m_dateShadow is set for real text alone.
// Don't keep the result across an apply() or a rebuild.
ClockFaceRollingTokenText *DepartureView::dateText() const
{
    return m_dateShadow ? dynamic_cast<ClockFaceRollingTokenText *>(m_dateShadow->content()) : nullptr;
}

namespace {

// The rolling text of the label: the state's date string in the regular monospaced font fitted to
// `width`, its colour, rolling over 0.32 s unless Reduce Motion is on.
ClockFaceRollingTokenText::Fields dateTextFields(const DepartureState &state, qreal fontSize, qreal width)
{
    using ClockFaceMonospaceFont::SFWidthVariant;
    const ClockFaceSingleLineTextStyle style = ClockFaceSingleLineTextFitting::fitMonospacedFont(
        state.dateString.get(), width, fontSize, kit::FontWeight::regular, SFWidthVariant::standard);
    ClockFaceRollingTokenText::Fields fields;
    fields.text = state.dateString.get();
    fields.font = style.font;
    fields.color = state.dateLabelColor.get();
    fields.duration = dateRollDuration;
    fields.reduceMotion = kit::AccessibilitySettings::reduceMotion();
    fields.alignment = kit::TextAlignment::center;
    fields.kern = style.kern;
    return fields;
}

} // namespace

// Replaces the label with what m_labelShape describes. m_dateShadow points into content owned by
// the host, so both are cleared together. A negative width stands for no label and stops after the
// removal.
void DepartureView::buildDateLabel()
{
    if (m_dateHost) {
        m_dateHost->removeFromSuperview();
        m_dateHost = nullptr;
        m_dateShadow = nullptr;
    }
    const LabelShape &shape = m_labelShape;
    if (shape.width < 0)
        return;
    const DepartureLayout &l = m_layout;
    std::unique_ptr<kit::View> content;
    std::optional<QSizeF> placeholder;
    if (shape.placeholder) {
        content = std::make_unique<kit::View>();
        content->layer()->setBackgroundColor(Qt::transparent);
        // The empty view has no text to measure, so its size comes from the font size with a
        // floor: size 10 gives 32 by 9.5, raised to 44 by 14; size 20 gives 64 by 19.
        placeholder = QSizeF(std::max(l.dateFontSize * 3.2, qreal(44)), std::max(l.dateFontSize * 0.95, qreal(14)));
    } else {
        // Built again when the shadow changes its alternative: from the state's values at that moment.
        auto shadow = applyFaceLegibilityShadow(
            [this] {
                return std::make_unique<ClockFaceRollingTokenText>(
                    dateTextFields(*m_state, m_layout.dateFontSize, m_layout.digitsWidth));
            },
            ClockFaceStyle::ShadowLevel::primary, m_state->isTransparent.get(), m_state->dateLabelColor.get());
        m_dateShadow = shadow.get();
        content = std::move(shadow);
    }
    auto host = std::make_unique<InlineComplicationSlotHost>(
        InlineComplicationSlotHost::Slot { QString::fromLatin1(DepartureFace::dateSlotId), DepartureFace::faceId(),
            ComplicationType::dateCompact, kit::tr("Date") },
        InlineComplicationSlotHost::Layout { shape.width, kit::Alignment::center(), placeholder }, std::move(content),
        m_editing, UserSettings::shared());
    // Index 0 keeps the host ahead of the panels and colon in the subview order, also when it is
    // rebuilt after them.
    m_dateHost = static_cast<InlineComplicationSlotHost *>(insertSubview(std::move(host), 0));
}

void DepartureView::updateDateText()
{
    ClockFaceRollingTokenText *text = dateText();
    if (!text)
        return;
    // A text exists only once layout() has built the label, so m_layout is filled by now.
    const ClockFaceRollingTokenText::Fields fields
        = dateTextFields(*m_state, m_layout.dateFontSize, m_layout.digitsWidth);
    m_dateShadow->apply(ClockFaceStyle::ShadowLevel::primary, m_state->isTransparent.get(), fields.color);
    // Looked up again because apply() may have built a new text, which then already carries the
    // current values.
    if (ClockFaceRollingTokenText *current = dateText(); current && !(current->fields() == fields))
        current->setFields(fields);
    // The host is centred by its measured size, which a new text can change.
    setNeedsLayout();
}

void DepartureView::layOutDateLabel()
{
    const DepartureLayout &l = m_layout;
    LabelShape shape;
    // Kinds with an icon are drawn by the inline complication text, which this label does not host yet.
    const bool drawable = m_dateKind == ComplicationType::none || !inlineVisualAsset(m_dateKind);
    if (!l.dateRectAbsent && drawable) {
        shape.kind = m_dateKind;
        shape.width = l.dateRect.width();
        shape.placeholder = m_dateKind == ComplicationType::none;
    }
    // The host is rebuilt when the shape differs from the last one; otherwise it is kept and just
    // placed again. A shape left untouched above means no label and removes the host.
    if (!(shape == m_labelShape)) {
        m_labelShape = shape;
        buildDateLabel();
    }
    if (!m_dateHost)
        return;
    // Centres the host on the rect: 80 by 16 in a rect of 200 by 20 at (0, 100) lands at (60,
    // 102).
    const QSizeF size = m_dateHost->dimensions(kit::ProposedSize(l.dateRect.size())).size();
    placeSubview(*m_dateHost,
        QRectF(QPointF(l.dateRect.center().x() - size.width() * 0.5, l.dateRect.center().y() - size.height() * 0.5),
            size));
}

void DepartureView::layout()
{
    const QSizeF size = bounds().size();
    m_layout = DepartureLayout::make(hasDateLabel(), size.width(), size.height(), displayScale());
    const DepartureLayout &l = m_layout;
    // The colon must have its new dot geometry before it is measured in the loop below.
    static_cast<ColonView *>(colon())->setGeometry(l.colonDotRadius, l.panelWidth * 0.28);

    const qreal colonWidth = 2 * l.colonDotRadius;
    // Five items leave four gaps. With panels of 50, dot radius 5 and spacing 6 the row is 200 +
    // 10 + 24 = 234; in a rect 250 wide from 0 the panels start at 8, 64, 136 and 192, with the
    // colon at 120.
    const qreal rowWidth = 4 * l.panelWidth + colonWidth + 4 * l.digitSpacing;
    qreal x = l.digitsRect.x() + (l.digitsRect.width() - rowWidth) * 0.5;
    const qreal top = l.digitsRect.y();
    const QSizeF panelSize(l.panelWidth, l.panelHeight);
    for (size_t i = 0; i < m_panels.size(); ++i) {
        m_panels[i]->setPanelSize(panelSize);
        placeSubview(*m_panels[i], QRectF(QPointF(x, top), panelSize));
        x += l.panelWidth + l.digitSpacing;
        if (i == 1) {
            const QSizeF colonSize = m_colonShadow->dimensions(kit::ProposedSize()).size();
            placeSubview(*m_colonShadow,
                QRectF(QPointF(x, top + (l.panelHeight - colonSize.height()) * 0.5), colonSize));
            x += colonWidth + l.digitSpacing;
        }
    }
    layOutDateLabel();
}
