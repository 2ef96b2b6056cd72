// Contrast sampling profiles of the desktop windows (regions, weights, blending, the template scan of a
// snapshot, fast and refined grades with the template cache), and what the visibility of the windows
// does: face activity, the contrast service's occlusion, the pause on every window occluded.
#include "desktop/contrast_sampling_hotspot_template.h"
#include "facehost/background_layer_host_view.h"
#include "kit/notification_center.h"
#include "kit/widgets/window_occlusion_notifications.h"
#include "services/desktop_editor_state_source.h"
#include "settings/clock_text.h"
#include "wallpaper_window_controller_fixture.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <cmath>

namespace {

using C = WallpaperWindowController;

// Compares two rectangles side by side within 1e-9, since the regions come from adding and
// subtracting margins such as 0.07, which doubles hold inexactly. The tolerance is absolute, which
// suits coordinates that are fractions of a window.
bool near(const QRectF &a, const QRectF &b)
{
    const auto close = [](double x, double y) { return std::abs(x - y) < 1e-9; };
    return close(a.x(), b.x()) && close(a.y(), b.y()) && close(a.width(), b.width())
        && close(a.height(), b.height());
}

TEST(ContrastProfileTest, SamplingRegionGrowsWithinItsLimitsAndStaysOnTheWindow)
{
    struct Case
    {
        const char *name;
        QRectF unit;
        std::optional<QRectF> region;
    };
    // The expected values follow a margin of 0.14 of each side, taken per axis and held between
    // 0.015 and 0.07. A side of 0.2 grows by 0.028 at each end (0.1 to 0.072), one of 0.4 by 0.056
    // (0.1 to 0.044), and one of 0.05 would get 0.007, so it takes 0.015. The rectangle ending at
    // y = 0 has no region although a margin would carry it over the edge: whether the face is on
    // the window is decided before it is grown.
    const Case cases[] = {
        { "grown by the upper limit 0.07", { 0.25, 0.25, 0.5, 0.5 }, QRectF(0.18, 0.18, 0.64, 0.64) },
        { "grown by the lower limit 0.015", { 0.45, 0.45, 0.05, 0.05 }, QRectF(0.435, 0.435, 0.08, 0.08) },
        { "between the limits", { 0.1, 0.1, 0.2, 0.4 }, QRectF(0.072, 0.044, 0.256, 0.512) },
        { "touching the edges: clamped", { 0.0, 0.6, 0.5, 0.4 }, QRectF(0.0, 0.544, 0.57, 0.456) },
        { "larger than the window", { -0.5, -0.5, 2.0, 2.0 }, QRectF(0, 0, 1, 1) },
        { "entirely outside", { 1.2, 0.2, 0.3, 0.3 }, std::nullopt },
        { "below the bottom edge", { 0.2, -0.5, 0.3, 0.5 }, std::nullopt },
        { "no width", { 0.2, 0.2, 0.0, 0.3 }, std::nullopt },
    };
    for (const Case &c : cases) {
        const std::optional<QRectF> region = C::samplingRegion(c.unit);
        // Stops the test on a mismatch, so that a region present here means an expected one is
        // present to be dereferenced below.
        ASSERT_EQ(region.has_value(), c.region.has_value()) << c.name;
        if (region) {
            EXPECT_TRUE(near(*region, *c.region)) << c.name << ": " << region->x() << ", " << region->y() << ", "
                                                  << region->width() << ", " << region->height();
        }
    }
}

TEST(ContrastProfileTest, WeightsAreNormalisedToTheCount)
{
    const double third = 1.0 / 3.0;
    struct Case
    {
        const char *name;
        QList<double> weights;
        qsizetype count;
        QList<double> expected;
    };
    // Weights are cleaned before they are summed: 2, -1, 2 become 2, 0, 2, and dividing by 4 gives
    // 0.5, 0, 0.5. A NaN has to be zeroed at that point too, as it would otherwise turn the sum,
    // and with it each weight, into NaN. The results are compared exactly.
    const Case cases[] = {
        { "negative weights count as 0", { 2, -1, 2 }, 3, { 0.5, 0, 0.5 } },
        { "too few weights: uniform", { 1, 2 }, 3, { third, third, third } },
        { "summing to 0: uniform", { 0, 0, -1 }, 3, { third, third, third } },
        { "not a number counts as 0", { std::nan(""), 1 }, 2, { 0, 1 } },
        { "no count", { 1 }, 0, {} },
    };
    for (const Case &c : cases)
        EXPECT_EQ(C::normalizedHotspotWeights(c.weights, c.count), c.expected) << c.name;
}

TEST(ContrastProfileTest, BlendingGivesTheMeasuredPointsThreeQuartersOfTheWeight)
{
    const QRectF unit(0.25, 0.25, 0.5, 0.5);
    // Without measured points the grid stands alone, three by three, with the full weight shared
    // equally. Its outer columns lie at 0.2 and 0.8 of the rectangle and its outer rows at 0.25
    // and 0.75: 0.25 + 0.2 * 0.5 = 0.35 and 0.25 + 0.25 * 0.5 = 0.375 for the first point.
    const C::Hotspots grid = C::blendedHotspots(unit, {}, {});
    ASSERT_EQ(grid.points.size(), 9);
    EXPECT_EQ(grid.points.first(), QPointF(0.35, 0.375));
    EXPECT_EQ(grid.points.last(), QPointF(0.65, 0.625));
    EXPECT_EQ(grid.weights, QList<double>(9, 1.0 / 9.0));

    // The weights 3 and 1 are first normalised to 0.75 and 0.25, then scaled by the measured
    // share: 0.5625 and 0.1875. The nine grid points split the remaining 0.25, so the total stays
    // 1. Measured points come first, which is why the grid starts at index 2.
    const C::Hotspots blended = C::blendedHotspots(unit, { QPointF(0.3, 0.3), QPointF(0.6, 0.6) }, { 3, 1 });
    ASSERT_EQ(blended.points.size(), 11);
    EXPECT_EQ(blended.points.mid(2), grid.points);
    EXPECT_DOUBLE_EQ(blended.weights[0], 0.75 * 0.75);
    EXPECT_DOUBLE_EQ(blended.weights[1], 0.75 * 0.25);
    for (qsizetype i = 2; i < 11; ++i)
        EXPECT_NEAR(blended.weights[i], 0.25 / 9, 1e-12);
}

QImage transparent(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory; without the fill, stray pixels could count as
    // visible.
    image.fill(Qt::transparent);
    return image;
}

TEST(ContrastProfileTest, TemplatesFromSmallSnapshots)
{
    QImage oneCell = transparent(60, 40);
    // The temporary painter ends with this statement, so the drawing is finished before the image
    // is scanned. In a 60 x 40 image a cell of the 6 by 4 grid is 10 x 10 pixels, so the square
    // fills a quarter of the first one. The point is the centre of the painted pixels (2.5, 2.5),
    // not the centre of the cell (5, 5).
    QPainter(&oneCell).fillRect(QRect(0, 0, 5, 5), Qt::white);
    const auto one = ContrastSamplingHotspotTemplate::fromSnapshot(oneCell);
    ASSERT_TRUE(one);
    ASSERT_EQ(one->points.size(), 1);
    EXPECT_DOUBLE_EQ(one->points[0].x(), 2.5 / 60);
    EXPECT_DOUBLE_EQ(one->points[0].y(), 1 - 2.5 / 40) << "y turned up: row 0 is the top";
    EXPECT_EQ(one->weights, QList<double>({ 1.0 }));

    QImage faint = transparent(60, 40);
    faint.fill(QColor(255, 255, 255, 20));
    EXPECT_FALSE(ContrastSamplingHotspotTemplate::fromSnapshot(faint)) << "alpha 20 is not visible";
    EXPECT_FALSE(ContrastSamplingHotspotTemplate::fromSnapshot(QImage()));

    QImage full = transparent(12, 8);
    // Black counts as visible: the scan goes by alpha, not by brightness. Cells are 2 x 2 pixels
    // here, so the first centre is at (1, 1), and index 6 opens the second of the four rows, at
    // (1, 3).
    full.fill(Qt::black);
    const auto all = ContrastSamplingHotspotTemplate::fromSnapshot(full);
    ASSERT_TRUE(all);
    ASSERT_EQ(all->points.size(), 24);
    EXPECT_EQ(all->points.first(), QPointF(1.0 / 12, 1 - 1.0 / 8)) << "the top-left cell first";
    EXPECT_EQ(all->points[6], QPointF(1.0 / 12, 1 - 3.0 / 8)) << "row by row";
    EXPECT_EQ(all->weights, QList<double>(24, 1.0 / 24));

    // Fewer pixels than cells: every cell keeps at least one row and column.
    QImage tiny = transparent(2, 1);
    tiny.fill(Qt::black);
    const auto few = ContrastSamplingHotspotTemplate::fromSnapshot(tiny);
    ASSERT_TRUE(few);
    // Two pixels give 24 points, so neighbouring cells share pixels instead of dropping out.
    EXPECT_EQ(few->points.size(), 24);

    EXPECT_TRUE(ContrastSamplingHotspotTemplate::standard().isStandard());
    ContrastSamplingHotspotTemplate nudged = ContrastSamplingHotspotTemplate::standard();
    // The comparison with the standard grid has a tolerance: a coordinate off by 0.00005 still
    // passes, a weight off by 0.001 does not. The first change stays in place for the second
    // check, but it has just been shown to pass, so the weight alone tips the result.
    nudged.points[4].rx() += 0.00005;
    EXPECT_TRUE(nudged.isStandard());
    nudged.weights[8] += 0.001;
    EXPECT_FALSE(nudged.isStandard());
}

// A display state of its own: a host view whose face rect is given, over a window of `layerSize`.
class ContrastControllerTest : public ControllerTest
{
protected:
    // Every state points at the fixture's one host view, so a later call also moves the face of
    // the states returned before it. The face is a new instance each time, and there is no window.
    C::DisplayWindowState state(const QString &faceId, const QRectF &faceRect, QSizeF layerSize = { 1920, 1080 })
    {
        host.setFaceFrame(faceRect);
        return { nullptr, registry.makeFace(faceId), &host, layerSize };
    }

    BackgroundLayerHostView host { QRectF(0, 0, 1920, 1080) };
};

TEST_F(ContrastControllerTest, TheFastGradeIsTheGridOverTheFace)
{
    // The last argument asks for the fast grade. The face covers the middle half of the window in
    // both directions, so its unit rectangle is the same whichever way y runs.
    const auto profile = controller().contrastSamplingProfile(
        QStringLiteral("d"), state(QStringLiteral("test-face"), QRectF(480, 270, 960, 540)), clock.now(), false);
    const C::Hotspots grid = C::blendedHotspots(QRectF(0.25, 0.25, 0.5, 0.5), {}, {});
    ASSERT_TRUE(profile);
    EXPECT_EQ(*profile,
        ContrastSamplingProfile::make(QRectF(0.18, 0.18, 0.64, 0.64), grid.points, grid.weights,
            QStringLiteral("contrast-profile-fast-test-face")));
    EXPECT_TRUE(extraLog->snapshotSizes.isEmpty() && testLog->snapshotSizes.isEmpty()) << "nothing rendered";
}

TEST_F(ContrastControllerTest, NoProfileWithoutSizeOrWithTheFaceOffTheWindow)
{
    // A width of 0 leaves nothing to express the face as a fraction of. In the second call the
    // face starts at 2000 / 1920, about 1.04, past the right edge.
    EXPECT_FALSE(controller().contrastSamplingProfile(QStringLiteral("d"),
        state(QStringLiteral("test-face"), QRectF(0, 0, 100, 100), QSizeF(0, 1080)), clock.now(), true));
    EXPECT_FALSE(controller().contrastSamplingProfile(QStringLiteral("d"),
        state(QStringLiteral("test-face"), QRectF(2000, 100, 100, 100)), clock.now(), true));
}

TEST_F(ContrastControllerTest, ARefinedProfileRendersTheFaceOnceAtMost420PointsAndCachesItsTemplate)
{
    WallpaperWindowController &c = controller();
    const C::DisplayWindowState corner = state(QStringLiteral("corner-face"), QRectF(0, 0, 1920, 1080));
    const QString token = c.visualToken(QSizeF(1920, 1080), QStringLiteral("d"), corner);
    // The token holds the face's size in coarse steps, along with whatever else changes its look.
    // The clock format and the seconds are read from the same sources as the controller uses, so
    // the test does not depend on the machine's settings.
    EXPECT_EQ(token, QStringLiteral("face:corner-face|display:d|rw:40|rh:22|lang:system|h24:%1|sec:%2|compRev:0")
                         .arg(uses24HourClock() ? 1 : 0)
                         .arg(settings.showsSecondsForFace(QStringLiteral("corner-face"), QStringLiteral("d")) ? 1 : 0));

    const auto profile = c.contrastSamplingProfile(QStringLiteral("d"), corner, clock.now(), true);
    ASSERT_TRUE(profile);
    // The longer side is cut to 420 and the other follows the aspect ratio: 420 * 1080 / 1920 =
    // 236.25, rounded to 236.
    EXPECT_EQ(extraLog->snapshotSizes, QList<QSizeF>({ QSizeF(420, 236) }));
    EXPECT_EQ(profile->versionToken, QStringLiteral("contrast-profile-") + token);
    // The painted rect ends at 0.12 across and 0.17 down, within the first cell (1/6 by 1/4), so
    // the scan finds a single point, which then takes the whole measured share of 0.75.
    ASSERT_EQ(profile->hotspots.size(), 10) << "one measured point and the grid";
    // The painted rect's centre (0.07, 0.095 from the top), y turned up.
    EXPECT_NEAR(profile->hotspots[0].x(), 0.07, 0.003);
    EXPECT_NEAR(profile->hotspots[0].y(), 0.905, 0.003);
    EXPECT_NEAR(profile->weights[0], 0.75, 1e-9);
    EXPECT_NEAR(profile->weights[9], 0.25 / 9, 1e-9);
    ASSERT_EQ(c.contrastSamplingHotspotCache().count(token), 1u);

    // Moved a little: the same bucket, the cached template, nothing rendered.
    const auto again = c.contrastSamplingProfile(
        QStringLiteral("d"), state(QStringLiteral("corner-face"), QRectF(10, 0, 1910, 1075)), clock.now(), true);
    ASSERT_TRUE(again);
    // This state has a new face instance, yet the template is found: the cache goes by the token,
    // and 1910 x 1075 falls into the same size steps as 1920 x 1080.
    EXPECT_EQ(extraLog->snapshotSizes.size(), 1);
    EXPECT_EQ(again->versionToken, profile->versionToken);
}

TEST_F(ContrastControllerTest, AFaceWithoutVisiblePixelsGetsTheStandardTemplateAndNoCacheEntry)
{
    WallpaperWindowController &c = controller();
    const C::DisplayWindowState blank = state(QStringLiteral("blank-face"), QRectF(480, 270, 960, 540));
    const QString token = c.visualToken(QSizeF(960, 540), QStringLiteral("d"), blank);
    // The second round shows that the first left nothing behind: had the standard template been
    // cached, a face that began to paint later under the same token would not be measured.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto profile = c.contrastSamplingProfile(QStringLiteral("d"), blank, clock.now(), true);
        ASSERT_TRUE(profile);
        // The standard template in place of a measured one, blended with the grid: the grid's points twice,
        // together weighing 1/9 at each.
        const QRectF unit(0.25, 0.25, 0.5, 0.5);
        const C::Hotspots grid = C::blendedHotspots(unit, {}, {});
        // Measured points are passed in window coordinates, so the grid already laid over the face
        // stands in for the standard template once mapped there. Each position then weighs 0.75 /
        // 9 + 0.25 / 9.
        const C::Hotspots standard = C::blendedHotspots(unit, grid.points, grid.weights);
        EXPECT_EQ(*profile,
            ContrastSamplingProfile::make(QRectF(0.18, 0.18, 0.64, 0.64), standard.points, standard.weights,
                QStringLiteral("contrast-profile-") + token));
        EXPECT_EQ(c.contrastSamplingHotspotCache().count(token), 0u);
    }
    EXPECT_EQ(extraLog->snapshotSizes.size(), 2) << "tried again each time";
}

TEST_F(ContrastControllerTest, AStandardTemplateInTheCacheIsNotUsed)
{
    WallpaperWindowController &c = controller();
    const C::DisplayWindowState corner = state(QStringLiteral("corner-face"), QRectF(480, 270, 960, 540));
    // The size has to be the face's own, 960 x 540. With another one the planted entry could sit
    // under a different key, and the test would pass without the controller meeting it.
    const QString token = c.visualToken(QSizeF(960, 540), QStringLiteral("d"), corner);
    // Refinements never store the standard grid; plant one as an older build might have left it.
    const_cast<std::map<QString, std::shared_ptr<const ContrastSamplingHotspotTemplate>> &>(
        c.contrastSamplingHotspotCache())[token]
        = std::make_shared<const ContrastSamplingHotspotTemplate>(ContrastSamplingHotspotTemplate::standard());
    const auto profile = c.contrastSamplingProfile(QStringLiteral("d"), corner, clock.now(), true);
    ASSERT_TRUE(profile);
    EXPECT_EQ(extraLog->snapshotSizes.size(), 1) << "rendered again";
    EXPECT_EQ(profile->hotspots.size(), 10);
    // The measured template has replaced the planted one under the same token, so the next
    // refinement can use it.
    EXPECT_FALSE(c.contrastSamplingHotspotCache().at(token)->isStandard());
}

TEST_F(ContrastControllerTest, TheStartRefinesEveryDisplayAndTheStopEmptiesTheCache)
{
    start(QStringLiteral("test-face"));
    // Each window's as it is built, then every display's again.
    ASSERT_EQ(sampledProfiles.size(), 4);
    for (const auto &[displayId, profile] : sampledProfiles) {
        ASSERT_TRUE(profile) << qPrintable(displayId);
        EXPECT_TRUE(profile->versionToken.startsWith(QStringLiteral("contrast-profile-face:test-face|display:") + displayId));
    }
    // The token names the display, so two displays showing the same face keep a template each.
    EXPECT_EQ(controller().contrastSamplingHotspotCache().size(), 2u);

    // A face switch: fast profiles, refined 0.18 s later.
    sampledProfiles.clear();
    start(QStringLiteral("other-face"));
    ASSERT_EQ(sampledProfiles.size(), 2);
    EXPECT_EQ(sampledProfiles[0].second->versionToken, QStringLiteral("contrast-profile-fast-other-face"));
    clock.advance(0.18);
    // A lower bound is enough: the two fast profiles come first, and the check below needs the one
    // after them.
    ASSERT_GE(sampledProfiles.size(), 4);
    EXPECT_TRUE(sampledProfiles[2].second->versionToken.startsWith(QStringLiteral("contrast-profile-face:other-face")));

    controller().stop();
    EXPECT_TRUE(controller().contrastSamplingHotspotCache().empty());
}

// ---- Visibility of the windows --------------------------------------------------------------------------

class OcclusionControllerTest : public ControllerTest
{
protected:
    // Posts what a window reports when it is covered or uncovered, with the window as the sender
    // so that the controller can tell which display is meant. The controller reacts before this
    // returns, so the tests check the outcome without moving the clock.
    void occlude(int index, bool occluded)
    {
        QWidget *window = controller().displayStates().at(idOf(index)).window.get();
        kit::NotificationCenter::defaultCenter().post(kit::WindowOcclusionNotifications::didChangeOcclusionState,
            window, { { kit::WindowOcclusionNotifications::occludedKey, occluded } });
    }
};

TEST_F(OcclusionControllerTest, EveryWindowOccludedPausesTheTickAndOneVisibleResumesAndDraws)
{
    start(QStringLiteral("test-face"));
    WallpaperWindowController &c = controller();
    // Lets the work that follows a start run out, so that what is logged from here on comes from
    // the occlusion.
    clock.advance(3.0);
    testLog->activations.clear();

    occlude(0, true);
    EXPECT_FALSE(c.isTimerPaused());
    // The whole list is compared: the start reports nothing, and each occlusion change reports
    // once, even when the answer is still false.
    EXPECT_EQ(contrastOcclusion, QList<bool>({ false }));
    occlude(1, true);
    EXPECT_TRUE(c.isTimerPaused());
    EXPECT_EQ(c.timer(), nullptr);
    EXPECT_EQ(contrastOcclusion, QList<bool>({ false, true }));
    // Both displays' faces write to one log, and the first occlusion may have added to it, so the
    // last two entries are taken: one per face.
    EXPECT_EQ(testLog->activations.mid(testLog->activations.size() - 2), QList<bool>({ false, false }));

    const int updates = testLog->updates;
    clock.advance(10);
    EXPECT_EQ(testLog->updates, updates) << "no tick while every window is occluded";
    EXPECT_EQ(clock.pendingCount(), 0) << "nothing waits";

    occlude(1, false);
    EXPECT_FALSE(c.isTimerPaused());
    EXPECT_NE(c.timer(), nullptr);
    EXPECT_EQ(contrastOcclusion.last(), false);
    EXPECT_EQ(testLog->lastUpdate, clock.now()) << "drawn at once";
    EXPECT_EQ(testLog->updateDisplays.last(), idOf(1));
    const int resumed = testLog->updates;
    clock.advance(1.0);
    // Both faces count into the same number, so a tick reaching the occluded display as well would
    // add 2.
    EXPECT_EQ(testLog->updates, resumed + 1) << "only the visible display ticks";
    EXPECT_TRUE(renderStacksEmpty());
}

TEST_F(OcclusionControllerTest, TheEditedDisplayStaysActiveAndKeepsTheTickRunning)
{
    DesktopEditorStateSource &editor = DesktopEditorStateSource::shared();
    start(QStringLiteral("test-face"));
    WallpaperWindowController &c = controller();
    clock.drain();
    // The display is chosen before the editor opens, so it is not open on some other display in
    // between.
    editor.setActiveDisplayId(idOf(0));
    editor.setActive(true);
    clock.drain();

    occlude(0, true);
    occlude(1, true);
    EXPECT_FALSE(c.isTimerPaused()) << "suppressed while the editor is open";
    EXPECT_EQ(contrastOcclusion, QList<bool>({ false, false })) << "the edited display is not hidden";
    testLog->activations.clear();
    testLog->updateDisplays.clear();
    clock.advance(1.0);
    // A single entry shows both halves: the edited face was drawn although its window is occluded,
    // and the other face was not.
    EXPECT_EQ(testLog->updateDisplays, QList<std::optional<QString>>({ idOf(0) })) << "the edited face keeps ticking";

    // The source is shared by the whole process, so it is closed and set back to "main" for the
    // tests that follow. No window changes here: the pause comes from the editor's state alone,
    // once the clock has run the waiting work.
    editor.setActive(false);
    editor.setActiveDisplayId(QStringLiteral("main"));
    clock.drain();
    EXPECT_TRUE(c.isTimerPaused()) << "closing the editor pauses at once";
    EXPECT_EQ(testLog->activations, QList<bool>({ false, false })) << "both faces inactive now";
}

TEST_F(OcclusionControllerTest, WithoutEnergyOptimisationOcclusionOnlyStopsTheOccludedFaces)
{
    // Set before the start, so the controller runs without the optimisation from the beginning.
    settings.setEnergyOptimizationEnabled(false);
    start(QStringLiteral("test-face"));
    clock.advance(3.0);
    occlude(0, true);
    occlude(1, true);
    EXPECT_FALSE(controller().isTimerPaused());
    const int updates = testLog->updates;
    clock.advance(2.0);
    // The timer still runs, unlike in the first test of this group, so the two seconds bring
    // ticks, but those pass over faces whose windows are occluded.
    EXPECT_EQ(testLog->updates, updates) << "occluded displays are not drawn";
}

} // namespace
