#pragma once

#include "ui/tovira_fade.h"

#include <QColor>
#include <QMargins>
#include <QObject>
#include <QPainterPath>

class QPainter;
class QWidget;

// The hover look of the tutorial's buttons: while enabled and under the pointer, the button grows by
// `scale` about its centre and casts a glow (kit's shadow blur, sigma = glowRadius / 2, no offset) in
// `glowColor`. The change eases out over 0.15 s on kit's animation clock, or jumps with `reduceMotion`.
// A disabled button neither grows nor glows, at once; its hover state turns false at the next pointer
// event.
//
// Installed on the button as an event filter (it tracks the pointer's Enter and Leave); the button
// paints through paint() so the growth and the glow wrap what it draws, and keeps glowMargins() free
// around its shape. The modifier is a child of the button. Main thread only.
class OnboardingHoverEffectModifier : public QObject
{
public:
    static constexpr double animationDuration = 0.15; // seconds

    OnboardingHoverEffectModifier(QWidget *button, bool enabled, qreal scale, const QColor &glowColor,
        qreal glowRadius, bool reduceMotion);

    bool isEnabled() const { return m_enabled; }
    // Turning it off drops the growth and the glow at once.
    void setEnabled(bool enabled);
    qreal scale() const { return m_scale; }
    QColor glowColor() const { return m_glowColor; }
    qreal glowRadius() const { return m_glowRadius; }
    bool reduceMotion() const { return m_reduceMotion; }
    bool isHovered() const { return m_hovered; }

    // What is on screen now: the scale factor, the glow's colour (clear at rest) and blur radius (points).
    qreal currentScale() const;
    QColor currentGlowColor() const;
    qreal currentGlowRadius() const;
    bool isAnimating() const { return m_progress.isAnimating(); }

    // The room the full glow and growth of a shape of `size` need around it, in points.
    QMarginsF glowMargins(QSizeF size) const;
    // Scales `painter` about the centre of `rect`, draws the glow of `shape` (in the painter's coordinates
    // after the scale), then calls `draw` with the scaled painter. The painter's state is restored.
    void paint(QPainter &painter, const QRectF &rect, const QPainterPath &shape,
        const std::function<void(QPainter &)> &draw) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setHovered(bool hovered);
    void followState(bool animated);

    QWidget *m_button;
    bool m_enabled;
    qreal m_scale;
    QColor m_glowColor;
    qreal m_glowRadius;
    bool m_reduceMotion;
    bool m_hovered = false;
    // 0 at rest, 1 fully hovered.
    ToviraFade m_progress;
};
