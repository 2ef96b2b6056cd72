/*
 * Builds AppView instances over services that the test itself holds as members. viewEnvironment()
 * hands a view pointers to those services, plus callbacks that read the screens and the edited
 * face when they are called. A test changes a member, drains or advances the clock, then looks at
 * the view. Members are declared in the order they depend on each other, and the views go first at
 * tear-down, before the process-wide sidebar and reduce-motion sources are replaced.
 */
#pragma once

// A root view over fake screens, a registry of test faces, settings and defaults of its own, a login
// item that answers what it is told and the test clock. Two displays unless a test removes one.
#include "mainwindow/app_view.h"

#include "preview_test_face.h"

#include "kit/accessibility_settings.h"
#include "kit/defaults.h"
#include "kit/notification_center.h"
#include "kit/platform/fake_screen_provider.h"
#include "kit/test_clock.h"
#include "mainwindow/sidebar_status_rows.h"
#include "providers/fake_location_manager.h"
#include "providers/location_provider.h"
#include "services/launch_at_login.h"
#include "services/login_item_service.h"
#include "settings/accessibility_display_state.h"
#include "settings/multi_display_diagnostics.h"
#include "settings/user_settings.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

// LaunchAtLogin takes ownership of the service, so the status lives in a shared pointer that the
// fixture also holds. A test can then read or change it from outside, and both register and
// unregister take effect at once.
class FakeLoginItemService : public LoginItemService
{
public:
    explicit FakeLoginItemService(std::shared_ptr<Status> status)
        : m_status(std::move(status))
    {
    }
    Status status() const override { return *m_status; }
    QString registerItem() override
    {
        *m_status = Status::enabled;
        return {};
    }
    QString unregisterItem() override
    {
        *m_status = Status::notRegistered;
        return {};
    }

private:
    std::shared_ptr<Status> m_status;
};

class AppViewTest : public testing::Test
{
protected:
    AppViewTest()
    {
        // Every test starts from a fresh standard state of its own: a finished tutorial unless it says so.
        defaults.set(QStringLiteral("tovira_onboarding_completed"), true);
        settings.setSelectedFaceId(QStringLiteral("flip-type"));
        previousReduceMotion = kit::AccessibilitySettings::setSource(std::make_unique<kit::FakeReduceMotionSource>());
        // The sidebar's status rows show the fixture's menu-bar state and location, not the machine's.
        SidebarStatusRows::setSources({ &displayState, &locationProvider, {} });
        // Drained last, so a test body starts without work left over from the set-up above.
        clock.drain();
    }
    ~AppViewTest() override
    {
        // The views hold raw pointers to the fixture's settings, registry and defaults, so they
        // are destroyed and the clock drained while those members still exist. The sidebar sources
        // are emptied next because they point at displayState and locationProvider, which die
        // right after this body.
        views.clear();
        clock.drain();
        SidebarStatusRows::setSources({});
        kit::AccessibilitySettings::setSource(std::move(previousReduceMotion));
    }

    static kit::ScreenInfo screen(quint32 number, const char *name, const QRectF &geometry)
    {
        kit::ScreenInfo info = kit::FakeScreenProvider::screen(number, QString::fromLatin1(name), geometry);
        info.frame = geometry;
        return info;
    }

    // Reads screens anew on each call, so a display that a test removes is gone at the next query.
    // A screen without a descriptor is skipped, so positions here need not match the indices
    // idOf() takes.
    QList<DisplayDescriptor> descriptors() const
    {
        QList<DisplayDescriptor> displays;
        for (const kit::ScreenInfo &info : screens) {
            if (auto descriptor = DisplayDescriptor::fromScreen(info))
                displays.append(*descriptor);
        }
        return displays;
    }

    QString idOf(int index) const { return DisplayDescriptor::displayIdForScreen(screens.at(index)); }

    // Called from the initialiser of settings, when later members do not exist yet. It may
    // therefore touch only what is declared above settings, here screens and diagnostics.
    UserSettings::Environment settingsEnvironment()
    {
        UserSettings::Environment environment;
        environment.connectedDisplays = [this] { return descriptors(); };
        environment.diagnostics = &diagnostics;
        return environment;
    }

    AppViewEnvironment viewEnvironment()
    {
        AppViewEnvironment environment;
        environment.settings = &settings;
        environment.registry = &registry;
        environment.defaults = &defaults;
        environment.launchAtLogin = &launchAtLogin;
        environment.connectedDisplays = [this] { return descriptors(); };
        environment.editingFaceId = [this] { return editingFaceId; };
        return environment;
    }

    // A new view (kept by the fixture), its first pass done.
    AppView &makeView(const std::optional<QString> &displayId = std::nullopt)
    {
        // The vector holds pointers, so the returned reference stays valid when a later call makes
        // the vector grow. Each pick is logged in globalPicks before the settings apply it.
        views.push_back(std::make_unique<AppView>(
            displayId,
            [this](const QString &faceId) {
                globalPicks.append(faceId);
                settings.selectFace(faceId);
            },
            viewEnvironment()));
        views.back()->resize(AppView::minimumContentSize);
        clock.drain();
        return *views.back();
    }

    void setReduceMotion(bool reduce)
    {
        // The source returned here is dropped on purpose: previousReduceMotion keeps the one found
        // by the constructor, and that is what the destructor restores.
        kit::AccessibilitySettings::setSource(std::make_unique<kit::FakeReduceMotionSource>(reduce));
    }

    // An empty result covers both a display that follows the global face and a record with no face
    // id.
    QString ownFace(const QString &displayId) const
    {
        const DisplaySettings record = settings.displaySettingsById().value(displayId);
        return record.useGlobalFace ? QString() : record.faceId.value_or(QString());
    }

    int syncEvents() const
    {
        return int(std::count_if(diagnostics.events().cbegin(), diagnostics.events().cend(),
            [](const MultiDisplayDiagnosticEvent &event) { return event.event == QStringLiteral("sync"); }));
    }

    kit::TestClock clock;
    // Read while the settings load: declared before them.
    QList<kit::ScreenInfo> screens { screen(11, "DP-1", QRectF(0, 0, 1920, 1080)),
        screen(12, "HDMI-1", QRectF(1920, 0, 1280, 720)) };
    // Declared before defaults, whose file lies inside it, so the directory outlives its user.
    QTemporaryDir dir;
    kit::Defaults defaults { dir.filePath(QStringLiteral("settings.json")) };
    MultiDisplayDiagnostics diagnostics { defaults };
    kit::NotificationCenter statusCentre;
    AccessibilityDisplayState displayState { statusCentre, statusCentre,
        std::make_unique<LiveAccessibilityDisplayWorkspace>(), std::make_unique<DefaultsMenuBarBackgroundSource>(defaults),
        0.0 };
    LocationProvider locationProvider { std::make_unique<FakeLocationManager>() };
    UserSettings settings { defaults, settingsEnvironment() };
    std::shared_ptr<PreviewFaceLog> faceLog = std::make_shared<PreviewFaceLog>();
    FaceRegistry registry { { previewTestFaceEntry(QStringLiteral("flip-type"), faceLog, false, &settings),
        previewTestFaceEntry(QStringLiteral("xlarge-right"), faceLog, false, &settings),
        previewTestFaceEntry(QStringLiteral("type-blocks"), faceLog, false, &settings) } };
    std::shared_ptr<LoginItemService::Status> loginStatus
        = std::make_shared<LoginItemService::Status>(LoginItemService::Status::notRegistered);
    LaunchAtLogin launchAtLogin { std::make_unique<FakeLoginItemService>(loginStatus) };
    std::optional<QString> editingFaceId;
    QStringList globalPicks;
    std::unique_ptr<kit::ReduceMotionSource> previousReduceMotion;
    std::vector<std::unique_ptr<AppView>> views;
};
