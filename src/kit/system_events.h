#pragma once

#include <QDate>
#include <QLatin1String>
#include <QObject>

#include <memory>

namespace kit {

class NotificationCenter;
class Timer;

// Where the system tells that its wall clock was set (a jump, not the clock's own running). Chosen at
// start-up: the timerfd source in the app, FakeClockSetSource in tests.
class ClockSetSource : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~ClockSetSource() override;

signals:
    void clockSet();
};

// A source that says what a test tells it.
class FakeClockSetSource final : public ClockSetSource
{
    Q_OBJECT

public:
    using ClockSetSource::ClockSetSource;
    void setClock() { emit clockSet(); }
};

// Posts the system's time events on a notification centre (no object, no user info):
//  - clockDidChangeNotification when the wall clock was set;
//  - dayChangedNotification when the local calendar day changed: at local midnight (a one-shot timer on
//    Clock::current(), daylight-saving aware, re-armed for the next midnight), and after a clock set or
//    any re-check that finds another date.
// Between two events nothing runs. Owns its source; main thread only.
class SystemEvents
{
public:
    static constexpr QLatin1String clockDidChangeNotification { "NSSystemClockDidChangeNotification" };
    static constexpr QLatin1String dayChangedNotification { "NSCalendarDayChangedNotification" };

    // `center`: by default NotificationCenter::defaultCenter(). A null source gives no clock-set event.
    explicit SystemEvents(std::unique_ptr<ClockSetSource> clockSet, NotificationCenter *center = nullptr);
    ~SystemEvents();
    SystemEvents(const SystemEvents &) = delete;
    SystemEvents &operator=(const SystemEvents &) = delete;

    // The source for this system: a timerfd that the kernel cancels when the clock is set.
    static std::unique_ptr<ClockSetSource> makeClockSetSource();

private:
    void clockWasSet();
    void armMidnightTimer();
    void checkDay();

    NotificationCenter &m_center;
    std::unique_ptr<ClockSetSource> m_clockSet;
    std::unique_ptr<Timer> m_midnightTimer;
    QDate m_day;
};

} // namespace kit
