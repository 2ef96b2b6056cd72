// The layer window on the offscreen platform: content sizing, repainting only what changed, frames
// while animating, and Qt events turned into view events.
#include "kit/widgets/layer_window.h"

#include "kit/graphics/frame_clock.h"
#include "kit/graphics/layer.h"
#include "kit/graphics/timing_function.h"
#include "kit/graphics/transaction.h"
#include "kit/test_clock.h"
#include "kit/views/view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <functional>
#include <utility>

namespace kit {
namespace {

// Records what it repaints: a frame paints the window itself, an exposure or a copy through paintEvent;
// both tell of it.
class RecordingWindow : public LayerWindow
{
public:
    RecordingWindow()
    {
        QObject::connect(this, &LayerWindow::didPaint, [this](const QRegion &region) { paints.push_back(region); });
    }

    std::vector<QRegion> paints;
};

// A layer that runs `onDraw` once, the next time it is drawn: a change made while a frame paints.
class DrawHookLayer : public Layer
{
public:
    mutable std::function<void()> onDraw;

protected:
    void draw(QPainter &painter, const RenderPass &pass) const override
    {
        if (onDraw)
            std::exchange(onDraw, {})();
        Layer::draw(painter, pass);
    }
};

class RecordingView : public View
{
public:
    explicit RecordingView(const QRectF &frame = {}) { setFrame(frame); }

    void layout() override { ++layouts; }
    bool mouseDown(const MouseEvent &event) override
    {
        events.push_back(event);
        return true;
    }
    bool mouseUp(const MouseEvent &event) override
    {
        events.push_back(event);
        return true;
    }
    void mouseEntered(const MouseEvent &event) override { events.push_back(event); }
    void viewDidEndLiveResize() override { ++liveResizeEnds; }
    bool keyDown(const KeyEvent &event) override
    {
        keys.push_back(event);
        return true;
    }

    int layouts = 0;
    int liveResizeEnds = 0;
    std::vector<MouseEvent> events;
    std::vector<KeyEvent> keys;
};

class LayerWindowTest : public testing::Test
{
protected:
    LayerWindowTest()
    {
        auto content = std::make_unique<RecordingView>();
        root = content.get();
        box = root->addSubview(std::make_unique<RecordingView>(QRectF(10, 10, 20, 20)));
        box->layer()->setBackgroundColor(Qt::red);
        window.setContentView(std::move(content));
        window.resize(200, 100);
        window.show();
        settle();
        window.paints.clear();
    }

    // Runs the frames due now and lets Qt deliver the repaints they asked for.
    void settle()
    {
        clock.drain();
        QApplication::processEvents();
        QApplication::sendPostedEvents();
        QApplication::processEvents();
    }

    QRegion repainted() const
    {
        QRegion all;
        for (const QRegion &region : window.paints)
            all += region;
        return all;
    }

    TestClock clock;
    RecordingWindow window;
    RecordingView *root = nullptr;
    RecordingView *box = nullptr;
};

TEST_F(LayerWindowTest, ContentFillsTheWindowAndIsLaidOutAsItResizes)
{
    EXPECT_EQ(root->frame(), QRectF(0, 0, 200, 100));
    EXPECT_GE(root->layouts, 1);
    const int layouts = root->layouts;
    window.resize(300, 120);
    settle();
    EXPECT_EQ(root->frame(), QRectF(0, 0, 300, 120));
    EXPECT_EQ(root->layouts, layouts + 1);
    EXPECT_EQ(root->backingScaleFactor(), window.devicePixelRatioF());
}

// X11 tells of no end to a user's resize: the tree hears of it once the resize events pause for 0.2 s.
TEST_F(LayerWindowTest, LiveResizeEndsWhenResizingSettles)
{
    clock.advance(1);
    root->liveResizeEnds = box->liveResizeEnds = 0;
    window.resize(210, 100);
    QApplication::processEvents();
    clock.advance(0.1);
    window.resize(220, 100);
    QApplication::processEvents();
    clock.advance(0.15);
    EXPECT_EQ(root->liveResizeEnds, 0) << "still resizing";
    clock.advance(0.1);
    EXPECT_EQ(root->liveResizeEnds, 1);
    EXPECT_EQ(box->liveResizeEnds, 1) << "every view of the tree hears it";
    clock.advance(1);
    EXPECT_EQ(root->liveResizeEnds, 1);
    EXPECT_EQ(clock.pendingCount(), 0);
}

TEST_F(LayerWindowTest, RepaintsOnlyWhatChanged)
{
    Transaction::begin();
    Transaction::setDisableActions(true);
    box->layer()->setBackgroundColor(Qt::blue);
    Transaction::commit();
    settle();
    ASSERT_FALSE(window.paints.empty());
    // The box is at (10, 10) in window space, y up: rows 70 to 90 of the 100-point-high window.
    const QRegion changed = repainted();
    EXPECT_TRUE(QRect(9, 69, 22, 22).contains(changed.boundingRect()))
        << changed.boundingRect().x() << "," << changed.boundingRect().y();
    EXPECT_EQ(window.grab().toImage().pixelColor(20, 80), QColor(Qt::blue));

    // Nothing changing: no frames, no repaints, nothing scheduled.
    window.paints.clear();
    clock.advance(5);
    settle();
    EXPECT_TRUE(window.paints.empty());
    EXPECT_EQ(clock.pendingCount(), 0);
}

// A window lying over this one copies what it repainted: the signal tells of every paint, a frame's, an
// exposure's and a copy's alike.
TEST_F(LayerWindowTest, TellsWhatItPainted)
{
    Transaction::begin();
    Transaction::setDisableActions(true);
    box->layer()->setBackgroundColor(Qt::blue);
    Transaction::commit();
    settle();
    ASSERT_FALSE(window.paints.empty());
    EXPECT_TRUE(repainted().contains(QRect(10, 70, 20, 20)));
    EXPECT_TRUE(QRect(9, 69, 22, 22).contains(repainted().boundingRect()));

    window.paints.clear();
    QImage copy(50, 50, QImage::Format_ARGB32_Premultiplied);
    window.render(&copy, QPoint(), QRegion(0, 50, 50, 50));
    ASSERT_EQ(window.paints.size(), 1u);
    EXPECT_EQ(window.paints.front(), QRegion(0, 50, 50, 50));

    window.paints.clear();
    window.update(QRect(100, 0, 10, 10));
    settle();
    EXPECT_EQ(repainted(), QRegion(100, 0, 10, 10));
}

// Only a change of the drawing counts as one: a copy or an exposure paints the same drawing again.
TEST_F(LayerWindowTest, TellsWhenItsDrawingChangedButNotWhenItOnlyPaintedAgain)
{
    std::vector<QRegion> changes;
    QObject::connect(
        &window, &LayerWindow::drawingDidChange, [&](const QRegion &region) { changes.push_back(region); });
    Transaction::begin();
    Transaction::setDisableActions(true);
    box->layer()->setBackgroundColor(Qt::blue);
    Transaction::commit();
    settle();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_TRUE(changes.front().contains(QPoint(20, 80)));

    changes.clear();
    QImage copy(50, 50, QImage::Format_ARGB32_Premultiplied);
    window.render(&copy, QPoint(), QRegion(0, 50, 50, 50));
    window.update();
    settle();
    EXPECT_TRUE(changes.empty());
}

// A copy for a window that shows this one beneath it, made before the frame that would paint a change:
// the copy shows the change, and the window's own picture still gets it from its next frame (it is what X
// shows once the other window goes). The copy asks for no paint of its own at once.
TEST_F(LayerWindowTest, ACopyLeavesTheChangeDueForTheWindowsOwnPicture)
{
    Transaction::begin();
    Transaction::setDisableActions(true);
    box->layer()->setBackgroundColor(Qt::blue);
    Transaction::commit();
    QImage copy(200, 100, QImage::Format_ARGB32_Premultiplied);
    copy.fill(Qt::transparent);
    {
        QPainter painter(&copy);
        window.renderCopy(&painter, QPoint(), QRegion(0, 0, 200, 100));
    }
    EXPECT_EQ(copy.pixelColor(20, 80), QColor(Qt::blue));
    window.paints.clear();
    QApplication::sendPostedEvents();
    EXPECT_TRUE(window.paints.empty()) << "nothing paints before the frame";

    clock.advance(FrameClock::defaultFrameInterval);
    QApplication::processEvents();
    QApplication::sendPostedEvents();
    QApplication::processEvents();
    EXPECT_TRUE(repainted().contains(QRect(10, 70, 20, 20)));
    QBackingStore *store = window.backingStore();
    ASSERT_NE(store, nullptr);
    const auto *image = dynamic_cast<const QImage *>(store->paintDevice());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->pixelColor(QPoint(20, 80) * image->devicePixelRatio()), QColor(Qt::blue));
}

// Drawing that changes while a frame paints (a change made by the drawing itself, say) is repainted by the
// next frame, not by a second paint at once: paints come at most once per frame.
TEST_F(LayerWindowTest, AChangeMadeWhilePaintingWaitsForTheNextFrame)
{
    RecordingView *other = root->addSubview(std::make_unique<RecordingView>(QRectF(150, 10, 20, 20)));
    other->layer()->setBackgroundColor(Qt::green);
    auto hook = std::make_shared<DrawHookLayer>();
    Transaction::begin();
    Transaction::setDisableActions(true);
    hook->setFrame(QRectF(0, 0, 5, 5));
    box->layer()->addSublayer(hook);
    Transaction::commit();
    settle();
    window.paints.clear();

    hook->onDraw = [&] {
        Transaction::begin();
        Transaction::setDisableActions(true);
        other->layer()->setBackgroundColor(Qt::yellow);
        Transaction::commit();
    };
    Transaction::begin();
    Transaction::setDisableActions(true);
    box->layer()->setBackgroundColor(Qt::blue);
    Transaction::commit();
    settle();
    ASSERT_EQ(window.paints.size(), 1u);
    EXPECT_FALSE(repainted().intersects(QRect(150, 70, 20, 20))) << "the change waits";
    EXPECT_GE(clock.pendingCount(), 1) << "for a frame";

    clock.advance(FrameClock::defaultFrameInterval);
    QApplication::processEvents();
    QApplication::sendPostedEvents();
    QApplication::processEvents();
    ASSERT_EQ(window.paints.size(), 2u);
    EXPECT_TRUE(window.paints.back().contains(QRect(150, 70, 20, 20)));
    EXPECT_EQ(window.grab().toImage().pixelColor(160, 80), QColor(Qt::yellow));
}

// A frame of a shown window paints the window's backing store at once, without a paint event; a window
// inside another one paints as widgets do.
TEST_F(LayerWindowTest, AFramePaintsTheShownWindowAtOnce)
{
    Transaction::begin();
    Transaction::setDisableActions(true);
    box->layer()->setBackgroundColor(Qt::blue);
    Transaction::commit();
    clock.drain();
    ASSERT_EQ(window.paints.size(), 1u) << "painted within the frame";
    QBackingStore *store = window.backingStore();
    ASSERT_NE(store, nullptr);
    const auto *image = dynamic_cast<const QImage *>(store->paintDevice());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->pixelColor(QPoint(20, 80) * image->devicePixelRatio()), QColor(Qt::blue));

    QWidget parent;
    parent.resize(300, 200);
    auto *inside = new RecordingWindow;
    inside->setParent(&parent);
    inside->setWindowFlags(Qt::Widget);
    inside->setGeometry(0, 0, 100, 100);
    auto content = std::make_unique<RecordingView>();
    RecordingView *shown = content.get();
    inside->setContentView(std::move(content));
    parent.show();
    settle();
    inside->paints.clear();
    Transaction::begin();
    Transaction::setDisableActions(true);
    shown->layer()->setBackgroundColor(Qt::red);
    Transaction::commit();
    clock.drain();
    EXPECT_TRUE(inside->paints.empty()) << "waits for Qt's paint event";
    settle();
    EXPECT_FALSE(inside->paints.empty());
}

TEST_F(LayerWindowTest, AnimationsRepaintEveryFrameUntilTheyEnd)
{
    View::withAnimation(0.25, TimingFunction(), [&] { box->setAlphaValue(0.2); });
    clock.drain();
    QApplication::processEvents();
    for (int i = 0; i < 30; ++i) {
        clock.advance(1.0 / 60);
        QApplication::processEvents();
    }
    EXPECT_GE(window.paints.size(), 10u);
    EXPECT_EQ(clock.pendingCount(), 0) << "no frames once the animation has ended";
}

TEST_F(LayerWindowTest, FadesInAnAllDayWindowPaintAtItsPaceAndTheirLastStepIsTheirEnd)
{
    // A window on screen all day fades at 30 frames a second: a fade of 0.2 s takes six frames, the
    // first a pace after it began and the last at its end, not a short step before it.
    window.setFadeFrameInterval(FrameClock::allDayFadeFrameInterval);
    std::vector<double> paintedAt;
    QObject::connect(
        &window, &LayerWindow::didPaint, [&](const QRegion &) { paintedAt.push_back(clock.uptime()); });
    const double began = clock.uptime();
    Transaction::begin();
    Transaction::setAnimationDuration(0.2);
    box->layer()->setBackgroundColor(Qt::blue);
    Transaction::commit();
    for (int i = 0; i < 60; ++i) {
        clock.advance(1.0 / 240);
        QApplication::processEvents();
    }
    ASSERT_FALSE(paintedAt.empty());
    EXPECT_GE(paintedAt.front() - began, FrameClock::allDayFadeFrameInterval - 1e-9);
    EXPECT_NEAR(paintedAt.back() - began, 0.2, 1e-9);
    EXPECT_EQ(paintedAt.size(), 6u);
    EXPECT_EQ(clock.pendingCount(), 0);
}

TEST_F(LayerWindowTest, MouseAndKeyEventsReachViewsInWindowSpace)
{
    // The box's top-left corner in Qt's y-down coordinates is (10, 70).
    const QPointF inBox(15, 75);
    QMouseEvent press(QEvent::MouseButtonPress, inBox, window.mapToGlobal(inBox), Qt::LeftButton,
        Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(&window, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(150, 50), window.mapToGlobal(QPointF(150, 50)),
        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &release);

    ASSERT_GE(box->events.size(), 3u);
    const MouseEvent &down = box->events[box->events.size() - 2];
    EXPECT_EQ(box->events.front().type, MouseEvent::Type::entered);
    EXPECT_EQ(down.type, MouseEvent::Type::down);
    EXPECT_EQ(down.locationInWindow, QPointF(15, 25));
    EXPECT_EQ(down.button, Qt::LeftButton);
    EXPECT_EQ(down.modifiers, Qt::ShiftModifier);
    EXPECT_EQ(box->convertPoint(down.locationInWindow, nullptr), QPointF(5, 15));
    EXPECT_EQ(box->events.back().type, MouseEvent::Type::up) << "the release goes to the pressed view";

    window.setKeyView(box);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(&window, &key);
    ASSERT_EQ(box->keys.size(), 1u);
    EXPECT_EQ(box->keys.front().key, Qt::Key_Space);
}

TEST_F(LayerWindowTest, ReplacedContentIsForgotten)
{
    window.setKeyView(box);
    auto next = std::make_unique<RecordingView>();
    RecordingView *shown = next.get();
    window.setContentView(std::move(next));
    EXPECT_EQ(window.keyView(), shown);
    EXPECT_EQ(shown->frame(), QRectF(0, 0, 200, 100));
    std::unique_ptr<View> taken = window.takeContentView();
    EXPECT_EQ(taken.get(), shown);
    EXPECT_EQ(taken->host(), nullptr);
    EXPECT_EQ(window.contentView(), nullptr);
    settle();
}

} // namespace
} // namespace kit
