/*
 * Animates one number by storing it as the x position of a private layer. The layer's own position
 * takes the target at once, an animation under the key "fade" moves the presented value there, and
 * value() reads that presented value. The frame clock calls the repaint while this goes on.
 */
#include "ui/tovira_fade.h"

#include "kit/clock.h"
#include "kit/graphics/animation.h"
#include "kit/graphics/frame_clock.h"
#include "kit/graphics/layer.h"
#include "kit/graphics/transaction.h"

#include <QWidget>

#include <utility>

namespace {

// The value rides on a private layer's position, which (unlike opacity) is not held to 0…1.
const QString kKey = QStringLiteral("position.x");

} // namespace

ToviraFade::ToviraFade(QWidget *widget, qreal initial)
    : ToviraFade([widget] { widget->update(); }, initial)
{
}

ToviraFade::ToviraFade(std::function<void()> repaint, qreal initial)
    : m_repaint(std::move(repaint))
    , m_layer(std::make_shared<kit::Layer>())
    , m_target(initial)
{
    kit::Transaction::begin();
    kit::Transaction::setDisableActions(true);
    m_layer->setPosition(QPointF(initial, 0));
    kit::Transaction::commit();
    // m_frames is declared after m_repaint and m_layer, so it is destroyed before what it uses.
    m_frames = std::make_unique<kit::FrameClock>(m_layer, [this] { m_repaint(); });
}

ToviraFade::~ToviraFade() = default;

qreal ToviraFade::value() const
{
    return m_layer->presentation()->position().x();
}

bool ToviraFade::isAnimating() const
{
    return m_layer->hasAnimationsInFlight(kit::Clock::current().uptime());
}

void ToviraFade::animateTo(qreal target, double duration, kit::TimingFunction timing)
{
    if (duration <= 0) {
        setValue(target);
        return;
    }
    // Read before the position changes: a fade to 1 turned back at 0.4 runs from 0.4 to 0.
    const qreal from = value();
    m_target = target;
    kit::Transaction::begin();
    kit::Transaction::setDisableActions(true);
    m_layer->setPosition(QPointF(target, 0));
    kit::Transaction::commit();
    if (from == target) {
        // The value may be passing the new target in mid-flight, and the older fade would carry it
        // on.
        m_layer->removeAnimation(QStringLiteral("fade"));
        return;
    }
    kit::Animation fade = kit::Animation::basic(kKey);
    fade.setFromValue(from);
    fade.setToValue(target);
    fade.setDuration(duration);
    fade.setTimingFunction(timing);
    m_layer->addAnimation(fade, QStringLiteral("fade"));
}

void ToviraFade::setValue(qreal value)
{
    m_target = value;
    m_layer->removeAnimation(QStringLiteral("fade"));
    kit::Transaction::begin();
    kit::Transaction::setDisableActions(true);
    m_layer->setPosition(QPointF(value, 0));
    kit::Transaction::commit();
    // No animation is left to bring a frame, so the repaint is called directly.
    m_repaint();
}
