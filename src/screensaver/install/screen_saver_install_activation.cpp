// The install flow and its second half: making the module XScreenSaver's current screen saver and
// bringing the user to XScreenSaver's settings.
#include "screensaver/install/screen_saver_install_manager.h"

#include "kit/clock.h"
#include "screensaver/install/screen_saver_file_system.h"
#include "screensaver/install/screen_saver_install_manager_p.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

using namespace screen_saver_install;

namespace {

// Delays and limits are in seconds. Three attempts have two retry waits between them, 1.6 s in
// all.
constexpr int navigationAttempts = 3;
constexpr double retryDelay = 0.8;
constexpr double settleDelay = 0.8;
constexpr double exitLimit = 5.0;
constexpr double exitPollInterval = 0.2;

// The programs that show XScreenSaver's settings, tried in this order: the current name, then the one
// older releases used.
const QStringList settingsOpeners
    = { QStringLiteral("xscreensaver-settings"), QStringLiteral("xscreensaver-demo") };

double now()
{
    return kit::Clock::current().uptime();
}

// Whole milliseconds, truncated; the microsecond allowance keeps 3.8 s, which a sum of waits holds as
// 3.7999…, from showing as 3799.
long elapsedMs(double start)
{
    return long(std::floor((now() - start) * 1000.0 + 1e-3));
}

// Nothing is converted: a number under `key` counts as missing, although toString() would make
// text of it.
std::optional<QString> stringEntry(const QVariantMap &dict, const QString &key)
{
    const auto it = dict.find(key);
    if (it == dict.end() || it->typeId() != QMetaType::QString)
        return std::nullopt;
    return it->toString();
}

// A number of any kind counts, by its integer value; anything else (a string "0" too) does not.
std::optional<qint64> integerEntry(const QVariantMap &dict, const QString &key)
{
    const auto it = dict.find(key);
    if (it == dict.end())
        return std::nullopt;
    switch (it->typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return it->toLongLong();
    default:
        return std::nullopt;
    }
}

} // namespace

// Only a failed install ends the flow early. When selecting the module fails, the runtime is still
// restarted and the settings are still opened, and the failure travels in the result beside the
// installed path.
ScreenSaverInstallOutcome<ScreenSaverInstallManager::InstallResult>
ScreenSaverInstallManager::installAndActivate() const
{
    qCInfo(log()).noquote() << "Starting screensaver install + activation flow.";
    // Asked before the clean-up and the install, which can change the answer. It later decides the
    // length of the first wait and whether the settings are opened a second time.
    const bool freshInstall = !isModuleInstalled();
    removeLegacyInstalls();
    const ScreenSaverInstallOutcome<QString> installed = installModule();
    if (!installed.hasValue())
        return installed.error();
    const std::optional<ScreenSaverInstallError> failure
        = selectModule(installed.value(), QStringLiteral("Tovira"));
    const bool activated = !failure;
    qCInfo(log()).noquote() << QStringLiteral("Activation readback status: %1").arg(boolText(activated));
    restartScreenSaverRuntime();
    qCInfo(log()).noquote() << "Requested ScreenSaverEngine restart to reload updated module from disk.";
    const bool opened = navigateToScreenSaverSettings(freshInstall, true);
    return InstallResult { installed.value(), activated, opened, failure };
}

// An empty optional from selectModule means success, hence the negation. The caller learns no
// reason for a failure; that is only logged.
bool ScreenSaverInstallManager::activateModule(
    const QString &moduleURL, const QString &fallbackModuleName) const
{
    return !selectModule(moduleURL, fallbackModuleName);
}

// Writes the entry, reads it back and succeeds only if the two agree, so a write that reports
// success without taking effect still counts as a failure. The expected entry is built once and
// serves both the write and the comparison.
std::optional<ScreenSaverInstallError> ScreenSaverInstallManager::selectModule(
    const QString &moduleURL, const QString &fallbackModuleName) const
{
    // Tested before anything is written, so a missing module leaves the current selection as it
    // was.
    if (!m_services.fileManager->exists(moduleURL)) {
        qCWarning(log()).noquote()
            << QStringLiteral("Screensaver activation skipped; module does not exist at %1").arg(moduleURL);
        return ScreenSaverInstallError::activationFailed();
    }
    const QVariantMap expected
        = expectedModuleDict(moduleURL, readInstalledInfoPlist(moduleURL), fallbackModuleName);
    qCInfo(log()).noquote() << QStringLiteral("Writing current-host moduleDict with moduleName=%1, path=%2")
                                   .arg(expected.value(QStringLiteral("moduleName")).toString(),
                                       expected.value(QStringLiteral("path")).toString());
    if (!m_services.writeCurrentHostModuleDict) {
        qCWarning(log()).noquote() << "Failed to write current-host moduleDict.";
        return ScreenSaverInstallError::activationFailed();
    }
    // A returned value means the write failed and holds the reason. This is the one failure here
    // that passes a reason on to the caller.
    if (const auto why = m_services.writeCurrentHostModuleDict(expected)) {
        qCWarning(log()).noquote() << "Failed to write current-host moduleDict.";
        return ScreenSaverInstallError::activationFailed(why, QStringLiteral("~/.xscreensaver"));
    }
    // A reader that is not set is treated like a failed read. The entry has been written by now
    // and is not taken back.
    const std::optional<QVariantMap> back
        = m_services.readCurrentHostModuleDict ? m_services.readCurrentHostModuleDict() : std::nullopt;
    if (!back) {
        qCWarning(log()).noquote() << "Failed to read current-host moduleDict.";
        return ScreenSaverInstallError::activationFailed();
    }
    const bool match = moduleDictMatches(*back, expected);
    qCInfo(log()).noquote()
        << QStringLiteral("Activation readback matches expected moduleDict: %1").arg(boolText(match));
    if (!match)
        return ScreenSaverInstallError::activationFailed();
    return std::nullopt;
}

// No value does not stop the activation: expectedModuleDict then uses the fallback name. A file
// that cannot be opened and JSON that is not an object give none silently; a parse error is logged
// as well.
std::optional<QVariantMap> ScreenSaverInstallManager::readInstalledInfoPlist(const QString &moduleURL) const
{
    QFile file(QDir(moduleURL).filePath(QStringLiteral("module.json")));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError) {
        qCWarning(log()).noquote()
            << QStringLiteral("Failed to read installed screensaver module.json: %1").arg(error.errorString());
        return std::nullopt;
    }
    if (!document.isObject())
        return std::nullopt;
    return document.object().toVariantMap();
}

// The first non-empty name wins: display name, bundle name, then the fallback. With an empty
// CFBundleDisplayName and a CFBundleName of "Clock", the entry gets "Clock".
QVariantMap ScreenSaverInstallManager::expectedModuleDict(
    const QString &moduleURL, const std::optional<QVariantMap> &info, const QString &fallbackModuleName)
{
    QString name = fallbackModuleName;
    if (info) {
        const std::optional<QString> displayName = stringEntry(*info, QStringLiteral("CFBundleDisplayName"));
        const std::optional<QString> bundleName = stringEntry(*info, QStringLiteral("CFBundleName"));
        if (displayName && !displayName->isEmpty())
            name = *displayName;
        else if (bundleName && !bundleName->isEmpty())
            name = *bundleName;
    }
    QString path = moduleURL;
    // moduleDictMatches compares paths as plain text, so trailing slashes must go: "/a/b//"
    // becomes "/a/b". The size test keeps "/" from becoming empty.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return {
        { QStringLiteral("moduleName"), name },
        { QStringLiteral("path"), path },
        { QStringLiteral("type"), 0 },
    };
}

// Other keys in the read-back are ignored. An expected entry from expectedModuleDict holds all
// three, so one missing from the read-back is a mismatch. A type read back as 0.0 matches the
// expected 0, the string "0" does not.
bool ScreenSaverInstallManager::moduleDictMatches(const QVariantMap &readBack, const QVariantMap &expected)
{
    for (const QString &key : { QStringLiteral("moduleName"), QStringLiteral("path") }) {
        if (stringEntry(readBack, key) != stringEntry(expected, key))
            return false;
    }
    return integerEntry(readBack, QStringLiteral("type")) == integerEntry(expected, QStringLiteral("type"));
}

void ScreenSaverInstallManager::restartScreenSaverRuntime() const
{
    // The service is optional: without it the restart is skipped and the flow goes on.
    if (m_services.restartScreenSaverRuntime)
        m_services.restartScreenSaverRuntime();
}

// The first wait applies only after a runtime restart. If no attempt opens the settings, a fresh
// install waits 3.0 + 2 * 0.8 = 4.6 s before the answer is false, an update 1.0 + 1.6 = 2.6 s,
// plus the time the attempts take.
bool ScreenSaverInstallManager::navigateToScreenSaverSettings(
    bool freshInstall, bool afterRuntimeRestart) const
{
    const double delay = freshInstall ? 3.0 : 1.0;
    const double start = now();
    qCInfo(log()).noquote() << QStringLiteral(
        "Starting settings navigation flow freshInstall=%1 afterRuntimeRestart=%2 "
        "initialDelaySec=%3 attempts=%4")
                                   .arg(boolText(freshInstall), boolText(afterRuntimeRestart),
                                       QString::number(afterRuntimeRestart ? delay : 0.0, 'f', 6),
                                       QString::number(navigationAttempts));
    if (afterRuntimeRestart)
        m_services.sleep(delay);
    for (int attempt = 1; attempt <= navigationAttempts; ++attempt) {
        const bool opened = openScreenSaverSettings();
        qCInfo(log()).noquote() << QStringLiteral("Settings navigation attempt attempt=%1 freshInstall=%2 "
                                                  "afterRuntimeRestart=%3 elapsedMs=%4 opened=%5")
                                       .arg(QString::number(attempt), boolText(freshInstall),
                                           boolText(afterRuntimeRestart), QString::number(elapsedMs(start)),
                                           boolText(opened));
        if (opened) {
            // An update is done once the settings open. After a fresh install the refresh decides
            // the result, and its failure is final: the remaining attempts are not used.
            if (!freshInstall)
                return true;
            if (refreshSystemSettingsAfterFirstInstall(start))
                return true;
            qCWarning(log()).noquote() << "XScreenSaver Settings refresh did not complete after first install.";
            return false;
        }
        if (attempt < navigationAttempts)
            m_services.sleep(retryDelay);
    }
    return false;
}

// Closes the settings opened a moment ago and opens them again. If the quit request is refused or
// the program does not exit in time, it answers false without reopening. With an initial wait of
// 3.0 s, an open at once, 0.8 s to settle, 0.4 s until the exit is seen and 0.8 s more, the second
// open comes at about 5.0 s; the log counts from `navigationStart`, so it shows that whole time.
bool ScreenSaverInstallManager::refreshSystemSettingsAfterFirstInstall(double navigationStart) const
{
    qCInfo(log()).noquote() << "Starting first-install XScreenSaver Settings refresh.";
    // The wait comes before the question whether the program runs, since a program just launched
    // may not show up as running yet.
    m_services.sleep(settleDelay);
    if (m_services.isSystemSettingsRunning()) {
        const bool requested = m_services.quitSystemSettings();
        qCInfo(log()).noquote() << QStringLiteral(
            "Requested XScreenSaver Settings termination after first install: %1")
                                       .arg(boolText(requested));
        if (!requested)
            return false;
        const bool exited = waitForSystemSettingsExit(exitLimit, exitPollInterval);
        qCInfo(log()).noquote() << QStringLiteral(
            "XScreenSaver Settings exit wait freshInstall=true elapsedMs=%1 exited=%2")
                                       .arg(QString::number(elapsedMs(navigationStart)), boolText(exited));
        if (!exited)
            return false;
        m_services.sleep(settleDelay);
    } else {
        qCInfo(log()).noquote()
            << "XScreenSaver Settings was not running after the first open; opening it again.";
    }
    const bool reopened = openScreenSaverSettings();
    qCInfo(log()).noquote() << QStringLiteral(
        "XScreenSaver Settings refresh reopen freshInstall=true elapsedMs=%1 opened=%2")
                                   .arg(QString::number(elapsedMs(navigationStart)), boolText(reopened));
    return reopened;
}

// Asks before it sleeps, so a program that is already gone costs no wait. With a limit of 5.0 and
// an interval of 0.2 it asks about 25 times.
bool ScreenSaverInstallManager::waitForSystemSettingsExit(double limit, double interval) const
{
    const double deadline = now() + limit;
    while (now() < deadline) {
        if (!m_services.isSystemSettingsRunning())
            return true;
        m_services.sleep(interval);
    }
    // One last look, because the program may have exited during the final sleep, which can end
    // past the deadline.
    return !m_services.isSystemSettingsRunning();
}

// Stops at the first program that openEntry reports as opened. Each call starts from the top of
// the list, so a retry tries the current name again before the older one.
bool ScreenSaverInstallManager::openScreenSaverSettings() const
{
    for (const QString &entry : settingsOpeners) {
        if (openEntry(entry)) {
            qCInfo(log()).noquote() << QStringLiteral("Opened XScreenSaver Settings with %1").arg(entry);
            return true;
        }
    }
    qCWarning(log()).noquote() << "Failed to navigate to Screen Saver settings.";
    return false;
}
