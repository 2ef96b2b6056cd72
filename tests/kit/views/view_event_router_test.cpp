// Event delivery to views: presses, drags and releases, passing events up, hovering, keys, and views
// that leave the tree.
#include "kit/views/view_event_router.h"

#include "kit/views/view.h"
#include "kit/views/view_host.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace kit {
namespace {

using Log = std::vector<std::string>;

class RecordingView : public View
{
public:
    RecordingView(std::string name, Log &log, const QRectF &frame, bool takesEvents = true)
        : m_name(std::move(name))
        , m_log(log)
        , m_takesEvents(takesEvents)
    {
        setFrame(frame);
        setFlipped(true);
    }

    bool mouseDown(const MouseEvent &event) override { return record("down", event); }
    bool mouseUp(const MouseEvent &event) override { return record("up", event); }
    bool mouseDragged(const MouseEvent &event) override { return record("dragged", event); }
    bool mouseMoved(const MouseEvent &event) override { return record("moved", event); }
    void mouseEntered(const MouseEvent &) override { m_log.push_back(m_name + ":entered"); }
    void mouseExited(const MouseEvent &) override { m_log.push_back(m_name + ":exited"); }
    bool scrollWheel(const ScrollEvent &) override { return record("scroll"); }
    bool keyDown(const KeyEvent &event) override { return record("key " + event.text.toStdString()); }

    // Runs before the view answers a press.
    std::function<void()> onDown;
    QPointF lastLocation;

private:
    bool record(const std::string &what, const MouseEvent &event)
    {
        lastLocation = convertPoint(event.locationInWindow, nullptr);
        if (what == "down" && onDown)
            onDown();
        return record(what);
    }
    bool record(const std::string &what)
    {
        m_log.push_back(m_name + ":" + what);
        return m_takesEvents;
    }

    std::string m_name;
    Log &m_log;
    bool m_takesEvents;
};

// The host part of a window: forgets views as they leave.
class RouterHost : public ViewHost
{
public:
    explicit RouterHost(ViewEventRouter &router)
        : m_router(router)
    {
    }
    qreal backingScaleFactor() const override { return 1; }
    void viewTreeNeedsLayout() override { }
    void viewWillLeaveTree(View &view) override { m_router.forget(view); }

private:
    ViewEventRouter &m_router;
};

// A 200 x 100 window: `root` fills it and passes everything on; `panel` covers its left half and keeps
// what it gets; `button` sits in the panel's top-left corner and passes everything on; `side` covers
// the right half and keeps what it gets. Locations are in window space (y up).
class ViewEventRouterTest : public testing::Test
{
protected:
    ViewEventRouterTest()
    {
        panel = root.addSubview(std::make_unique<RecordingView>("panel", log, QRectF(0, 0, 100, 100)));
        button = panel->addSubview(
            std::make_unique<RecordingView>("button", log, QRectF(10, 10, 30, 20), false));
        side = root.addSubview(std::make_unique<RecordingView>("side", log, QRectF(100, 0, 100, 100)));
        root.setHost(&host);
        router.setRootView(&root);
    }

    MouseEvent mouse(MouseEvent::Type type, QPointF location, Qt::MouseButtons buttons = Qt::LeftButton)
    {
        MouseEvent event;
        event.type = type;
        event.locationInWindow = location;
        event.button
            = type == MouseEvent::Type::down || type == MouseEvent::Type::up ? Qt::LeftButton : Qt::NoButton;
        event.buttons = buttons;
        return event;
    }

    // Inside the button: 20 points from the left, 80 up from the bottom.
    const QPointF onButton { 20, 80 };
    const QPointF onPanel { 50, 20 };
    const QPointF onSide { 150, 50 };

    Log log;
    ViewEventRouter router;
    RouterHost host { router };
    RecordingView root { "root", log, QRectF(0, 0, 200, 100), false };
    RecordingView *panel = nullptr;
    RecordingView *button = nullptr;
    RecordingView *side = nullptr;
};

TEST_F(ViewEventRouterTest, PressDragAndReleaseGoToThePressedViewAndPassUp)
{
    router.mouseEvent(mouse(MouseEvent::Type::down, onButton));
    EXPECT_EQ(button->lastLocation, QPointF(10, 10)) << "in the button's own (flipped) coordinates";
    router.mouseEvent(mouse(MouseEvent::Type::dragged, onSide));
    router.mouseEvent(mouse(MouseEvent::Type::up, onSide, Qt::NoButton));
    EXPECT_EQ(router.mouseTarget(), nullptr);
    router.mouseEvent(mouse(MouseEvent::Type::moved, onSide, Qt::NoButton));

    const Log expected = { "root:entered", "panel:entered", "button:entered", "button:down", "panel:down",
        "button:exited", "panel:exited", "side:entered", "button:dragged", "panel:dragged", "button:up",
        "panel:up", "side:moved" };
    EXPECT_EQ(log, expected);
}

TEST_F(ViewEventRouterTest, HoveringEntersOutermostFirstAndExitsInnermostFirst)
{
    router.mouseEvent(mouse(MouseEvent::Type::moved, onButton, Qt::NoButton));
    EXPECT_TRUE(button->isHovered());
    EXPECT_TRUE(root.isHovered());
    EXPECT_EQ(router.hoveredView(), button);
    router.mouseEvent(mouse(MouseEvent::Type::moved, onPanel, Qt::NoButton));
    router.mouseEvent(mouse(MouseEvent::Type::moved, onSide, Qt::NoButton));
    router.mouseLeftWindow(mouse(MouseEvent::Type::exited, { 300, 50 }, Qt::NoButton));

    const Log expected
        = { "root:entered", "panel:entered", "button:entered", "button:moved", "panel:moved", "button:exited",
              "panel:moved", "panel:exited", "side:entered", "side:moved", "side:exited", "root:exited" };
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(root.isHovered());
    EXPECT_EQ(router.hoveredView(), nullptr);
}

TEST_F(ViewEventRouterTest, KeysGoToTheKeyViewAndPassUp)
{
    KeyEvent key { KeyEvent::Type::down, Qt::Key_A, QStringLiteral("a"), {}, false };
    router.keyEvent(key);
    router.setKeyView(button);
    router.keyEvent(key);
    EXPECT_EQ(log, (Log { "root:key a", "button:key a", "panel:key a" }));
}

TEST_F(ViewEventRouterTest, ScrollGoesToTheViewUnderThePointer)
{
    router.scrollEvent({ onSide, { 0, 1 }, false, {} });
    router.scrollEvent({ { 500, 500 }, { 0, 1 }, false, {} });
    EXPECT_EQ(log, (Log { "side:scroll" }));
}

TEST_F(ViewEventRouterTest, ViewsThatLeaveAreNotReachedAgain)
{
    // The button removes its panel while a press is on its way up: the panel is skipped.
    std::unique_ptr<View> removed;
    button->onDown = [&] { removed = panel->removeFromSuperview(); };
    router.mouseEvent(mouse(MouseEvent::Type::moved, onButton, Qt::NoButton));
    router.setKeyView(button);
    router.mouseEvent(mouse(MouseEvent::Type::down, onButton));
    EXPECT_EQ(log.back(), "root:down");
    EXPECT_EQ(std::count(log.begin(), log.end(), "panel:down"), 0);

    // Gone for good: no target, no hover, keys back to the root.
    removed.reset();
    log.clear();
    router.mouseEvent(mouse(MouseEvent::Type::dragged, onButton));
    router.mouseEvent(mouse(MouseEvent::Type::up, onButton, Qt::NoButton));
    EXPECT_EQ(router.keyView(), &root);
    EXPECT_EQ(router.hoveredView(), &root);
    router.keyEvent({ KeyEvent::Type::down, Qt::Key_B, QStringLiteral("b"), {}, false });
    EXPECT_EQ(log, (Log { "root:key b" }));
}

} // namespace
} // namespace kit
