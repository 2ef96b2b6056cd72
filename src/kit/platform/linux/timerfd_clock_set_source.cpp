// The clock-set source of Linux: a timerfd on the real-time clock armed at the end of time with
// TFD_TIMER_CANCEL_ON_SET. It never expires; the kernel cancels it, making it readable, exactly when the
// clock is set, so the process sleeps until then.
#include "kit/system_events.h"

#include "kit/log.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <limits>
#include <sys/timerfd.h>
#include <unistd.h>

namespace kit {

namespace {

class TimerfdClockSetSource final : public ClockSetSource
{
public:
    TimerfdClockSetSource()
    {
        m_fd = ::timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
        if (m_fd < 0 || !arm()) {
            qCWarning(Log::category("SystemEvents")) << "no clock-set events:" << strerror(errno);
            return;
        }
        m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, [this] { readCancellation(); });
    }

    ~TimerfdClockSetSource() override
    {
        delete m_notifier;
        if (m_fd >= 0)
            ::close(m_fd);
    }

private:
    bool arm()
    {
        itimerspec spec {};
        spec.it_value.tv_sec = std::numeric_limits<time_t>::max();
        return ::timerfd_settime(m_fd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &spec, nullptr) == 0;
    }

    void readCancellation()
    {
        quint64 expirations = 0;
        const ssize_t result = ::read(m_fd, &expirations, sizeof expirations);
        const bool wasSet = result < 0 && errno == ECANCELED;
        // A cancelled timer stays readable until armed again.
        arm();
        if (wasSet)
            emit clockSet();
    }

    int m_fd = -1;
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace

std::unique_ptr<ClockSetSource> SystemEvents::makeClockSetSource()
{
    return std::make_unique<TimerfdClockSetSource>();
}

} // namespace kit
