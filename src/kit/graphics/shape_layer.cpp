/*
 * Draws a path with a fill and a stroke, and keeps the properties that shape them. Setters return
 * early for an equal value; those for keyed properties then make a Change with the key's name
 * before writing the field, the others write it and call setNeedsDisplay(). The same key strings
 * are used by valueForKey(), setValueForKey() and implicitActionForKey(), so they have to agree.
 * draw() paints the fill, then the part of the path between the two stroke fractions, filling a
 * lone undashed segment as an outline instead of stroking it. drawingBounds() has to cover
 * whatever draw() can paint, so the two must change together.
 */
#include "kit/graphics/shape_layer.h"

#include "kit/graphics/layer_p.h"
#include "kit/graphics/path_trimming_p.h"
#include "kit/inline_raster.h"

#include <QPen>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace kit {

namespace {

// An invalid colour stands for no paint. Validity needs its own test because a default-constructed
// QColor still reports full alpha.
bool isVisible(const QColor &color)
{
    return color.isValid() && color.alpha() > 0;
}

// Two invalid colours both mean no paint, so they count as equal whatever components they hold.
bool sameColor(const QColor &a, const QColor &b)
{
    return a == b || (!a.isValid() && !b.isValid());
}

// Whether a stroke of `path` has joins: a subpath of more than one straight segment, or a curve, whose
// flattened pieces may meet at joins.
bool hasJoins(const QPainterPath &path)
{
    // Counted per subpath: two separate lines make no join, while two lines in a row do.
    int segments = 0;
    for (int i = 0; i < path.elementCount(); ++i) {
        switch (path.elementAt(i).type) {
        case QPainterPath::MoveToElement:
            segments = 0;
            break;
        case QPainterPath::LineToElement:
            if (++segments > 1)
                return true;
            break;
        case QPainterPath::CurveToElement:
            return true;
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    return false;
}

// The outline a stroke of `width` with `cap` paints along `path` when it is one straight segment (a
// hand), to be filled: the stroker's work on even a single segment costs several times the fill of the
// shape it makes. A round cap is half a disc of enough points that its chords stray less than a
// hundredth of a device pixel. None for any other path.
std::optional<QPainterPath> segmentOutline(
    const QPainterPath &path, qreal width, ShapeLayer::LineCap cap, const QPainter &painter)
{
    if (path.elementCount() != 2 || !path.elementAt(0).isMoveTo() || !path.elementAt(1).isLineTo()
        || width <= 0)
        return std::nullopt;
    const QPointF from = path.elementAt(0);
    const QPointF to = path.elementAt(1);
    const qreal length = std::hypot(to.x() - from.x(), to.y() - from.y());
    // A segment of no length has no direction: the stroker's dot, if any, stands.
    if (!(length > 0) || !std::isfinite(length))
        return std::nullopt;
    const qreal half = width / 2;
    // `along` is half the width long and `across` is the same vector turned a quarter. For a line
    // from (0, 0) to (10, 0) of width 4 they are (2, 0) and (0, 2).
    const QPointF along = (to - from) / length * half;
    const QPointF across(-along.y(), along.x());
    QPainterPath outline;
    outline.setFillRule(Qt::WindingFill);
    if (cap != ShapeLayer::LineCap::round) {
        // A square cap pushes both ends out by half the width, so the line of width 4 above covers
        // x from −2 to 12; a flat one ends at the points themselves.
        const QPointF out = cap == ShapeLayer::LineCap::square ? along : QPointF();
        outline.moveTo(from - out + across);
        outline.lineTo(to + out + across);
        outline.lineTo(to + out - across);
        outline.lineTo(from - out - across);
        outline.closeSubpath();
        return outline;
    }
    // The root of the determinant is the mean number of device pixels per unit, usable under
    // rotation and uneven scaling too.
    const qreal scale = std::sqrt(std::abs(painter.deviceTransform().determinant()));
    // A chord spanning an angle s strays about r × s² / 8 from a circle of radius r; solved for
    // 0.01 pixel this gives the step. A radius of 8 pixels gives 0.1, hence 32 steps for the half
    // circle. The lower bound on the radius avoids dividing by zero.
    const qreal step = std::sqrt(8 * 0.01 / std::max<qreal>(half * scale, 0.01));
    const int points = std::clamp(int(std::ceil(std::numbers::pi / step)), 8, 256);
    const qreal start = std::atan2(across.y(), across.x());
    // Round each end from one side to the other, the far way from the other end.
    const auto capAround = [&](QPointF centre, qreal first, qreal sweep) {
        // Both end points of the arc are left out, as the lines drawn around the call supply them.
        for (int k = 1; k < points; ++k) {
            const qreal phi = first + sweep * std::numbers::pi * k / points;
            outline.lineTo(centre + half * QPointF(std::cos(phi), std::sin(phi)));
        }
    };
    const qreal forward = std::atan2(along.y(), along.x());
    // The sign picks the way round that passes through `forward`, outside the segment. For a line
    // along +x, `start` is π/2 and `forward` 0, so the sweep is −1 and the cap runs from π/2
    // through 0 to −π/2.
    const qreal sweep = std::remainder(forward - start, 2 * std::numbers::pi) > 0 ? 1 : -1;
    outline.moveTo(from + across);
    outline.lineTo(to + across);
    capAround(to, start, sweep);
    outline.lineTo(to - across);
    outline.lineTo(from - across);
    // Starts on the opposite side and turns the same way, so this cap bulges away from `to` and
    // ends at the outline's first point.
    capAround(from, start + std::numbers::pi, sweep);
    outline.closeSubpath();
    return outline;
}

} // namespace

ShapeLayer::ShapeLayer() = default;

// Copies field by field for makeCopy(): a field added to the class must be added here too, or
// copies lose its value. The cached path length is left out, since pathLength() can measure it
// again.
ShapeLayer::ShapeLayer(const ShapeLayer &o, std::nullptr_t)
    : Layer(o, nullptr)
    , m_path(o.m_path)
    , m_fillColor(o.m_fillColor)
    , m_strokeColor(o.m_strokeColor)
    , m_lineWidth(o.m_lineWidth)
    , m_lineCap(o.m_lineCap)
    , m_lineJoin(o.m_lineJoin)
    , m_miterLimit(o.m_miterLimit)
    , m_lineDashPattern(o.m_lineDashPattern)
    , m_lineDashPhase(o.m_lineDashPhase)
    , m_strokeStart(o.m_strokeStart)
    , m_strokeEnd(o.m_strokeEnd)
    , m_fillRule(o.m_fillRule)
{
}

std::unique_ptr<Layer> ShapeLayer::makeCopy() const
{
    return std::unique_ptr<Layer>(new ShapeLayer(*this, nullptr));
}

void ShapeLayer::setPath(const QPainterPath &path)
{
    const QRectF box = path.controlPointRect();
    // Checked before anything is written, so a refused path leaves the old one in place.
    if (!std::isfinite(box.x()) || !std::isfinite(box.y()) || !std::isfinite(box.width())
        || !std::isfinite(box.height()))
        return refuse("path", box);
    if (path == m_path)
        return;
    Change change(*this, "path");
    m_path = path;
    // The cached length belongs to the old path; setValueForKey() has to drop it as well.
    m_pathLength.reset();
}

// Measures the whole path, regardless of the stroke fractions, on the first call and keeps the
// result until the path is replaced.
qreal ShapeLayer::pathLength() const
{
    if (!m_pathLength)
        m_pathLength = m_path.length();
    return *m_pathLength;
}

void ShapeLayer::setFillColor(const QColor &color)
{
    if (sameColor(color, m_fillColor))
        return;
    Change change(*this, "fillColor");
    m_fillColor = color;
}

void ShapeLayer::setStrokeColor(const QColor &color)
{
    if (sameColor(color, m_strokeColor))
        return;
    Change change(*this, "strokeColor");
    m_strokeColor = color;
}

void ShapeLayer::setLineWidth(qreal width)
{
    if (!std::isfinite(width))
        return refuse("lineWidth", width);
    // Clamped before the comparison, so −3 on a layer whose width is already 0 changes nothing.
    width = std::max<qreal>(width, 0);
    if (width == m_lineWidth)
        return;
    Change change(*this, "lineWidth");
    m_lineWidth = width;
}

// Cap, join, dash pattern and fill rule have no key in the functions below, so their setters ask
// for a redraw rather than make a Change.
void ShapeLayer::setLineCap(LineCap cap)
{
    if (cap == m_lineCap)
        return;
    m_lineCap = cap;
    setNeedsDisplay();
}

void ShapeLayer::setLineJoin(LineJoin join)
{
    if (join == m_lineJoin)
        return;
    m_lineJoin = join;
    setNeedsDisplay();
}

void ShapeLayer::setMiterLimit(qreal limit)
{
    if (!std::isfinite(limit))
        return refuse("miterLimit", limit);
    if (limit == m_miterLimit)
        return;
    Change change(*this, "miterLimit");
    m_miterLimit = limit;
}

void ShapeLayer::setLineDashPattern(const QList<qreal> &pattern)
{
    // One negative or non-finite length refuses the whole pattern; zero is allowed.
    for (qreal length : pattern)
        if (!std::isfinite(length) || length < 0)
            return refuse("lineDashPattern", length);
    if (pattern == m_lineDashPattern)
        return;
    m_lineDashPattern = pattern;
    setNeedsDisplay();
}

void ShapeLayer::setLineDashPhase(qreal phase)
{
    if (!std::isfinite(phase))
        return refuse("lineDashPhase", phase);
    if (phase == m_lineDashPhase)
        return;
    Change change(*this, "lineDashPhase");
    m_lineDashPhase = phase;
}

// Start and end are each held to 0…1 but not ordered against each other: a start at or past the
// end is stored, and draw() then leaves out the stroke.
void ShapeLayer::setStrokeStart(qreal fraction)
{
    if (!std::isfinite(fraction))
        return refuse("strokeStart", fraction);
    fraction = std::clamp<qreal>(fraction, 0, 1);
    if (fraction == m_strokeStart)
        return;
    Change change(*this, "strokeStart");
    m_strokeStart = fraction;
}

void ShapeLayer::setStrokeEnd(qreal fraction)
{
    if (!std::isfinite(fraction))
        return refuse("strokeEnd", fraction);
    fraction = std::clamp<qreal>(fraction, 0, 1);
    if (fraction == m_strokeEnd)
        return;
    Change change(*this, "strokeEnd");
    m_strokeEnd = fraction;
}

void ShapeLayer::setFillRule(FillRule rule)
{
    if (rule == m_fillRule)
        return;
    m_fillRule = rule;
    setNeedsDisplay();
}

QVariant ShapeLayer::valueForKey(const QString &key) const
{
    if (key == u"path")
        return QVariant::fromValue(m_path);
    if (key == u"fillColor")
        return m_fillColor;
    if (key == u"strokeColor")
        return m_strokeColor;
    if (key == u"lineWidth")
        return m_lineWidth;
    if (key == u"miterLimit")
        return m_miterLimit;
    if (key == u"strokeStart")
        return m_strokeStart;
    if (key == u"strokeEnd")
        return m_strokeEnd;
    if (key == u"lineDashPhase")
        return m_lineDashPhase;
    return Layer::valueForKey(key);
}

// Writes the fields directly, with no Change and no comparison with the old value, but holds the
// width and the stroke fractions to the setters' ranges: 1.4 for strokeEnd is stored as 1. Keys
// not listed here go to Layer.
bool ShapeLayer::setValueForKey(const QString &key, const QVariant &value)
{
    if (key == u"path") {
        m_path = value.value<QPainterPath>();
        m_pathLength.reset();
    } else if (key == u"fillColor")
        m_fillColor = value.value<QColor>();
    else if (key == u"strokeColor")
        m_strokeColor = value.value<QColor>();
    else if (key == u"lineWidth")
        m_lineWidth = std::max<qreal>(value.toDouble(), 0);
    else if (key == u"miterLimit")
        m_miterLimit = value.toDouble();
    else if (key == u"strokeStart")
        m_strokeStart = std::clamp<qreal>(value.toDouble(), 0, 1);
    else if (key == u"strokeEnd")
        m_strokeEnd = std::clamp<qreal>(value.toDouble(), 0, 1);
    else if (key == u"lineDashPhase")
        m_lineDashPhase = value.toDouble();
    else
        return Layer::setValueForKey(key, value);
    return true;
}

Layer::ImplicitAction ShapeLayer::implicitActionForKey(const QString &key) const
{
    // The same keys that valueForKey() handles above; a new one that should blend has to be listed
    // here as well.
    static const QStringList blended { "path", "fillColor", "strokeColor", "lineWidth", "miterLimit",
        "strokeStart", "strokeEnd", "lineDashPhase" };
    if (blended.contains(key))
        return ImplicitAction::blend;
    return Layer::implicitActionForKey(key);
}

QRectF ShapeLayer::drawingBounds() const
{
    // The same three conditions under which draw() goes on to the stroke.
    const bool strokes = isVisible(m_strokeColor) && m_lineWidth > 0 && m_strokeEnd > m_strokeStart;
    if (m_path.isEmpty() || (!strokes && !isVisible(m_fillColor)))
        return bounds();
    // The control points enclose every curve, so this box may be larger than the path but not
    // smaller. It takes the untrimmed path, which also covers any trimmed part.
    QRectF box = m_path.controlPointRect();
    if (strokes) {
        // Half the line beside the path; a square cap's corners reach √2 times that beyond an end, a
        // miter up to the miter limit times it beyond its corner. Round caps and joins and bevels stay
        // within half the line.
        qreal reach = m_lineWidth / 2 * (m_lineCap == LineCap::square ? std::numbers::sqrt2 : 1.0);
        // Without the join test a single line would get the miter's reach for nothing: width 2 and
        // limit 10 would grow the box by 10 instead of 1.
        if (m_lineJoin == LineJoin::miter && hasJoins(m_path))
            reach = std::max(reach, m_lineWidth / 2 * m_miterLimit);
        box.adjust(-reach, -reach, reach, reach);
    }
    return bounds() | box;
}

bool ShapeLayer::drawsAlikeAfter(const QString &key, const Layer &drawn) const
{
    // Null when `drawn` is another kind of layer; the question then goes to Layer, as it does for
    // keys other than the two colours.
    const auto *before = dynamic_cast<const ShapeLayer *>(&drawn);
    if (before && key == u"fillColor")
        return colorsWithinHalfALevel(m_fillColor, before->m_fillColor);
    if (before && key == u"strokeColor")
        return colorsWithinHalfALevel(m_strokeColor, before->m_strokeColor);
    return Layer::drawsAlikeAfter(key, drawn);
}

void ShapeLayer::draw(QPainter &painter, const RenderPass &) const
{
    if (m_path.isEmpty())
        return;
    PainterStateGuard guard(painter);
    if (isVisible(m_fillColor)) {
        // The fill rule is part of a QPainterPath, so it is set on a copy and m_path stays as it
        // was given.
        QPainterPath fill = m_path;
        fill.setFillRule(m_fillRule == FillRule::evenOdd ? Qt::OddEvenFill : Qt::WindingFill);
        InlineRaster::fillPath(painter, fill, m_fillColor);
    }
    // Tested after the fill, which is painted even without a stroke and lies beneath it. Past this
    // point the width is above 0, so the dash lengths can be divided by it.
    if (!isVisible(m_strokeColor) || m_lineWidth <= 0 || m_strokeEnd <= m_strokeStart)
        return;

    QPen pen(m_strokeColor, m_lineWidth);
    pen.setCapStyle(m_lineCap == LineCap::round ? Qt::RoundCap
            : m_lineCap == LineCap::square      ? Qt::SquareCap
                                                : Qt::FlatCap);
    pen.setJoinStyle(m_lineJoin == LineJoin::round ? Qt::RoundJoin
            : m_lineJoin == LineJoin::bevel        ? Qt::BevelJoin
                                                   : Qt::SvgMiterJoin);
    // Qt's SVG miter join takes the limit as the platform does: miter length over line width, beyond
    // which the join is bevelled.
    pen.setMiterLimit(m_miterLimit);
    if (!m_lineDashPattern.isEmpty()) {
        // Qt counts dashes in line widths and wants pairs.
        QList<qreal> pattern;
        for (qreal length : m_lineDashPattern)
            pattern.append(length / m_lineWidth);
        // An odd pattern is repeated once, so dashes and gaps swap roles the second time: 4, 2, 6
        // at width 2 becomes 2, 1, 3, 2, 1, 3.
        if (pattern.size() % 2)
            pattern += pattern;
        pen.setDashPattern(pattern);
        // The offset is in line widths as well: a phase of 4 at width 2 is 2.
        pen.setDashOffset(m_lineDashPhase / m_lineWidth);
    }
    const QPainterPath stroked = strokedPath(painter.hasClipping() ? painter.clipBoundingRect() : QRectF());
    // The outline covers the segment without gaps, so a dashed line has to go through the pen.
    if (m_lineDashPattern.isEmpty()) {
        if (const std::optional<QPainterPath> outline
            = segmentOutline(stroked, m_lineWidth, m_lineCap, painter)) {
            InlineRaster::fillPathInRows(painter, *outline, m_strokeColor);
            return;
        }
    }
    InlineRaster::strokePath(painter, stroked, pen);
}

// The rectangle, for which draw() passes the clip's bounds or an empty one, has no effect here:
// the whole trimmed path is returned.
QPainterPath ShapeLayer::strokedPath(const QRectF &) const
{
    return trimmedPath(m_path, m_strokeStart, m_strokeEnd);
}

} // namespace kit
