#pragma once

#include <QPainterPath>

namespace kit {

// The part of `path` between the fractions `start` and `end` (0…1, start < end) of its length, measured
// along all its subpaths in order (moves do not count). Curves are cut exactly (de Casteljau), so the
// result strokes like the original. Returns `path` itself for the whole range and an empty path for an
// empty one.
QPainterPath trimmedPath(const QPainterPath &path, qreal start, qreal end);

} // namespace kit
