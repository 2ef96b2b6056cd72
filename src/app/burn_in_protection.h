#pragma once

#include "kit/timer.h"

#include <QPointF>
#include <QSet>
#include <QString>

#include <map>
#include <memory>

class BackgroundLayerHostView;

// Shifts the faces on OLED displays a little now and then against burn-in. The window controller
// registers each display's host view and says which displays are OLED. Main thread only.
class BurnInProtection
{
public:
    BurnInProtection() = default;
    BurnInProtection(const BurnInProtection &) = delete;
    BurnInProtection &operator=(const BurnInProtection &) = delete;

    // Starts the shifting on the OLED displays; stops it and puts every host view back at its origin.
    // Until the shift exists, start() arms no timer and every offset stays zero.
    void start();
    void stop();

    // Display identifier -> its host view (not owned) and its current offset (points).
    std::map<QString, BackgroundLayerHostView *> hostViews;
    std::map<QString, QPointF> offsets;
    QSet<QString> oledDisplayIds;
    // The timer of the next shift; none while stopped or paused.
    std::unique_ptr<kit::Timer> shiftTimer;
};
