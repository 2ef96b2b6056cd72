#pragma once

#include <QDateTime>
#include <QPainterPath>
#include <QPointF>
#include <QSizeF>

// The moon of the Phase face, shared by its layers (y up) and its snapshot canvas (y down): the phase
// of a date and the geometry of the orbit ring, the disc and the lit part on a canvas. Lengths in
// points, angles in radians.
namespace PhaseMoon {

// The synodic month in days, and the Julian day of the reference new moon.
inline constexpr double synodicMonth = 29.53059;
inline constexpr double referenceNewMoon = 2451550.1;
// Steps of each half of the lit shape: 1 + steps + (steps + 1) = 130 points. Where the rim ends the
// terminator starts at the same point, which the path keeps once: 129 elements, whatever the angle.
inline constexpr int steps = 64;
inline constexpr int pathElements = 2 * steps + 1;

// The phase angle at `date`: 2π × the fraction of the synodic month since the reference new moon, in
// [0, 2π): 0 new moon, π full moon, rising while the moon waxes. Dates before the reference fold into
// range.
double phaseAngle(const QDateTime &date);

// Where the moon sits on a canvas of w × h points, m = min(w, h).
struct Geometry
{
    qreal m = 0;
    qreal radius = 0; // 0.25 m
    qreal orbitRadius = 0; // 1.1 × radius
    QPointF center; // x = w / 2; m / 30 below the middle, in the space asked for
    qreal orbitLineWidth = 1; // max(0.004 m, 1)
};
// `yDown` gives the centre measured from the top (canvas), else from the bottom (layers).
Geometry geometry(QSizeF canvas, bool yDown);

// A circle of `radius` around `center`.
QPainterPath circle(QPointF center, qreal radius);

// The lit part of a disc of radius `r` around `center` at phase `angle`: half the rim and the
// terminator, half an ellipse of horizontal semi-axis cos(angle) × r, one closed subpath of the same
// elements whatever the angle (pathElements), so that two of them blend point by point. Up to π the right side is lit (the
// waxing moon), beyond it the left. `yDown` mirrors it for a y-down canvas.
QPainterPath litPath(QPointF center, qreal r, double angle, bool yDown);

// The farthest any point moves from `from` to `to`, paths of the same elements; infinity when their
// elements differ in number.
qreal largestStep(const QPainterPath &from, const QPainterPath &to);

} // namespace PhaseMoon
