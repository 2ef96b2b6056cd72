// Window roles on a real display with an EWMH window manager (scripts/e2e-session).
#include "support/display_probe.h"

#include "kit/platform/platform_backends.h"
#include "kit/widgets/window_role_backend.h"
#include "kit/views/screens.h"
#include "kit/widgets/window_roles.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QWindow>

namespace {

using e2e::ColourWindow;
using kit::WindowOption;
using kit::WindowRole;

// Each test gives overlapping windows different colours, so the colour of one screen pixel tells
// which window is on top there.
const QColor Red(200, 30, 30);
const QColor Green(30, 160, 60);
const QColor Blue(40, 60, 200);
const QColor Yellow(230, 200, 20);

// The tests share one pattern: apply a role, set the geometry, show the window and wait, then
// compare what the X server reports (properties, stacking, pixels, clicks) with what the role
// promises. The window manager acts asynchronously, so effects of a request are polled for with a
// wait rather than read once.
class WindowRolesE2E : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // real display.
        ASSERT_TRUE(e2e::onRealDisplay()) << "needs TOVIRA_TEST_USE_DISPLAY=1";
        // Some tests end on another workspace and do not switch back, so each one first returns to
        // workspace 0 and waits until the switch has happened.
        e2e::setDesktop(0);
        ASSERT_TRUE(e2e::waitUntil([] { return e2e::currentDesktop() == 0; }));
    }

    // Shows `window` and waits until the window manager manages it and it is on screen.
    static bool showAndWait(QWidget &window)
    {
        window.show();
        const WId id = window.winId();
        // All three conditions are needed: Qt has seen the expose, the window manager lists the
        // window, and the X server reports it viewable. Any one of them may come true before the
        // others.
        return e2e::waitUntil([&window, id] {
            return window.windowHandle()->isExposed() && e2e::stacking().contains(id) && e2e::isViewable(id);
        });
    }

    // Asks the X server through xwininfo instead of Qt, so the result does not depend on what Qt
    // believes the geometry to be.
    static QRect geometryOf(WId window)
    {
        const std::optional<QString> info =
            e2e::run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)});
        // Takes the text after the label up to the end of its line: "Width: 600" gives 600. A
        // missing label gives -1, and so does every field when the command gave no output, so a
        // comparison with the expected rectangle fails.
        auto field = [&](const char *name) {
            const QString text = info.value_or(QString());
            const qsizetype at = text.indexOf(QString::fromLatin1(name));
            return at < 0 ? -1 : text.mid(at + qsizetype(strlen(name))).section(QLatin1Char('\n'), 0, 0).trimmed().toInt();
        };
        return QRect(field("Absolute upper-left X:"), field("Absolute upper-left Y:"), field("Width:"),
                     field("Height:"));
    }

    // A fixture member, so it outlives the windows, which are locals of the test bodies.
    kit::WindowRoles m_roles{kit::PlatformBackends::windowRoles()};
};

TEST_F(WindowRolesE2E, DesktopWindowPerScreenIsBelowStickyAndUnlisted)
{
    // Must come before `screens`, which is expected to find both monitors.
    e2e::TwoMonitors monitors;
    ASSERT_TRUE(monitors.isReady());
    kit::Screens screens(kit::PlatformBackends::screens());
    ASSERT_EQ(screens.screens().size(), 2);

    std::vector<std::unique_ptr<ColourWindow>> desktops;
    const QColor colours[] = {Red, Green};
    for (const kit::ScreenInfo &screen : screens.screens()) {
        // The number of windows made so far picks the colour: red for the first screen, green for
        // the second. The check for exactly two screens keeps the index in range.
        auto window = std::make_unique<ColourWindow>(colours[desktops.size()]);
        m_roles.apply(window.get(), WindowRole::Desktop, WindowOption::Transparent | WindowOption::ClickThrough);
        kit::WindowRoles::placeOnScreen(window.get(), screen);
        ASSERT_TRUE(showAndWait(*window));
        desktops.push_back(std::move(window));
    }

    for (size_t i = 0; i < desktops.size(); ++i) {
        SCOPED_TRACE(i);
        const WId id = desktops[i]->winId();
        EXPECT_EQ(e2e::property(id, "_NET_WM_WINDOW_TYPE").value(0), QStringLiteral("_NET_WM_WINDOW_TYPE_DESKTOP"));
        // In EWMH this value means the window is on all workspaces.
        EXPECT_EQ(e2e::cardinal(id, "_NET_WM_DESKTOP"), 0xFFFFFFFFu);
        EXPECT_TRUE(e2e::hasAtom(id, "_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR"));
        EXPECT_TRUE(e2e::hasAtom(id, "_NET_WM_STATE", "_NET_WM_STATE_SKIP_PAGER"));
        EXPECT_FALSE(e2e::hasAtom(id, "WM_PROTOCOLS", "WM_TAKE_FOCUS"));
        // Windows were added in the order of the screen list, so index i names the same screen in
        // both.
        EXPECT_EQ(geometryOf(id), screens.screens().at(int(i)).geometry.toRect());
        EXPECT_TRUE(e2e::waitUntil([&] { return e2e::showsColour(geometryOf(id).center(), colours[i]); }));
    }

    // A normal window over the middle of both screens stays above them, even when they are raised.
    ColourWindow normal(Blue);
    m_roles.apply(&normal, WindowRole::Normal);
    // Covers x from 760 to 1159, so the points x = 800 and x = 1100 sampled below both lie in it,
    // one over each desktop window.
    normal.setGeometry(760, 340, 400, 400);
    ASSERT_TRUE(showAndWait(normal));
    for (const auto &desktop : desktops)
        e2e::run(QStringLiteral("xdotool"), {QStringLiteral("windowraise"), QString::number(desktop->winId())});
    // A larger index means higher in the stack. If the normal window is not listed, its index is
    // -1 and the condition stays false. The pixels confirm that the order is also what the screen
    // shows.
    EXPECT_TRUE(e2e::waitUntil([&] {
        const QList<WId> order = e2e::stacking();
        return order.indexOf(normal.winId()) > order.indexOf(desktops[0]->winId())
            && order.indexOf(normal.winId()) > order.indexOf(desktops[1]->winId())
            && e2e::showsColour({800, 540}, Blue) && e2e::showsColour({1100, 540}, Blue);
    }));

    // On another workspace the normal window is gone and the desktop windows are still there.
    e2e::setDesktop(2);
    EXPECT_TRUE(e2e::waitUntil([&] {
        return e2e::currentDesktop() == 2 && e2e::showsColour({800, 540}, Red) && e2e::showsColour({1100, 540}, Green);
    }));
    EXPECT_NE(e2e::activeWindow(), desktops[0]->winId());
    EXPECT_NE(e2e::activeWindow(), desktops[1]->winId());
}

TEST_F(WindowRolesE2E, ClickOnClickThroughDesktopWindowLandsOnTheWindowBehind)
{
    // Behind: a desktop window that takes clicks. In front: a click-through one over part of it.
    ColourWindow behind(Blue);
    m_roles.apply(&behind, WindowRole::Desktop);
    behind.setGeometry(0, 0, 1920, 1080);
    ASSERT_TRUE(showAndWait(behind));
    ColourWindow front(Red);
    m_roles.apply(&front, WindowRole::Desktop, WindowOption::ClickThrough);
    front.setGeometry(500, 300, 400, 300);
    ASSERT_TRUE(showAndWait(front));
    // (700, 450) is the centre of the front window. Red there proves it lies over the other one
    // before the click, so a press on `behind` must have passed through it.
    ASSERT_TRUE(e2e::waitUntil([] { return e2e::showsColour({700, 450}, Red); }));

    EXPECT_TRUE(e2e::clickUntil({700, 450}, [&] { return behind.presses() > 0; }));
    EXPECT_EQ(front.presses(), 0);
    EXPECT_NE(e2e::activeWindow(), front.winId());
}

TEST_F(WindowRolesE2E, OverlayClickThroughSwitchesAtRunTime)
{
    ColourWindow behind(Blue);
    m_roles.apply(&behind, WindowRole::Desktop);
    behind.setGeometry(0, 0, 1920, 1080);
    ASSERT_TRUE(showAndWait(behind));
    ColourWindow overlay(Yellow);
    m_roles.apply(&overlay, WindowRole::Overlay, WindowOption::ClickThrough);
    overlay.setGeometry(200, 200, 600, 400);
    ASSERT_TRUE(showAndWait(overlay));

    // One round of the test: the state to set and the name a failure is reported under.
    struct Step
    {
        const char *name;
        bool clickThrough;
    };
    const Step steps[] = {{"click-through from the start", true}, {"switched off", false}, {"switched on", true},
                          {"off again", false}};
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        // The first step is told by its address and makes no call, so it tests the option given to
        // `apply` alone. The later steps switch off, on and off again, covering both directions at
        // run time.
        if (&step != &steps[0])
            m_roles.setClickThrough(&overlay, step.clickThrough);
        // (500, 400) is the centre of the overlay and inside the window behind it, so the setting
        // alone decides which of them gets the press.
        ColourWindow &target = step.clickThrough ? behind : overlay;
        ColourWindow &other = step.clickThrough ? overlay : behind;

        // The window manager applies the new input shape to its frame a moment later.
        const int targetBefore = target.presses();
        // This first round only waits for the new setting to take effect. Clicks made before that
        // may land on the other window, so the counts are read again afterwards.
        ASSERT_TRUE(e2e::clickUntil({500, 400}, [&] { return target.presses() > targetBefore; }));
        const int targetNow = target.presses();
        const int otherNow = other.presses();
        // The measured click: exactly one more press on the target and none on the other. The
        // other count is compared only after the target's press has arrived.
        e2e::click({500, 400});
        EXPECT_TRUE(e2e::waitUntil([&] { return target.presses() == targetNow + 1; }));
        EXPECT_EQ(other.presses(), otherNow);
    }
}

// A window that never takes the focus still takes clicks: it tells the window manager so, and a click
// leaves the focus where it was.
TEST_F(WindowRolesE2E, NoFocusWindowTakesClicksButNotTheFocus)
{
    ColourWindow normal(Blue);
    m_roles.apply(&normal, WindowRole::Normal);
    normal.setGeometry(900, 200, 300, 300);
    ASSERT_TRUE(showAndWait(normal));
    e2e::click({1000, 300});
    // Makes the normal window the active one first, so that the last check can tell whether the
    // focus moved.
    ASSERT_TRUE(e2e::waitUntil([&] { return e2e::activeWindow() == normal.winId(); }));

    ColourWindow overlay(Yellow);
    m_roles.apply(&overlay, WindowRole::Overlay, WindowOption::Transparent | WindowOption::NoFocus);
    // Ends at x = 799, left of the normal window at 900, so the click at (500, 400) cannot give
    // the normal window the focus by hitting it.
    overlay.setGeometry(200, 200, 600, 400);
    ASSERT_TRUE(showAndWait(overlay));
    const std::optional<QString> hints = e2e::run(
        QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(overlay.winId()), QStringLiteral("WM_HINTS")});
    // Under ICCCM both signs are needed: an input hint of False alone would still let a window
    // that lists WM_TAKE_FOCUS be offered the focus.
    EXPECT_TRUE(hints && hints->contains(QStringLiteral("input or input focus: False")));
    EXPECT_FALSE(e2e::hasAtom(overlay.winId(), "WM_PROTOCOLS", "WM_TAKE_FOCUS"));

    ASSERT_TRUE(e2e::clickUntil({500, 400}, [&] { return overlay.presses() > 0; }));
    EXPECT_EQ(e2e::activeWindow(), normal.winId());
}

TEST_F(WindowRolesE2E, DesktopPanelStaysBetweenDesktopWindowsAndNormalWindows)
{
    ColourWindow desktop(Red);
    m_roles.apply(&desktop, WindowRole::Desktop, WindowOption::ClickThrough);
    desktop.setGeometry(0, 0, 1920, 1080);
    ColourWindow panel(Yellow);
    m_roles.apply(&panel, WindowRole::DesktopPanel);
    panel.setGeometry(400, 100, 600, 300);
    ColourWindow normal(Blue);
    m_roles.apply(&normal, WindowRole::Normal);
    // Overlaps the panel from x = 700 to 999 and y = 200 to 399. Of the points sampled below,
    // (800, 250) lies in that overlap, (500, 150) on the panel alone and (100, 100) on the desktop
    // window alone.
    normal.setGeometry(700, 200, 600, 300);
    // Shown in the wrong order on purpose: the roles, not the order, decide the stacking.
    ASSERT_TRUE(showAndWait(normal));
    ASSERT_TRUE(showAndWait(panel));
    ASSERT_TRUE(showAndWait(desktop));
    // Activating and raising are the requests most likely to lift the panel over the normal
    // window; it must stay below in spite of both.
    e2e::run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QString::number(panel.winId())});
    e2e::run(QStringLiteral("xdotool"), {QStringLiteral("windowraise"), QString::number(panel.winId())});

    EXPECT_TRUE(e2e::waitUntil([&] {
        const QList<WId> order = e2e::stacking();
        return order.indexOf(desktop.winId()) < order.indexOf(panel.winId())
            && order.indexOf(panel.winId()) < order.indexOf(normal.winId())
            && e2e::showsColour({500, 150}, Yellow) && e2e::showsColour({800, 250}, Blue)
            && e2e::showsColour({100, 100}, Red);
    }));
    EXPECT_EQ(e2e::cardinal(panel.winId(), "_NET_WM_DESKTOP"), 0xFFFFFFFFu);
    EXPECT_TRUE(e2e::hasAtom(panel.winId(), "_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR"));
}

TEST_F(WindowRolesE2E, ScreenshotShowsWhatATransparentDesktopWindowDrew)
{
    // Translucency needs a compositor.
    const std::unique_ptr<e2e::Background> compositor = e2e::startPicom();
    ASSERT_TRUE(compositor->isRunning());
    ColourWindow behind(Blue);
    m_roles.apply(&behind, WindowRole::Desktop);
    behind.setGeometry(0, 0, 1920, 1080);
    ASSERT_TRUE(showAndWait(behind));
    // Paints a red band across its middle and nothing else.
    const QRect frame(400, 300, 600, 300);
    // The band is in the window's own coordinates: rows 100 to 199 over the full width of 600.
    ColourWindow front(Red, QRect(0, 100, 600, 100));
    m_roles.apply(&front, WindowRole::Desktop, WindowOption::Transparent | WindowOption::ClickThrough);
    front.setGeometry(frame);
    ASSERT_TRUE(showAndWait(front));

    // The process id keeps test runs going on at the same time from writing to the same file.
    const QString file = QDir::temp().filePath(QStringLiteral("tovira-desktop-window-%1.png").arg(QCoreApplication::applicationPid()));
    auto screenshot = [&] {
        // Gives "600x300+400+300", so pixel (0, 0) of the image is the top-left corner of the
        // front window. Capturing the root window shows the blended result, not one window's own
        // content.
        const QString crop = QStringLiteral("%1x%2+%3+%4").arg(frame.width()).arg(frame.height()).arg(frame.x()).arg(frame.y());
        e2e::run(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("-crop"), crop, file});
        return QImage(file);
    };
    // Declared outside the wait so that the failure message can name the colours of the last
    // screenshot.
    QImage image;
    EXPECT_TRUE(e2e::waitUntil([&] {
        image = screenshot();
        // Row 150 is inside the band, rows 50 and 250 are above and below it, where the blue
        // window must show through.
        return !image.isNull() && image.pixelColor(300, 150).rgb() == Red.rgb()
            && image.pixelColor(300, 50).rgb() == Blue.rgb() && image.pixelColor(300, 250).rgb() == Blue.rgb();
    })) << "band " << qPrintable(image.pixelColor(300, 150).name()) << ", above it "
        << qPrintable(image.pixelColor(300, 50).name());
    QFile::remove(file);
}

TEST_F(WindowRolesE2E, RoleSurvivesHideAndShow)
{
    ColourWindow desktop(Green);
    m_roles.apply(&desktop, WindowRole::Desktop, WindowOption::ClickThrough);
    desktop.setGeometry(0, 0, 800, 600);
    ASSERT_TRUE(showAndWait(desktop));
    desktop.hide();
    // Waits until the window manager has let go of the window. Otherwise the second wait could
    // succeed on what is left of the first showing, and the properties would prove nothing about
    // the new one.
    ASSERT_TRUE(e2e::waitUntil([&] { return !e2e::stacking().contains(desktop.winId()); }));

    ASSERT_TRUE(showAndWait(desktop));

    EXPECT_EQ(e2e::cardinal(desktop.winId(), "_NET_WM_DESKTOP"), 0xFFFFFFFFu);
    EXPECT_TRUE(e2e::hasAtom(desktop.winId(), "_NET_WM_STATE", "_NET_WM_STATE_SKIP_PAGER"));
    e2e::setDesktop(1);
    // The window was shown on workspace 0, so green at its centre on workspace 1 shows that it is
    // still on every workspace.
    EXPECT_TRUE(e2e::waitUntil([] { return e2e::currentDesktop() == 1 && e2e::showsColour({400, 300}, Green); }));
}

TEST_F(WindowRolesE2E, PopupFloatsUndecoratedAboveNormalWindowsAndUnlisted)
{
    ColourWindow normal(Blue);
    m_roles.apply(&normal, WindowRole::Normal);
    normal.setGeometry(100, 100, 600, 400);
    ASSERT_TRUE(showAndWait(normal));

    ColourWindow popup(Yellow);
    m_roles.apply(&popup, WindowRole::Popup);
    // Lies wholly inside the normal window, so yellow at its centre, (400, 275), means that it is
    // stacked above.
    popup.setGeometry(300, 200, 200, 150);
    ASSERT_TRUE(showAndWait(popup));
    // Used again after the hide and show below, since hiding a widget keeps its native window.
    const WId id = popup.winId();
    EXPECT_EQ(e2e::property(id, "_NET_WM_WINDOW_TYPE").value(0), QStringLiteral("_NET_WM_WINDOW_TYPE_UTILITY"));
    EXPECT_TRUE(e2e::hasAtom(id, "_NET_WM_STATE", "_NET_WM_STATE_ABOVE"));
    EXPECT_TRUE(e2e::hasAtom(id, "_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR"));
    EXPECT_TRUE(e2e::hasAtom(id, "_NET_WM_STATE", "_NET_WM_STATE_SKIP_PAGER"));
    EXPECT_FALSE(e2e::hasAtom(id, "_NET_WM_STATE", "_NET_WM_STATE_STICKY")) << "only on the workspace it opens on";
    // The third value of the Motif hints holds the decorations; zero asks for none.
    EXPECT_EQ(e2e::property(id, "_MOTIF_WM_HINTS").value(2), QStringLiteral("0x0")) << "no decorations";
    EXPECT_EQ(geometryOf(id).topLeft(), QPoint(300, 200)) << "where the program put it";

    // Raising the normal window leaves the popup above it; a click reaches the popup.
    e2e::run(QStringLiteral("xdotool"), {QStringLiteral("windowraise"), QString::number(normal.winId())});
    EXPECT_TRUE(e2e::waitUntil([&] { return e2e::showsColour({400, 275}, Yellow); }));
    EXPECT_TRUE(e2e::clickUntil({400, 275}, [&] { return popup.presses() > 0; }));

    // Shown again after a hide, it is still a popup.
    popup.hide();
    ASSERT_TRUE(e2e::waitUntil([&] { return !e2e::stacking().contains(id); }));
    ASSERT_TRUE(showAndWait(popup));
    // A window manager may drop these states when a window is withdrawn, so they have to be in
    // place again after the second show.
    EXPECT_TRUE(e2e::hasAtom(id, "_NET_WM_STATE", "_NET_WM_STATE_ABOVE"));
    EXPECT_TRUE(e2e::hasAtom(id, "_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR"));
}

} // namespace
