#include "faces/orbit/orbit_ring_layer.h"

#include "faces/core/analog_dial.h"
#include "kit/inline_raster.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

OrbitRingLayer::OrbitRingLayer(QPointF center, qreal radius)
    : m_center(center)
    , m_radius(radius)
{
    setPath(AnalogDial::clockwiseCircle(center, radius));
    setFillColor(QColor());
    setLineCap(LineCap::round);
}

OrbitRingLayer::OrbitRingLayer(const OrbitRingLayer &other, std::nullptr_t)
    : kit::ShapeLayer(other, nullptr)
    , m_center(other.m_center)
    , m_radius(other.m_radius)
{
}

std::unique_ptr<kit::Layer> OrbitRingLayer::makeCopy() const
{
    return std::unique_ptr<kit::Layer>(new OrbitRingLayer(*this, nullptr));
}

QRectF OrbitRingLayer::arcBox(QPointF center, qreal radius, qreal start, qreal end)
{
    const auto point = [&](qreal f) {
        const qreal theta = AnalogDial::angle(f);
        return center + radius * QPointF(std::cos(theta), std::sin(theta));
    };
    const QPointF a = point(start);
    QRectF box(a, a);
    const auto add = [&box](QPointF p) {
        box.setLeft(std::min(box.left(), p.x()));
        box.setRight(std::max(box.right(), p.x()));
        box.setTop(std::min(box.top(), p.y()));
        box.setBottom(std::max(box.bottom(), p.y()));
    };
    add(point(end));
    // The extremes the arc passes: 3, 6, 9 and 12 o'clock are the fractions 0.25, 0.5, 0.75 and 1.
    for (qreal extreme = 0.25; extreme <= 1.0; extreme += 0.25)
        if (extreme > start && extreme < end)
            add(point(extreme));
    return box;
}

bool OrbitRingLayer::changesDrawingInPart(const QString &key) const
{
    return key == QLatin1String("strokeStart") || key == QLatin1String("strokeEnd");
}

namespace {

// The fixed points of the stroked arc per turn: a chord of half a degree strays 0.01 pt from a circle
// of 600 pt.
constexpr int arcPoints = 720;
// The sectors of a turn whose bands are tested against a clip: each a run of fixed points.
constexpr int sectors = 72;
static_assert(arcPoints % sectors == 0);

} // namespace

bool OrbitRingLayer::endsMeet(qreal start, qreal end) const
{
    const qreal chord = 2 * std::numbers::pi * m_radius / arcPoints;
    return (1 - (end - start)) * 2 * std::numbers::pi * m_radius < lineWidth() + 2 * chord + 2;
}

QPainterPath OrbitRingLayer::strokedPath(const QRectF &clip) const
{
    const qreal start = std::clamp<qreal>(strokeStart(), 0, 1);
    const qreal end = std::clamp<qreal>(strokeEnd(), 0, 1);
    // Where the caps of the two ends meet, the stroke overlaps itself and the circle's own curves draw it:
    // such an arc repaints whole (drawingChange()).
    if (end > start && endsMeet(start, end))
        return kit::ShapeLayer::strokedPath(clip);
    QPainterPath path;
    if (end <= start)
        return path;
    const auto point = [this](qreal f) {
        const qreal theta = AnalogDial::angle(f);
        return m_center + m_radius * QPointF(std::cos(theta), std::sin(theta));
    };
    std::vector<QPointF> points { point(start) };
    for (int i = int(std::floor(start * arcPoints)) + 1; i < end * arcPoints; ++i)
        points.push_back(point(qreal(i) / arcPoints));
    points.push_back(point(end));

    // A point this far outside the clip strokes nothing inside it, nor does a chord between two such
    // points, nor a cap at one.
    const qreal chord = 2 * std::numbers::pi * m_radius / arcPoints;
    const qreal margin = lineWidth() / 2 + chord + 2;
    const QRectF near = clip.adjusted(-margin, -margin, margin, margin);
    const auto reaches = [&](std::size_t i) { return clip.isNull() || near.contains(points[i]); };
    bool drawing = false;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // A point is kept when it or a neighbour reaches the clip: each stretch then ends at a point that
        // does not.
        const bool keep
            = reaches(i) || (i > 0 && reaches(i - 1)) || (i + 1 < points.size() && reaches(i + 1));
        if (!keep) {
            drawing = false;
            continue;
        }
        if (drawing)
            path.lineTo(points[i]);
        else
            path.moveTo(points[i]);
        drawing = true;
    }
    return path;
}

QPainterPath OrbitRingLayer::strokeOutline(const QRectF &clip, int capPoints) const
{
    const qreal start = std::clamp<qreal>(strokeStart(), 0, 1);
    const qreal end = std::clamp<qreal>(strokeEnd(), 0, 1);
    QPainterPath outline;
    outline.setFillRule(Qt::WindingFill);
    if (end <= start)
        return outline;
    const qreal half = lineWidth() / 2;
    constexpr qreal turn = 2 * std::numbers::pi;

    const auto point = [this](qreal f, qreal radius) {
        const qreal theta = AnalogDial::angle(f);
        return m_center + radius * QPointF(std::cos(theta), std::sin(theta));
    };

    // The stretches of the arc, as fractions of a turn, that can reach the clip: the run of sectors of
    // the band whose boxes meet the widened clip. Their ends are fixed points.
    std::vector<std::pair<qreal, qreal>> stretches;
    if (clip.isNull()) {
        stretches.emplace_back(start, end);
    } else {
        const qreal chord = turn * m_radius / arcPoints;
        const qreal margin = half + chord + 2;
        const QRectF near = clip.adjusted(-margin, -margin, margin, margin);
        // A sector's band bulges beyond the box of its corners by at most its outer arc's sagitta.
        const qreal bulge = (m_radius + half) * (1 - std::cos(std::numbers::pi / sectors)) + 1;
        // The direction of each sector's start from the centre, worked out once.
        static const std::array<QPointF, sectors + 1> directions = [] {
            std::array<QPointF, sectors + 1> all;
            for (int k = 0; k <= sectors; ++k) {
                const qreal theta = AnalogDial::angle(qreal(k) / sectors);
                all[k] = QPointF(std::cos(theta), std::sin(theta));
            }
            return all;
        }();
        QPointF outer = m_center + (m_radius + half) * directions[0];
        QPointF inner = m_center + (m_radius - half) * directions[0];
        // The start of the run of sectors so far, or none.
        qreal from = -1;
        for (int k = 0; k < sectors; ++k) {
            const qreal f0 = qreal(k) / sectors;
            const qreal f1 = qreal(k + 1) / sectors;
            const QPointF nextOuter = m_center + (m_radius + half) * directions[k + 1];
            const QPointF nextInner = m_center + (m_radius - half) * directions[k + 1];
            const qreal left = std::min({ outer.x(), inner.x(), nextOuter.x(), nextInner.x() }) - bulge;
            const qreal right = std::max({ outer.x(), inner.x(), nextOuter.x(), nextInner.x() }) + bulge;
            const qreal top = std::min({ outer.y(), inner.y(), nextOuter.y(), nextInner.y() }) - bulge;
            const qreal bottom = std::max({ outer.y(), inner.y(), nextOuter.y(), nextInner.y() }) + bulge;
            outer = nextOuter;
            inner = nextInner;
            const bool reaches = f1 > start && f0 < end && left <= near.right() && right >= near.left()
                && top <= near.bottom() && bottom >= near.top();
            if (reaches && from < 0)
                from = std::max(start, f0);
            if (from >= 0 && (!reaches || k + 1 == sectors)) {
                stretches.emplace_back(from, std::min(end, reaches ? f1 : f0));
                from = -1;
            }
        }
    }

    // Half a disc of the line's width around the end at `f`, from the side at `from` (an angle) round by
    // half a turn in the direction of `sweep` (±1); its first and last points are the band's.
    const auto cap = [&](qreal f, qreal from, qreal sweep) {
        const QPointF middle = point(f, m_radius);
        for (int k = 1; k < capPoints; ++k) {
            const qreal phi = from + sweep * std::numbers::pi * k / capPoints;
            outline.lineTo(middle + half * QPointF(std::cos(phi), std::sin(phi)));
        }
    };
    std::vector<qreal> fractions;
    for (const auto &[a, b] : stretches) {
        // Widened to the fixed points around it, which the whole arc passes through too.
        fractions.clear();
        int next = int(std::floor(a * arcPoints));
        const bool startsArc = qreal(next) / arcPoints <= start;
        if (startsArc) {
            fractions.push_back(start);
            next = int(std::floor(start * arcPoints)) + 1;
        }
        const int last = int(std::ceil(b * arcPoints));
        const bool endsArc = qreal(last) / arcPoints >= end;
        for (int i = next; endsArc ? i < end * arcPoints : i <= last; ++i)
            fractions.push_back(qreal(i) / arcPoints);
        if (endsArc)
            fractions.push_back(end);

        outline.moveTo(point(fractions.front(), m_radius + half));
        for (std::size_t i = 1; i < fractions.size(); ++i)
            outline.lineTo(point(fractions[i], m_radius + half));
        // Onwards along the arc is clockwise, against the angle.
        if (endsArc)
            cap(end, AnalogDial::angle(end), -1);
        for (auto f = fractions.rbegin(); f != fractions.rend(); ++f)
            outline.lineTo(point(*f, m_radius - half));
        if (startsArc)
            cap(start, AnalogDial::angle(start) + std::numbers::pi, -1);
        outline.closeSubpath();
    }
    return outline;
}

void OrbitRingLayer::draw(QPainter &painter, const RenderPass &pass) const
{
    const qreal half = lineWidth() / 2;
    const bool filled = fillColor().isValid() && fillColor().alpha() > 0;
    if (lineCap() != LineCap::round || !lineDashPattern().isEmpty() || filled || half <= 0
        || half >= m_radius) {
        kit::ShapeLayer::draw(painter, pass);
        return;
    }
    if (!strokeColor().isValid() || strokeColor().alpha() == 0)
        return;
    // Enough points that a cap's chords stray less than a hundredth of a device pixel from its circle.
    const QTransform &device = painter.deviceTransform();
    const qreal scale = std::sqrt(std::abs(device.determinant()));
    const qreal step = std::sqrt(8 * 0.01 / std::max<qreal>(half * scale, 0.01));
    const int capPoints = std::clamp(int(std::ceil(std::numbers::pi / step)), 8, 256);
    const QPainterPath outline
        = strokeOutline(painter.hasClipping() ? painter.clipBoundingRect() : QRectF(), capPoints);
    // Cut in rows from the top of the whole circle, as only the stretches near the clip are built.
    kit::InlineRaster::fillPathInRows(painter, outline, strokeColor(), m_center.y() + m_radius + half);
}

std::optional<QRectF> OrbitRingLayer::drawingChange(const kit::Layer &before, bool yDown) const
{
    Q_UNUSED(yDown); // the arc is drawn in the layer's own space, either way up
    const auto *ring = dynamic_cast<const OrbitRingLayer *>(&before);
    // A dash pattern starts at the arc's start: moving it moves every dash.
    if (!ring || ring->m_center != m_center || ring->m_radius != m_radius || !lineDashPattern().isEmpty())
        return std::nullopt;
    const auto meet = [](const OrbitRingLayer &layer) {
        return layer.endsMeet(
            std::clamp<qreal>(layer.strokeStart(), 0, 1), std::clamp<qreal>(layer.strokeEnd(), 0, 1));
    };
    if (meet(*ring) || meet(*this))
        return std::nullopt;
    const qreal reach = lineWidth() / 2 + 1 + 1e-3 * m_radius;
    QRectF change;
    const auto moved = [&](qreal from, qreal to) {
        from = std::clamp<qreal>(from, 0, 1);
        to = std::clamp<qreal>(to, 0, 1);
        if (from == to)
            return;
        // The chord to the fixed point before or after the end moves with it.
        const qreal chord = 1.0 / arcPoints;
        change |= arcBox(m_center, m_radius, std::max<qreal>(std::min(from, to) - chord, 0),
            std::min<qreal>(std::max(from, to) + chord, 1))
                      .adjusted(-reach, -reach, reach, reach);
    };
    moved(ring->strokeStart(), strokeStart());
    moved(ring->strokeEnd(), strokeEnd());
    return change;
}

QRectF OrbitRingLayer::drawingBounds() const
{
    // Also for the whole circle: the shape layer's own estimate allows for miter joins, which a circle
    // does not have, and would reach five line widths out. Round caps reach half the line beyond the ends;
    // the path's curves stray from the true circle by far less than the extra point.
    const qreal reach = lineWidth() / 2 + 1 + 1e-3 * m_radius;
    return bounds()
        | arcBox(m_center, m_radius, strokeStart(), strokeEnd()).adjusted(-reach, -reach, reach, reach);
}
