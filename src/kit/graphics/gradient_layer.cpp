#include "kit/graphics/gradient_layer.h"

#include "kit/graphics/layer_p.h"
#include "kit/inline_raster.h"

#include <QConicalGradient>
#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kit {

namespace {

QColor invalidAsClear(const QColor &c)
{
    return c.isValid() ? c : QColor(0, 0, 0, 0);
}

// The stops QGradient is given for `colors` at `locations` (evenly spaced when their counts differ).
QGradientStops stopsOf(const QList<QColor> &colors, const QList<double> &locations)
{
    QGradientStops stops;
    const bool placed = locations.size() == colors.size();
    double previous = 0;
    for (qsizetype i = 0; i < colors.size(); ++i) {
        double at = placed ? locations[i] : double(i) / double(colors.size() - 1);
        // QGradient wants ascending stops in 0…1.
        at = std::clamp(std::max(at, previous), 0.0, 1.0);
        previous = at;
        stops.append({ at, invalidAsClear(colors[i]) });
    }
    return stops;
}

// The largest difference of one channel between two colours, in levels of 8 bits.
double levels(const QColor &a, const QColor &b)
{
    const QRgb x = a.rgba(), y = b.rgba();
    return std::max({ std::abs(qRed(x) - qRed(y)), std::abs(qGreen(x) - qGreen(y)),
        std::abs(qBlue(x) - qBlue(y)), std::abs(qAlpha(x) - qAlpha(y)) });
}

} // namespace

GradientLayer::GradientLayer() = default;

GradientLayer::GradientLayer(const GradientLayer &o, std::nullptr_t)
    : Layer(o, nullptr)
    , m_type(o.m_type)
    , m_colors(o.m_colors)
    , m_locations(o.m_locations)
    , m_startPoint(o.m_startPoint)
    , m_endPoint(o.m_endPoint)
{
}

std::unique_ptr<Layer> GradientLayer::makeCopy() const
{
    return std::unique_ptr<Layer>(new GradientLayer(*this, nullptr));
}

void GradientLayer::setType(Type type)
{
    if (type == m_type)
        return;
    m_type = type;
    setNeedsDisplay();
}

void GradientLayer::setColors(const QList<QColor> &colors)
{
    if (colors == m_colors)
        return;
    Change change(*this, "colors");
    m_colors = colors;
}

void GradientLayer::setLocations(const QList<double> &locations)
{
    for (double location : locations)
        if (!std::isfinite(location))
            return refuse("locations", location);
    if (locations == m_locations)
        return;
    Change change(*this, "locations");
    m_locations = locations;
}

void GradientLayer::setStartPoint(const QPointF &point)
{
    if (!std::isfinite(point.x()) || !std::isfinite(point.y()))
        return refuse("startPoint", point);
    if (point == m_startPoint)
        return;
    Change change(*this, "startPoint");
    m_startPoint = point;
}

void GradientLayer::setEndPoint(const QPointF &point)
{
    if (!std::isfinite(point.x()) || !std::isfinite(point.y()))
        return refuse("endPoint", point);
    if (point == m_endPoint)
        return;
    Change change(*this, "endPoint");
    m_endPoint = point;
}

QVariant GradientLayer::valueForKey(const QString &key) const
{
    if (key == u"colors")
        return QVariant::fromValue(m_colors);
    if (key == u"locations")
        return QVariant::fromValue(m_locations);
    if (key == u"startPoint")
        return m_startPoint;
    if (key == u"endPoint")
        return m_endPoint;
    return Layer::valueForKey(key);
}

bool GradientLayer::setValueForKey(const QString &key, const QVariant &value)
{
    if (key == u"colors")
        m_colors = value.value<QList<QColor>>();
    else if (key == u"locations")
        m_locations = value.value<QList<double>>();
    else if (key == u"startPoint")
        m_startPoint = value.toPointF();
    else if (key == u"endPoint")
        m_endPoint = value.toPointF();
    else
        return Layer::setValueForKey(key, value);
    return true;
}

bool GradientLayer::drawsAlikeAfter(const QString &key, const Layer &drawn) const
{
    // An axial gradient's ends and colours, over the same bounds: each pixel's colour is the stops' blend
    // at the pixel's share of the way from start to end.
    if (key != u"startPoint" && key != u"endPoint" && key != u"colors")
        return Layer::drawsAlikeAfter(key, drawn);
    const auto *before = dynamic_cast<const GradientLayer *>(&drawn);
    if (!before || m_type != Type::axial || before->m_type != Type::axial || bounds() != before->bounds()
        || m_colors.size() < 2 || m_colors.size() != before->m_colors.size()
        || m_locations != before->m_locations)
        return false;
    const QGradientStops now = stopsOf(m_colors, m_locations);
    const QGradientStops then = stopsOf(before->m_colors, before->m_locations);
    // How far a colour changes per unit of the way, at most, in the drawing before; and how far the colours
    // at each stop moved since (between stops the change is the stops' blend, no larger).
    double steepest = 0;
    double recoloured = 0;
    for (qsizetype i = 0; i < then.size(); ++i) {
        recoloured = std::max(recoloured, levels(now[i].second, then[i].second));
        if (i == 0)
            continue;
        const double rise = levels(then[i].second, then[i - 1].second);
        const double run = then[i].first - then[i - 1].first;
        if (rise > 0 && !(run > 0))
            return false;
        if (rise > 0)
            steepest = std::max(steepest, rise / run);
    }
    // The share of the way is affine in the point, so it changes most at a corner of the bounds.
    const QSizeF size = bounds().size();
    const auto share = [&size](const GradientLayer &g, QPointF unit) -> std::optional<double> {
        const QPointF start(g.m_startPoint.x() * size.width(), g.m_startPoint.y() * size.height());
        const QPointF way
            = QPointF(g.m_endPoint.x() * size.width(), g.m_endPoint.y() * size.height()) - start;
        const double length = QPointF::dotProduct(way, way);
        if (!(length > 0))
            return std::nullopt;
        const QPointF at(unit.x() * size.width(), unit.y() * size.height());
        return QPointF::dotProduct(at - start, way) / length;
    };
    double furthest = 0;
    for (const QPointF corner : { QPointF(0, 0), QPointF(1, 0), QPointF(0, 1), QPointF(1, 1) }) {
        const std::optional<double> a = share(*this, corner);
        const std::optional<double> b = share(*before, corner);
        if (!a || !b)
            return false;
        furthest = std::max(furthest, std::abs(*a - *b));
    }
    return recoloured + steepest * furthest < 0.5;
}

Layer::ImplicitAction GradientLayer::implicitActionForKey(const QString &key) const
{
    if (key == u"colors" || key == u"locations" || key == u"startPoint" || key == u"endPoint")
        return ImplicitAction::blend;
    return Layer::implicitActionForKey(key);
}

bool GradientLayer::drawsBoundsOpaquely() const
{
    // Every kind fills the whole bounds, spreading its end colours beyond its ends.
    return !m_colors.isEmpty() && !bounds().isEmpty()
        && std::all_of(m_colors.begin(), m_colors.end(),
            [](const QColor &c) { return c.isValid() && c.alpha() == 255; });
}

void GradientLayer::draw(QPainter &painter, const RenderPass &pass) const
{
    const QRectF rect = bounds();
    // Fills `area` (in the painter's space, which is the layer's mapped by `local`), within the rounded
    // bounds when the pass hands them over.
    const auto fill = [&](const QRectF &area, const QBrush &brush, const QTransform &local) {
        if (!pass.withinShape) {
            InlineRaster::fillRect(painter, area, brush);
            return;
        }
        bool invertible = false;
        const QTransform toLocal = local.inverted(&invertible);
        if (invertible)
            InlineRaster::fillPath(painter, toLocal.map(*pass.withinShape), brush);
    };
    // A picture of its own (the desktop wallpaper behind a preview) shows where no colours are set.
    Layer::draw(painter, pass);
    if (m_colors.isEmpty() || rect.isEmpty())
        return;
    if (m_colors.size() == 1) {
        fill(rect, invalidAsClear(m_colors.front()), QTransform());
        return;
    }
    const QGradientStops stops = stopsOf(m_colors, m_locations);
    const auto inRect = [&rect](const QPointF &unit) {
        return QPointF(rect.x() + unit.x() * rect.width(), rect.y() + unit.y() * rect.height());
    };
    const QPointF start = inRect(m_startPoint);
    const QPointF end = inRect(m_endPoint);

    PainterStateGuard guard(painter);
    switch (m_type) {
    case Type::axial: {
        QLinearGradient gradient(start, end);
        gradient.setStops(stops);
        fill(rect, gradient, QTransform());
        break;
    }
    case Type::radial: {
        const qreal rx = std::abs(end.x() - start.x());
        const qreal ry = std::abs(end.y() - start.y());
        if (rx <= 0 || ry <= 0) {
            fill(rect, stops.back().second, QTransform());
            break;
        }
        // A unit circle stretched to the ellipse.
        QRadialGradient gradient(QPointF(0, 0), 1);
        gradient.setStops(stops);
        painter.setClipRect(rect, Qt::IntersectClip);
        painter.translate(start);
        painter.scale(rx, ry);
        const QRectF unitRect = QTransform::fromScale(rx, ry).inverted().mapRect(rect.translated(-start));
        fill(unitRect, gradient, QTransform::fromScale(rx, ry) * QTransform::fromTranslate(start.x(), start.y()));
        break;
    }
    case Type::conic: {
        const qreal angle = std::atan2(end.y() - start.y(), end.x() - start.x()) * 180 / std::numbers::pi;
        // QConicalGradient turns counter-clockwise on a y-down canvas from its angle; mirror it so that
        // it turns counter-clockwise in this y-up space.
        painter.translate(start);
        painter.scale(1, -1);
        QConicalGradient gradient(QPointF(0, 0), angle);
        gradient.setStops(stops);
        fill(QTransform::fromScale(1, -1).mapRect(rect.translated(-start)), gradient,
            QTransform::fromScale(1, -1) * QTransform::fromTranslate(start.x(), start.y()));
        break;
    }
    }
}

} // namespace kit
