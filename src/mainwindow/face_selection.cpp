/*
 * Keeps a picked face visible while its write is still waiting, and decides which display or
 * displays the write goes to. A pick is stored together with its target, applied by a delayed work
 * item, and cleared once the settings report the same face or the target has changed. Settings,
 * registry and display list are read anew at each question, so the pending pick is the only
 * selection state held here.
 */
#include "mainwindow/face_selection.h"

#include "faces/core/clock_face.h"
#include "faces/core/face_registry.h"
#include "kit/clock.h"
#include "kit/main_queue.h"
#include "settings/multi_display_diagnostics.h"
#include "settings/user_settings.h"

#include <algorithm>

namespace {

// The schema version the "sync" diagnostics event names.
constexpr qint64 syncSchemaVersion = 2;

} // namespace

// Settings, registry and all callbacks except onSelect are used without a null check, so the
// caller must fill them and keep the objects alive as long as this one.
FaceSelection::FaceSelection(Inputs inputs)
    : m_inputs(std::move(inputs))
{
}

FaceSelection::~FaceSelection()
{
    m_pendingApply.cancel();
}

DisplayApplyTarget FaceSelection::resolvedApplyTarget() const
{
    return DisplayApplyTarget::resolved(
        DisplayApplyTarget(m_inputs.storedTarget()), m_inputs.connectedDisplays());
}

QStringList FaceSelection::knownFaceIds() const
{
    QStringList ids;
    for (const ClockFace *face : m_inputs.registry->allFaces())
        ids.append(face->id());
    return ids;
}

QString FaceSelection::currentFaceIdForTarget() const
{
    const DisplayApplyTarget target = resolvedApplyTarget();
    if (!target.isGlobal()) {
        // A record can still carry a face id while it follows the global face, so the flag is
        // tested as well as the id.
        const UserSettings::DisplaySettingsById &records = m_inputs.settings->displaySettingsById();
        const auto record = records.constFind(target.displayId());
        // A face the registry no longer holds counts as following the global face.
        if (record != records.cend() && !record->useGlobalFace && record->faceId
            && knownFaceIds().contains(*record->faceId))
            return *record->faceId;
    }
    return m_inputs.settings->selectedFaceId();
}

QString FaceSelection::displayedSelectedFaceId() const
{
    const std::optional<OptimisticFaceSelection> optimistic = optimisticFaceSelection();
    // A pick made for one display must not show for another: after a pick for display A, switching
    // the target to B shows B's own face at once, even before the pick is cleared.
    if (optimistic && optimistic->target == resolvedApplyTarget())
        return optimistic->faceId;
    return currentFaceIdForTarget();
}

void FaceSelection::selectFace(const QString &faceId)
{
    // Resolved once at the click and captured by value, so a target change during the delay does
    // not redirect the write to another display.
    const DisplayApplyTarget target = resolvedApplyTarget();
    m_optimistic.set(OptimisticFaceSelection { faceId, target });
    // Only the last of a quick series is applied.
    m_pendingApply.cancel();
    const std::optional<QString> displayId
        = target.isGlobal() ? std::nullopt : std::optional<QString>(target.displayId());
    // The destructor cancels the item, so `this` outlives every run of it.
    const kit::WorkItem task([this, displayId, faceId] { applyFaceSelection(displayId, faceId); });
    m_pendingApply = task;
    kit::MainQueue::asyncAfter(applyDelay, task);
}

void FaceSelection::applyFaceSelection(const std::optional<QString> &displayId, const QString &faceId)
{
    if (displayId)
        m_inputs.settings->setFaceForDisplay(faceId, *displayId);
    else if (m_inputs.onSelect)
        m_inputs.onSelect(faceId);
    // Runs after the write, so that the face in effect can already match the pick. Clearing it
    // earlier would briefly show the old face.
    clearSettledOptimisticSelection();
}

void FaceSelection::clearSettledOptimisticSelection()
{
    const std::optional<OptimisticFaceSelection> optimistic = m_optimistic.get();
    if (!optimistic)
        return;
    // Stale: made for another target than the one in force now. Settled: the target's face caught up.
    if (optimistic->target != resolvedApplyTarget() || currentFaceIdForTarget() == optimistic->faceId)
        m_optimistic.set(std::nullopt);
}

void FaceSelection::cancelPendingFaceSelection()
{
    // Both halves go together: the delayed write is stopped, and the shown pick is dropped so that
    // the display falls back to the face in effect.
    m_pendingApply.cancel();
    m_pendingApply = {};
    m_optimistic.set(std::nullopt);
}

void FaceSelection::normalizeApplyTarget(
    const QList<DisplayDescriptor> &displays, const std::optional<QString> &preferredDisplayId)
{
    QString candidate;
    if (displays.isEmpty()) {
        candidate = QStringLiteral("global");
    } else if (displays.size() == 1) {
        candidate = DisplayApplyTarget::display(displays.constFirst().id).storageString();
    } else {
        // With A and B connected and A stored, a preferred B gives B; a preferred C, which is not
        // connected, leaves the choice to the resolved stored target.
        const bool preferredConnected = preferredDisplayId
            && std::any_of(displays.cbegin(), displays.cend(),
                [&](const DisplayDescriptor &display) { return display.id == *preferredDisplayId; });
        candidate = preferredConnected
            ? DisplayApplyTarget::display(*preferredDisplayId).storageString()
            : DisplayApplyTarget::resolved(DisplayApplyTarget(m_inputs.storedTarget()), displays)
                  .storageString();
    }
    if (m_inputs.storedTarget() != candidate)
        m_inputs.storeTarget(candidate);
}

void FaceSelection::resyncDisplays(const std::optional<QString> &preferredDisplayId)
{
    UserSettings &settings = *m_inputs.settings;
    // Read once, so that the records and the target are worked out from the same set of displays.
    const QList<DisplayDescriptor> displays = m_inputs.connectedDisplays();
    const UserSettings::DisplaySync sync = UserSettings::syncConnectedDisplays(
        displays, settings.displaySettingsById(), kit::Clock::current().now());
    // No records in the result means nothing to write; the diagnostics event is recorded either
    // way.
    if (sync.records)
        settings.setDisplaySettingsById(*sync.records);
    settings.diagnostics().recordSync(
        sync.displayCount, sync.builtInCount, sync.externalCount, syncSchemaVersion);
    normalizeApplyTarget(displays, preferredDisplayId);
}
