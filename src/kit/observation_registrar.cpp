/*
 * Links properties to the trackings waiting for their next change. access() notes a read in the
 * running scope, arm() enters the finished tracking under every key it read, and willSet() takes
 * out the trackings of one key and fires them. Registrars own trackings while trackings point back
 * at registrars, so both sides must be updated together.
 */
#include "kit/observation_registrar.h"

#include "kit/observable_p.h"

#include <algorithm>

namespace kit {

namespace detail {

void AccessList::add(const ObservationRegistrar *registrar, const QString &key)
{
    const auto entry = std::make_pair(registrar, key);
    // A property read several times is kept once, so arm() registers the tracking once per key.
    if (std::find(entries.begin(), entries.end(), entry) == entries.end())
        entries.push_back(entry);
}

void ObservationTracking::arm(const std::shared_ptr<ObservationTracking> &tracking)
{
    for (const auto &[registrar, key] : tracking->sources)
        registrar->m_trackings[key].push_back(tracking);
}

void ObservationTracking::disarm()
{
    for (const auto &[registrar, key] : sources) {
        const auto list = registrar->m_trackings.find(key);
        if (list == registrar->m_trackings.end())
            continue;
        std::erase_if(*list, [this](const auto &tracking) { return tracking.get() == this; });
        if (list->empty())
            registrar->m_trackings.erase(list);
    }
    sources.clear();
}

void ObservationTracking::forget(const ObservationRegistrar *registrar)
{
    std::erase_if(sources, [registrar](const auto &source) { return source.first == registrar; });
}

} // namespace detail

ObservationRegistrar::~ObservationRegistrar()
{
    // A tracking may also watch other registrars; without forget() its later disarm() would follow
    // a dangling pointer to this one.
    const auto trackings = std::move(m_trackings);
    for (const auto &list : trackings) {
        for (const auto &tracking : list)
            tracking->forget(this);
    }
}

void ObservationRegistrar::access(const QString &key) const
{
    if (detail::AccessList *list = detail::currentAccessList())
        list->add(this, key);
}

void ObservationRegistrar::willSet(const QString &key)
{
    const auto found = m_trackings.find(key);
    if (found == m_trackings.end())
        return;
    // The moved list keeps the trackings alive while disarm() drops the references held by other
    // registrars. It is local, so the loops below never touch members of a registrar that a
    // handler destroyed.
    const std::vector<std::shared_ptr<detail::ObservationTracking>> firing = std::move(*found);
    m_trackings.erase(found);
    // Every firing tracking is disarmed before any handler runs: a handler may re-arm, change other
    // properties or destroy this object, and none of that may reach a tracking of this change.
    for (const auto &tracking : firing)
        tracking->disarm();
    for (const auto &tracking : firing)
        tracking->onChange();
}

} // namespace kit
