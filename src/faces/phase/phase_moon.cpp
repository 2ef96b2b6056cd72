/*
 * Turns a date into a lunar phase angle and builds the paths that draw it. Callers take the angle
 * from phaseAngle and the centre and radius from geometry, then pass them to litPath with the same
 * yDown. Nothing is kept between calls.
 */
#include "faces/phase/phase_moon.h"

#include <QLineF>

#include <algorithm>
#include <limits>
#include <cmath>
#include <numbers>

namespace PhaseMoon {

double phaseAngle(const QDateTime &date)
{
    const double t = double(date.toMSecsSinceEpoch()) / 1000.0;
    const double days = t / 86400.0 + 2440587.5 - referenceNewMoon;
    double x = std::fmod(days, synodicMonth);
    // fmod keeps the sign of its dividend: one day before the reference gives -1, folded here to
    // 28.53059.
    if (x < 0)
        x += synodicMonth;
    return 2 * std::numbers::pi * (x / synodicMonth);
}

Geometry geometry(QSizeF canvas, bool yDown)
{
    Geometry g;
    const qreal w = canvas.width();
    const qreal h = canvas.height();
    g.m = std::min(w, h);
    g.radius = 0.25 * g.m;
    g.orbitRadius = 1.1 * g.radius;
    // On 300 × 600 points m is 300 and the shift is 10, so y is 310 with yDown and 290 without.
    const qreal fromTop = 0.5 * h + 0.1 * g.m / 3;
    g.center = QPointF(0.5 * w, yDown ? fromTop : h - fromTop);
    g.orbitLineWidth = std::max(0.004 * g.m, qreal(1.0));
    return g;
}

QPainterPath circle(QPointF center, qreal radius)
{
    QPainterPath path;
    path.addEllipse(center, radius, radius);
    return path;
}

QPainterPath litPath(QPointF center, qreal r, double angle, bool yDown)
{
    const double k = std::cos(angle);
    // The waxing moon's rim runs up its right half, the waning moon's down its left half.
    const double start = angle <= std::numbers::pi ? -std::numbers::pi / 2 : std::numbers::pi / 2;
    const double sign = yDown ? -1 : 1;
    const auto a = [start](int i) { return double(i) / steps * std::numbers::pi + start; };
    const auto point = [&](double scale, double theta) {
        return QPointF(center.x() + scale * r * std::cos(theta), center.y() + sign * r * std::sin(theta));
    };
    QPainterPath path;
    path.moveTo(point(1, a(0)));
    for (int i = 1; i <= steps; ++i)
        path.lineTo(point(1, a(i)));
    // Back over the same angles with x scaled by k: at angle 0 this retraces the rim and encloses
    // nothing, at π/2 it is a straight line, at π the opposite rim closes the full disc.
    for (int i = steps; i >= 0; --i)
        path.lineTo(point(k, a(i)));
    path.closeSubpath();
    return path;
}

qreal largestStep(const QPainterPath &from, const QPainterPath &to)
{
    if (from.elementCount() != to.elementCount())
        return std::numeric_limits<qreal>::infinity();
    qreal largest = 0;
    for (int i = 0; i < from.elementCount(); ++i)
        largest = std::max(largest, QLineF(QPointF(from.elementAt(i)), QPointF(to.elementAt(i))).length());
    return largest;
}

} // namespace PhaseMoon
