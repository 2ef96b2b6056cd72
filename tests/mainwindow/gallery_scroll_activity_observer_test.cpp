// The scroll observer on an offscreen QScrollArea: movements call onScroll, live scrolls are counted and
// pause builds after their end, an end without a start changes nothing, and the observer follows its
// content into a scroll area.
#include "facehost/preview_build_scheduler.h"
#include "mainwindow/gallery_scroll_activity_observer.h"

#include "kit/test_clock.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QWheelEvent>

#include <functional>
#include <memory>

namespace {

// A 200 × 200 scroll area over 800 × 2000 content that holds the observer.
struct Gallery
{
    // The content already holds the observer when setWidget() takes it, so the observer has to
    // notice the move into the area by itself. The area owns the content from then on.
    Gallery()
    {
        area.resize(200, 200);
        auto *content = new QWidget;
        content->resize(800, 2000);
        observer = new GalleryScrollActivityObserver([this] { ++movements; }, content, &scheduler);
        area.setWidget(content);
        area.show();
        // Showing and laying out the area may already have reported movements; the tests count
        // from here.
        movements = 0;
    }

    // Sends one wheel event straight to the viewport, before returning, so a test can check the
    // effect on the next line. The angle delta of -10 is a twelfth of the usual 120 for a wheel
    // notch; the phase alone decides whether the event begins, ends or stands outside a gesture.
    void wheel(Qt::ScrollPhase phase)
    {
        const QPointF at(50, 50);
        QWheelEvent event(at, area.viewport()->mapToGlobal(at), QPoint(0, -10), QPoint(0, -10), Qt::NoButton,
            Qt::NoModifier, phase, false);
        QApplication::sendEvent(area.viewport(), &event);
    }

    // Members are destroyed in reverse order: the area goes first, with its content, while the
    // scheduler and the clock still exist. An observer that ends its live scroll on destruction
    // needs that scheduler, so keep this order.
    kit::TestClock clock;
    PreviewBuildScheduler scheduler { [] { return false; } };
    QScrollArea area;
    GalleryScrollActivityObserver *observer = nullptr;
    int movements = 0;
};

TEST(GalleryScrollActivityObserverTest, FindsTheScrollAreaItsContentMovesInto)
{
    // The observer is a widget only to sit inside the content: hidden and of zero size, it takes
    // no room among the cards.
    Gallery gallery;
    EXPECT_EQ(gallery.observer->observedScrollArea(), &gallery.area);
    EXPECT_TRUE(gallery.observer->isHidden());
    EXPECT_EQ(gallery.observer->size(), QSize(0, 0));
}

TEST(GalleryScrollActivityObserverTest, MovementsCallOnScroll)
{
    struct Case
    {
        const char *name;
        std::function<void(Gallery &)> move;
    };
    const Case cases[] = {
        { "vertical scroll bar", [](Gallery &g) { g.area.verticalScrollBar()->setValue(120); } },
        { "horizontal scroll bar", [](Gallery &g) { g.area.horizontalScrollBar()->setValue(40); } },
        { "viewport resize", [](Gallery &g) { g.area.resize(260, 240); } },
        { "a mouse wheel step (no phase)", [](Gallery &g) { g.wheel(Qt::NoScrollPhase); } },
        { "a mouse wheel step with the content already at its end",
            [](Gallery &g) {
                // At its maximum the bar cannot go further down, so no value change can report
                // this step. The counter is cleared after the jump to the end, which leaves the
                // wheel event itself as the source of the movement.
                QScrollBar *bar = g.area.verticalScrollBar();
                bar->setValue(bar->maximum());
                g.movements = 0;
                g.wheel(Qt::NoScrollPhase);
                EXPECT_EQ(bar->value(), bar->maximum());
            } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new gallery per case keeps the movements of one case out of the next.
        Gallery gallery;
        c.move(gallery);
        // One action may be reported more than once, for example by the wheel event and by the bar
        // it moves, so only a lower bound is checked.
        EXPECT_GE(gallery.movements, 1);
        EXPECT_EQ(gallery.scheduler.liveScrollSessionCount(), 0) << "a movement is no live scroll";
    }
}

TEST(GalleryScrollActivityObserverTest, LiveScrollsAreCountedUntilTheirEnd)
{
    struct Case
    {
        const char *name;
        std::function<void(Gallery &)> start;
        std::function<void(Gallery &)> end;
    };
    const Case cases[] = {
        { "scroll-bar drag", [](Gallery &g) { g.area.verticalScrollBar()->setSliderDown(true); },
            [](Gallery &g) { g.area.verticalScrollBar()->setSliderDown(false); } },
        { "wheel gesture", [](Gallery &g) { g.wheel(Qt::ScrollBegin); },
            [](Gallery &g) { g.wheel(Qt::ScrollEnd); } },
        { "kinetic scroll",
            [](Gallery &g) { QScroller::scroller(g.area.viewport())->scrollTo(QPointF(0, 400), 200); },
            [](Gallery &g) { QScroller::scroller(g.area.viewport())->stop(); } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto gallery = std::make_unique<Gallery>();
        if (QString::fromLatin1(c.name) == QLatin1String("kinetic scroll")) {
            // The constructor has attached the observer before this gesture is grabbed, so it is
            // detached and attached again with the viewport's scroller in place.
            QScroller::grabGesture(gallery->area.viewport(), QScroller::LeftMouseButtonGesture);
            gallery->observer->detach();
            gallery->observer->attach();
        }
        PreviewBuildScheduler &scheduler = gallery->scheduler;
        c.start(*gallery);
        c.start(*gallery); // a second start of the same observer counts once
        EXPECT_TRUE(gallery->observer->isLiveScrolling());
        EXPECT_EQ(scheduler.liveScrollSessionCount(), 1);
        EXPECT_DOUBLE_EQ(scheduler.pauseBuildsUntil(), PreviewBuildScheduler::now() + 0.32)
            << "the start is a movement too";
        // Five seconds take the clock well past the pause of the start. If that began at t, it
        // ended at t + 0.32, so the t + 5.22 expected below can come only from the end of the
        // scroll.
        gallery->clock.advance(5);
        c.end(*gallery);
        EXPECT_FALSE(gallery->observer->isLiveScrolling());
        EXPECT_EQ(scheduler.liveScrollSessionCount(), 0);
        EXPECT_DOUBLE_EQ(scheduler.pauseBuildsUntil(), PreviewBuildScheduler::now() + 0.22);
        if (QString::fromLatin1(c.name) == QLatin1String("kinetic scroll"))
            QScroller::ungrabGesture(gallery->area.viewport());
    }
}

TEST(GalleryScrollActivityObserverTest, AnEndWithoutAStartChangesNothing)
{
    // Neither end has a start before it. If one were handled as real, the pause would be now() +
    // 0.22, as after a counted scroll, and the session count would no longer be 0.
    Gallery gallery;
    gallery.wheel(Qt::ScrollEnd);
    gallery.area.verticalScrollBar()->setSliderDown(false);
    EXPECT_EQ(gallery.scheduler.liveScrollSessionCount(), 0);
    EXPECT_DOUBLE_EQ(gallery.scheduler.pauseBuildsUntil(), 0);
}

TEST(GalleryScrollActivityObserverTest, TheLastOfTwoLiveScrollsPausesBuilds)
{
    Gallery first;
    // A second observed area in the same scheduler: count one each.
    QScrollArea other;
    auto *content = new QWidget;
    content->resize(400, 1000);
    auto *observer = new GalleryScrollActivityObserver({}, content, &first.scheduler);
    other.setWidget(content);
    first.area.verticalScrollBar()->setSliderDown(true);
    other.verticalScrollBar()->setSliderDown(true);
    EXPECT_EQ(first.scheduler.liveScrollSessionCount(), 2);
    first.clock.advance(1);
    // Taken a second after both drags began, so this pause is already over. Ending the first drag
    // brings the count from 2 to 1 and must leave the value alone; only the step to 0 sets a new
    // pause of 0.22 s.
    const double pause = first.scheduler.pauseBuildsUntil();
    first.area.verticalScrollBar()->setSliderDown(false);
    EXPECT_EQ(first.scheduler.liveScrollSessionCount(), 1);
    EXPECT_DOUBLE_EQ(first.scheduler.pauseBuildsUntil(), pause) << "another live scroll goes on";
    // Destroying an observer during its live scroll ends it.
    delete observer;
    EXPECT_EQ(first.scheduler.liveScrollSessionCount(), 0);
    EXPECT_DOUBLE_EQ(first.scheduler.pauseBuildsUntil(), PreviewBuildScheduler::now() + 0.22);
}

} // namespace
