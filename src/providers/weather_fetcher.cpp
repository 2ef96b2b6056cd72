/*
 * Defines the interface's virtual destructor out of line, in one place.
 */
#include "providers/weather_fetcher.h"

WeatherFetcher::~WeatherFetcher() = default;
