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

Layer::ImplicitAction GradientLayer::implicitActionForKey(const QString &key) const
{
    if (key == u"colors" || key == u"locations" || key == u"startPoint" || key == u"endPoint")
        return ImplicitAction::blend;
    return Layer::implicitActionForKey(key);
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
    const auto invalidAsClear = [](const QColor &c) { return c.isValid() ? c : QColor(0, 0, 0, 0); };
    if (m_colors.size() == 1) {
        fill(rect, invalidAsClear(m_colors.front()), QTransform());
        return;
    }
    QGradientStops stops;
    const bool placed = m_locations.size() == m_colors.size();
    double previous = 0;
    for (qsizetype i = 0; i < m_colors.size(); ++i) {
        double at = placed ? m_locations[i] : double(i) / double(m_colors.size() - 1);
        // QGradient wants ascending stops in 0…1.
        at = std::clamp(std::max(at, previous), 0.0, 1.0);
        previous = at;
        stops.append({ at, invalidAsClear(m_colors[i]) });
    }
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
