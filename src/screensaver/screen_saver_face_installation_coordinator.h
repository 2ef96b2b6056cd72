#pragma once

#include <QString>

#include <optional>

class ScreenSaverAssignmentStore;

namespace kit {
class Defaults;
}

// Which face the screen saver shows, decided over its own store (`moduleDefaults`) and the suite the
// application writes (the assignment store's defaults). Holds no state. Main thread (the face registry
// lives there).
namespace ScreenSaverFaceInstallationCoordinator {

// The pending assignment: the suite's, else the screen saver's own. Strings only.
std::optional<QString> pendingAssignedFaceId(kit::Defaults &moduleDefaults, const ScreenSaverAssignmentStore &store);
// The assigned face: the suite's, else the screen saver's own. Strings only.
std::optional<QString> assignedFaceId(kit::Defaults &moduleDefaults, const ScreenSaverAssignmentStore &store);

// The face to start with: the first present of the pending assignment, the screen saver's own
// `selectedFaceKey` and the assigned face, as stored when the face registry holds it, else "flip-type"
// (a lower candidate is not tried). Removes nothing.
QString resolveInitialFaceId(
    kit::Defaults &moduleDefaults, const ScreenSaverAssignmentStore &store, const QString &selectedFaceKey);

// Takes the pending assignment over: the suite's, else the screen saver's own, with the pending mark
// removed from the suite, the mirror domains and the screen saver's store (written at once). None when
// there is none.
std::optional<QString> consumePendingAssignedFaceId(kit::Defaults &moduleDefaults, const ScreenSaverAssignmentStore &store);

// A stored string under `key`; none when absent or of another kind (a number is no face identifier).
std::optional<QString> storedString(const kit::Defaults &defaults, const QString &key);

} // namespace ScreenSaverFaceInstallationCoordinator
