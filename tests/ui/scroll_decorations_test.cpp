// The scroll pill, the edge shadows, the track indicator and the elasticity modifiers.
#include "ui/scroll_edge_shadow_modifier.h"
#include "ui/scroll_elasticity.h"
#include "ui/scroll_track_indicator_modifier.h"
#include "ui/tovira_scroll_pill_modifier.h"

#include "kit/test_clock.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QPaintEvent>
#include <QRegion>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Each geometry gives content height, container height and scroll offset. The pill takes the
// container's share of the content: 400 * 400 / 800 = 200. It travels over the rest in step with
// the scroll: offset 200 of 400 puts it at half of the 200 left, which is 100.
TEST(ScrollPillGeometryTest, PillArithmetic)
{
    struct Case {
        const char *name;
        ScrollPillGeometry geo;
        bool shows;
        qreal height;
        qreal offset;
    };
    // The very long case would get a pill of 400 * 400 / 400000 = 0.4, so this minimum applies.
    // Its travel is then 400 - 28 = 372, and the pill still ends flush with the container.
    const qreal minimum = 28;
    const Case cases[] = {
        { "content fits", { 300, 400, 0 }, false, 400, 0 },
        { "a point of overflow is none", { 401, 400, 0 }, false, 400 * 400 / 401.0, 0 },
        { "twice the container, at the top", { 800, 400, 0 }, true, 200, 0 },
        { "twice the container, at the end", { 800, 400, 400 }, true, 200, 200 },
        { "twice the container, half-way", { 800, 400, 200 }, true, 200, 100 },
        { "very long content keeps the minimum and travels all the way", { 400000, 400, 399600 }, true, 28, 372 },
        { "overscroll past the top", { 800, 400, -60 }, true, 200, 0 },
        { "overscroll past the end", { 800, 400, 470 }, true, 200, 200 },
        { "no content", { 0, 400, 0 }, false, 400, 0 },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.geo.showsPill(), c.shows) << c.name;
        // Height and offset are checked even where no pill shows, so they must stay defined: with
        // no content the height is the full 400 and not the result of a division by zero.
        EXPECT_DOUBLE_EQ(c.geo.pillHeight(minimum), c.height) << c.name;
        EXPECT_DOUBLE_EQ(c.geo.pillOffset(minimum), c.offset) << c.name;
    }
}

// A scroll area over a column `contentHeight` tall, `viewportHeight` visible.
struct Scroller
{
    // The largest offset is contentHeight - viewportHeight, so 800 over the default 200 scrolls
    // from 0 to 600.
    explicit Scroller(int contentHeight, int viewportHeight = 200)
    {
        // A frame would take its width from the viewport, and the expected positions count on the
        // full 200 points.
        area.setFrameShape(QFrame::NoFrame);
        content = new QWidget;
        content->setFixedSize(200, contentHeight);
        // The area takes ownership of the content, so the raw pointer is good only as long as the
        // area lives.
        area.setWidget(content);
        area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area.resize(200, viewportHeight);
        area.show();
        settle();
    }

    // Handling one event can post more, such as a layout request and then a repaint, so a single
    // round would not be enough.
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    void scrollTo(int y)
    {
        // The scroll bar clamps the value to its range: with content that fits, a request for any
        // offset stays at 0.
        area.verticalScrollBar()->setValue(y);
        settle();
    }

    QScrollArea area;
    QWidget *content;
};

TEST(ToviraScrollPillModifierTest, FollowsTheScrollAreaAndHidesItsBars)
{
    Scroller s(800);
    auto *pill = new ToviraScrollPillModifier(&s.area, 4, 3, 28);
    Scroller::settle();
    EXPECT_EQ(s.area.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(s.area.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(pill->geometry(), (ScrollPillGeometry { 800, 200, 0 }));
    // Left edge: 200 wide, less the margin of 3 and the pill's width of 4, is 193. Height: 200 *
    // 200 / 800 = 50.
    EXPECT_EQ(pill->pillRect(), QRectF(200 - 3 - 4, 0, 4, 50));
    s.scrollTo(600);
    // 600 is the end of the range, so the pill has moved by all of the 200 - 50 = 150 left to it.
    EXPECT_EQ(pill->pillRect(), QRectF(193, 150, 4, 50));
    // Clicks go through to the content.
    EXPECT_TRUE(pill->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(QApplication::widgetAt(pill->mapToGlobal(QPoint(195, 170))), QApplication::widgetAt(s.content->mapToGlobal(QPoint(195, 770))));
    // Shorter content: no pill.
    s.content->setFixedHeight(150);
    Scroller::settle();
    EXPECT_TRUE(pill->pillRect().isEmpty());
}

// The regions of the paint events `widget` receives, in its coordinates.
class PaintLog : public QObject
{
public:
    // Logging starts here, so paints delivered before the filter is installed are not counted.
    explicit PaintLog(QWidget *widget)
        : m_widget(widget)
    {
        widget->installEventFilter(this);
    }

    QList<QRegion> paints;

    // Paints that covered the widget's whole visible width.
    qsizetype wholeWidthPaints(int width) const
    {
        // Measures the bounding rectangle of each paint's region. The pill's strip is 4 wide and
        // does not count, but narrow pieces at both sides of one region would.
        return std::count_if(paints.begin(), paints.end(),
            [width](const QRegion &region) { return region.boundingRect().width() >= width; });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_widget && event->type() == QEvent::Paint)
            paints.append(static_cast<QPaintEvent *>(event)->region());
        // Returning false passes the event on, so the widget still paints as usual while it is
        // watched.
        return false;
    }

private:
    QWidget *m_widget;
};

TEST(ScrollAreaOverlayTest, TwoOverlaysRepaintOnlyWhatTheyDrawWhenTheContentGrows)
{
    Scroller s(800);
    // Both overlays end up as children of the area, which the order checks at the end rely on; the
    // area therefore deletes them.
    auto *shadow = new ScrollEdgeShadowModifier(&s.area, Qt::Vertical, 16, 0.2, Qt::TopEdge | Qt::BottomEdge);
    auto *pill = new ToviraScrollPillModifier(&s.area, 4, 3, 28);
    Scroller::settle();
    // Created after the first layout has settled, so only repaints caused by the growth are
    // logged.
    const PaintLog content(s.content);

    // A longer column: it repaints once, and then only the pill's old and new places. Before, the two
    // overlays raised themselves in turn over each other, and each raise repainted the whole view again.
    s.content->setFixedHeight(1000);
    // Twelve rounds of events give overlays that keep triggering each other time to show up as
    // extra paints.
    for (int i = 0; i < 4; ++i)
        Scroller::settle();
    EXPECT_EQ(content.wholeWidthPaints(200), 1);

    // A widget the area adds later still lies beneath both.
    auto *corner = new QWidget(&s.area);
    corner->setGeometry(0, 0, 40, 40);
    corner->show();
    Scroller::settle();
    // Qt keeps sibling widgets in stacking order in this list, so a higher index means drawn
    // further on top.
    const QObjectList &children = s.area.children();
    EXPECT_GT(children.indexOf(shadow), children.indexOf(corner));
    EXPECT_GT(children.indexOf(pill), children.indexOf(corner));
}

// Overflow or a remaining distance of one point or less counts as none: 201 over 200 shows
// nothing, and offset 599.5 of 600 is already the end.
TEST(ScrollEdgeShadowTest, VisibilityAlongTheContent)
{
    struct Case {
        const char *name;
        ScrollGeometry geometry;
        bool start;
        bool end;
    };
    const Case cases[] = {
        { "fits", { 150, 200, 0 }, false, false },
        { "a point of overflow", { 201, 200, 0 }, false, false },
        { "top of long content", { 800, 200, 0 }, false, true },
        { "middle", { 800, 200, 300 }, true, true },
        { "end", { 800, 200, 600 }, true, false },
        { "within a point of the end", { 800, 200, 599.5 }, true, false },
    };
    for (const Case &c : cases) {
        const EdgeVisibility v = EdgeVisibility::of(c.geometry);
        EXPECT_EQ(v.showsStart, c.start) << c.name;
        EXPECT_EQ(v.showsEnd, c.end) << c.name;
    }
}

TEST(ScrollEdgeShadowTest, ShadowsFadeWithTheScrollPosition)
{
    kit::TestClock clock;
    struct Case {
        const char *name;
        int contentHeight;
        int scrollTo;
        Qt::Edges edges;
        qreal start;
        qreal end;
    };
    const Qt::Edges topBottom = Qt::TopEdge | Qt::BottomEdge;
    const Qt::Edges all = topBottom | Qt::LeftEdge | Qt::RightEdge;
    const Case cases[] = {
        { "fitting content: none", 150, 0, all, 0, 0 },
        { "at the top: the end shadow only", 800, 0, all, 0, 1 },
        { "in the middle: both", 800, 300, topBottom, 1, 1 },
        { "at the end: the start shadow only", 800, 600, all, 1, 0 },
        { "edges across the axis add nothing", 800, 300, Qt::LeftEdge | Qt::RightEdge, 0, 0 },
    };
    for (const Case &c : cases) {
        // A new area for each case keeps one case's scroll position and fades out of the next.
        Scroller s(c.contentHeight);
        auto *shadows = new ScrollEdgeShadowModifier(&s.area, Qt::Vertical, 18, 0.22, c.edges);
        s.scrollTo(c.scrollTo);
        // Stops part way through the fade. An ease-out curve runs ahead of a linear one, so the
        // opacity must already be past half.
        clock.advance(0.075);
        if (c.start > 0) {
            EXPECT_GT(shadows->startOpacity(), 0.5) << c.name << ": fading in, past half-way (ease-out)";
        }
        // A full duration on top of the time already passed ends the fade, which is why the
        // opacities can be compared exactly.
        clock.advance(ScrollEdgeShadowModifier::fadeDuration);
        EXPECT_EQ(shadows->startOpacity(), c.start) << c.name;
        EXPECT_EQ(shadows->endOpacity(), c.end) << c.name;
    }
}

// The track is the container less the padding of 4 at both ends: 400 - 8 = 392. Half of it gives a
// thumb of 196, and at the end of the scroll the offset is 4 + (392 - 196) = 200. For very long
// content the share is about 1.6, so the thumb is held at 20 and travels 392 - 20 = 372. A
// container of 6 leaves a negative track, yet the result stays at 20 and 4.
TEST(ScrollTrackIndicatorTest, ThumbArithmetic)
{
    struct Case {
        const char *name;
        ScrollTrackState state;
        qreal height;
        qreal offset;
    };
    const Case cases[] = {
        { "twice the container, top", { 800, 400, 0 }, 196, 4 },
        { "twice the container, end", { 800, 400, 400 }, 196, 4 + 196 },
        { "very long content keeps 20 points", { 100000, 400, 99600 }, 20, 4 + 372 },
        { "overscroll clamped", { 800, 400, 900 }, 196, 200 },
        { "a tiny container has no track", { 800, 6, 0 }, 20, 4 },
    };
    for (const Case &c : cases) {
        const auto thumb = ScrollTrackIndicatorModifier::thumb(c.state, 4);
        EXPECT_DOUBLE_EQ(thumb.height, c.height) << c.name;
        EXPECT_DOUBLE_EQ(thumb.offset, c.offset) << c.name;
    }
    // A point of overflow hides the thumb even while it is active. Otherwise the flag chooses
    // between the idle opacity, third, and the active one, fourth.
    EXPECT_EQ(ScrollTrackIndicatorModifier::opacity({ 401, 400, 0 }, true, 0, 0.38), 0);
    EXPECT_EQ(ScrollTrackIndicatorModifier::opacity({ 800, 400, 0 }, true, 0, 0.38), 0.38);
    EXPECT_EQ(ScrollTrackIndicatorModifier::opacity({ 800, 400, 0 }, false, 0.1, 0.38), 0.1);
}

TEST(ScrollTrackIndicatorTest, StepsKeepTheThumbLitUntilTheLastOneIsOld)
{
    kit::TestClock clock;
    Scroller s(2000);
    auto *track = new ScrollTrackIndicatorModifier(&s.area, 3, 3, 4, 0, 0.38);
    Scroller::settle();
    // Lets whatever the set-up started run out, so the checks begin from an idle indicator.
    clock.advance(1);
    EXPECT_FALSE(track->isScrolling());
    EXPECT_EQ(track->thumbOpacity(), 0);

    // Steady scrolling: a step every 0.5 s for 3 s; each replaces the pending hide job.
    for (int i = 1; i <= 6; ++i) {
        s.scrollTo(i * 100);
        // Shorter than the 0.8 s hide delay, so the thumb stays lit only if each step starts the
        // delay afresh.
        clock.advance(0.5);
        EXPECT_TRUE(track->isScrolling()) << i;
        EXPECT_DOUBLE_EQ(track->thumbOpacity(), 0.38) << i;
    }
    // 0.8 s after the last step the job fires and the thumb fades out over 0.3 s.
    clock.advance(0.31);
    EXPECT_FALSE(track->isScrolling());
    EXPECT_GT(track->thumbOpacity(), 0);
    // Brings the time to 1.11 s, just past the end of the fade at 0.8 + 0.3.
    clock.advance(0.3);
    EXPECT_EQ(track->thumbOpacity(), 0);
    clock.advance(0.1);
    EXPECT_EQ(clock.pendingCount(), 0) << "nothing left to wake the process";

    // Half a point or less is jitter, not a scroll; a resize that keeps the offset neither.
    track->scrollStep({ 2000, 200, 600.4 });
    EXPECT_FALSE(track->isScrolling());
    // Hovering holds the active opacity without scrolling.
    track->setHovered(true);
    clock.advance(0.25);
    EXPECT_DOUBLE_EQ(track->thumbOpacity(), 0.38);
    track->setHovered(false);
    clock.advance(0.25);
    EXPECT_EQ(track->thumbOpacity(), 0);
}

TEST(ScrollElasticityTest, SetsTheVerticalOvershootOfTheEnclosingScrollArea)
{
    using Policy = QScrollerProperties::OvershootPolicy;
    struct Case {
        const char *name;
        bool bounce;
        Policy expected;
    };
    const Case cases[] = {
        { "always bounce", true, QScrollerProperties::OvershootAlwaysOn },
        { "disabled", false, QScrollerProperties::OvershootAlwaysOff },
    };
    for (const Case &c : cases) {
        // Content of 100 in a viewport of 200 cannot scroll, which is where bouncing regardless of
        // overflow matters.
        Scroller s(100);
        // The modifier is given a widget inside the content, not the area, so it has to find the
        // area by climbing the parents.
        auto *inner = new QWidget(s.content);
        if (c.bounce)
            new AlwaysBounceModifier(inner);
        else
            new ScrollElasticityDisabledModifier(inner);
        // The area is already visible, and a child added to a visible parent stays hidden until
        // shown itself.
        inner->show();
        Scroller::settle();
        // Asking for the viewport's scroller creates one with default properties if there is none,
        // so a modifier that did nothing would fail on the vertical policy.
        const QScrollerProperties properties = QScroller::scroller(s.area.viewport())->scrollerProperties();
        EXPECT_EQ(properties.scrollMetric(QScrollerProperties::VerticalOvershootPolicy).value<Policy>(), c.expected)
            << c.name;
        // The horizontal policy must keep its default, as the modifiers are for the vertical axis
        // only.
        EXPECT_EQ(properties.scrollMetric(QScrollerProperties::HorizontalOvershootPolicy).value<Policy>(),
            QScrollerProperties::OvershootWhenScrollable)
            << c.name;
    }
    // Outside any scroll area: nothing happens.
    QWidget loose;
    auto *modifier = new ScrollElasticityDisabledModifier(&loose);
    loose.show();
    // A null result is the normal answer for a widget without a scroll area above it, so callers
    // have to allow for it.
    EXPECT_EQ(ScrollElasticityConfigurator::enclosingScrollArea(modifier), nullptr);
}

} // namespace
