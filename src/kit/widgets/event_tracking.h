#pragma once

namespace kit {

// Whether the user is in the middle of something the main loop should not be slowed down for: a mouse
// button held in one of our windows (a drag, a scroll-bar drag, a press on a button), a popup (a menu,
// a combo box's list) or a modal dialog running. Stands in for the platform's event-tracking run-loop
// mode: work that the platform keeps to the default mode asks this first and waits while it is true.
// Main thread only.
bool isTrackingEvents();

} // namespace kit
