/*
 * Gives the abstract screen source its defaulted destructor, defined out of line.
 */
#include "kit/views/screen_provider.h"

namespace kit {

ScreenProvider::~ScreenProvider() = default;

} // namespace kit
