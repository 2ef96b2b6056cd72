#pragma once

#include <QAbstractScrollArea>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class PreviewBuildScheduler;

// A hidden, zero-sized child widget placed inside the gallery's scroll content. It finds the nearest
// enclosing QAbstractScrollArea and reports its activity:
//   movements (either scroll bar's value, a resize of the viewport, a wheel step even where the scroll
//   bars are at their end and stay) call `onScroll`;
//   live scrolls (a scroll-bar drag, a wheel gesture from its begin phase to its end phase, a QScroller
//   run) are counted in the scheduler's liveScrollSessionCount for their whole duration, at most one at
//   a time per observer, and their end pauses builds for 0.22 s more. Mice send no wheel phases: their
//   wheel steps are plain movements.
// It attaches when created and again whenever it or one of its ancestors moves to another parent, and
// stays with the scroll area it found until it is destroyed or finds a different one. Ending the
// observation (detach(), destruction) during a live scroll ends that live scroll. Main thread only.
class GalleryScrollActivityObserver : public QWidget
{
    Q_OBJECT

public:
    // `scheduler`: where live scrolls are counted; null: PreviewBuildScheduler::shared().
    explicit GalleryScrollActivityObserver(std::function<void()> onScroll, QWidget *parent = nullptr,
        PreviewBuildScheduler *scheduler = nullptr);
    ~GalleryScrollActivityObserver() override;

    // Observes the nearest enclosing scroll area; none found: an earlier observation stays.
    void attach();
    // Stops observing (ending a live scroll in progress).
    void detach();

    QAbstractScrollArea *observedScrollArea() const { return m_observed; }
    bool isLiveScrolling() const { return m_isLiveScrolling; }

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void willStartLiveScroll();
    void didEndLiveScroll();
    void watchAncestors();
    PreviewBuildScheduler &scheduler() const;

    std::function<void()> m_onScroll;
    PreviewBuildScheduler *m_scheduler;
    QPointer<QAbstractScrollArea> m_observed;
    QPointer<QWidget> m_observedViewport;
    QList<QMetaObject::Connection> m_connections;
    // The ancestors whose moves make the observer look again.
    QList<QPointer<QWidget>> m_watchedAncestors;
    bool m_isLiveScrolling = false;
};
