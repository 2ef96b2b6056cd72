#pragma once

#include "kit/published.h"

#include <QDateTime>

// What a face drawn by a view with a date slot shows (Horizon, Metric): the date of its last update and
// whether a host shows it. Every update publishes the date, so the face's views evaluate again each tick
// (and change only what differs). Main thread only; shared by the face and its views.
class FaceDateState
{
public:
    // Dated now, active.
    FaceDateState();
    FaceDateState(const FaceDateState &) = delete;
    FaceDateState &operator=(const FaceDateState &) = delete;

    kit::Published<QDateTime> date;
    // Lets an inline complication run its animations.
    kit::Published<bool> isActive { true };
};
