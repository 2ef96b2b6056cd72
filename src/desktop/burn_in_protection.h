#pragma once

#include "kit/timer.h"

#include <QPointF>
#include <QSet>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <random>

class BackgroundLayerHostView;

// Moves the face on every OLED display by a small random offset every five minutes against burn-in, and
// puts it back when it stops. The window controller registers each display's host view and says which
// displays are OLED; it also pauses the protection by dropping `shiftTimer` (the offsets stay).
//
// Only the host view's face container layer moves: a face installed as a view does not. Offsets are in
// points, absolute around (0, 0), each axis uniform over -2…2. Main thread only.
class BurnInProtection
{
public:
    // Seconds between shifts and how late a shift may come, so the system can coalesce wake-ups.
    static constexpr double shiftInterval = 300.0;
    static constexpr double shiftTolerance = 30.0;
    // The largest offset on each axis (points).
    static constexpr double maximumOffset = 2.0;

    // `seed` fixes the offsets' random sequence (tests); by default a nondeterministic one.
    explicit BurnInProtection(std::uint32_t seed = std::random_device {}());
    BurnInProtection(const BurnInProtection &) = delete;
    BurnInProtection &operator=(const BurnInProtection &) = delete;

    // Without OLED displays only logs and leaves any timer alone; else (re)starts the repeating timer,
    // whose first shift comes one interval from now.
    void start();
    // Drops the timer and puts every registered display's face container back at (0, 0).
    void stop();
    // New offsets for the OLED displays that have a host view; the timer's work.
    void shift();

    // Display identifier -> the offset last applied to its face container (points).
    std::map<QString, QPointF> offsets;
    // Display identifier -> its host view (not owned).
    std::map<QString, BackgroundLayerHostView *> hostViews;
    QSet<QString> oledDisplayIds;
    // The repeating shift timer while the protection runs; none while stopped or paused.
    std::unique_ptr<kit::Timer> shiftTimer;

private:
    void scheduleShift();

    std::mt19937 m_random;
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};
