/*
 * Starts the state dated at the current clock's present time.
 */
#include "faces/face_date_state.h"

#include "kit/clock.h"

FaceDateState::FaceDateState()
    : date(kit::Clock::current().now())
{
}
