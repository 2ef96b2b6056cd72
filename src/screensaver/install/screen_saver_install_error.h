#pragma once

#include "screensaver/install/xscreensaver_init_file.h"

#include <QString>

#include <optional>
#include <utility>

// The screen-saver installer's one error type. Two errors are equal when their kinds, messages and
// settings-file failures are. The installer itself raises only `CopyFailed` and `ModuleMissing`; a failed
// activation or settings navigation is reported through the install result.
class ScreenSaverInstallError
{
public:
    enum class Kind { CopyFailed, ModuleMissing, ActivationFailed, SettingsNavigationFailed };

    static ScreenSaverInstallError copyFailed(const QString &message);
    static ScreenSaverInstallError moduleMissing();
    // XScreenSaver's choice was not written (`why`, for the settings file at `file`) or did not read back.
    static ScreenSaverInstallError activationFailed(
        std::optional<XScreenSaverInitFile::WriteFailure> why = std::nullopt, const QString &file = {});
    static ScreenSaverInstallError settingsNavigationFailed();

    Kind kind() const { return m_kind; }
    // The message a failed copy carries, the settings file a failed activation names; else empty.
    QString message() const { return m_message; }
    // Why the settings file was left as it was, for a failed activation.
    std::optional<XScreenSaverInitFile::WriteFailure> settingsFileFailure() const { return m_why; }
    // The localized text shown to the user, its only text.
    QString description() const;

    bool operator==(const ScreenSaverInstallError &other) const = default;

private:
    ScreenSaverInstallError(
        Kind kind, QString message, std::optional<XScreenSaverInitFile::WriteFailure> why = std::nullopt)
        : m_kind(kind)
        , m_message(std::move(message))
        , m_why(why)
    {
    }

    Kind m_kind;
    QString m_message;
    std::optional<XScreenSaverInitFile::WriteFailure> m_why;
};

// A value, or the installer's error in its place.
template <typename T> class ScreenSaverInstallOutcome
{
public:
    ScreenSaverInstallOutcome(T value)
        : m_value(std::move(value))
    {
    }
    ScreenSaverInstallOutcome(ScreenSaverInstallError error)
        : m_error(std::move(error))
    {
    }

    bool hasValue() const { return m_value.has_value(); }
    // Only when hasValue().
    const T &value() const { return *m_value; }
    // Only when !hasValue().
    const ScreenSaverInstallError &error() const { return *m_error; }

private:
    std::optional<T> m_value;
    std::optional<ScreenSaverInstallError> m_error;
};
