#pragma once

#include "kit/graphics/timing_function.h"

#include <functional>
#include <memory>

class QWidget;

namespace kit {
class FrameClock;
class Layer;
}

// A value that eases towards a target on kit's animation clock (kit::Clock::current(), so tests drive it
// with a TestClock), repainting on every frame while it moves and asking for no frame once it rests. A new
// target starts from wherever the value is on screen, so a fade reversed half-way turns back from there.
// Main thread only; what the repaint touches must outlive the fade (make it a member of the widget).
class ToviraFade
{
public:
    // Repaints the whole of `widget`.
    ToviraFade(QWidget *widget, qreal initial);
    // Calls `repaint` instead (for a widget that repaints only the part the value changes).
    ToviraFade(std::function<void()> repaint, qreal initial);
    ~ToviraFade();
    ToviraFade(const ToviraFade &) = delete;
    ToviraFade &operator=(const ToviraFade &) = delete;

    // The value now.
    qreal value() const;
    qreal target() const { return m_target; }
    bool isAnimating() const;

    // Eases from the value now to `target` over `duration` seconds; a duration of 0 or less jumps.
    void animateTo(qreal target, double duration,
        kit::TimingFunction timing = kit::TimingFunction(kit::TimingFunction::Name::easeOut));
    // Jumps to `value`, ending any animation.
    void setValue(qreal value);

private:
    std::function<void()> m_repaint;
    std::shared_ptr<kit::Layer> m_layer;
    std::unique_ptr<kit::FrameClock> m_frames;
    qreal m_target;
};
