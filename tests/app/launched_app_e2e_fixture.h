#pragma once

// The application launched on a real display (scripts/e2e-session) over two monitors with the test face,
// its desktop windows settled after the launch's reconciliations.
#include "support/display_probe.h"

#include "kit/notification_center.h"
#include "kit/platform/platform_backends.h"
#include "kit/views/screens.h"
#include "launched_app.h"
#include "services/app_notifications.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

inline int viewableDesktopWindows()
{
    int count = 0;
    for (const WId window : e2e::desktopWindows())
        count += e2e::isViewable(window) ? 1 : 0;
    return count;
}

class LaunchedAppE2E : public testing::Test
{
protected:
    LaunchedAppE2E() = default;
    explicit LaunchedAppE2E(TestFaceOptions face)
        : app(std::move(face))
    {
    }

    void SetUp() override
    {
        ASSERT_TRUE(e2e::onRealDisplay()) << "needs TOVIRA_TEST_USE_DISPLAY=1";
        ASSERT_TRUE(monitors.isReady());
        ASSERT_TRUE(e2e::waitUntil([&] { return screens.screens().size() == 2; }));
        DisplayDescriptor::setScreenSource([this] { return screens.screens(); });
        // As the app's main wires it.
        QObject::connect(&screens, &kit::Screens::screensChanged, [] {
            kit::NotificationCenter::defaultCenter().post(AppNotifications::screenParametersDidChange);
        });

        app.launch();
        ASSERT_TRUE(e2e::waitUntil([] { return viewableDesktopWindows() == 2; }));
        // The reconciliations shortly after the launch end within 2.4 s.
        e2e::waitUntil([] { return false; }, 3000);
    }

    void TearDown() override
    {
        app.terminate();
        DisplayDescriptor::setScreenSource({});
    }

    // Runs `change`, then waits for the faces to be made again: the seconds from the end of the change to
    // the first new face, or none when no face was made within 5 s.
    std::optional<double> secondsToRebuild(const std::function<void()> &change)
    {
        const int before = log->instances;
        change();
        QElapsedTimer elapsed;
        elapsed.start();
        if (!e2e::waitUntil([&] { return log->instances != before; }, 5000))
            return std::nullopt;
        return double(elapsed.elapsed()) / 1000.0;
    }

    // No face is made over the next `ms` milliseconds.
    bool staysBuilt(int ms)
    {
        const int instances = log->instances;
        e2e::waitUntil([] { return false; }, ms);
        return log->instances == instances;
    }

    e2e::TwoMonitors monitors;
    kit::Screens screens { kit::PlatformBackends::screens() };
    LaunchedApp app;
    UserSettings &settings = app.settings;
    const std::shared_ptr<TestFaceLog> &log = app.log;
    std::unique_ptr<AppDelegate> &delegate = app.delegate;
};
