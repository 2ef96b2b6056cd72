/*
 * Chooses a concrete backend for each facility at the moment it is asked for, and hands ownership
 * to the caller. Most choices rest on isX11(), but the D-Bus ones do not: appearance() looks for a
 * session bus, and the sleep sources are made on any platform. desktopSettingPicture() holds the
 * longest decision, from the desktop's name to the reader of its picture setting, and serves both
 * desktopBackdrop() and desktopPicture(), so the two agree on the source. Nothing is cached here,
 * so each call builds new objects.
 */
#include "kit/platform/platform_backends.h"

#include "kit/desktop_backdrop.h"
#include "kit/desktop_picture.h"
#include "kit/platform/dbus/dbus_portal_appearance_source.h"
#include "kit/platform/dbus/dbus_sleep_signal_source.h"
#include "kit/platform/desktop_picture_chain.h"
#include "kit/platform/fake_appearance_source.h"
#include "kit/platform/feh/feh_desktop_picture.h"
#include "kit/platform/gnome/gnome_desktop_picture.h"
#include "kit/platform/gnome/gnome_family_desktop_picture.h"
#include "kit/platform/kde/kde_desktop_picture.h"
#include "kit/platform/pcmanfm/pcmanfm_desktop_picture.h"
#include "kit/platform/pcmanfm/pcmanfm_qt_desktop_picture.h"
#include "kit/platform/qt_screen_provider.h"
#include "kit/platform/x11/x11_desktop_backdrop.h"
#include "kit/platform/x11/x11_root_pixmap_desktop_picture.h"
#include "kit/platform/x11/x11_screen_provider.h"
#include "kit/platform/x11/x11_screen_saver_source.h"
#include "kit/platform/x11/x11_shm_upload.h"
#include "kit/platform/x11/x11_window_occlusion.h"
#include "kit/platform/x11/x11_workspace_source.h"
#include "kit/platform/xfce/xfce_desktop_picture.h"

#include <QDir>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QThreadPool>

namespace kit {

void PlatformBackends::prepareApplication()
{
    // Qt's raster engine cuts every fill taller than about a hundred lines into parts for the global
    // thread pool and waits for them. For a window's few hundred lines, waking a thread per part costs
    // more than the parts save: one thread takes them in turn, with one wake-up per fill. Nothing of ours
    // runs in that pool.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
}

bool PlatformBackends::isX11()
{
    // The platform plugin's name decides, not the session type: a program that runs through
    // XWayland counts as X11 here.
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

std::unique_ptr<ScreenProvider> PlatformBackends::screens()
{
    if (isX11())
        return std::make_unique<X11ScreenProvider>();
    return std::make_unique<QtScreenProvider>();
}

std::unique_ptr<AppearanceSource> PlatformBackends::appearance()
{
    // sessionBus() opens the connection on first use, so this test is itself the attempt to
    // connect.
    if (QDBusConnection::sessionBus().isConnected())
        return std::make_unique<DBusPortalAppearanceSource>();
    return std::make_unique<FakeAppearanceSource>();
}

namespace {

// Finds the backend that reads the running desktop's own picture setting. The order of the tests
// below decides, not the order of names in the variable. A desktop whose GSettings schema is
// absent falls through to the later tests and at last to the chain, so the result is never null.
std::unique_ptr<DesktopPictureBackend> desktopSettingPicture()
{
    QString desktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP");
    if (desktop.isEmpty())
        desktop = qEnvironmentVariable("DESKTOP_SESSION");
    // The variable may hold several names: "ubuntu:GNOME" becomes "ubuntu" and "gnome", and either
    // one matches the first test below.
    const QStringList names = desktop.toLower().split(QLatin1Char(':'), Qt::SkipEmptyParts);
    // Compares whole names, not prefixes, which is why variants such as "gnome-classic" are listed
    // on their own. The candidates must be lower case, as the names were lowered above.
    const auto named = [&names](std::initializer_list<const char *> candidates) {
        for (const char *candidate : candidates) {
            if (names.contains(QLatin1String(candidate)))
                return true;
        }
        return false;
    };
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // The user's config folder, then the system's, where PCManFM looks for its settings.
    const QStringList configFolders = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    if (named({ "gnome", "gnome-classic", "gnome-flashback", "ubuntu", "unity", "budgie", "pantheon" })) {
        auto gnome = std::make_unique<GnomeDesktopPicture>();
        if (gnome->hasSchema())
            return gnome;
    }
    if (named({ "kde", "plasma" }))
        return std::make_unique<KdeDesktopPicture>(config, true);
    if (named({ "xfce" }))
        return std::make_unique<XfceDesktopPicture>(config, true);
    if (named({ "x-cinnamon", "cinnamon", "mate" })) {
        auto family = std::make_unique<GnomeFamilyDesktopPicture>(
            named({ "mate" }) ? GnomeFamilyDesktopPicture::mate() : GnomeFamilyDesktopPicture::cinnamon());
        if (family->hasSchema())
            return family;
    }
    if (named({ "lxde", "lubuntu" }))
        return std::make_unique<PcmanfmDesktopPicture>(configFolders, PcmanfmDesktopPicture::sessionProfiles(desktop),
                                                       QDir::homePath());
    // The unlowered string is passed on, which is fine because sessionProfiles() lowers and splits
    // it itself.
    if (named({ "lxqt" }))
        return std::make_unique<PcmanfmQtDesktopPicture>(
            configFolders, PcmanfmQtDesktopPicture::sessionProfiles(desktop), QDir::homePath());
    // A bare window manager: whichever of the usual desktop drawers tells. A root pixmap comes before
    // PCManFM's settings, which name a plain colour also where PCManFM no longer draws the desktop; only the
    // user's own settings count, as an installed PCManFM's defaults say nothing of this session.
    std::vector<std::unique_ptr<DesktopPictureBackend>> drawers;
    // The backends are pushed one by one because a unique_ptr cannot be copied out of an
    // initializer list. Their order is the order of preference.
    drawers.push_back(std::make_unique<FehDesktopPicture>(QDir::homePath()));
    drawers.push_back(std::make_unique<RootPixmapDesktopPicture>());
    drawers.push_back(std::make_unique<PcmanfmDesktopPicture>(
        QStringList { config }, PcmanfmDesktopPicture::sessionProfiles(desktop), QDir::homePath()));
    // A session named "lxqt" has already returned above, so the only profile tried here is
    // "default".
    drawers.push_back(std::make_unique<PcmanfmQtDesktopPicture>(
        QStringList { config }, PcmanfmQtDesktopPicture::sessionProfiles(desktop), QDir::homePath()));
    return std::make_unique<DesktopPictureChain>(std::move(drawers));
}

} // namespace

std::unique_ptr<DesktopBackdrop> PlatformBackends::desktopBackdrop()
{
    // Off X11 the setting is not looked up at all; the base class stands in.
    if (!isX11())
        return std::make_unique<DesktopBackdrop>();
    return std::make_unique<X11DesktopBackdrop>(desktopSettingPicture());
}

std::unique_ptr<DesktopPicture> PlatformBackends::desktopPicture()
{
    if (!isX11())
        return std::make_unique<DesktopPicture>(nullptr, nullptr);
    // The root pixmap is given separately as the fallback. For a bare window manager it therefore
    // also appears inside the chain, as a second, independent object.
    return std::make_unique<DesktopPicture>(desktopSettingPicture(), std::make_unique<RootPixmapDesktopPicture>());
}

std::unique_ptr<SleepEventSource> PlatformBackends::systemSleep()
{
    return std::make_unique<DBusSleepSignalSource>(
        QDBusConnection::systemBus(), DBusSleepSignalSource::logindPrepareForSleep());
}

// Collects the sources side by side instead of choosing one, since which screen saver speaks
// depends on the session. More than one may report the same sleep, so a caller should expect
// repeats.
std::vector<std::unique_ptr<SleepEventSource>> PlatformBackends::displaySleep()
{
    std::vector<std::unique_ptr<SleepEventSource>> sources;
    if (isX11())
        sources.push_back(std::make_unique<X11ScreenSaverSource>());
    // QDBusConnection is a light handle on a shared connection, so both sources below use the same
    // one.
    const QDBusConnection session = QDBusConnection::sessionBus();
    sources.push_back(
        std::make_unique<DBusSleepSignalSource>(session, DBusSleepSignalSource::freedesktopScreenSaverActive()));
    sources.push_back(std::make_unique<DBusSleepSignalSource>(session, DBusSleepSignalSource::gnomeScreenSaverActive()));
    return sources;
}

std::unique_ptr<WindowOcclusionBackend> PlatformBackends::windowOcclusion()
{
    if (isX11())
        return std::make_unique<X11WindowOcclusion>();
    return std::make_unique<FakeWindowOcclusionBackend>();
}

std::unique_ptr<WindowUpload> PlatformBackends::windowUpload(QWindow &window)
{
    if (isX11())
        return X11ShmUpload::create(window);
    return nullptr;
}

std::unique_ptr<WorkspaceSource> PlatformBackends::workspaces()
{
    if (isX11())
        return std::make_unique<X11WorkspaceSource>();
    return std::make_unique<FakeWorkspaceSource>();
}

} // namespace kit
