#pragma once

#include "desktop/background_material.h"
#include "kit/work_item.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <map>

class BackgroundLayerHostView;
class UserSettings;

// Paints the backgrounds of the desktop windows: resolves each display's background from the settings
// into a BackgroundMaterial and lays it into the gradient layer of the display's host views.
//
// Signposts: an interval "userSelectBackground" around each applyBackground(), and the events
// "applyStart" and "applyEnd" around each display of both entries. Main thread only.
class BackgroundManager
{
public:
    // Display identifier -> that display's host views (not owned; read only).
    using HostViewsByDisplay = std::map<QString, QList<BackgroundLayerHostView *>>;

    BackgroundManager() = default;
    // Cancels a pending sky step.
    ~BackgroundManager();
    BackgroundManager(const BackgroundManager &) = delete;
    BackgroundManager &operator=(const BackgroundManager &) = delete;

    // Applies every display's background at once, without animation, at `date` (the top of the
    // settings' render-date stack when one is pushed). An empty table does nothing.
    void applyBackground(UserSettings &settings, const HostViewsByDisplay &hostViews, const QDateTime &date);
    // Replaces the pending sky step by a new one that runs on a later main-queue turn and re-applies,
    // animated, the backgrounds of the displays that show the dynamic sky. An empty table does nothing,
    // and a pending step stays pending. A host view destroyed before the step runs is skipped.
    void applySkyStep(UserSettings &settings, const HostViewsByDisplay &hostViews, const QDateTime &date);
    // Cancels the pending sky step, if any.
    void cancelSkyStep();
    // Whether a sky step is held (pending, or finished and not yet replaced or cancelled).
    bool hasSkyStep() const { return m_hasSkyTask; }

    // Lays `material` into `hostView`: transparent clears it at once whatever `animated` says; a live
    // gradient is applied over 1.0 s when `animated` (a colour text that does not parse is black).
    static void animateBackgroundColors(
        const BackgroundMaterial &material, BackgroundLayerHostView &hostView, bool animated);

private:
    kit::WorkItem m_skyTask;
    bool m_hasSkyTask = false;
};
