/*
 * Keeps a bound bool and a drawn thumb in step. Mouse input ends in write(), which sets the
 * binding and calls refresh(); refresh() reads the value back and passes it to slideTo(), which
 * moves the layer in m_motion and starts the spring. Painting takes the thumb's place from that
 * layer, not from the value. m_shown holds the value the thumb last set out for, so only a real
 * change starts a slide.
 */
#include "ui/tovira_toggle.h"

#include "kit/graphics/animation.h"
#include "kit/graphics/frame_clock.h"
#include "kit/graphics/layer.h"
#include "kit/graphics/transaction.h"
#include "kit/localization.h"
#include "kit/main_queue.h"
#include "kit/observable.h"
#include "ui/tovira_colors.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <cmath>

namespace {

class AccessibleToggle : public QAccessibleWidget
{
public:
    explicit AccessibleToggle(ToviraToggle *toggle)
        : QAccessibleWidget(toggle, QAccessible::CheckBox)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        // The cast holds because accessibleToggleFactory() builds this interface only for objects
        // that match the ToviraToggle class name.
        const auto *toggle = static_cast<const ToviraToggle *>(widget());
        switch (t) {
        case QAccessible::Name:
            return toggle->label();
        case QAccessible::Value:
            return toggle->isOn() ? kit::tr("On") : kit::tr("Off");
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = static_cast<const ToviraToggle *>(widget())->isOn();
        return s;
    }
};

// Null means "not mine", which leaves other factories and Qt's own interfaces to answer for the
// object.
QAccessibleInterface *accessibleToggleFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("ToviraToggle") && object != nullptr && object->isWidgetType()) {
        return new AccessibleToggle(static_cast<ToviraToggle *>(object));
    }
    return nullptr;
}

} // namespace

ToviraToggle::ToviraToggle(const QString &label, ToviraBinding<bool> isOn, QWidget *parent)
    : QWidget(parent)
    , m_label(label)
    , m_isOn(std::move(isOn))
    , m_motion(std::make_shared<kit::Layer>())
{
    // The initializer of a function-local static runs once, for the first toggle made, so one
    // installation serves them all.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(accessibleToggleFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);

    setFixedSize(sizeHint());
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleName(label);
    ToviraColors::repaintOnAppearanceChange(this);

    m_frames = std::make_unique<kit::FrameClock>(m_motion, [this] { update(); });
    // Set before refresh() below, so the first read normally finds nothing to slide and a new
    // switch appears at rest.
    m_shown = this->isOn();
    {
        kit::Transaction::begin();
        kit::Transaction::setDisableActions(true);
        // The stops lie at (38 - 18) / 2 - 2 = 8 points either side of the centre: 8 for on, -8
        // for off.
        m_motion->setPosition(QPointF(m_shown ? switchStyle().thumbTravel() : -switchStyle().thumbTravel(), 0));
        kit::Transaction::commit();
    }
    // Needed even though the thumb is already in place: this call registers the first observation
    // of the value.
    refresh();
}

ToviraToggle::~ToviraToggle() = default;

const ToviraSwitchStyle &ToviraToggle::switchStyle()
{
    static const ToviraSwitchStyle style { 38, 22, 18, 2 };
    return style;
}

QSize ToviraToggle::sizeHint() const
{
    return switchStyle().size().toSize();
}

bool ToviraToggle::isOn() const
{
    // A binding without a getter reads as off.
    return m_isOn.get ? m_isOn.get() : false;
}

qreal ToviraToggle::thumbOffset() const
{
    // Uses the presentation layer because slideTo() sets the layer's own position to the
    // destination at once; only the presentation tells where a running slide stands.
    return m_motion->presentation()->position().x();
}

bool ToviraToggle::isAnimating() const
{
    return m_motion->hasAnimationsInFlight(kit::Clock::current().uptime());
}

void ToviraToggle::refresh()
{
    // Reading the value under observation tracking: a change made elsewhere to observable state calls back
    // once (before the new value is stored), so the value is read again on the next turn.
    QPointer<ToviraToggle> self(this);
    // Tracking calls back once per registration, so the refresh() queued below also registers the
    // next one; without it the switch would follow a single outside change.
    const bool value = kit::withObservationTracking([this] { return isOn(); },
        [self] {
            // The toggle may be deleted before the queued call runs, hence the guarded pointer
            // instead of a plain this.
            kit::MainQueue::async([self] {
                if (self) {
                    self->refresh();
                }
            });
        });
    slideTo(value);
}

void ToviraToggle::slideTo(bool value)
{
    // Makes repeated refreshes harmless: after a click, write() refreshes at once and the
    // observation may refresh again a turn later, and the second call stops here.
    if (value == m_shown) {
        return;
    }
    m_shown = value;
    // Must be read before the position is set below. A change in mid-slide then starts from where
    // the thumb is, for example from 3 to -8, instead of jumping to a stop first.
    const qreal from = thumbOffset();
    const qreal to = value ? switchStyle().thumbTravel() : -switchStyle().thumbTravel();
    kit::Transaction::begin();
    kit::Transaction::setDisableActions(true);
    m_motion->setPosition(QPointF(to, 0));
    kit::Transaction::commit();
    kit::Animation spring = kit::Animation::spring(QStringLiteral("position.x"), springResponse, springDampingFraction);
    spring.setFromValue(from);
    spring.setToValue(to);
    m_motion->addAnimation(spring, QStringLiteral("thumb"));

    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, value ? kit::tr("On") : kit::tr("Off"));
        QAccessible::updateAccessibility(&event);
    }
    update();
}

// The thumb follows the value read back, not the one asked for: with no setter, or an owner that
// keeps its old value, it stays where it was.
void ToviraToggle::write(bool value)
{
    if (m_isOn.set) {
        m_isOn.set(value);
    }
    refresh();
}

void ToviraToggle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const ToviraSwitchStyle &style = switchStyle();
    // Maps the offset from -8..8 to 0..1: -8 gives 0, 0 gives 0.5 and 8 gives 1. A spring
    // overshoot to 8.4 gives 1.025, which is passed on unclamped.
    const qreal onFraction = (thumbOffset() / style.thumbTravel() + 1) / 2;
    style.draw(painter, QPointF(0, 0), onFraction, ToviraColors::accent(this));
}

void ToviraToggle::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_pressAt = event->position();
    m_dragging = false;
}

void ToviraToggle::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressAt) {
        return;
    }
    const QPointF moved = event->position() - *m_pressAt;
    // Distance counts in any direction: 3 across and 3 down is about 4.24, so a drag. The flag
    // stays set until release, so moving away and back is no longer a click.
    if (std::hypot(moved.x(), moved.y()) >= ToviraSwitchStyle::minimumDragDistance) {
        m_dragging = true; // the thumb does not follow: the drag decides only when it ends
    }
}

void ToviraToggle::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressAt || event->button() != Qt::LeftButton) {
        return;
    }
    const QPointF translation = event->position() - *m_pressAt;
    // The release point is measured too, since the pointer may have gone the distance without a
    // move event in between.
    const bool dragged = m_dragging
        || std::hypot(translation.x(), translation.y()) >= ToviraSwitchStyle::minimumDragDistance;
    // The press is closed before write() runs the caller's setter, so no press state is left over
    // while that code runs.
    m_pressAt.reset();
    m_dragging = false;
    if (!dragged) {
        write(!isOn());
    } else if (const auto value = ToviraSwitchStyle::valueAfterDrag(isOn(), translation)) {
        write(*value);
    }
}
