/*
 * Finds the scroll area around a widget and switches the vertical overshoot of its kinetic
 * scroller. The work hangs on widget events: showing the helper, or moving it to a new parent
 * while visible, runs configure(), which looks up the area again and writes the policy. The two
 * subclasses differ only in the policy they pass.
 */
#include "ui/scroll_elasticity.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QScroller>

ScrollElasticityConfigurator::ScrollElasticityConfigurator(QScrollerProperties::OvershootPolicy vertical, QWidget *parent)
    : QWidget(parent)
    , m_vertical(vertical)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(0, 0);
    // Qt does not show a child added to an already visible parent, and without a Show event
    // configure() would not run. m_vertical is already set here, as show() can deliver that event
    // at once.
    if (parent && parent->isVisible())
        show();
}

QAbstractScrollArea *ScrollElasticityConfigurator::enclosingScrollArea(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        auto *area = qobject_cast<QAbstractScrollArea *>(w->parentWidget());
        // The viewport test passes over scroll bars and other children of an area that lie outside
        // its viewport.
        if (area && area->viewport() == w)
            return area;
    }
    return nullptr;
}

bool ScrollElasticityConfigurator::event(QEvent *event)
{
    if (event->type() == QEvent::Show || (event->type() == QEvent::ParentChange && isVisible()))
        configure();
    return QWidget::event(event);
}

void ScrollElasticityConfigurator::configure()
{
    QAbstractScrollArea *area = enclosingScrollArea(this);
    if (!area)
        return;
    QScroller *scroller = QScroller::scroller(area->viewport());
    QScrollerProperties properties = scroller->scrollerProperties();
    properties.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy, QVariant::fromValue(m_vertical));
    scroller->setScrollerProperties(properties);
    // Bouncing needs a kinetic drag: touch drags scroll the view (mouse drags stay the content's).
    if (m_vertical == QScrollerProperties::OvershootAlwaysOn && QScroller::grabbedGesture(area->viewport()) == 0)
        QScroller::grabGesture(area->viewport(), QScroller::TouchGesture);
}

AlwaysBounceModifier::AlwaysBounceModifier(QWidget *content)
    : ScrollElasticityConfigurator(QScrollerProperties::OvershootAlwaysOn, content)
{
}

ScrollElasticityDisabledModifier::ScrollElasticityDisabledModifier(QWidget *content)
    : ScrollElasticityConfigurator(QScrollerProperties::OvershootAlwaysOff, content)
{
}
