#pragma once

#include "kit/notification_center.h"

#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace kit {
class LayerWindow;
}

// Watches the events that make drawing the desktop clocks pointless (display sleep, system sleep, every
// desktop window hidden behind other windows) and tells its owner, the window controller, when to pause
// and when to resume. It decides nothing about timers itself.
//
// Sleep and wake arrive as the workspace centre's notifications (kit::WorkspaceNotifications), occlusion
// as the default centre's window occlusion notification (kit::WindowOcclusionNotifications) for every window of the process; only the
// tracked desktop windows count. The owner writes `trackedWindows` and `displayEnergyStates` directly.
// Callbacks are installed once by the owner and hold it weakly. Main thread only.
class EnergyManager
{
public:
    enum class SystemState {
        running,
        displaySleep,
        systemSleep,
    };
    enum class DisplayEnergyState {
        active,
        occluded,
    };
    enum class PauseDecision {
        pause,
        resume,
        noChange,
    };
    using DisplayEnergyStates = std::map<QString, DisplayEnergyState>;
    using TrackedWindows = std::map<QString, kit::LayerWindow *>;
    // What one window's occlusion change does: its display, the display's new state and the decision over
    // every display with that state.
    struct OcclusionChange
    {
        QString displayId;
        DisplayEnergyState newState = DisplayEnergyState::active;
        PauseDecision decision = PauseDecision::noChange;

        bool operator==(const OcclusionChange &) const = default;
    };

    EnergyManager() = default;
    EnergyManager(const EnergyManager &) = delete;
    EnergyManager &operator=(const EnergyManager &) = delete;

    // Registers the observers (a second start without stop registers them again); stop removes them,
    // empties both tables and clears the suppression.
    void start();
    void stop();

    // Whether drawing makes sense now: the system runs, and the suppression is on, no display is tracked
    // or some display is active.
    bool shouldRender() const;
    // Stores the flag and, when it changed, decides again and calls the pause or resume callback.
    void setOcclusionPauseSuppressed(bool suppressed);

    // One per workspace notification; a display wake during system sleep or without a display sleep is
    // ignored, a system wake ends display sleep too.
    void screensDidSleep();
    void screensDidWake();
    void systemWillSleep();
    void systemDidWake();
    // A window's occlusion changed: the notification's object is the window, its user info carries
    // kit::WindowOcclusionNotifications::occludedKey. Anything else, an untracked window or a repeated state: nothing.
    void windowOcclusionChanged(const kit::Notification &notification);

    static PauseDecision pauseDecision(
        SystemState systemState, const DisplayEnergyStates &states, bool suppressed);
    // The change that `window` (an identity, never dereferenced) becoming occluded or visible makes; none
    // for an untracked window or a state the display already has.
    static std::optional<OcclusionChange> handleOcclusionChange(const void *window, bool occluded,
        const TrackedWindows &trackedWindows, const DisplayEnergyStates &states, bool suppressed,
        SystemState systemState);

    static QString rawValue(SystemState state);
    static QString rawValue(DisplayEnergyState state);

    SystemState systemState() const { return m_systemState; }

    DisplayEnergyStates displayEnergyStates;
    // While true, occlusion of every display does not pause (the desktop editor is open).
    bool isOcclusionPauseSuppressed = false;
    // Display identifier -> its desktop window (not owned).
    TrackedWindows trackedWindows;

    std::function<void()> onShouldPauseAllDisplays;
    std::function<void()> onShouldResumeAllDisplays;
    std::function<void(const QString &displayId, bool occluded)> onDisplayOcclusionChanged;

private:
    void decide(PauseDecision decision) const;

    SystemState m_systemState = SystemState::running;
    std::vector<kit::NotificationCenter::Token> m_observers;
};
