/*
 * Cuts a path down to a range of its arc length. The path is first broken into line and cubic
 * segments with measured lengths; trimmedPath() then walks them with a running distance and keeps
 * the parts inside the range. A distance within a curve becomes a parameter by bisection, and the
 * curve is split there. Curve lengths are numerical approximations, so where a cut falls is
 * approximate too, but each piece lies on the original curve.
 */
#include "kit/graphics/path_trimming_p.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace kit {

namespace {

struct Segment
{
    // Set on the first segment after a move, where the trimmed path must not connect to what came
    // before.
    bool startsSubpath = false;
    bool isCurve = false;
    std::array<QPointF, 4> p; // a line uses p[0] and p[3]
    qreal length = 0;
};

QPointF derivative(const std::array<QPointF, 4> &p, qreal t)
{
    const qreal u = 1 - t;
    return 3 * u * u * (p[1] - p[0]) + 6 * u * t * (p[2] - p[1]) + 3 * t * t * (p[3] - p[2]);
}

// Arc length of a cubic from 0 to t: 8-point Gauss–Legendre quadrature of |B'|.
qreal curveLength(const std::array<QPointF, 4> &p, qreal t)
{
    static constexpr std::array<qreal, 8> x { -0.9602898564975363, -0.7966664774136267, -0.5255324099163290,
        -0.1834346424956498, 0.1834346424956498, 0.5255324099163290, 0.7966664774136267, 0.9602898564975363 };
    static constexpr std::array<qreal, 8> w { 0.1012285362903763, 0.2223810344533745, 0.3137066458778873,
        0.3626837833783620, 0.3626837833783620, 0.3137066458778873, 0.2223810344533745, 0.1012285362903763 };
    qreal sum = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        // Maps the nodes from −1…1 onto 0…t: with t = 1 the first one, −0.960, lands at about
        // 0.020.
        const QPointF d = derivative(p, t / 2 * (x[i] + 1));
        sum += w[i] * std::hypot(d.x(), d.y());
    }
    return sum * t / 2;
}

qreal curveLengthOf(const std::array<QPointF, 4> &p)
{
    // Halves keep the quadrature accurate on tight curves.
    const auto halves = [](const std::array<QPointF, 4> &c) {
        const QPointF ab = (c[0] + c[1]) / 2, bc = (c[1] + c[2]) / 2, cd = (c[2] + c[3]) / 2;
        const QPointF abc = (ab + bc) / 2, bcd = (bc + cd) / 2, m = (abc + bcd) / 2;
        return std::pair { std::array<QPointF, 4> { c[0], ab, abc, m },
            std::array<QPointF, 4> { m, bcd, cd, c[3] } };
    };
    const auto [a, b] = halves(p);
    return curveLength(a, 1) + curveLength(b, 1);
}

// The parameter at which the curve has run `length`.
qreal curveParameterAt(const Segment &s, qreal length)
{
    if (length <= 0)
        return 0;
    // A whole curve skips the search and keeps its exact end point. The search measures 0…t in one
    // go while s.length sums two halves, so the two may differ slightly near the end.
    if (length >= s.length)
        return 1;
    qreal low = 0, high = 1;
    // Length grows with the parameter, so bisection applies; 40 halvings narrow the interval to
    // about 1e-12.
    for (int i = 0; i < 40; ++i) {
        const qreal mid = (low + high) / 2;
        (curveLength(s.p, mid) < length ? low : high) = mid;
    }
    return (low + high) / 2;
}

// The part of a cubic between parameters t0 and t1.
std::array<QPointF, 4> subCurve(const std::array<QPointF, 4> &p, qreal t0, qreal t1)
{
    const auto split = [](const std::array<QPointF, 4> &c, qreal t, bool keepFirst) {
        const QPointF ab = c[0] + (c[1] - c[0]) * t, bc = c[1] + (c[2] - c[1]) * t,
                      cd = c[2] + (c[3] - c[2]) * t;
        const QPointF abc = ab + (bc - ab) * t, bcd = bc + (cd - bc) * t, m = abc + (bcd - abc) * t;
        return keepFirst ? std::array<QPointF, 4> { c[0], ab, abc, m }
                         : std::array<QPointF, 4> { m, bcd, cd, c[3] };
    };
    std::array<QPointF, 4> tail = split(p, t0, false);
    // With t0 at 1 the tail is a single point, and the division below would be by zero.
    if (t1 >= 1 || t0 >= 1)
        return tail;
    // The tail has its own 0…1 parameter, so t1 must be rescaled: t0 = 0.25 and t1 = 0.75 give 0.5
    // / 0.75, two thirds of the tail.
    return split(tail, (t1 - t0) / (1 - t0), true);
}

std::vector<Segment> segmentsOf(const QPainterPath &path)
{
    std::vector<Segment> segments;
    QPointF current;
    bool newSubpath = true;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        // A move only sets the next starting point, so the gap between subpaths has no length.
        if (e.isMoveTo()) {
            current = e;
            newSubpath = true;
        } else if (e.isLineTo()) {
            Segment s;
            s.startsSubpath = newSubpath;
            s.p = { current, current, QPointF(e), QPointF(e) };
            s.length = std::hypot(e.x - current.x(), e.y - current.y());
            segments.push_back(s);
            current = e;
            newSubpath = false;
        } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
            Segment s;
            s.startsSubpath = newSubpath;
            s.isCurve = true;
            s.p = { current, QPointF(e), QPointF(path.elementAt(i + 1)), QPointF(path.elementAt(i + 2)) };
            s.length = curveLengthOf(s.p);
            segments.push_back(s);
            current = s.p[3];
            newSubpath = false;
            // A cubic takes three elements: the curve element holds the first control point, the
            // two data elements after it the second one and the end point.
            i += 2;
        }
    }
    return segments;
}

} // namespace

QPainterPath trimmedPath(const QPainterPath &path, qreal start, qreal end)
{
    start = std::clamp<qreal>(start, 0, 1);
    end = std::clamp<qreal>(end, 0, 1);
    if (start <= 0 && end >= 1)
        return path;
    QPainterPath result;
    // Also reached when both fractions lie beyond the same end: 1.2 and 1.5 are both clamped to 1.
    if (end <= start)
        return result;
    const std::vector<Segment> segments = segmentsOf(path);
    qreal total = 0;
    for (const Segment &s : segments)
        total += s.length;
    if (total <= 0)
        return result;
    // Two lines of 30 and 10 with the range 0.5…1 give from = 20 and to = 40: the first keeps its
    // stretch from 20 to 30, the second all of its 10.
    const qreal from = start * total, to = end * total;

    qreal at = 0;
    bool drawing = false;
    for (const Segment &s : segments) {
        const qreal segmentStart = at;
        at += s.length;
        // Reset before the skip below, so a subpath whose first segment is left out still opens
        // with a move.
        if (s.startsSubpath)
            drawing = false;
        // Leaving out segments of no length also keeps the division by s.length below defined.
        if (at < from || segmentStart > to || s.length <= 0)
            continue;
        const qreal a = std::max<qreal>(from - segmentStart, 0);
        const qreal b = std::min<qreal>(to - segmentStart, s.length);
        if (s.isCurve) {
            const auto c = subCurve(s.p, curveParameterAt(s, a), curveParameterAt(s, b));
            if (!drawing)
                result.moveTo(c[0]);
            result.cubicTo(c[1], c[2], c[3]);
        } else {
            // A unit vector, so the distances a and b along the line can be used as they are.
            const QPointF d = (s.p[3] - s.p[0]) / s.length;
            if (!drawing)
                result.moveTo(s.p[0] + d * a);
            result.lineTo(s.p[0] + d * b);
        }
        // Later pieces of the same subpath continue from the last point without a move, which
        // keeps the joins between them.
        drawing = true;
    }
    return result;
}

} // namespace kit
