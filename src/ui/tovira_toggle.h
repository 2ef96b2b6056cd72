#pragma once

#include "ui/tovira_binding.h"
#include "ui/tovira_switch_style.h"

#include <QPointF>
#include <QWidget>

#include <memory>
#include <optional>

namespace kit {
class FrameClock;
class Layer;
} // namespace kit

// The design system's on/off control: a 38 × 22 switch bound to the caller's value. A click toggles it; a
// drag of at least 4 points decides on release by its direction. Every change of the value, made here or
// elsewhere, slides the thumb with a spring (response 0.15 s, damping 0.85) on kit's animation clock. The
// label is not drawn: it is the accessible name; the accessible value is "On" or "Off", localized.
class ToviraToggle : public QWidget
{
    Q_OBJECT

public:
    static constexpr double springResponse = 0.15;
    static constexpr double springDampingFraction = 0.85;

    ToviraToggle(const QString &label, ToviraBinding<bool> isOn, QWidget *parent = nullptr);
    ~ToviraToggle() override;

    QString label() const { return m_label; }
    bool isOn() const;
    // The thumb's offset from the track's centre on screen now, in points.
    qreal thumbOffset() const;
    // Whether the thumb is still sliding.
    bool isAnimating() const;
    // Re-reads the binding (for a value owner that cannot be observed): a change slides the thumb.
    void refresh();

    static const ToviraSwitchStyle &switchStyle();
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void write(bool value);
    void slideTo(bool value);

    QString m_label;
    ToviraBinding<bool> m_isOn;
    bool m_shown = false;
    // The thumb's motion: the x of this layer's position is the thumb offset, animated by kit's spring.
    std::shared_ptr<kit::Layer> m_motion;
    std::unique_ptr<kit::FrameClock> m_frames;
    std::optional<QPointF> m_pressAt;
    bool m_dragging = false;
};
