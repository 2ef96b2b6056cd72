// View: hidden, opacity, shadows, and when view changes animate.
#include "kit/views/view.h"

#include "kit/graphics/transaction.h"
#include "kit/log.h"
#include "kit/views/view_p.h"

#include <QLoggingCategory>

#include <algorithm>
#include <cmath>

namespace kit {

namespace {

// The settings of a withAnimation() call in progress; a duration of 0 comes from zero, negative or
// non-finite input.
struct AnimationSettings
{
    double duration = 0;
    TimingFunction timing;
};

// One static shared by ViewLayerChanges, isAnimatingViewChanges() and withAnimation(). Empty means
// that no animation is in force and that layer changes are made with actions disabled.
std::optional<AnimationSettings> &currentAnimation()
{
    static std::optional<AnimationSettings> animation;
    return animation;
}

} // namespace

// Opens a transaction that the destructor commits, so the object must be created before the first
// layer setter that belongs to the change.
ViewLayerChanges::ViewLayerChanges()
{
    Transaction::begin();
    if (const auto &animation = currentAnimation()) {
        Transaction::setDisableActions(false);
        Transaction::setAnimationDuration(animation->duration);
        Transaction::setAnimationTimingFunction(animation->timing);
    } else {
        Transaction::setDisableActions(true);
    }
}

ViewLayerChanges::~ViewLayerChanges()
{
    Transaction::commit();
}

bool isAnimatingViewChanges()
{
    return currentAnimation().has_value();
}

// --- Appearance ---

void View::setHidden(bool hidden)
{
    if (hidden == m_hidden)
        return;
    m_hidden = hidden;
    ViewLayerChanges changes;
    outerLayer()->setHidden(hidden);
}

void View::setAlphaValue(qreal alpha)
{
    // std::clamp passes NaN through, and NaN equals nothing, so it would be stored and handed to
    // the layer. Infinities are refused too, not clamped.
    if (!std::isfinite(alpha)) {
        qCWarning(Log::category("Views")) << "view refused the alpha value" << alpha;
        return;
    }
    alpha = std::clamp<qreal>(alpha, 0, 1);
    if (alpha == m_alphaValue)
        return;
    m_alphaValue = alpha;
    ViewLayerChanges changes;
    outerLayer()->setOpacity(alpha);
}

void View::setShadows(const QList<Shadow> &shadows)
{
    if (shadows == m_shadows)
        return;
    m_shadows = shadows;
    rebuildShadowLayers();
}

// Finds the old outermost layer's place among its siblings before detaching anything, so the new
// one can go there. If the number of shadows is unchanged, the layers stay and only their shadow
// values are set again.
void View::rebuildShadowLayers()
{
    ViewLayerChanges changes;
    const std::shared_ptr<Layer> oldOuter = outerLayer();
    Layer *superlayer = oldOuter->superlayer();
    int index = 0;
    if (superlayer) {
        const auto &siblings = superlayer->sublayers();
        index = int(std::find(siblings.begin(), siblings.end(), oldOuter) - siblings.begin());
    }
    if (size_t(m_shadows.size()) != m_shadowLayers.size()) {
        oldOuter->removeFromSuperlayer();
        m_layer->removeFromSuperlayer();
        for (const auto &shadowLayer : m_shadowLayers)
            shadowLayer->removeFromSuperlayer();
        m_shadowLayers.clear();
        // Each new layer wraps the one before: with two shadows, m_layer goes into shadow-1 and
        // shadow-1 into shadow-2.
        std::shared_ptr<Layer> inner = m_layer;
        for (qsizetype i = 0; i < m_shadows.size(); ++i) {
            auto shadowLayer = std::make_shared<Layer>();
            shadowLayer->setName(QStringLiteral("shadow-%1").arg(i + 1));
            shadowLayer->addSublayer(inner);
            m_shadowLayers.push_back(shadowLayer);
            inner = shadowLayer;
        }
        // Visibility and opacity belong to the outermost layer.
        m_layer->setHidden(false);
        // m_layer may have been outermost until now; an opacity of 0.5 left on it would combine
        // with the 0.5 of the new outermost layer into 0.25.
        m_layer->setOpacity(1);
        for (const auto &shadowLayer : m_shadowLayers) {
            shadowLayer->setHidden(false);
            shadowLayer->setOpacity(1);
        }
        outerLayer()->setHidden(m_hidden);
        outerLayer()->setOpacity(m_alphaValue);
        if (superlayer)
            superlayer->insertSublayer(outerLayer(), index);
        applyFrameToLayer();
    }
    updateShadowLayers();
}

void View::updateShadowLayers()
{
    // Shadow layers share the superview's orientation.
    const qreal down = isSuperviewFlipped() ? 1 : -1;
    for (qsizetype i = 0; i < m_shadows.size() && size_t(i) < m_shadowLayers.size(); ++i) {
        Layer &layer = *m_shadowLayers[size_t(i)];
        const Shadow &shadow = m_shadows[i];
        layer.setShadowColor(shadow.color);
        layer.setShadowOpacity(1);
        layer.setShadowRadius(shadow.radius);
        // An offset y of 3 stays 3 in a flipped superview and becomes -3 in an unflipped one.
        layer.setShadowOffset(QSizeF(shadow.offset.x(), down * shadow.offset.y()));
    }
}

// Calls may nest: the inner settings replace the outer ones until this call ends, then the saved
// copy is put back.
void View::withAnimation(double duration, const TimingFunction &timing, const std::function<void()> &changes)
{
    auto &animation = currentAnimation();
    const std::optional<AnimationSettings> outer = animation;
    animation = AnimationSettings { std::max(0.0, std::isfinite(duration) ? duration : 0.0), timing };
    if (changes)
        changes();
    // Must run before the settings are restored, so that layout requested by the changes is
    // animated with them.
    viewsLaidOutInAnimation();
    animation = outer;
}

} // namespace kit
