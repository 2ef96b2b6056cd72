#pragma once

#include <QString>

// Numbers as the wallpaper caches key them. Their texts are parts of stored cache keys, so they never
// follow the user's locale. Pure; any thread.

// The nearest multiple of 1/1000, halves away from zero (0.0005 gives 0.001).
double roundedToThousandth(double value);

// The C format "%.3f" in the "C" locale: a full stop, three decimals, whatever LANG or LC_NUMERIC say.
QString formattedThousandths(double value);
