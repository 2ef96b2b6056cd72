/*
 * Turns a date and the user's settings into the values the face shows and publishes those that
 * differ from the last ones. update() first computes a complete snapshot, then compares it field
 * by field, and asks for a quote only when the local day has moved on. start() and the day-change
 * notice lead to the same applyQuote(), so repeated requests for one day end there without a
 * redraw. The font search is separate: the view's layout drives it, and its result is kept until
 * the box changes.
 */
#include "faces/adage/adage_state.h"

#include "faces/core/layer_face_helpers.h"
#include "faces/core/system_serif_font_provider.h"
#include "kit/accessibility_settings.h"
#include "kit/clock.h"
#include "kit/main_queue.h"
#include "kit/system_events.h"
#include "kit/text/attributed_string.h"
#include "kit/text/text_line.h"
#include "settings/clock_text.h"
#include "settings/theme_palette.h"
#include "settings/user_settings.h"

#include <algorithm>

namespace AdageStateTransitionCoordinator {

StateSnapshot makeSnapshot(const QDateTime &date, const std::optional<QString> &displayId, const QString &faceId)
{
    const QDateTime local = date.toLocalTime();
    const QTime time = local.time();
    const UserSettings &settings = UserSettings::shared();
    const bool showsSeconds = settings.showsSecondsForFace(faceId, displayId);
    const ThemePalette palette = settings.themePalette(displayId, date);
    const bool twentyFour = uses24HourClock();

    StateSnapshot snapshot;
    snapshot.displayHour = LayerFaceHelpers::displayedHour(time.hour());
    snapshot.minute = time.minute();
    // With seconds shown, second 30 gives a visible colon and second 31 a dimmed one; without them
    // the colon stays visible.
    snapshot.colonVisible = !showsSeconds || time.second() % 2 == 0;
    // Decided on the 24-hour value, not on displayHour: 0:30 is AM and 12:00 is PM.
    if (!twentyFour)
        snapshot.period = time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
    snapshot.primaryColor = LayerFaceHelpers::withAlpha(palette.textPrimary, 0.8);
    snapshot.secondaryColor = LayerFaceHelpers::withAlpha(palette.textPrimary, 0.8);
    snapshot.dividerColor = LayerFaceHelpers::withAlpha(palette.textPrimary, 0.18);
    snapshot.authorColor = LayerFaceHelpers::withAlpha(palette.textPrimary, 0.8);
    snapshot.isTransparent = palette.isTransparent;
    // Counted from 1 January of year 1 (proleptic Gregorian), the first day of the era.
    static const qint64 firstDayOfEra = QDate(1, 1, 1).toJulianDay();
    // Taken from the local date, so it steps at local midnight. 1 January 2024 gives 738886; an
    // invalid date gives 0, a number no day of the era has.
    snapshot.dayOfEra = local.date().isValid() ? int(local.date().toJulianDay() - firstDayOfEra + 1) : 0;
    return snapshot;
}

} // namespace AdageStateTransitionCoordinator

namespace {

template <typename T> void publishIfChanged(kit::Published<T> &field, const T &value)
{
    if (!(field.get() == value))
        field.set(value);
}

// Also the size of the font made in the constructor; it has to match the initial m_cachedTimeSize,
// so that size and font agree before the first layout.
constexpr qreal minimumTimeSize = 16;

} // namespace

AdageState::AdageState()
    : m_currentDate(kit::Clock::current().now())
    , m_cachedTimeFont(SystemSerifFontProvider::serifFontOrSystem(minimumTimeSize, kit::FontWeight::light))
{
}

AdageState::~AdageState() = default;

void AdageState::update(const QDateTime &date, const std::optional<QString> &displayId, const QString &faceId)
{
    m_currentDate = date;
    const AdageStateTransitionCoordinator::StateSnapshot snapshot
        = AdageStateTransitionCoordinator::makeSnapshot(date, displayId, faceId);
    publishIfChanged(displayHour, snapshot.displayHour);
    publishIfChanged(minute, snapshot.minute);
    publishIfChanged(colonVisible, snapshot.colonVisible);
    publishIfChanged(period, snapshot.period);
    publishIfChanged(primaryColor, snapshot.primaryColor);
    publishIfChanged(secondaryColor, snapshot.secondaryColor);
    publishIfChanged(dividerColor, snapshot.dividerColor);
    publishIfChanged(authorColor, snapshot.authorColor);
    publishIfChanged(isTransparent, snapshot.isTransparent);
    // An empty m_lastDayOfEra differs from every number, so the first update always asks for a
    // quote.
    if (m_lastDayOfEra != snapshot.dayOfEra) {
        m_lastDayOfEra = snapshot.dayOfEra;
        applyQuote(QuoteProvider::shared().quoteOfTheDay(date));
    }
}

void AdageState::start()
{
    applyQuote(QuoteProvider::shared().quoteOfTheDay(m_currentDate));
    if (m_dayChangeObserver)
        return;
    // Weak, because the state itself holds the observer and a strong capture would keep the state
    // alive through it. It needs a state owned by a shared_ptr; otherwise the notice would find
    // nothing to lock.
    const std::weak_ptr<AdageState> weak = weak_from_this();
    m_dayChangeObserver = kit::NotificationCenter::defaultCenter().addObserver(
        kit::SystemEvents::dayChangedNotification, nullptr, [weak](const kit::Notification &) {
            // After the posting code returned, and only while the state exists.
            kit::MainQueue::async([weak] {
                if (const std::shared_ptr<AdageState> state = weak.lock())
                    state->handleDayChange();
            });
        });
}

// A turn already queued by the notice still runs, since it checks only that the state exists.
void AdageState::stopObservingDayChanges()
{
    m_dayChangeObserver.reset();
}

// Asks for the date of the last update, not the clock's. If the notice comes before the new day's
// first tick, the old day's quote returns and nothing changes; update() then brings the new one.
void AdageState::handleDayChange()
{
    applyQuote(QuoteProvider::shared().quoteOfTheDay(m_currentDate));
}

void AdageState::applyQuote(const Quote &newQuote)
{
    if (quote.get() == newQuote)
        return;
    // Set before the quote is published, because the view reads it from within its quote handler.
    m_animatesQuoteChange = !kit::AccessibilitySettings::reduceMotion();
    quote.set(newQuote);
}

void AdageState::updateLayout(qreal width, qreal height)
{
    // The remembered box starts at 0 × 0, so a first layout without area runs no search and keeps
    // the initial font.
    if (width == m_lastLayoutWidth && height == m_lastLayoutHeight)
        return;
    m_lastLayoutWidth = width;
    m_lastLayoutHeight = height;
    m_cachedTimeSize = timeFontSize(width, height);
    m_cachedTimeFont = SystemSerifFontProvider::serifFontOrSystem(m_cachedTimeSize, kit::FontWeight::light);
    ++m_timeFontSearchCount;
}

QSizeF AdageState::textSize(const QString &text, const kit::Font &font)
{
    const kit::TextLine line(kit::AttributedString(text, kit::TextAttributes(font)));
    return QSizeF(line.advanceWidth(), line.ascent() + line.descent() + line.leading());
}

// Relies on text growing with its font size. For a box of 880 × 220 the search runs from 16 to
// 308, tries 162 first and ends within about 0.02 points. low only moves to sizes that fit, so
// returning it gives a fitting size, except that the floor of 16 is returned even when it does not
// fit.
qreal AdageState::fittingFontSize(
    const QString &text, const std::function<kit::Font(qreal)> &fontAtSize, qreal width, qreal height)
{
    qreal low = minimumTimeSize;
    qreal high = std::max(minimumTimeSize, std::min(height * 1.4, width));
    for (int step = 0; step < 14; ++step) {
        const qreal mid = (low + high) / 2;
        const QSizeF size = textSize(text, fontAtSize(mid));
        if (size.width() <= width && size.height() <= height)
            low = mid;
        else
            high = mid;
    }
    return low;
}

qreal AdageState::timeFontSize(qreal width, qreal height)
{
    return fittingFontSize(QStringLiteral("00:00"),
        [](qreal size) { return kit::Font::systemFont(size, kit::FontWeight::light); }, width, height);
}
