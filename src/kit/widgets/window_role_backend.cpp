/*
 * Defines the virtual destructor through which backends are deleted by base pointer.
 */
#include "kit/widgets/window_role_backend.h"

namespace kit {

WindowRoleBackend::~WindowRoleBackend() = default;

} // namespace kit
