/*
 * Defines the virtual destructors of the two location interfaces.
 */
#include "providers/location_manager.h"

LocationManagerDelegate::~LocationManagerDelegate() = default;

LocationManager::~LocationManager() = default;
