#pragma once

#include "kit/sleep_event_source.h"

#include <memory>
#include <vector>

namespace kit {

class NotificationCenter;

// Turns the sleep sources into the workspace notifications (WorkspaceNotifications): the system's sleep
// into willSleep and didWake, the displays' into screensDidSleep and screensDidWake. The displays sleep
// while any display source says so. Only changes are posted: a repeated state posts nothing.
// Owns its sources; main thread only.
class WorkspaceSleepNotifier
{
public:
    // `center`: by default NotificationCenter::workspace(). Null sources are skipped.
    WorkspaceSleepNotifier(std::unique_ptr<SleepEventSource> systemSleep,
        std::vector<std::unique_ptr<SleepEventSource>> displaySleep, NotificationCenter *center = nullptr);
    ~WorkspaceSleepNotifier();
    WorkspaceSleepNotifier(const WorkspaceSleepNotifier &) = delete;
    WorkspaceSleepNotifier &operator=(const WorkspaceSleepNotifier &) = delete;

    bool isSystemAsleep() const { return m_systemAsleep; }
    bool areDisplaysAsleep() const;

private:
    void displaySleepChanged(std::size_t index, bool asleep);

    NotificationCenter &m_center;
    std::unique_ptr<SleepEventSource> m_systemSleep;
    std::vector<std::unique_ptr<SleepEventSource>> m_displaySleep;
    std::vector<bool> m_displayAsleep;
    bool m_systemAsleep = false;
};

} // namespace kit
