#pragma once

#include "kit/published.h"
#include "kit/subscription.h"

#include <QDateTime>

#include <functional>
#include <vector>

class ComplicationEditingState;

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

    // What such a view watches: `changed` is called on every publish of the date, of the activity and of
    // the editing state's editing flag and face, for as long as the subscriptions live.
    std::vector<kit::Subscription> subscribe(const ComplicationEditingState &editing,
        const std::function<void()> &changed) const;
};
