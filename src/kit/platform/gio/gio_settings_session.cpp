/*
 * Decides from environment variables and one file test whether GSettings is worth loading. The
 * overload without arguments collects the facts and the other one judges them, so the rule can be
 * tried without a real session.
 */
#include "kit/platform/gio/gio_settings_session.h"

#include <QFileInfo>
#include <QStandardPaths>

#include <array>

namespace kit {

bool GioSettingsSession::isInUse()
{
    QString desktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP");
    if (desktop.isEmpty())
        desktop = qEnvironmentVariable("DESKTOP_SESSION");
    // "ubuntu:GNOME" becomes "ubuntu" and "gnome", the lower case that the list below needs.
    const QStringList names = desktop.toLower().split(u':', Qt::SkipEmptyParts);
    // Where dconf keeps the user's database (its profile's default "user-db:user").
    const QString database = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QLatin1String("/dconf/user");
    // A variable that is set but empty counts as not set.
    return isInUse(names, database, !qEnvironmentVariableIsEmpty("GSETTINGS_BACKEND"));
}

bool GioSettingsSession::isInUse(
    const QStringList &desktopNames, const QString &dconfUserDatabase, bool backendNamed)
{
    static constexpr std::array<const char *, 11> gsettingsDesktops { "gnome", "gnome-classic",
        "gnome-flashback", "ubuntu", "unity", "budgie", "budgie-desktop", "pantheon", "cinnamon",
        "x-cinnamon", "mate" };
    for (const char *desktop : gsettingsDesktops) {
        // Whole names are compared, which is why variants such as "gnome-classic" have entries of
        // their own.
        if (desktopNames.contains(QLatin1String(desktop)))
            return true;
    }
    return backendNamed || QFileInfo(dconfUserDatabase).isFile();
}

} // namespace kit
