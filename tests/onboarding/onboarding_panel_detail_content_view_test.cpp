/*
 * Runs the onboarding detail pane against fakes and checks its texts, button, switch and install
 * flow. `makePane` wires a pane to the fixture: login changes go to a fake service that writes the
 * fixture's flags, opened addresses go to a recording workspace, and the install callback only
 * stores the completion it is given. Tests that click then compare those flags and counters with
 * what the pane shows. For the install flow the test itself calls the stored completion, after the
 * click that produced it, to play the end of the install.
 */
#include "onboarding/onboarding_panel_detail_content_view.h"
#include "onboarding/onboarding_toggle_row.h"

#include "faces/core/face_registry.h"
#include "kit/test_clock.h"
#include "onboarding_test_support.h"
#include "overlay_test_support.h"
#include "services/launch_at_login.h"
#include "services/login_item_service.h"
#include "ui/tovira_plain_button_style.h"
#include "ui/tovira_toggle.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// The login registration as a flag; registering or unregistering fails while `fails` is set.
class FakeLoginItemService final : public LoginItemService
{
public:
    // Holds references, so the flags must outlive the service; through them a test can make the
    // next change fail or read how many were tried.
    FakeLoginItemService(bool &enabled, bool &fails, int &calls)
        : m_enabled(enabled)
        , m_fails(fails)
        , m_calls(calls)
    {
    }
    Status status() const override { return m_enabled ? Status::enabled : Status::notRegistered; }
    QString registerItem() override { return change(true); }
    QString unregisterItem() override { return change(false); }

private:
    QString change(bool enabled)
    {
        // Counts before looking at `m_fails`, so a refused attempt counts too; the refusal returns
        // a text and leaves `m_enabled`, and with it `status()`, as it was.
        ++m_calls;
        if (m_fails)
            return QStringLiteral("denied");
        m_enabled = enabled;
        return {};
    }
    bool &m_enabled;
    bool &m_fails;
    int &m_calls;
};

class PaneTest : public ::testing::Test
{
protected:
    std::unique_ptr<OnboardingPanelDetailContentView> makePane(OnboardingStepID step, bool interactive)
    {
        // The binding lets the pane read and write `m_installing`. The null registry leaves the
        // pane to its default faces, which `FeatureRowsOfEachStep` expects to number 22.
        auto pane = std::make_unique<OnboardingPanelDetailContentView>(step, interactive, m_display.state,
            m_launchAtLogin, m_installed, ToviraBinding<bool> { [this] { return m_installing; },
                                                  [this](const bool &value) { m_installing = value; } },
            [this] { ++m_refreshes; },
            [this](OnboardingPanelDetailContentView::Completion completion) {
                // Nothing is installed here: the completion waits in `m_pendingInstall`, so the
                // busy state lasts until the test calls it.
                ++m_installs;
                m_pendingInstall = std::move(completion);
            },
            nullptr, m_host.get());
        // Size, show and event processing come before the return so that the layout is settled
        // when a test clicks at positions taken from a widget's size.
        pane->setGeometry(0, 0, 560, 320);
        pane->show();
        QCoreApplication::processEvents();
        return pane;
    }

    static void clickCentre(QWidget *widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }

    kit::TestClock m_clock;
    std::unique_ptr<QWidget> m_host = makeHost(QSize(600, 400));
    // Starts with the menu-bar background on, so the top bar step opens without its confirmation.
    DisplayStateFixture m_display { true };
    bool m_loginEnabled = false;
    bool m_loginFails = false;
    int m_loginCalls = 0;
    // Declared after the three fields its service refers to, because members are initialised in
    // declaration order and destroyed in reverse.
    LaunchAtLogin m_launchAtLogin { std::make_unique<FakeLoginItemService>(m_loginEnabled, m_loginFails, m_loginCalls) };
    bool m_installed = false;
    bool m_installing = false;
    int m_installs = 0;
    int m_refreshes = 0;
    OnboardingPanelDetailContentView::Completion m_pendingInstall;
};

// The icons of a case fix both the number and the order of its rows, while the button and the
// switch must exist on exactly the steps named at the end of the loop.
TEST_F(PaneTest, FeatureRowsOfEachStep)
{
    const struct
    {
        OnboardingStepID step;
        QStringList icons;
        const char *firstTitle;
        int accented; // index of the accented row, or -1
    } cases[] = {
        { OnboardingStepID::welcome, { "clock.fill", "paintpalette.fill", "display" }, "22 Clock Faces", -1 },
        { OnboardingStepID::clockFaces, { "textformat.123", "display.2", "text.bubble.fill" }, "Numeric & Analog", -1 },
        { OnboardingStepID::colors, { "circle.lefthalf.filled", "sun.horizon.fill", "paintbrush.fill" }, "Gradients",
            -1 },
        { OnboardingStepID::topBarSync, { "rectangle.topthird.inset.filled", "hand.point.right.fill" }, "Why?", 1 },
        { OnboardingStepID::screenSaver, { "arrow.down.circle.fill", "hand.point.right.fill" }, "One-Click Install",
            1 },
        { OnboardingStepID::energyPrivacy, { "battery.100percent", "lock.shield.fill" }, "Battery Friendly", -1 },
        { OnboardingStepID::readyLogin, {}, "", -1 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(OnboardingStep::rawValue(c.step));
        const auto pane = makePane(c.step, true);
        const QList<OnboardingPanelDetailContentView::Row> rows = pane->rows();
        // Stops the test on a size mismatch, since the loop below indexes `c.icons` by row.
        ASSERT_EQ(rows.size(), c.icons.size());
        for (int i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].icon, c.icons[i]);
            EXPECT_FALSE(rows[i].detail.isEmpty());
            // With `accented` at -1 no index matches, so no row may be accented; with 1 only the
            // second may.
            EXPECT_EQ(rows[i].isAccented, i == c.accented);
        }
        // The login step has no rows, so `rows[0]` would be out of range there.
        if (!rows.isEmpty()) {
            EXPECT_EQ(rows[0].title, QString::fromUtf8(c.firstTitle));
        }
        EXPECT_EQ(pane->actionButton() != nullptr,
            c.step == OnboardingStepID::topBarSync || c.step == OnboardingStepID::screenSaver);
        EXPECT_EQ(pane->toggleRow() != nullptr, c.step == OnboardingStepID::readyLogin);
    }
    const auto menuBar = makePane(OnboardingStepID::topBarSync, true);
    EXPECT_EQ(menuBar->rows()[1].detail,
        QStringLiteral("If your top bar draws a background, make it transparent in your desktop's panel settings."));
    EXPECT_EQ(menuBar->rows()[1].underlined, QStringLiteral("panel settings")) << "where the setting lives, underlined";
    const auto saver = makePane(OnboardingStepID::screenSaver, true);
    EXPECT_EQ(saver->rows()[0].detail, QStringLiteral("Installs the screen saver and opens XScreenSaver Settings."));
}

// Hands the pane a registry of two built-in entries instead of null, so the title must say 2 and
// not 22. The pane is never shown, as `rows()` is filled without it.
TEST_F(PaneTest, WelcomeCountsTheRegistryItIsGiven)
{
    const QList<FaceRegistry::Entry> builtIn = FaceRegistry::builtInEntries();
    const FaceRegistry two({ builtIn[0], builtIn[1] });
    OnboardingPanelDetailContentView pane(OnboardingStepID::welcome, true, m_display.state, m_launchAtLogin, false,
        { [] { return false; }, [](const bool &) {} }, {}, {}, &two);
    EXPECT_EQ(pane.rows()[0].title, QStringLiteral("2 Clock Faces"));
}

// Tries the two buttons and the row by mouse events and then by a direct `click()`, because
// blocking the mouse alone would leave the second way open.
TEST_F(PaneTest, NonInteractivePaneIgnoresClicksOnButtonsSwitchAndRow)
{
    const auto menuBar = makePane(OnboardingStepID::topBarSync, false);
    const auto saver = makePane(OnboardingStepID::screenSaver, false);
    const auto login = makePane(OnboardingStepID::readyLogin, false);
    EXPECT_FALSE(menuBar->isActionUsable());
    EXPECT_FALSE(saver->isActionUsable());

    clickCentre(menuBar->actionButton());
    clickCentre(saver->actionButton());
    clickCentre(login->toggleRow()->toggle());
    QTest::mouseClick(login->toggleRow(), Qt::LeftButton, {}, QPoint(20, login->toggleRow()->height() / 2));
    // Even a click that reaches the buttons' handlers directly does nothing.
    menuBar->actionButton()->click();
    saver->actionButton()->click();
    login->toggleRow()->click();

    // Reads the effects at their far ends, in the workspace, the state, the install counter and
    // the login service, so a click that got through would show even if the pane looked unchanged.
    EXPECT_TRUE(m_display.openedAddresses.isEmpty());
    EXPECT_FALSE(m_display.state.shouldShowManualPathHint().get());
    EXPECT_EQ(m_installs, 0);
    EXPECT_FALSE(m_installing);
    EXPECT_EQ(m_loginCalls, 0);
    EXPECT_FALSE(login->toggleRow()->toggle()->isOn());
}

// The title follows two facts, installing and installed, and this walk passes through all four
// pairs: Install, Installing…, Reinstalling…, Reinstall.
TEST_F(PaneTest, InstallShowsBusyStateUntilItCompletesThenAsksForTheCheckOnce)
{
    const auto pane = makePane(OnboardingStepID::screenSaver, true);
    EXPECT_EQ(pane->actionTitle(), QStringLiteral("Install Screen Saver"));
    EXPECT_EQ(pane->statusLine(), QStringLiteral("Not installed yet — click the button above to get started."));
    EXPECT_TRUE(pane->isActionUsable());

    clickCentre(pane->actionButton());
    EXPECT_EQ(m_installs, 1);
    EXPECT_TRUE(m_installing);
    EXPECT_EQ(pane->actionTitle(), QStringLiteral("Installing Screen Saver…"));
    EXPECT_TRUE(pane->isActionSpinning());
    EXPECT_FALSE(pane->isActionUsable());
    EXPECT_EQ(pane->statusLine(), QStringLiteral("Installing… This may take a moment."));
    // A second click while it runs starts nothing.
    clickCentre(pane->actionButton());
    pane->actionButton()->click();
    EXPECT_EQ(m_installs, 1);
    // The refresh belongs to the end of the install, so its count is still 0 while the install
    // runs.
    EXPECT_EQ(m_refreshes, 0);

    // The card's check finds the module; the install ends later.
    m_installed = true;
    // Finding the module does not end the install: the title changes to Reinstalling but keeps its
    // busy form until the completion is called.
    pane->setScreenSaverInstalled(true);
    EXPECT_EQ(pane->actionTitle(), QStringLiteral("Reinstalling Screen Saver…"));
    // Plays the end of the install, which must clear the binding and ask for exactly one refresh.
    m_pendingInstall();
    EXPECT_FALSE(m_installing);
    EXPECT_EQ(m_refreshes, 1);
    EXPECT_FALSE(pane->isActionSpinning());
    EXPECT_TRUE(pane->isActionUsable());
    EXPECT_EQ(pane->actionTitle(), QStringLiteral("Reinstall Screen Saver"));
    EXPECT_EQ(pane->statusLine(), QStringLiteral("Installed — select Tovira in XScreenSaver Settings to finish."));
}

// The fixture holds the completion, so it outlives the pane; calling it after `reset()` must
// neither reach the deleted pane nor ask for a refresh.
TEST_F(PaneTest, InstallEndingAfterThePaneWentTouchesNothing)
{
    auto pane = makePane(OnboardingStepID::screenSaver, true);
    pane->actionButton()->click();
    // Without a stored completion the call below would have nothing to run, so the test stops
    // here.
    ASSERT_TRUE(m_pendingInstall);
    pane.reset();
    m_pendingInstall();
    EXPECT_EQ(m_refreshes, 0);
}

// The recording workspace answers false to each open request, so the hint is expected here after a
// request that reported no success.
TEST_F(PaneTest, MenuBarButtonOpensTheSettingsOnceAndAsksForTheHint)
{
    const auto pane = makePane(OnboardingStepID::topBarSync, true);
    EXPECT_EQ(pane->actionTitle(), QStringLiteral("Open Menu Bar Settings"));
    EXPECT_FALSE(pane->isConfirmationShown()) << "the background is on";
    clickCentre(pane->actionButton());
    // Comparing the whole list also shows that one click made one request, not two.
    EXPECT_EQ(m_display.openedAddresses,
        QStringList { QStringLiteral("x-apple.systempreferences:com.apple.ControlCenter-Settings.extension") });
    EXPECT_TRUE(m_display.state.shouldShowManualPathHint().get());

    // Turned off in the system: the confirmation shows, and the button still opens the settings.
    m_display.setMenuBarBackgroundEnabled(false);
    // The fixture's setter refreshes the state as well, so the pane has to follow the change
    // without being rebuilt.
    EXPECT_TRUE(pane->isConfirmationShown());
    clickCentre(pane->actionButton());
    EXPECT_EQ(m_display.openedAddresses.size(), 2);
}

TEST_F(PaneTest, LaunchAtLoginFlipsThroughTheRegistrationAndStaysPutWhenItFails)
{
    const auto pane = makePane(OnboardingStepID::readyLogin, true);
    OnboardingToggleRow *row = pane->toggleRow();
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->toggle()->isOn());

    // A click on the row away from the switch flips once.
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(20, row->height() / 2));
    EXPECT_EQ(m_loginCalls, 1);
    EXPECT_TRUE(m_loginEnabled);
    EXPECT_TRUE(row->toggle()->isOn());

    // A click on the switch flips once too.
    clickCentre(row->toggle());
    // Were the click handled by both switch and row, the count would be 3 and the registration on
    // again; 2 and off show that it was handled once.
    EXPECT_EQ(m_loginCalls, 2);
    EXPECT_FALSE(m_loginEnabled);
    EXPECT_FALSE(row->toggle()->isOn());

    m_loginFails = true;
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(20, row->height() / 2));
    // The count rises from 2 to 3, so the attempt reached the service, but the refused change left
    // the flag off.
    EXPECT_EQ(m_loginCalls, 3);
    EXPECT_FALSE(m_loginEnabled);
    EXPECT_FALSE(row->toggle()->isOn()) << "the switch shows the status read back";
}

TEST_F(PaneTest, OnThisDesktopTheTopBarStepOffersNoButtonThatWouldOpenNothing)
{
    // The desktop's workspace names no settings pane: the step keeps its texts and confirmation, and shows
    // no button, so nothing can hand the desktop an address.
    kit::NotificationCenter center;
    bool background = false;
    AccessibilityDisplayState desktop(center, center, std::make_unique<LiveAccessibilityDisplayWorkspace>(),
        std::make_unique<FlagMenuBarBackgroundSource>(background), 0.0);
    OnboardingPanelDetailContentView pane(OnboardingStepID::topBarSync, true, desktop, m_launchAtLogin, false,
        { [] { return false; }, [](const bool &) {} }, {}, {}, nullptr, m_host.get());
    pane.setGeometry(0, 0, 560, 320);
    // `isVisible()` is false for children of a hidden widget, so the pane must be shown for the
    // check on the button to mean anything.
    pane.show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(pane.actionButton()->isVisible());
    EXPECT_TRUE(pane.isConfirmationShown());
    EXPECT_EQ(pane.rows().size(), 2);
    EXPECT_FALSE(desktop.shouldShowManualPathHint().get());
}

} // namespace
