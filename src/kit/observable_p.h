#pragma once

#include "kit/observation_registrar.h"

#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace kit::detail {

// The properties read inside one running withObservationTracking() scope.
struct AccessList
{
    std::vector<std::pair<const ObservationRegistrar *, QString>> entries;

    void add(const ObservationRegistrar *registrar, const QString &key);
};

// The innermost running scope on this thread, or nullptr.
AccessList *currentAccessList();
void setCurrentAccessList(AccessList *list);

// One armed tracking: the properties it watches and the handler to call on the first change.
struct ObservationTracking
{
    std::function<void()> onChange;
    std::vector<std::pair<const ObservationRegistrar *, QString>> sources;

    // Registers this tracking with every registrar it watches.
    static void arm(const std::shared_ptr<ObservationTracking> &tracking);
    // Removes this tracking from every registrar it watches.
    void disarm();
    // Forgets `registrar`, which is being destroyed.
    void forget(const ObservationRegistrar *registrar);
};

} // namespace kit::detail
