#pragma once

#include <QString>

#include <functional>
#include <map>

namespace kit {
class LayerWindow;
}

// Watches sleep, wake and the occlusion of the desktop windows and tells the window controller when to
// pause and resume its timers. The controller registers its windows here and reads each display's state.
// Main thread only.
class EnergyManager
{
public:
    enum class DisplayEnergyState {
        active,
        occluded,
    };

    EnergyManager() = default;
    EnergyManager(const EnergyManager &) = delete;
    EnergyManager &operator=(const EnergyManager &) = delete;

    // Starts and stops the watching. Until sleep, wake and occlusion are watched, no callback fires and
    // every display stays as registered.
    void start();
    void stop();

    // Display identifier -> its desktop window (not owned) and its state.
    std::map<QString, kit::LayerWindow *> trackedWindows;
    std::map<QString, DisplayEnergyState> displayEnergyStates;
    // While true, occlusion does not pause the timers (the desktop editor is open).
    bool isOcclusionPauseSuppressed = false;

    std::function<void()> onShouldPauseAllDisplays;
    std::function<void()> onShouldResumeAllDisplays;
    std::function<void(const QString &displayId, bool occluded)> onDisplayOcclusionChanged;

private:
    bool m_isRunning = false;
};
