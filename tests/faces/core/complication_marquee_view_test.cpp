// The complication marquee on a test clock (when it scrolls, where the pair stands, when it stops) and the
// now-playing progress bar's fill.
#include "faces/core/complication_marquee_view.h"
#include "faces/core/now_playing_progress_bar.h"

#include "kit/test_clock.h"

#include "scaled_view_host.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// One copy of the content: a block of the width the caller measured.
ComplicationMarqueeView::ContentBuilder block(qreal width)
{
    return [width] {
        auto view = std::make_unique<kit::View>();
        view->addLayoutModifier(kit::FrameModifier { width, 12 });
        return view;
    };
}

class ComplicationMarqueeTest : public testing::Test
{
protected:
    // A marquee on screen (in a hosted tree), laid out.
    ComplicationMarqueeView &shown(qreal textWidth, qreal containerWidth)
    {
        root.setHost(&host);
        auto *view = root.addSubview(std::make_unique<ComplicationMarqueeView>(
            30, textWidth, containerWidth, QStringLiteral("Artist · Title"), block(textWidth)));
        view->setFrame(QRectF(QPointF(), view->sizeThatFits(kit::ProposedSize::ideal())));
        root.layoutSubtreeIfNeeded();
        return *view;
    }

    ~ComplicationMarqueeTest() override
    {
        root.removeAllSubviews();
        root.setHost(nullptr);
    }

    kit::TestClock clock;
    ScaledViewHost host;
    kit::View root;
};

TEST_F(ComplicationMarqueeTest, ContentThatFitsIsStaticAndSchedulesNothing)
{
    struct Case
    {
        const char *name;
        qreal textWidth;
        qreal containerWidth;
    };
    for (const Case &c : { Case { "within the 1-point tolerance", 150.5, 150 }, Case { "narrower", 80, 150 },
             Case { "no container width", 400, 0 } }) {
        const int pending = clock.pendingCount();
        ComplicationMarqueeView &view = shown(c.textWidth, c.containerWidth);
        EXPECT_FALSE(view.isScrolling()) << c.name;
        EXPECT_FALSE(view.isCycleRunning()) << c.name;
        EXPECT_EQ(clock.pendingCount(), pending) << c.name;
        EXPECT_EQ(view.frame().size(), QSizeF(c.textWidth, 12)) << c.name << ": its own size, not clipped";
        EXPECT_FALSE(view.layer()->masksToBounds()) << c.name;
        root.removeAllSubviews();
    }
}

TEST_F(ComplicationMarqueeTest, ScrollsInPassesWithPauses)
{
    ComplicationMarqueeView &view = shown(200, 150);
    ASSERT_TRUE(view.isScrolling());
    EXPECT_EQ(view.frame().width(), 150);
    EXPECT_TRUE(view.layer()->masksToBounds());
    const kit::View &pair = *view.subviews().front();

    // 2 s pause, then 240 points in 8 s, the jump back, 2 s pause, and again.
    struct Point
    {
        double at; // seconds since the marquee appeared
        qreal offset;
    };
    const Point points[] = {
        { 1.9, 0 },
        { 2.0 + 2.0, -60 },
        { 2.0 + 4.0, -120 },
        { 2.0 + 7.5, -225 },
        { 2.0 + 8.1, 0 },
        { 2.0 + 8.0 + 1.9, 0 },
        { 2.0 + 8.0 + 2.0 + 4.0, -120 },
    };
    double now = 0;
    for (const Point &point : points) {
        clock.advance(point.at - now);
        now = point.at;
        // A step lands every 1/24 s: the pair may lag by one step of 1.25 points.
        EXPECT_NEAR(view.scrollOffset(), point.offset, 1.3) << point.at;
        EXPECT_NEAR(pair.frame().left(), view.scrollOffset(), 1e-9) << point.at;
    }
}

TEST_F(ComplicationMarqueeTest, ANewTokenRestartsAndLeavingTheScreenStops)
{
    ComplicationMarqueeView &view = shown(200, 150);
    const int idle = clock.pendingCount() - 1;
    clock.advance(2.0 + 4.0);
    EXPECT_LT(view.scrollOffset(), -100);

    view.setValues(30, 200, 150, QStringLiteral("Another · Song"));
    EXPECT_EQ(view.scrollOffset(), 0);
    clock.advance(1.9);
    EXPECT_EQ(view.scrollOffset(), 0) << "a fresh 2-second pause";
    clock.advance(0.5);
    EXPECT_LT(view.scrollOffset(), -5);

    // Off screen: no step remains scheduled, and the pair is back at 0.
    std::unique_ptr<kit::View> removed = view.removeFromSuperview();
    auto &offscreen = static_cast<ComplicationMarqueeView &>(*removed);
    EXPECT_FALSE(offscreen.isCycleRunning());
    EXPECT_EQ(offscreen.scrollOffset(), 0);
    EXPECT_EQ(clock.pendingCount(), idle);
    clock.advance(20);
    EXPECT_EQ(offscreen.scrollOffset(), 0);

    // A width that now fits stops the cycle too.
    ComplicationMarqueeView &again = shown(200, 150);
    EXPECT_TRUE(again.isCycleRunning());
    again.setValues(30, 200, 250, QStringLiteral("Artist · Title"));
    EXPECT_FALSE(again.isScrolling());
    EXPECT_FALSE(again.isCycleRunning());
}

TEST(NowPlayingProgressBarTest, FillFollowsTheProgressWithinTheTrack)
{
    struct Case
    {
        const char *name;
        qreal progress;
        qreal fill;
    };
    const Case cases[] = {
        { "start", 0, 0 },
        { "half", 0.5, 50 },
        { "end", 1, 100 },
        { "beyond the end", 1.5, 100 },
        { "negative", -0.2, 0 },
        { "not a number", std::numeric_limits<qreal>::quiet_NaN(), 0 },
    };
    for (const Case &c : cases) {
        NowPlayingProgressBar bar(c.progress, QColor(255, 255, 255, 46), QColor(255, 255, 255, 128), 3);
        EXPECT_EQ(bar.sizeThatFits({ 100, std::nullopt }), QSizeF(100, 3)) << c.name;
        bar.setFrame(QRectF(0, 0, 100, 3));
        bar.layoutSubtreeIfNeeded();
        EXPECT_DOUBLE_EQ(bar.fillLayer()->frame().width(), c.fill) << c.name;
        EXPECT_EQ(bar.trackLayer()->frame(), QRectF(0, 0, 100, 3)) << c.name;
        EXPECT_EQ(bar.fillLayer()->cornerRadius(), 1.5) << c.name;
    }
}

} // namespace
