#include "ui/scroll_area_overlay.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

ScrollGeometry ScrollGeometry::of(const QScrollBar *bar)
{
    if (!bar)
        return {};
    const qreal page = bar->pageStep();
    return { qreal(bar->maximum() - bar->minimum()) + page, page, qreal(bar->value() - bar->minimum()) };
}

ScrollAreaOverlay::ScrollAreaOverlay(QAbstractScrollArea *area)
    : QWidget(area)
    , m_area(area)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    area->installEventFilter(this);
    area->viewport()->installEventFilter(this);
    for (const QScrollBar *bar : { area->verticalScrollBar(), area->horizontalScrollBar() }) {
        connect(bar, &QAbstractSlider::valueChanged, this, &ScrollAreaOverlay::follow);
        connect(bar, &QAbstractSlider::rangeChanged, this, &ScrollAreaOverlay::follow);
    }
    setGeometry(area->viewport()->geometry());
    raise();
    show();
}

ScrollAreaOverlay::~ScrollAreaOverlay() = default;

ScrollGeometry ScrollAreaOverlay::verticalGeometry() const
{
    return ScrollGeometry::of(m_area->verticalScrollBar());
}

ScrollGeometry ScrollAreaOverlay::horizontalGeometry() const
{
    return ScrollGeometry::of(m_area->horizontalScrollBar());
}

bool ScrollAreaOverlay::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::LayoutRequest:
        // The area sets its scroll bars' page steps after the viewport's resize is delivered (there is no
        // signal for a page step): read them on the next turn.
        followLater();
        break;
    case QEvent::ChildAdded:
        if (watched == m_area)
            followLater(); // a widget added to the area (a corner widget, a header) may cover this one
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void ScrollAreaOverlay::followLater()
{
    if (m_followPending)
        return;
    m_followPending = true;
    QTimer::singleShot(0, this, [this] {
        m_followPending = false;
        // Kept above what the area adds later (a corner widget, viewport margins' widgets). Other overlays
        // of the area may stay above: raising repaints all the area beneath, and two overlays raising
        // themselves in turn would repaint it on every change of the scroll geometry.
        const QObjectList &siblings = m_area->children();
        const qsizetype at = siblings.indexOf(this);
        const bool covered
            = std::any_of(siblings.begin() + at + 1, siblings.end(), [](const QObject *sibling) {
                  return sibling->isWidgetType() && !qobject_cast<const ScrollAreaOverlay *>(sibling);
              });
        if (covered)
            raise();
        follow();
    });
}

void ScrollAreaOverlay::follow()
{
    const QRect viewport = m_area->viewport()->geometry();
    if (geometry() != viewport)
        setGeometry(viewport);
    scrollGeometryChanged();
}
