// The desktop clock over a desktop that PCManFM draws (`pcmanfm --desktop` under openbox, in a throw-away
// home, no compositor), on a real display (scripts/e2e-session): the default face shows its date line and an
// assigned complication; the transparent background shows PCManFM's wallpaper, not black, and the digits
// read on it; a plain dark-blue desktop gets light text; no launch opens the main window. Screenshots of
// each case go to TOVIRA_E2E_SHOTS when that names a folder.
#include "support/display_probe.h"

#include "app/app_delegate.h"
#include "complications/inline_complication_slot_host.h"
#include "facehost/background_layer_host_view.h"
#include "faces/departure/departure_face.h"
#include "faces/departure/departure_view.h"
#include "faces/departure/flip_digit_view.h"
#include "kit/defaults.h"
#include "kit/desktop_backdrop.h"
#include "kit/platform/platform_backends.h"
#include "kit/platform/x11/x11_desktop_backdrop.h"
#include "kit/platform/x11/x11_root_pixmap.h"
#include "kit/views/screens.h"
#include "settings/color_functions.h"
#include "settings/complication_config.h"
#include "settings/display_descriptor.h"
#include "settings/user_settings.h"
#include "wallpaper/desktop_wallpaper_sampling_source.h"
#include "wallpaper/linux_desktop_wallpaper_source.h"
#include "wallpaper/wallpaper_contrast_service.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>

#include <algorithm>
#include <iostream>

namespace {

// The whole desktop, every monitor at its place.
QImage grabScreen()
{
    const QRect all = QGuiApplication::primaryScreen()->virtualGeometry();
    QImage image(all.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    for (QScreen *screen : QGuiApplication::screens())
        painter.drawImage(screen->geometry().topLeft() - all.topLeft(), screen->grabWindow(0).toImage());
    painter.end();
    return image;
}

int distance(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// Pixels of `rect` that stand out from `background`: text, icons, shadows.
int pixelsApartFrom(const QImage &image, const QRect &rect, QRgb background)
{
    int count = 0;
    const QRect inside = rect & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += distance(image.pixel(x, y), background) > 90 ? 1 : 0;
    return count;
}

// The colour most of `rect` shows (quantised to 5 bits a component), and the pixel that contrasts most with
// it: a panel or the desktop under text, and the text.
std::pair<QColor, QColor> groundAndFigure(const QImage &image, const QRect &rect)
{
    QHash<QRgb, int> counts;
    const QRect inside = rect & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y) & 0xfff8f8f8];
    QRgb mostCommon = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            mostCommon = it.key();
        }
    }
    const QColor ground = QColor(mostCommon | 0x040404);
    QColor figure = ground;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (contrastRatio(pixel, ground) > contrastRatio(figure, ground))
                figure = pixel;
        }
    }
    return { ground, figure };
}

// The screen is the window's content: top-left origin, one point a pixel.
QRect onScreen(const kit::View &view)
{
    return view.convertRectToWindowContent(view.bounds()).toAlignedRect();
}

// Where the face draws: its panels and its date line.
QRect drawn(const DepartureView &view)
{
    QRect rect = onScreen(*view.panel(0)) | onScreen(*view.panel(3));
    if (view.dateLabel())
        rect |= onScreen(*view.dateLabel());
    return rect;
}

// The plain dark-blue desktop several cases use.
constexpr const char *darkBlue = "#102a5c";

class PcmanfmDesktopE2E : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(e2e::onRealDisplay()) << "needs TOVIRA_TEST_USE_DISPLAY=1";
        ASSERT_FALSE(kit::X11DesktopBackdrop::hasCompositingManager())
            << "these cases run without a compositor";
        // A session that names no desktop: openbox and PCManFM alone.
        qunsetenv("XDG_CURRENT_DESKTOP");
        qunsetenv("DESKTOP_SESSION");
        // A pixmap an earlier setter left on the root would stand for the desktop.
        for (const char *property : { "_XROOTPMAP_ID", "ESETROOT_PMAP_ID" })
            e2e::run(QStringLiteral("xprop"),
                { QStringLiteral("-root"), QStringLiteral("-remove"), QLatin1String(property) });
        ASSERT_TRUE(e2e::waitUntil([] { return !kit::RootPixmap::readId(); }));
        ASSERT_TRUE(e2e::waitUntil([&] { return screens.screens().size() == monitorCount; }));
        DisplayDescriptor::setScreenSource([this] { return screens.screens(); });
    }

    void TearDown() override
    {
        if (delegate)
            delegate->applicationWillTerminate();
        delegate.reset();
        WallpaperSamplingSource::setCurrent(nullptr);
        samplingSource.reset();
        WallpaperSystemSource::setCurrent(nullptr);
        wallpaperSource.reset();
        pcmanfm.reset();
        DisplayDescriptor::setScreenSource({});
    }

    // PCManFM's settings for the first monitor, as its preferences write them.
    void startPcmanfm(const QByteArray &settings, bool setsRootPixmap)
    {
        // The test's own config folder (fresh for every test) is the throw-away home's.
        const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
        QDir().mkpath(config + QStringLiteral("/pcmanfm/default"));
        QFile file(config + QStringLiteral("/pcmanfm/default/desktop-items-0.conf"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(settings);
        file.close();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        environment.remove(QStringLiteral("XDG_CURRENT_DESKTOP"));
        const int before = int(e2e::desktopWindows().size());
        pcmanfm = std::make_unique<e2e::Background>(
            QStringLiteral("pcmanfm"), QStringList { QStringLiteral("--desktop") }, environment);
        ASSERT_TRUE(pcmanfm->isRunning());
        // One desktop window per monitor, the later ones a little after the first.
        ASSERT_TRUE(e2e::waitUntil([&] { return e2e::desktopWindows().size() >= before + monitorCount; }))
            << "PCManFM drew no desktop on each monitor";
        if (setsRootPixmap) {
            ASSERT_TRUE(e2e::waitUntil([] { return kit::RootPixmap::readId().has_value(); }));
        }
    }

    // Tovira as its main wires it: the desktop's wallpaper source, the contrast service and the settings
    // store's view of it; the default face on the transparent background.
    void launch()
    {
        if (!wallpaperSource) {
            wallpaperSource = LinuxDesktopWallpaperSource::makeForPlatform();
            WallpaperSystemSource::setCurrent(wallpaperSource.get());
            samplingSource
                = std::make_unique<DesktopWallpaperSamplingSource>(WallpaperContrastService::shared());
            WallpaperSamplingSource::setCurrent(samplingSource.get());
        }
        // Not a first run, whose main window would cover the desktop.
        kit::Defaults::standard().set(QStringLiteral("tovira_onboarding_completed"), true);
        UserSettings &settings = UserSettings::shared();
        settings.setBackgroundPreset(BackgroundPreset::transparent);
        settings.setTimeFormat(TimeFormatPreference::twentyFourHour);
        settings.setShowsSeconds(false);
        WallpaperContrastService &contrast = WallpaperContrastService::shared();
        AppDelegate::Environment environment;
        WallpaperWindowControllerEnvironment &controller = environment.wallpaperController;
        controller.contrastService = &contrast;
        controller.updateSamplingProfile
            = [&contrast](const std::optional<ContrastSamplingProfile> &profile, const QString &displayId) {
                  contrast.updateSamplingProfile(profile, displayId);
              };
        controller.setContrastServiceOccluded
            = [&contrast](bool allHidden) { contrast.setOccluded(allHidden); };
        controller.isContrastServiceOccluded = [&contrast] { return contrast.isOccluded(); };
        controller.markContrastResamplePending = [&contrast] { contrast.setHasPendingResample(true); };
        controller.scheduleInvalidateResample
            = [&contrast](const QString &reason) { contrast.scheduleInvalidateResample(reason); };
        controller.handleWallpaperStoreChange
            = [](const QString &displayId, const QUrl &url, const std::optional<QString> &variantToken,
                  std::optional<bool> prefersDarkVariant) {
                  UserSettings::shared().handleWallpaperStoreChange(
                      displayId, url, variantToken, prefersDarkVariant);
              };
        const int before = int(e2e::desktopWindows().size());
        delegate = std::make_unique<AppDelegate>(environment);
        delegate->applicationDidFinishLaunching();
        ASSERT_TRUE(e2e::waitUntil([&] {
            const QList<WId> windows = e2e::desktopWindows();
            return windows.size() == before + monitorCount && e2e::isViewable(windows.last());
        }));
        // The launch's reconciliations end within 2.4 s; the samples and the backdrop come in that time.
        e2e::waitUntil([] { return false; }, 3000);
    }

    DepartureView *departure(int monitor = 0) const
    {
        const auto &states = delegate->wallpaperController().displayStates();
        const auto state
            = states.find(DisplayDescriptor::displayIdForScreen(screens.screens().value(monitor)));
        if (state == states.end())
            return nullptr;
        for (const auto &subview : state->second.hostView->subviews()) {
            if (auto *view = dynamic_cast<DepartureView *>(subview.get()))
                return view;
        }
        return nullptr;
    }
    QString displayId() const { return delegate->wallpaperController().displayStates().begin()->first; }

    // The screen, once `condition` holds for it (within 10 s); kept for the lead as <name>.png.
    QImage screenWhere(const char *name, const std::function<bool(const QImage &)> &condition)
    {
        QImage screen;
        e2e::waitUntil([&] {
            screen = grabScreen();
            return condition(screen);
        });
        const QString shots = qEnvironmentVariable("TOVIRA_E2E_SHOTS");
        if (!shots.isEmpty() && QDir().mkpath(shots))
            screen.save(QDir(shots).filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
        return screen;
    }

    qsizetype monitorCount = 1;
    QTemporaryDir home;
    kit::Screens screens { kit::PlatformBackends::screens() };
    std::unique_ptr<e2e::Background> pcmanfm;
    std::unique_ptr<WallpaperSystemSource> wallpaperSource;
    std::unique_ptr<DesktopWallpaperSamplingSource> samplingSource;
    std::unique_ptr<AppDelegate> delegate;
};

QByteArray plainColour(const char *colour)
{
    return QByteArray("[*]\nwallpaper_mode=color\nwallpaper_common=1\ndesktop_bg=") + colour
        + "\ndesktop_fg=#ffffff\ndesktop_shadow=#000000\nshow_wm_menu=0\n";
}

TEST_F(PcmanfmDesktopE2E, TheDefaultFaceShowsItsDateLine)
{
    startPcmanfm(plainColour(darkBlue), false);
    launch();
    DepartureView *view = departure();
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->dateLabel());
    EXPECT_EQ(view->dateKind(), ComplicationType::dateCompact);
    EXPECT_FALSE(view->dateLabel()->content()->isHidden());
    const QRect slot = onScreen(*view->dateLabel());
    const QRgb desktop = QColor::fromString(QLatin1String(darkBlue)).rgb();
    const QImage screen = screenWhere("departure-date-line",
        [&](const QImage &image) { return pixelsApartFrom(image, slot, desktop) > 40; });
    EXPECT_GT(pixelsApartFrom(screen, slot, desktop), 40) << "no text in the date slot's frame";
}

TEST_F(PcmanfmDesktopE2E, AnAssignedMoonPhaseDrawsInItsSlot)
{
    ComplicationConfig config;
    config.slotAssignments.insert(
        QString::fromLatin1(DepartureFace::dateSlotId), ComplicationType::moonPhase);
    UserSettings::shared().persistComplicationConfig(config, DepartureFace::faceId(), std::nullopt);
    startPcmanfm(plainColour(darkBlue), false);
    launch();
    DepartureView *view = departure();
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->dateLabel());
    EXPECT_EQ(view->dateKind(), ComplicationType::moonPhase);
    ASSERT_TRUE(view->dateRow()) << "the moon's row, with its icon";
    const QRect slot = onScreen(*view->dateLabel());
    const QRgb desktop = QColor::fromString(QLatin1String(darkBlue)).rgb();
    const QImage screen = screenWhere("departure-moon-phase",
        [&](const QImage &image) { return pixelsApartFrom(image, slot, desktop) > 40; });
    EXPECT_GT(pixelsApartFrom(screen, slot, desktop), 40) << "the moon-phase slot is empty";
}

TEST_F(PcmanfmDesktopE2E, WithoutACompositorTheTransparentBackgroundShowsTheWallpaper)
{
    // A dusk of the screen's size, stretched: each pixel of the screen is the picture's. Dark where the
    // clock stands, so light digits read on it and dark ones (the light appearance's guess) would not.
    const QSize size
        = QGuiApplication::primaryScreen()->size() * QGuiApplication::primaryScreen()->devicePixelRatio();
    QImage wallpaper(size, QImage::Format_RGB32);
    {
        QPainter painter(&wallpaper);
        QLinearGradient sky(0, 0, 0, size.height());
        sky.setColorAt(0, QColor(10, 20, 60));
        sky.setColorAt(0.55, QColor(50, 30, 80));
        sky.setColorAt(1, QColor(230, 120, 50));
        painter.fillRect(wallpaper.rect(), sky);
        QRadialGradient moon(size.width() * 0.85, size.height() * 0.2, size.height() * 0.12);
        moon.setColorAt(0, QColor(240, 240, 220));
        moon.setColorAt(1, QColor(240, 240, 220, 0));
        painter.fillRect(wallpaper.rect(), moon);
    }
    const QString picture = home.filePath(QStringLiteral("wallpaper.png"));
    ASSERT_TRUE(wallpaper.save(picture));
    startPcmanfm("[*]\nwallpaper_mode=stretch\nwallpaper_common=1\nwallpaper=" + picture.toUtf8()
            + "\ndesktop_bg=#000000\n",
        true);
    launch();
    DepartureView *view = departure();
    ASSERT_TRUE(view);
    const QRect face = drawn(*view);

    // Points of a grid over the screen, away from what the face draws.
    const auto matches = [&](const QImage &screen) {
        int total = 0;
        int same = 0;
        for (int y = 20; y < screen.height(); y += 60) {
            for (int x = 20; x < screen.width(); x += 60) {
                if (face.adjusted(-20, -20, 20, 20).contains(x, y))
                    continue;
                ++total;
                same += distance(screen.pixel(x, y), wallpaper.pixel(x, y)) <= 24 ? 1 : 0;
            }
        }
        return total > 0 && same * 100 >= total * 98;
    };
    const QImage screen = screenWhere("transparent-over-pcmanfm-wallpaper", matches);
    EXPECT_TRUE(matches(screen)) << "the screen does not show the wallpaper";
    EXPECT_NE(QColor(screen.pixel(face.center())), QColor(Qt::black));

    // The digits on their panels over the wallpaper.
    for (int index : { 0, 3 }) {
        const auto [panel, digit] = groundAndFigure(screen, onScreen(*view->panel(index)));
        EXPECT_GE(contrastRatio(digit, panel), 4.5) << "digit " << index << ": " << digit.name().toStdString()
                                                    << " on " << panel.name().toStdString();
    }
}

TEST_F(PcmanfmDesktopE2E, APlainDarkBlueDesktopGetsLightText)
{
    startPcmanfm(plainColour(darkBlue), false);
    launch();
    const QColor desktop = QColor::fromString(QLatin1String(darkBlue));
    DepartureView *view = departure();
    ASSERT_TRUE(view);
    const QRect face = drawn(*view);
    // Not black: the window paints the desktop's own colour under the face.
    const QImage screen = screenWhere("transparent-over-pcmanfm-dark-blue", [&](const QImage &image) {
        return distance(image.pixel(face.left() - 10, face.center().y()), desktop.rgb()) <= 6;
    });
    EXPECT_LE(distance(screen.pixel(face.left() - 10, face.center().y()), desktop.rgb()), 6)
        << "the window shows "
        << QColor(screen.pixel(face.left() - 10, face.center().y())).name().toStdString();
    const QColor text
        = UserSettings::shared().themePalette(displayId(), QDateTime::currentDateTime()).textBase;
    EXPECT_GT(text.lightnessF(), 0.8) << "dark text " << text.name().toStdString() << " on a dark blue";
    EXPECT_GE(contrastRatio(text, desktop), 4.5);
    const auto [ground, date] = groundAndFigure(screen, onScreen(*view->dateLabel()));
    EXPECT_LE(distance(ground.rgb(), desktop.rgb()), 12)
        << "the date line lies on " << ground.name().toStdString();
    EXPECT_GT(date.lightnessF(), ground.lightnessF());
    EXPECT_GE(contrastRatio(date, desktop), 4.5) << "the date line reads " << date.name().toStdString();
    for (int index : { 0, 3 }) {
        const auto [panel, digit] = groundAndFigure(screen, onScreen(*view->panel(index)));
        EXPECT_GT(digit.lightnessF(), 0.8) << "digit " << index << ": " << digit.name().toStdString();
        EXPECT_GE(contrastRatio(digit, panel), 4.5)
            << "digit " << index << " on " << panel.name().toStdString();
    }
}

// Openbox alone: no desktop draws a picture, no setting names one. The window paints a dark grey of its
// own, and the text is chosen for it, whatever the (light) appearance says.
TEST_F(PcmanfmDesktopE2E, NothingKnownOfTheDesktopGivesADarkFillAndLightText)
{
    launch();
    DepartureView *view = departure();
    ASSERT_TRUE(view);
    const QRect face = drawn(*view);
    const QColor fill = kit::DesktopBackdrop::neutralFill();
    const QImage screen = screenWhere("transparent-over-nothing-known", [&](const QImage &image) {
        const auto [panel, digit] = groundAndFigure(image, onScreen(*view->panel(0)));
        return distance(image.pixel(face.left() - 10, face.center().y()), fill.rgb()) <= 6
            && digit.lightnessF() > 0.8;
    });
    EXPECT_LE(distance(screen.pixel(face.left() - 10, face.center().y()), fill.rgb()), 6)
        << "not the neutral fill";
    EXPECT_LE(distance(screen.pixel(10, 10), fill.rgb()), 6);
    for (int index : { 0, 3 }) {
        const auto [panel, digit] = groundAndFigure(screen, onScreen(*view->panel(index)));
        EXPECT_GT(digit.lightnessF(), 0.8) << "digit " << index << ": " << digit.name().toStdString();
        EXPECT_GE(contrastRatio(digit, panel), 4.5)
            << "digit " << index << " on " << panel.name().toStdString();
    }
    const auto [ground, date] = groundAndFigure(screen, onScreen(*view->dateLabel()));
    EXPECT_GE(contrastRatio(date, ground), 4.5) << "the date line reads " << date.name().toStdString();
}

TEST_F(PcmanfmDesktopE2E, NoStartOpensTheMainWindow)
{
    // Every login's start once the tutorial is done (a first run opens the window).
    kit::Defaults::standard().set(QStringLiteral("tovira_onboarding_completed"), true);
    kit::Defaults::standard().remove(QStringLiteral("tovira_onboarding_dismissed"));
    startPcmanfm(plainColour(darkBlue), false);
    const auto visibleNormalWindows = [] {
        int count = 0;
        for (QWidget *widget : QApplication::topLevelWidgets())
            count += widget->isVisible() && !e2e::desktopWindows().contains(widget->winId()) ? 1 : 0;
        return count;
    };
    for (int start = 0; start < 2; ++start) {
        launch();
        EXPECT_EQ(delegate->appWindow(), nullptr) << "start " << start;
        EXPECT_EQ(visibleNormalWindows(), 0) << "start " << start;
        delegate->applicationWillTerminate();
        delegate.reset();
        e2e::waitUntil([] { return false; }, 500);
    }
    // A second `tovira` while this one runs asks it to reopen: that opens it.
    launch();
    delegate->applicationShouldHandleReopen(false);
    EXPECT_TRUE(e2e::waitUntil([&] { return delegate->appWindow() && delegate->appWindow()->isVisible(); }));
}

// One desktop the cases here use, or a mid-tone where translucent text and panels lose most.
struct DesktopCase
{
    const char *name;
    const char *colour; // none: nothing known of the desktop
    bool picture;
};

void PrintTo(const DesktopCase &desktop, std::ostream *out)
{
    *out << desktop.name;
}

// Each desktop in a process of its own, as a start of Tovira meets it: the wallpaper sources, the contrast
// decisions and PCManFM's settings of an earlier desktop would otherwise stand for this one.
class PcmanfmDesktopTextE2E : public PcmanfmDesktopE2E, public testing::WithParamInterface<DesktopCase>
{
};

// The digits and the date line read at 4.5:1 or better on what is painted under them. The figures go to
// the test's output.
TEST_P(PcmanfmDesktopTextE2E, TheTextReads)
{
    const DesktopCase &c = GetParam();
    if (c.colour && c.picture) {
        QImage wallpaper(QGuiApplication::primaryScreen()->size(), QImage::Format_RGB32);
        wallpaper.fill(QColor::fromString(QLatin1String(c.colour)));
        const QString path = home.filePath(QStringLiteral("%1.png").arg(QLatin1String(c.name)));
        ASSERT_TRUE(wallpaper.save(path));
        startPcmanfm("[*]\nwallpaper_mode=stretch\nwallpaper_common=1\nwallpaper=" + path.toUtf8()
                + "\ndesktop_bg=#000000\n",
            true);
    } else if (c.colour) {
        startPcmanfm(plainColour(c.colour), false);
    }
    launch();
    DepartureView *view = departure();
    ASSERT_TRUE(view);
    const QColor desktop
        = c.colour ? QColor::fromString(QLatin1String(c.colour)) : kit::DesktopBackdrop::neutralFill();
    const QRect face = drawn(*view);
    const QImage screen = screenWhere(c.name, [&](const QImage &image) {
        return distance(image.pixel(face.left() - 10, face.center().y()), desktop.rgb()) <= 12;
    });
    EXPECT_LE(distance(screen.pixel(face.left() - 10, face.center().y()), desktop.rgb()), 12)
        << "beside the clock: "
        << QColor(screen.pixel(face.left() - 10, face.center().y())).name().toStdString();
    const auto [ground, date] = groundAndFigure(screen, onScreen(*view->dateLabel()));
    std::cout << c.name << ": date line " << date.name().toStdString() << " on "
              << ground.name().toStdString() << " " << contrastRatio(date, ground);
    EXPECT_GE(contrastRatio(date, ground), 4.5) << "the date line reads " << date.name().toStdString();
    for (int index : { 0, 3 }) {
        const auto [panel, digit] = groundAndFigure(screen, onScreen(*view->panel(index)));
        std::cout << ", digit " << index << " " << digit.name().toStdString() << " on "
                  << panel.name().toStdString() << " " << contrastRatio(digit, panel);
        EXPECT_GE(contrastRatio(digit, panel), 4.5) << "digit " << index << ": " << digit.name().toStdString()
                                                    << " on " << panel.name().toStdString();
    }
    std::cout << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Desktops, PcmanfmDesktopTextE2E,
    testing::Values(DesktopCase { "plain-dark-blue", darkBlue, false },
        DesktopCase { "plain-mid-blue", "#2b5e8e", false },
        DesktopCase { "mid-blue-wallpaper", "#3a80c8", true },
        DesktopCase { "light-wallpaper", "#d8c89a", true }, DesktopCase { "nothing-known", nullptr, false }),
    [](const testing::TestParamInfo<DesktopCase> &info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

// Two monitors, each with a wallpaper of its own. PCManFM leaves only one monitor's picture on the root
// window, at that monitor's size: it is no monitor's part of the desktop, and each window paints what
// PCManFM's setting gives its monitor, with text chosen for it.
class PcmanfmTwoMonitorsE2E : public PcmanfmDesktopE2E
{
protected:
    PcmanfmTwoMonitorsE2E() { monitorCount = 2; }

    void SetUp() override
    {
        ASSERT_TRUE(monitors.isReady());
        PcmanfmDesktopE2E::SetUp();
    }

    e2e::TwoMonitors monitors;
};

TEST_F(PcmanfmTwoMonitorsE2E, EachMonitorPaintsItsOwnWallpaperWithTextThatReads)
{
    const QColor colours[] = { QColor(0x1e, 0x3c, 0x78), QColor(0xd8, 0xc8, 0x9a) };
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/pcmanfm/default/");
    QByteArray settings[2];
    for (int monitor = 0; monitor < 2; ++monitor) {
        QImage picture(960, 1080, QImage::Format_RGB32);
        picture.fill(colours[monitor]);
        const QString path = home.filePath(QStringLiteral("wallpaper-%1.png").arg(monitor));
        ASSERT_TRUE(picture.save(path));
        settings[monitor] = "[*]\nwallpaper_mode=stretch\nwallpaper_common=1\nwallpaper=" + path.toUtf8()
            + "\ndesktop_bg=#000000\n";
    }
    ASSERT_TRUE(QDir().mkpath(config));
    QFile second(config + QStringLiteral("desktop-items-1.conf"));
    ASSERT_TRUE(second.open(QIODevice::WriteOnly | QIODevice::Truncate));
    second.write(settings[1]);
    second.close();
    startPcmanfm(settings[0], true);
    launch();

    const auto besideFace = [&](int monitor) {
        DepartureView *view = departure(monitor);
        const QPoint origin = screens.screens().at(monitor).geometry.topLeft().toPoint();
        const QRect face = drawn(*view).translated(origin);
        return QPoint(face.left() - 10, face.center().y());
    };
    ASSERT_TRUE(departure(0) && departure(1));
    const QImage screen = screenWhere("pcmanfm-two-monitors", [&](const QImage &image) {
        return distance(image.pixel(besideFace(0)), colours[0].rgb()) <= 12
            && distance(image.pixel(besideFace(1)), colours[1].rgb()) <= 12;
    });
    for (int monitor = 0; monitor < 2; ++monitor) {
        SCOPED_TRACE(monitor);
        DepartureView *view = departure(monitor);
        const QPoint origin = screens.screens().at(monitor).geometry.topLeft().toPoint();
        EXPECT_LE(distance(screen.pixel(besideFace(monitor)), colours[monitor].rgb()), 12)
            << "beside the clock: " << QColor(screen.pixel(besideFace(monitor))).name().toStdString();
        const auto [ground, date] = groundAndFigure(screen, onScreen(*view->dateLabel()).translated(origin));
        EXPECT_LE(distance(ground.rgb(), colours[monitor].rgb()), 12)
            << "the date line lies on " << ground.name().toStdString();
        EXPECT_GE(contrastRatio(date, ground), 4.5) << "the date line reads " << date.name().toStdString();
        std::cout << "monitor " << monitor << ": date line " << date.name().toStdString() << " on "
                  << ground.name().toStdString() << " " << contrastRatio(date, ground);
        for (int index : { 0, 3 }) {
            const auto [panel, digit]
                = groundAndFigure(screen, onScreen(*view->panel(index)).translated(origin));
            std::cout << ", digit " << index << " " << digit.name().toStdString() << " on "
                      << panel.name().toStdString() << " " << contrastRatio(digit, panel);
            EXPECT_GE(contrastRatio(digit, panel), 4.5)
                << "digit " << index << ": " << digit.name().toStdString() << " on "
                << panel.name().toStdString();
        }
        std::cout << std::endl;
    }
}

} // namespace
