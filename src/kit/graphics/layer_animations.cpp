// Layer: implicit actions, added animations and presentation values.
#include "kit/graphics/layer.h"

#include "kit/graphics/animation_value_p.h"
#include "kit/graphics/layer_p.h"
#include "kit/graphics/shape_layer.h"
#include "kit/graphics/transaction.h"

#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace kit {

namespace {

double now()
{
    return Clock::current().uptime();
}

} // namespace

// --- Implicit actions ---

Layer::Change::Change(Layer &layer, const char *key)
    : m_layer(layer)
    , m_key(key)
{
    m_layer.willChange(m_key, m_from, m_fadeFrom, m_animates);
}

Layer::Change::~Change()
{
    m_layer.didChange(m_key, m_from, std::move(m_fadeFrom), m_animates);
}

bool Layer::wantsImplicitAction(const QString &key) const
{
    if (!m_tracking->presented || Transaction::disableActions() || Transaction::animationDuration() <= 0)
        return false;
    const auto action = m_actions.constFind(key);
    if (action != m_actions.constEnd())
        return action->has_value();
    return implicitActionForKey(key) != ImplicitAction::none;
}

void Layer::willChange(
    const char *key, QVariant &from, std::shared_ptr<const Layer> &fadeFrom, bool &animates)
{
    const QString name = QString::fromLatin1(key);
    animates = wantsImplicitAction(name);
    Tracking &tracking = *m_tracking;
    const bool atRest = !tracking.restDrawing && !tracking.changed && !tracking.wasAnimating
        && !ownAnimationsInFlight(now());
    if (!animates) {
        // New content at once, at rest: what is on screen is the model as it stands, so that the next pass
        // can repaint only where the drawings differ (a ticking digit without a cross-fade, an arc whose
        // end is set and then animated from where it was).
        if (atRest && (implicitActionForKey(name) == ImplicitAction::fade || changesDrawingInPart(name))) {
            tracking.restDrawing = presentationAt(now());
            tracking.restGeneration = tracking.generation + 1;
        }
        return;
    }
    const bool custom = m_actions.contains(name);
    if (!custom && implicitActionForKey(name) == ImplicitAction::fade)
        fadeFrom = presentationAt(now());
    else
        from = valuesAt(now()).valueForKey(name);
    // Leaving rest: what is on screen now is the model as it stands, for a layer that can tell the part
    // an animation changes, and for a first step that changes no pixel of it (a fade's first frame, a
    // moment after it began), which is not repainted.
    if (atRest) {
        tracking.restGeneration = 0;
        tracking.restDrawing = fadeFrom ? fadeFrom : presentationAt(now());
    }
}

void Layer::didChange(
    const char *key, const QVariant &from, std::shared_ptr<const Layer> fadeFrom, bool animates)
{
    if (!animates) {
        markChanged();
        return;
    }
    const QString name = QString::fromLatin1(key);
    const auto custom = m_actions.value(name);
    Animation animation = custom.value_or(Animation::basic(name));
    animation.setKeyPath(name);
    if (!custom) {
        animation.setDuration(Transaction::animationDuration());
        animation.setTimingFunction(Transaction::animationTimingFunction());
    }
    // Leaving rest from the value on screen (willChange kept that drawing), the animation changes nothing
    // at once: its frames repaint as it goes, and a first one that moves no pixel repaints nothing.
    Tracking &tracking = *m_tracking;
    const bool fromShown = !fadeFrom && !animation.fromValue().isValid() && animation.beginTime() == 0
        && !tracking.changed && tracking.restDrawing && tracking.restGeneration == 0;
    if (!fadeFrom && !animation.fromValue().isValid())
        animation.setFromValue(from);
    attach(animation, name, std::move(fadeFrom), fromShown);
}

// An animation that only holds the value the layer shows anyway (a face moving a hand, or one of sixty
// ticks, to where it already is) changes nothing on screen. It keeps its key, its timing and its
// completions, but runs no frames and repaints nothing. Decided each time it is asked, so once the layer's
// value moves away from it the animation shows as any other.
bool Layer::isInert(const AttachedAnimation &attached) const
{
    const Animation &animation = attached.animation;
    if (attached.completed || attached.fadeFrom || animation.kind() != Animation::Kind::basic
        || animation.byValue().isValid())
        return false;
    const QVariant from = animation.fromValue();
    const QVariant to = animation.toValue();
    if (!from.isValid() || (to.isValid() && !(to == from)))
        return false;
    // Another animation of the same property would make "the value shown anyway" its value, not the
    // layer's.
    const auto property
        = [](const QString &keyPath) { return QStringView(keyPath).left(keyPath.indexOf(u'.')); };
    const QStringView own = property(animation.keyPath());
    for (const AttachedAnimation &other : m_animations->list) {
        if (&other != &attached && property(other.animation.keyPath()) == own)
            return false;
    }
    return from == valueForKeyPath(animation.keyPath());
}

// --- Added animations ---

void Layer::addAnimation(const Animation &animation, const QString &key)
{
    attach(animation, key, nullptr);
}

void Layer::attach(
    const Animation &animation, const QString &key, std::shared_ptr<const Layer> fadeFrom, bool fromShown)
{
    if (!key.isEmpty())
        removeAnimation(key);
    const double time = now();
    AttachedAnimation attached;
    attached.key = key;
    attached.animation = animation;
    attached.begin = animation.beginTime() != 0 ? animation.beginTime() : time;
    attached.animation.setBeginTime(attached.begin);
    attached.end = attached.begin + animation.activeDuration();
    attached.serial = m_animations->nextSerial++;
    attached.fadeFrom = std::move(fadeFrom);
    attached.transactions = TransactionCompletion::open();
    for (const auto &transaction : attached.transactions)
        transaction->animationStarted();
    if (std::isfinite(attached.end)) {
        attached.clock = &Clock::current();
        const quint64 serial = attached.serial;
        attached.token = attached.clock->schedule(std::max(0.0, attached.end - time),
            [this, alive = std::weak_ptr<const bool>(m_animations->alive), serial] {
                if (alive.lock())
                    finish(serial);
            });
    }
    m_animations->list.push_back(std::move(attached));
    if (const AttachedAnimation &added = m_animations->list.back(); !isInert(added)) {
        const bool inPart = changesDrawingInPart(added);
        markChanged(!inPart && !fromShown, fromShown);
        // A value set at once from rest and then animated from where it was (a step): the change at once
        // and this animation together still change only a part of what the last pass drew.
        Tracking &tracking = *m_tracking;
        if (inPart && tracking.restDrawing && tracking.restGeneration != 0
            && tracking.generation == tracking.restGeneration + 1)
            tracking.restGeneration = tracking.generation;
    }
}

void Layer::finish(quint64 serial)
{
    auto &list = m_animations->list;
    const auto it = std::find_if(
        list.begin(), list.end(), [serial](const AttachedAnimation &a) { return a.serial == serial; });
    if (it == list.end())
        return;
    it->token = 0;
    const bool inert = isInert(*it);
    const bool inPart = changesDrawingInPart(*it);
    const auto completion = it->animation.completion();
    const auto transactions = std::move(it->transactions);
    it->transactions.clear();
    if (it->animation.isRemovedOnCompletion())
        list.erase(it);
    else
        it->completed = true;
    if (!inert)
        markChanged(!inPart);
    if (completion)
        completion(true);
    for (const auto &transaction : transactions)
        transaction->animationEnded();
}

void Layer::detach(std::vector<AttachedAnimation> removed)
{
    if (removed.empty())
        return;
    markChanged();
    for (AttachedAnimation &attached : removed) {
        if (attached.token && attached.clock == &Clock::current())
            attached.clock->cancel(attached.token);
        if (attached.completed)
            continue;
        if (const auto completion = attached.animation.completion())
            completion(false);
        for (const auto &transaction : attached.transactions)
            transaction->animationEnded();
    }
}

void Layer::removeAnimation(const QString &key)
{
    auto &list = m_animations->list;
    std::vector<AttachedAnimation> removed;
    for (auto it = list.begin(); it != list.end();) {
        if (it->key == key && !key.isEmpty()) {
            removed.push_back(std::move(*it));
            it = list.erase(it);
        } else {
            ++it;
        }
    }
    detach(std::move(removed));
}

void Layer::removeAllAnimations()
{
    std::vector<AttachedAnimation> removed = std::move(m_animations->list);
    m_animations->list.clear();
    detach(std::move(removed));
}

std::optional<Animation> Layer::animation(const QString &key) const
{
    for (const AttachedAnimation &attached : m_animations->list)
        if (attached.key == key && !key.isEmpty())
            return attached.animation;
    return std::nullopt;
}

bool Layer::paceAnimation(const QString &key, double frameInterval)
{
    for (AttachedAnimation &attached : m_animations->list) {
        if (attached.key == key && !key.isEmpty()) {
            attached.animation.setPreferredFrameInterval(frameInterval);
            return true;
        }
    }
    return false;
}

QStringList Layer::animationKeys() const
{
    QStringList keys;
    for (const AttachedAnimation &attached : m_animations->list)
        if (!attached.key.isEmpty())
            keys.append(attached.key);
    return keys;
}

bool Layer::hasAnimationsInFlight(double time) const
{
    if (ownAnimationsInFlight(time))
        return true;
    if (m_mask && m_mask->hasAnimationsInFlight(time))
        return true;
    return std::any_of(m_sublayers.begin(), m_sublayers.end(),
        [time](const std::shared_ptr<Layer> &sublayer) { return sublayer->hasAnimationsInFlight(time); });
}

bool Layer::ownAnimationsInFlight(double time) const
{
    return std::any_of(m_animations->list.begin(), m_animations->list.end(),
        [this, time](const AttachedAnimation &a) { return !a.completed && time < a.end && !isInert(a); });
}

namespace {

bool isFadeKey(const Animation &animation)
{
    if (animation.kind() == Animation::Kind::group) {
        const QList<Animation> children = animation.animations();
        return !children.isEmpty() && std::all_of(children.begin(), children.end(), isFadeKey);
    }
    static const QStringList keys { QStringLiteral("opacity"), QStringLiteral("backgroundColor"),
        QStringLiteral("borderColor"), QStringLiteral("shadowColor"), QStringLiteral("shadowOpacity"),
        QStringLiteral("foregroundColor"), QStringLiteral("fillColor"), QStringLiteral("strokeColor"),
        QStringLiteral("colors") };
    return keys.contains(animation.keyPath());
}

// Whether the animation changes only how strongly or in which colours the drawing shows, nothing's place
// or shape.
bool onlyFades(const AttachedAnimation &attached)
{
    return attached.fadeFrom || isFadeKey(attached.animation);
}

} // namespace

double Layer::shareOfWay(const AttachedAnimation &attached, double time)
{
    // All the way at its end, whatever it shows after.
    const Animation &animation = attached.animation;
    return time >= attached.end
        ? 1.0
        : animation.localTime(time - attached.begin).value_or(0) / animation.effectiveDuration();
}

std::optional<qreal> Layer::moveLength(const AttachedAnimation &attached) const
{
    const Animation &animation = attached.animation;
    // A line from a known start: the eased share of the time is the share of the way.
    if (attached.fadeFrom || animation.kind() != Animation::Kind::basic || animation.byValue().isValid()
        || animation.autoreverses() || animation.repeatCount() != 0 || !animation.fromValue().isValid())
        return std::nullopt;
    const QString key = animation.keyPath();
    const QVariant from = animation.fromValue();
    const QVariant to = animation.toValue().isValid() ? animation.toValue() : valueForKeyPath(key);
    if (key == QLatin1String("position")) {
        const QPointF way = to.toPointF() - from.toPointF();
        return std::hypot(way.x(), way.y());
    }
    if (key == QLatin1String("position.x") || key == QLatin1String("position.y"))
        return std::abs(to.toDouble() - from.toDouble());
    // The rest is measured in the layer's own space, which its transform scales into the superlayer's.
    const qreal scale = std::sqrt(std::abs(m_transform.toQTransform().determinant()));
    if (!(scale > 0))
        return std::nullopt;
    if (key == QLatin1String("bounds")) {
        // Its origin shifts what it draws, its size where it lies about its anchor point and how it fills
        // it: no point moves further than both together.
        const QRectF a = from.toRectF();
        const QRectF b = to.toRectF();
        return scale
            * (std::hypot(b.x() - a.x(), b.y() - a.y())
                + std::hypot(b.width() - a.width(), b.height() - a.height()));
    }
    if (key == QLatin1String("strokeEnd") || key == QLatin1String("strokeStart")) {
        // Along the path.
        if (const auto *shape = dynamic_cast<const ShapeLayer *>(this))
            return scale * std::abs(to.toDouble() - from.toDouble()) * shape->pathLength();
    }
    if (key == QLatin1String("path") && AnimationValue::canInterpolate(from, to)) {
        // Each point of the path goes straight to its place, and a curve never goes further than the
        // points that shape it.
        const QPainterPath a = from.value<QPainterPath>();
        const QPainterPath b = to.value<QPainterPath>();
        qreal furthest = 0;
        for (int i = 0; i < a.elementCount(); ++i) {
            const QPainterPath::Element ea = a.elementAt(i), eb = b.elementAt(i);
            furthest = std::max(furthest, std::hypot(eb.x - ea.x, eb.y - ea.y));
        }
        return scale * furthest;
    }
    return std::nullopt;
}

std::optional<qreal> Layer::movedBetween(const AttachedAnimation &attached, double since, double time) const
{
    const std::optional<qreal> length = moveLength(attached);
    if (!length)
        return std::nullopt;
    // Every value on a move's line lies the eased share of the way from its start.
    return *length * std::abs(shareOfWay(attached, time) - shareOfWay(attached, since));
}

double Layer::ownAnimationsFrameInterval(double time, double fadeFrameInterval, qreal pixelsPerPoint) const
{
    // The time from `time` until `attached` has gone `share` of its way further, or to its end.
    const auto timeToGo = [time](const AttachedAnimation &attached, double share) {
        const auto shareAt = [&](double t) { return shareOfWay(attached, t); };
        const double now = shareAt(time);
        double before = time;
        double after = attached.end;
        if (std::abs(shareAt(after) - now) < share)
            return after - time;
        // The timing functions a line is paced by go one way: the first time it is that far lies between.
        for (int i = 0; i < 16; ++i) {
            const double middle = (before + after) / 2;
            (std::abs(shareAt(middle) - now) >= share ? after : before) = middle;
        }
        return after - time;
    };
    double interval = std::numeric_limits<double>::infinity();
    for (const AttachedAnimation &a : m_animations->list) {
        if (a.completed || time >= a.end || isInert(a))
            continue;
        double allowed = a.animation.preferredFrameInterval();
        if (fadeFrameInterval > 0 && onlyFades(a)) {
            allowed = std::max(allowed, fadeFrameInterval);
        } else if (pixelsPerPoint > 0) {
            // A move shows at whole pixels: a slow one (a ring's end creeping on, a label shifting by a pixel
            // or two) needs a frame only once it has gone one further.
            if (const std::optional<qreal> length = moveLength(a)) {
                const qreal pixels = *length * pixelsPerPoint;
                allowed = std::max(allowed, pixels > 0 ? timeToGo(a, 1 / pixels) : a.end - time);
            }
        }
        // A paced step that would leave less than half a step to the end goes to the end: the frame that
        // draws the final value also draws what that step would have, one frame fewer.
        if (allowed > 0 && a.end - time < 1.5 * allowed)
            allowed = a.end - time;
        interval = std::min(interval, allowed);
    }
    return interval;
}

bool colorsWithinHalfALevel(const QColor &a, const QColor &b)
{
    const auto channels = [](const QColor &c) {
        const QRgba64 v = c.isValid() ? c.rgba64() : QRgba64::fromRgba64(0, 0, 0, 0);
        return std::array<int, 4> { v.red(), v.green(), v.blue(), v.alpha() };
    };
    const std::array<int, 4> x = channels(a);
    const std::array<int, 4> y = channels(b);
    // A level of 8 bits is 257 of 16.
    for (size_t i = 0; i < x.size(); ++i) {
        if (2 * std::abs(x[i] - y[i]) >= 257)
            return false;
    }
    return true;
}

bool Layer::drawsAlikeAfter(const QString &key, const Layer &drawn) const
{
    if (key == QLatin1String("backgroundColor"))
        return colorsWithinHalfALevel(m_backgroundColor, drawn.m_backgroundColor);
    if (key == QLatin1String("borderColor"))
        return colorsWithinHalfALevel(m_borderColor, drawn.m_borderColor);
    return false;
}

bool Layer::changesDrawingInPart(const Animation &animation) const
{
    if (animation.kind() != Animation::Kind::group)
        return changesDrawingInPart(animation.keyPath());
    const QList<Animation> children = animation.animations();
    return std::all_of(children.begin(), children.end(),
        [this](const Animation &child) { return changesDrawingInPart(child); });
}

bool Layer::changesDrawingInPart(const AttachedAnimation &attached) const
{
    // A cross-fade changes the part where the drawing it fades from differs from the layer's (a fade
    // from another fade shows both of those: the whole drawing).
    if (attached.fadeFrom)
        return !attached.fadeFrom->m_tracking->fadeFrom
            && drawingChange(*attached.fadeFrom, false).has_value();
    return changesDrawingInPart(attached.animation);
}

bool Layer::onlyPartialAnimationsInFlight(double time) const
{
    return std::all_of(m_animations->list.begin(), m_animations->list.end(), [&](const AttachedAnimation &a) {
        return a.completed || time >= a.end || isInert(a) || changesDrawingInPart(a);
    });
}

// --- Presentation ---

std::unique_ptr<Layer> Layer::presentationAt(double time) const
{
    std::unique_ptr<Layer> copy = makeCopy();
    for (const AttachedAnimation &attached : m_animations->list) {
        if (isInert(attached))
            continue;
        if (!attached.fadeFrom) {
            attached.animation.apply(*copy, time - attached.begin);
            continue;
        }
        if (const auto local = attached.animation.localTime(time - attached.begin)) {
            copy->m_tracking->fadeFrom = attached.fadeFrom;
            copy->m_tracking->fadeProgress
                = std::clamp(*local / attached.animation.effectiveDuration(), 0.0, 1.0);
        }
    }
    return copy;
}

const Layer &Layer::valuesAt(double time) const
{
    Tracking &tracking = *m_tracking;
    if (m_animations->list.empty()) {
        tracking.presentation.reset();
        return *this;
    }
    if (!tracking.presentation || tracking.presentationTime != time
        || tracking.presentationGeneration != tracking.generation) {
        tracking.presentation = presentationAt(time);
        tracking.presentationTime = time;
        tracking.presentationGeneration = tracking.generation;
    }
    return *tracking.presentation;
}

std::shared_ptr<const Layer> Layer::presentation() const
{
    return presentationAt(now());
}

} // namespace kit
