#pragma once

#include "faces/adage/quote_provider.h"
#include "kit/notification_center.h"
#include "kit/published.h"
#include "kit/text/font.h"

#include <QColor>
#include <QDateTime>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// One update's values of the Adage face, computed from the date and the settings store.
namespace AdageStateTransitionCoordinator {

struct StateSnapshot
{
    int displayHour = 0; // 0…23 in 24-hour mode, else 1…12
    int minute = 0;
    bool colonVisible = true; // false on odd seconds while seconds are shown
    std::optional<QString> period; // "AM" or "PM" (never localized); none in 24-hour mode
    QColor primaryColor;
    QColor secondaryColor;
    QColor dividerColor;
    QColor authorColor;
    bool isTransparent = false;
    int dayOfEra = 0; // the local date's day within the era, 1 for 1 January of year 1

    friend bool operator==(const StateSnapshot &, const StateSnapshot &) = default;
};

// The snapshot of `date` (local time) for `faceId` on `displayId`.
StateSnapshot makeSnapshot(const QDateTime &date, const std::optional<QString> &displayId, const QString &faceId);

} // namespace AdageStateTransitionCoordinator

// What the Adage face shows, filled by AdageFace::update on every tick and read by AdageView. Every
// published field is set only when its value differs, so a tick that changes nothing notifies no one
// and nothing redraws.
//
// The quote is the quote provider's pick for the day: asked for once per day of the era by update(),
// again by start() and by the calendar-day-changed notice (kit::SystemEvents), which the state observes
// between start() and stopObservingDayChanges(); the provider answers a day it served with the same pick.
//
// Main thread only. An identity shared by the face and its view.
class AdageState : public std::enable_shared_from_this<AdageState>
{
public:
    AdageState();
    ~AdageState();
    AdageState(const AdageState &) = delete;
    AdageState &operator=(const AdageState &) = delete;

    kit::Published<int> displayHour { 0 };
    kit::Published<int> minute { 0 };
    kit::Published<bool> colonVisible { true };
    kit::Published<std::optional<QString>> period;
    kit::Published<QColor> primaryColor { QColor(Qt::white) };
    kit::Published<QColor> secondaryColor { QColor(Qt::white) };
    kit::Published<QColor> dividerColor { QColor(Qt::white) };
    kit::Published<QColor> authorColor { QColor(Qt::white) };
    kit::Published<bool> isTransparent { false };
    kit::Published<std::optional<Quote>> quote;

    // Whether the latest change of `quote` is to be shown with its transition (false under Reduce
    // Motion); read by the view while the change is published.
    bool animatesQuoteChange() const { return m_animatesQuoteChange; }

    // The date of the last update (the time of creation before the first).
    QDateTime currentDate() const { return m_currentDate; }
    std::optional<int> lastDayOfEra() const { return m_lastDayOfEra; }

    // Brings the state to `date`: the snapshot's values, each published only when changed, then the
    // day's quote when the day of the era differs from the last update's.
    void update(const QDateTime &date, const std::optional<QString> &displayId, const QString &faceId);

    // Applies the quote of currentDate() and observes the calendar-day-changed notice on the default
    // notification centre (once: a second start keeps the observer).
    void start();
    void stopObservingDayChanges();
    bool isObservingDayChanges() const { return m_dayChangeObserver.has_value(); }
    // The quote of currentDate(), asked again (the notice's work, run on a later main-queue turn).
    void handleDayChange();

    // Shows `quote`: nothing when it is the one shown; else published, animated unless Reduce Motion is on.
    void applyQuote(const Quote &quote);

    // Keeps the time size and font for a layout box of `width` × `height` points: searched again only
    // when the box changed.
    void updateLayout(qreal width, qreal height);
    qreal cachedTimeSize() const { return m_cachedTimeSize; }
    // The light serif of cachedTimeSize() (the light system font without the serif design).
    kit::Font cachedTimeFont() const { return m_cachedTimeFont; }
    // How many searches updateLayout() ran.
    int timeFontSearchCount() const { return m_timeFontSearchCount; }

    // The largest size, by a bisection of 14 steps between 16 and max(16, min(height × 1.4, width)), at
    // which "00:00" in the light system font fits `width` × `height`; 16 at the least.
    static qreal timeFontSize(qreal width, qreal height);
    // The same bisection for `text` in the fonts `fontAtSize` gives.
    static qreal fittingFontSize(
        const QString &text, const std::function<kit::Font(qreal)> &fontAtSize, qreal width, qreal height);
    // The size of `text` set on one line in `font`: its advance width and its line height (ascent,
    // descent and leading), as the platform measures a string.
    static QSizeF textSize(const QString &text, const kit::Font &font);

private:
    QDateTime m_currentDate;
    std::optional<int> m_lastDayOfEra;
    bool m_animatesQuoteChange = false;
    qreal m_cachedTimeSize = 16;
    kit::Font m_cachedTimeFont;
    qreal m_lastLayoutWidth = 0;
    qreal m_lastLayoutHeight = 0;
    int m_timeFontSearchCount = 0;
    std::optional<kit::NotificationCenter::Token> m_dayChangeObserver;
};

