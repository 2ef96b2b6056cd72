#pragma once

#include <functional>

// Layer changes of the desktop windows' views, made in one transaction each. Main thread only.

// Changes that take effect at once, without implicit animations.
void withQuietTransaction(const std::function<void()> &changes);
// Changes that animate over `seconds` with ease-in-ease-out pacing; 0 makes them take effect at once.
void withTransaction(double seconds, const std::function<void()> &changes);
