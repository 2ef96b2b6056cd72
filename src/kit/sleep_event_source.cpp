/*
 * Gives the abstract-style signal base its out-of-line virtual destructor.
 */
#include "kit/sleep_event_source.h"

namespace kit {

SleepEventSource::~SleepEventSource() = default;

} // namespace kit
