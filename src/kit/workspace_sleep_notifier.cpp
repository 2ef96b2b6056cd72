/*
 * Reduces sleep reports to real changes before posting them. The system source is compared with
 * one flag; each display source has its own slot, and the displays count as asleep while any slot
 * is true.
 */
#include "kit/workspace_sleep_notifier.h"

#include "kit/notification_center.h"
#include "kit/workspace_notifications.h"

#include <algorithm>

namespace kit {

// m_displayAsleep takes its size from the member, not the parameter, which has been moved from by
// then; so m_displaySleep must stay declared before it.
WorkspaceSleepNotifier::WorkspaceSleepNotifier(std::unique_ptr<SleepEventSource> systemSleep,
    std::vector<std::unique_ptr<SleepEventSource>> displaySleep, NotificationCenter *center)
    : m_center(center ? *center : NotificationCenter::workspace())
    , m_systemSleep(std::move(systemSleep))
    , m_displaySleep(std::move(displaySleep))
    , m_displayAsleep(m_displaySleep.size(), false)
{
    if (m_systemSleep) {
        QObject::connect(m_systemSleep.get(), &SleepEventSource::sleepChanged, m_systemSleep.get(), [this](bool asleep) {
            if (asleep == m_systemAsleep)
                return;
            // Stored before posting, so an observer that asks isSystemAsleep() gets the new state.
            m_systemAsleep = asleep;
            m_center.post(asleep ? WorkspaceNotifications::willSleep : WorkspaceNotifications::didWake);
        });
    }
    for (std::size_t index = 0; index < m_displaySleep.size(); ++index) {
        SleepEventSource *source = m_displaySleep[index].get();
        // A skipped source keeps its slot, which stays false, so the indexes still match.
        if (!source)
            continue;
        QObject::connect(source, &SleepEventSource::sleepChanged, source,
            [this, index](bool asleep) { displaySleepChanged(index, asleep); });
    }
}

WorkspaceSleepNotifier::~WorkspaceSleepNotifier() = default;

bool WorkspaceSleepNotifier::areDisplaysAsleep() const
{
    return std::find(m_displayAsleep.begin(), m_displayAsleep.end(), true) != m_displayAsleep.end();
}

void WorkspaceSleepNotifier::displaySleepChanged(std::size_t index, bool asleep)
{
    // With two sources, the first to sleep posts screensDidSleep and the last to wake posts
    // screensDidWake.
    const bool before = areDisplaysAsleep();
    m_displayAsleep[index] = asleep;
    const bool after = areDisplaysAsleep();
    if (before != after)
        m_center.post(after ? WorkspaceNotifications::screensDidSleep : WorkspaceNotifications::screensDidWake);
}

} // namespace kit
