// Painting the desktop windows' backgrounds from the settings: materials, the immediate application with
// its signposts, the cancellable sky step.
#include "desktop/background_manager.h"

#include "facehost/background_layer_host_view.h"
#include "kit/defaults.h"
#include "kit/graphics/gradient_layer.h"
#include "kit/graphics/layer_renderer.h"
#include "kit/signpost.h"
#include "kit/test_clock.h"
#include "settings/background_render_colors.h"
#include "settings/user_settings.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

using Kind = kit::Signpost::Kind;

// Fixture with two host views that stand for the displays' windows and a manual clock. Work queued
// for a later turn runs only when a test drains the clock, so a test can look at the state before
// and after a sky step.
class BackgroundManagerTest : public testing::Test
{
protected:
    BackgroundManagerTest()
        : defaults(dir.filePath(QStringLiteral("settings.json")))
        , settings(defaults)
    {
        // Runs whatever building the settings has queued, so that a test starts with an empty
        // queue.
        clock.drain();
    }

    // `displayId` shows `preset` (records of its own).
    void setPreset(const QString &displayId, BackgroundPreset preset)
    {
        // The setter for one display works on the whole table of records and returns the changed
        // table, which then has to be stored back.
        settings.setDisplaySettingsById(settings.setBackgroundPresetForDisplay(
            settings.displaySettingsById(), displayId, clock.now(), preset));
        // Settles the change here, so that a later drain in the test runs the test's own work.
        clock.drain();
    }

    // Takes the expected colours from the settings themselves, so the tests check that the right
    // spec reaches the right view and do not depend on the palette. A spec without colours gives
    // an empty list.
    QList<QColor> expectedColors(const QString &displayId, const QDateTime &date)
    {
        const BackgroundRenderColors spec = settings.backgroundRenderSpec(displayId, date);
        QList<QColor> colors;
        for (const QString &hex : spec.hexColors.value_or(QStringList()))
            colors.append(QColor(hex));
        return colors;
    }

    // The order of these members matters. The defaults file lies in the temporary directory and
    // the settings read from the defaults, so each must be built after the one it uses.
    // Destruction runs backwards: the manager goes first, while the views, the settings and the
    // clock still exist.
    kit::TestClock clock;
    QTemporaryDir dir;
    kit::Defaults defaults;
    UserSettings settings;
    BackgroundLayerHostView hostA { QRectF(0, 0, 40, 40) };
    BackgroundLayerHostView hostB { QRectF(0, 0, 40, 40) };
    BackgroundManager manager;
};

TEST(BackgroundMaterialTest, FromRenderColorsAndEquality)
{
    BackgroundRenderColors spec;
    // A spec that has no colours set means transparent.
    EXPECT_EQ(BackgroundMaterial::fromRenderColors(spec), BackgroundMaterial::transparent());
    spec.hexColors = QStringList { "#FF0000", "#0000FF" };
    spec.angle = 315;
    const BackgroundMaterial material = BackgroundMaterial::fromRenderColors(spec);
    EXPECT_EQ(material, BackgroundMaterial::liveGradient({ "#FF0000", "#0000FF" }, 315));
    EXPECT_NE(material, BackgroundMaterial::liveGradient({ "#0000FF", "#FF0000" }, 315)) << "order counts";
    EXPECT_NE(material, BackgroundMaterial::liveGradient({ "#FF0000", "#0000FF" }, 314));
    EXPECT_NE(material, BackgroundMaterial::transparent());
}

TEST_F(BackgroundManagerTest, AnimateBackgroundColors)
{
    BackgroundManager::animateBackgroundColors(
        BackgroundMaterial::liveGradient({ "#FF0000", "nonsense", "#00FF00" }, 315), hostA, false);
    // The bad stop keeps its place, so the gradient still has three stops.
    EXPECT_EQ(hostA.gradientLayer()->colors(), QList<QColor>({ Qt::red, Qt::black, Qt::green }))
        << "an unreadable stop is black";
    // The start point lies half a unit from the centre of the unit square, on a diagonal: 0.5 -
    // 0.5 * 0.7071 is 0.1464 and 0.5 + 0.5 * 0.7071 is 0.8536.
    EXPECT_NEAR(hostA.gradientLayer()->startPoint().x(), 0.1464, 1e-4);
    EXPECT_NEAR(hostA.gradientLayer()->startPoint().y(), 0.8536, 1e-4);

    BackgroundManager::animateBackgroundColors(
        BackgroundMaterial::liveGradient({ "#FF0000" }, 0), hostA, false);
    EXPECT_EQ(hostA.gradientLayer()->colors().size(), 3) << "fewer than two colours change nothing";

    // Transparent clears at once even when asked to animate.
    kit::LayerRenderer renderer(hostA.layer(), { 40, 40 });
    renderer.dirtyRegion();
    BackgroundManager::animateBackgroundColors(BackgroundMaterial::transparent(), hostA, true);
    // Clearing leaves two transparent stops and not an empty list.
    EXPECT_EQ(hostA.gradientLayer()->colors(), QList<QColor>({ Qt::transparent, Qt::transparent }));
    EXPECT_FALSE(hostA.gradientLayer()->animation(QStringLiteral("colors")));
}

TEST_F(BackgroundManagerTest, ApplyBackgroundPaintsEveryDisplayWithSignposts)
{
    setPreset(QStringLiteral("A"), BackgroundPreset::customSolid);
    setPreset(QStringLiteral("B"), BackgroundPreset::transparent);
    // The capture starts after the presets are stored and lives to the end of the test. Since the
    // call with the empty table adds no entry, the counts further down belong to the second call
    // alone.
    kit::Signpost::Capture capture;
    manager.applyBackground(settings, {}, clock.now());
    EXPECT_TRUE(capture.entries().isEmpty()) << "an empty table emits nothing";

    manager.applyBackground(settings, { { "A", { &hostA } }, { "B", { &hostB } }, { "C", {} } }, clock.now());
    EXPECT_EQ(capture.count(Kind::Begin, "userSelectBackground"), 1);
    EXPECT_EQ(capture.count(Kind::End, "userSelectBackground"), 1);
    EXPECT_EQ(capture.count(Kind::Event, "applyStart"), 3) << "a display without views still counts";
    EXPECT_EQ(capture.count(Kind::Event, "applyEnd"), 3);
    const QList<kit::Signpost::Entry> entries = capture.entries();
    // The interval's begin and end enclose the events of all displays and share one id, which is
    // what pairs them.
    EXPECT_EQ(entries.first().id, entries.last().id);

    // There is no drain before this: applyBackground paints before it returns, unlike the sky
    // step.
    EXPECT_EQ(hostA.gradientLayer()->colors(), expectedColors("A", clock.now()));
    // Guards the comparison above, which would also hold if both lists were empty.
    EXPECT_EQ(hostA.gradientLayer()->colors().size(), 2);
    EXPECT_EQ(hostB.gradientLayer()->colors(), QList<QColor>({ Qt::transparent, Qt::transparent }));
}

TEST_F(BackgroundManagerTest, SkyStepRunsLaterAndOnlyForTheSky)
{
    setPreset(QStringLiteral("A"), BackgroundPreset::dynamic);
    setPreset(QStringLiteral("B"), BackgroundPreset::customSolid);
    // Magenta marks the view, so that any repaint by the step would show.
    hostB.applySolidColor(Qt::magenta, false);
    const QDateTime night = clock.now().addSecs(-9 * 3600); // 01:00
    kit::Signpost::Capture capture;
    manager.applySkyStep(settings, { { "A", { &hostA } }, { "B", { &hostB } } }, night);
    // The view has not been painted before, so an empty list proves that the call itself changed
    // nothing.
    EXPECT_TRUE(hostA.gradientLayer()->colors().isEmpty()) << "the step runs on a later turn";
    EXPECT_TRUE(manager.hasSkyStep());
    clock.drain();
    EXPECT_EQ(hostA.gradientLayer()->colors(), expectedColors("A", night));
    EXPECT_EQ(hostB.gradientLayer()->colors(), QList<QColor>({ Qt::magenta, Qt::magenta }))
        << "not a sky display";
    // Two displays are in the table but only the one with the dynamic preset is applied and
    // counted.
    EXPECT_EQ(capture.count(Kind::Event, "applyStart"), 1);
    EXPECT_EQ(capture.count(Kind::Begin, "userSelectBackground"), 0) << "the sky step has no interval";
}

TEST_F(BackgroundManagerTest, TwoSkyStepsInOneTurnApplyOnlyTheSecond)
{
    setPreset(QStringLiteral("A"), BackgroundPreset::dynamic);
    const QDateTime night = clock.now().addSecs(-9 * 3600);
    const QDateTime noon = clock.now().addSecs(2 * 3600);
    // Without different colours at the two times, the final comparison could not tell which step
    // had run.
    ASSERT_NE(expectedColors("A", night), expectedColors("A", noon));
    kit::Signpost::Capture capture;
    manager.applySkyStep(settings, { { "A", { &hostA } } }, night);
    manager.applySkyStep(settings, { { "A", { &hostA } } }, noon);
    clock.drain();
    // The second request replaces the first. The colours alone would not show this, as they would
    // be the same had both steps run in order; the single event does.
    EXPECT_EQ(capture.count(Kind::Event, "applyStart"), 1);
    EXPECT_EQ(hostA.gradientLayer()->colors(), expectedColors("A", noon));
}

TEST_F(BackgroundManagerTest, PendingSkyStepSurvivesAnEmptyTableAndEndsWhenCancelled)
{
    setPreset(QStringLiteral("A"), BackgroundPreset::dynamic);
    manager.applySkyStep(settings, { { "A", { &hostA } } }, clock.now());
    // An empty table neither schedules a step nor drops the one that is waiting.
    manager.applySkyStep(settings, {}, clock.now());
    EXPECT_TRUE(manager.hasSkyStep());
    clock.drain();
    EXPECT_EQ(hostA.gradientLayer()->colors().size(), 2) << "the step before the empty one ran";

    // Repaints the view left by the first half, so that a step running in spite of the
    // cancellation would be visible.
    hostA.applySolidColor(Qt::magenta, false);
    manager.applySkyStep(settings, { { "A", { &hostA } } }, clock.now());
    manager.cancelSkyStep();
    EXPECT_FALSE(manager.hasSkyStep());
    clock.drain();
    EXPECT_EQ(hostA.gradientLayer()->colors(), QList<QColor>({ Qt::magenta, Qt::magenta }));
}

TEST_F(BackgroundManagerTest, SkyStepSkipsAHostViewDestroyedBeforeItRuns)
{
    setPreset(QStringLiteral("A"), BackgroundPreset::dynamic);
    auto doomed = std::make_unique<BackgroundLayerHostView>(QRectF(0, 0, 10, 10));
    // The table holds plain pointers and the doomed view comes first, so the step has to notice
    // that it is gone and still go on to the next view.
    manager.applySkyStep(settings, { { "A", { doomed.get(), &hostA } } }, clock.now());
    // Destroyed between the request and the turn that runs it.
    doomed.reset();
    clock.drain();
    EXPECT_EQ(hostA.gradientLayer()->colors().size(), 2);
}

} // namespace
