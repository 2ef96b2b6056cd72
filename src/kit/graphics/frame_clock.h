#pragma once

#include "kit/clock.h"
#include "kit/graphics/layer.h"

#include <functional>
#include <memory>

namespace kit {

// Paces the frames of one layer tree: asks for a frame (calls `frameRequested`) on the turn after
// something in the tree changes, and then once per frame interval for as long as an animation in the tree
// has time left. Between changes, with nothing animating, it asks for nothing and schedules nothing.
//
// The window that shows the tree answers a request by taking LayerRenderer::dirtyRegion() and repainting
// it. Changes made while `frameRequested` runs (layout, for instance) belong to that frame and do not ask
// for another. Frames are timed by kit::Clock::current(), so tests drive them with a TestClock.
//
// Whether another frame follows is asked of `animating` (by default: an animation in the tree has time
// left); a window answers with what its renderer saw on screen, so animations of layers nobody sees run
// no frames. How long until it is asked of `animationFrameInterval` when given (a window answers with the
// longest interval its animations on screen allow, LayerRenderer::animationFrameInterval), never less than
// the frame interval. A change in the tree still draws on the next turn, also while a slower frame waits.
// An animation that begins from what is shown, with nothing else changed, asks for its first frame a frame
// interval on (or the fade pace, setFadeFrameInterval(), where that is longer): a frame at once would find
// nothing to draw.
//
// Observes the root (Layer::setTreeObserver) while it lives. Main thread only.
class FrameClock final : public LayerTreeObserver
{
public:
    static constexpr double defaultFrameInterval = 1.0 / 60;
    // The pace of fades in windows that are on screen all day (the desktop clock, the screen saver): a
    // fade shows as smoothly at 30 frames a second, and a face that blinks or cross-fades every second
    // draws half the frames.
    static constexpr double allDayFadeFrameInterval = 1.0 / 30;

    FrameClock(std::shared_ptr<Layer> root, std::function<void()> frameRequested,
        double frameInterval = defaultFrameInterval, std::function<bool()> animating = {},
        std::function<double()> animationFrameInterval = {});
    ~FrameClock() override;
    FrameClock(const FrameClock &) = delete;
    FrameClock &operator=(const FrameClock &) = delete;

    // Whether a frame request is scheduled.
    bool isFramePending() const { return m_token != 0; }
    // The pace the window's fades run at (LayerRenderer::setFadeFrameInterval): the first frame of an
    // animation that begins from what is shown waits that long. 0, the default, waits a frame interval.
    void setFadeFrameInterval(double seconds);
    // Asks for a frame one frame interval from now (or keeps the one already scheduled): for drawing that
    // came up while a frame was being painted, which waits for the next frame rather than running now.
    void requestNextFrame();
    // Called by `frameRequested` around its painting of the changes it took: a change of the tree made by
    // the painting itself is drawn by the next frame (requestNextFrame()).
    void frameWillPaint();
    void frameDidPaint();

private:
    void layerTreeNeedsDisplay() override;
    void layerTreeAnimationBegan() override;
    void schedule(double delay);
    void fire();

    std::shared_ptr<Layer> m_root;
    std::function<void()> m_frameRequested;
    std::function<bool()> m_animating;
    std::function<double()> m_animationFrameInterval;
    // The uptime the scheduled frame is due at.
    double m_due = 0;
    double m_frameInterval;
    double m_fadeFrameInterval = 0;
    Clock *m_clock = nullptr;
    Clock::Token m_token = 0;
    bool m_inFrame = false;
    bool m_painting = false;
    bool m_changedWhilePainting = false;
    // The scheduled frame is the first of an animation that began from what is shown.
    bool m_waitsForAnimation = false;
};

} // namespace kit
