/*
 * Chooses localized wording from the flags it is given and stores nothing, so a caller has to ask
 * again when the state changes.
 */
#include "onboarding/launch_state_texts.h"

#include "kit/localization.h"

QString screenSaverInstallStatusText(bool isInstalled)
{
    return isInstalled ? kit::tr("Installed") : kit::tr("Not installed");
}

QString screenSaverLocationHint()
{
    // One desktop tool lists the saver on Linux, whatever the system's version.
    return kit::tr("In XScreenSaver Settings › Display Modes, find Tovira in the list.");
}

QString screenSaverStepStatusText(bool isInstalling, bool isInstalled)
{
    if (isInstalling)
        return kit::tr("Installing… This may take a moment.");
    return isInstalled ? kit::tr("Installed — select Tovira in XScreenSaver Settings to finish.")
                       : kit::tr("Not installed yet — click the button above to get started.");
}

// `isInstalled` still counts while busy, unlike in screenSaverStepStatusText(): (true, true) gives
// "Reinstalling Screen Saver…", (true, false) gives "Installing Screen Saver…".
QString screenSaverInstallButtonTitle(bool isInstalling, bool isInstalled)
{
    if (isInstalling)
        return isInstalled ? kit::tr("Reinstalling Screen Saver…") : kit::tr("Installing Screen Saver…");
    return isInstalled ? kit::tr("Reinstall Screen Saver") : kit::tr("Install Screen Saver");
}
