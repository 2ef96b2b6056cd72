#pragma once

#include <QMetaType>
#include <QPointF>

namespace kit {

// The pacing of an animation: a cubic Bézier from (0, 0) to (1, 1) through two control points, mapping
// the fraction of elapsed time (x) to the fraction of progress (y). The named curves use the platform's
// control points. A value type.
class TimingFunction
{
public:
    enum class Name {
        linear, // (0, 0) (1, 1)
        easeIn, // (0.42, 0) (1, 1)
        easeOut, // (0, 0) (0.58, 1)
        easeInEaseOut, // (0.42, 0) (0.58, 1)
        defaultCurve, // (0.25, 0.1) (0.25, 1): implicit animations of transactions that set none
    };

    // Linear.
    TimingFunction() = default;
    explicit TimingFunction(Name name);
    // x coordinates are clamped to 0…1 (so that time runs forward); y may leave 0…1 to overshoot.
    TimingFunction(qreal c1x, qreal c1y, qreal c2x, qreal c2y);

    QPointF controlPoint1() const { return m_c1; }
    QPointF controlPoint2() const { return m_c2; }

    // Progress at the time fraction `x`, clamped to 0…1.
    qreal valueAt(qreal x) const;

    friend bool operator==(const TimingFunction &, const TimingFunction &) = default;

private:
    QPointF m_c1 { 0, 0 };
    QPointF m_c2 { 1, 1 };
};

} // namespace kit

Q_DECLARE_METATYPE(kit::TimingFunction)
