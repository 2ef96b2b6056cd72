#pragma once

#include <QString>

// The wording of the screen-saver installation state that onboarding shows, localized in the current
// language. `isInstalled`: the module is in the screen-saver install folder; `isInstalling`: an install
// started from onboarding is running. Pure; main thread (the string table is read there).

// "Installed" or "Not installed": the badge of the screen-saver illustration.
QString screenSaverInstallStatusText(bool isInstalled);
// Where the user picks the saver by hand: the "Manual Step Required" row.
QString screenSaverLocationHint();
// The status line under the install button: busy wording first, whatever `isInstalled` says.
QString screenSaverStepStatusText(bool isInstalling, bool isInstalled);
// The install button's title: busy or idle first, then the install or reinstall form.
QString screenSaverInstallButtonTitle(bool isInstalling, bool isInstalled);
