#pragma once

#include <QString>

#include <memory>

// The system's registration of the application as something that starts at login. Main thread only.
class LoginItemService
{
public:
    enum class Status {
        enabled,
        notRegistered,
        requiresApproval,
        notFound,
    };

    // The XDG autostart entry "quenbar.Tovira.desktop" in $XDG_CONFIG_HOME/autostart (see
    // XdgAutostartLoginItem).
    static std::unique_ptr<LoginItemService> makeXdgAutostart();

    virtual ~LoginItemService() = default;

    virtual Status status() const = 0;
    // Each returns an empty string on success, else what went wrong in words.
    virtual QString registerItem() = 0;
    virtual QString unregisterItem() = 0;
};
