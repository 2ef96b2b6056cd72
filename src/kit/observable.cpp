#include "kit/observable.h"

#include "kit/observable_p.h"

namespace kit {

namespace detail {

namespace {

thread_local AccessList *t_currentAccessList = nullptr;

// Restores the enclosing scope even if `read` throws.
class ScopeGuard
{
public:
    explicit ScopeGuard(AccessList *list)
        : m_previous(currentAccessList())
    {
        setCurrentAccessList(list);
    }
    ~ScopeGuard() { setCurrentAccessList(m_previous); }

    ScopeGuard(const ScopeGuard &) = delete;
    ScopeGuard &operator=(const ScopeGuard &) = delete;

private:
    AccessList *m_previous;
};

} // namespace

AccessList *currentAccessList()
{
    return t_currentAccessList;
}

void setCurrentAccessList(AccessList *list)
{
    t_currentAccessList = list;
}

void trackObservation(const std::function<void()> &read, std::function<void()> onChange)
{
    AccessList accessed;
    {
        ScopeGuard scope(&accessed);
        read();
    }
    if (accessed.entries.empty())
        return;
    // The enclosing scope depends on everything its nested scopes read, as the platform's tracking does:
    // a view evaluated inside its window's tracking must re-trigger both.
    if (AccessList *enclosing = currentAccessList()) {
        for (const auto &[registrar, key] : accessed.entries)
            enclosing->add(registrar, key);
    }
    auto tracking = std::make_shared<ObservationTracking>();
    tracking->onChange = std::move(onChange);
    tracking->sources = std::move(accessed.entries);
    ObservationTracking::arm(tracking);
}

} // namespace detail

} // namespace kit
