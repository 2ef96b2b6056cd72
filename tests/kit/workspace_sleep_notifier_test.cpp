// Sleep sources become workspace notifications: system sleep and wake, the displays asleep while any
// source says so, repeats posting nothing.
#include "kit/notification_center.h"
#include "kit/workspace_notifications.h"
#include "kit/workspace_sleep_notifier.h"

#include <gtest/gtest.h>

namespace {

class WorkspaceSleepNotifierTest : public testing::Test
{
protected:
    WorkspaceSleepNotifierTest()
    {
        auto system = std::make_unique<kit::FakeSleepEventSource>();
        auto screenSaver = std::make_unique<kit::FakeSleepEventSource>();
        auto desktop = std::make_unique<kit::FakeSleepEventSource>();
        // The raw pointers are taken before the sources move into the notifier, which owns them
        // from then on. The tests drive the sources through these pointers, so they are valid only
        // as long as the notifier lives.
        this->system = system.get();
        this->screenSaver = screenSaver.get();
        this->desktop = desktop.get();
        std::vector<std::unique_ptr<kit::SleepEventSource>> displays;
        displays.push_back(std::move(screenSaver));
        displays.push_back(nullptr); // a platform without that source
        displays.push_back(std::move(desktop));
        notifier = std::make_unique<kit::WorkspaceSleepNotifier>(std::move(system), std::move(displays), &center);
    }

    kit::NotificationCenter center;
    QStringList posted;
    // Records the name of each notification in the order posted. Declared after `center` and
    // `posted`, so the token is destroyed before both.
    kit::NotificationCenter::Token token
        = center.addObserver({}, nullptr, [this](const kit::Notification &n) { posted.append(n.name); });
    kit::FakeSleepEventSource *system = nullptr;
    kit::FakeSleepEventSource *screenSaver = nullptr;
    kit::FakeSleepEventSource *desktop = nullptr;
    // Declared last, so it is destroyed first, while the center it was given still exists.
    std::unique_ptr<kit::WorkspaceSleepNotifier> notifier;
};

TEST_F(WorkspaceSleepNotifierTest, TheSystemSleepsAndWakes)
{
    system->setAsleep(false);
    EXPECT_TRUE(posted.isEmpty()) << "awake already";
    system->setAsleep(true);
    // The repeat posts nothing: four calls in this test give just two notifications.
    system->setAsleep(true);
    EXPECT_TRUE(notifier->isSystemAsleep());
    system->setAsleep(false);
    EXPECT_EQ(posted, QStringList({ kit::WorkspaceNotifications::willSleep, kit::WorkspaceNotifications::didWake }));
}

TEST_F(WorkspaceSleepNotifierTest, TheDisplaysSleepWhileAnySourceSaysSo)
{
    screenSaver->setAsleep(true);
    desktop->setAsleep(true);
    // The desktop source still says asleep, so the displays stay asleep and no wake is posted yet.
    screenSaver->setAsleep(false);
    EXPECT_TRUE(notifier->areDisplaysAsleep());
    desktop->setAsleep(false);
    // Of the five calls only the first to sleep and the last to wake change the combined state;
    // this repeat adds nothing.
    desktop->setAsleep(false);
    EXPECT_FALSE(notifier->areDisplaysAsleep());
    EXPECT_EQ(posted,
        QStringList({ kit::WorkspaceNotifications::screensDidSleep, kit::WorkspaceNotifications::screensDidWake }));
}

} // namespace
