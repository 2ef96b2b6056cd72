// The desktop windows follow the settings and the on-desktop editor without being told: eight one-shot
// observation loops, each re-armed by its handler, turn every change into the smallest update, and a
// change of the per-display records is classified per display into one plan.
#include "desktop/wallpaper_window_controller.h"

#include "facehost/background_layer_host_view.h"
#include "faces/core/clock_face.h"
#include "kit/clock.h"
#include "kit/main_queue.h"
#include "kit/observable.h"
#include "services/desktop_editor_state_source.h"

namespace {

using Plan = WallpaperWindowController::DisplayChangePlan;
using Kind = WallpaperWindowController::DisplayChangeKind;

// Only an explicit false disables a display; a missing record or an unset value means enabled.
bool enabledIn(const UserSettings::DisplaySettingsById &records, const QString &displayId)
{
    const auto record = records.constFind(displayId);
    return record == records.constEnd() || record->enabled.value_or(true);
}

} // namespace

// ---- Classification ---------------------------------------------------------------------------------

bool WallpaperWindowController::faceSettingsChanged(const DisplaySettings &a, const DisplaySettings &b)
{
    // The enabled value is left out on purpose of this comparison's result: classifyDisplayChanges
    // checks it first, through enabledStatesDiffer.
    return a.useGlobalFace != b.useGlobalFace || a.faceId != b.faceId || a.clockScale != b.clockScale
        || a.clockOffsetX != b.clockOffsetX || a.clockOffsetY != b.clockOffsetY
        || a.showsSeconds != b.showsSeconds;
}

// Content colour fields count as background, so changing them alone takes the background route and
// the face is not reinstalled.
bool WallpaperWindowController::backgroundSettingsChanged(const DisplaySettings &a, const DisplaySettings &b)
{
    return a.useGlobalBackground != b.useGlobalBackground
        || a.backgroundPresetRawValue != b.backgroundPresetRawValue
        || a.customSolidColorHex != b.customSolidColorHex
        || a.customGradientStartColorHex != b.customGradientStartColorHex
        || a.customGradientEndColorHex != b.customGradientEndColorHex
        || a.customGradientAngle != b.customGradientAngle
        || a.useGlobalContentColor != b.useGlobalContentColor
        || a.contentColorModeRawValue != b.contentColorModeRawValue
        || a.customContentColorHex != b.customContentColorHex;
}

// Both tables are walked so that added and removed records are seen. Adding a record with no
// enabled value is not a difference, because a missing record already means enabled.
bool WallpaperWindowController::enabledStatesDiffer(
    const UserSettings::DisplaySettingsById &previous, const UserSettings::DisplaySettingsById &current)
{
    for (const auto *records : { &previous, &current }) {
        for (auto it = records->constBegin(); it != records->constEnd(); ++it) {
            if (enabledIn(previous, it.key()) != enabledIn(current, it.key()))
                return true;
        }
    }
    return false;
}

// Turns two versions of the records into one plan, plus a flag telling whether backgrounds are
// involved. It works from its arguments alone. Enablement outranks everything else; after that the
// plan depends on how many displays with windows changed, and in what way.
WallpaperWindowController::DisplayChangeClassification WallpaperWindowController::classifyDisplayChanges(
    bool hasCurrentFace, const QSet<QString> &windowDisplayIds,
    const UserSettings::DisplaySettingsById &previous, const UserSettings::DisplaySettingsById &current)
{
    if (!hasCurrentFace)
        return {};
    // This looks at every record, including those of displays without a window, which the loop
    // below would not visit.
    if (enabledStatesDiffer(previous, current))
        return { { .kind = Plan::Kind::enablementChanged }, true };

    std::map<QString, Kind> kept;
    for (const QString &displayId : windowDisplayIds) {
        const auto before = previous.constFind(displayId);
        const auto after = current.constFind(displayId);
        const bool hadRecord = before != previous.constEnd();
        const bool hasRecord = after != current.constEnd();
        Kind kind = Kind::none;
        // With a record on one side only there is nothing to compare field by field, so both face
        // and background count as changed.
        if (hadRecord != hasRecord) {
            kind = Kind::faceAndBackground;
        } else if (hadRecord) {
            const bool face = faceSettingsChanged(*before, *after);
            const bool background = backgroundSettingsChanged(*before, *after);
            kind = face && background ? Kind::faceAndBackground
                : face                ? Kind::faceOnly
                : background          ? Kind::backgroundOnly
                                      : Kind::none;
        }
        if (kind != Kind::none)
            kept.emplace(displayId, kind);
    }
    // Reached when the records are equal in all compared fields, or when the changes concern only
    // displays without a window.
    if (kept.empty())
        return {};

    // Suppose one display changed its background and another its face: touchesBackground ends true
    // and backgroundOnly false, so the result is reconcileAll with the flag set. Starting
    // backgroundOnly at true is sound because `kept` is not empty here.
    bool touchesBackground = false;
    bool backgroundOnly = true;
    QSet<QString> ids;
    for (const auto &[displayId, kind] : kept) {
        touchesBackground |= kind == Kind::backgroundOnly || kind == Kind::faceAndBackground;
        backgroundOnly &= kind == Kind::backgroundOnly;
        ids.insert(displayId);
    }
    // A single changed display is handled by itself whatever its kind of change, so this comes
    // before the background-only case.
    if (kept.size() == 1)
        return {
            { .kind = Plan::Kind::display, .displayId = kept.begin()->first, .change = kept.begin()->second },
            touchesBackground
        };
    if (backgroundOnly)
        return { { .kind = Plan::Kind::backgroundOnlyDisplays, .displayIds = ids }, touchesBackground };
    // Two or more displays with at least one face change among them are reconciled together. If
    // both are face-only changes, touchesBackground is false here.
    return { { .kind = Plan::Kind::reconcileAll }, touchesBackground };
}

// ---- Dispatch ---------------------------------------------------------------------------------------

bool WallpaperWindowController::handleDisplaySettingsChange(const UserSettings::DisplaySettingsById &current)
{
    // The comparison runs against the snapshot of the last handled records, so the snapshot may be
    // replaced only after this call.
    const auto [plan, touchesBackground] = classifyDisplayChanges(
        m_currentFaceId.has_value(), displaysWithWindows(), m_lastDisplaySettingsSnapshot, current);
    switch (plan.kind) {
    case Plan::Kind::none:
        break;
    case Plan::Kind::display:
        rebuildDisplay(plan.displayId, plan.change);
        break;
    case Plan::Kind::backgroundOnlyDisplays:
        refreshDisplayBackground(plan.displayIds, kit::Clock::current().now());
        break;
    case Plan::Kind::enablementChanged:
        // A false return from applyDisplayEnablement falls back to a full reconcile.
        if (!applyDisplayEnablement())
            reconcileDisplays();
        break;
    case Plan::Kind::reconcileAll:
        reconcileDisplays();
        break;
    }
    // Stored even when the plan was none, so the next change is measured against these records and
    // not against older ones.
    m_lastDisplaySettingsSnapshot = current;
    refreshVisualSnapshots(displaysWithWindows());
    return touchesBackground;
}

// Applies one display's change in place. A background-only change leaves the face alone; any other
// kind swaps in a new face. Where the window or the new face is not available, it hands over to
// reconcileDisplays.
void WallpaperWindowController::rebuildDisplay(const QString &displayId, DisplayChangeKind kind)
{
    if (kind == Kind::none)
        return;
    const auto found = m_displayStates.find(displayId);
    if (found == m_displayStates.end()) {
        reconcileDisplays();
        return;
    }
    const QDateTime now = kit::Clock::current().now();
    // Serves both paths: a background-only change ends here if the key is the same, while a face
    // change then just skips the background manager.
    const bool backgroundChanged = backgroundKeyChanged(displayId, now);
    // A reference into m_displayStates, so nothing called while it is in use may remove this
    // entry.
    DisplayWindowState &state = found->second;

    if (kind == Kind::backgroundOnly) {
        if (!backgroundChanged)
            return;
        m_backgroundManager.applyBackground(m_settings, { { displayId, { state.hostView } } }, now);
        const QSet<QString> changed = applyBackgrounds({ displayId }, now, true);
        if (changed.contains(displayId))
            requestDebouncedRebuild({ displayId });
        return;
    }

    const std::shared_ptr<ClockFace> face = makeFace(m_settings.faceIdForDisplay(displayId));
    // Tested before the old face is touched, so on failure that face is still installed when
    // reconcileDisplays takes over.
    if (!face) {
        reconcileDisplays();
        return;
    }
    // The old face is switched off and its content removed before the new one goes in.
    // `state.face` is reassigned only afterwards, which keeps the old face alive through the
    // removal.
    state.face->setActive(false);
    state.hostView->removeFaceContent();
    installFace(*state.hostView, *face, displayId, now, state.layerSize);
    state.hostView->clearFaceShadow();
    state.face = face;
    if (backgroundChanged)
        m_backgroundManager.applyBackground(m_settings, { { displayId, { state.hostView } } }, now);
    face->setActive(true);
    {
        // The date is pushed by updateFaceAtDate itself.
        auto &context = m_settings.renderContextState();
        // Pushed by hand because DesktopRenderContext would push the date too. The pops below must
        // mirror this order.
        context.complicationSuppressionRenderingContextStack().push(true);
        context.renderingDisplayContextStack().push(displayId);
        updateFaceAtDate(*face, now);
        context.renderingDisplayContextStack().pop();
        context.complicationSuppressionRenderingContextStack().pop();
    }
    // Must follow the assignment of state.face, since the profile takes the face and its frame
    // from the display table.
    refreshContrastProfiles({ displayId }, now, true);
    applyBackgrounds({ displayId }, now, false);
    refreshVisualSnapshots({ displayId });
}

// Narrows the request step by step: from the displays asked for to those whose background changed,
// then to their host views. An empty set at any step ends the work.
void WallpaperWindowController::refreshDisplayBackground(
    const QSet<QString> &displayIds, const QDateTime &date)
{
    if (displayIds.isEmpty())
        return;
    const QSet<QString> changed = displaysWithChangedBackground(displayIds, date);
    if (changed.isEmpty())
        return;
    const BackgroundManager::HostViewsByDisplay hosts = hostViewsForDisplays(changed);
    if (hosts.empty())
        return;
    m_backgroundManager.applyBackground(m_settings, hosts, date);
    // The rebuild is asked for the displays applyBackgrounds returns, which need not be all those
    // in `changed`.
    requestDebouncedRebuild(applyBackgrounds(changed, date, true));
}

// While the editor is active, the display it works on is treated as visible even if its window is
// covered.
void WallpaperWindowController::applyEditorState()
{
    const DesktopEditorStateSource &editor = DesktopEditorStateSource::shared();
    const std::optional<QString> previous = m_editorOcclusionBypassDisplayId;
    const std::optional<QString> bypass
        = editor.isActive() ? std::optional(editor.activeDisplayId()) : std::nullopt;
    // Stored before syncFaceActivity runs, because that method reads it to decide which face stays
    // active.
    m_editorOcclusionBypassDisplayId = bypass;
    m_energyManager.setOcclusionPauseSuppressed(bypass.has_value());
    syncFaceActivity();
    // Redraws only when editing starts or moves to another display. Leaving the editor, or a
    // repeated notice for the same display, changes activity alone.
    if (bypass && bypass != previous) {
        const QDateTime now = kit::Clock::current().now();
        updateFaces(now);
        updateSkyIfMinuteChanged(now);
    }
}

// ---- The loops --------------------------------------------------------------------------------------

void WallpaperWindowController::installObservationLoops()
{
    using C = WallpaperWindowController;
    // Raising the generation retires loops armed by an earlier call: runObservationLoop drops them
    // when they next fire, so one change is not handled twice.
    const int generation = ++m_observationGeneration;
    const auto loop = [this, generation](std::function<void(const C &)> read, void (C::*handler)()) {
        armObservationLoop(std::make_shared<const ObservationLoop>(
            ObservationLoop { std::move(read), handler, generation }));
    };
    // The getters are called only so that the reads are tracked, and their values are discarded. A
    // setting must be read in this list for its change to reach the handler.
    loop(
        [](const C &c) {
            const UserSettings &s = c.m_settings;
            s.backgroundPreset();
            s.customSolidColor();
            s.customGradientStartColor();
            s.customGradientEndColor();
            s.customGradientAngle();
            s.contentColorMode();
            s.customContentColor();
            s.faceColorConfigRevision();
        },
        &C::observeBackgroundSettings);
    // Reads the whole table, so a change to any record wakes the handler; classifyDisplayChanges
    // then sorts out what it means.
    loop([](const C &c) { c.m_settings.displaySettingsById(); }, &C::observeDisplaySettings);
    loop([](const C &c) { c.m_settings.isEnergyOptimizationEnabled(); }, &C::observeEnergyOptimization);
    loop([](const C &c) { c.m_settings.isBurnInProtectionEnabled(); }, &C::observeBurnInProtection);
    loop(
        [](const C &c) {
            const UserSettings &s = c.m_settings;
            s.clockScale();
            s.clockOffsetX();
            s.clockOffsetY();
            s.showsSeconds();
            // Also read by the background loop, so one new revision runs both handlers.
            s.faceColorConfigRevision();
        },
        &C::observePlacementSettings);
    // Language and complication revision are separate loops with the same handler. If both change,
    // it runs twice, and both runs ask for the same debounced rebuild.
    loop([](const C &c) { c.m_settings.clockLanguage(); }, &C::observeRebuildTriggers);
    loop([](const C &c) { c.m_settings.complicationConfigRevision(); }, &C::observeRebuildTriggers);
    loop(
        [](const C &) {
            const DesktopEditorStateSource &editor = DesktopEditorStateSource::shared();
            editor.isActive();
            editor.activeDisplayId();
        },
        &C::observeEditorState);
}

void WallpaperWindowController::armObservationLoop(const std::shared_ptr<const ObservationLoop> &loop)
{
    // The change fires inside the setter, before the value is stored: the handler runs on a later turn,
    // reads what is current then, and a burst of changes before it gives one run.
    kit::withObservationTracking([this, &loop] { loop->read(*this); },
        [alive = WeakHandle(m_lifetime), this, loop] {
            // The tracked change can fire after the controller is gone, so the lifetime is tested
            // before `this` is used.
            if (!alive.lock())
                return;
            // The controller can also go away while the run waits in the queue, hence the weak
            // wrapper around the second step.
            kit::MainQueue::async(weakly(
                [loop](WallpaperWindowController &controller) { controller.runObservationLoop(loop); }));
        });
}

void WallpaperWindowController::runObservationLoop(const std::shared_ptr<const ObservationLoop> &loop)
{
    // Observation may have stopped, or been installed anew, between the change and this turn.
    if (!m_isObserving || loop->generation != m_observationGeneration)
        return;
    (this->*loop->handler)();
    // Tested again because the handler itself may have ended observation. Arming comes after the
    // handler, so settings the handler writes do not set off its own loop.
    if (m_isObserving)
        armObservationLoop(loop);
}

// Global background settings can affect every display, so all host views are refreshed; only the
// displays applyBackgrounds returns are then queued for a rebuild.
void WallpaperWindowController::observeBackgroundSettings()
{
    const QDateTime now = kit::Clock::current().now();
    m_backgroundManager.applyBackground(m_settings, hostViewsByDisplay(), now);
    requestDebouncedRebuild(applyBackgrounds(displaysWithWindows(), now, true));
    m_lastDisplaySettingsSnapshot = m_settings.displaySettingsById();
    updateWallpaperPolling();
}

void WallpaperWindowController::observeDisplaySettings()
{
    // Wallpaper polling is looked at again only if the change involved backgrounds or enablement.
    if (handleDisplaySettingsChange(m_settings.displaySettingsById()))
        updateWallpaperPolling();
}

void WallpaperWindowController::observeEnergyOptimization()
{
    // Switching the optimization off resumes at once. Switching it on pauses only if the energy
    // manager forbids rendering at this moment.
    if (!m_settings.isEnergyOptimizationEnabled())
        resumeFromEnergy();
    else if (!energyAllowsRendering())
        pauseForEnergy();
}

void WallpaperWindowController::observeBurnInProtection()
{
    if (m_settings.isBurnInProtectionEnabled())
        m_burnInProtection.start();
    else
        m_burnInProtection.stop();
}

void WallpaperWindowController::observePlacementSettings()
{
    refreshVisuals();
}

void WallpaperWindowController::observeRebuildTriggers()
{
    requestDebouncedRebuild(displaysWithWindows());
}

void WallpaperWindowController::observeEditorState()
{
    applyEditorState();
}
