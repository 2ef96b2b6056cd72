#pragma once

// A tray panel over settings, screens, faces, updates, login item and process samples of its own, with its
// actions and notices recorded.
#include "faces/core/clock_face.h"
#include "faces/core/face_registry.h"
#include "kit/defaults.h"
#include "kit/graphics/layer.h"
#include "kit/notification_center.h"
#include "kit/platform/fake_screen_provider.h"
#include "kit/process_sample_source.h"
#include "kit/test_clock.h"
#include "kit/views/screens.h"
#include "kit/widgets/global_click_monitor.h"
#include "menupanel/user_menu_panel.h"
#include "providers/process_metrics_provider.h"
#include "services/app_notifications.h"
#include "services/launch_at_login.h"
#include "services/login_item_service.h"
#include "services/update_backend.h"
#include "services/update_controller.h"
#include "settings/display_descriptor.h"
#include "settings/multi_display_diagnostics.h"
#include "settings/user_settings.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace panel_test {

// The least a registry needs: an id and a name, with an empty layer and nothing to update.
class NamedFace final : public ClockFace
{
public:
    NamedFace(QString id, QString name)
        : m_id(std::move(id))
        , m_name(std::move(name))
    {
    }
    QString id() const override { return m_id; }
    QString name() const override { return m_name; }
    FaceCategory category() const override { return FaceCategory::numeric; }
    QString tagline() const override { return {}; }
    std::shared_ptr<kit::Layer> makeLayer(QSizeF) override { return std::make_shared<kit::Layer>(); }
    void update(const QDateTime &) override { }

private:
    QString m_id;
    QString m_name;
};

inline FaceRegistry::Entry faceEntry(const QString &id, const QString &name)
{
    FaceRegistry::Entry entry;
    entry.id = id;
    // The id and name are captured by value, so the entry can make any number of faces after the
    // caller's strings are gone.
    entry.make = [id, name] { return std::make_unique<NamedFace>(id, name); };
    return entry;
}

class NoUpdates final : public UpdateBackend
{
public:
    void setAutomaticallyChecksForUpdates(bool) override { }
    bool canCheckForUpdates() const override { return true; }
    void checkForUpdatesInBackground() override { }
    // Counts only checks asked for through this call; background checks leave the count alone.
    void checkForUpdates() override { ++checks; }
    int checks = 0;
};

class LoginItem final : public LoginItemService
{
public:
    // The status follows the flag, so a test can set `enabled` directly to act as if the item had
    // been changed from elsewhere.
    Status status() const override { return enabled ? Status::enabled : Status::notRegistered; }
    QString registerItem() override
    {
        enabled = true;
        return {};
    }
    QString unregisterItem() override
    {
        enabled = false;
        return {};
    }
    bool enabled = false;
};

// Presses outside the application, delivered when the test says.
class FakeClicks final : public kit::GlobalClickBackend
{
public:
    explicit FakeClicks(bool available = true)
        : available(available)
    {
    }
    bool start(std::function<void()> onOutsidePress) override
    {
        // A refused start stores no callback and is not counted, so `starts` tells how many really
        // began.
        if (!available)
            return false;
        // Kept for the test, which calls `press` to act as a click outside the application.
        press = std::move(onOutsidePress);
        ++starts;
        return true;
    }
    void stop() override
    {
        // After a stop the function is empty, and calling an empty std::function throws, so a test
        // should check it before pressing.
        press = nullptr;
        ++stops;
    }
    bool available;
    std::function<void()> press;
    int starts = 0;
    int stops = 0;
};

class UserMenuPanelTest : public testing::Test
{
protected:
    UserMenuPanelTest()
    {
        // The callback reads the member on each call, so a test that changes `screens` changes
        // what is connected.
        DisplayDescriptor::setScreenSource([this] { return screens; });
        kit::GlobalClickMonitor::setCurrent(&monitor);
        // Matches the first entry of the registry below, so the selected face can be found.
        settings.setSelectedFaceId(QStringLiteral("flip-type"));
        observers.push_back(kit::NotificationCenter::defaultCenter().addObserver(
            AppNotifications::menuPanelDidAppear, nullptr, [this](const kit::Notification &) { notices.append("appear"); }));
        observers.push_back(kit::NotificationCenter::defaultCenter().addObserver(AppNotifications::menuPanelDidDisappear,
            nullptr, [this](const kit::Notification &) { notices.append("disappear"); }));
        clock.drain();
    }
    ~UserMenuPanelTest() override
    {
        // The panels go first, while the screen source, the click monitor and the settings they
        // use are still in place. The drain then runs what they left on the clock, and only after
        // that are the process-wide hooks removed.
        panels.clear();
        clock.drain();
        // The monitor is a member of this fixture, so the global pointer must not outlast it.
        kit::GlobalClickMonitor::setCurrent(nullptr);
        DisplayDescriptor::setScreenSource({});
    }

    // A screen of `geometry` (y-down, primary first) whose visible frame leaves `reserved` points at the top.
    static kit::ScreenInfo screen(quint32 number, const char *name, const QRectF &geometry, qreal reserved = 0)
    {
        kit::ScreenInfo info = kit::FakeScreenProvider::screen(number, QString::fromLatin1(name), geometry);
        // y-up, against the primary's 1920 x 1080.
        info.frame = kit::Screens::toYUp(geometry, QRectF(0, 0, 1920, 1080));
        // With y up the top edge is the larger y, so the strip comes off the bottom() side of the
        // QRectF. DP-1 with 25 reserved gets y 0 to 1055 here, while the y-down rectangle below
        // starts at 25 and has the same height of 1055.
        info.visibleFrame = info.frame.adjusted(0, 0, 0, -reserved);
        info.availableGeometry = geometry.adjusted(0, reserved, 0, 0);
        return info;
    }
    QList<DisplayDescriptor> descriptors() const
    {
        QList<DisplayDescriptor> displays;
        for (const kit::ScreenInfo &info : screens) {
            // A screen that yields no descriptor is left out, so the result can be shorter than
            // `screens` and its indexes need not match.
            if (auto descriptor = DisplayDescriptor::fromScreen(info))
                displays.append(*descriptor);
        }
        return displays;
    }
    QString idOf(int index) const { return DisplayDescriptor::displayIdForScreen(screens.at(index)); }

    UserSettings::Environment settingsEnvironment()
    {
        UserSettings::Environment environment;
        environment.connectedDisplays = [this] { return descriptors(); };
        // Called while `settings` is being initialised, so `diagnostics` has to be declared before
        // it.
        environment.diagnostics = &diagnostics;
        return environment;
    }

    // A new panel (kept by the fixture); `actions` record what the application is asked.
    UserMenuPanel &makePanel()
    {
        MenuBarPanelSource::Actions actions;
        // Takes a name and returns the action itself, so the five callbacks share one body and
        // differ only in the recorded word.
        const auto record = [this](const char *name) {
            return [this, name](const std::optional<QString> &target) {
                // The visibility is read at the moment of the call, which lets a test tell whether
                // the panel was dismissed before or after its action ran.
                calls.append({ QString::fromLatin1(name), target, panels.empty() ? false : panels.back()->isVisible() });
            };
        };
        actions.onOpenAppWindow = record("open");
        actions.onEditOnDesktop = record("edit");
        actions.onPreviousFace = record("previous");
        actions.onNextFace = record("next");
        actions.onFindFace = record("find");
        UserMenuPanel::Environment environment;
        environment.settings = &settings;
        environment.updateController = &updates;
        environment.launchAtLogin = &launchAtLogin;
        environment.registry = &registry;
        // Each panel owns its provider, but all of them read the same fake samples.
        environment.metrics = std::make_unique<ProcessMetricsProvider>(samples);
        environment.pointerLocation = [this] { return pointer; };
        environment.terminate = [this] { ++terminations; };
        environment.appVersion = [] { return std::optional<QString>(QStringLiteral("2.1.0")); };
        environment.isCompositing = [this] { return compositing; };
        // The panel joins the list only once its constructor has returned. A callback during
        // construction would find the list empty, hence the checks, and later callbacks act on the
        // newest panel.
        panels.push_back(std::make_unique<UserMenuPanel>(
            std::move(actions),
            [this] {
                ++dismissals;
                if (!panels.empty())
                    panels.back()->hide();
            },
            std::move(environment)));
        // The reference stays valid when further panels are added, because the vector moves the
        // pointers and not the panels.
        return *panels.back();
    }

    struct Call
    {
        QString action;
        // Empty when the action was called without a target display.
        std::optional<QString> target;
        bool panelVisible;
    };

    kit::TestClock clock;
    // A primary screen with a strip of 25 at its top, and a lower one to its right. In y-up
    // coordinates the second spans y 360 to 1080, since 1080 - 720 = 360.
    QList<kit::ScreenInfo> screens { screen(11, "DP-1", QRectF(0, 0, 1920, 1080), 25),
        screen(12, "HDMI-1", QRectF(1920, 0, 1280, 720)) };
    // Declared before the defaults, which keep their file in it.
    QTemporaryDir dir;
    kit::Defaults defaults { dir.filePath(QStringLiteral("settings.json")) };
    MultiDisplayDiagnostics diagnostics { defaults };
    UserSettings settings { defaults, settingsEnvironment() };
    FaceRegistry registry { { faceEntry(QStringLiteral("flip-type"), QStringLiteral("Flip Type")),
        faceEntry(QStringLiteral("word-clock"), QStringLiteral("Word Clock")) } };
    // The raw pointer is only for looking in: the controller below owns the object. The login item
    // and the clicks follow the same pattern.
    NoUpdates *updateBackend = new NoUpdates;
    UpdateController updates { std::unique_ptr<UpdateBackend>(updateBackend) };
    LoginItem *loginItem = new LoginItem;
    LaunchAtLogin launchAtLogin { std::unique_ptr<LoginItemService>(loginItem) };
    std::shared_ptr<kit::FakeProcessSampleSource> samples = std::make_shared<kit::FakeProcessSampleSource>(1);
    FakeClicks *clicks = new FakeClicks;
    kit::GlobalClickMonitor monitor { std::unique_ptr<kit::GlobalClickBackend>(clicks) };
    // Read on each request; a test can reset it to act as if no pointer position were known.
    std::optional<QPointF> pointer = QPointF(100, 100);
    bool compositing = true;
    QList<Call> calls;
    QStringList notices;
    int dismissals = 0;
    int terminations = 0;
    std::vector<kit::NotificationCenter::Token> observers;
    // Declared last, so that even without the explicit clear the panels would be destroyed before
    // what they point to.
    std::vector<std::unique_ptr<UserMenuPanel>> panels;
};

} // namespace panel_test
