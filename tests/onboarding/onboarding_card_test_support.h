#pragma once

#include "kit/defaults.h"
#include "kit/notification_center.h"
#include "kit/test_clock.h"
#include "onboarding/onboarding_card_content.h"
#include "onboarding_test_support.h"
#include "screensaver/install/screen_saver_file_system.h"
#include "screensaver/install/screen_saver_install_manager.h"
#include "services/launch_at_login.h"
#include "services/login_item_service.h"
#include "settings/user_settings.h"

#include <QSet>
#include <QTemporaryDir>

#include <memory>

// A file system that holds only the paths the test puts there; it answers questions and changes nothing.
class PathSetFileSystem final : public ScreenSaverFileSystem
{
public:
    QSet<QString> paths;
    int existsCalls = 0;

    bool exists(const QString &path) const override
    {
        ++const_cast<PathSetFileSystem *>(this)->existsCalls;
        return paths.contains(path);
    }
    bool isExecutableFile(const QString &path) const override { return paths.contains(path); }
    Failure createDirectory(const QString &) override { return refused(); }
    Failure copyItem(const QString &, const QString &) override { return refused(); }
    Failure moveItem(const QString &, const QString &) override { return refused(); }
    Failure replaceItem(const QString &, const QString &) override { return refused(); }
    Failure removeItem(const QString &) override { return refused(); }
    QString homeDirectory() const override { return QStringLiteral("/home/tester"); }

private:
    static Failure refused() { return QStringLiteral("read-only test file system"); }
};

// The login registration as a flag, read by refresh().
class FlagLoginItemService final : public LoginItemService
{
public:
    explicit FlagLoginItemService(bool &enabled)
        : m_enabled(enabled)
    {
    }
    Status status() const override { return m_enabled ? Status::enabled : Status::notRegistered; }
    QString registerItem() override { return change(true); }
    QString unregisterItem() override { return change(false); }

private:
    QString change(bool enabled)
    {
        m_enabled = enabled;
        return {};
    }
    bool &m_enabled;
};

// Everything a tutorial card needs, over fakes: the menu-bar state, the login registration, an installer
// whose install folder is "/saver-home/screensavers" on a path-set file system, settings in a temporary
// folder and a notification centre of its own. Time stands still on a TestClock.
struct OnboardingCardFixture
{
    static inline const QString installFolder = QStringLiteral("/saver-home/screensavers");
    static inline const QString modulePath = installFolder + QStringLiteral("/Tovira.saver");

    OnboardingCardFixture()
    {
        ScreenSaverInstallManager::Services installServices;
        installServices.fileManager = fileSystem;
        installServices.installDirectoryOverride = installFolder;
        installManager = std::make_unique<ScreenSaverInstallManager>(installServices);
    }

    OnboardingCardContent::Services services()
    {
        OnboardingCardContent::Services result;
        result.accessibilityDisplayState = &display.state;
        result.launchAtLogin = &launchAtLogin;
        result.installManager = installManager.get();
        result.settings = &settings;
        result.notificationCenter = &center;
        return result;
    }

    void setModuleInstalled(bool installed)
    {
        // A runnable module: the folder with its program and description.
        for (const QString &path : { modulePath, modulePath + QStringLiteral("/tovira-saver"),
                 modulePath + QStringLiteral("/module.json") }) {
            if (installed)
                fileSystem->paths.insert(path);
            else
                fileSystem->paths.remove(path);
        }
    }

    void becomeActive()
    {
        center.post(QString(AccessibilityDisplayState::applicationDidBecomeActiveNotification));
    }

    kit::TestClock clock;
    DisplayStateFixture display { true };
    bool loginEnabled = false;
    LaunchAtLogin launchAtLogin { std::make_unique<FlagLoginItemService>(loginEnabled) };
    std::shared_ptr<PathSetFileSystem> fileSystem = std::make_shared<PathSetFileSystem>();
    std::unique_ptr<ScreenSaverInstallManager> installManager;
    QTemporaryDir dir;
    kit::Defaults defaults { dir.filePath(QStringLiteral("defaults.json")) };
    UserSettings settings { defaults };
    kit::NotificationCenter center;
};
