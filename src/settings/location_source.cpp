/*
 * Keeps one process-wide pointer to the installed location source and falls back to a source
 * without a location.
 */
#include "settings/location_source.h"

#include <atomic>

namespace {

class NoLocationSource final : public LocationSource
{
public:
    std::optional<GeoCoordinate> lastCoordinate() const override { return std::nullopt; }
};

std::atomic<LocationSource *> installed { nullptr };

} // namespace

LocationSource::~LocationSource() = default;

LocationSource &LocationSource::current()
{
    // Acquire pairs with the release store in setCurrent(), so a source's construction is visible
    // before its use.
    LocationSource *source = installed.load(std::memory_order_acquire);
    if (source)
        return *source;
    static NoLocationSource noLocation;
    return noLocation;
}

void LocationSource::setCurrent(LocationSource *source)
{
    installed.store(source, std::memory_order_release);
}
