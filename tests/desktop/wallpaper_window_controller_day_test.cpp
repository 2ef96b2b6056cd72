// A day on the desktop: the default face and a face with a seconds hand on two displays tick 86,400 times
// on a test clock, across midnight and the change from summer to winter time, the first hour animated frame
// by frame, the rest with Reduce Motion on. What the controller and its faces hold (layers, views,
// scheduled work, observers, cached images) stays as it was after the first minute of each part.
#include "desktop/wallpaper_window_controller.h"
#include "facehost/background_layer_host_view.h"
#include "faces/core/face_registry.h"
#include "kit/accessibility_settings.h"
#include "kit/defaults.h"
#include "kit/graphics/layer.h"
#include "kit/graphics/layer_renderer.h"
#include "kit/notification_center.h"
#include "kit/platform/fake_appearance_source.h"
#include "kit/platform/fake_screen_provider.h"
#include "kit/test_clock.h"
#include "kit/views/appearance.h"
#include "kit/widgets/layer_window.h"
#include "providers/fake_location_manager.h"
#include "providers/location_provider.h"
#include "settings/multi_display_diagnostics.h"
#include "settings/user_settings.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// What the desktop holds at one moment.
struct Census
{
    int layers = 0;
    int views = 0;
    int scheduled = 0; // timers and delayed work on the clock
    int observers = 0; // notification observers, default and workspace centres
    int images = 0; // layer contents and cached contrast templates

    friend bool operator==(const Census &, const Census &) = default;
};

std::ostream &operator<<(std::ostream &out, const Census &census)
{
    return out << "{layers " << census.layers << ", views " << census.views << ", scheduled "
               << census.scheduled << ", observers " << census.observers << ", images " << census.images
               << "}";
}

void countLayers(const kit::Layer &layer, Census &census)
{
    ++census.layers;
    if (!layer.contents().isNull())
        ++census.images;
    for (const std::shared_ptr<kit::Layer> &sublayer : layer.sublayers())
        countLayers(*sublayer, census);
}

void countViews(const kit::View &view, Census &census)
{
    ++census.views;
    for (const std::unique_ptr<kit::View> &subview : view.subviews())
        countViews(*subview, census);
}

// Reduce Motion on while it lives, then the source it replaced.
struct ReduceMotionOn
{
    ReduceMotionOn()
        : previous(kit::AccessibilitySettings::setSource(std::make_unique<kit::FakeReduceMotionSource>(true)))
    {
    }
    ~ReduceMotionOn() { kit::AccessibilitySettings::setSource(std::move(previous)); }
    std::unique_ptr<kit::ReduceMotionSource> previous;
};

kit::ScreenInfo smallScreen(quint32 number, const char *name, double left)
{
    // Small screens: the day is drawn now and then, and the pixels are not what is counted.
    kit::ScreenInfo info
        = kit::FakeScreenProvider::screen(number, QString::fromLatin1(name), QRectF(left, 0, 480, 270));
    info.frame = info.geometry;
    info.backingScale = 1.0;
    return info;
}

class DesktopDayTest : public testing::Test
{
protected:
    // Saturday 25 October 2025, 12:30 in Berlin, just after a whole second (when the ticks come); the clocks
    // go back from 03:00 to 02:00 on Sunday.
    DesktopDayTest()
        : clock(QDateTime(QDate(2025, 10, 25), QTime(12, 30, 0, 50), QTimeZone("Europe/Berlin")))
        , defaults(dir.filePath(QStringLiteral("settings.json")))
        , diagnostics(defaults)
        , settings(defaults, settingsEnvironment())
    {
        clock.drain();
    }

    ~DesktopDayTest() override
    {
        if (controller)
            controller->stop();
        clock.drain();
    }

    UserSettings::Environment settingsEnvironment()
    {
        UserSettings::Environment environment;
        environment.connectedDisplays = [this] {
            QList<DisplayDescriptor> displays;
            for (const kit::ScreenInfo &info : screens)
                displays.append(*DisplayDescriptor::fromScreen(info));
            return displays;
        };
        environment.diagnostics = &diagnostics;
        return environment;
    }

    void start()
    {
        settings.setShowsSeconds(true);
        settings.setSelectedFaceId(FaceRegistry::defaultFaceId());
        settings.setFaceForDisplay(
            QStringLiteral("classic-lcd"), DisplayDescriptor::displayIdForScreen(screens.at(1)));
        WallpaperWindowController::Environment environment;
        environment.settings = &settings;
        environment.registry = &registry;
        environment.screens = [this] { return screens; };
        environment.makeWindow = [](const kit::ScreenInfo &info) {
            auto window = std::make_unique<kit::LayerWindow>();
            window->setWindowFlag(Qt::FramelessWindowHint);
            window->placeOnScreen(info);
            return window;
        };
        environment.appearance = &appearance;
        environment.location = &location;
        environment.updateSamplingProfile
            = [](const std::optional<ContrastSamplingProfile> &, const QString &) {};
        environment.setContrastServiceOccluded = [](bool) {};
        environment.isContrastServiceOccluded = [] { return false; };
        environment.markContrastResamplePending = [] {};
        environment.scheduleInvalidateResample = [](const QString &) {};
        environment.handleWallpaperStoreChange
            = [](const QString &, const QUrl &, const std::optional<QString> &, std::optional<bool>) {};
        environment.wallpaperContext = [](const kit::ScreenInfo &)
            -> std::optional<UserSettingsDesktopWallpaperContextResolver::DesktopWallpaperContext> {
            return std::nullopt;
        };
        environment.wallpaperStoreStamp = [] { return std::optional<QString>(); };
        controller = std::make_unique<WallpaperWindowController>(environment);
        controller->start(*registry.face(FaceRegistry::defaultFaceId()));
    }

    Census census() const
    {
        Census census;
        for (const auto &[displayId, state] : controller->displayStates()) {
            countViews(*state.hostView, census);
            countLayers(*state.hostView->layer(), census);
        }
        census.scheduled = clock.pendingCount();
        census.observers = kit::NotificationCenter::defaultCenter().observerCount()
            + kit::NotificationCenter::workspace().observerCount();
        census.images += int(controller->contrastSamplingHotspotCache().size());
        return census;
    }

    // Draws what changed on every display, as the windows would.
    void draw()
    {
        for (const auto &[displayId, state] : controller->displayStates()) {
            BackgroundLayerHostView &host = *state.hostView;
            host.layoutSubtreeIfNeeded();
            auto &renderer = renderers[displayId];
            if (!renderer) {
                renderer = std::make_unique<kit::LayerRenderer>(host.layer(), host.bounds().size());
                canvases[displayId]
                    = QImage(host.bounds().size().toSize(), QImage::Format_ARGB32_Premultiplied);
            }
            QPainter painter(&canvases[displayId]);
            renderer->render(painter, renderer->dirtyRegion());
        }
    }

    kit::TestClock clock;
    QList<kit::ScreenInfo> screens { smallScreen(21, "DP-1", 0), smallScreen(22, "DP-2", 480) };
    QTemporaryDir dir;
    kit::Defaults defaults;
    MultiDisplayDiagnostics diagnostics;
    UserSettings settings;
    FaceRegistry registry;
    kit::Appearance appearance { std::make_unique<kit::FakeAppearanceSource>() };
    LocationProvider location { std::make_unique<FakeLocationManager>() };
    std::unique_ptr<WallpaperWindowController> controller;
    std::map<QString, std::unique_ptr<kit::LayerRenderer>> renderers;
    std::map<QString, QImage> canvases;
};

TEST_F(DesktopDayTest, ADayOfTicksAcrossMidnightAndTheClockChangeHoldsNothingMore)
{
    start();
    ASSERT_EQ(controller->displayStates().size(), 2u);
    const QDateTime startedAt = clock.now();
    int ticks = 0;
    // A minute of ticks that settles what is made once (the reconciliations after the start, measurements,
    // the first texts); what the desktop holds then.
    const auto settle = [&] {
        for (int second = 0; second < 59; ++second) {
            clock.advance(1.0);
            draw();
        }
        clock.advance(0.9);
        draw();
        const Census settled = census();
        clock.advance(0.1);
        ticks += 60;
        return settled;
    };
    // `count` ticks, drawn once a minute and every second around midnight and the clock change, with a
    // census a minute taken late in the second, when the work a tick starts (a flip, a fade) is over.
    const auto run = [&](int count, const Census &settled) {
        for (int tick = 1; tick <= count; ++tick) {
            const bool sampling = tick % 60 == 0;
            clock.advance(sampling ? 0.9 : 1.0);
            const QTime local = clock.now().time();
            const bool nearChange = (local.hour() == 23 && local.minute() >= 59)
                || (local.hour() == 0 && local.minute() < 1) || (local.hour() == 1 && local.minute() >= 59)
                || (local.hour() == 2 && local.minute() >= 59) || (local.hour() == 3 && local.minute() < 1);
            if (nearChange || sampling)
                draw();
            if (sampling) {
                const Census now = census();
                ASSERT_EQ(now, settled) << "after " << ticks + tick << " ticks, at "
                                        << clock.now().toString(Qt::ISODateWithMs).toStdString();
                clock.advance(0.1);
            }
        }
        ticks += count;
    };

    // An hour with every flip and sweep animated, frame by frame (60 a second while they run)...
    const Census animated = settle();
    ASSERT_GT(animated.layers, 0);
    ASSERT_GT(animated.views, 0);
    run(3'600 - 60, animated);
    ASSERT_FALSE(HasFatalFailure());
    // ...then, for the rest of the day, across midnight and the clock change, with Reduce Motion on: the
    // faces change in one step each tick, and a day of frames stays within a test's time.
    const ReduceMotionOn reduced;
    const Census still = settle();
    run(86'400 - ticks, still);
    ASSERT_FALSE(HasFatalFailure());

    EXPECT_EQ(ticks, 86'400);
    // A day of wall time in which the local clock went round 25 hours.
    EXPECT_EQ(startedAt.secsTo(clock.now()), 86'400);
    EXPECT_EQ(clock.now().date(), QDate(2025, 10, 26));
    EXPECT_EQ(clock.now().time().hour(), 11);
    EXPECT_EQ(controller->displayStates().size(), 2u);
}

} // namespace
