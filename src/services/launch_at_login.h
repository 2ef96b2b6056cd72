#pragma once

#include "kit/published.h"
#include "services/login_item_service.h"

#include <memory>

// Whether the application starts when the user logs in. The system's registration (LoginItemService, the
// XDG autostart entry on Linux) is the only stored state; `isEnabled` shows it to the switches of the
// user interface. Failures are logged in the category "LaunchAtLogin" and change nothing. Main thread
// only; the service's calls run in place.
class LaunchAtLogin
{
public:
    // The shared instance over the XDG autostart entry, created on first use; lives for the process.
    static LaunchAtLogin &shared();

    explicit LaunchAtLogin(std::unique_ptr<LoginItemService> service);
    LaunchAtLogin(const LaunchAtLogin &) = delete;
    LaunchAtLogin &operator=(const LaunchAtLogin &) = delete;

    // True exactly when the service reports enabled.
    const kit::Published<bool> &isEnabled() const { return m_isEnabled; }

    // Registers when not enabled, unregisters when enabled, then refreshes on success.
    void toggle();
    // Reads the service's status again (a change made outside the application shows).
    void refresh();

private:
    std::unique_ptr<LoginItemService> m_service;
    kit::Published<bool> m_isEnabled { false };
};
