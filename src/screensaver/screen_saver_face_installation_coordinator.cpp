/*
 * Looks for face ids in two stores, the suite and the screen saver's own, and decides which one
 * counts. Resolving the initial face only reads, while consuming the pending assignment also
 * removes its mark, so a caller that wants the pending face to decide the start must resolve
 * before it consumes.
 */
#include "screensaver/screen_saver_face_installation_coordinator.h"

#include "faces/core/face_registry.h"
#include "kit/defaults.h"
#include "screensaver/screen_saver_assignment_store.h"
#include "screensaver/screen_saver_keys.h"

#include <QMetaType>

namespace ScreenSaverFaceInstallationCoordinator {

std::optional<QString> storedString(const kit::Defaults &defaults, const QString &key)
{
    const QVariant value = defaults.object(key);
    // An absent key gives an invalid QVariant, so this one test covers both a missing value and
    // one of another type.
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    // An empty string is still a string: it counts as present and keeps later candidates from
    // being tried.
    return value.toString();
}

namespace {

std::optional<QString> suiteFirst(kit::Defaults &moduleDefaults, const ScreenSaverAssignmentStore &store, const QString &key)
{
    if (std::optional<QString> value = storedString(store.defaults(), key))
        return value;
    return storedString(moduleDefaults, key);
}

} // namespace

std::optional<QString> pendingAssignedFaceId(kit::Defaults &moduleDefaults, const ScreenSaverAssignmentStore &store)
{
    return suiteFirst(moduleDefaults, store, QString(ScreenSaverKeys::pendingAssignedFaceId));
}

std::optional<QString> assignedFaceId(kit::Defaults &moduleDefaults, const ScreenSaverAssignmentStore &store)
{
    return suiteFirst(moduleDefaults, store, QString(ScreenSaverKeys::assignedFaceId));
}

QString resolveInitialFaceId(
    kit::Defaults &moduleDefaults, const ScreenSaverAssignmentStore &store, const QString &selectedFaceKey)
{
    std::optional<QString> candidate = pendingAssignedFaceId(moduleDefaults, store);
    if (!candidate)
        candidate = storedString(moduleDefaults, selectedFaceKey);
    if (!candidate)
        candidate = assignedFaceId(moduleDefaults, store);
    if (!candidate || !FaceRegistry::shared().face(*candidate))
        return FaceRegistry::defaultFaceId();
    return *candidate;
}

std::optional<QString> consumePendingAssignedFaceId(kit::Defaults &moduleDefaults, const ScreenSaverAssignmentStore &store)
{
    const QString key(ScreenSaverKeys::pendingAssignedFaceId);
    // When the suite has a mark, the screen saver's own is removed unread, so an older assignment
    // cannot come up on the next call.
    if (std::optional<QString> pending = storedString(store.defaults(), key)) {
        store.clearPendingAssignment();
        moduleDefaults.remove(key);
        kit::Defaults::flush();
        return pending;
    }
    // Read before the clearing: the module store is also the first mirror domain's current-host pair,
    // which the clearing empties.
    std::optional<QString> pending = storedString(moduleDefaults, key);
    // Runs even when neither store gave a mark, so that the store's clearing is done on every
    // path.
    store.clearPendingAssignment();
    if (!pending)
        return std::nullopt;
    moduleDefaults.remove(key);
    kit::Defaults::flush();
    store.clearPendingAssignment();
    return pending;
}

} // namespace ScreenSaverFaceInstallationCoordinator
