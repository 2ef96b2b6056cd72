/*
 * Folds sleep, wake and window occlusion notifications into one system state and a table of
 * display states, and calls the owner's callbacks from these. The sleep and wake handlers set the
 * state and ask for pause or resume directly. Occlusion takes a longer path: handleOcclusionChange
 * works out the change from its arguments alone, and windowOcclusionChanged then stores it and
 * reports it. State is stored before a callback runs, so a callback that asks shouldRender gets
 * the new answer.
 */
#include "desktop/energy_manager.h"

#include "kit/log.h"
#include "kit/widgets/layer_window.h"
#include "kit/widgets/window_occlusion_notifications.h"
#include "kit/workspace_notifications.h"

#include <algorithm>

namespace {

const QLoggingCategory &log()
{
    return kit::Log::category("EnergyManager");
}

bool allOccluded(const EnergyManager::DisplayEnergyStates &states)
{
    // all_of is true for an empty table, so without the first test having no tracked display would
    // count as fully occluded and pause drawing.
    return !states.empty() && std::all_of(states.begin(), states.end(), [](const auto &entry) {
        return entry.second == EnergyManager::DisplayEnergyState::occluded;
    });
}

} // namespace

void EnergyManager::start()
{
    kit::NotificationCenter &workspace = kit::NotificationCenter::workspace();
    const auto observe = [&](kit::NotificationCenter &center, const QString &name,
                             std::function<void(const kit::Notification &)> handler) {
        // The handlers capture this, so the registrations must not outlive the manager; dropping
        // the tokens ends them.
        m_observers.push_back(center.addObserver(name, nullptr, std::move(handler)));
    };
    observe(workspace, kit::WorkspaceNotifications::screensDidSleep, [this](const auto &) { screensDidSleep(); });
    observe(workspace, kit::WorkspaceNotifications::screensDidWake, [this](const auto &) { screensDidWake(); });
    observe(workspace, kit::WorkspaceNotifications::willSleep, [this](const auto &) { systemWillSleep(); });
    observe(workspace, kit::WorkspaceNotifications::didWake, [this](const auto &) { systemDidWake(); });
    observe(kit::NotificationCenter::defaultCenter(), kit::WindowOcclusionNotifications::didChangeOcclusionState,
        [this](const kit::Notification &notification) { windowOcclusionChanged(notification); });
    qCInfo(log) << "Started observing energy events";
}

void EnergyManager::stop()
{
    // No callback is called here, and m_systemState keeps its value.
    m_observers.clear();
    trackedWindows.clear();
    displayEnergyStates.clear();
    isOcclusionPauseSuppressed = false;
    qCInfo(log) << "Stopped observing energy events";
}

bool EnergyManager::shouldRender() const
{
    // Sleep outranks the suppression, which lifts the occlusion pause alone.
    if (m_systemState != SystemState::running)
        return false;
    return isOcclusionPauseSuppressed || !allOccluded(displayEnergyStates);
}

void EnergyManager::setOcclusionPauseSuppressed(bool suppressed)
{
    if (suppressed == isOcclusionPauseSuppressed)
        return;
    isOcclusionPauseSuppressed = suppressed;
    qCInfo(log, "Occlusion pause suppression changed: %s", suppressed ? "true" : "false");
    // This can ask for a resume when nothing was paused, for example when the flag changes while a
    // display is active, so the resume callback has to cope with repeated calls.
    decide(pauseDecision(m_systemState, displayEnergyStates, suppressed));
}

void EnergyManager::screensDidSleep()
{
    // During system sleep the state must not drop to displaySleep, or a display wake would end it
    // before the system wakes.
    if (m_systemState != SystemState::running)
        return;
    qCInfo(log) << "Display sleep detected";
    m_systemState = SystemState::displaySleep;
    decide(PauseDecision::pause);
}

void EnergyManager::screensDidWake()
{
    if (m_systemState != SystemState::displaySleep)
        return;
    qCInfo(log) << "Display wake detected";
    m_systemState = SystemState::running;
    decide(PauseDecision::resume);
}

void EnergyManager::systemWillSleep()
{
    qCInfo(log) << "System sleep detected";
    // Replaces displaySleep as well, without a guard: display sleep followed by system sleep calls
    // the pause callback twice.
    m_systemState = SystemState::systemSleep;
    decide(PauseDecision::pause);
}

void EnergyManager::systemDidWake()
{
    qCInfo(log) << "System wake detected";
    m_systemState = SystemState::running;
    decide(PauseDecision::resume);
}

void EnergyManager::windowOcclusionChanged(const kit::Notification &notification)
{
    // A missing key yields an invalid variant, which the type test below rejects; toBool alone
    // would read it as false, meaning visible.
    const QVariant occluded = notification.userInfo.value(kit::WindowOcclusionNotifications::occludedKey);
    if (!notification.object || occluded.typeId() != QMetaType::Bool)
        return;
    const std::optional<OcclusionChange> change = handleOcclusionChange(notification.object, occluded.toBool(),
        trackedWindows, displayEnergyStates, isOcclusionPauseSuppressed, m_systemState);
    if (!change)
        return;
    displayEnergyStates[change->displayId] = change->newState;
    const bool isOccluded = change->newState == DisplayEnergyState::occluded;
    qCInfo(log, "Display %s occlusion changed: %s", qUtf8Printable(change->displayId),
        isOccluded ? "occluded" : "active");
    // The owner hears about the single display first and about all displays after that.
    if (onDisplayOcclusionChanged)
        onDisplayOcclusionChanged(change->displayId, isOccluded);
    decide(change->decision);
}

EnergyManager::PauseDecision EnergyManager::pauseDecision(
    SystemState systemState, const DisplayEnergyStates &states, bool suppressed)
{
    const bool everyDisplayOccluded = allOccluded(states);
    // With one display occluded and one active the result is resume; once the second is occluded
    // too it is pause, unless suppressed.
    if (systemState == SystemState::running)
        return everyDisplayOccluded && !suppressed ? PauseDecision::pause : PauseDecision::resume;
    // During sleep an occlusion change cannot resume drawing; that is left to the wake handlers.
    // The suppression plays no part here.
    return everyDisplayOccluded ? PauseDecision::pause : PauseDecision::noChange;
}

std::optional<EnergyManager::OcclusionChange> EnergyManager::handleOcclusionChange(const void *window,
    bool occluded, const TrackedWindows &trackedWindows, const DisplayEnergyStates &states, bool suppressed,
    SystemState systemState)
{
    // The window is cast to QWidget before the void pointer because base class addresses can
    // differ within one object, so the notification must carry the QWidget address. Null entries
    // are skipped.
    const auto tracked = std::find_if(trackedWindows.begin(), trackedWindows.end(), [&](const auto &entry) {
        return entry.second && static_cast<const void *>(static_cast<const QWidget *>(entry.second)) == window;
    });
    if (tracked == trackedWindows.end())
        return std::nullopt;
    const DisplayEnergyState newState = occluded ? DisplayEnergyState::occluded : DisplayEnergyState::active;
    const auto current = states.find(tracked->first);
    // A display that has no entry yet counts as changed, whichever state is reported.
    if (current != states.end() && current->second == newState)
        return std::nullopt;
    // The decision has to include the new state, while the caller's table stays as it is until the
    // change is accepted.
    DisplayEnergyStates next = states;
    next[tracked->first] = newState;
    return OcclusionChange { tracked->first, newState, pauseDecision(systemState, next, suppressed) };
}

QString EnergyManager::rawValue(SystemState state)
{
    switch (state) {
    case SystemState::running:
        return QStringLiteral("running");
    case SystemState::displaySleep:
        return QStringLiteral("displaySleep");
    case SystemState::systemSleep:
        return QStringLiteral("systemSleep");
    }
    return {};
}

QString EnergyManager::rawValue(DisplayEnergyState state)
{
    return state == DisplayEnergyState::active ? QStringLiteral("active") : QStringLiteral("occluded");
}

void EnergyManager::decide(PauseDecision decision) const
{
    // A callback that is not set is skipped, and noChange calls neither.
    if (decision == PauseDecision::pause && onShouldPauseAllDisplays)
        onShouldPauseAllDisplays();
    else if (decision == PauseDecision::resume && onShouldResumeAllDisplays)
        onShouldResumeAllDisplays();
}
