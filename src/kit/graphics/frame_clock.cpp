/*
 * Keeps at most one frame scheduled, tracked by m_token. Changes in the tree create that frame or
 * bring it forward; fire() runs the callback with m_inFrame set and then decides whether another
 * follows, first for changes made while painting, then for running animations. The callback must
 * bracket its painting with frameWillPaint() and frameDidPaint(), because other changes during a
 * frame ask for no further one.
 */
#include "kit/graphics/frame_clock.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kit {

FrameClock::FrameClock(std::shared_ptr<Layer> root, std::function<void()> frameRequested, double frameInterval,
    std::function<bool()> animating, std::function<double()> animationFrameInterval)
    : m_root(std::move(root))
    , m_frameRequested(std::move(frameRequested))
    , m_animating(std::move(animating))
    , m_animationFrameInterval(std::move(animationFrameInterval))
    , m_frameInterval(
          std::isfinite(frameInterval) && frameInterval > 0 ? frameInterval : defaultFrameInterval)
{
    if (m_root)
        m_root->setTreeObserver(this);
}

FrameClock::~FrameClock()
{
    // Another observer may have taken the root since, and must stay registered.
    if (m_root && m_root->m_treeObserver == this)
        m_root->setTreeObserver(nullptr);
    // A token belongs to the clock that issued it, so it is cancelled only while that clock is
    // current.
    if (m_token && m_clock == &Clock::current())
        m_clock->cancel(m_token);
}

void FrameClock::layerTreeNeedsDisplay()
{
    if (m_inFrame) {
        m_changedWhilePainting = m_changedWhilePainting || m_painting;
        return;
    }
    // A paced frame still some way off, or one that waits for a new animation to move, gives way to a
    // frame on the next turn.
    if (m_token && m_clock == &Clock::current()
        && (m_waitsForAnimation || m_due > m_clock->uptime() + m_frameInterval)) {
        m_clock->cancel(m_token);
        m_token = 0;
    }
    if (!m_token)
        schedule(0);
}

void FrameClock::layerTreeAnimationBegan()
{
    if (m_inFrame) {
        layerTreeNeedsDisplay();
        return;
    }
    const double wait = std::max(m_frameInterval, m_fadeFrameInterval);
    if (m_token && m_clock == &Clock::current() && m_due > m_clock->uptime() + wait) {
        m_clock->cancel(m_token);
        m_token = 0;
    }
    if (!m_token) {
        schedule(wait);
        // Set after schedule(), which clears the flag.
        m_waitsForAnimation = true;
    }
}

void FrameClock::setFadeFrameInterval(double seconds)
{
    m_fadeFrameInterval = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}

void FrameClock::requestNextFrame()
{
    if (!m_token)
        schedule(m_frameInterval);
}

void FrameClock::frameWillPaint()
{
    m_painting = m_inFrame;
}

void FrameClock::frameDidPaint()
{
    m_painting = false;
}

void FrameClock::schedule(double delay)
{
    m_clock = &Clock::current();
    m_due = m_clock->uptime() + delay;
    m_waitsForAnimation = false;
    m_token = m_clock->schedule(delay, [this] { fire(); });
}

void FrameClock::fire()
{
    // Cleared before the callback runs; otherwise requestNextFrame() called from inside it would
    // take this spent frame for a pending one.
    m_token = 0;
    m_inFrame = true;
    if (m_frameRequested)
        m_frameRequested();
    m_inFrame = false;
    m_painting = false;
    if (std::exchange(m_changedWhilePainting, false))
        requestNextFrame();
    if (m_token || !m_root)
        return;
    const bool animating = m_animating ? m_animating() : m_root->hasAnimationsInFlight(Clock::current().uptime());
    if (!animating)
        return;
    const double paced = m_animationFrameInterval ? m_animationFrameInterval() : 0;
    // A pace of 0.5 s waits 0.5 s; 0 or a non-finite pace falls back to the frame interval.
    schedule(std::isfinite(paced) ? std::max(m_frameInterval, paced) : m_frameInterval);
}

} // namespace kit
