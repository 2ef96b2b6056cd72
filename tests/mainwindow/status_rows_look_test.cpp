// The looks of the sidebar's status views and rows in both of their states, light and dark, at 1 and 2
// device pixels per point, against approved pictures; the screen-saver row also while it sets up.
#include "status_row_fixtures.h"

#include "kit/notification_center.h"
#include "kit/test_clock.h"
#include "mainwindow/location_status_row.h"
#include "mainwindow/screen_saver_status_row.h"
#include "mainwindow/status_text_block.h"
#include "mainwindow/top_bar_sync_status_row.h"
#include "providers/fake_location_manager.h"
#include "providers/location_provider.h"
#include "settings/accessibility_display_state.h"
#include "ui_snapshot.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

// The width the sidebar gives a section's body.
constexpr int rowWidth = 312;

// Turns down each request to open a settings page, so a test run cannot launch one, and gives a
// fixed pane name, so text built from it does not vary between machines.
class NullWorkspace final : public AccessibilityDisplayWorkspace
{
public:
    bool openSettingsURL(const QString &) const override { return false; }
    QString settingsPaneName() const override { return QStringLiteral("Menu Bar"); }
};

// Keeps a reference to the caller's flag, not a copy, so each call reads the flag's present value.
// The flag must outlive the source: a literal `true` passed in would be gone once the statement
// that builds the source ends.
class FlagSource final : public MenuBarBackgroundSource
{
public:
    explicit FlagSource(const bool &enabled)
        : m_enabled(enabled)
    {
    }
    bool isMenuBarBackgroundEnabled() const override { return m_enabled; }

private:
    const bool &m_enabled;
};

// Shown at its width, as the sidebar shows it; an inline status at its own size.
void lay(QWidget &widget, std::optional<int> width)
{
    // Has to be set before show(): the widget is then polished and laid out as a visible one, but
    // no window appears.
    widget.setAttribute(Qt::WA_DontShowOnScreen);
    widget.resize(width.value_or(widget.sizeHint().width()), widget.sizeHint().height());
    widget.show();
    QCoreApplication::processEvents();
    // The height taken from the size hint above is only a first guess. Once the pending events
    // have run, wrapped text needs the height for the real width. A widget given a width must
    // therefore answer heightForWidth(); QWidget's own answer without a layout is -1.
    if (width)
        widget.resize(*width, widget.heightForWidth(*width));
    else
        widget.resize(widget.sizeHint());
    QCoreApplication::processEvents();
}

class StatusRowsLookTest : public testing::Test
{
protected:
    // A fixture member is built before the test body and destroyed after it, so the clock outlives
    // the providers and views each test creates.
    kit::TestClock clock;
};

TEST_F(StatusRowsLookTest, LocationViewsLookAsApproved)
{
    for (const bool authorized : { false, true }) {
        auto manager = std::make_unique<FakeLocationManager>(
            authorized ? LocationAuthorizationStatus::authorizedAlways : LocationAuthorizationStatus::denied);
        LocationProvider provider(std::move(manager));
        // Runs what is queued on the clock before the views are built, so that both pictures start
        // from a settled provider.
        clock.drain();
        const QString state = authorized ? QStringLiteral("authorized") : QStringLiteral("not-authorized");
        LocationServicesInlineStatus inlineStatus(provider);
        lay(inlineStatus, std::nullopt);
        expectMatchesApprovedInBothAppearances(inlineStatus, QStringLiteral("location-inline-") + state);
        LocationServicesInfoRow row(provider);
        lay(row, rowWidth);
        expectMatchesApprovedInBothAppearances(row, QStringLiteral("location-row-") + state);
    }
}

TEST_F(StatusRowsLookTest, TopBarViewsLookAsApproved)
{
    kit::NotificationCenter centre;
    kit::NotificationCenter workspace;
    for (const bool background : { false, true }) {
        AccessibilityDisplayState state(centre, workspace, std::make_unique<NullWorkspace>(),
            std::make_unique<FlagSource>(background), 0.0);
        // The names run opposite to the flag: a menu bar with its background on is the
        // "not-synced" state, so `true` gives "top-bar-inline-not-synced".
        const QString name = background ? QStringLiteral("not-synced") : QStringLiteral("synced");
        TopBarSyncInlineStatus inlineStatus(state);
        lay(inlineStatus, std::nullopt);
        expectMatchesApprovedInBothAppearances(inlineStatus, QStringLiteral("top-bar-inline-") + name);
        TopBarSyncInfoRow row(state);
        lay(row, rowWidth);
        expectMatchesApprovedInBothAppearances(row, QStringLiteral("top-bar-row-") + name);
    }
}

TEST_F(StatusRowsLookTest, ScreenSaverViewsLookAsApproved)
{
    kit::NotificationCenter centre;
    for (const bool installed : { false, true }) {
        // A new temporary home for each pass, declared before the views because the environment
        // hands them a bare pointer to its manager.
        FakeInstaller installer;
        if (installed)
            installer.installByHand();
        ScreenSaverStatusEnvironment environment;
        environment.manager = installer.manager.get();
        environment.notificationCenter = &centre;
        const QString name = installed ? QStringLiteral("installed") : QStringLiteral("not-installed");
        ScreenSaverInlineStatus inlineStatus(environment);
        lay(inlineStatus, std::nullopt);
        expectMatchesApprovedInBothAppearances(inlineStatus, QStringLiteral("screen-saver-inline-") + name);
        // The function given to the row drops the work it receives. Setup can therefore start but
        // that work never runs, which holds the row in its setting-up look for the last picture.
        ScreenSaverInfoRow row([](std::function<void()>) {}, environment);
        lay(row, rowWidth);
        expectMatchesApprovedInBothAppearances(row, QStringLiteral("screen-saver-row-") + name);
        if (installed) {
            // Comes last because it changes the row, whose picture at rest has to be taken first.
            row.runSetup();
            expectMatchesApprovedInBothAppearances(row, QStringLiteral("screen-saver-row-setting-up"));
        }
    }
}

} // namespace
