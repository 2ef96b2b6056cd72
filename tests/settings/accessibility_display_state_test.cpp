/*
 * Checks how the menu bar background setting reaches the state that the settings page shows. The
 * tests write the setting to a temporary defaults file, then prompt a refresh by a notification,
 * by the timer on a test clock or by a direct call, and look at the published value. The wording
 * is inverted with respect to that value: an enabled background reads as "Not synced". The last
 * test takes the live workspace instead and proves that it passes no address on to the desktop.
 */
#include "settings/accessibility_display_state.h"

#include "kit/defaults.h"
#include "kit/test_clock.h"

#include <QDesktopServices>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Lets the state be built without any desktop behind it: opening settings fails every time.
class NoWorkspace final : public AccessibilityDisplayWorkspace
{
public:
    bool openSettingsURL(const QString &) const override { return false; }
    QString settingsPaneName() const override { return QStringLiteral("Menu Bar"); }
};

const QString settingKey = QString(MenuBarBackgroundSource::settingKey);

class AccessibilityDisplayStateTest : public ::testing::Test
{
protected:
    // An interval of 0 means no timer, which leaves notifications and refresh() as the ways to
    // update.
    std::unique_ptr<AccessibilityDisplayState> makeState(double interval)
    {
        return std::make_unique<AccessibilityDisplayState>(m_center, m_workspaceCenter,
            std::make_unique<NoWorkspace>(), std::make_unique<DefaultsMenuBarBackgroundSource>(m_defaults),
            interval);
    }

    kit::TestClock m_clock;
    QTemporaryDir m_dir;
    // Uses m_dir in its initialiser, so it has to be declared after it; members are built in the
    // order of declaration.
    kit::Defaults m_defaults { m_dir.filePath(QStringLiteral("global.json")) };
    kit::NotificationCenter m_center;
    kit::NotificationCenter m_workspaceCenter;
};

} // namespace

TEST_F(AccessibilityDisplayStateTest, AnAbsentSettingReadsAsSynced)
{
    const auto state = makeState(15.0);
    EXPECT_FALSE(state->isMenuBarBackgroundEnabled().get());
    EXPECT_FALSE(state->shouldShowManualPathHint().get());
    EXPECT_EQ(AccessibilityDisplayState::syncStatusText(state->isMenuBarBackgroundEnabled().get()),
        QStringLiteral("Synced"));
    EXPECT_EQ(AccessibilityDisplayState::syncStatusText(true), QStringLiteral("Not synced"));
}

TEST_F(AccessibilityDisplayStateTest, EachNotificationRefreshesAndAnEqualValuePublishesNothing)
{
    const auto state = makeState(0.0);
    // Counts changes only. The three flips below go false, true, false, true and must give exactly
    // 3, so subscribing may not deliver the current value.
    int published = 0;
    const kit::Subscription subscription
        = state->isMenuBarBackgroundEnabled().subscribe([&](bool) { ++published; });

    const struct
    {
        // A reference, because the post has to go through the very centre the state listens to.
        // Activation of another application arrives on the workspace centre, the other two on the
        // ordinary one.
        kit::NotificationCenter &center;
        QLatin1StringView name;
    } notifications[] = {
        { m_center, AccessibilityDisplayState::applicationDidBecomeActiveNotification },
        { m_center, AccessibilityDisplayState::userDefaultsDidChangeNotification },
        { m_workspaceCenter, AccessibilityDisplayState::workspaceDidActivateApplicationNotification },
    };
    bool enabled = false;
    for (const auto &notification : notifications) {
        // Flipped each round, so every notification has a real change to pick up and a missed
        // refresh cannot go unnoticed.
        enabled = !enabled;
        m_defaults.set(settingKey, enabled);
        notification.center.post(QString(notification.name));
        EXPECT_EQ(state->isMenuBarBackgroundEnabled().get(), enabled) << notification.name.data();
    }
    EXPECT_EQ(published, 3);
    state->refresh();
    EXPECT_EQ(published, 3) << "the same value again";
}

TEST_F(AccessibilityDisplayStateTest, TheTimerRefreshesEveryIntervalOnlyWhenThereIsOne)
{
    const auto timed = makeState(15.0);
    const auto untimed = makeState(0.0);
    m_defaults.set(settingKey, true);
    // The clock stands at 14.9 s, just short of the interval; the next step takes it to 15.1 s and
    // past the first tick. The state without a timer still holds the old value at 75.1 s.
    m_clock.advance(14.9);
    EXPECT_FALSE(timed->isMenuBarBackgroundEnabled().get());
    m_clock.advance(0.2);
    EXPECT_TRUE(timed->isMenuBarBackgroundEnabled().get());
    m_clock.advance(60.0);
    EXPECT_FALSE(untimed->isMenuBarBackgroundEnabled().get());
}

// Records the addresses handed to the desktop's URL handlers.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QStringList opened;
public slots:
    // Called by its name through Qt's meta-object system, so it must remain a slot called "open".
    // That is also why the class needs Q_OBJECT and the .moc include at the end.
    void open(const QUrl &url) { opened.append(url.toString()); }
};

TEST(LiveAccessibilityDisplayWorkspaceTest, TheLinuxDesktopGetsNoAddressAndNoButtonIsOffered)
{
    UrlRecorder recorder;
    // The part before the first colon, which is the scheme a handler is registered for.
    const QString settingsScheme = QString(AccessibilityDisplayState::settingsURL).section(u':', 0, 0);
    // With a handler in place Qt calls the recorder instead of starting a program, so an address
    // let through would be recorded and no browser would open.
    for (const QString &scheme : { settingsScheme, QStringLiteral("https"), QStringLiteral("file") })
        QDesktopServices::setUrlHandler(scheme, &recorder, "open");
    const LiveAccessibilityDisplayWorkspace workspace;
    for (const QString &address : { QString(AccessibilityDisplayState::settingsURL), QStringLiteral("not an address"),
             QString(), QStringLiteral("https://example.org/settings") }) {
        SCOPED_TRACE(address.toStdString());
        EXPECT_FALSE(workspace.openSettingsURL(address));
    }
    // Handlers are global to the process, so they are taken back before other tests run.
    for (const QString &scheme : { settingsScheme, QStringLiteral("https"), QStringLiteral("file") })
        QDesktopServices::unsetUrlHandler(scheme);
    EXPECT_EQ(recorder.opened, QStringList());
    EXPECT_TRUE(workspace.settingsPaneName().isEmpty());
}

#include "accessibility_display_state_test.moc"
