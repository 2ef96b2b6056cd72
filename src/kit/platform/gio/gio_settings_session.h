#pragma once

#include <QString>
#include <QStringList>

namespace kit {

// Whether this session keeps preferences in GSettings, decided without touching GIO: the first GSettings
// object loads GIO's modules and, with dconf, starts a worker thread and a bus connection, which a session
// that stores nothing there should not pay for.
class GioSettingsSession
{
public:
    // From the environment: XDG_CURRENT_DESKTOP (else DESKTOP_SESSION), GSETTINGS_BACKEND and the user's
    // dconf database under the configuration folder ($XDG_CONFIG_HOME, else ~/.config).
    static bool isInUse();

    // True when
    // - `desktopNames` (lower case) name a desktop whose own settings live in GSettings: GNOME and its
    //   variants, Ubuntu, Unity, Budgie, Pantheon, Cinnamon, MATE. Their values may come from system
    //   databases and distribution defaults before the user has changed anything;
    // - elsewhere, the user's dconf database `dconfUserDatabase` exists: dconf writes it at the first change
    //   of any key, so without it every key still holds its default, which is also the answer without
    //   GSettings (no reduced motion, no increased contrast);
    // - or `backendNamed`: GSETTINGS_BACKEND chooses a settings store on purpose.
    static bool isInUse(const QStringList &desktopNames, const QString &dconfUserDatabase, bool backendNamed);

    GioSettingsSession() = delete;
};

} // namespace kit
