#pragma once

#include <QString>

#include <functional>
#include <memory>

// The self-update framework under UpdateController: a standard updater with automatic checks, a
// background check, a check the user asks for, a flag that says whether a check can start now, and
// callbacks for an update found and for none found. Main thread only.
class UpdateBackend
{
public:
    // On Linux the package manager updates the application: a backend that can never check and finds
    // nothing.
    static std::unique_ptr<UpdateBackend> makeNull();

    virtual ~UpdateBackend() = default;

    virtual void setAutomaticallyChecksForUpdates(bool checks) = 0;
    virtual bool canCheckForUpdates() const = 0;
    virtual void checkForUpdatesInBackground() = 0;
    // The check the user asked for, with the framework's own user interface.
    virtual void checkForUpdates() = 0;

    // Set by the controller. `onCanCheckChanged` with every new value of the flag; `onUpdateFound` with
    // the found update's display version; `onNoUpdateFound` after a check that found none.
    std::function<void(bool canCheck)> onCanCheckChanged;
    std::function<void(const QString &displayVersion)> onUpdateFound;
    std::function<void()> onNoUpdateFound;
};
