// Burn-in protection over host views of fake screens: which screens count as OLED, the five-minute shift
// within two points, the way back to the origin, and displays added while it runs.
#include "desktop/burn_in_protection.h"
#include "facehost/background_layer_host_view.h"
#include "kit/graphics/layer.h"
#include "kit/platform/fake_screen_provider.h"
#include "kit/test_clock.h"
#include "settings/display_descriptor.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

// Gives a fake 1920 x 1080 screen whose localized name and EDID name are the same text, so a test
// picks vendor and name without the two names disagreeing. The number serves both as the connector
// suffix and as the EDID product.
kit::ScreenInfo screenWith(quint32 number, quint32 vendor, const char *localizedName)
{
    kit::ScreenInfo info = kit::FakeScreenProvider::screen(
        number, QStringLiteral("DP-%1").arg(number), QRectF(0, 0, 1920, 1080));
    info.localizedName = QString::fromUtf8(localizedName);
    info.edid = kit::Edid { .vendor = vendor, .product = number, .serial = 0, .name = info.localizedName };
    return info;
}

TEST(BurnInProtectionTest, OLEDScreensByVendorAndName)
{
    struct Case
    {
        const char *name;
        kit::ScreenInfo screen;
        bool oled;
    };
    // Vendor and name would both count as OLED here, so the missing EDID alone explains the
    // expected false.
    kit::ScreenInfo withoutEdid = screenWith(4, 1552, "OLED");
    withoutEdid.edid.reset();
    const Case cases[] = {
        { "vendor 1552, oled in lower case", screenWith(1, 1552, "Studio oled 27"), true },
        { "vendor 1552, XDR", screenWith(2, 1552, "Pro Display XDR"), true },
        { "vendor 1552, another name", screenWith(3, 1552, "Studio Display"), false },
        { "another vendor named OLED", screenWith(5, 0x10AC, "DELL OLED"), false },
        { "no EDID", withoutEdid, false },
    };
    for (const Case &c : cases)
        EXPECT_EQ(DisplayDescriptor::isOLEDScreen(c.screen), c.oled) << c.name;
}

// Holds one protection and two host views. Tests fill its maps directly through add and then read
// the shift back from the layer frame.
class BurnInProtectionFixture : public testing::Test
{
protected:
    BurnInProtectionFixture() { clock.drain(); }

    // Registers a display as the window controller does.
    void add(const QString &displayId, BackgroundLayerHostView &hostView, const kit::ScreenInfo &screen)
    {
        // The container starts at the origin, so after a shift its top left corner is the offset
        // itself.
        hostView.faceLayerContainer()->setFrame(QRectF(0, 0, 1920, 1080));
        protection.hostViews[displayId] = &hostView;
        protection.offsets[displayId] = QPointF();
        // The view and a zero offset are registered for every display, but the id goes into the
        // OLED set only when the descriptor says so. That set decides what moves.
        if (DisplayDescriptor::isOLEDScreen(screen))
            protection.oledDisplayIds.insert(displayId);
    }
    static QPointF origin(const BackgroundLayerHostView &hostView)
    {
        return hostView.faceLayerContainer()->frame().topLeft();
    }
    // The limit holds for each axis on its own and includes 2.0, so an offset of (2, -2) passes.
    static bool withinRange(QPointF offset)
    {
        return std::abs(offset.x()) <= 2.0 && std::abs(offset.y()) <= 2.0;
    }

    kit::TestClock clock;
    // 42 is the seed of the offsets, which makes each run of these tests see the same shifts.
    BurnInProtection protection { 42 };
    BackgroundLayerHostView oled { QRectF(0, 0, 1920, 1080) };
    BackgroundLayerHostView plain { QRectF(0, 0, 1920, 1080) };
};

TEST_F(BurnInProtectionFixture, WithoutOLEDDisplaysItOnlyLogs)
{
    // The name says OLED but the vendor is not 1552, so the display is registered and stays out of
    // the OLED set.
    add(QStringLiteral("plain"), plain, screenWith(1, 0x10AC, "OLED"));
    LogCapture log("tovira.BurnInProtection");
    protection.start();
    EXPECT_EQ(log.messages(), QStringList({ "No OLED displays detected — burn-in protection inactive" }));
    EXPECT_EQ(protection.shiftTimer, nullptr);
    // 900 seconds would cover three intervals of 300 if a timer had been made.
    clock.advance(900);
    EXPECT_EQ(origin(plain), QPointF());
}

TEST_F(BurnInProtectionFixture, ShiftsEveryFiveMinutesWithinTwoPointsAndStopPutsBack)
{
    add(QStringLiteral("oled"), oled, screenWith(1, 1552, "Studio OLED"));
    add(QStringLiteral("plain"), plain, screenWith(2, 0x10AC, "Another"));
    LogCapture log("tovira.BurnInProtection");
    protection.start();
    EXPECT_EQ(log.messages(), QStringList({ "Starting burn-in protection for 1 OLED display(s)" }));
    ASSERT_NE(protection.shiftTimer, nullptr);
    EXPECT_DOUBLE_EQ(protection.shiftTimer->interval(), 300.0);
    // The tolerance is a tenth of the interval: 30 of 300 seconds.
    EXPECT_DOUBLE_EQ(protection.shiftTimer->tolerance(), 30.0);
    EXPECT_EQ(protection.shiftTimer->fireDate(), clock.now().addSecs(300));

    // Stops 0.1 seconds short of the first fire, due at 300.
    clock.advance(299.9);
    EXPECT_EQ(origin(oled), QPointF()) << "nothing moves before the first fire";
    QList<QPointF> seen;
    // Each step of 300 seconds passes one due time: from 299.9 to 599.9 it passes 300, the next
    // step passes 600, and so on for 20 fires.
    for (int fire = 0; fire < 20; ++fire) {
        clock.advance(300);
        const QPointF offset = protection.offsets.at(QStringLiteral("oled"));
        EXPECT_TRUE(withinRange(offset)) << offset.x() << ", " << offset.y();
        // If each shift were added to the frame before it, the origin would drift away from the
        // stored offset from the second fire on.
        EXPECT_EQ(origin(oled), offset) << "absolute, not accumulated";
        seen.append(offset);
    }
    std::set<std::pair<double, double>> distinct;
    for (const QPointF &offset : seen)
        distinct.insert({ offset.x(), offset.y() });
    // At least 16 of the 20 offsets must differ, which leaves room for a few chance repeats.
    EXPECT_GT(distinct.size(), 15u) << "new offsets each time";
    EXPECT_EQ(origin(plain), QPointF()) << "only OLED displays move";
    EXPECT_EQ(oled.faceLayerContainer()->frame().size(), QSizeF(1920, 1080));

    protection.stop();
    EXPECT_EQ(protection.shiftTimer, nullptr);
    EXPECT_EQ(origin(oled), QPointF());
    EXPECT_EQ(protection.offsets.at(QStringLiteral("oled")), QPointF());
    // Checks that no fire is left over from before the stop that could move the view again.
    clock.advance(900);
    EXPECT_EQ(origin(oled), QPointF());
}

TEST_F(BurnInProtectionFixture, ADisplayAddedWhileRunningShiftsFromTheNextFire)
{
    add(QStringLiteral("oled"), oled, screenWith(1, 1552, "OLED"));
    protection.start();
    clock.advance(100);
    // The second display joins 100 seconds into the interval. The view called plain stands for an
    // OLED display here, because the screen passed with it has vendor 1552 and XDR in its name.
    add(QStringLiteral("second"), plain, screenWith(2, 1552, "XDR"));
    // 100 + 200 reaches the first fire at 300, so the new display moves without a restart and
    // without waiting for an interval of its own.
    clock.advance(200);
    EXPECT_NE(protection.offsets.at(QStringLiteral("second")), QPointF());
    EXPECT_TRUE(withinRange(origin(plain)));
}

TEST_F(BurnInProtectionFixture, TheSameSeedGivesTheSameOffsets)
{
    add(QStringLiteral("oled"), oled, screenWith(1, 1552, "OLED"));
    // Calls the shift directly, since the offsets depend on the seed and not on the timer.
    protection.shift();
    BurnInProtection again { 42 };
    // Both objects now move the same host view, so the comparison below uses each one's own
    // offsets and not the layer's frame.
    again.hostViews = protection.hostViews;
    again.oledDisplayIds = protection.oledDisplayIds;
    const QPointF first = protection.offsets.at(QStringLiteral("oled"));
    again.shift();
    EXPECT_EQ(again.offsets.at(QStringLiteral("oled")), first);
}

TEST_F(BurnInProtectionFixture, AFireAfterTheProtectionIsGoneDoesNothing)
{
    auto gone = std::make_unique<BurnInProtection>(7);
    gone->hostViews[QStringLiteral("oled")] = &oled;
    gone->oledDisplayIds.insert(QStringLiteral("oled"));
    gone->start();
    // Taking the timer out keeps it scheduled after its owner is destroyed, so the advance to 300
    // reaches its due time with nobody left to shift for.
    auto timer = std::move(gone->shiftTimer); // kept alive past its owner
    gone.reset();
    clock.advance(300);
    EXPECT_EQ(origin(oled), QPointF());
}

} // namespace
