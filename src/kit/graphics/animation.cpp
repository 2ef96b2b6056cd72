/*
 * Works out what an animation shows at a given moment and writes it to a target layer. The time
 * since its begin goes through apply() to localTime(), which settles fill, repeats, reversal and
 * pacing, and on to applyAtLocalTime(), which hands it to a group's children or blends one
 * property. The setters refuse numbers that the formulas could not divide by or take the root of,
 * so sampling does not check them again.
 */
#include "kit/graphics/animation.h"

#include "kit/graphics/animation_value_p.h"
#include "kit/graphics/layer.h"
#include "kit/log.h"

#include <QLoggingCategory>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kit {

namespace {

void refuse(const char *what, double value)
{
    qCWarning(Log::category("Layers")) << "animation refused a" << what << "of" << value;
}

} // namespace

Animation::Animation(Kind kind, const QString &keyPath)
    : m_kind(kind)
    , m_keyPath(keyPath)
{
}

Animation Animation::basic(const QString &keyPath)
{
    return Animation(Kind::basic, keyPath);
}

Animation Animation::keyframe(const QString &keyPath)
{
    return Animation(Kind::keyframe, keyPath);
}

Animation Animation::group(const QList<Animation> &animations)
{
    Animation animation(Kind::group, QString());
    animation.m_animations = animations;
    return animation;
}

Animation Animation::spring(const QString &keyPath)
{
    return Animation(Kind::spring, keyPath);
}

Animation Animation::spring(const QString &keyPath, double response, double dampingFraction)
{
    Animation animation(Kind::spring, keyPath);
    if (!std::isfinite(response) || response <= 0) {
        refuse("spring response", response);
        response = 0.5;
    }
    if (!std::isfinite(dampingFraction) || dampingFraction < 0) {
        refuse("spring damping fraction", dampingFraction);
        dampingFraction = 1;
    }
    // Undamped period `response`: ω0 = 2π / response; damping c = 2ζ·√(k·m).
    const double omega = 2 * std::numbers::pi / response;
    // The stiffness is ω0²·m with the default mass of 1. A response of 0.5 gives ω0 ≈ 12.57 and a
    // stiffness of about 157.9; a damping fraction of 1 then gives a damping of about 25.1.
    animation.m_stiffness = omega * omega;
    animation.m_damping = 2 * dampingFraction * omega;
    // Must come after stiffness and damping are set, because settlingDuration() reads both.
    // Changing the mass or velocity later does not update it.
    animation.m_duration = animation.settlingDuration();
    return animation;
}

void Animation::setMass(double mass)
{
    if (!std::isfinite(mass) || mass <= 0)
        return refuse("mass", mass);
    m_mass = mass;
}

void Animation::setStiffness(double stiffness)
{
    if (!std::isfinite(stiffness) || stiffness <= 0)
        return refuse("stiffness", stiffness);
    m_stiffness = stiffness;
}

void Animation::setDamping(double damping)
{
    if (!std::isfinite(damping) || damping < 0)
        return refuse("damping", damping);
    m_damping = damping;
}

void Animation::setInitialVelocity(double velocity)
{
    if (!std::isfinite(velocity))
        return refuse("initial velocity", velocity);
    m_initialVelocity = velocity;
}

void Animation::setDuration(double seconds)
{
    if (!std::isfinite(seconds) || seconds < 0)
        return refuse("duration", seconds);
    m_duration = seconds;
}

void Animation::setPreferredFrameInterval(double seconds)
{
    m_preferredFrameInterval = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}

void Animation::setBeginTime(double seconds)
{
    if (!std::isfinite(seconds))
        return refuse("begin time", seconds);
    m_beginTime = seconds;
}

void Animation::setRepeatCount(double count)
{
    // Infinity passes this check: it is how an animation repeats for ever.
    if (std::isnan(count) || count < 0)
        return refuse("repeat count", count);
    m_repeatCount = count;
}

double Animation::effectiveDuration() const
{
    return m_duration > 0 ? m_duration : 0.25;
}

double Animation::activeDuration() const
{
    return effectiveDuration() * (m_autoreverses ? 2 : 1) * (m_repeatCount > 0 ? m_repeatCount : 1);
}

double Animation::springDisplacement(double t) const
{
    // The distance still to go, as a fraction of the whole, of a damped spring released at 1 with the
    // initial velocity toward 0.
    const double omega0 = std::sqrt(m_stiffness / m_mass);
    // The damping ratio picks the solution: below 1 the spring oscillates, from 1 up it does not.
    // The defaults give ω0 = 10 and ζ = 10 / (2·10) = 0.5. Each solution starts at 1 with slope
    // −v0.
    const double zeta = m_damping / (2 * std::sqrt(m_stiffness * m_mass));
    const double v0 = m_initialVelocity;
    if (zeta < 1) {
        const double omegaD = omega0 * std::sqrt(1 - zeta * zeta);
        return std::exp(-zeta * omega0 * t)
            * (std::cos(omegaD * t) + (zeta * omega0 - v0) / omegaD * std::sin(omegaD * t));
    }
    if (zeta == 1)
        return std::exp(-omega0 * t) * (1 + (omega0 - v0) * t);
    const double root = omega0 * std::sqrt(zeta * zeta - 1);
    const double r1 = -zeta * omega0 + root;
    const double r2 = -zeta * omega0 - root;
    const double a = (-v0 - r2) / (r1 - r2);
    return a * std::exp(r1 * t) + (1 - a) * std::exp(r2 * t);
}

double Animation::settlingDuration() const
{
    // Scans the full 60 s instead of stopping at the first small value, because an oscillating
    // spring crosses 0 long before it rests. Without damping the result is about 60. Each call
    // takes some 60,000 samples.
    constexpr double step = 1.0 / 1000;
    constexpr double limit = 60;
    double settled = 0;
    for (double t = 0; t < limit; t += step)
        if (std::abs(springDisplacement(t)) > 0.001)
            settled = t + step;
    return settled;
}

std::optional<double> Animation::localTime(double t) const
{
    const double d = effectiveDuration();
    const double active = activeDuration();
    const bool fillsBackwards = m_fillMode == FillMode::backwards || m_fillMode == FillMode::both;
    const bool fillsForwards = m_fillMode == FillMode::forwards || m_fillMode == FillMode::both;
    if (t < 0) {
        if (!fillsBackwards)
            return std::nullopt;
        t = 0;
    }
    const double period = m_autoreverses ? 2 * d : d;
    double p;
    if (t >= active) {
        if (!fillsForwards)
            return std::nullopt;
        // The state in which the last run ended.
        p = std::fmod(active, period);
        // A whole number of runs leaves a remainder of 0, which would show the start of a run, so
        // the period's end is used instead. With d = 2 and 1.5 repeats, active is 3 and p is 1:
        // the hold is halfway.
        if (p == 0)
            p = period;
    } else {
        p = std::fmod(t, period);
    }
    // On the way back time runs down: d = 2 and p = 3 give s = 1.
    const double s = std::clamp(m_autoreverses && p > d ? 2 * d - p : p, 0.0, d);
    return m_timingFunction.valueAt(s / d) * d;
}

void Animation::apply(Layer &target, double t) const
{
    if (const auto local = localTime(t))
        applyAtLocalTime(target, *local);
}

void Animation::applyAtLocalTime(Layer &target, double local) const
{
    const double d = effectiveDuration();
    if (m_kind == Kind::group) {
        // Children apply in list order, so a later one finds the value an earlier one left. A
        // child that begins at 0.5 gets −0.3 at group time 0.2 and shows nothing unless it fills
        // backwards.
        for (const Animation &child : m_animations)
            child.apply(target, local - child.m_beginTime);
        return;
    }
    // Holds what animations applied earlier left in the target. Without a valid value the key is
    // skipped, except shadowPath, which can still run between ends of its own.
    const QVariant underlying = target.valueForKeyPath(m_keyPath);
    if (!underlying.isValid() && m_keyPath != u"shadowPath")
        return;

    if (m_kind == Kind::keyframe) {
        const qsizetype n = m_values.size();
        if (n == 0)
            return;
        QList<double> times = m_keyTimes;
        if (times.size() != n) {
            times.clear();
            for (qsizetype i = 0; i < n; ++i)
                times.append(n > 1 ? double(i) / double(n - 1) : 0);
        }
        const double f = local / d;
        QVariant value;
        if (n == 1 || f <= times.front()) {
            value = m_values.front();
        } else if (f >= times.back()) {
            value = m_values.back();
        } else {
            qsizetype i = 0;
            // Stops at the last segment so that i + 1 stays a valid index. With times 0, 0.25, 1
            // and f = 0.5, i becomes 1 and the segment fraction 0.25 / 0.75 ≈ 0.33.
            while (i + 2 < n && f >= times[i + 1])
                ++i;
            const double span = times[i + 1] - times[i];
            double segment = span > 0 ? (f - times[i]) / span : 1;
            if (i < m_timingFunctions.size())
                segment = m_timingFunctions[i].valueAt(segment);
            value = AnimationValue::interpolate(m_values[i], m_values[i + 1], segment);
        }
        target.setValueForKeyPath(m_keyPath, value);
        return;
    }

    // Basic and spring: the missing ends come from the value underneath.
    QVariant from = m_fromValue, to = m_toValue;
    const bool hasFrom = from.isValid(), hasTo = to.isValid(), hasBy = m_byValue.isValid();
    // With both ends set, byValue is ignored. From 10 by 5 ends at 15; by 5 to 20 starts at 15; by
    // 5 alone over a value of 3 runs from 3 to 8.
    if (hasFrom && hasTo) {
    } else if (hasFrom && hasBy) {
        to = AnimationValue::add(from, m_byValue);
    } else if (hasBy && hasTo) {
        from = AnimationValue::subtract(to, m_byValue);
    } else if (hasFrom) {
        to = underlying;
    } else if (hasTo) {
        from = underlying;
    } else if (hasBy) {
        from = underlying;
        to = AnimationValue::add(underlying, m_byValue);
    } else {
        return;
    }
    // A spring is sampled in seconds, so with linear pacing its duration cuts it off rather than
    // stretching it. The fraction can pass 1: the default constants reach about 1.16 at 0.36 s, if
    // the duration lasts that long.
    const double fraction = m_kind == Kind::spring ? 1 - springDisplacement(local) : local / d;
    target.setValueForKeyPath(m_keyPath, AnimationValue::interpolate(from, to, fraction));
}

} // namespace kit
