/*
 * Feeds the weather face: it turns the settings, the clock and the weather provider into values in
 * one shared ClimaState and makes views over that state. A tick enters through update(), which
 * resolves the two slot kinds, colours and texts and publishes those that changed; the views hear
 * of it through their subscriptions, so update() never touches a view. makeView() and
 * snapshotImage() both call update() before building a view, so that the view starts on current
 * values. complicationSlots() stands apart: it works out from the settings and the canvas size
 * where the two lines lie, without reading the state.
 */
#include "faces/clima/clima_face.h"

#include "complications/complication_editing_state.h"
#include "complications/complication_values.h"
#include "complications/face_environment_keys.h"
#include "faces/clima/clima_layout.h"
#include "faces/clima/clima_view.h"
#include "faces/core/hosted_face_helpers.h"
#include "faces/core/layer_face_helpers.h"
#include "kit/clock.h"
#include "kit/localization.h"
#include "kit/views/view_image.h"
#include "providers/weather_provider.h"
#include "settings/complication_config.h"
#include "settings/user_settings.h"

#include <cmath>

namespace {

// Sets `field` to `value` only when they differ, so that an unchanged value notifies no one.
template <typename T> void publish(kit::Published<T> &field, const T &value)
{
    if (!(field.get() == value))
        field.set(value);
}

// Settles a slot's kind from the display's configuration: the slot's stored assignment, the
// allowed kinds and the default all go to resolveSlotComplication. Both slots pass through here,
// so they follow one rule and differ only in slot id and default.
ComplicationType resolveKind(const UserSettings &settings, const std::optional<QString> &displayId,
    const char *slotId, ComplicationType defaultKind)
{
    const ComplicationConfig config = settings.complicationConfig(ClimaFace::faceId(), displayId);
    return ComplicationConfig::resolveSlotComplication(
        QString::fromLatin1(slotId), defaultKind, ClimaFace::allowedKinds(), config.slotAssignments);
}

// The top line's width for its kind: the four short weather kinds take about a third of the row.
bool isShortWeatherKind(ComplicationType kind)
{
    using enum ComplicationType;
    return kind == weatherTemperature || kind == weatherWind || kind == weatherConditionText
        || kind == weatherConditionIcon;
}

} // namespace

// Starts on the present moment, so that a line built before the first update() computes its date
// text from a valid date.
ClimaState::ClimaState()
    : currentDate(kit::Clock::current().now())
{
}

QString ClimaFace::faceId()
{
    return QStringLiteral("pixel-weather");
}

const QList<ComplicationType> &ClimaFace::allowedKinds()
{
    using enum ComplicationType;
    // Built once, on the first call, and handed out by reference. complicationSlots() offers this
    // same list that resolveKind() checks against, so a kind added here becomes both selectable
    // and accepted.
    static const QList<ComplicationType> kinds { dateShort, dateCompact, dateFull, weekNumber, weekday,
        dateWeekdayDay, weatherSummary, weatherFull, weatherTemperatureCondition, weatherWind,
        weatherConditionText, moonPhase, sunriseSunset, sunrise, sunset, batteryLevel, batteryStatus,
        playingNow };
    return kinds;
}

ComplicationType ClimaFace::resolveTopKind(const UserSettings &settings, const std::optional<QString> &displayId)
{
    return resolveKind(settings, displayId, topSlotId, ComplicationType::weatherSummary);
}

ComplicationType ClimaFace::resolveBottomKind(const UserSettings &settings, const std::optional<QString> &displayId)
{
    return resolveKind(settings, displayId, bottomSlotId, ComplicationType::dateCompact);
}

// The tagline and badges are translated here, once, and keep that wording for the life of the
// face. The state is made here too, so m_state is never null for the views that share it.
ClimaFace::ClimaFace()
    : m_tagline(kit::tr("Live weather and time, side by side"))
    , m_badges { kit::tr("Live data"), kit::tr("Weather") }
    , m_state(std::make_shared<ClimaState>())
{
}

ClimaFace::ClimaFace(WeatherProvider &weather)
    : ClimaFace()
{
    // With the pointer set here, update() finds a provider in place and does not fall back to the
    // shared one.
    m_weather = &weather;
}

ClimaFace::~ClimaFace() = default;

QString ClimaFace::id() const
{
    return faceId();
}

QString ClimaFace::name() const
{
    return QStringLiteral("Clima");
}

FaceCategory ClimaFace::category() const
{
    return FaceCategory::data;
}

QString ClimaFace::tagline() const
{
    return m_tagline;
}

QStringList ClimaFace::galleryBadges() const
{
    return m_badges;
}

std::shared_ptr<kit::Layer> ClimaFace::makeLayer(QSizeF size)
{
    return makeClearFaceLayer(m_displayId, size);
}

// Each call makes a new view over the same m_state, so all views of one face show the same values.
// The display's environment values are set before the view is handed on.
std::unique_ptr<ClimaView> ClimaFace::buildView() const
{
    auto view = std::make_unique<ClimaView>(m_state, faceId(), m_displayId, ComplicationEditingState::shared());
    setComplicationSlotEnvironmentValues(*view, m_displayId);
    return view;
}

std::unique_ptr<kit::View> ClimaFace::makeView(QSizeF size)
{
    // Comes before update(), which reads the palette, the slot kinds and the seconds setting for
    // m_displayId.
    adoptRenderingDisplayId(m_displayId);
    // Brought to now before the view is built, so its digits start on the time instead of fading to it.
    update(kit::Clock::current().now());
    std::unique_ptr<ClimaView> view = buildView();
    view->setFrame(QRectF(QPointF(), size));
    // Laid out before the host takes it: a layout asked for by a view without a superview reaches no host.
    view->layoutSubtreeIfNeeded();
    return view;
}

void ClimaFace::update(const QDateTime &date)
{
    const QTime time = date.toLocalTime().time();
    UserSettings &settings = UserSettings::shared();
    // An empty context stack counts as not being a screen saver.
    const bool screenSaver = settings.renderContextState().screenSaverRenderingContextStack().top().value_or(false);
    const ThemePalette palette = settings.themePalette(m_displayId, date);
    const ComplicationType bottomKind = resolveBottomKind(settings, m_displayId);
    // With the kind none, ClimaView::updateLine() takes the top line away, unless this face is
    // being edited. The stored assignment is left alone and applies again once the screen saver
    // context is gone.
    const ComplicationType topKind = screenSaver ? ComplicationType::none : resolveTopKind(settings, m_displayId);

    const int hour = LayerFaceHelpers::displayedHour(time.hour());
    const QColor primary = LayerFaceHelpers::withAlpha(palette.textPrimary, 0.8);
    const QColor secondary = LayerFaceHelpers::withAlpha(palette.textPrimary, 0.55);
    const QColor dateColor = LayerFaceHelpers::withAlpha(palette.textPrimary, 0.8);
    const bool showsSeconds = settings.showsSecondsForFace(faceId(), m_displayId);
    // The screen saver never fetches: it may run for hours on a machine nobody watches.
    if (!screenSaver) {
        // The shared provider is fetched as late as this, and then kept for later ticks.
        if (!m_weather)
            m_weather = &WeatherProvider::shared();
        m_weather->refreshIfNeeded(false);
    }

    ClimaState &state = *m_state;
    // Storing the date notifies no one. A line takes up the new date only when a published value,
    // such as its resolved text, changes as well and marks the lines for the next layout pass.
    state.currentDate = date;
    publish(state.displayHour, hour);
    publish(state.minute, time.minute());
    publish(state.second, time.second());
    publish(state.showsSeconds, showsSeconds);
    publish(state.primaryColor, primary);
    publish(state.secondaryColor, secondary);
    publish(state.dateColor, dateColor);
    publish(state.textPrimary, palette.textPrimary);
    publish(state.isTransparent, palette.isTransparent);
    publish(state.topSummaryType, topKind);
    publish(state.bottomDateType, bottomKind);

    // Resolved from the same kinds and date as published above, so a line's kind and its texts
    // belong together when the layout pass reads them.
    const ComplicationValueText top = valueText(topKind, date);
    const ComplicationValueText bottom = valueText(bottomKind, date);
    publish(state.topResolvedPrimary, top.leading);
    publish(state.topResolvedSecondary, top.main);
    publish(state.bottomResolvedPrimary, bottom.leading);
    publish(state.bottomResolvedSecondary, bottom.main);
}

QImage ClimaFace::snapshotImage(qreal width, qreal height, qreal scale)
{
    // Writes into the shared state, so a live view of this face takes on the snapshot's values as
    // well, until the next update().
    update(faceRenderDate(kit::Clock::current().now()));
    std::unique_ptr<ClimaView> view = buildView();
    // Must be set before rendering: ClimaTimeDisplay::setFields() reads it to switch digits at
    // once, where a fade would be caught at its start.
    view->setEnvironmentValue<SnapshotModeKey>(true);
    return kit::renderViewImage(*view, scale, kit::ProposedSize(QSizeF(width, height)));
}

QList<ComplicationSlot> ClimaFace::complicationSlots(QSizeF size) const
{
    const qreal width = size.width();
    const qreal height = size.height();
    const UserSettings &settings = UserSettings::shared();
    const ClimaLayout layout(settings.showsSecondsForFace(faceId(), m_displayId), width, height);
    const kit::Font &font = layout.timeFont;
    const qreal p = font.pointSize();

    // The configured kind, even while a screen saver draws the face without its top line.
    const ComplicationType topKind = resolveTopKind(settings, m_displayId);
    const qreal topWidth = isShortWeatherKind(topKind) ? 0.35 * layout.summaryWidth : layout.summaryWidth;
    // The middle of the band between the two insets, as in ClimaView::layout(). A canvas 500
    // points high has insets of 30 and 50, which gives (30 + 450) / 2 = 240.
    const qreal centre = (layout.watchFrameTopInset + (height - layout.watchFrameBottomInset)) / 2;
    const qreal half = (std::ceil(font.ascender() - font.descender()) + 0.2 * p) / 2;
    const qreal topY = centre - half - std::abs(layout.weatherTimeGap) - layout.summaryLineHeight;
    const qreal bottomY = centre + half + std::abs(layout.dateTimeGap);
    const qreal x = (width - layout.timeWidth) / 2;
    // The line's box grown by 6 points on every side, in fractions of the canvas.
    const auto frame = [&](qreal y, qreal lineWidth) {
        // Written as a negated comparison so that NaN is refused along with zero and negative
        // sizes; the divisions below need a positive canvas.
        if (!(width > 0) || !(height > 0))
            return QRectF();
        return QRectF((x - 6) / width, (y - 6) / height, (lineWidth + 12) / width,
            (layout.summaryLineHeight + 12) / height)
            .normalized();
    };

    ComplicationSlot top;
    top.id = QString::fromLatin1(topSlotId);
    top.displayName = kit::tr("Weather Summary");
    top.normalizedFrame = frame(topY, topWidth);
    top.supportedFamilies = { ComplicationFamily::smallText, ComplicationFamily::largeText,
        ComplicationFamily::iconWithText };
    top.defaultComplication = ComplicationType::weatherSummary;
    top.suggestedComplications = allowedKinds();
    top.availableComplications = allowedKinds();
    top.renderedInline = true;
    top.highlightRendering = ComplicationHighlightRendering::selfRendered;

    // A copy of the top slot, so the kinds on offer, the inline rendering and the highlight rule
    // are shared; whatever differs has to be set again below.
    ComplicationSlot bottom = top;
    bottom.id = QString::fromLatin1(bottomSlotId);
    bottom.displayName = kit::tr("Date");
    bottom.normalizedFrame = frame(bottomY, layout.summaryWidth);
    bottom.supportedFamilies = { ComplicationFamily::mediumText, ComplicationFamily::smallText,
        ComplicationFamily::largeText, ComplicationFamily::iconWithText };
    bottom.defaultComplication = ComplicationType::dateCompact;
    return { top, bottom };
}
