/*
 * Blends, adds and checks animated values by the exact type each QVariant holds. interpolate()
 * first asks canInterpolate(), and its branches then rely on matching types, element counts and
 * list sizes without testing them again. add() and subtract() share combine(), which differs
 * between them only by a sign. A new blendable type needs a branch in both canInterpolate() and
 * interpolate().
 */
#include "kit/graphics/animation_value_p.h"

#include "kit/graphics/transform3d.h"

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <algorithm>
#include <cmath>

namespace kit::AnimationValue {

namespace {

// Booleans are left out on purpose of blending: they fail here and switch from one value to the
// other instead of passing through fractions.
bool isNumber(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
        return true;
    default:
        return false;
    }
}

// Does not clamp t, so a spring that overshoots carries the value past its end: 10 to 20 at t =
// 1.2 gives 22.
double lerp(double a, double b, double t)
{
    return a + (b - a) * t;
}

// Converts other colour models to RGB, so that the channels of two colours can be mixed one by
// one.
QColor colorOf(const QVariant &v)
{
    const QColor c = v.value<QColor>();
    return c.isValid() ? c.toRgb() : QColor(0, 0, 0, 0);
}

QColor blend(const QColor &from, const QColor &to, double t)
{
    // Clamps because t may leave 0…1: a channel going from 0.5 to 1 at t = 1.16 would come to 1.08
    // and is held at 1.
    const auto channel = [t](float a, float b) { return std::clamp<float>(float(lerp(a, b, t)), 0.f, 1.f); };
    return QColor::fromRgbF(channel(from.redF(), to.redF()), channel(from.greenF(), to.greenF()),
        channel(from.blueF(), to.blueF()), channel(from.alphaF(), to.alphaF()));
}

// Compares element types in order, not positions. A line and a curve differ even between the same
// points, since QPainterPath stores a curve as three elements.
bool sameElements(const QPainterPath &a, const QPainterPath &b)
{
    if (a.elementCount() != b.elementCount())
        return false;
    for (int i = 0; i < a.elementCount(); ++i)
        if (a.elementAt(i).type != b.elementAt(i).type)
            return false;
    return true;
}

template <typename T> bool holds(const QVariant &v)
{
    // Asks for the very type, not for one QVariant could convert to, so that a value never enters
    // a branch meant for another type.
    return v.metaType() == QMetaType::fromType<T>();
}

} // namespace

bool canInterpolate(const QVariant &from, const QVariant &to)
{
    if (isNumber(from) && isNumber(to))
        return true;
    // Comes after the number test, because an int and a double have different types and still
    // blend.
    if (from.metaType() != to.metaType())
        return false;
    if (holds<QPointF>(from) || holds<QSizeF>(from) || holds<QRectF>(from) || holds<QColor>(from)
        || holds<Transform3D>(from))
        return true;
    if (holds<QPainterPath>(from))
        return sameElements(from.value<QPainterPath>(), to.value<QPainterPath>());
    if (holds<QList<QColor>>(from))
        return from.value<QList<QColor>>().size() == to.value<QList<QColor>>().size();
    if (holds<QList<double>>(from))
        return from.value<QList<double>>().size() == to.value<QList<double>>().size();
    return false;
}

QVariant interpolate(const QVariant &from, const QVariant &to, double t)
{
    if (!canInterpolate(from, to))
        return t < 1 ? from : to;
    // The result is a double even for two integers: 1 to 2 at t = 0.5 gives 1.5.
    if (isNumber(from))
        return lerp(from.toDouble(), to.toDouble(), t);
    if (holds<QPointF>(from)) {
        const QPointF a = from.toPointF(), b = to.toPointF();
        return QPointF(lerp(a.x(), b.x(), t), lerp(a.y(), b.y(), t));
    }
    if (holds<QSizeF>(from)) {
        const QSizeF a = from.toSizeF(), b = to.toSizeF();
        return QSizeF(lerp(a.width(), b.width(), t), lerp(a.height(), b.height(), t));
    }
    if (holds<QRectF>(from)) {
        const QRectF a = from.toRectF(), b = to.toRectF();
        return QRectF(lerp(a.x(), b.x(), t), lerp(a.y(), b.y(), t), lerp(a.width(), b.width(), t),
            lerp(a.height(), b.height(), t));
    }
    if (holds<QColor>(from))
        return blend(colorOf(from), colorOf(to), t);
    if (holds<Transform3D>(from))
        return QVariant::fromValue(
            Transform3D::interpolate(from.value<Transform3D>(), to.value<Transform3D>(), t));
    if (holds<QPainterPath>(from)) {
        const QPainterPath a = from.value<QPainterPath>();
        // Starts as a copy of the target path, which supplies the element types and the fill rule;
        // only the points move. Indexing `a` by this path's count relies on sameElements() having
        // passed.
        QPainterPath result = to.value<QPainterPath>();
        for (int i = 0; i < result.elementCount(); ++i) {
            const QPainterPath::Element ea = a.elementAt(i), eb = result.elementAt(i);
            result.setElementPositionAt(i, lerp(ea.x, eb.x, t), lerp(ea.y, eb.y, t));
        }
        return QVariant::fromValue(result);
    }
    if (holds<QList<QColor>>(from)) {
        const auto a = from.value<QList<QColor>>(), b = to.value<QList<QColor>>();
        QList<QColor> result;
        for (qsizetype i = 0; i < a.size(); ++i)
            result.append(blend(colorOf(a[i]), colorOf(b[i]), t));
        return QVariant::fromValue(result);
    }
    // Only QList<double> is left at this point. A type accepted by canInterpolate() but given no
    // branch above would end up here and come out as an empty list.
    const auto a = from.value<QList<double>>(), b = to.value<QList<double>>();
    QList<double> result;
    for (qsizetype i = 0; i < a.size(); ++i)
        result.append(lerp(a[i], b[i], t));
    return QVariant::fromValue(result);
}

namespace {

QVariant combine(const QVariant &a, const QVariant &b, double sign)
{
    if (isNumber(a) && isNumber(b))
        return a.toDouble() + sign * b.toDouble();
    if (a.metaType() != b.metaType())
        return a;
    if (holds<QPointF>(a))
        return a.toPointF() + sign * b.toPointF();
    if (holds<QSizeF>(a))
        return a.toSizeF() + sign * b.toSizeF();
    if (holds<QRectF>(a)) {
        const QRectF x = a.toRectF(), y = b.toRectF();
        return QRectF(x.x() + sign * y.x(), x.y() + sign * y.y(), x.width() + sign * y.width(),
            x.height() + sign * y.height());
    }
    if (holds<QColor>(a)) {
        const QColor x = colorOf(a), y = colorOf(b);
        // Clamping loses the excess, so subtracting a colour and adding it back need not restore
        // the first one: 0.2 − 0.5 is held at 0, and adding 0.5 gives 0.5.
        const auto channel
            = [sign](float p, float q) { return std::clamp<float>(p + float(sign) * q, 0.f, 1.f); };
        return QColor::fromRgbF(channel(x.redF(), y.redF()), channel(x.greenF(), y.greenF()),
            channel(x.blueF(), y.blueF()), channel(x.alphaF(), y.alphaF()));
    }
    if (holds<Transform3D>(a)) {
        const Transform3D x = a.value<Transform3D>(), y = b.value<Transform3D>();
        // Transforms add by concatenation, so the order of the operands matters, and subtracting
        // concatenates the inverse. Scaling or negating the matrix entries by `sign` would not
        // undo a concatenation.
        return QVariant::fromValue(sign > 0 ? x.concat(y) : x.concat(y.inverted()));
    }
    // Reached by paths, lists and booleans, among others. An animation given only a from value and
    // a by value of such a type therefore ends where it starts.
    return a;
}

} // namespace

QVariant add(const QVariant &a, const QVariant &b)
{
    return combine(a, b, 1);
}

QVariant subtract(const QVariant &a, const QVariant &b)
{
    return combine(a, b, -1);
}

// Each type with coordinates or numbers needs its own branch, since anything unmatched counts as
// finite. Empty paths and lists pass too.
bool isFinite(const QVariant &value)
{
    const auto finite = [](qreal v) { return std::isfinite(v); };
    if (isNumber(value))
        return finite(value.toDouble());
    if (holds<QPointF>(value)) {
        const QPointF p = value.toPointF();
        return finite(p.x()) && finite(p.y());
    }
    if (holds<QSizeF>(value)) {
        const QSizeF s = value.toSizeF();
        return finite(s.width()) && finite(s.height());
    }
    if (holds<QRectF>(value)) {
        const QRectF r = value.toRectF();
        return finite(r.x()) && finite(r.y()) && finite(r.width()) && finite(r.height());
    }
    if (holds<Transform3D>(value))
        return value.value<Transform3D>().isFinite();
    if (holds<QPainterPath>(value)) {
        const QPainterPath path = value.value<QPainterPath>();
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            if (!finite(e.x) || !finite(e.y))
                return false;
        }
        return true;
    }
    if (holds<QList<double>>(value)) {
        const auto list = value.value<QList<double>>();
        return std::all_of(list.cbegin(), list.cend(), finite);
    }
    return true;
}

} // namespace kit::AnimationValue
