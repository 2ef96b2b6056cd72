#include "faces/departure/flip_digit_view.h"

#include "kit/graphics/layer.h"
#include "kit/graphics/layer_renderer.h"
#include "kit/test_clock.h"
#include "support/approved_image.h"
#include "support/face_test_support.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

using namespace FaceTestSupport;
using State = FlipDigitView::FlipState;

const QSizeF panelSize(150, 204);

DepartureDigitPalette palette()
{
    DepartureDigitPalette p;
    p.topText = QColor(240, 240, 240);
    p.bottomText = QColor(250, 250, 250);
    p.topBackground = QColor(58, 58, 62);
    p.bottomBackground = QColor(52, 52, 56);
    p.panelBackground = QColor(20, 20, 22);
    p.baseBackground = QColor(36, 36, 38);
    return p;
}

// The panel's layers as they are on screen at the clock's present, drawn at `scale`.
QImage renderOnScreen(FlipDigitView &view, qreal scale = 1)
{
    QImage image((panelSize * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    kit::LayerRenderer::render(painter, *view.outerLayer(), panelSize, kit::Layer::RenderPass::Values::presentation,
        kit::Clock::current().uptime());
    return image;
}

class FlipDigitViewTest : public testing::Test
{
protected:
    kit::TestClock clock;
    ReduceMotion reduceMotion { false };
    FlipDigitView view { 0, panelSize, palette(), false };
};

TEST_F(FlipDigitViewTest, AFreshPanelShowsItsDigitWithoutAFlip)
{
    EXPECT_EQ(view.flipState(), (State { 0, 0, false, false, false, 0 }));
    EXPECT_TRUE(findLayer(*view.layer(), QStringLiteral("departure-upper-flap"))->animationKeys().isEmpty());
    EXPECT_TRUE(findLayer(*view.layer(), QStringLiteral("departure-upper-band"))->isHidden());
}

TEST_F(FlipDigitViewTest, AFlipRunsThroughItsStates)
{
    view.setDigit(1);
    struct Step
    {
        const char *name;
        double advance;
        State state;
    };
    const Step steps[] = {
        { "first half", 0.2, { 1, 0, true, true, true, 1 } },
        { "second half", 0.4, { 1, 0, true, true, true, 1 } },
        { "shadows cleared", 0.25, { 1, 0, true, true, false, 1 } },
        { "settled", 0.1, { 1, 1, true, true, false, 1 } },
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        clock.advance(step.advance);
        EXPECT_EQ(view.flipState(), step.state);
    }
    EXPECT_FALSE(view.layer()->hasAnimationsInFlight(clock.uptime()));
}

TEST_F(FlipDigitViewTest, ASecondChangeMidFlipStartsFromTheSettledDigit)
{
    view.setDigit(1);
    clock.advance(0.3);
    view.setDigit(2);
    EXPECT_EQ(view.flipState(), (State { 2, 0, true, true, true, 2 })) << "from 0, the digit before the first flip";
    clock.advance(0.55); // the first flip's steps at 0.8 s and 0.9 s are stale
    EXPECT_EQ(view.flipState(), (State { 2, 0, true, true, true, 2 }));
    clock.advance(0.4);
    EXPECT_EQ(view.flipState(), (State { 2, 2, true, true, false, 2 }));
}

TEST_F(FlipDigitViewTest, ReduceMotionShowsTheNewDigitInTheSameFrame)
{
    reduceMotion.set(true);
    const QImage before = renderOnScreen(view);
    view.setDigit(7);
    EXPECT_EQ(view.flipState(), (State { 7, 7, true, true, false, 1 }));
    for (const char *name : { "departure-upper-flap", "departure-lower-flap", "departure-lower-band" })
        EXPECT_TRUE(findLayer(*view.layer(), QString::fromLatin1(name))->animationKeys().isEmpty()) << name;
    EXPECT_TRUE(findLayer(*view.layer(), QStringLiteral("departure-lower-band"))->isHidden());
    const QImage after = renderOnScreen(view);
    EXPECT_NE(before, after);
    FlipDigitView fresh(7, panelSize, palette(), false);
    const QImage expected = renderOnScreen(fresh);
    int largest = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            largest = std::max(largest, std::abs(qGray(after.pixel(x, y)) - qGray(expected.pixel(x, y))));
    EXPECT_LE(largest, 40) << "the settled panel looks like a fresh one";
}

TEST_F(FlipDigitViewTest, TheFlapTurnsTowardTheViewerInPerspective)
{
    // Hinge-relative corners of the upper flap in the panel's y-down space, projected as the layer
    // draws them (about its anchor, the hinge).
    const QSizeF half(150, 101.5);
    const auto project = [&](qreal degrees, QPointF point) {
        return FlipDigitView::flapTransform(degrees, half).toQTransform().map(point);
    };
    const QPointF farLeft(-75, -101.5), farRight(75, -101.5), hingeRight(75, 0);

    EXPECT_EQ(project(0, farLeft), farLeft);
    EXPECT_EQ(project(0, farRight), farRight);

    // Half way down its fall the free edge leans toward the viewer: wider than the hinge, lower than
    // a flat turn would put it.
    const QPointF leaning = project(-45, farRight);
    EXPECT_GT(leaning.x(), hingeRight.x());
    const qreal flat = 101.5 * std::cos(M_PI / 4);
    EXPECT_GT(-leaning.y(), 0);
    EXPECT_NE(-leaning.y(), flat);
    EXPECT_EQ(project(-45, hingeRight), hingeRight);
    // The eye stands max(150, 101.5) / 0.5 points in front of the hinge: m34 = −0.5 / 150.
    EXPECT_DOUBLE_EQ(FlipDigitView::flapTransform(0, half).m34(), -0.5 / 150);

    // Fallen away: seen edge on, the flap draws nothing.
    EXPECT_FALSE(FlipDigitView::flapTransform(-90, half).toQTransform().isInvertible());
}

TEST_F(FlipDigitViewTest, FramesMidFlip)
{
    view.setDigit(8);
    struct Frame
    {
        const char *name;
        double at;
    };
    const Frame frames[] = { { "flip-digit-first-half", 0.33 }, { "flip-digit-second-half", 0.47 } };
    double elapsed = 0;
    for (const Frame &frame : frames) {
        SCOPED_TRACE(frame.name);
        clock.advance(frame.at - elapsed);
        elapsed = frame.at;
        EXPECT_TRUE(matchesApprovedImage(renderOnScreen(view, 2), approvedImagePath(QString::fromLatin1(frame.name))));
    }
}

// Through a flip the halves are drawn from images of themselves: wherever the panel lies on the device,
// to the fraction of a pixel, the half behind the falling flap looks as it does at rest.
TEST_F(FlipDigitViewTest, AHalfMidFlipLooksAsItDoesAtRest)
{
    FlipDigitView atRest { 0, panelSize, palette(), false };
    const auto render = [](FlipDigitView &panel, QPointF offset) {
        QImage image((panelSize * 2).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.translate(offset);
        kit::LayerRenderer::render(painter, *panel.outerLayer(), panelSize,
            kit::Layer::RenderPass::Values::presentation, kit::Clock::current().uptime());
        return image;
    };
    view.setDigit(8);
    clock.advance(0.2);
    // In the first half the lower half still shows the old digit, untouched by the falling flap.
    const int lowerFrom = int(panelSize.height()) + 8;
    for (const QPointF offset : { QPointF(0, 0), QPointF(0.3, 0.55), QPointF(-0.45, 0.2) }) {
        SCOPED_TRACE(testing::Message() << offset.x() << ", " << offset.y());
        const QImage flipping = render(view, offset);
        const QImage resting = render(atRest, offset);
        int largest = 0;
        for (int y = lowerFrom; y < flipping.height(); ++y)
            for (int x = 0; x < flipping.width(); ++x) {
                const QRgb a = flipping.pixel(x, y), b = resting.pixel(x, y);
                largest = std::max({ largest, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                    std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b)) });
            }
        EXPECT_LE(largest, 2);
    }
}

TEST_F(FlipDigitViewTest, TransparentPanelsLeaveTheSplitLineClear)
{
    // The 1-point split line lies between 101.5 and 102.5 points: at two pixels per point the pixel row
    // 204 is wholly inside it.
    const auto splitAlpha = [](FlipDigitView &panel) { return renderOnScreen(panel, 2).pixelColor(20, 204).alpha(); };
    EXPECT_EQ(splitAlpha(view), 255) << "opaque: the panel background";
    view.setTransparent(true);
    EXPECT_LT(splitAlpha(view), 40) << "transparent: the wallpaper shows, under the panel's soft shadow";
}

} // namespace
