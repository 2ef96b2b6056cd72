// Monitors coming and going on a real display (scripts/e2e-session): thirty times a monitor is added (the
// right one split in two) and removed again (joined). After each change every monitor has one viewable
// desktop window covering it, and the left monitor, which stays, is never without one in between. The app
// runs on a test clock, so the 0.75 s wait for the screens to settle costs no time; X events run on the
// real loop.
#include "support/display_probe.h"

#include "kit/notification_center.h"
#include "kit/platform/platform_backends.h"
#include "kit/platform/x11/x11_connection.h"
#include "kit/test_clock.h"
#include "kit/views/screens.h"
#include "launched_app.h"
#include "services/app_notifications.h"

#include <gtest/gtest.h>

#include <QDebug>
#include <QElapsedTimer>

#include <algorithm>

namespace {

const QRect left(0, 0, 960, 1080);
const QRect right(960, 0, 960, 1080);
const QRect rightTop(960, 0, 960, 540);
const QRect rightBottom(960, 540, 960, 540);

QString monitorGeometry(const QRect &area)
{
    // Millimetres at 96 dots per inch, as the server's own monitor has them.
    return QStringLiteral("%1/%2x%3/%4+%5+%6")
        .arg(area.width())
        .arg(area.width() * 254 / 960)
        .arg(area.height())
        .arg(area.height() * 286 / 1080)
        .arg(area.x())
        .arg(area.y());
}

// Where the viewable desktop windows are (y down), asked of the X server directly: looked at many times
// a second, faster than the command-line tools answer.
QList<QRect> desktopWindowGeometries()
{
    using kit::X11Connection;
    using kit::X11Reply;
    xcb_connection_t *c = X11Connection::connection();
    const xcb_atom_t desktopType = X11Connection::atom("_NET_WM_WINDOW_TYPE_DESKTOP");
    QList<QRect> geometries;
    for (const quint32 window : X11Connection::listProperty(
             X11Connection::root(), X11Connection::atom("_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW)) {
        if (!X11Connection::listProperty(window, X11Connection::atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM)
                 .contains(desktopType))
            continue;
        const X11Reply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            continue;
        const X11Reply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
        const X11Reply<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(
            c, xcb_translate_coordinates(c, window, X11Connection::root(), 0, 0), nullptr));
        if (geometry && origin)
            geometries << QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
    }
    return geometries;
}

// One viewable desktop window on each monitor, none elsewhere.
bool coversExactly(const QList<QRect> &windows, const QList<QRect> &monitors)
{
    return windows.size() == monitors.size()
        && std::all_of(monitors.begin(), monitors.end(),
            [&](const QRect &monitor) { return windows.contains(monitor); });
}

class MonitorChangesE2E : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(e2e::onRealDisplay()) << "needs TOVIRA_TEST_USE_DISPLAY=1";
        ASSERT_TRUE(monitors.isReady());
        ASSERT_TRUE(waitUntil([&] { return screens.screens().size() == 2; }));
        DisplayDescriptor::setScreenSource([this] { return screens.screens(); });
        // As the app's main wires it.
        QObject::connect(&screens, &kit::Screens::screensChanged, [] {
            kit::NotificationCenter::defaultCenter().post(AppNotifications::screenParametersDidChange);
        });
        app.launch();
        // Past the reconciliations after the launch (the last at 2.4 s).
        clock.advance(3.0);
        ASSERT_TRUE(waitUntil([] { return coversExactly(desktopWindowGeometries(), { left, right }); }));
    }

    void TearDown() override
    {
        app.terminate();
        DisplayDescriptor::setScreenSource({});
    }

    // Waits on the real event loop, running the app's work that is due on its clock; checks on the way
    // that the left monitor keeps a window.
    bool waitUntil(const std::function<bool()> &condition)
    {
        return e2e::waitUntil([&] {
            clock.drain();
            return condition();
        });
    }

    void xrandr(const QStringList &arguments)
    {
        ASSERT_TRUE(e2e::run(QStringLiteral("xrandr"), arguments)) << arguments.join(u' ').toStdString();
    }

    kit::TestClock clock;
    e2e::TwoMonitors monitors;
    kit::Screens screens { kit::PlatformBackends::screens() };
    LaunchedApp app;
};

TEST_F(MonitorChangesE2E, ThirtyAddsAndRemovesLeaveEveryMonitorItsWindowAndTheLeftOneNeverWithout)
{
    int leftUncovered = 0; // looks that found the left monitor without a window
    QList<QRect> windows;
    // Looks at the desktop windows as often as the tools allow while `done` does not hold.
    const auto watchUntil = [&](const std::function<bool()> &done) {
        return waitUntil([&] {
            windows = desktopWindowGeometries();
            if (!windows.contains(left))
                ++leftUncovered;
            return done();
        });
    };
    for (int cycle = 0; cycle < 30; ++cycle) {
        SCOPED_TRACE(cycle);
        for (const bool add : { true, false }) {
            if (add) {
                xrandr({ QStringLiteral("--delmonitor"), QStringLiteral("e2e-right"),
                    QStringLiteral("--setmonitor"), QStringLiteral("e2e-right-top"),
                    monitorGeometry(rightTop), QStringLiteral("none"), QStringLiteral("--setmonitor"),
                    QStringLiteral("e2e-right-bottom"), monitorGeometry(rightBottom),
                    QStringLiteral("none") });
            } else {
                xrandr({ QStringLiteral("--delmonitor"), QStringLiteral("e2e-right-top"),
                    QStringLiteral("--delmonitor"), QStringLiteral("e2e-right-bottom"),
                    QStringLiteral("--setmonitor"), QStringLiteral("e2e-right"), monitorGeometry(right),
                    QStringLiteral("none") });
            }
            const QList<QRect> expected
                = add ? QList<QRect> { left, rightTop, rightBottom } : QList<QRect> { left, right };
            ASSERT_TRUE(watchUntil([&] { return screens.screens().size() == expected.size(); }))
                << (add ? "added" : "removed") << ": the screens did not follow";
            // The screens settle for 0.75 s before the windows follow them.
            clock.advance(0.76);
            ASSERT_TRUE(watchUntil([&] { return coversExactly(windows, expected); }))
                << (add ? "added" : "removed") << ": windows " << QDebug::toString(windows).toStdString();
        }
    }
    EXPECT_EQ(leftUncovered, 0) << "the left monitor, which stayed, was seen without its window";
}

} // namespace
