// The sidebar's three status rows: what each location status, menu-bar state and install state shows and
// what the buttons call; changes redrawing both views while an explanation is open; the explanation's
// toggle; the buttons' hover outline; the screen saver's once-a-second check only while shown, its
// activation refresh, and its two flows (buttons disabled, spinners, the 1.5 s linger, rows that go first).
#include "status_row_fixtures.h"

#include "kit/notification_center.h"
#include "kit/serial_queue.h"
#include "kit/test_clock.h"
#include "mainwindow/location_status_row.h"
#include "mainwindow/screen_saver_status_row.h"
#include "mainwindow/sidebar_status_rows.h"
#include "mainwindow/small_spinner.h"
#include "mainwindow/status_action_button.h"
#include "mainwindow/status_info_button.h"
#include "mainwindow/status_line.h"
#include "mainwindow/status_popover.h"
#include "mainwindow/status_text_block.h"
#include "mainwindow/top_bar_sync_status_row.h"
#include "providers/fake_location_manager.h"
#include "providers/location_provider.h"
#include "settings/accessibility_display_state.h"
#include "ui/tovira_colors.h"
#include "ui_snapshot.h"

#include <QApplication>
#include <QBoxLayout>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Status = LocationAuthorizationStatus;
using Appearance = kit::Appearance::Name;

// A window that holds the widgets under test, shown, as a sidebar would.
class Host
{
public:
    // The window stands 300 down the screen, which leaves room above it for an explanation that
    // opens upwards.
    Host()
    {
        layout = new QVBoxLayout(&window);
        layout->setContentsMargins(12, 40, 12, 12);
        window.resize(320, 220);
        window.move(200, 300);
    }
    // Adding to the layout makes the window the widget's parent, so it goes with the host. A test
    // may also delete it earlier.
    template <typename W> W *add(W *widget)
    {
        layout->addWidget(widget);
        return widget;
    }
    void show()
    {
        window.show();
        // Delivers the show events now, so visibility, layout and whatever starts on showing are
        // settled when this returns.
        QCoreApplication::processEvents();
    }
    // A press and release through the window system, as a user's: an open popup sees it first.
    void click(QWidget *widget)
    {
        const QPoint at = widget->mapTo(&window, widget->rect().center());
        // Needs the native window, which exists once show() has run; the point is therefore mapped
        // into window coordinates.
        QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, at);
        // Events run between press and release, so a popup that closes on the press is already
        // closed when the release arrives.
        QCoreApplication::processEvents();
        QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    }

    QWidget window;
    QVBoxLayout *layout = nullptr;
};

// ---- Location ------------------------------------------------------------------------------------------

class LocationRowTest : public testing::Test
{
protected:
    // Builds a provider on a fake manager and a launcher that finds no program. Looking for the
    // location settings is recorded, but nothing is opened on the machine running the test.
    LocationRowTest()
    {
        LocationProvider::SettingsLauncher launcher;
        launcher.findExecutable = [this](const QString &program) {
            settingsOpens.append(program);
            return QString();
        };
        launcher.startDetached = [](const QString &, const QStringList &) { return false; };
        auto made = std::make_unique<FakeLocationManager>(Status::notDetermined);
        // Taken before the pointer is moved into the provider, which owns the manager from then
        // on.
        manager = made.get();
        provider = std::make_unique<LocationProvider>(std::move(made), launcher);
        // This hook is static and captures the fixture, so the destructor clears it again.
        LocationProvider::setApplicationActivation([this] { ++activations; });
        clock.drain();
    }
    ~LocationRowTest() override { LocationProvider::setApplicationActivation({}); }

    // Changes the status as the system would and drains the clock, so the provider and its views
    // have taken the change when this returns.
    void setStatus(Status status)
    {
        manager->changeAuthorization(status);
        clock.drain();
    }

    kit::TestClock clock;
    // Not owned; valid as long as the provider below.
    FakeLocationManager *manager = nullptr;
    std::unique_ptr<LocationProvider> provider;
    // The programs looked for, not programs started: the launcher finds none of them.
    QStringList settingsOpens;
    int activations = 0;
};

TEST_F(LocationRowTest, OnlyAuthorizedAlwaysCountsAndEachStatusShowsAndActsAccordingly)
{
    const QString grant = QStringLiteral("Grant location access to enable weather complications, the dynamic "
                                         "sky wallpaper, and astronomical data.");
    const QString used
        = QStringLiteral("Location is used for complications, the dynamic sky wallpaper, and weather data.");
    // Permission while in use counts as not authorized and behaves like denied: a click makes no
    // request, brings the application forward once and looks for the settings once. An undecided
    // status alone leads to a request, and full authorization alone leaves the application where
    // it is.
    const struct
    {
        const char *name;
        Status status;
        bool authorized;
        int accessRequests; // a click asks for access
        int activations; // a click brings the application forward
        int settingsOpens; // a click looks for the location settings
    } cases[] = {
        { "notDetermined", Status::notDetermined, false, 1, 1, 0 },
        { "restricted", Status::restricted, false, 0, 1, 1 },
        { "denied", Status::denied, false, 0, 1, 1 },
        { "authorizedAlways", Status::authorizedAlways, true, 0, 0, 1 },
        { "authorizedWhenInUse", Status::authorizedWhenInUse, false, 0, 1, 1 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        setStatus(c.status);
        // Both views are made anew for each status, so this covers what they show from the start;
        // the next test covers a change under existing views.
        LocationServicesInlineStatus inlineStatus(*provider);
        LocationServicesInfoRow row(*provider);
        EXPECT_EQ(isLocationAuthorized(c.status), c.authorized);
        const QString text = c.authorized ? QStringLiteral("Authorized") : QStringLiteral("Not Authorized");
        EXPECT_EQ(inlineStatus.statusLine()->text(), text);
        EXPECT_EQ(inlineStatus.statusLine()->isGood(), c.authorized);
        EXPECT_EQ(row.statusLine()->text(), text);
        EXPECT_EQ(row.statusLine()->isGood(), c.authorized);
        EXPECT_EQ(row.actionButton()->title(),
            c.authorized ? QStringLiteral("Location Settings") : QStringLiteral("Grant Access"));
        EXPECT_EQ(row.explanation()->text(), c.authorized ? used : grant);
        EXPECT_EQ(inlineStatus.statusLine()->dotColor(),
            c.authorized ? StatusLine::green(Appearance::light) : StatusLine::yellow(Appearance::light));

        // The manager's count keeps growing over the cases, so the difference is compared, while
        // the fixture's own two records are simply reset.
        const int requestsBefore = manager->authorizationRequests();
        activations = 0;
        settingsOpens.clear();
        row.actionButton()->click();
        EXPECT_EQ(manager->authorizationRequests() - requestsBefore, c.accessRequests);
        EXPECT_EQ(activations, c.activations);
        EXPECT_EQ(settingsOpens.size(), c.settingsOpens);
    }
}

TEST_F(LocationRowTest, AGrantWhileTheExplanationIsOpenRedrawsBothViewsAndTheExplanationStays)
{
    // Starts without access, so that the grant below is a real change.
    setStatus(Status::denied);
    Host host;
    auto *inlineStatus = host.add(new LocationServicesInlineStatus(*provider));
    auto *row = host.add(new LocationServicesInfoRow(*provider));
    host.show();
    host.click(row->infoButton());
    ASSERT_TRUE(row->infoButton()->showsTooltip());
    // Saved before the grant, because the popover's text describes the use of location in general
    // and must not change with the status.
    const QString explanation = row->infoButton()->popover()->text();

    setStatus(Status::authorizedAlways);
    EXPECT_EQ(inlineStatus->statusLine()->text(), QStringLiteral("Authorized"));
    EXPECT_TRUE(inlineStatus->statusLine()->isGood());
    EXPECT_EQ(row->statusLine()->text(), QStringLiteral("Authorized"));
    EXPECT_EQ(row->actionButton()->title(), QStringLiteral("Location Settings"));
    EXPECT_TRUE(row->explanation()->text().startsWith(QStringLiteral("Location is used")));
    // Checked again before the popover is used: a redraw that rebuilt the button would have closed
    // it.
    ASSERT_TRUE(row->infoButton()->showsTooltip());
    EXPECT_EQ(row->infoButton()->popover()->text(), explanation);
    EXPECT_EQ(explanation,
        QStringLiteral(
            "Tovira uses your location for weather and astronomical data in complications, the dynamic sky "
            "wallpaper, and weather-enabled clock faces."));
}

// ---- The explanation and the action button -----------------------------------------------------------

TEST_F(LocationRowTest, TheInformationButtonTogglesItsExplanationAndAClickElsewhereClosesIt)
{
    Host host;
    auto *row = host.add(new LocationServicesInfoRow(*provider));
    host.show();
    StatusInfoButton *button = row->infoButton();
    EXPECT_EQ(button->accessibleName(), QStringLiteral("Location information"));
    EXPECT_EQ(button->accessibleDescription(), QStringLiteral("Shows what location is used for"));

    host.click(button);
    // An assertion rather than an expectation, since the lines below use the popover.
    ASSERT_TRUE(button->showsTooltip());
    EXPECT_EQ(QApplication::activePopupWidget(), button->popover());
    // Above the button: the arrow on the bottom edge, 200 pt of text and 10 pt padding on both sides.
    EXPECT_TRUE(button->popover()->isArrowOnBottom());
    EXPECT_EQ(button->popover()->width(), 220);
    // Both sides are in screen coordinates, because the popover is a window of its own and shares
    // no parent coordinates with the button.
    EXPECT_LE(button->popover()->geometry().bottom(), button->mapToGlobal(QPoint(0, 0)).y());

    // The open popup sees this press first. If it closed on the press and the button then took the
    // click as a new one, the explanation would open again at once; it has to stay closed.
    host.click(button);
    EXPECT_FALSE(button->showsTooltip());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    host.click(button);
    EXPECT_TRUE(button->showsTooltip());

    // A press on another widget of the same window counts as outside the popup and closes it.
    host.click(row->explanation());
    EXPECT_FALSE(button->showsTooltip());
}

TEST_F(LocationRowTest, TheActionButtonsOutlineFadesInOverAFifteenthOfASecondWhileHovered)
{
    Host host;
    auto *row = host.add(new LocationServicesInfoRow(*provider));
    host.show();
    StatusActionButton *button = row->actionButton();
    EXPECT_DOUBLE_EQ(button->strokeOpacity(), 0.0);
    hoverEnter(*button);
    // The fade lasts 1/15 s, about 0.067 s, so 0.05 s falls inside it and the opacity lies
    // strictly between its ends. The 0.2 s that follow run well past the end, where it rests at
    // 0.14.
    clock.advance(0.05);
    EXPECT_GT(button->strokeOpacity(), 0.0);
    EXPECT_LT(button->strokeOpacity(), 0.14);
    clock.advance(0.2);
    EXPECT_NEAR(button->strokeOpacity(), 0.14, 1e-9);
    // Leaving runs the fade back to zero, again with more time than it needs.
    hoverLeave(*button);
    clock.advance(0.2);
    EXPECT_NEAR(button->strokeOpacity(), 0.0, 1e-9);
}

// ---- Top bar -------------------------------------------------------------------------------------------

class RecordingWorkspace final : public AccessibilityDisplayWorkspace
{
public:
    // Refers to the test's list, because the workspace itself is handed over to the state and is
    // out of the test's reach afterwards.
    explicit RecordingWorkspace(QStringList &opened)
        : m_opened(opened)
    {
    }
    bool openSettingsURL(const QString &address) const override
    {
        // Allowed in a const method, since the member is a reference and the list it refers to is
        // not const.
        m_opened.append(address);
        // Reports that nothing was opened, as on a system that does not know the address.
        return false;
    }
    QString settingsPaneName() const override { return QStringLiteral("Menu Bar"); }

private:
    QStringList &m_opened;
};

// Reads the test's flag through a reference on each call, so a test flips the variable and then
// calls refresh() on the state to have it noticed.
class FixedMenuBarSource final : public MenuBarBackgroundSource
{
public:
    explicit FixedMenuBarSource(bool &enabled)
        : m_enabled(enabled)
    {
    }
    bool isMenuBarBackgroundEnabled() const override { return m_enabled; }

private:
    bool &m_enabled;
};

class TopBarRowTest : public testing::Test
{
protected:
    kit::TestClock clock;
    kit::NotificationCenter centre;
    kit::NotificationCenter workspaceCentre;
    QStringList opened;
    bool menuBarBackground = false;
    // Declared last because its workspace and source refer to the members above: they must exist
    // before it is built and outlast it.
    AccessibilityDisplayState state { centre, workspaceCentre, std::make_unique<RecordingWorkspace>(opened),
        std::make_unique<FixedMenuBarSource>(menuBarBackground), 0.0 };
};

// Splits a text into its runs, one string for each stretch of equal attributes, and on request
// tells which of them are heavier than medium. The flags are appended, so the caller passes an
// empty list to get one flag per string.
QStringList runs(const kit::AttributedString &text, QList<bool> *semibold = nullptr)
{
    QStringList parts;
    for (const kit::AttributedString::Run &run : text.runs()) {
        // A run stores its start and length, so its words are cut out of the full text.
        parts.append(text.text().mid(run.start, run.length));
        if (semibold)
            semibold->append(run.attributes.font.weight() > kit::FontWeight::medium);
    }
    return parts;
}

TEST_F(TopBarRowTest, TheMenuBarBackgroundOnOrOffShowsNotSyncedOrSynced)
{
    const struct
    {
        bool background;
        const char *status;
        QStringList runs;
        QList<bool> semibold;
    } cases[] = {
        { false, "Synced",
            { QStringLiteral("Top bar background"),
                QStringLiteral(" is off — colors are synced with the wallpaper.") },
            { true, false } },
        { true, "Not synced",
            { QStringLiteral("Turn off "), QStringLiteral("Top bar background"),
                QStringLiteral(" in your desktop's panel settings to sync colors.") },
            { false, true, false } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.status);
        menuBarBackground = c.background;
        // The state takes the new flag on refresh, which has to happen before the views are built,
        // as they are read at once.
        state.refresh();
        TopBarSyncInlineStatus inlineStatus(state);
        TopBarSyncInfoRow row(state);
        EXPECT_EQ(inlineStatus.statusLine()->text(), QString::fromUtf8(c.status));
        EXPECT_EQ(inlineStatus.statusLine()->isGood(), !c.background);
        EXPECT_EQ(row.statusLine()->text(), QString::fromUtf8(c.status));
        EXPECT_EQ(row.statusLine()->isGood(), !c.background);
        // Fresh for each case, since runs() appends. With the background on, the flags become
        // false, true, false: just the words "Top bar background" stand out.
        QList<bool> semibold;
        EXPECT_EQ(runs(row.explanation()->string(), &semibold), c.runs);
        EXPECT_EQ(semibold, c.semibold);
        EXPECT_EQ(row.actionButton()->title(), QStringLiteral("Menu Bar"));
    }
}

TEST_F(TopBarRowTest, AChangeRedrawsBothViewsWhileTheExplanationIsOpen)
{
    Host host;
    auto *inlineStatus = host.add(new TopBarSyncInlineStatus(state));
    auto *row = host.add(new TopBarSyncInfoRow(state));
    host.show();
    host.click(row->infoButton());
    ASSERT_TRUE(row->infoButton()->showsTooltip());
    EXPECT_EQ(row->infoButton()->accessibleName(), QStringLiteral("Sync information"));
    EXPECT_EQ(
        row->infoButton()->accessibleDescription(), QStringLiteral("Shows why top bar sync may be limited"));

    menuBarBackground = true;
    // Nothing else is pumped or advanced before the checks, so the redraw must have happened by
    // the time refresh() returns.
    state.refresh();
    EXPECT_EQ(inlineStatus->statusLine()->text(), QStringLiteral("Not synced"));
    EXPECT_EQ(row->statusLine()->text(), QStringLiteral("Not synced"));
    // The first run alone tells the two texts apart: the synced text begins with "Top bar
    // background" instead.
    EXPECT_EQ(runs(row->explanation()->string()).first(), QStringLiteral("Turn off "));
    EXPECT_TRUE(row->infoButton()->showsTooltip());
}

TEST_F(TopBarRowTest, TheButtonHandsTheAddressToTheOpenerAndSetsTheHintThoughNothingOpened)
{
    TopBarSyncInfoRow row(state);
    EXPECT_FALSE(state.shouldShowManualPathHint().get());
    row.actionButton()->click();
    // The opener gets the address unchanged, exactly once.
    EXPECT_EQ(opened,
        QStringList {
            QStringLiteral("x-apple.systempreferences:com.apple.ControlCenter-Settings.extension") });
    // The recording opener returned false, yet the hint is set. The background state is untouched,
    // since the click asks for a settings page and changes nothing itself.
    EXPECT_TRUE(state.shouldShowManualPathHint().get());
    EXPECT_FALSE(state.isMenuBarBackgroundEnabled().get());
}

TEST_F(TopBarRowTest, OnLinuxNoButtonOffersASettingsPaneThatCannotOpen)
{
    // The desktop's workspace: its top bar has no settings address, so the row offers no button at all,
    // while the status and the explanation stay.
    AccessibilityDisplayState desktop { centre, workspaceCentre, std::make_unique<LiveAccessibilityDisplayWorkspace>(),
        std::make_unique<FixedMenuBarSource>(menuBarBackground), 0.0 };
    // Declared after the desktop state, so the row that refers to it is destroyed first.
    Host host;
    auto *row = host.add(new TopBarSyncInfoRow(desktop));
    host.show();
    // Meaningful because the host is shown: in a window that is not on screen every button would
    // be invisible.
    EXPECT_FALSE(row->actionButton()->isVisible());
    EXPECT_EQ(row->statusLine()->text(), QStringLiteral("Synced"));
    EXPECT_FALSE(runs(row->explanation()->string()).isEmpty());
    EXPECT_FALSE(desktop.shouldShowManualPathHint().get());

    // A workspace that names a pane keeps its button.
    TopBarSyncInfoRow withPane(state);
    // This row was never shown, so isVisible() would be false in any case. isHidden() tells
    // whether the button itself was hidden.
    EXPECT_FALSE(withPane.actionButton()->isHidden());
}

// ---- Screen saver --------------------------------------------------------------------------------------

class ScreenSaverRowTest : public testing::Test
{
protected:
    // Gives every view of a test the same manager, notification centre and queue, so the inline
    // status and the row look at one installation.
    ScreenSaverStatusEnvironment environment()
    {
        ScreenSaverStatusEnvironment environment;
        environment.manager = installer.manager.get();
        environment.notificationCenter = &centre;
        environment.settingsQueue = &queue;
        return environment;
    }
    // The row's setup action installs nothing: it counts the call and keeps the callback. The row
    // therefore stays in its setting-up state until the test calls pendingSetup.
    ScreenSaverInfoRow *makeRow(Host &host)
    {
        return host.add(new ScreenSaverInfoRow(
            [this](std::function<void()> done) {
                ++setups;
                pendingSetup = std::move(done);
            },
            environment()));
    }
    void installByHand() { installer.installByHand(); }
    // Lets the settings queue finish its work and the main queue take the result back.
    void settle()
    {
        queue.sync([] {});
        clock.drain();
    }

    kit::TestClock clock;
    kit::NotificationCenter centre;
    FakeInstaller installer;
    kit::SerialQueue queue { QStringLiteral("test.screen-saver-settings") };
    int setups = 0;
    std::function<void()> pendingSetup;
};

TEST_F(ScreenSaverRowTest, WithoutTheModuleBothViewsSayNotInstalledAndOnlyInstallIsOffered)
{
    Host host;
    auto *inlineStatus = host.add(new ScreenSaverInlineStatus(environment()));
    ScreenSaverInfoRow *row = makeRow(host);
    host.show();
    EXPECT_EQ(inlineStatus->statusLine()->text(), QStringLiteral("Not installed"));
    EXPECT_FALSE(inlineStatus->statusLine()->isGood());
    EXPECT_EQ(row->statusLine()->text(), QStringLiteral("Not installed"));
    EXPECT_EQ(row->installButton()->title(), QStringLiteral("Install"));
    EXPECT_EQ(row->installButton()->symbol(), QStringLiteral("arrow.down.to.line"));
    // There is nothing to select in the settings while the module is missing, so the second button
    // gives up its place.
    EXPECT_FALSE(row->openSettingsButton()->isVisible());
    EXPECT_TRUE(row->guidanceBox()->isVisible());
    // One button fills the line.
    EXPECT_EQ(row->installButton()->width(), row->width());
}

// A module counts as installed when it runs: a folder without its program (a copy cut short) does not.
TEST_F(ScreenSaverRowTest, OnlyARunnableModuleCountsAndAMissingFolderDoesNot)
{
    // From nothing at all to a complete module. An existing path is not enough, nor is a program
    // file without the right to execute.
    const struct
    {
        const char *name;
        std::function<void(const QString &path)> make;
        bool installed;
    } cases[] = {
        { "nothing", [](const QString &) {}, false },
        { "empty folder", [](const QString &path) { QDir().mkpath(path); }, false },
        { "plain file",
            [](const QString &path) {
                // The parent folder is made first, so a plain file can stand where the module's
                // folder belongs.
                QDir().mkpath(QFileInfo(path).path());
                QFile file(path);
                if (file.open(QIODevice::WriteOnly))
                    file.close();
            },
            false },
        { "program and description", [](const QString &path) { FakeInstaller::makeRunnableModule(path); },
            true },
        { "a program that does not run",
            [](const QString &path) {
                FakeInstaller::makeRunnableModule(path);
                // Leaves the owner's read permission alone, so the file is there but cannot be
                // run.
                QFile(path + QStringLiteral("/tovira-saver")).setPermissions(QFile::ReadOwner);
            },
            false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A separate installer for each case, so nothing left by one case can count in the next.
        FakeInstaller local;
        c.make(local.modulePath());
        ScreenSaverStatusEnvironment env = environment();
        env.manager = local.manager.get();
        ScreenSaverInlineStatus inlineStatus(env);
        // Asked for directly, because a view that is not shown does no checks by itself.
        inlineStatus.refreshInstalledState();
        EXPECT_EQ(inlineStatus.isInstalled(), c.installed);
    }
    // A home under /proc, where no such folder exists or can be made: the check has to end in "not
    // installed" rather than in an error.
    FakeInstaller unreadable(QStringLiteral("/proc/self/no-such-folder"));
    ScreenSaverStatusEnvironment env = environment();
    env.manager = unreadable.manager.get();
    // The setup action may be empty here, as nothing starts a setup.
    ScreenSaverInfoRow row({}, env);
    row.refreshInstalledState();
    EXPECT_FALSE(row.isInstalled());
    EXPECT_EQ(row.statusLine()->text(), QStringLiteral("Not installed"));
}

TEST_F(ScreenSaverRowTest, AModuleInstalledElsewhereShowsWithinASecondInBothViews)
{
    Host host;
    auto *inlineStatus = host.add(new ScreenSaverInlineStatus(environment()));
    ScreenSaverInfoRow *row = makeRow(host);
    host.show();
    // Installed after the host is shown, since showing checks at once and would already have found
    // the module.
    installByHand();
    // At 0.99 s the timer has not fired; the next 0.02 s carry it past the full second.
    clock.advance(0.99);
    EXPECT_FALSE(row->isInstalled());
    clock.advance(0.02);
    EXPECT_TRUE(inlineStatus->isInstalled());
    EXPECT_EQ(inlineStatus->statusLine()->text(), QStringLiteral("Installed"));
    EXPECT_TRUE(row->isInstalled());
    EXPECT_EQ(row->statusLine()->text(), QStringLiteral("Installed"));
    EXPECT_EQ(row->installButton()->title(), QStringLiteral("Reinstall"));
    EXPECT_TRUE(row->openSettingsButton()->isVisible());
    // Two buttons share the line.
    EXPECT_NEAR(row->installButton()->width(), row->openSettingsButton()->width(), 1);
}

TEST_F(ScreenSaverRowTest, TheCheckRunsOnlyWhileShownAndOnActivation)
{
    Host host;
    auto *inlineStatus = host.add(new ScreenSaverInlineStatus(environment()));
    ScreenSaverInfoRow *row = makeRow(host);
    EXPECT_FALSE(inlineStatus->isPolling());
    EXPECT_FALSE(row->isPolling());
    // No timer waits in the test clock, which confirms what isPolling() says.
    EXPECT_EQ(clock.pendingCount(), 0);

    host.show();
    EXPECT_TRUE(inlineStatus->isPolling());
    EXPECT_TRUE(row->isPolling());

    host.window.hide();
    // Lets the hide events reach the views, which stop their timers on them.
    QCoreApplication::processEvents();
    EXPECT_FALSE(inlineStatus->isPolling());
    EXPECT_FALSE(row->isPolling());
    EXPECT_EQ(clock.pendingCount(), 0);
    // Hidden, it sees nothing: not the module, not an activation.
    installByHand();
    // Long enough for three checks if a timer were still running.
    clock.advance(3);
    centre.post(QString(AccessibilityDisplayState::applicationDidBecomeActiveNotification));
    EXPECT_FALSE(row->isInstalled());

    // Coming on screen checks at once.
    host.show();
    EXPECT_TRUE(row->isInstalled());
    EXPECT_TRUE(inlineStatus->isInstalled());

    // Shown, an activation checks without waiting for the timer.
    QDir(installer.modulePath()).removeRecursively();
    // The clock is not advanced after the post, so the change seen below can come from the
    // activation alone.
    centre.post(QString(AccessibilityDisplayState::applicationDidBecomeActiveNotification));
    EXPECT_FALSE(row->isInstalled());
    EXPECT_FALSE(inlineStatus->isInstalled());
}

TEST_F(ScreenSaverRowTest, DuringSetupBothButtonsIgnoreClicksAndTheSpinnerShowsUntilItReturns)
{
    Host host;
    ScreenSaverInfoRow *row = makeRow(host);
    host.show();
    installByHand();
    // The module was added while the row was already shown, so without this the settings button
    // would not appear until the next timed check.
    row->refreshInstalledState();
    ASSERT_TRUE(row->openSettingsButton()->isVisible());

    host.click(row->installButton());
    EXPECT_EQ(setups, 1);
    EXPECT_TRUE(row->isSettingUp());
    EXPECT_TRUE(row->installButton()->isBusy());
    EXPECT_TRUE(row->installButton()->spinner()->isVisible());
    EXPECT_TRUE(row->installButton()->spinner()->isSpinning());
    EXPECT_FALSE(row->installButton()->isEnabled());
    EXPECT_FALSE(row->openSettingsButton()->isEnabled());

    // These clicks go to disabled buttons. The direct call below passes the button by and shows
    // that the row itself refuses to open the settings during a setup.
    host.click(row->installButton());
    host.click(row->openSettingsButton());
    row->openSettings();
    EXPECT_EQ(setups, 1);
    EXPECT_FALSE(row->isOpeningSettings());
    // Without this, an opening wrongly put on the queue might not have run yet, and the count
    // would be zero for the wrong reason.
    settle();
    EXPECT_EQ(installer.opens(), 0);

    // The module goes meanwhile; the end of the setup checks at once.
    QDir(installer.modulePath()).removeRecursively();
    // Ends the setup the way the window would, by calling the callback the row handed over.
    pendingSetup();
    EXPECT_FALSE(row->isSettingUp());
    EXPECT_FALSE(row->installButton()->isBusy());
    EXPECT_FALSE(row->installButton()->spinner()->isVisible());
    EXPECT_FALSE(row->installButton()->spinner()->isSpinning());
    EXPECT_TRUE(row->installButton()->isEnabled());
    // No time has passed since the callback, so the row did not wait for its timer to notice the
    // missing module.
    EXPECT_FALSE(row->isInstalled());
    EXPECT_EQ(row->installButton()->title(), QStringLiteral("Install"));
}

TEST_F(ScreenSaverRowTest, OpenSettingsSpinsForTheNavigationAndOneAndAHalfSecondsAfterOpenedOrNot)
{
    for (const bool opens : { true, false }) {
        SCOPED_TRACE(opens ? "opened" : "not opened");
        installer.setOpensSucceed(opens);
        // The installer counts over both passes, so each pass compares with its own start.
        const int opensBefore = installer.opens();
        Host host;
        ScreenSaverInfoRow *row = makeRow(host);
        // Installed before the host is shown, so the check made on showing already brings up the
        // settings button.
        installByHand();
        host.show();
        host.click(row->openSettingsButton());
        EXPECT_TRUE(row->isOpeningSettings());
        EXPECT_TRUE(row->openSettingsButton()->isBusy());
        EXPECT_FALSE(row->installButton()->isEnabled());
        // Neither pass may start a setup: while the settings open, the other button is locked as
        // well.
        host.click(row->installButton());
        EXPECT_EQ(setups, 0);

        // Runs the attempts and brings their result back. The pauses between attempts are recorded
        // by the fake rather than waited for, so the linger still lies ahead.
        settle();
        // One attempt when it opens, three 0.8 s apart when it does not (each tries both settings programs);
        // no pause before them.
        EXPECT_EQ(installer.opens() - opensBefore, opens ? 1 : 6);
        EXPECT_TRUE(row->isOpeningSettings());
        // The spinner lingers for 1.5 s after the result, even after a failure: still there at
        // 1.49 s, gone at 1.51 s.
        clock.advance(1.49);
        EXPECT_TRUE(row->isOpeningSettings());
        clock.advance(0.02);
        EXPECT_FALSE(row->isOpeningSettings());
        EXPECT_FALSE(row->openSettingsButton()->isBusy());
        EXPECT_TRUE(row->installButton()->isEnabled());
        EXPECT_TRUE(row->openSettingsButton()->isEnabled());
        // The next pass begins without a module, as this one did.
        QDir(installer.modulePath()).removeRecursively();
    }
    // The sum over both passes. Opening at the first attempt needs no pause; three failed attempts
    // have two gaps of 0.8 s between them.
    EXPECT_DOUBLE_EQ(installer.slept(), 1.6);
}

TEST_F(ScreenSaverRowTest, FlowsOutliveTheRow)
{
    std::function<void()> done;
    {
        Host host;
        ScreenSaverInfoRow *row = makeRow(host);
        installByHand();
        host.show();
        // Started and then abandoned: the row is deleted while its work is queued or its result is
        // still on the way.
        row->openSettings();
        delete row;
        row = makeRow(host);
        row->runSetup();
        // Copied out, so the callback can be called after the second row has gone with its host.
        done = pendingSetup;
    }
    // The first flow's result arrives now with no row left to take it, and the 2 s below outlast
    // any linger it could have started.
    settle();
    clock.advance(2);
    // The program is still opened once, although the row that asked for it was deleted.
    EXPECT_EQ(installer.opens(), 1);
    // Must do nothing harmful without its row, and must leave no timer behind, which the last
    // check confirms.
    done();
    EXPECT_EQ(clock.pendingCount(), 0);
}

TEST_F(ScreenSaverRowTest, TheGuidanceNamesTheSettingsProgramItsPageAndTheSaver)
{
    QList<bool> bold;
    EXPECT_EQ(runs(ScreenSaverInfoRow::guidanceText(Appearance::light), &bold),
        (QStringList { QStringLiteral("Go to "), QStringLiteral("XScreenSaver Settings"),
            QStringLiteral("  \u203A  "), QStringLiteral("Display Modes"), QStringLiteral(" to find "),
            QStringLiteral("Tovira") }));
    // The three names to look for are bold and the words between them are not.
    EXPECT_EQ(bold, (QList<bool> { false, true, false, true, false, true }));
    for (const Appearance appearance : { Appearance::light, Appearance::dark }) {
        const kit::AttributedString text = ScreenSaverInfoRow::guidanceText(appearance);
        QColor faded = ToviraColors::accent(appearance);
        // The connecting words use the accent colour at 72 percent opacity, the names use it in
        // full.
        faded.setAlphaF(0.72f);
        EXPECT_EQ(text.attributesAt(0).foregroundColor, faded);
        // "Go to " takes up positions 0 to 5, so position 7 lies within the first bold name.
        EXPECT_EQ(text.attributesAt(7).foregroundColor, ToviraColors::accent(appearance));
    }
    EXPECT_EQ(ScreenSaverInfoRow::settingsRelaunchHintText(Appearance::light).text(),
        QStringLiteral(
            "If the screen saver options are not responsive, quit XScreenSaver Settings and relaunch it."));
}

// ---- What the sidebar makes -----------------------------------------------------------------------------

TEST_F(ScreenSaverRowTest, TheSidebarsViewsShowTheSourcesInstalledForThem)
{
    kit::NotificationCenter workspaceCentre;
    QStringList opened;
    bool background = true;
    // The state, the provider and the flag are declared before the widgets, so they outlast the
    // views that refer to them.
    AccessibilityDisplayState state(centre, workspaceCentre, std::make_unique<RecordingWorkspace>(opened),
        std::make_unique<FixedMenuBarSource>(background), 0.0);
    LocationProvider provider(std::make_unique<FakeLocationManager>(Status::authorizedAlways));
    clock.drain();
    installByHand();
    // The views take no arguments when the sidebar makes them; they find their state, provider and
    // environment here.
    SidebarStatusRows::setSources({ &state, &provider, environment() });

    std::unique_ptr<QWidget> topBar(SidebarStatusRows::makeTopBarSyncInlineStatus());
    std::unique_ptr<QWidget> topBarRow(SidebarStatusRows::makeTopBarSyncInfoRow());
    std::unique_ptr<QWidget> location(SidebarStatusRows::makeLocationServicesInlineStatus());
    std::unique_ptr<QWidget> locationRow(SidebarStatusRows::makeLocationServicesInfoRow());
    std::unique_ptr<QWidget> saver(SidebarStatusRows::makeScreenSaverInlineStatus());
    // Cleared while the widgets still live: each must have taken what it needs when it was made.
    // It also keeps pointers to these locals from staying behind in the shared sources.
    SidebarStatusRows::setSources({});

    // The factories return plain widgets, so the cast also checks that the right kind of view was
    // made.
    EXPECT_EQ(qobject_cast<TopBarSyncInlineStatus *>(topBar.get())->statusLine()->text(),
        QStringLiteral("Not synced"));
    EXPECT_EQ(qobject_cast<TopBarSyncInfoRow *>(topBarRow.get())->statusLine()->text(),
        QStringLiteral("Not synced"));
    EXPECT_EQ(qobject_cast<LocationServicesInlineStatus *>(location.get())->statusLine()->text(),
        QStringLiteral("Authorized"));
    EXPECT_EQ(qobject_cast<LocationServicesInfoRow *>(locationRow.get())->statusLine()->text(),
        QStringLiteral("Authorized"));
    auto *saverStatus = qobject_cast<ScreenSaverInlineStatus *>(saver.get());
    ASSERT_NE(saverStatus, nullptr);
    // Never shown, so it has not looked for the module yet.
    saverStatus->refreshInstalledState();
    EXPECT_TRUE(saverStatus->isInstalled());
    EXPECT_EQ(SidebarStatusRows::sources().displayState, nullptr);
}

// ---- The spinner ---------------------------------------------------------------------------------------

TEST(SmallSpinnerTest, TurnsOneSpokeATwelfthOfASecondOnlyWhileVisible)
{
    kit::TestClock clock;
    QWidget window;
    auto *spinner = new SmallSpinner(&window);
    // Its window is not on screen yet, and a spinner that cannot be seen runs no timer.
    EXPECT_FALSE(spinner->isSpinning());
    window.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(spinner->isSpinning());
    // The extra thousandth of a second puts the clock just past the third step, so rounding cannot
    // leave the phase at 2.
    clock.advance(SmallSpinner::step * 3 + 0.001);
    EXPECT_EQ(spinner->phase(), 3);
    spinner->hide();
    EXPECT_FALSE(spinner->isSpinning());
    EXPECT_EQ(clock.pendingCount(), 0);
    // A whole second would be twelve steps; the phase stays at 3, neither moved on nor reset by
    // hiding.
    clock.advance(1);
    EXPECT_EQ(spinner->phase(), 3);
}

} // namespace
