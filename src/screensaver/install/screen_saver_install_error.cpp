/*
 * Builds the installer's error values and turns each one into the localized text shown to the
 * user. The factories fix a kind and fill only the fields that kind uses, so a missing module
 * carries no message. description() later picks the text by kind and puts the stored message in
 * place of %1. A failed activation with a recorded reason takes its text from
 * settingsFileFailureText(), which leaves %1 open for description() to fill with the settings
 * file.
 */
#include "screensaver/install/screen_saver_install_error.h"

#include "kit/localization.h"

namespace {

// The copy is in place, but XScreenSaver lists only what its settings file names: what went wrong with the
// file, and what the user can do about it.
QString settingsFileFailureText(XScreenSaverInitFile::WriteFailure why)
{
    using WriteFailure = XScreenSaverInitFile::WriteFailure;
    // Without a default label, a compiler that checks enum switches can warn when a new
    // WriteFailure has no text; the empty return below serves only a value outside these cases.
    switch (why) {
    case WriteFailure::NotASettingsFile:
        return kit::tr(
            "Tovira was copied, but XScreenSaver does not list it yet: %1 is not an XScreenSaver "
            "settings file, so it was not updated. Move that file aside (XScreenSaver starts a new "
            "one), then set up the screen saver again.");
    case WriteFailure::ReadOnly:
        return kit::tr("Tovira was copied, but XScreenSaver does not list it yet: %1 is read-only, so it was "
                       "not updated. Allow writing to it (chmod u+w), then set up the screen saver again.");
    case WriteFailure::Unreadable:
        return kit::tr(
            "Tovira was copied, but XScreenSaver does not list it yet: %1 could not be read as a "
            "settings file (it is no regular file of yours, or it is larger than 1 MiB), so it was "
            "not updated. Move it aside, then set up the screen saver again.");
    case WriteFailure::Unwritable:
        return kit::tr("Tovira was copied, but XScreenSaver does not list it yet: %1 could not be saved. "
                       "Check the free space and the permissions of its folder, then set up the screen saver "
                       "again.");
    // %1 is still the settings file here, not the folder at fault. Changing XDG_DATA_HOME helps
    // because the installer looks at it before the home folder, so the next run copies elsewhere.
    case WriteFailure::UnlistablePath:
        return kit::tr(
            "Tovira was copied, but XScreenSaver does not list it yet: the folder it was copied to "
            "holds a line break or another control character, which %1 cannot hold, so the file "
            "was not updated. Set XDG_DATA_HOME to a folder without one, then set up the screen "
            "saver again.");
    }
    return {};
}

} // namespace

ScreenSaverInstallError ScreenSaverInstallError::copyFailed(const QString &message)
{
    return { Kind::CopyFailed, message };
}

ScreenSaverInstallError ScreenSaverInstallError::moduleMissing()
{
    return { Kind::ModuleMissing, {} };
}

ScreenSaverInstallError ScreenSaverInstallError::activationFailed(
    std::optional<XScreenSaverInitFile::WriteFailure> why, const QString &file)
{
    // The file is kept only together with a reason. Without one the message stays empty, so two
    // such errors compare equal whatever file was passed.
    return { Kind::ActivationFailed, why ? file : QString(), why };
}

ScreenSaverInstallError ScreenSaverInstallError::settingsNavigationFailed()
{
    return { Kind::SettingsNavigationFailed, {} };
}

QString ScreenSaverInstallError::description() const
{
    switch (m_kind) {
    case Kind::CopyFailed:
        // The message goes in as it was given; only the sentence around it is looked up for
        // translation.
        return kit::tr("Failed to install screensaver: %1").arg(m_message);
    case Kind::ModuleMissing:
        return kit::tr("The Tovira screensaver module could not be found.");
    case Kind::ActivationFailed:
        // A recorded reason means the settings file was not written. Without one the choice did
        // not read back, so the general text below names no file.
        if (m_why)
            return settingsFileFailureText(*m_why).arg(m_message);
        return kit::tr("Tovira is installed but could not be auto-selected. Open XScreenSaver Settings, then "
                       "choose Tovira in the list of screen savers.");
    case Kind::SettingsNavigationFailed:
        return kit::tr(
            "Tovira is installed but XScreenSaver Settings could not be opened. Start XScreenSaver "
            "Settings, then choose Tovira in the list of screen savers.");
    }
    return {};
}
