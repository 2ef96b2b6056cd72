/*
 * Maps elapsed time to progress along a cubic Bézier. The constructors only settle the two inner
 * control points; valueAt() finds the curve parameter whose x matches the time and returns the y
 * at that parameter. It tries Newton's method first and falls back to bisection.
 */
#include "kit/graphics/timing_function.h"

#include <algorithm>
#include <cmath>

namespace kit {

TimingFunction::TimingFunction(Name name)
{
    switch (name) {
    case Name::linear:
        break;
    case Name::easeIn:
        m_c1 = { 0.42, 0 };
        break;
    case Name::easeOut:
        m_c2 = { 0.58, 1 };
        break;
    case Name::easeInEaseOut:
        m_c1 = { 0.42, 0 };
        m_c2 = { 0.58, 1 };
        break;
    case Name::defaultCurve:
        m_c1 = { 0.25, 0.1 };
        m_c2 = { 0.25, 1 };
        break;
    }
}

// A non-finite coordinate falls back to the linear curve's value, 0 for the first point and 1 for
// the second.
TimingFunction::TimingFunction(qreal c1x, qreal c1y, qreal c2x, qreal c2y)
    : m_c1(std::clamp<qreal>(std::isfinite(c1x) ? c1x : 0, 0, 1), std::isfinite(c1y) ? c1y : 0)
    , m_c2(std::clamp<qreal>(std::isfinite(c2x) ? c2x : 1, 0, 1), std::isfinite(c2y) ? c2y : 1)
{
}

qreal TimingFunction::valueAt(qreal x) const
{
    // Written as a negation so that NaN also gives 0.
    if (!(x > 0))
        return 0;
    if (x >= 1)
        return 1;
    // B(s) = 3(1-s)^2 s c1 + 3(1-s) s^2 c2 + s^3, per coordinate.
    const auto bezier = [](qreal s, qreal p1, qreal p2) {
        const qreal u = 1 - s;
        return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
    };
    const auto slope = [](qreal s, qreal p1, qreal p2) {
        const qreal u = 1 - s;
        return 3 * u * u * p1 + 6 * u * s * (p2 - p1) + 3 * s * s * (1 - p2);
    };
    // With both points on the diagonal, x and y are the same function of s, so no solving is
    // needed.
    if (m_c1.x() == m_c1.y() && m_c2.x() == m_c2.y())
        return x;

    // Solve x(s) = x: Newton from s = x, falling back to bisection (x(s) is monotonic for x in 0…1).
    qreal s = x;
    for (int i = 0; i < 8; ++i) {
        const qreal error = bezier(s, m_c1.x(), m_c2.x()) - x;
        if (std::abs(error) < 1e-9)
            return bezier(s, m_c1.y(), m_c2.y());
        const qreal d = slope(s, m_c1.x(), m_c2.x());
        // A nearly flat slope would throw the next step far off.
        if (std::abs(d) < 1e-9)
            break;
        s -= error / d;
        if (s < 0 || s > 1)
            break;
    }
    // Bisection restarts from the whole range, ignoring where Newton stopped.
    qreal low = 0, high = 1;
    s = x;
    for (int i = 0; i < 60; ++i) {
        s = (low + high) / 2;
        const qreal value = bezier(s, m_c1.x(), m_c2.x());
        if (std::abs(value - x) < 1e-9)
            break;
        (value < x ? low : high) = s;
    }
    return bezier(s, m_c1.y(), m_c2.y());
}

} // namespace kit
