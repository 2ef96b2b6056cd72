#pragma once

#include "kit/observation_registrar.h"

#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace kit {

namespace detail {
void trackObservation(const std::function<void()> &read, std::function<void()> onChange);
}

// Runs `read` and returns its result. Every observable property read inside `read` (Observable::get, or
// ObservationRegistrar::access) is registered; the first later change of any of them calls `onChange`
// once, synchronously, inside the setter and before the new value is stored, so readers inside `onChange`
// still see the old value. After that the whole registration is gone: a burst of changes fires once, and
// the caller re-arms by tracking again, usually from MainQueue::async so the new values are visible.
// A change made while `read` runs is not reported. Nested calls: a read registers with the innermost
// running scope and with every scope enclosing it, so a change fires each of them. `onChange` must not outlive what it touches: hold the owner weakly. Main thread only.
template <typename Read> auto withObservationTracking(Read &&read, std::function<void()> onChange)
{
    using Result = std::invoke_result_t<Read &>;
    if constexpr (std::is_void_v<Result>) {
        detail::trackObservation(read, std::move(onChange));
    } else {
        std::optional<Result> result;
        detail::trackObservation([&] { result.emplace(read()); }, std::move(onChange));
        return std::move(*result);
    }
}

// One observable value: reads register with observation tracking, every set() notifies (even when equal).
// A handler fired by set() must not destroy the value being set. An identity, not a value: not copyable.
// Main thread only.
template <typename T> class Observable
{
public:
    Observable() = default;
    explicit Observable(T value)
        : m_value(std::move(value))
    {
    }

    Observable(const Observable &) = delete;
    Observable &operator=(const Observable &) = delete;

    const T &get() const
    {
        m_registrar.access(QString());
        return m_value;
    }
    const T &operator()() const { return get(); }

    void set(T value)
    {
        m_registrar.willSet(QString());
        m_value = std::move(value);
    }

private:
    ObservationRegistrar m_registrar;
    T m_value {};
};

} // namespace kit
