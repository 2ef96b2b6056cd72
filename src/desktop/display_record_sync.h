#pragma once

#include "settings/display_descriptor.h"

#include <QList>

class UserSettings;

// Brings the stored per-display records in line with `displays` (the connected ones): stores the
// records when some had to change and records the display counts as a sync diagnostic event.
void syncDisplayRecords(UserSettings &settings, const QList<DisplayDescriptor> &displays);
