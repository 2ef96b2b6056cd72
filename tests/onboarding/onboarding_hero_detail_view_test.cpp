/*
 * Builds the tutorial's illustration widget for single steps and reads back its face tiles and its
 * menu bar and screen saver statuses, then checks the preview background that the screen saver
 * step puts in place for a while. The widget tests change the display state, the installed flag or
 * the visibility and expect the view to follow. The background tests work on real user settings
 * kept in a temporary directory, where applying must hand back the colour it replaced so that
 * disappearing can restore it.
 */
#include "onboarding/onboarding_face_screenshot.h"
#include "onboarding/onboarding_hero_detail_view.h"
#include "onboarding/screen_saver_preview_background.h"

#include "facehost/face_preview_view.h"
#include "kit/test_clock.h"
#include "onboarding_test_support.h"
#include "overlay_test_support.h"
#include "settings/user_settings.h"

#include <gtest/gtest.h>

namespace {

using Status = OnboardingHeroDetailView::Status;

// Expected tiles are listed in display order, since each is compared by index. The energyPrivacy
// row is empty on purpose: its inner loop runs no pass, so that step is checked only for having no
// tiles and neither status.
TEST(OnboardingHeroDetailView, EachStepShowsItsFacesOnTheirPresets)
{
    DisplayStateFixture display(false);
    using P = BackgroundPreset;
    const struct
    {
        OnboardingStepID step;
        QList<std::pair<const char *, P>> tiles;
    } cases[] = {
        { OnboardingStepID::welcome, { { "minimal-analog", P::gradientNight } } },
        { OnboardingStepID::clockFaces,
            { { "minimal-analog", P::gradientGraphite }, { "pixel-matrix", P::gradientBlue },
                { "word-clock", P::gradientSunset } } },
        { OnboardingStepID::colors,
            { { "minimal-analog", P::paper }, { "minimal-analog", P::gradientIris },
                { "minimal-analog", P::gradientForest } } },
        { OnboardingStepID::topBarSync, { { "minimal-analog", P::gradientGraphite } } },
        { OnboardingStepID::screenSaver, { { "metro-timetable", P::gradientNight } } },
        { OnboardingStepID::energyPrivacy, {} },
        { OnboardingStepID::readyLogin,
            { { "minimal-analog", P::gradientSunset }, { "word-clock", P::gradientNight },
                { "pixel-matrix", P::gradientForest } } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(OnboardingStep::rawValue(c.step));
        OnboardingHeroDetailView view(c.step, display.state, false, {}, {});
        view.resize(900, 300);
        const QList<OnboardingFaceScreenshot *> tiles = view.faceTiles();
        // This must stop the test on a mismatch: the loop below indexes the expected list by the
        // number of actual tiles and would read past its end.
        ASSERT_EQ(tiles.size(), c.tiles.size());
        for (int i = 0; i < tiles.size(); ++i) {
            EXPECT_EQ(tiles[i]->faceId(), QString::fromLatin1(c.tiles[i].first));
            EXPECT_EQ(tiles[i]->preset(), c.tiles[i].second);
            // Every face of the illustrations exists.
            EXPECT_NE(tiles[i]->preview(), nullptr);
            // Only the welcome preview has a caption.
            EXPECT_EQ(tiles[i]->overlayLabel().has_value(), c.step == OnboardingStepID::welcome);
        }
        // Each status is present on its own step only; elsewhere it is empty rather than a false
        // status.
        EXPECT_EQ(view.menuBarStatus().has_value(), c.step == OnboardingStepID::topBarSync);
        EXPECT_EQ(view.screenSaverStatus().has_value(), c.step == OnboardingStepID::screenSaver);
    }
}

TEST(OnboardingHeroDetailView, MenuBarStripFollowsThePublishedStateWithoutLeavingTheStep)
{
    // The strip reports the opposite of the setting: with the menu bar background enabled it reads
    // "Not synced", with it disabled "Synced". The same view object is read throughout, so the
    // changes must reach it without it being built again.
    DisplayStateFixture display(true);
    OnboardingHeroDetailView view(OnboardingStepID::topBarSync, display.state, false, {}, {});
    EXPECT_EQ(view.menuBarStatus(), (Status { false, QStringLiteral("Not synced") }));
    display.setMenuBarBackgroundEnabled(false);
    EXPECT_EQ(view.menuBarStatus(), (Status { true, QStringLiteral("Synced") }));
    display.setMenuBarBackgroundEnabled(true);
    EXPECT_EQ(view.menuBarStatus(), (Status { false, QStringLiteral("Not synced") }));
}

TEST(OnboardingHeroDetailView, ScreenSaverBadgeFollowsTheInstalledCheck)
{
    DisplayStateFixture display(false);
    OnboardingHeroDetailView view(OnboardingStepID::screenSaver, display.state, false, {}, {});
    EXPECT_EQ(view.screenSaverStatus(), (Status { false, QStringLiteral("Not installed") }));
    view.setScreenSaverInstalled(true);
    EXPECT_EQ(view.screenSaverStatus(), (Status { true, QStringLiteral("Installed") }));
}

// Counts the two callbacks over show, hide, show and destruction for each step. Only the screen
// saver step may fire them, and every appearance must be matched by one disappearance, or the
// preview background would stay overridden.
TEST(OnboardingHeroDetailView, ScreenSaverCallbacksFollowShowingAndHidingOnlyOnTheirStep)
{
    DisplayStateFixture display(false);
    auto host = makeHost();
    for (OnboardingStepID step : OnboardingStep::allCases()) {
        SCOPED_TRACE(OnboardingStep::rawValue(step));
        int appeared = 0;
        int disappeared = 0;
        // The view has a Qt parent and a unique_ptr at once. That works because the pointer is
        // reset while the host is alive, and a deleted child removes itself from its parent, so it
        // isn't deleted twice.
        auto view = std::make_unique<OnboardingHeroDetailView>(
            step, display.state, false, [&] { ++appeared; }, [&] { ++disappeared; }, host.get());
        // Multiplying by this covers both kinds of step with the same checks: after two rounds the
        // counts are 2 on the screen saver step and 0 on the others.
        const int expected = step == OnboardingStepID::screenSaver ? 1 : 0;
        EXPECT_EQ(appeared, 0) << "nothing before it is on screen";
        view->show();
        EXPECT_EQ(appeared, expected);
        view->hide();
        EXPECT_EQ(disappeared, expected);
        view->show();
        EXPECT_EQ(appeared, 2 * expected);
        // Removed while on screen.
        view.reset();
        EXPECT_EQ(disappeared, 2 * expected);
    }
}

class ScreenSaverPreviewBackgroundTest : public ::testing::Test
{
protected:
    // Asks the settings for the colour at the test clock's time instead of naming a literal, so
    // the tests hold when the preset's colour changes.
    QColor nightColour() const
    {
        return m_settings.previewBackgroundRenderSpec(BackgroundPreset::gradientNight, std::nullopt, m_clock.now())
            .color;
    }
    UserSettingsPreviewOverrideState &overrides() { return m_settings.previewOverrideState(); }

    kit::TestClock m_clock;
    QTemporaryDir m_dir;
    // The order of these members matters: the defaults take their path from the directory and the
    // settings are built on the defaults, so each must be constructed after, and destroyed before,
    // the one above it.
    kit::Defaults m_defaults { m_dir.filePath(QStringLiteral("defaults.json")) };
    UserSettings m_settings { m_defaults };
};

TEST_F(ScreenSaverPreviewBackgroundTest, ApplySetsTheNightColourForNoDisplayAndReturnsThePriorOverride)
{
    overrides().setPreviewBackgroundOverride(QColor(Qt::red));
    // A display is set beforehand so that the check below shows applying clears it, which a
    // display left empty could not show.
    overrides().setPreviewBackgroundOverrideDisplayId(QStringLiteral("display-1"));
    EXPECT_EQ(applyScreenSaverPreviewBackground(m_settings), QColor(Qt::red));
    EXPECT_EQ(overrides().previewBackgroundOverride(), nightColour());
    EXPECT_EQ(overrides().previewBackgroundOverrideDisplayId(), std::nullopt);
    // Applied again: the prior is now the night colour itself.
    EXPECT_EQ(applyScreenSaverPreviewBackground(m_settings), nightColour());
}

TEST_F(ScreenSaverPreviewBackgroundTest, DisappearRestoresThePriorColourOrNone)
{
    const struct
    {
        const char *name;
        std::optional<QColor> prior;
    } cases[] = { { "red", QColor(Qt::red) }, { "none", std::nullopt } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Also overwrites the blue that the previous case leaves behind, because both cases share
        // one settings object.
        overrides().setPreviewBackgroundOverride(c.prior);
        ScreenSaverPreviewBackgroundOverride pair;
        pair.appear(m_settings);
        EXPECT_TRUE(pair.isApplied());
        EXPECT_EQ(overrides().previewBackgroundOverride(), nightColour());
        // A second appear without a disappear keeps the first prior colour.
        pair.appear(m_settings);
        // Had the second appear recorded again, the prior would now be the night colour and the
        // user's own colour would be lost.
        EXPECT_EQ(pair.priorOverride(), c.prior);
        pair.disappear(m_settings);
        EXPECT_FALSE(pair.isApplied());
        EXPECT_EQ(overrides().previewBackgroundOverride(), c.prior);
        EXPECT_EQ(overrides().previewBackgroundOverrideDisplayId(), std::nullopt);
        // A disappear with nothing applied changes nothing.
        overrides().setPreviewBackgroundOverride(QColor(Qt::blue));
        pair.disappear(m_settings);
        // Blue stands for a colour chosen after the restore; a second restore would replace it
        // with the case's prior.
        EXPECT_EQ(overrides().previewBackgroundOverride(), QColor(Qt::blue));
    }
}

} // namespace
