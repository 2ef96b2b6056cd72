#pragma once

#include <QString>

#include <optional>
#include <utility>

// The screen-saver installer's one error type. Two errors are equal when their kinds are equal and, for a
// failed copy, their messages are. The installer itself raises only `CopyFailed` and `ModuleMissing`; a
// failed activation or settings navigation is reported through the flags of the install result.
class ScreenSaverInstallError
{
public:
    enum class Kind { CopyFailed, ModuleMissing, ActivationFailed, SettingsNavigationFailed };

    static ScreenSaverInstallError copyFailed(const QString &message);
    static ScreenSaverInstallError moduleMissing();
    static ScreenSaverInstallError activationFailed();
    static ScreenSaverInstallError settingsNavigationFailed();

    Kind kind() const { return m_kind; }
    // The message a failed copy carries; empty for the other kinds.
    QString message() const { return m_message; }
    // The localized text shown to the user, its only text.
    QString description() const;

    bool operator==(const ScreenSaverInstallError &other) const = default;

private:
    ScreenSaverInstallError(Kind kind, QString message)
        : m_kind(kind)
        , m_message(std::move(message))
    {
    }

    Kind m_kind;
    QString m_message;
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
