// The root view's face selection: the stored apply target and its resolution, the face in effect for it,
// the pick shown at once and applied 16 ms later, and the upkeep of the target and the display records
// when displays come and go.
#include "mainwindow/app_view.h"

#include "faces/core/clock_face.h"
#include "faces/core/face_registry.h"
#include "kit/clock.h"
#include "kit/main_queue.h"
#include "services/launch_at_login.h"
#include "settings/multi_display_diagnostics.h"
#include "settings/user_settings.h"

namespace {

// The schema version the "sync" diagnostics event names.
constexpr qint64 syncSchemaVersion = 2;

} // namespace

DisplayApplyTarget AppView::resolvedApplyTarget() const
{
    return DisplayApplyTarget::resolved(DisplayApplyTarget(displayApplyTargetStorage()), connectedDisplays());
}

QStringList AppView::knownFaceIds() const
{
    QStringList ids;
    for (const ClockFace *face : m_registry->allFaces())
        ids.append(face->id());
    return ids;
}

QString AppView::currentFaceIdForTarget() const
{
    const DisplayApplyTarget target = resolvedApplyTarget();
    if (!target.isGlobal()) {
        const UserSettings::DisplaySettingsById &records = m_settings->displaySettingsById();
        const auto record = records.constFind(target.displayId());
        // A face the registry no longer holds counts as following the global face.
        if (record != records.cend() && !record->useGlobalFace && record->faceId
            && knownFaceIds().contains(*record->faceId))
            return *record->faceId;
    }
    return m_settings->selectedFaceId();
}

QString AppView::displayedSelectedFaceId() const
{
    const std::optional<OptimisticFaceSelection> optimistic = optimisticFaceSelection();
    if (optimistic && optimistic->target == resolvedApplyTarget())
        return optimistic->faceId;
    return currentFaceIdForTarget();
}

void AppView::selectFace(const QString &faceId)
{
    const DisplayApplyTarget target = resolvedApplyTarget();
    m_optimisticFaceSelection.set(OptimisticFaceSelection { faceId, target });
    // Only the last of a quick series is applied.
    m_pendingFaceSelectionApplyTask.cancel();
    const std::optional<QString> displayId
        = target.isGlobal() ? std::nullopt : std::optional<QString>(target.displayId());
    const kit::WorkItem task([view = QPointer<AppView>(this), displayId, faceId] {
        if (view)
            view->applyFaceSelection(displayId, faceId);
    });
    m_pendingFaceSelectionApplyTask = task;
    kit::MainQueue::asyncAfter(faceSelectionApplyDelay, task);
}

void AppView::applyFaceSelection(const std::optional<QString> &displayId, const QString &faceId)
{
    if (displayId)
        m_settings->setFaceForDisplay(faceId, *displayId);
    else if (m_onSelect)
        m_onSelect(faceId);
    clearSettledOptimisticSelection();
}

void AppView::clearSettledOptimisticSelection()
{
    const std::optional<OptimisticFaceSelection> optimistic = m_optimisticFaceSelection.get();
    if (!optimistic)
        return;
    // Stale: made for another target than the one in force now. Settled: the target's face caught up.
    if (optimistic->target != resolvedApplyTarget() || currentFaceIdForTarget() == optimistic->faceId)
        m_optimisticFaceSelection.set(std::nullopt);
}

void AppView::cancelPendingFaceSelection()
{
    m_pendingFaceSelectionApplyTask.cancel();
    m_pendingFaceSelectionApplyTask = {};
    m_optimisticFaceSelection.set(std::nullopt);
}

void AppView::normalizeApplyTarget(
    const QList<DisplayDescriptor> &displays, const std::optional<QString> &preferredDisplayId)
{
    QString candidate;
    if (displays.isEmpty()) {
        candidate = QStringLiteral("global");
    } else if (displays.size() == 1) {
        candidate = DisplayApplyTarget::display(displays.constFirst().id).storageString();
    } else {
        const bool preferredConnected = preferredDisplayId
            && std::any_of(displays.cbegin(), displays.cend(),
                [&](const DisplayDescriptor &display) { return display.id == *preferredDisplayId; });
        candidate = preferredConnected
            ? DisplayApplyTarget::display(*preferredDisplayId).storageString()
            : DisplayApplyTarget::resolved(DisplayApplyTarget(displayApplyTargetStorage()), displays).storageString();
    }
    if (displayApplyTargetStorage() != candidate)
        setDisplayApplyTargetStorage(candidate);
}

void AppView::syncDisplaysForApplyTarget()
{
    m_launchAtLogin->refresh();
    resyncDisplaysAfterScreenChange();
}

void AppView::resyncDisplaysAfterScreenChange()
{
    const QList<DisplayDescriptor> displays = connectedDisplays();
    const UserSettings::DisplaySync sync
        = UserSettings::syncConnectedDisplays(displays, m_settings->displaySettingsById(), kit::Clock::current().now());
    if (sync.records)
        m_settings->setDisplaySettingsById(*sync.records);
    m_settings->diagnostics().recordSync(sync.displayCount, sync.builtInCount, sync.externalCount, syncSchemaVersion);
    normalizeApplyTarget(displays, appWindowDisplayId());
}
