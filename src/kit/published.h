#pragma once

#include "kit/subscription.h"

#include <QtGlobal>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace kit {

// A published property: every set() calls each subscriber with the new value before it is stored (as
// the platform's will-change publishing does), so get() inside a callback still returns the old value.
// Fires on every set, even when equal. A subscriber removed during a notification is not called again;
// one added during it is called from the next set(). An identity, not a value: not copyable. Main thread
// only.
template <typename T> class Published
{
public:
    using Callback = std::function<void(const T &newValue)>;

    Published() = default;
    explicit Published(T value)
        : m_value(std::move(value))
    {
    }

    Published(const Published &) = delete;
    Published &operator=(const Published &) = delete;

    const T &get() const { return m_value; }
    const T &operator()() const { return get(); }

    void set(T value)
    {
        const auto subscribers = m_subscribers->entries;
        for (const auto &[id, callback] : subscribers) {
            if (m_subscribers->contains(id))
                callback(value);
        }
        m_value = std::move(value);
    }

    // Calls `callback` on every later set() until the returned subscription is destroyed. Const: whoever
    // may read the value may watch it.
    [[nodiscard]] Subscription subscribe(Callback callback) const
    {
        const quint64 id = m_subscribers->nextId++;
        m_subscribers->entries.emplace_back(id, std::move(callback));
        return Subscription([weak = std::weak_ptr<Subscribers>(m_subscribers), id] {
            if (const auto subscribers = weak.lock())
                std::erase_if(subscribers->entries, [id](const auto &entry) { return entry.first == id; });
        });
    }

private:
    struct Subscribers
    {
        std::vector<std::pair<quint64, Callback>> entries;
        quint64 nextId = 1;

        bool contains(quint64 id) const
        {
            return std::any_of(
                entries.begin(), entries.end(), [id](const auto &entry) { return entry.first == id; });
        }
    };

    T m_value {};
    std::shared_ptr<Subscribers> m_subscribers = std::make_shared<Subscribers>();
};

} // namespace kit
