// Layer: property values by key, for animations.
#include "kit/graphics/layer.h"

#include "kit/graphics/animation_value_p.h"
#include "kit/graphics/layer_p.h"

#include <QSet>

#include <algorithm>

namespace kit {

namespace {

// A component of a point, size or rectangle: "x", "y", "width", "height", "origin", "size", and dotted
// paths of those ("size.width").
QVariant component(const QVariant &whole, QStringView path)
{
    // Only the first dot splits the path, so "size.width" has the head "size" and leaves "width"
    // for the next call.
    const qsizetype dot = path.indexOf(u'.');
    const QStringView head = dot < 0 ? path : path.left(dot);
    QVariant part;
    // The stored type must match exactly: a variant holding an integer QPoint, QSize or QRect
    // takes none of these branches and gives an invalid result.
    if (whole.metaType() == QMetaType::fromType<QPointF>()) {
        const QPointF p = whole.toPointF();
        if (head == u"x")
            part = p.x();
        else if (head == u"y")
            part = p.y();
    } else if (whole.metaType() == QMetaType::fromType<QSizeF>()) {
        const QSizeF s = whole.toSizeF();
        if (head == u"width")
            part = s.width();
        else if (head == u"height")
            part = s.height();
    } else if (whole.metaType() == QMetaType::fromType<QRectF>()) {
        const QRectF r = whole.toRectF();
        if (head == u"origin")
            part = r.topLeft();
        else if (head == u"size")
            part = r.size();
    }
    // An unknown name leaves `part` invalid, and that is returned as the answer for the whole
    // path.
    if (dot < 0 || !part.isValid())
        return part;
    return component(part, path.mid(dot + 1));
}

// Returns a copy of `whole` with the component at `path` replaced, or an invalid variant when the
// path names nothing in it. A nested path is read, changed and written back from the inside out:
// setting "size.width" to 50 in a rectangle at (10, 20) of 30 by 40 takes out the size 30 by 40,
// makes it 50 by 40 in the inner call, then puts it back, so the origin stays at (10, 20).
QVariant withComponent(const QVariant &whole, QStringView path, const QVariant &value)
{
    const qsizetype dot = path.indexOf(u'.');
    const QStringView head = dot < 0 ? path : path.left(dot);
    // With an unknown head, component() gives an invalid variant; the inner call then matches no
    // type and returns invalid too, which the next check passes on.
    const QVariant part = dot < 0 ? value : withComponent(component(whole, head), path.mid(dot + 1), value);
    if (!part.isValid())
        return {};
    if (whole.metaType() == QMetaType::fromType<QPointF>()) {
        QPointF p = whole.toPointF();
        if (head == u"x")
            p.setX(part.toDouble());
        else if (head == u"y")
            p.setY(part.toDouble());
        else
            return {};
        return p;
    }
    if (whole.metaType() == QMetaType::fromType<QSizeF>()) {
        QSizeF s = whole.toSizeF();
        if (head == u"width")
            s.setWidth(part.toDouble());
        else if (head == u"height")
            s.setHeight(part.toDouble());
        else
            return {};
        return s;
    }
    if (whole.metaType() == QMetaType::fromType<QRectF>()) {
        QRectF r = whole.toRectF();
        // moveTopLeft() keeps the size, whereas setTopLeft() would hold the opposite corner still
        // and resize the rectangle.
        if (head == u"origin")
            r.moveTopLeft(part.toPointF());
        else if (head == u"size")
            r.setSize(part.toSizeF());
        else
            return {};
        return r;
    }
    return {};
}

} // namespace

// Takes plain keys only; valueForKeyPath() splits dotted paths first. The key names must stay in
// step with those in setValueForKey(), since setValueForKeyPath() reads a value here, changes a
// component and writes it back there.
QVariant Layer::valueForKey(const QString &key) const
{
    if (key == u"position")
        return m_position;
    if (key == u"bounds")
        return m_bounds;
    if (key == u"anchorPoint")
        return m_anchorPoint;
    if (key == u"zPosition")
        return m_zPosition;
    if (key == u"transform")
        return QVariant::fromValue(m_transform);
    if (key == u"sublayerTransform")
        return QVariant::fromValue(m_sublayerTransform);
    if (key == u"opacity")
        return m_opacity;
    if (key == u"hidden")
        return m_hidden;
    if (key == u"backgroundColor")
        return m_backgroundColor;
    if (key == u"cornerRadius")
        return m_cornerRadius;
    if (key == u"borderWidth")
        return m_borderWidth;
    if (key == u"borderColor")
        return m_borderColor;
    if (key == u"masksToBounds")
        return m_masksToBounds;
    if (key == u"shadowColor")
        return m_shadowColor;
    if (key == u"shadowOpacity")
        return m_shadowOpacity;
    if (key == u"shadowRadius")
        return m_shadowRadius;
    if (key == u"shadowOffset")
        return m_shadowOffset;
    // An absent path reads as an invalid variant, the same form that setValueForKey() turns back
    // into no path.
    if (key == u"shadowPath")
        return m_shadowPath ? QVariant::fromValue(*m_shadowPath) : QVariant();
    if (key == u"contents")
        return m_contents;
    return {};
}

// Assigns the fields directly, holding numbers to their ranges: an opacity of 1.5 becomes 1, a
// corner radius of -3 becomes 0. False means only that the key is unknown; a value that doesn't
// convert is stored as the conversion's default and still returns true.
bool Layer::setValueForKey(const QString &key, const QVariant &value)
{
    if (key == u"position")
        m_position = value.toPointF();
    else if (key == u"bounds")
        m_bounds = value.toRectF();
    else if (key == u"anchorPoint")
        m_anchorPoint = value.toPointF();
    else if (key == u"zPosition")
        m_zPosition = value.toDouble();
    else if (key == u"transform")
        m_transform = value.value<Transform3D>();
    else if (key == u"sublayerTransform")
        m_sublayerTransform = value.value<Transform3D>();
    else if (key == u"opacity")
        m_opacity = std::clamp<qreal>(value.toDouble(), 0, 1);
    else if (key == u"hidden")
        m_hidden = value.toBool();
    else if (key == u"backgroundColor")
        m_backgroundColor = value.value<QColor>();
    else if (key == u"cornerRadius")
        m_cornerRadius = std::max<qreal>(value.toDouble(), 0);
    else if (key == u"borderWidth")
        m_borderWidth = std::max<qreal>(value.toDouble(), 0);
    else if (key == u"borderColor")
        m_borderColor = value.value<QColor>();
    else if (key == u"masksToBounds")
        m_masksToBounds = value.toBool();
    else if (key == u"shadowColor")
        m_shadowColor = value.value<QColor>();
    else if (key == u"shadowOpacity")
        m_shadowOpacity = std::clamp<qreal>(value.toDouble(), 0, 1);
    else if (key == u"shadowRadius")
        m_shadowRadius = std::clamp<qreal>(value.toDouble(), 0, maximumShadowRadius);
    else if (key == u"shadowOffset")
        m_shadowOffset = value.toSizeF();
    else if (key == u"shadowPath")
        m_shadowPath = value.isValid() ? std::optional(value.value<QPainterPath>()) : std::nullopt;
    else if (key == u"contents")
        m_contents = value.value<QImage>();
    else
        return false;
    return true;
}

// Keys are matched whole, so "hidden", "masksToBounds", unknown keys and dotted paths such as
// "position.x" all give `none`.
Layer::ImplicitAction Layer::implicitActionForKey(const QString &key) const
{
    static const QStringList blended { "position", "bounds", "anchorPoint", "zPosition", "transform",
        "sublayerTransform", "opacity", "backgroundColor", "cornerRadius", "borderWidth", "borderColor",
        "shadowColor", "shadowOpacity", "shadowRadius", "shadowOffset", "shadowPath" };
    if (blended.contains(key))
        return ImplicitAction::blend;
    if (key == u"contents")
        return ImplicitAction::fade;
    return ImplicitAction::none;
}

QVariant Layer::valueForKeyPath(const QString &keyPath) const
{
    const qsizetype dot = keyPath.indexOf(u'.');
    if (dot < 0)
        return valueForKey(keyPath);
    return component(valueForKey(keyPath.left(dot)), QStringView(keyPath).mid(dot + 1));
}

// The finite check has to come before setValueForKey(), because std::clamp and std::max there
// would let a NaN through.
void Layer::setValueForKeyPath(const QString &keyPath, const QVariant &value)
{
    // An invalid value means "no path" for shadowPath; for other keys it would convert to a
    // default such as 0 and overwrite the current value.
    if (!value.isValid() && keyPath != u"shadowPath")
        return;
    // An animation's values bypass the setters: a non-finite one (given, or a blend that overflowed)
    // leaves the value underneath, as a setter would. Reported once per key, not on every frame.
    if (!AnimationValue::isFinite(value)) {
        // Shared by all layers, so the same key path on a second layer is not reported again.
        static QSet<QString> reported;
        if (!reported.contains(keyPath)) {
            reported.insert(keyPath);
            refuse("animated value", keyPath);
        }
        return;
    }
    const qsizetype dot = keyPath.indexOf(u'.');
    if (dot < 0) {
        setValueForKey(keyPath, value);
        return;
    }
    const QString key = keyPath.left(dot);
    // Starts from the layer's current value, so changes to separate components add up: from (1,
    // 2), "position.x" set to 5 gives (5, 2), and "position.y" set to 7 then gives (5, 7).
    const QVariant whole = withComponent(valueForKey(key), QStringView(keyPath).mid(dot + 1), value);
    // A path that names no component leaves the layer as it was.
    if (whole.isValid())
        setValueForKey(key, whole);
}

} // namespace kit
