/*
 * Resolves each display's background from the settings and paints it on the host views, either at
 * once or in a deferred, animated sky step. Both ways resolve one material per display and end in
 * animateBackgroundColors(), which turns colour texts into colours for the gradient. A new sky
 * step first cancels the one before it, so at most one is held.
 */
#include "desktop/background_manager.h"

#include "facehost/background_layer_host_view.h"
#include "kit/main_queue.h"
#include "kit/signpost.h"
#include "settings/background_preset.h"
#include "settings/background_render_colors.h"
#include "settings/color_functions.h"
#include "settings/user_settings.h"

namespace {

BackgroundMaterial resolvedMaterial(UserSettings &settings, const QString &displayId, const QDateTime &date)
{
    // The render description takes the pushed render date, else `date`.
    return BackgroundMaterial::fromRenderColors(settings.backgroundRenderSpec(displayId, date));
}

} // namespace

BackgroundManager::~BackgroundManager()
{
    m_skyTask.cancel();
}

void BackgroundManager::applyBackground(
    UserSettings &settings, const HostViewsByDisplay &hostViews, const QDateTime &date)
{
    if (hostViews.empty())
        return;
    const kit::Signpost::Id id = kit::Signpost::makeId();
    kit::Signpost::begin("userSelectBackground", id);
    for (const auto &[displayId, views] : hostViews) {
        const BackgroundMaterial material = resolvedMaterial(settings, displayId, date);
        kit::Signpost::event("applyStart");
        // Only null is checked here, so the other pointers must be valid for the whole call; the
        // sky step, which runs later, looks them up again.
        for (BackgroundLayerHostView *view : views) {
            if (view)
                animateBackgroundColors(material, *view, false);
        }
        kit::Signpost::event("applyEnd");
    }
    kit::Signpost::end("userSelectBackground", id);
}

void BackgroundManager::applySkyStep(
    UserSettings &settings, const HostViewsByDisplay &hostViews, const QDateTime &date)
{
    if (hostViews.empty())
        return;
    cancelSkyStep();
    // The block is checked for cancellation when it runs (WorkItem::perform), never part-way.
    m_skyTask = kit::WorkItem([&settings, hostViews, date] {
        // The table was copied when the step was queued, so its pointers may be stale by now and
        // are compared with the views alive at this moment before use. The settings are captured
        // by reference and must still exist here.
        const QList<BackgroundLayerHostView *> live = BackgroundLayerHostView::liveHostViews();
        for (const auto &[displayId, views] : hostViews) {
            // Read when the step runs, not when it is queued, so a display that has left the
            // dynamic preset in between keeps its background.
            if (settings.faceBackgroundVisuals(displayId).backgroundPreset != BackgroundPreset::dynamic)
                continue;
            const BackgroundMaterial material = resolvedMaterial(settings, displayId, date);
            kit::Signpost::event("applyStart");
            for (BackgroundLayerHostView *view : views) {
                if (view && live.contains(view))
                    animateBackgroundColors(material, *view, true);
            }
            kit::Signpost::event("applyEnd");
        }
    });
    m_hasSkyTask = true;
    kit::MainQueue::asyncAfter(0, m_skyTask);
}

void BackgroundManager::cancelSkyStep()
{
    m_skyTask.cancel();
    m_skyTask = kit::WorkItem();
    m_hasSkyTask = false;
}

void BackgroundManager::animateBackgroundColors(
    const BackgroundMaterial &material, BackgroundLayerHostView &hostView, bool animated)
{
    // Has to come before the gradient is built, since a transparent material carries no colours.
    if (material.isTransparent()) {
        hostView.applySolidColor(Qt::transparent, false);
        return;
    }
    QList<QColor> colors;
    colors.reserve(material.colors().size());
    for (const QString &text : material.colors())
        colors.append(colorFromHex(text));
    hostView.applyGradient(colors, material.angle(), animated);
}
