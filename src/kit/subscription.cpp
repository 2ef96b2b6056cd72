/*
 * Runs a stored callback at most once: on cancel(), on destruction or when another subscription is
 * moved in. Moving hands the callback over and leaves the other side empty.
 */
#include "kit/subscription.h"

#include <utility>

namespace kit {

Subscription::Subscription(std::function<void()> unsubscribe)
    : m_unsubscribe(std::move(unsubscribe))
{
}

Subscription::~Subscription()
{
    cancel();
}

Subscription::Subscription(Subscription &&other) noexcept
    : m_unsubscribe(std::exchange(other.m_unsubscribe, nullptr))
{
}

Subscription &Subscription::operator=(Subscription &&other) noexcept
{
    if (this != &other) {
        cancel();
        m_unsubscribe = std::exchange(other.m_unsubscribe, nullptr);
    }
    return *this;
}

void Subscription::cancel()
{
    // The member is emptied before the call, so a callback that comes back into cancel() finds
    // nothing to run.
    if (const std::function<void()> unsubscribe = std::exchange(m_unsubscribe, nullptr))
        unsubscribe();
}

} // namespace kit
