#pragma once

#include <optional>

// A place on Earth: latitude and longitude in degrees, north and east positive.
struct GeoCoordinate
{
    double latitude = 0;
    double longitude = 0;

    friend bool operator==(const GeoCoordinate &, const GeoCoordinate &) = default;
};

// Where the settings read the user's location from (the dynamic sky background). The location
// provider installs itself here; until it does, the default source knows no location.
class LocationSource
{
public:
    virtual ~LocationSource();

    // The last coordinate the location service delivered; none before the first fix. Reading it never
    // starts a request. Main thread.
    virtual std::optional<GeoCoordinate> lastCoordinate() const = 0;

    // The installed source, or the default one that answers none.
    static LocationSource &current();
    // Installs `source` (not owned; it must outlive its installation); nullptr restores the default.
    // Main thread.
    static void setCurrent(LocationSource *source);
};
