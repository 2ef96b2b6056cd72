// The application delegate's launch, reopen and termination.
#include "app/app_delegate.h"
#include "services/app_activation.h"

#include "app/tovira_app.h"
#include "app_delegate_fixture.h"
#include "kit/widgets/color_panel.h"
#include "services/app_notifications.h"
#include "services/update_controller.h"

#include <gtest/gtest.h>

namespace {

// Checks what the delegate sets up at launch, how it answers later changes and what it stops at
// termination. Most tests prepare the shared fake defaults, settings or screens, call launch(),
// and then read the result from the delegate or from a shared service. The order matters: stored
// flags must be in place before launch(), which reads them. Effects that the delegate puts off,
// such as the activation policy or the main window, appear after the test clock moves, while
// screen changes are recorded as the notification is posted.
TEST_F(AppDelegateTest, LaunchStartsTheDesktopWindowsWhenTheRegistryHoldsTheFace)
{
    AppDelegate &app = launch(registry);
    EXPECT_EQ(AppDelegate::shared(), &app);
    EXPECT_EQ(app.wallpaperController().displayStates().size(), 2u);
    EXPECT_EQ(app.wallpaperController().currentFaceId(), QStringLiteral("test-face"));
}

TEST_F(AppDelegateTest, WithoutTheSelectedFaceNoWindowOpens)
{
    const FaceRegistry empty(QList<FaceRegistry::Entry> {});
    // Not a first run, which would ask for the main window.
    defaults.set(QStringLiteral("tovira_onboarding_completed"), true);
    AppDelegate &app = launch(empty);
    EXPECT_TRUE(app.wallpaperController().displayStates().empty());
    EXPECT_FALSE(app.wallpaperController().currentFaceId());
    EXPECT_EQ(app.wallpaperController().timer(), nullptr);
    // The completed flag above matters here too: a first run would queue an open of the main
    // window.
    EXPECT_EQ(clock.pendingCount(), 0) << "nothing waits at all";
}

// Each test runs in a process of its own, so the shared controller starts unstarted in both.
TEST_F(AppDelegateTest, ALaunchStartsTheUpdater)
{
    launch(registry);
    EXPECT_TRUE(UpdateController::shared().isStarted());
}

TEST_F(AppDelegateTest, ADemoLaunchStartsNoUpdater)
{
    launch(registry, { QStringLiteral("tovira"), QStringLiteral("--demo") });
    EXPECT_FALSE(UpdateController::shared().isStarted());
}

TEST_F(AppDelegateTest, LaunchMigratesTheLaunchFlags)
{
    // The flag under its older prefix marks a user who has launched before, so the migration also
    // stores onboarding as completed and no first-run window is due.
    defaults.set(QStringLiteral("brivel_has_launched_before"), true);
    launch(registry);
    EXPECT_TRUE(defaults.boolValue(QStringLiteral("tovira_has_launched_before")));
    EXPECT_TRUE(defaults.boolValue(QStringLiteral("tovira_onboarding_completed")));
    // Compared as an optional: the key must be stored as false, and a missing one fails.
    EXPECT_EQ(defaults.optionalBool(QStringLiteral("tovira_onboarding_dismissed")), false);
}

TEST_F(AppDelegateTest, TheActivationPolicyFollowsTheDockIconSetting)
{
    launch(registry);
    EXPECT_EQ(AppActivation::policy(), AppActivation::Policy::regular);
    settings.setShowsDockIcon(false);
    EXPECT_EQ(AppActivation::policy(), AppActivation::Policy::regular)
        << "applied after the change";
    clock.drain();
    EXPECT_EQ(AppActivation::policy(), AppActivation::Policy::accessory);
    // A second change shows that the setting is still observed after the first one was handled.
    settings.setShowsDockIcon(true);
    clock.drain();
    EXPECT_EQ(AppActivation::policy(), AppActivation::Policy::regular) << "tracked again";
}

TEST_F(AppDelegateTest, EveryScreenChangeSyncsTheDisplayRecordsOnce)
{
    launch(registry);
    const qsizetype events = diagnostics.events().size();
    // The screen source reads this list when asked, so the display has to be added before the
    // notification is posted.
    screens.append(screen(13, "DP-2", QRectF(3200, 0, 800, 600), 1.0));
    kit::NotificationCenter::defaultCenter().post(AppNotifications::screenParametersDidChange);
    EXPECT_EQ(diagnostics.events().size(), events + 1);
    EXPECT_TRUE(settings.displaySettingsById().contains(idOf(2))) << "the new display has a record";
    // Nothing changed this time, yet one more event is recorded: the count follows the
    // notifications, not the differences between screens.
    kit::NotificationCenter::defaultCenter().post(AppNotifications::screenParametersDidChange);
    EXPECT_EQ(diagnostics.events().size(), events + 2);
}

TEST_F(AppDelegateTest, TerminationClosesTheWindowsAndWritesNothing)
{
    AppDelegate &app = launch(registry);
    // Lets the work that follows a launch finish, so that its writes are part of the snapshot and
    // are not blamed on the termination.
    clock.advance(2.0);
    const QVariantMap before = defaults.dictionaryRepresentation();
    const qsizetype events = diagnostics.events().size();
    app.applicationWillTerminate();
    EXPECT_TRUE(app.wallpaperController().displayStates().empty());
    EXPECT_EQ(app.wallpaperController().timer(), nullptr);
    // Gives a write left pending by the termination time to show.
    clock.advance(3.0);
    EXPECT_EQ(defaults.dictionaryRepresentation(), before);
    // The delegate no longer records screen changes (the controller still reconciles the stored
    // records with the screens, later and without windows).
    kit::NotificationCenter::defaultCenter().post(AppNotifications::screenParametersDidChange);
    EXPECT_EQ(diagnostics.events().size(), events) << "the subscriptions ended";
}

TEST_F(AppDelegateTest, OnlyAFirstRunOpensTheMainWindowAReopenAlwaysDoes)
{
    struct Case
    {
        const char *name;
        std::optional<bool> completed;
        std::optional<bool> dismissed;
        bool opens;
    };
    const Case cases[] = {
        { "first run", std::nullopt, std::nullopt, true },
        { "onboarding completed", true, std::nullopt, false },
        { "onboarding dismissed", false, true, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one set of defaults, so both flags are removed first; an empty optional
        // then really means an absent key. In the last case completed is stored as false, and the
        // dismissal alone keeps the window shut.
        defaults.remove(QStringLiteral("tovira_onboarding_completed"));
        defaults.remove(QStringLiteral("tovira_onboarding_dismissed"));
        if (c.completed)
            defaults.set(QStringLiteral("tovira_onboarding_completed"), *c.completed);
        if (c.dismissed)
            defaults.set(QStringLiteral("tovira_onboarding_dismissed"), *c.dismissed);
        AppDelegate &app = launch(registry);
        clock.advance(1.0);
        EXPECT_EQ(app.appWindow() != nullptr, c.opens);

        // A second launch asks the running one to reopen.
        app.applicationShouldHandleReopen(false);
        clock.advance(1.0);
        ASSERT_NE(app.appWindow(), nullptr);
        EXPECT_TRUE(app.appWindow()->isVisible());
        app.appWindow()->close();
        clock.drain();
        app.applicationWillTerminate();
        // Assigning a new delegate would build it before the old one is destroyed; resetting here
        // ends the old one before the next case launches.
        delegate.reset();
    }
}

TEST_F(AppDelegateTest, AReopenIsAlwaysHandled)
{
    AppDelegate &app = launch(registry);
    EXPECT_TRUE(app.applicationShouldHandleReopen(false));
    EXPECT_TRUE(app.applicationShouldHandleReopen(true));
}

TEST_F(AppDelegateTest, TheColourPanelIsConfiguredOnItsFirstUse)
{
    AppDelegate &app = launch(registry);
    EXPECT_FALSE(app.isColorPanelConfigured());
    // existing() looks without creating, so this has to come before shared(), which makes the
    // panel.
    EXPECT_EQ(kit::ColorPanel::existing(), nullptr) << "launching does not make the panel";
    kit::ColorPanel &panel = kit::ColorPanel::shared();
    panel.setColor(QColor(10, 200, 30));
    EXPECT_TRUE(app.isColorPanelConfigured());
    EXPECT_TRUE(panel.isFloating());
    EXPECT_FALSE(panel.hidesOnDeactivate());
    EXPECT_TRUE(panel.movesToActiveSpace());

    // Each time the panel becomes key it is set up again.
    panel.setFloating(false);
    panel.setHidesOnDeactivate(true);
    kit::NotificationCenter::defaultCenter().post(kit::ColorPanel::didBecomeKeyNotification, &panel);
    EXPECT_TRUE(panel.isFloating());
    EXPECT_FALSE(panel.hidesOnDeactivate());
}

} // namespace
