/*
 * Moves the faces on OLED displays by small random offsets at a repeating interval, so that a
 * still face does not rest on the same pixels. start() arms the timer, each tick queues a shift()
 * on the main queue, and stop() ends the timer and returns the faces to the origin. The display
 * list must be filled before start(), which otherwise arms nothing.
 */
#include "desktop/burn_in_protection.h"

#include "facehost/background_layer_host_view.h"
#include "facehost/layer_transactions.h"
#include "kit/graphics/layer.h"
#include "kit/log.h"
#include "kit/main_queue.h"

#include <cmath>
#include <limits>

namespace {

const QLoggingCategory &log()
{
    return kit::Log::category("BurnInProtection");
}

void placeFaceContainer(BackgroundLayerHostView &hostView, QPointF origin)
{
    const std::shared_ptr<kit::Layer> &container = hostView.faceLayerContainer();
    withQuietTransaction([&] { container->setFrame(QRectF(origin, container->frame().size())); });
}

} // namespace

BurnInProtection::BurnInProtection(std::uint32_t seed)
    : m_random(seed)
{
}

void BurnInProtection::start()
{
    if (oledDisplayIds.isEmpty()) {
        qCInfo(log) << "No OLED displays detected — burn-in protection inactive";
        return;
    }
    qCInfo(log, "Starting burn-in protection for %ld OLED display(s)", long(oledDisplayIds.size()));
    // A repeated start() replaces the running timer, so ticks do not double up.
    if (shiftTimer)
        shiftTimer->invalidate();
    shiftTimer = kit::Timer::scheduledTimer(shiftInterval, shiftInterval, true, shiftTolerance,
        [this, alive = std::weak_ptr<int>(m_lifetime)] {
            // Once m_lifetime is gone, a late tick does nothing and leaves the captured this
            // alone.
            if (alive.lock())
                scheduleShift();
        });
}

void BurnInProtection::scheduleShift()
{
    kit::MainQueue::async([this, alive = std::weak_ptr<int>(m_lifetime)] {
        if (alive.lock())
            shift();
    });
}

void BurnInProtection::shift()
{
    // Closed on both ends: the largest offset is one of the values.
    std::uniform_real_distribution<double> offset(
        -maximumOffset, std::nextafter(maximumOffset, std::numeric_limits<double>::max()));
    for (const QString &displayId : oledDisplayIds) {
        // A display without a host view is passed over and keeps its last recorded offset.
        const auto hostView = hostViews.find(displayId);
        if (hostView == hostViews.end() || !hostView->second)
            continue;
        // Drawn afresh around the origin rather than added to the last offset, so shifts do not
        // pile up.
        const double dx = offset(m_random);
        const double dy = offset(m_random);
        offsets[displayId] = QPointF(dx, dy);
        placeFaceContainer(*hostView->second, QPointF(dx, dy));
    }
}

void BurnInProtection::stop()
{
    if (shiftTimer)
        shiftTimer->invalidate();
    shiftTimer.reset();
    // Covers every host view, not just the listed OLED displays, and records a zero offset even
    // where the view is null.
    for (const auto &[displayId, hostView] : hostViews) {
        offsets[displayId] = QPointF();
        if (hostView)
            placeFaceContainer(*hostView, QPointF());
    }
}
