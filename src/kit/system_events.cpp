/*
 * Turns clock sets and local midnights into notifications. The clock-set signal and the midnight
 * timer both end in checkDay(), which compares the local date with the one last seen, arms the
 * next timer and posts only on a difference.
 */
#include "kit/system_events.h"

#include "kit/clock.h"
#include "kit/notification_center.h"
#include "kit/timer.h"

#include <QTimeZone>

namespace kit {

namespace {

// How late the midnight notice may come; nothing hangs on the exact instant.
constexpr double midnightTolerance = 1.0;

} // namespace

ClockSetSource::~ClockSetSource() = default;

SystemEvents::SystemEvents(std::unique_ptr<ClockSetSource> clockSet, NotificationCenter *center)
    : m_center(center ? *center : NotificationCenter::defaultCenter())
    , m_clockSet(std::move(clockSet))
    , m_day(Clock::current().now().toLocalTime().date())
{
    if (m_clockSet)
        QObject::connect(m_clockSet.get(), &ClockSetSource::clockSet, m_clockSet.get(), [this] { clockWasSet(); });
    armMidnightTimer();
}

SystemEvents::~SystemEvents() = default;

void SystemEvents::clockWasSet()
{
    m_center.post(clockDidChangeNotification);
    checkDay();
}

void SystemEvents::armMidnightTimer()
{
    const QDateTime now = Clock::current().now();
    // startOfDay() gives the first instant that exists on the date, so a daylight-saving jump over
    // 00:00 still yields a valid time.
    const QDateTime midnight = now.toLocalTime().date().addDays(1).startOfDay(QTimeZone::systemTimeZone());
    m_midnightTimer = Timer::scheduledTimer(midnight, 0, false, midnightTolerance, [this] { checkDay(); });
}

void SystemEvents::checkDay()
{
    // A timer that fires before midnight finds the same date, posts nothing and is armed again.
    const QDate today = Clock::current().now().toLocalTime().date();
    const bool changed = today != m_day;
    m_day = today;
    // Re-armed from the present, whatever moved the clock.
    armMidnightTimer();
    if (changed)
        m_center.post(dayChangedNotification);
}

} // namespace kit
