#pragma once

#include <QList>

#include <optional>

namespace ThemePaletteAnalysis {

// The weights `count` values count with: `weights` when exactly `count` long, each clamped below at 0
// (NaN and infinities count 0) and divided by their sum; otherwise, or when that sum is 0, 1/count each.
QList<double> effectiveWeights(qsizetype count, const std::optional<QList<double>> &weights);

} // namespace ThemePaletteAnalysis
