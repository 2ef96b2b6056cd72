// The update controller over a fake framework, the null Linux one, and the badged tray icon's pixels.
#include "kit/test_clock.h"
#include "services/status_bar_icon.h"
#include "services/update_controller.h"

#include <gtest/gtest.h>

namespace {

// Stands in for the update framework: it counts the two kinds of check separately and lets a test
// decide when checking becomes possible. No check ever finds anything by itself; tests call the
// found and not-found callbacks directly.
class FakeUpdateBackend final : public UpdateBackend
{
public:
    void setAutomaticallyChecksForUpdates(bool checks) override { automatic = checks; }
    bool canCheckForUpdates() const override { return canCheck; }
    void checkForUpdatesInBackground() override { ++backgroundChecks; }
    void checkForUpdates() override { ++userChecks; }

    void setCanCheck(bool value)
    {
        // The value is stored before the callback runs, so a listener that asks
        // canCheckForUpdates() in return sees the new answer. The callback may be unset.
        canCheck = value;
        if (onCanCheckChanged)
            onCanCheckChanged(value);
    }

    bool automatic = false;
    bool canCheck = false;
    int backgroundChecks = 0;
    int userChecks = 0;
};

TEST(UpdateController, OneBackgroundCheckTheFirstTimeTheFrameworkCanCheck)
{
    kit::TestClock clock;
    auto backend = std::make_unique<FakeUpdateBackend>();
    // Taken before the move. The object stays at its address and is owned by the controller from
    // then on, so the reference is good as long as the controller lives.
    FakeUpdateBackend &framework = *backend;
    UpdateController controller(std::move(backend));
    framework.setCanCheck(true);
    EXPECT_FALSE(framework.automatic) << "nothing before it is started";
    EXPECT_EQ(framework.backgroundChecks, 0);
    // Back to false, so that start() finds a framework that cannot check yet and has to wait for
    // the change.
    framework.setCanCheck(false);
    controller.start();
    EXPECT_TRUE(framework.automatic);
    EXPECT_EQ(framework.backgroundChecks, 0);
    EXPECT_FALSE(controller.canCheckForUpdates().get());
    // Becomes possible, impossible and possible again: the second rise must not trigger another
    // background check, so the count stays at 1.
    framework.setCanCheck(true);
    framework.setCanCheck(false);
    framework.setCanCheck(true);
    EXPECT_EQ(framework.backgroundChecks, 1);
    EXPECT_TRUE(controller.canCheckForUpdates().get());
    controller.checkForUpdates();
    EXPECT_EQ(framework.userChecks, 1);
}

TEST(UpdateController, AFrameworkThatCanCheckAtOnceIsAskedAtOnce)
{
    auto backend = std::make_unique<FakeUpdateBackend>();
    // Set directly, without the callback, so start() has to ask for the current state and cannot
    // rely on being told of a change.
    backend->canCheck = true;
    FakeUpdateBackend &framework = *backend;
    UpdateController controller(std::move(backend));
    controller.start();
    // A second start must not repeat the check.
    controller.start();
    EXPECT_EQ(framework.backgroundChecks, 1);
}

TEST(UpdateController, AFoundVersionIsKnownUntilACheckFindsNone)
{
    kit::TestClock clock;
    auto backend = std::make_unique<FakeUpdateBackend>();
    FakeUpdateBackend &framework = *backend;
    UpdateController controller(std::move(backend));
    // start() is not called in this test, so the controller must already have set these callbacks
    // when it was constructed.
    framework.onUpdateFound(QStringLiteral("2.1"));
    EXPECT_FALSE(controller.availableUpdateVersion().get()) << "set on the main thread's next turn";
    // Runs the work queued for the main thread; until then the published version is still the old
    // one.
    clock.drain();
    EXPECT_EQ(controller.availableUpdateVersion().get(), QStringLiteral("2.1"));
    framework.onNoUpdateFound();
    clock.drain();
    EXPECT_FALSE(controller.availableUpdateVersion().get());
}

TEST(UpdateController, TheLinuxFrameworkNeverChecksAndFindsNothing)
{
    UpdateController controller(UpdateBackend::makeNull());
    // Asking for a check must be harmless even though this backend can do nothing.
    controller.checkForUpdates();
    EXPECT_FALSE(controller.canCheckForUpdates().get());
    EXPECT_FALSE(controller.availableUpdateVersion().get());
}

// The colour of the image at a point given in points from the image's top-left.
QColor at(const QImage &image, QPointF point)
{
    // Points become pixels and are rounded: at a scale of 2 the point (11, 3.3) turns into (22,
    // 6.6) and reads pixel (22, 7); at a scale of 1 it reads (11, 3).
    return image.pixelColor((point * image.devicePixelRatio()).toPoint());
}

TEST(StatusBarIcon, TheBadgedIconIsTintedForTheAppearanceWithAnAccentDot)
{
    struct Case
    {
        const char *name;
        bool isDark;
        QColor ink;
        QColor accent;
    };
    const Case cases[] = {
        { "dark", true, Qt::white, QColor(0xF2, 0xA6, 0x4D) },
        { "light", false, Qt::black, QColor(0xAD, 0x61, 0x1B) },
    };
    // The dot's middle: 2 pt + 4 pt in from the right, 3 pt + 4 pt up from the bottom of 22 x 22.
    const QPointF dot(16.0, 15.0);
    // On the screen's top edge, outside the dot; a corner that stays empty.
    const QPointF ink(11.0, 3.3);
    const QPointF empty(0.5, 0.5);
    for (const Case &test : cases) {
        for (const double scale : { 1.0, 2.0 }) {
            const QImage badged = statusBarIconImage(test.isDark, scale);
            // The size is in pixels, so a scale of 2 gives 44 x 44.
            ASSERT_EQ(badged.size(), QSize(22, 22) * scale) << test.name;
            EXPECT_EQ(at(badged, dot), test.accent) << test.name;
            // rgb() leaves the transparency out, so the alpha is checked apart. The limit of 200
            // leaves room for a softened edge, where the ink is not quite opaque.
            EXPECT_EQ(at(badged, ink).rgb(), test.ink.rgb()) << test.name;
            EXPECT_GT(at(badged, ink).alpha(), 200) << test.name;
            EXPECT_EQ(at(badged, empty).alpha(), 0) << test.name;
            const QImage plain = StatusBarIcon::plainImage(test.isDark, scale);
            EXPECT_NE(at(plain, dot), test.accent) << test.name << ": no dot without an update";
        }
    }
}

} // namespace
