/*
 * Draws the hour over the minute as two rolling-digit texts inside one legibility shadow. The
 * texts are not kept as members: a builder closure makes them from the two field sets stored in
 * the view, and the accessors find them again by their place in the shadow's content. So
 * evaluate() refreshes the stored fields first, then the shadow, and last the digit views that the
 * shadow holds at that moment.
 */
#include "faces/orbit/orbit_text_overlay.h"

#include "faces/core/clock_face_monospace_font.h"
#include "faces/core/face_legibility_shadow.h"
#include "faces/core/layer_face_helpers.h"
#include "kit/accessibility_settings.h"
#include "kit/clock.h"
#include "kit/views/stack_view.h"
#include "settings/clock_text.h"
#include "settings/user_settings.h"

namespace {

using FaceViewParts::subviewAt;
using LayerFaceHelpers::withAlpha;

} // namespace

OrbitState::OrbitState()
    : date(kit::Clock::current().now())
{
}

QColor OrbitTextOverlay::hourColor(const ThemePalette &palette)
{
    return withAlpha(palette.textPrimary, 1.0);
}

QColor OrbitTextOverlay::minuteColor(const ThemePalette &palette)
{
    return palette.isTransparent ? withAlpha(palette.textBase, 0.7) : withAlpha(palette.textPrimary, 0.5);
}

OrbitTextOverlay::OrbitTextOverlay(
    std::shared_ptr<OrbitState> state, std::optional<QString> displayId, qreal fontSize, QTimeZone timeZone)
    : m_state(std::move(state))
    , m_displayId(std::move(displayId))
    , m_fontSize(fontSize)
    , m_timeZone(std::move(timeZone))
{
    setFlipped(true);
    layer()->setName(QStringLiteral("orbit-text-overlay"));
    layer()->setBackgroundColor(Qt::transparent);

    ClockFaceRollingDigitsText::Fields digits;
    digits.digits = 2;
    digits.font = ClockFaceMonospaceFont::systemFont(
        ClockFaceMonospaceFont::SFWidthVariant::standard, false, fontSize, kit::FontWeight::regular);
    digits.duration = rollDuration;
    digits.tracking = 0;
    m_hourFields = digits;
    m_minuteFields = digits;
    // Minutes roll over at 60 for good, while the hour's wrap follows the 12 or 24 hour setting
    // and is set in evaluate().
    m_minuteFields.wrap = 60;

    // The builder reads the stored fields each time it runs, so both must be filled before it is
    // handed over.
    auto shadow = applyFaceLegibilityShadow(
        [this] { return makeStack(); }, ClockFaceStyle::ShadowLevel::primary, false, std::nullopt);
    kit::FlexibleFrameModifier fill;
    fill.maxWidth = kit::unlimited;
    fill.maxHeight = kit::unlimited;
    shadow->setLayoutModifiers({ fill });
    m_shadow = addSubview(std::move(shadow));

    m_subscriptions.push_back(m_state->date.subscribe([this](const auto &) { setNeedsLayout(); }));
    setNeedsLayout();
}

OrbitTextOverlay::~OrbitTextOverlay() = default;

kit::StackView *OrbitTextOverlay::stack() const
{
    return dynamic_cast<kit::StackView *>(m_shadow->content());
}

// Place 0 is the hour and place 1 the minute, the order in which makeStack() adds them; changing
// one side alone would make the accessors return the wrong digits.
ClockFaceRollingDigitsText *OrbitTextOverlay::hourDigits() const
{
    return dynamic_cast<ClockFaceRollingDigitsText *>(subviewAt(m_shadow->content(), 0));
}

ClockFaceRollingDigitsText *OrbitTextOverlay::minuteDigits() const
{
    return dynamic_cast<ClockFaceRollingDigitsText *>(subviewAt(m_shadow->content(), 1));
}

std::unique_ptr<kit::View> OrbitTextOverlay::makeStack() const
{
    auto stack = kit::StackView::vertical(kit::HorizontalAlignment::center, 0.04 * m_fontSize);
    stack->addSubview(std::make_unique<ClockFaceRollingDigitsText>(m_hourFields));
    stack->addSubview(std::make_unique<ClockFaceRollingDigitsText>(m_minuteFields));
    return stack;
}

void OrbitTextOverlay::evaluate()
{
    // One date serves both the palette and the time, so the two cannot disagree within an
    // evaluation.
    const QDateTime date = m_state->date.get();
    const ThemePalette palette = UserSettings::shared().themePalette(m_displayId, date);
    const bool reduceMotion = kit::AccessibilitySettings::reduceMotion();
    // Converted before the time is taken, so the hour and minute belong to m_timeZone whatever
    // zone the date carries.
    const QTime time = date.toTimeZone(m_timeZone).time();

    m_hourFields.value = LayerFaceHelpers::displayedHour(time.hour());
    m_hourFields.wrap = uses24HourClock() ? 24 : 12;
    m_hourFields.color = hourColor(palette);
    m_hourFields.reduceMotion = reduceMotion;
    m_minuteFields.value = time.minute();
    m_minuteFields.color = minuteColor(palette);
    m_minuteFields.reduceMotion = reduceMotion;

    // Comes after the fields and before the loop: content built anew here already takes the new
    // values, and the accessors below then look up the current views.
    m_shadow->apply(ClockFaceStyle::ShadowLevel::primary, palette.isTransparent, hourColor(palette));
    for (auto [view, fields] : { std::pair { hourDigits(), &m_hourFields }, std::pair { minuteDigits(), &m_minuteFields } })
        if (view && !(view->fields() == *fields))
            view->setFields(*fields);
}

void OrbitTextOverlay::layout()
{
    // Evaluates before placing, so the shadow is laid out with the new contents.
    m_evaluation.run([this] { evaluate(); });
    placeSubview(*m_shadow, bounds());
}

void OrbitTextOverlay::viewDidMoveToHost()
{
    setNeedsLayout();
}
