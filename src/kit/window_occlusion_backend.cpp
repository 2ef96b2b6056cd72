/*
 * Gives the abstract occlusion backend its out-of-line virtual destructor.
 */
#include "kit/window_occlusion_backend.h"

namespace kit {

WindowOcclusionBackend::~WindowOcclusionBackend() = default;

} // namespace kit
