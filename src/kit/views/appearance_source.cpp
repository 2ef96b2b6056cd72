/*
 * Defines the destructor of the appearance preference interface out of line.
 */
#include "kit/views/appearance_source.h"

namespace kit {

AppearanceSource::~AppearanceSource() = default;

} // namespace kit
