/*
 * Turns the events of an enclosing scroll area into two outputs: calls of m_onScroll for movement,
 * and a session count with a build pause in the scheduler for live scrolls. attach() finds the
 * area and hooks its bars, viewport and any existing QScroller; detach() undoes those hooks. Event
 * filters on the ancestors run attach() again after a move. Scroll-bar drags, wheel phases and
 * QScroller states all meet in willStartLiveScroll() and didEndLiveScroll(), where
 * m_isLiveScrolling keeps the starts and ends paired.
 */
#include "mainwindow/gallery_scroll_activity_observer.h"

#include "facehost/preview_build_scheduler.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QScrollBar>
#include <QScroller>
#include <QWheelEvent>

#include <algorithm>

GalleryScrollActivityObserver::GalleryScrollActivityObserver(
    std::function<void()> onScroll, QWidget *parent, PreviewBuildScheduler *scheduler)
    : QWidget(parent)
    , m_onScroll(std::move(onScroll))
    , m_scheduler(scheduler)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(0, 0);
    hide();
    // The parent passed to the constructor is already set and sends no later ParentChange, so the
    // first search is made here.
    attach();
}

GalleryScrollActivityObserver::~GalleryScrollActivityObserver()
{
    // Done first, so a live scroll still running is taken off the scheduler's count.
    detach();
    for (const QPointer<QWidget> &ancestor : std::as_const(m_watchedAncestors)) {
        if (ancestor)
            ancestor->removeEventFilter(this);
    }
}

PreviewBuildScheduler &GalleryScrollActivityObserver::scheduler() const
{
    return m_scheduler ? *m_scheduler : PreviewBuildScheduler::shared();
}

void GalleryScrollActivityObserver::attach()
{
    // Runs even if the search below finds the same area or none, because the chain of ancestors
    // may have changed all the same.
    watchAncestors();
    QAbstractScrollArea *area = nullptr;
    for (QWidget *widget = this; widget && !area; widget = widget->parentWidget())
        area = qobject_cast<QAbstractScrollArea *>(widget);
    // Returning for the same area keeps its connections, and a live scroll in progress is not
    // ended by a mere move inside it.
    if (!area || area == m_observed)
        return;
    detach();
    m_observed = area;
    m_observedViewport = area->viewport();
    const auto movement = [this] {
        if (m_onScroll)
            m_onScroll();
    };
    for (QScrollBar *bar : { area->horizontalScrollBar(), area->verticalScrollBar() }) {
        m_connections.append(connect(bar, &QScrollBar::valueChanged, this, movement));
        m_connections.append(connect(
            bar, &QScrollBar::sliderPressed, this, &GalleryScrollActivityObserver::willStartLiveScroll));
        m_connections.append(connect(
            bar, &QScrollBar::sliderReleased, this, &GalleryScrollActivityObserver::didEndLiveScroll));
    }
    if (m_observedViewport)
        m_observedViewport->installEventFilter(this);
    // Kinetic scrolling exists only where the application grabbed a gesture for it.
    for (QObject *target : { static_cast<QObject *>(area), static_cast<QObject *>(area->viewport()) }) {
        // Checked first because QScroller::scroller() would create a scroller for a target that
        // has none.
        if (!target || !QScroller::hasScroller(target))
            continue;
        m_connections.append(connect(
            QScroller::scroller(target), &QScroller::stateChanged, this, [this](QScroller::State state) {
                // Going from Dragging to Scrolling calls the start twice, and the second call is
                // ignored. Pressed is left out, since nothing moves yet.
                if (state == QScroller::Dragging || state == QScroller::Scrolling)
                    willStartLiveScroll();
                else if (state == QScroller::Inactive)
                    didEndLiveScroll();
            }));
    }
}

void GalleryScrollActivityObserver::detach()
{
    for (const QMetaObject::Connection &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    if (m_observedViewport)
        m_observedViewport->removeEventFilter(this);
    m_observedViewport = nullptr;
    // With the hooks gone, no release or end phase would arrive any more, and the scheduler's
    // count would stay one too high.
    if (m_isLiveScrolling)
        didEndLiveScroll();
    m_observed = nullptr;
}

void GalleryScrollActivityObserver::watchAncestors()
{
    // The old filters go first: a former ancestor could otherwise still trigger a search. The
    // QPointers are null for ancestors already destroyed.
    for (const QPointer<QWidget> &ancestor : std::as_const(m_watchedAncestors)) {
        if (ancestor)
            ancestor->removeEventFilter(this);
    }
    m_watchedAncestors.clear();
    for (QWidget *ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        ancestor->installEventFilter(this);
        m_watchedAncestors.append(ancestor);
    }
}

bool GalleryScrollActivityObserver::event(QEvent *event)
{
    // ParentChange is sent after the move, so attach() already walks the new parents.
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::ParentChange)
        attach();
    return handled;
}

bool GalleryScrollActivityObserver::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_observedViewport) {
        if (event->type() == QEvent::Resize) {
            if (m_onScroll)
                m_onScroll();
        } else if (event->type() == QEvent::Wheel) {
            switch (static_cast<QWheelEvent *>(event)->phase()) {
            case Qt::ScrollBegin:
            // Momentum also counts as a start, which covers a gesture already marked as ended or
            // whose begin was not seen; during a live scroll it does nothing.
            case Qt::ScrollMomentum:
                willStartLiveScroll();
                break;
            case Qt::ScrollEnd:
                didEndLiveScroll();
                break;
            case Qt::NoScrollPhase:
            case Qt::ScrollUpdate:
                // A step the scroll bars cannot follow (at either end) is still the user scrolling.
                if (m_onScroll)
                    m_onScroll();
                break;
            }
        }
    }
    if (event->type() == QEvent::ParentChange && watched != m_observedViewport)
        attach();
    // Events are only watched here, not consumed, so the scroll area still gets them.
    return QWidget::eventFilter(watched, event);
}

void GalleryScrollActivityObserver::willStartLiveScroll()
{
    if (m_isLiveScrolling)
        return;
    m_isLiveScrolling = true;
    PreviewBuildScheduler &s = scheduler();
    // The count is shared between observers: with two scrolling it is 2, and the first to end
    // leaves 1 and sets no pause.
    s.setLiveScrollSessionCount(s.liveScrollSessionCount() + 1);
    s.noteScrollActivity(PreviewBuildScheduler::now());
}

void GalleryScrollActivityObserver::didEndLiveScroll()
{
    if (!m_isLiveScrolling)
        return;
    m_isLiveScrolling = false;
    PreviewBuildScheduler &s = scheduler();
    const int remaining = s.liveScrollSessionCount() - 1;
    // Held at 0 in case the count was reset elsewhere during the scroll.
    s.setLiveScrollSessionCount(std::max(remaining, 0));
    // Only the last session to end sets the pause, and max() never shortens a longer one: with a
    // pause until 10.5 and an end at 10.0, 10.0 + 0.22 loses and 10.5 stays.
    if (remaining < 1)
        s.setPauseBuildsUntil(std::max(
            s.pauseBuildsUntil(), PreviewBuildScheduler::now() + PreviewBuildScheduler::liveScrollEndPause));
}
