#pragma once

#include "kit/published.h"
#include "services/update_backend.h"

#include <QString>

#include <memory>
#include <optional>

// The one place that talks to the self-update framework (UpdateBackend): starts it with automatic checks,
// asks for one background check as soon as it can check, runs the check the user asks for, and publishes
// whether a check can start now and the version of an update found. While a version is known the tray
// shows the badged icon (statusBarIconImage).
//
// On Linux the backend is the null one: the package manager updates, so no check can start and no update
// is ever found. Log category "Updates". Main thread only.
class UpdateController
{
public:
    // The shared controller over the platform's backend, created on first use (the tray's label reads it
    // whatever the launch arguments); lives for the process. It checks nothing until start().
    static UpdateController &shared();

    explicit UpdateController(std::unique_ptr<UpdateBackend> backend);
    ~UpdateController();
    UpdateController(const UpdateController &) = delete;
    UpdateController &operator=(const UpdateController &) = delete;

    // Turns the framework's automatic checks on and asks for the first background check as soon as it
    // can check. Once; a second call does nothing.
    void start();
    bool isStarted() const { return m_isStarted; }
    // The check the user asked for.
    void checkForUpdates();

    const kit::Published<bool> &canCheckForUpdates() const { return m_canCheckForUpdates; }
    const kit::Published<std::optional<QString>> &availableUpdateVersion() const { return m_availableUpdateVersion; }
    // The install-update actions clear the version right before they run the framework's check.
    void clearAvailableUpdateVersion() { m_availableUpdateVersion.set(std::nullopt); }

    UpdateBackend &backend() { return *m_backend; }

private:
    void canCheckChanged(bool canCheck);

    std::unique_ptr<UpdateBackend> m_backend;
    kit::Published<bool> m_canCheckForUpdates { false };
    kit::Published<std::optional<QString>> m_availableUpdateVersion;
    bool m_isStarted = false;
    bool m_initialCheckDone = false;
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};
