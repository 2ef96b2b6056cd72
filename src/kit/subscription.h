#pragma once

#include <functional>

namespace kit {

// Keeps a subscription alive: destroying (or cancelling) it unsubscribes. Move-only; an empty
// (default-constructed or moved-from) subscription does nothing. Safe to destroy after the source.
class Subscription
{
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> unsubscribe);
    ~Subscription();

    Subscription(Subscription &&other) noexcept;
    Subscription &operator=(Subscription &&other) noexcept;
    Subscription(const Subscription &) = delete;
    Subscription &operator=(const Subscription &) = delete;

    void cancel();

private:
    std::function<void()> m_unsubscribe;
};

} // namespace kit
