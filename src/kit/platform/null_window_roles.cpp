/*
 * Leaves the window as it is: both calls do nothing.
 */
#include "kit/platform/null_window_roles.h"

namespace kit {

void NullWindowRoles::apply(QWidget *, WindowRole, WindowOptions)
{
}

void NullWindowRoles::setClickThrough(QWidget *, bool)
{
}

} // namespace kit
