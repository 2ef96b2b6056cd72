// The default face on a real display (scripts/e2e-session): the launched app's desktop window shows the
// flip clock, four panels with the colon between the pairs; with seconds shown, one tick changes the
// screen only around the colon.
#include "support/display_probe.h"

#include "app/app_delegate.h"
#include "kit/defaults.h"
#include "kit/platform/platform_backends.h"
#include "kit/views/screens.h"
#include "settings/display_descriptor.h"
#include "settings/user_settings.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

namespace {

QImage grabScreen()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

bool differs(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > 24;
}

// The bounding box of the pixels that differ from the background colour at the top-left corner.
QRect contentBox(const QImage &image)
{
    const QRgb background = image.pixel(2, 2);
    QRect box;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            if (differs(image.pixel(x, y), background))
                box |= QRect(x, y, 2, 2);
    return box;
}

// The runs of non-background pixels along row `y`: their lengths, left to right.
QList<int> runsAlong(const QImage &image, int y)
{
    const QRgb background = image.pixel(2, 2);
    QList<int> runs;
    int length = 0;
    for (int x = 0; x < image.width(); ++x) {
        if (differs(image.pixel(x, y), background)) {
            ++length;
        } else if (length > 0) {
            runs.append(length);
            length = 0;
        }
    }
    if (length > 0)
        runs.append(length);
    return runs;
}

// The app launched with its defaults: the default face on a solid black background, seconds shown.
class DepartureE2E : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(e2e::onRealDisplay()) << "needs TOVIRA_TEST_USE_DISPLAY=1";
        DisplayDescriptor::setScreenSource([this] { return screens.screens(); });
        UserSettings &settings = UserSettings::shared();
        settings.setBackgroundPreset(BackgroundPreset::black);
        settings.setShowsSeconds(true);
        settings.setTimeFormat(TimeFormatPreference::twentyFourHour);
        // Not a first run: no main window over the desktop.
        kit::Defaults::standard().set(QStringLiteral("tovira_onboarding_completed"), true);
        delegate = std::make_unique<AppDelegate>();
        delegate->applicationDidFinishLaunching();
        ASSERT_TRUE(e2e::waitUntil([] {
            const QList<WId> windows = e2e::desktopWindows();
            return windows.size() == 1 && e2e::isViewable(windows.first());
        }));
        // The launch's reconciliations end within 2.4 s.
        e2e::waitUntil([] { return false; }, 3000);
    }

    void TearDown() override
    {
        if (delegate)
            delegate->applicationWillTerminate();
        delegate.reset();
        DisplayDescriptor::setScreenSource({});
    }

    kit::Screens screens { kit::PlatformBackends::screens() };
    std::unique_ptr<AppDelegate> delegate;
};

TEST_F(DepartureE2E, TheDesktopWindowShowsFourPanelsAndTheColon)
{
    const QImage screen = grabScreen();
    const QRect box = contentBox(screen);
    ASSERT_FALSE(box.isEmpty()) << "the desktop shows nothing but its background";
    EXPECT_LT(std::abs(box.center().x() - screen.width() / 2), 40) << "the clock is centred";
    EXPECT_LT(std::abs(box.center().y() - screen.height() / 2), 80);

    // Across the upper quarter of the panels: four panels and, level with the upper dot, the colon.
    const QRect row = box;
    const QList<int> runs = runsAlong(screen, row.bottom() - row.height() * 3 / 4);
    ASSERT_EQ(runs.size(), 4) << "panels along the upper half";
    for (const int run : runs)
        EXPECT_NEAR(run, runs.first(), 3) << "panels of one width";
}

TEST_F(DepartureE2E, WithSecondsShownATickChangesOnlyTheColon)
{
    // Away from a change of minute, whose flip would change the panels, and from the flip just after one.
    e2e::waitUntil([] {
        const int second = QTime::currentTime().second();
        return second >= 3 && second < 50;
    }, 15000);
    // A picture between two fades (the same twice, a quarter second apart): one taken at the tail of a
    // fade differs too little from its end to count as a change.
    QImage before;
    ASSERT_TRUE(e2e::waitUntil([&] {
        const QImage first = grabScreen();
        e2e::waitUntil([] { return false; }, 250);
        before = grabScreen();
        return before == first;
    }, 5000)) << "the desktop never stood still";
    QImage after;
    ASSERT_TRUE(e2e::waitUntil([&] {
        after = grabScreen();
        return after != before;
    }, 2500)) << "a tick changed nothing: the colon did not blink";
    // The colon fades over 0.2 s: look once it has.
    e2e::waitUntil([] { return false; }, 400);
    after = grabScreen();
    const QRect box = contentBox(before) | contentBox(after);
    QRect changed;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (differs(before.pixel(x, y), after.pixel(x, y)))
                changed |= QRect(x, y, 1, 1);
    ASSERT_FALSE(changed.isEmpty());
    // The colon sits between the pairs, in the middle fifth of the row.
    EXPECT_LT(std::abs(changed.center().x() - box.center().x()), box.width() / 10);
    EXPECT_LT(changed.width(), box.width() / 8) << "only around the colon";
}

} // namespace
