#pragma once

#include "kit/observable.h"
#include "kit/work_item.h"
#include "settings/display_apply_target.h"
#include "settings/display_descriptor.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class FaceRegistry;
class UserSettings;

// The main window's face selection: the stored apply target resolved against the connected displays, the
// face in effect for it, and a gallery pick shown at once and applied a moment later. Reads register with
// observation tracking, so the window's evaluation pass follows them. Main thread only.
class FaceSelection
{
public:
    // A gallery pick shown before it is applied, with the apply target resolved at the click.
    struct OptimisticFaceSelection
    {
        QString faceId;
        DisplayApplyTarget target;
        bool operator==(const OptimisticFaceSelection &) const = default;
    };

    struct Inputs
    {
        UserSettings *settings = nullptr;
        const FaceRegistry *registry = nullptr;
        // The stored apply target in its string form ("global" when absent), and its write.
        std::function<QString()> storedTarget;
        std::function<void(const QString &)> storeTarget;
        // The connected displays in screen order.
        std::function<QList<DisplayDescriptor>()> connectedDisplays;
        // Applies a face to every display that follows the global face.
        std::function<void(const QString &faceId)> onSelect;
    };

    // The delay between a gallery click and its apply, seconds.
    static constexpr double applyDelay = 0.016;

    explicit FaceSelection(Inputs inputs);
    // A pick not applied yet is dropped with the window.
    ~FaceSelection();
    FaceSelection(const FaceSelection &) = delete;
    FaceSelection &operator=(const FaceSelection &) = delete;

    // The stored target resolved against the connected displays (one display: always that display).
    DisplayApplyTarget resolvedApplyTarget() const;
    // The face in effect for the resolved target: the display's own face when it has one the registry
    // knows, else the global face.
    QString currentFaceIdForTarget() const;
    // The face the gallery shows as selected: the pending pick for the resolved target, else the face in
    // effect.
    QString displayedSelectedFaceId() const;
    QStringList knownFaceIds() const;
    std::optional<OptimisticFaceSelection> optimisticFaceSelection() const { return m_optimistic.get(); }

    // A gallery click: shown at once, applied applyDelay later to the target resolved now; a later click
    // within the delay replaces it.
    void selectFace(const QString &faceId);
    // To one display, or (none) to every display through `onSelect`; then the settled check.
    void applyFaceSelection(const std::optional<QString> &displayId, const QString &faceId);
    // Drops the pending pick once its target changed or the face in effect caught up with it.
    void clearSettledOptimisticSelection();
    void cancelPendingFaceSelection();
    // Rewrites the stored target (only when it changes): "global" without displays, the one display, else
    // the preferred display when connected, else the stored target resolved.
    void normalizeApplyTarget(
        const QList<DisplayDescriptor> &displays, const std::optional<QString> &preferredDisplayId);
    // After a change of the screens: the display records, one "sync" diagnostics event, then the target
    // normalised towards `preferredDisplayId`.
    void resyncDisplays(const std::optional<QString> &preferredDisplayId);

private:
    Inputs m_inputs;
    kit::Observable<std::optional<OptimisticFaceSelection>> m_optimistic;
    kit::WorkItem m_pendingApply;
};
