/*
 * Starts a face's date at the current clock time and ties one callback to four observed values:
 * date, activity, editing flag and face id.
 */
#include "faces/core/face_date_state.h"

#include "complications/complication_editing_state.h"
#include "kit/clock.h"

FaceDateState::FaceDateState()
    : date(kit::Clock::current().now())
{
}

std::vector<kit::Subscription> FaceDateState::subscribe(
    const ComplicationEditingState &editing, const std::function<void()> &changed) const
{
    // Generic, so that one callable serves every observed value type; it holds its own copy of the
    // callback.
    const auto call = [changed](const auto &) { changed(); };
    std::vector<kit::Subscription> subscriptions;
    subscriptions.push_back(date.subscribe(call));
    subscriptions.push_back(isActive.subscribe(call));
    subscriptions.push_back(editing.isEditing().subscribe(call));
    subscriptions.push_back(editing.faceId().subscribe(call));
    return subscriptions;
}
