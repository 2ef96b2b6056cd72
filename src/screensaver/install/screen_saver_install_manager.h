#pragma once

#include "screensaver/install/screen_saver_install_error.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class ScreenSaverFileSystem;

// The one installer of the screen saver: copies the module folder "Tovira.saver" from beside the
// application into the user's data folder, makes it XScreenSaver's current screen saver (through
// ~/.xscreensaver, see XScreenSaverInitFile), restarts the running daemon and opens XScreenSaver's
// settings. Every side effect goes through a field of `Services`, fixed at construction, so a second
// instance can run the same logic against a fake system; `shared()` holds the real one.
//
// Every operation may be called from any thread and blocks it, for seconds in the flows (waits of 0.2 s to
// 5.0 s between steps): callers run them on background queues. The manager keeps no mutable state.
// Messages go to the log category "tovira.ScreenSaverInstall".
class ScreenSaverInstallManager
{
public:
    // The outcome of one run of an outside tool.
    struct ToolResult
    {
        bool launched = false;
        // -1 when the tool did not start or a signal ended it.
        int exitStatus = -1;
        // All it wrote on its standard output and error, decoded as UTF-8 and trimmed; none when the bytes
        // are no valid UTF-8. When it did not start: why.
        std::optional<QString> output;

        bool operator==(const ToolResult &) const = default;
    };

    // The side effects. Every field must be set, except installDirectoryOverride, openURL and the
    // application's two folders.
    struct Services
    {
        std::shared_ptr<ScreenSaverFileSystem> fileManager;
        // Replaces the computed install directory when set.
        std::optional<QString> installDirectoryOverride;
        // The process environment, read for TOVIRA_SCREENSAVER_MODULE_PATH and XDG_DATA_HOME.
        QHash<QString, QString> environment;
        // Opens one entry of the settings openers (a program name); empty: the default opener, which starts
        // the program detached, on the main thread.
        std::function<bool(const QString &)> openURL;
        // The user's real home folder (the password database's), none when there is none.
        std::function<std::optional<QString>()> realHomeDirectoryProvider;
        // Writes and reads back XScreenSaver's current choice: "moduleName" (string), "path" (string) and
        // "type" (integer, 0 for a single chosen saver). The write answers why it left the file alone;
        // none when it wrote it.
        std::function<std::optional<XScreenSaverInitFile::WriteFailure>(const QVariantMap &)>
            writeCurrentHostModuleDict;
        std::function<std::optional<QVariantMap>()> readCurrentHostModuleDict;
        // Makes the running daemon reload its screen savers.
        std::function<void()> restartScreenSaverRuntime;
        // Whether XScreenSaver's settings program runs; asks it to quit (true when none runs or one
        // accepted).
        std::function<bool()> isSystemSettingsRunning;
        std::function<bool()> quitSystemSettings;
        // Every wait of the installer, in seconds; it blocks the calling thread.
        std::function<void(double)> sleep;
        // Where the application looks for its module: the folder of its executable and its resources.
        QString applicationDirectory;
        QString resourcesDirectory;
    };

    // What the install flow did.
    struct InstallResult
    {
        // The install directory followed by "Tovira.saver".
        QString installedURL;
        // XScreenSaver's choice was written and read back equal.
        bool activated = false;
        // XScreenSaver's settings were opened.
        bool openedSettings = false;
        // Why the choice was not made, when it was not.
        std::optional<ScreenSaverInstallError> activationFailure;

        bool operator==(const InstallResult &) const = default;
    };

    static const QString moduleBundleName;

    explicit ScreenSaverInstallManager(Services services);

    // The instance over the real system, made on first use.
    static ScreenSaverInstallManager &shared();
    // The real system's side effects, with the process environment as it is now.
    static Services systemServices();

    const Services &services() const { return m_services; }

    // The folder the module is installed into; never fails (falls back to the home folder that the
    // environment gives). The module counts as installed when the folder "Tovira.saver" in it holds what
    // runs: an executable program "tovira-saver" and "module.json".
    QString installDirectory() const;
    bool isModuleInstalled() const;

    // Copies the module from beside the application into the install directory, replacing an earlier copy
    // in one step; answers where it now is. A copy that already holds the same files (by size and
    // modification time) is kept as it is.
    ScreenSaverInstallOutcome<QString> installModule() const;
    // Copies the module as installModule() does when the installed copy differs from the application's;
    // true when a new copy was put in place.
    bool refreshInstalledModule() const;
    // Removes the copies earlier versions installed elsewhere; only logs.
    void removeLegacyInstalls() const;

    // The whole flow: legacy clean-up, install, activation, daemon restart, settings. XScreenSaver finds a
    // module through ~/.xscreensaver alone: there is nothing to register and no quarantine to clear.
    // Fails only with installModule()'s error.
    ScreenSaverInstallOutcome<InstallResult> installAndActivate() const;
    // Writes XScreenSaver's choice for the installed module and answers whether it reads back equal.
    bool activateModule(const QString &moduleURL, const QString &fallbackModuleName) const;
    // The same, answering why it failed; none when the choice reads back equal.
    std::optional<ScreenSaverInstallError> selectModule(
        const QString &moduleURL, const QString &fallbackModuleName) const;
    // Opens XScreenSaver's settings, three attempts; on a fresh install the settings program is restarted
    // so it lists the new module.
    bool navigateToScreenSaverSettings(bool freshInstall, bool afterRuntimeRestart) const;
    // One attempt to open XScreenSaver's settings.
    bool openScreenSaverSettings() const;
    bool openScreenSaverSettingsPane() const { return openScreenSaverSettings(); }
    void restartScreenSaverRuntime() const;

    // Inner steps, public for their tests.
    ScreenSaverInstallOutcome<QString> resolveInstallDirectory() const;
    std::optional<QString> locateModuleInAppBundle() const;
    // Answers the failure's description.
    std::optional<QString> copyModule(const QString &source, const QString &destination) const;
    bool refreshSystemSettingsAfterFirstInstall(double navigationStart) const;
    bool waitForSystemSettingsExit(double limit, double interval) const;
    std::optional<QVariantMap> readInstalledInfoPlist(const QString &moduleURL) const;
    static QVariantMap expectedModuleDict(
        const QString &moduleURL, const std::optional<QVariantMap> &info, const QString &fallbackModuleName);
    static bool moduleDictMatches(const QVariantMap &readBack, const QVariantMap &expected);

    // Starts the program at `path` with exactly `arguments`, the environment and working folder left as
    // they are, its standard output and error joined and read while it runs; waits for it to exit.
    static ToolResult runToolProcess(const QString &path, const QStringList &arguments);

private:
    std::optional<QString> realHome() const;
    // Whether the module at `destination` holds the same files as the one at `source`.
    bool isSameModule(const QString &source, const QString &destination) const;
    bool openEntry(const QString &entry) const;

    Services m_services;
};
