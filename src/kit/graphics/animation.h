#pragma once

#include "kit/graphics/timing_function.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <limits>
#include <optional>

namespace kit {

class Layer;

// An explicit animation of a layer property, like the platform's basic, keyframe, group and spring
// animations. A value: Layer::addAnimation() takes a copy, so changing an animation after adding it
// changes nothing on screen.
//
// Key paths name layer properties as the platform does: "opacity", "position", "position.y",
// "bounds.size", "path", "strokeEnd", "fillColor", "startPoint", "transform", … (each layer class lists
// its animatable keys). Values are QVariants of the property's type: double, QPointF, QSizeF, QRectF,
// QColor, QPainterPath, kit::Transform3D, QList<QColor>, QList<double>; booleans and other values that
// cannot be blended switch at keyframe boundaries.
//
// Times are in seconds on the clock of kit::Clock::current() (its uptime()). A begin time of 0 means
// "when added" for an animation added to a layer and "when the group starts" inside a group; any other
// begin time is absolute (uptime seconds) for an added animation and relative to the group inside one.
class Animation
{
public:
    enum class Kind {
        basic,
        keyframe,
        group,
        spring,
    };

    // What an animation shows outside its active time.
    enum class FillMode {
        removed, // nothing: the model value shows
        forwards, // its final value after it ends (while it stays added)
        backwards, // its first value before it begins
        both,
    };

    static constexpr double infinity = std::numeric_limits<double>::infinity();

    // Blends from fromValue to toValue (or by byValue). A missing end is the value the layer would show
    // without this animation at that moment: its model value under any animations added before.
    static Animation basic(const QString &keyPath);
    // Steps through values at keyTimes.
    static Animation keyframe(const QString &keyPath);
    // Runs `animations` on one time line: the children's begin times count from the group's start and
    // their effect ends with the group's duration.
    static Animation group(const QList<Animation> &animations);
    // A damped spring from fromValue to toValue, driven by mass, stiffness, damping and initial velocity.
    static Animation spring(const QString &keyPath);
    // A spring given as the declarative framework describes one: the period of the undamped spring
    // (`response`, seconds) and the damping as a fraction of critical damping. Its duration is its
    // settling duration.
    static Animation spring(const QString &keyPath, double response, double dampingFraction);

    Kind kind() const { return m_kind; }
    QString keyPath() const { return m_keyPath; }
    void setKeyPath(const QString &keyPath) { m_keyPath = keyPath; }

    // Basic and spring animations. An invalid QVariant means "not set".
    QVariant fromValue() const { return m_fromValue; }
    void setFromValue(const QVariant &value) { m_fromValue = value; }
    QVariant toValue() const { return m_toValue; }
    void setToValue(const QVariant &value) { m_toValue = value; }
    QVariant byValue() const { return m_byValue; }
    void setByValue(const QVariant &value) { m_byValue = value; }

    // Keyframe animations. keyTimes are fractions 0…1, one per value and ascending; when their count
    // differs from the values', the values are spaced evenly. timingFunctions pace each segment (one fewer
    // than values; missing ones are linear).
    QList<QVariant> values() const { return m_values; }
    void setValues(const QList<QVariant> &values) { m_values = values; }
    QList<double> keyTimes() const { return m_keyTimes; }
    void setKeyTimes(const QList<double> &keyTimes) { m_keyTimes = keyTimes; }
    QList<TimingFunction> timingFunctions() const { return m_timingFunctions; }
    void setTimingFunctions(const QList<TimingFunction> &functions) { m_timingFunctions = functions; }

    // Group animations.
    QList<Animation> animations() const { return m_animations; }
    void setAnimations(const QList<Animation> &animations) { m_animations = animations; }

    // Spring animations: the platform's defaults are mass 1, stiffness 100, damping 10, velocity 0 (in
    // fractions of the distance per second, toward the target).
    double mass() const { return m_mass; }
    void setMass(double mass);
    double stiffness() const { return m_stiffness; }
    void setStiffness(double stiffness);
    double damping() const { return m_damping; }
    void setDamping(double damping);
    double initialVelocity() const { return m_initialVelocity; }
    void setInitialVelocity(double velocity);
    // How long the spring takes to come to rest (within 0.1 % of the distance).
    double settlingDuration() const;

    // Timing. A duration of 0 (the default) counts as 0.25 s. repeatCount 0 means once; infinity repeats
    // for ever; an autoreversing animation plays each repeat forward and back.
    double duration() const { return m_duration; }
    void setDuration(double seconds);
    double beginTime() const { return m_beginTime; }
    void setBeginTime(double seconds);
    double repeatCount() const { return m_repeatCount; }
    void setRepeatCount(double count);
    bool autoreverses() const { return m_autoreverses; }
    void setAutoreverses(bool autoreverses) { m_autoreverses = autoreverses; }
    FillMode fillMode() const { return m_fillMode; }
    void setFillMode(FillMode mode) { m_fillMode = mode; }
    // Whether the layer drops the animation when it ends (true by default).
    bool isRemovedOnCompletion() const { return m_removedOnCompletion; }
    void setRemovedOnCompletion(bool removed) { m_removedOnCompletion = removed; }
    // The longest wait between two frames that still shows the animation well (seconds), for slow, long
    // animations whose frames cost much to paint: while only such animations run, a window paints at that
    // pace. 0 (the default): every frame of the display.
    double preferredFrameInterval() const { return m_preferredFrameInterval; }
    void setPreferredFrameInterval(double seconds);
    // Paces the whole animation (for a group: the group's time line). Linear unless set.
    TimingFunction timingFunction() const { return m_timingFunction; }
    void setTimingFunction(const TimingFunction &function) { m_timingFunction = function; }

    // Called on the main thread when the animation ends (finished = true) or is removed or replaced before
    // that (finished = false). Only the completion of an added animation is called, not its group
    // children's.
    std::function<void(bool finished)> completion() const { return m_completion; }
    void setCompletion(std::function<void(bool finished)> completion)
    {
        m_completion = std::move(completion);
    }

    // The duration in effect (0 counts as 0.25 s) and the length of the active time with repeats and
    // reversal; infinity for an animation that repeats for ever.
    double effectiveDuration() const;
    double activeDuration() const;

private:
    friend class Layer;

    explicit Animation(Kind kind, const QString &keyPath);

    // Where the animation stands `t` seconds after it begins: its time within one run (0…duration), paced
    // by its timing function; none when it has no effect at `t`.
    std::optional<double> localTime(double t) const;
    // Applies the animation's value at `t` seconds after its begin to `target` (a presentation copy).
    void apply(Layer &target, double t) const;
    void applyAtLocalTime(Layer &target, double local) const;
    double springDisplacement(double t) const;

    Kind m_kind = Kind::basic;
    QString m_keyPath;
    QVariant m_fromValue;
    QVariant m_toValue;
    QVariant m_byValue;
    QList<QVariant> m_values;
    QList<double> m_keyTimes;
    QList<TimingFunction> m_timingFunctions;
    QList<Animation> m_animations;
    double m_mass = 1;
    double m_stiffness = 100;
    double m_damping = 10;
    double m_initialVelocity = 0;
    double m_duration = 0;
    double m_beginTime = 0;
    double m_repeatCount = 0;
    bool m_autoreverses = false;
    double m_preferredFrameInterval = 0;
    FillMode m_fillMode = FillMode::removed;
    bool m_removedOnCompletion = true;
    TimingFunction m_timingFunction;
    std::function<void(bool)> m_completion;
};

} // namespace kit
