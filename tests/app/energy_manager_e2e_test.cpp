// The desktop window's occlusion on a real display (scripts/e2e-session), without and with a compositor:
// a full-screen window over the only desktop window stops the tick, closing it resumes and draws at once,
// a window over half the screen changes nothing. The app runs on a test clock; X events on the real loop.
#include "support/display_probe.h"

#include "kit/platform/platform_backends.h"
#include "kit/platform/x11/x11_connection.h"
#include "kit/test_clock.h"
#include "kit/views/screens.h"
#include "kit/widgets/window_occlusion.h"
#include "launched_app.h"

#include <gtest/gtest.h>


namespace {

bool compositorRuns()
{
    xcb_connection_t *c = kit::X11Connection::connection();
    kit::X11Reply<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
        c, xcb_get_selection_owner(c, kit::X11Connection::atom("_NET_WM_CM_S0")), nullptr));
    return owner && owner->owner != XCB_WINDOW_NONE;
}

// Compositor: whether picom runs for the test.
class OcclusionE2E : public testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(e2e::onRealDisplay()) << "needs TOVIRA_TEST_USE_DISPLAY=1";
        if (GetParam()) {
            compositor = e2e::startPicom();
            ASSERT_TRUE(compositor->isRunning());
            ASSERT_TRUE(e2e::waitUntil(compositorRuns));
        } else {
            ASSERT_FALSE(compositorRuns());
        }
        ASSERT_TRUE(e2e::waitUntil([&] { return screens.screens().size() == 1; }));
        DisplayDescriptor::setScreenSource([this] { return screens.screens(); });

        app.launch();
        ASSERT_TRUE(waitUntil([] {
            const QList<WId> windows = e2e::desktopWindows();
            return windows.size() == 1 && e2e::isViewable(windows.first());
        }));
        // Past the reconciliations after the launch (the last at 2.4 s).
        clock.advance(3.0);
        ASSERT_TRUE(ticks());
    }

    void TearDown() override
    {
        app.terminate();
        DisplayDescriptor::setScreenSource({});
    }

    // Waits on the real event loop, running the app's work that is due on its clock.
    bool waitUntil(const std::function<bool()> &condition)
    {
        return e2e::waitUntil([&] {
            clock.drain();
            return condition();
        });
    }
    // Whether the face updates over three tick periods.
    bool ticks()
    {
        const int before = app.log->updates;
        for (int second = 0; second < 3; ++second) {
            e2e::waitUntil([] { return false; }, 100);
            clock.advance(1.0);
        }
        return app.log->updates > before;
    }
    bool isPaused() const { return app.delegate->wallpaperController().isTimerPaused(); }

    kit::TestClock clock;
    std::unique_ptr<e2e::Background> compositor;
    kit::WindowOcclusion occlusion { kit::PlatformBackends::windowOcclusion() };
    kit::Screens screens { kit::PlatformBackends::screens() };
    LaunchedApp app;
};

TEST_P(OcclusionE2E, AFullScreenWindowStopsTheTickAndClosingItResumesAtOnce)
{
    e2e::ColourWindow cover(Qt::darkCyan);
    cover.showFullScreen();
    ASSERT_TRUE(waitUntil([&] { return isPaused(); })) << "never paused";
    EXPECT_FALSE(ticks()) << "no face update while the desktop window is covered";

    const int before = app.log->updates;
    cover.close();
    ASSERT_TRUE(waitUntil([&] { return !isPaused(); })) << "never resumed";
    EXPECT_GT(app.log->updates, before) << "drawn at once, before the next tick";
    EXPECT_TRUE(ticks());
}

TEST_P(OcclusionE2E, AWindowOverHalfTheScreenChangesNothing)
{
    e2e::ColourWindow half(Qt::darkMagenta);
    half.setGeometry(0, 0, 960, 1080);
    half.show();
    ASSERT_TRUE(e2e::waitUntil([&] { return e2e::isViewable(half.winId()); }));
    // Any evaluation the window's arrival caused has run by now.
    e2e::waitUntil([] { return false; }, 500);
    EXPECT_FALSE(isPaused());
    EXPECT_TRUE(ticks());
}

INSTANTIATE_TEST_SUITE_P(Compositor, OcclusionE2E, testing::Bool(),
    [](const testing::TestParamInfo<bool> &info) { return info.param ? "WithPicom" : "WithoutCompositor"; });

} // namespace
