/*
 * Builds one error per kind and turns a kind into the localized sentence the user sees. Only a
 * failed copy brings a message of its own; the other factories pass an empty one, so equality
 * between them rests on the kind.
 */
#include "screensaver/screen_saver_install_error.h"

#include "kit/localization.h"

ScreenSaverInstallError ScreenSaverInstallError::copyFailed(const QString &message)
{
    return { Kind::CopyFailed, message };
}

ScreenSaverInstallError ScreenSaverInstallError::moduleMissing()
{
    return { Kind::ModuleMissing, {} };
}

ScreenSaverInstallError ScreenSaverInstallError::activationFailed()
{
    return { Kind::ActivationFailed, {} };
}

ScreenSaverInstallError ScreenSaverInstallError::settingsNavigationFailed()
{
    return { Kind::SettingsNavigationFailed, {} };
}

QString ScreenSaverInstallError::description() const
{
    switch (m_kind) {
    case Kind::CopyFailed:
        // The template is translated before the message goes in, so the lookup text stays
        // constant; a translation has to keep the %1.
        return kit::tr("Failed to install screensaver: %1").arg(m_message);
    case Kind::ModuleMissing:
        return kit::tr("The Tovira screensaver module could not be found.");
    case Kind::ActivationFailed:
        return kit::tr("Tovira is installed but could not be auto-selected. Open XScreenSaver Settings, then "
                       "choose Tovira in the list of screen savers.");
    case Kind::SettingsNavigationFailed:
        return kit::tr(
            "Tovira is installed but XScreenSaver Settings could not be opened. Start XScreenSaver "
            "Settings, then choose Tovira in the list of screen savers.");
    }
    // Reached only by a value outside the enumerators.
    return {};
}
