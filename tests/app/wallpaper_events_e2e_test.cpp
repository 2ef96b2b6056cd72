// The desktop windows on a real display (scripts/e2e-session) following the desktop: another workspace
// replaces the faces, and the transparent background shows the root window's picture (set by feh)
// without a compositor, painted by the window itself, and with one, left to the compositor. The app runs
// on a test clock; X events on the real loop.
#include "support/display_probe.h"

#include "desktop/active_space_notifier.h"
#include "facehost/background_layer_host_view.h"
#include "kit/graphics/layer.h"
#include "kit/platform/platform_backends.h"
#include "kit/platform/x11/x11_desktop_backdrop.h"
#include "kit/platform/x11/x11_root_pixmap.h"
#include "kit/test_clock.h"
#include "kit/views/screens.h"
#include "launched_app.h"
#include "settings/background_preset.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

// A corner of the screen, away from the face.
constexpr QPoint corner { 24, 24 };

// Compositor: whether picom runs for the test.
class WallpaperEventsE2E : public testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(e2e::onRealDisplay()) << "needs TOVIRA_TEST_USE_DISPLAY=1";
        if (GetParam()) {
            compositor = e2e::startPicom();
            ASSERT_TRUE(compositor->isRunning());
            ASSERT_TRUE(e2e::waitUntil(kit::X11DesktopBackdrop::hasCompositingManager));
        } else {
            ASSERT_FALSE(kit::X11DesktopBackdrop::hasCompositingManager());
        }
        ASSERT_TRUE(setRootPicture("first.png", firstColour));
        ASSERT_TRUE(e2e::waitUntil([&] { return screens.screens().size() == 1; }));
        DisplayDescriptor::setScreenSource([this] { return screens.screens(); });

        app.settings.setBackgroundPreset(BackgroundPreset::transparent);
        app.launch();
        ASSERT_TRUE(waitUntil([] {
            const QList<WId> windows = e2e::desktopWindows();
            return windows.size() == 1 && e2e::isViewable(windows.first());
        }));
        // Past the reconciliations after the launch (the last at 2.4 s).
        clock.advance(3.0);
    }

    void TearDown() override
    {
        app.terminate();
        DisplayDescriptor::setScreenSource({});
        e2e::setDesktop(0);
    }

    // feh draws a picture of one colour into a new root pixmap and names it in _XROOTPMAP_ID.
    bool setRootPicture(const char *name, const QColor &colour)
    {
        QImage image(64, 64, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = dir.filePath(QString::fromLatin1(name));
        if (!image.save(path))
            return false;
        const std::optional<quint32> before = kit::RootPixmap::readId();
        if (!e2e::run(QStringLiteral("feh"), { QStringLiteral("--no-fehbg"), QStringLiteral("--bg-fill"), path }))
            return false;
        return e2e::waitUntil([&] { return kit::RootPixmap::readId() && kit::RootPixmap::readId() != before; });
    }
    // Waits on the real event loop, running the app's work that is due on its clock. Reading the root
    // pixmap and grabbing the screen take a while on a loaded machine: up to 20 s.
    bool waitUntil(const std::function<bool()> &condition)
    {
        return e2e::waitUntil(
            [&] {
                clock.drain();
                return condition();
            },
            20000);
    }
    BackgroundLayerHostView &hostView()
    {
        return *app.delegate->wallpaperController().displayStates().begin()->second.hostView;
    }

    const QColor firstColour { 200, 40, 30 };
    const QColor secondColour { 30, 150, 60 };
    QTemporaryDir dir;
    kit::TestClock clock;
    std::unique_ptr<e2e::Background> compositor;
    kit::Screens screens { kit::PlatformBackends::screens() };
    LaunchedApp app;
};

TEST_P(WallpaperEventsE2E, TheTransparentBackgroundShowsTheRootPicture)
{
    EXPECT_TRUE(waitUntil([&] { return e2e::showsColour(corner, firstColour); }))
        << "shows " << e2e::pixelAt(corner).name().toStdString();
    // Without a compositor the window paints the picture under its layers; with one, nothing.
    EXPECT_EQ(hostView().layer()->contents().isNull(), GetParam());

    ASSERT_TRUE(setRootPicture("second.png", secondColour));
    EXPECT_TRUE(waitUntil([&] { return e2e::showsColour(corner, secondColour); }))
        << "shows " << e2e::pixelAt(corner).name().toStdString();
    EXPECT_EQ(hostView().layer()->contents().isNull(), GetParam());
}

TEST_P(WallpaperEventsE2E, AnotherWorkspaceReplacesTheFaces)
{
    const ActiveSpaceNotifier notifier(kit::PlatformBackends::workspaces());
    const int faces = app.log->instances;
    e2e::setDesktop(1);
    EXPECT_TRUE(waitUntil([&] { return app.log->instances > faces; }));
    EXPECT_TRUE(waitUntil([&] { return e2e::showsColour(corner, firstColour); })) << "still see-through";
}

// A compositor starting or stopping while the desktop stays as it is: the window stops painting the
// picture, then paints it again, with no other change to tell it.
TEST_P(WallpaperEventsE2E, FollowsACompositorStartingAndStopping)
{
    ASSERT_TRUE(waitUntil([&] { return e2e::showsColour(corner, firstColour); }));
    const auto paints = [&] { return !hostView().layer()->contents().isNull(); };
    if (GetParam()) {
        compositor.reset();
        ASSERT_TRUE(e2e::waitUntil([] { return !kit::X11DesktopBackdrop::hasCompositingManager(); }));
        EXPECT_TRUE(waitUntil(paints)) << "paints the picture once the compositor has gone";
    } else {
        compositor = e2e::startPicom();
        ASSERT_TRUE(compositor->isRunning());
        EXPECT_TRUE(waitUntil([&] { return !paints(); })) << "leaves the picture to the compositor";
        compositor.reset();
        EXPECT_TRUE(waitUntil(paints)) << "paints the picture again";
    }
    EXPECT_TRUE(waitUntil([&] { return e2e::showsColour(corner, firstColour); }))
        << "shows " << e2e::pixelAt(corner).name().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Compositor, WallpaperEventsE2E, testing::Bool(),
    [](const testing::TestParamInfo<bool> &info) { return info.param ? "WithPicom" : "WithoutCompositor"; });

} // namespace
