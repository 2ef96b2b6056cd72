/*
 * Ends the shifting: drops the timer and zeroes the stored offsets, keeping their displays
 * registered.
 */
#include "app/burn_in_protection.h"

void BurnInProtection::start() { }

void BurnInProtection::stop()
{
    if (shiftTimer)
        shiftTimer->invalidate();
    shiftTimer.reset();
    for (auto &[displayId, offset] : offsets)
        offset = QPointF();
}
