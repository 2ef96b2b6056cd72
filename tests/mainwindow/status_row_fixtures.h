#pragma once

// What the status-row tests share: an installer over a temporary folder whose settings opener and pauses
// are fakes, safe to call from the installer's queue.
#include "screensaver/install/screen_saver_file_system.h"
#include "screensaver/install/screen_saver_install_manager.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QTemporaryDir>

#include <atomic>
#include <memory>

class FakeInstaller
{
public:
    // `installDirectory`: where the module goes (none: a folder inside the temporary home that does not
    // exist yet).
    explicit FakeInstaller(std::optional<QString> installDirectory = std::nullopt)
    {
        const QString source = home.filePath(QStringLiteral("source/Tovira.saver"));
        makeRunnableModule(source);
        ScreenSaverInstallManager::Services services;
        services.fileManager = std::make_shared<LocalScreenSaverFileSystem>();
        services.installDirectoryOverride = installDirectory
            ? *installDirectory
            : home.filePath(QStringLiteral("share/tovira/screensavers"));
        services.environment.insert(QStringLiteral("TOVIRA_SCREENSAVER_MODULE_PATH"), source);
        services.realHomeDirectoryProvider = [path = home.path()] { return std::optional<QString>(path); };
        auto state = m_state;
        services.openURL = [state](const QString &) {
            ++state->opens;
            return state->opensSucceed.load();
        };
        services.writeCurrentHostModuleDict = [state](const QVariantMap &dict) {
            QMutexLocker locker(&state->mutex);
            state->moduleDict = dict;
            return std::optional<XScreenSaverInitFile::WriteFailure>();
        };
        services.readCurrentHostModuleDict = [state] {
            QMutexLocker locker(&state->mutex);
            return std::optional<QVariantMap>(state->moduleDict);
        };
        services.restartScreenSaverRuntime = [] {};
        services.isSystemSettingsRunning = [] { return false; };
        services.quitSystemSettings = [] { return true; };
        services.sleep = [state](double seconds) {
            QMutexLocker locker(&state->mutex);
            state->slept += seconds;
        };
        manager = std::make_unique<ScreenSaverInstallManager>(std::move(services));
    }

    // A module folder that runs: its program and its description (what counts as installed).
    static void makeRunnableModule(const QString &folder)
    {
        QDir().mkpath(folder);
        QFile program(folder + QStringLiteral("/tovira-saver"));
        if (program.open(QIODevice::WriteOnly))
            program.close();
        program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile description(folder + QStringLiteral("/module.json"));
        if (description.open(QIODevice::WriteOnly))
            description.close();
    }
    // The module as an earlier install or another process left it.
    void installByHand() const { makeRunnableModule(modulePath()); }

    QString installDirectory() const { return manager->installDirectory(); }
    QString modulePath() const { return installDirectory() + QStringLiteral("/Tovira.saver"); }
    int opens() const { return m_state->opens; }
    void setOpensSucceed(bool succeed) { m_state->opensSucceed = succeed; }
    double slept() const
    {
        QMutexLocker locker(&m_state->mutex);
        return m_state->slept;
    }

    QTemporaryDir home;
    std::unique_ptr<ScreenSaverInstallManager> manager;

private:
    struct State
    {
        std::atomic<int> opens { 0 };
        std::atomic<bool> opensSucceed { true };
        mutable QMutex mutex;
        QVariantMap moduleDict;
        double slept = 0;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};
