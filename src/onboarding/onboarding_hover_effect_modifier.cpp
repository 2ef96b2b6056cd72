/*
 * Turns the pointer's position over a button into one progress value between 0 and 1, from which
 * the scale, the glow's alpha and its radius are all derived. The event filter sets the hover
 * flag, followState() moves the progress to its target, and the button's own painting picks up the
 * result through paint(). While disabled, the getters ignore the progress and report the resting
 * look.
 */
#include "onboarding/onboarding_hover_effect_modifier.h"

#include "ui/tovira_shape.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

OnboardingHoverEffectModifier::OnboardingHoverEffectModifier(QWidget *button, bool enabled, qreal scale,
    const QColor &glowColor, qreal glowRadius, bool reduceMotion)
    : QObject(button)
    , m_button(button)
    , m_enabled(enabled)
    , m_scale(scale)
    , m_glowColor(glowColor)
    , m_glowRadius(glowRadius)
    , m_reduceMotion(reduceMotion)
    , m_progress(button, 0)
{
    button->installEventFilter(this);
}

void OnboardingHoverEffectModifier::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    // The growth and glow follow the enabled state at once; only hover changes are animated.
    followState(false);
}

// A full scale of 1.05 at progress 0.5 gives 1 + 0.05 × 0.5 = 1.025.
qreal OnboardingHoverEffectModifier::currentScale() const
{
    if (!m_enabled)
        return 1;
    return 1 + (m_scale - 1) * m_progress.value();
}

QColor OnboardingHoverEffectModifier::currentGlowColor() const
{
    if (!m_enabled)
        return Qt::transparent;
    QColor color = m_glowColor;
    color.setAlphaF(float(m_glowColor.alphaF() * m_progress.value()));
    return color;
}

qreal OnboardingHoverEffectModifier::currentGlowRadius() const
{
    return m_enabled ? m_glowRadius * m_progress.value() : 0;
}

QMarginsF OnboardingHoverEffectModifier::glowMargins(QSizeF size) const
{
    const QMargins glow = ToviraShape::shadowMargins(m_glowRadius, 0);
    // The growth is split between opposite sides: a width of 200 at scale 1.05 needs 5 more on the
    // left and 5 on the right. A scale below 1 adds nothing rather than a negative margin.
    const qreal growX = std::max<qreal>(0, size.width() * (m_scale - 1) / 2);
    const qreal growY = std::max<qreal>(0, size.height() * (m_scale - 1) / 2);
    return { glow.left() + growX, glow.top() + growY, glow.right() + growX, glow.bottom() + growY };
}

void OnboardingHoverEffectModifier::paint(QPainter &painter, const QRectF &rect, const QPainterPath &shape,
    const std::function<void(QPainter &)> &draw) const
{
    painter.save();
    const qreal factor = currentScale();
    if (factor != 1) {
        const QPointF centre = rect.center();
        painter.translate(centre);
        painter.scale(factor, factor);
        painter.translate(-centre);
    }
    const QColor glow = currentGlowColor();
    const qreal radius = currentGlowRadius();
    // Drawn before the button's content, so that the content covers the middle of the glow.
    if (glow.alpha() > 0 && radius > 0)
        ToviraShape::drawShadow(painter, shape, glow, radius, 0);
    draw(painter);
    painter.restore();
}

// Only listens: the base implementation returns false, so the button still receives its Enter and
// Leave.
bool OnboardingHoverEffectModifier::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_button) {
        switch (event->type()) {
        case QEvent::Enter:
            // An Enter while disabled is recorded as not hovered.
            setHovered(m_enabled);
            break;
        case QEvent::Leave:
            setHovered(false);
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void OnboardingHoverEffectModifier::setHovered(bool hovered)
{
    if (m_hovered == hovered)
        return;
    m_hovered = hovered;
    followState(!m_reduceMotion);
}

void OnboardingHoverEffectModifier::followState(bool animated)
{
    const qreal target = m_enabled && m_hovered ? 1 : 0;
    if (animated)
        m_progress.animateTo(target, animationDuration);
    else
        m_progress.setValue(target);
    // A jump asks for its own repaint, so the new look shows without an animation frame.
    if (!animated)
        m_button->update();
}
