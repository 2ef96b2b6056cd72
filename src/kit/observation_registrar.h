#pragma once

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

namespace kit {

namespace detail {
struct ObservationTracking;
}

// The change-tracking side of an observable object. A class with many observable properties keeps one
// registrar and calls access(key) in each getter and willSet(key) in each setter, before storing the new
// value; Observable<T> does the same for a single value. Keys name the properties within this registrar.
//
// access() registers the property with the withObservationTracking() scopes that are running (the
// innermost one, and the enclosing ones once it returns);
// willSet() fires, once, every tracking that registered the property and drops their registrations.
// willSet() fires on every call, even when the value does not change: skipping equal values is the
// owner's choice. Main thread only.
class ObservationRegistrar
{
public:
    ObservationRegistrar() = default;
    // Drops the registrations of this object; trackings that only watched it never fire.
    ~ObservationRegistrar();

    ObservationRegistrar(const ObservationRegistrar &) = delete;
    ObservationRegistrar &operator=(const ObservationRegistrar &) = delete;

    void access(const QString &key) const;
    void willSet(const QString &key);

private:
    friend struct detail::ObservationTracking;

    // Registering an observer does not change the observed state, so const getters may do it.
    mutable QHash<QString, std::vector<std::shared_ptr<detail::ObservationTracking>>> m_trackings;
};

} // namespace kit
