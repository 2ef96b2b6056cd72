/*
 * Turns the shadow recipe for the current palette into shadows on a wrapper view and decides when
 * the wrapped content is built again. Construction, apply() and a later palette change all end in
 * evaluate(), which picks the alternative from the number of layers, rebuilds on a switch and then
 * replaces the shadows. A palette change comes back through the main queue into
 * evaluateAfterChange(), which may put the last display on the shared stack for the evaluation.
 * The generation counter and the alive flag decide whether such a queued call still acts.
 */
#include "faces/core/face_legibility_shadow.h"

#include "kit/main_queue.h"
#include "kit/observable.h"
#include "settings/user_settings.h"

#include <utility>

using ClockFaceStyle::ShadowLayer;

namespace {

FaceLegibilityShadowView::Alternative alternativeFor(bool enabled, qsizetype shadowCount)
{
    using Alternative = FaceLegibilityShadowView::Alternative;
    if (!enabled)
        return Alternative::disabled;
    if (shadowCount == 2)
        return Alternative::twoShadows;
    if (shadowCount == 3)
        return Alternative::threeShadows;
    return Alternative::unshadowed;
}

} // namespace

kit::View::Shadow viewShadow(const ShadowLayer &layer)
{
    QColor color = layer.color;
    // The two alphas multiply: a colour alpha of 0.5 with a layer opacity of 0.6 gives 0.3.
    color.setAlphaF(float(color.alphaF() * layer.opacity));
    return { color, layer.radius, QPointF(layer.x, layer.y) };
}

FaceLegibilityShadowView::FaceLegibilityShadowView(ContentBuilder content, ClockFaceStyle::ShadowLevel style,
    bool enabled, std::optional<QColor> tint, PaletteSource paletteSource)
    : m_builder(std::move(content))
    , m_paletteSource(
          paletteSource ? std::move(paletteSource) : PaletteSource(&ClockFaceStyle::currentThemePalette))
    , m_style(style)
    , m_enabled(enabled)
    , m_tint(std::move(tint))
{
    setSizedByFirstSubview(true);
    evaluate();
}

FaceLegibilityShadowView::~FaceLegibilityShadowView()
{
    *m_alive = false;
}

kit::View *FaceLegibilityShadowView::content() const
{
    return subviews().empty() ? nullptr : subviews().front().get();
}

void FaceLegibilityShadowView::apply(
    ClockFaceStyle::ShadowLevel style, bool enabled, std::optional<QColor> tint)
{
    m_style = style;
    m_enabled = enabled;
    m_tint = std::move(tint);
    evaluate();
}

void FaceLegibilityShadowView::evaluate()
{
    QList<ShadowLayer> layers;
    if (m_enabled) {
        const UserSettingsRenderContextState &context = UserSettings::shared().renderContextState();
        // Taken only while a display is pushed, so an evaluation outside a host's drawing keeps
        // the earlier identifier for evaluateAfterChange().
        if (!context.renderingDisplayContextStack().isEmpty())
            m_lastDisplayId = context.currentRenderingDisplayId();
        // One palette read serves both the content colour and the recipe. Only the newest tracking acts.
        const quint64 generation = ++m_trackingGeneration;
        const ThemePalette palette = kit::withObservationTracking(
            m_paletteSource, [this, generation, alive = std::weak_ptr<bool>(m_alive)] {
                kit::MainQueue::async([this, generation, alive] {
                    // The flag is tested before the generation, because a member may be read only
                    // once the view is known to exist.
                    const std::shared_ptr<bool> living = alive.lock();
                    if (living && *living && generation == m_trackingGeneration)
                        evaluateAfterChange();
                });
            });
        layers = ClockFaceStyle::faceLegibilityShadowLayers(m_style, true, m_tint, palette);
    } else {
        // No palette is read here; raising the generation makes a watch left from an enabled
        // evaluation do nothing when it fires.
        ++m_trackingGeneration;
    }

    const Alternative next = alternativeFor(m_enabled, layers.size());
    // The count is tested too because m_alternative starts as disabled: a wrapper constructed
    // disabled would otherwise see no switch and never build its content.
    if (m_buildCount == 0 || next != m_alternative)
        buildContent();
    m_alternative = next;

    QList<Shadow> shadows;
    for (const ShadowLayer &layer : layers)
        shadows.append(viewShadow(layer));
    setShadows(shadows);
}

void FaceLegibilityShadowView::evaluateAfterChange()
{
    // Outside the host's drawing nothing is pushed: the palette is still the one of the display drawn.
    auto &displays = UserSettings::shared().renderContextState().renderingDisplayContextStack();
    if (!displays.isEmpty() || !m_lastDisplayId) {
        evaluate();
        return;
    }
    // The stack is shared with the hosts, so this push must be matched by the pop right after the
    // evaluation.
    displays.push(m_lastDisplayId);
    evaluate();
    displays.pop();
}

void FaceLegibilityShadowView::buildContent()
{
    removeAllSubviews();
    ++m_buildCount;
    if (m_builder) {
        if (std::unique_ptr<kit::View> view = m_builder())
            addSubview(std::move(view));
    }
    invalidateSize();
}

std::unique_ptr<FaceLegibilityShadowView> applyFaceLegibilityShadow(
    FaceLegibilityShadowView::ContentBuilder content, ClockFaceStyle::ShadowLevel style, bool enabled,
    std::optional<QColor> tint)
{
    return std::make_unique<FaceLegibilityShadowView>(std::move(content), style, enabled, std::move(tint));
}
