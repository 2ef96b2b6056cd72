// The module's installation: where it goes, where it comes from, the copy through a staging name, and the
// clean-up of earlier installs. The flow that uses these steps is in screen_saver_install_activation.cpp.
#include "screensaver/install/screen_saver_install_manager.h"

#include "screensaver/install/screen_saver_file_system.h"
#include "screensaver/install/screen_saver_install_manager_p.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

using namespace screen_saver_install;

namespace {

// Looked for only in the current install directory, by removeLegacyInstalls().
const QString legacyBundleName = QStringLiteral("ToviraScreenSaver.saver");
// The leading dot hides a copy in progress from ordinary folder listings; copyModule() adds a
// fresh UUID.
const QString stagingPrefix = QStringLiteral(".Tovira.saver.staging.");
const QString overrideVariable = QStringLiteral("TOVIRA_SCREENSAVER_MODULE_PATH");
// The data folder of the sandboxed (Flatpak) build, whose copy of the module the desktop never ran.
const QString sandboxedAppId = QStringLiteral("quenbar.Tovira");

// cleanPath() works on the text alone, without following links: join("/opt/app/bin",
// "../lib/tovira") gives "/opt/app/lib/tovira". An empty folder would yield a path at the root,
// which is why callers rule that out first.
QString join(const QString &folder, const QString &name)
{
    return QDir::cleanPath(folder + QLatin1Char('/') + name);
}

// Below a data folder ($XDG_DATA_HOME or ~/.local/share).
QString installFolderIn(const QString &dataHome)
{
    return join(dataHome, QStringLiteral("tovira/screensavers"));
}

// Needs a path without a trailing slash, as join() makes it: "/a/b" gives "/a", but "/a/b/" would
// give "/a/b".
QString parentFolder(const QString &path)
{
    return QFileInfo(path).absolutePath();
}

} // namespace

const QString ScreenSaverInstallManager::moduleBundleName = QStringLiteral("Tovira.saver");

ScreenSaverInstallManager::ScreenSaverInstallManager(Services services)
    : m_services(std::move(services))
{
}

// An unset provider, no home and an empty home all become none, so callers have one case to test.
// An empty home let through would turn into "/.local/share".
std::optional<QString> ScreenSaverInstallManager::realHome() const
{
    if (!m_services.realHomeDirectoryProvider)
        return std::nullopt;
    std::optional<QString> home = m_services.realHomeDirectoryProvider();
    if (!home || home->isEmpty())
        return std::nullopt;
    return home;
}

// Follows the same order as resolveInstallDirectory(): override, absolute XDG_DATA_HOME, real
// home. Only the last resort differs, a fallback here and an error there. Keep the two in step, or
// isModuleInstalled() and removeLegacyInstalls() would look in another folder than the one
// installModule() writes to.
QString ScreenSaverInstallManager::installDirectory() const
{
    if (m_services.installDirectoryOverride)
        return *m_services.installDirectoryOverride;
    const QString dataHome = m_services.environment.value(QStringLiteral("XDG_DATA_HOME"));
    // An unset, empty or relative value fails this test and is passed over; "/data" gives
    // "/data/tovira/screensavers".
    if (QDir::isAbsolutePath(dataHome))
        return installFolderIn(dataHome);
    if (const std::optional<QString> home = realHome())
        return installFolderIn(join(*home, QStringLiteral(".local/share")));
    return installFolderIn(join(m_services.fileManager->homeDirectory(), QStringLiteral(".local/share")));
}

bool ScreenSaverInstallManager::isModuleInstalled() const
{
    // A folder left without its program (a copy cut short, a hand-made folder) runs nothing.
    const QString module = join(installDirectory(), moduleBundleName);
    return m_services.fileManager->isExecutableFile(join(module, QStringLiteral("tovira-saver")))
        && m_services.fileManager->exists(join(module, QStringLiteral("module.json")));
}

bool ScreenSaverInstallManager::isSameModule(const QString &source, const QString &destination) const
{
    return m_services.fileManager->holdsSameItems(source, destination);
}

// False covers three outcomes: no source or install folder, a copy that is already current, and a
// failed installation. Only the log tells them apart.
bool ScreenSaverInstallManager::refreshInstalledModule() const
{
    const std::optional<QString> source = locateModuleInAppBundle();
    const ScreenSaverInstallOutcome<QString> directory = resolveInstallDirectory();
    if (!source || !directory.hasValue())
        return false;
    if (isSameModule(*source, join(directory.value(), moduleBundleName))) {
        qCDebug(log()).noquote() << "The installed screensaver module is current.";
        return false;
    }
    // installModule() looks up the source and the folder again and repeats the comparison, since
    // it is also called on its own.
    return installModule().hasValue();
}

// Fails where installDirectory() falls back, so installModule() copies nothing when neither the
// override, XDG_DATA_HOME nor the real home gives a folder. The plain string and the error
// returned here both become an outcome through its non-explicit constructors.
ScreenSaverInstallOutcome<QString> ScreenSaverInstallManager::resolveInstallDirectory() const
{
    if (m_services.installDirectoryOverride)
        return *m_services.installDirectoryOverride;
    QString directory;
    const QString dataHome = m_services.environment.value(QStringLiteral("XDG_DATA_HOME"));
    if (QDir::isAbsolutePath(dataHome)) {
        directory = installFolderIn(dataHome);
    } else if (const std::optional<QString> home = realHome()) {
        directory = installFolderIn(join(*home, QStringLiteral(".local/share")));
    } else {
        qCWarning(log()).noquote() << "Could not resolve real user home directory via getpwuid().";
        return ScreenSaverInstallError::copyFailed(QStringLiteral("Could not resolve user home directory"));
    }
    qCDebug(log()).noquote() << QStringLiteral("Resolved install directory: %1").arg(directory);
    return directory;
}

// The override wins when it exists; a missing one is logged and the search goes on with the usual
// places. Only existence is tested, not what the folder holds.
std::optional<QString> ScreenSaverInstallManager::locateModuleInAppBundle() const
{
    const QString overridePath = m_services.environment.value(overrideVariable);
    if (!overridePath.isEmpty()) {
        // A relative override is resolved against the working folder: "build/X.saver" run from
        // "/src" becomes "/src/build/X.saver". Its name is free, as installModule() names the copy
        // moduleBundleName anyway.
        const QString path = QFileInfo(overridePath).absoluteFilePath();
        if (m_services.fileManager->exists(path)) {
            qCDebug(log()).noquote()
                << QStringLiteral("Using override screensaver module path: %1").arg(path);
            return path;
        }
        qCWarning(log()).noquote()
            << QStringLiteral("Override screensaver module path does not exist: %1").arg(path);
    }

    // An installed application keeps the module in <prefix>/lib/tovira; a build folder beside the program;
    // a program shipped with its own resources there.
    QStringList candidates;
    // An unknown folder adds no candidates; joined as an empty string it would point to
    // "/Tovira.saver".
    if (!m_services.applicationDirectory.isEmpty()) {
        candidates << join(
            m_services.applicationDirectory, QStringLiteral("../lib/tovira/") + moduleBundleName)
                   << join(m_services.applicationDirectory, moduleBundleName);
    }
    if (!m_services.resourcesDirectory.isEmpty())
        candidates << join(m_services.resourcesDirectory, moduleBundleName);
    // The first match wins, so the order of the list is the order of preference. as_const keeps
    // the loop from detaching the Qt list.
    for (const QString &candidate : std::as_const(candidates)) {
        if (m_services.fileManager->exists(candidate)) {
            qCDebug(log()).noquote()
                << QStringLiteral("Located bundled screensaver module: %1").arg(candidate);
            return candidate;
        }
    }
    qCWarning(log()).noquote() << "Could not locate bundled screensaver module in app bundle candidates.";
    return std::nullopt;
}

// Looks for the source before the folder, so when both are lacking the error is ModuleMissing.
// Success carries the destination path whether or not anything was copied.
ScreenSaverInstallOutcome<QString> ScreenSaverInstallManager::installModule() const
{
    const std::optional<QString> source = locateModuleInAppBundle();
    if (!source) {
        qCWarning(log()).noquote() << "Bundled screensaver module was not found.";
        return ScreenSaverInstallError::moduleMissing();
    }
    const ScreenSaverInstallOutcome<QString> directory = resolveInstallDirectory();
    if (!directory.hasValue())
        return directory.error();
    const QString destination = join(directory.value(), moduleBundleName);
    // Must come before any write: a current copy is left untouched, and the caller gets the same
    // answer as after a new copy.
    if (isSameModule(*source, destination)) {
        qCInfo(log()).noquote()
            << QStringLiteral("Screensaver module at %1 is current; not copied again").arg(destination);
        return destination;
    }
    qCInfo(log()).noquote()
        << QStringLiteral("Installing screensaver from %1 to %2").arg(*source, destination);

    // A file-system failure is logged with its own text and carried by a failed copy; the installer's own
    // error is logged with its description.
    const auto fail
        = [](const QString &description) {
              qCWarning(log()).noquote()
                  << QStringLiteral("Failed to install screensaver module: %1").arg(description);
          };
    // The folder has to exist first because copyModule() places its staging copy inside it. If
    // creating it fails, the copy is skipped and that failure is the one reported.
    std::optional<QString> failure = m_services.fileManager->createDirectory(directory.value());
    if (!failure)
        failure = copyModule(*source, destination);
    if (failure) {
        fail(*failure);
        return ScreenSaverInstallError::copyFailed(*failure);
    }
    // A last check against the file system, so a copy that reported no failure but left nothing at
    // the destination still ends as a failed copy.
    if (!m_services.fileManager->exists(destination)) {
        qCWarning(log()).noquote() << QStringLiteral(
            "Screensaver install reported success but destination does not exist: %1")
                                          .arg(destination);
        const auto error
            = ScreenSaverInstallError::copyFailed(QStringLiteral("Destination does not exist after install"));
        fail(error.description());
        return error;
    }
    qCInfo(log()).noquote() << QStringLiteral("Installed screensaver module to %1").arg(destination);
    return destination;
}

// Copies under a staging name first, then swaps, so a copy cut short never stands under the
// destination's name. None means success; otherwise the text of the step that failed is returned.
std::optional<QString> ScreenSaverInstallManager::copyModule(
    const QString &source, const QString &destination) const
{
    ScreenSaverFileSystem &files = *m_services.fileManager;
    // Staging sits beside the destination, so the final step is a rename within one folder. The
    // UUID gives each call its own name, which keeps two runs at once from writing into the same
    // staging folder.
    const QString staging = join(parentFolder(destination),
        stagingPrefix + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
    if (files.exists(staging)) {
        if (auto failure = files.removeItem(staging))
            return failure;
    }
    if (auto failure = files.copyItem(source, staging))
        return failure;
    // A first install has nothing to replace and goes straight to the move below.
    if (files.exists(destination)) {
        const auto replaced = files.replaceItem(destination, staging);
        // Here an empty optional means the replacement worked, so the move must not run. Otherwise
        // removal and move are done as separate steps, with no module at the destination in
        // between.
        if (!replaced)
            return std::nullopt;
        qCWarning(log()).noquote()
            << QStringLiteral("Atomic replace failed, using remove+move fallback: %1").arg(*replaced);
        // What cannot be removed shows as the move's failure.
        files.removeItem(destination);
    }
    return files.moveItem(staging, destination);
}

// The two places are handled independently: a failure in the first is logged and the second is
// still tried. The current module is not touched, as both paths differ from the one
// installModule() writes by default.
void ScreenSaverInstallManager::removeLegacyInstalls() const
{
    ScreenSaverFileSystem &files = *m_services.fileManager;
    if (const std::optional<QString> home = realHome()) {
        // Both placeholders are filled in one call: %1 is the application's ID, %2 the module's
        // folder name. The path hangs on the real home, not on XDG_DATA_HOME, and without a real
        // home this place is skipped.
        const QString sandboxed = join(*home,
            QStringLiteral(".var/app/%1/data/tovira/screensavers/%2").arg(sandboxedAppId, moduleBundleName));
        if (files.exists(sandboxed)) {
            if (const auto failure = files.removeItem(sandboxed)) {
                qCWarning(log()).noquote()
                    << QStringLiteral("Failed to remove legacy container-installed screensaver at %1: %2")
                           .arg(sandboxed, *failure);
            } else {
                qCInfo(log()).noquote()
                    << QStringLiteral("Removed legacy container-installed screensaver at %1").arg(sandboxed);
            }
        }
    }
    // installDirectory() always gives a folder, so this part runs even when no real home was
    // found.
    const QString legacyNamed = join(installDirectory(), legacyBundleName);
    if (files.exists(legacyNamed)) {
        if (const auto failure = files.removeItem(legacyNamed))
            qCWarning(log()).noquote()
                << QStringLiteral("Failed to remove legacy-named screensaver bundle: %1").arg(*failure);
        else
            qCInfo(log()).noquote()
                << QStringLiteral("Removed legacy-named screensaver bundle at %1").arg(legacyNamed);
    }
}
