/*
 * Shows the tutorial's overlay in a host window and operates it as a user would, with clicks at
 * card coordinates and keys sent to the focused widget. The tests follow the page index, the step
 * shown, the recorded exits and the install requests. They cover how the card is fitted into the
 * window, paging and its limits, resizing between the plain and the scaled card, cross-fades and
 * the inert forced step. The last test checks that the overlay's factory is added without
 * displacing the others.
 */
#include "onboarding/onboarding_card_controls_p.h"
#include "onboarding/onboarding_overlay.h"
#include "onboarding/onboarding_panel_section.h"
#include "onboarding/onboarding_top_chrome.h"
#include "onboarding/overlay_factories.h"

#include "kit/accessibility_settings.h"
#include "onboarding_card_test_support.h"
#include "overlay_test_support.h"
#include "services/app_view_overlay_source.h"

#include <QApplication>
#include <QGraphicsView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using onboarding_card::CapsuleButton;

// The room is the window less its insets, at least 1 each way; the fit takes off 48 in width and
// 32 in height, again with a floor of 1. The scale is the smallest of 1, width / 940 and height /
// 720. For 800 by 600 that gives 752 / 940 = 0.8 and 568 / 720, about 0.789, so the height
// decides.
TEST(OnboardingOverlayFit, ScaleAndCentreFollowTheSafeArea)
{
    const struct
    {
        const char *name;
        QSizeF size;
        // Given as left, top, right, bottom. The centre is the left or top inset plus half the
        // remaining room: 1100 wide with 60 and 40 leaves 1000, so x is 60 + 500 = 560. Insets of
        // 80 on each side of 100 leave nothing, the floor makes it 1, and the centre is 80.5.
        QMarginsF insets;
        qreal fitWidth;
        qreal fitHeight;
        qreal scale;
        QPointF center;
    } cases[] = {
        { "roomier than the card", { 1000, 800 }, {}, 952, 768, 1, { 500, 400 } },
        { "never enlarged", { 4000, 3000 }, {}, 3952, 2968, 1, { 2000, 1500 } },
        { "smaller: the height decides", { 800, 600 }, {}, 752, 568, 568.0 / 720, { 400, 300 } },
        { "smaller: the width decides", { 600, 1000 }, {}, 552, 968, 552.0 / 940, { 300, 500 } },
        { "narrower than the margins", { 40, 2000 }, {}, 1, 1968, 1.0 / 940, { 20, 1000 } },
        { "empty window", { 0, 0 }, {}, 1, 1, 1.0 / 940, { 0.5, 0.5 } },
        { "insets larger than the window", { 100, 100 }, { 80, 80, 80, 80 }, 1, 1, 1.0 / 940, { 80.5, 80.5 } },
        { "insets move the centre", { 1100, 900 }, { 60, 40, 40, 60 }, 952, 768, 1, { 560, 440 } },
        { "insets shrink the room", { 900, 700 }, { 0, 28, 0, 0 }, 852, 640, 640.0 / 720, { 450, 364 } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const OnboardingOverlay::Fit fit = OnboardingOverlay::fit(c.size, c.insets);
        EXPECT_DOUBLE_EQ(fit.fitWidth, c.fitWidth);
        EXPECT_DOUBLE_EQ(fit.fitHeight, c.fitHeight);
        EXPECT_NEAR(fit.scale, c.scale, 1e-12);
        // Must hold even for an empty window, since points can't be mapped back through a scale of
        // zero.
        EXPECT_GT(fit.scale, 0);
        EXPECT_DOUBLE_EQ(fit.center.x(), c.center.x());
        EXPECT_DOUBLE_EQ(fit.center.y(), c.center.y());
    }
}

// Owns the host window and records what the overlay asks of its presenter: exits are collected in
// order, and an install is counted and its completion kept until a test calls it.
class OverlayTest : public ::testing::Test
{
protected:
    OverlayTest() { m_previousMotion = kit::AccessibilitySettings::setSource(std::make_unique<kit::FakeReduceMotionSource>(false)); }
    ~OverlayTest() override { kit::AccessibilitySettings::setSource(std::move(m_previousMotion)); }

    // Drops the source it replaces. The one saved in the constructor is untouched, so the
    // destructor still restores the state from before the test.
    void setReduceMotion(bool on)
    {
        kit::AccessibilitySettings::setSource(std::make_unique<kit::FakeReduceMotionSource>(on));
    }

    // May be called repeatedly: assigning the host deletes the previous window together with its
    // overlay, so references from an earlier call become invalid. The window is made active and
    // its events are processed so that a widget has the focus before press() is used.
    OnboardingOverlay &show(std::optional<OnboardingStepID> forced = std::nullopt, QSize window = QSize(1200, 800))
    {
        m_host = makeHost(window);
        m_overlay = new OnboardingOverlay(
            forced,
            [this](std::function<void()> done) {
                ++m_installs;
                // The action stays unfinished until a test runs this, which allows paging in the
                // meantime.
                m_pendingInstall = std::move(done);
            },
            [this](OnboardingExitReason reason) { m_exits.push_back(reason); }, m_fixture.services(), m_host.get());
        m_overlay->setGeometry(m_host->rect());
        m_overlay->show();
        QApplication::setActiveWindow(m_host.get());
        QCoreApplication::processEvents();
        return *m_overlay;
    }

    OnboardingPanelSection *panel() const { return m_overlay->card()->panelSection(); }

    // A click at `cardPoint` (card design points) as the window receives it: through the view when the
    // card is scaled, else on the card's widget under the point.
    void clickCard(QPointF cardPoint)
    {
        if (m_overlay->isCardScaled()) {
            QGraphicsView *view = m_overlay->cardView();
            // The scene uses the card's design points, so the view's own transform turns the point
            // into a viewport position, scale included.
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->mapFromScene(cardPoint));
        } else {
            QWidget *card = m_overlay->card();
            // childAt gives null where no child lies under the point; the click then goes to the
            // card itself.
            QWidget *target = card->childAt(cardPoint.toPoint());
            if (!target)
                target = card;
            QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(card, cardPoint.toPoint()));
        }
        QCoreApplication::processEvents();
    }
    void clickCapsule(CapsuleButton *button)
    {
        // The capsule's geometry is relative to the button's parent, so the button's position is
        // subtracted before its origin on the card is added. With the button at (100, 10) and the
        // capsule's centre at (150, 25), the click lands (50, 15) inside the button.
        clickCard(button->mapTo(m_overlay->card(), QPoint(0, 0)) + button->capsuleGeometry().center()
            - QPointF(button->pos()));
    }
    void clickDot(int position)
    {
        QWidget *dot = panel()->dots().at(position);
        clickCard(QPointF(dot->mapTo(m_overlay->card(), dot->rect().center())));
    }
    // A key as the focused widget of the window receives it.
    void press(Qt::Key key)
    {
        QWidget *target = QApplication::focusWidget();
        // A failure here leaves only this helper; the calling test is marked as failed but goes
        // on.
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, key);
        QCoreApplication::processEvents();
    }

    // Declared before the host, so the clock, settings and services outlive the overlay that uses
    // them.
    OnboardingCardFixture m_fixture;
    std::unique_ptr<kit::ReduceMotionSource> m_previousMotion;
    std::unique_ptr<QWidget> m_host;
    // Not owned: the host deletes it as its child.
    OnboardingOverlay *m_overlay = nullptr;
    std::vector<OnboardingExitReason> m_exits;
    int m_installs = 0;
    std::function<void()> m_pendingInstall;
};

TEST_F(OverlayTest, PagingClampsAtBothEndsAndDotsDoNot)
{
    OnboardingOverlay &overlay = show();
    EXPECT_EQ(overlay.pageIndex(), 0);
    overlay.back();
    EXPECT_EQ(overlay.pageIndex(), 0);
    // Three more calls than the six that reach the last page, to show that the index stops there.
    for (int i = 0; i < 9; ++i)
        overlay.next();
    EXPECT_EQ(overlay.pageIndex(), 6);
    EXPECT_EQ(overlay.currentStep(), OnboardingStepID::readyLogin);
    overlay.goToPage(6);
    EXPECT_EQ(overlay.pageIndex(), 6);

    // An index out of range shows the first step until Back or Continue clamp it.
    const struct
    {
        int index;
        // Continue adds one and then limits only the upper end: 9 becomes 10 and is cut to 6,
        // while -3 becomes -2 and stays out of range.
        int afterNext;
    } outside[] = { { 9, 6 }, { -3, -2 } };
    for (const auto &c : outside) {
        SCOPED_TRACE(c.index);
        overlay.goToPage(c.index);
        EXPECT_EQ(overlay.pageIndex(), c.index);
        EXPECT_EQ(overlay.currentStep(), OnboardingStepID::welcome);
        EXPECT_EQ(overlay.stepIndex(), 0);
        EXPECT_EQ(overlay.card()->panelSection()->counterText(), QStringLiteral("1 of 7"));
        overlay.next();
        EXPECT_EQ(overlay.pageIndex(), c.afterNext);
    }
}

TEST_F(OverlayTest, ReturnWalksToTheEndAndCompletesOnceEscapeGoesBack)
{
    OnboardingOverlay &overlay = show();
    setReduceMotion(true);
    press(Qt::Key_Escape);
    EXPECT_EQ(overlay.pageIndex(), 0) << "Escape on the first page does nothing";
    for (int page = 1; page <= 6; ++page) {
        press(Qt::Key_Return);
        EXPECT_EQ(overlay.pageIndex(), page);
    }
    EXPECT_TRUE(m_exits.empty());
    press(Qt::Key_Escape);
    EXPECT_EQ(overlay.pageIndex(), 5);
    // The first Return goes from page 5 back to the last page and the second completes, so exactly
    // one exit is expected.
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    EXPECT_EQ(m_exits, std::vector { OnboardingExitReason::completed });
}

TEST_F(OverlayTest, SkipFromAnyPageExitsOnceSkipped)
{
    for (int page = 0; page < 7; ++page) {
        SCOPED_TRACE(page);
        // The list belongs to the fixture and outlives each overlay, so exits of the previous page
        // must be removed.
        m_exits.clear();
        OnboardingOverlay &overlay = show();
        overlay.setPageIndex(page);
        clickCapsule(overlay.card()->topChrome()->skipButton());
        EXPECT_EQ(m_exits, std::vector { OnboardingExitReason::skipped });
    }
}

TEST_F(OverlayTest, ClicksReachTheScaledCard)
{
    // The window's minimum size scales the card down.
    OnboardingOverlay &overlay = show(std::nullopt, QSize(1040, 700));
    setReduceMotion(true);
    // At 1040 by 700 the scale is 668 / 720, about 0.928, which makes the card about 872 wide
    // instead of 940.
    ASSERT_LT(overlay.currentFit().scale, 1.0);
    ASSERT_TRUE(overlay.isCardScaled());
    EXPECT_NEAR(overlay.cardGeometry().width(), 940 * overlay.currentFit().scale, 1e-9);
    clickDot(3);
    EXPECT_EQ(overlay.pageIndex(), 3);
    // The dot of the current page is clicked again, which must leave the page as it is.
    clickDot(3);
    EXPECT_EQ(overlay.pageIndex(), 3);
    clickCapsule(panel()->primaryButton());
    EXPECT_EQ(overlay.pageIndex(), 4);
    clickCapsule(panel()->backButton());
    clickCapsule(panel()->backButton());
    EXPECT_EQ(overlay.pageIndex(), 2);
    // A click on the backdrop beside the card does nothing.
    QTest::mouseClick(&overlay, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(overlay.pageIndex(), 2);
    EXPECT_TRUE(m_exits.empty());
}

TEST_F(OverlayTest, ResizingAcrossFullSizeKeepsThePageTheFocusAndTheOverride)
{
    const QColor red(Qt::red);
    UserSettingsPreviewOverrideState &overrides = m_fixture.settings.previewOverrideState();
    // Red is the colour to be given back. Page 4, the screen saver step, replaces it with the
    // night colour, and leaving that page must restore red.
    overrides.setPreviewBackgroundOverride(red);
    OnboardingOverlay &overlay = show();
    setReduceMotion(true);
    overlay.setPageIndex(4);
    const std::optional<QColor> night = overrides.previewBackgroundOverride();
    ASSERT_NE(night, red);
    const struct
    {
        // The sizes take the card into the scaled view, out of it and in again, because each move
        // changes its parent.
        QSize window;
        bool scaled;
    } sizes[] = { { { 1040, 700 }, true }, { { 1200, 800 }, false }, { { 900, 640 }, true } };
    for (const auto &c : sizes) {
        SCOPED_TRACE(c.window.width());
        m_host->resize(c.window);
        overlay.setGeometry(m_host->rect());
        QCoreApplication::processEvents();
        EXPECT_EQ(overlay.isCardScaled(), c.scaled);
        EXPECT_EQ(overlay.card()->stepIndex(), 4);
        // If moving the card counted as leaving the step, red would be back here; if it counted as
        // a new appearance, the night colour could be saved as the prior and red would be missing
        // after the page change below.
        EXPECT_EQ(overrides.previewBackgroundOverride(), night);
        EXPECT_TRUE(overlay.card()->isVisible());
    }
    press(Qt::Key_Return);
    EXPECT_EQ(overlay.pageIndex(), 5) << "the keys still reach the card";
    EXPECT_EQ(overrides.previewBackgroundOverride(), red);
    // The card moved into the view from where it stood as a child: clicks still land on its controls.
    clickDot(1);
    EXPECT_EQ(overlay.pageIndex(), 1);
}

TEST_F(OverlayTest, PageChangesAnimateUnlessReduceMotion)
{
    const struct
    {
        bool reduceMotion;
        bool fades;
    } cases[] = { { false, true }, { true, false } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reduceMotion);
        OnboardingOverlay &overlay = show();
        // Switched after the overlay exists, so the setting has to be read when a page changes and
        // not once at construction.
        setReduceMotion(c.reduceMotion);
        // A point of the hero's gradient, which differs between the first two steps.
        const QPoint probe = (overlay.cardGeometry().topLeft() + QPointF(470, 24)).toPoint();
        // The probe is in the overlay's coordinates and the grab in the host's; they agree because
        // the overlay fills the host from its origin.
        const auto shown = [&] { return m_host->grab().toImage().pixelColor(probe); };
        const QColor before = shown();
        overlay.next();
        EXPECT_EQ(overlay.card()->panelSection()->step(), OnboardingStepID::clockFaces) << "the page itself changes at once";
        EXPECT_EQ(overlay.isCrossFading(), c.fades);
        m_fixture.clock.advance(OnboardingOverlay::pageAnimationDuration / 2);
        QCoreApplication::processEvents();
        EXPECT_EQ(overlay.isCrossFading(), c.fades);
        const QColor halfway = shown();
        // One and a half durations have now passed since the page change, so the fade must be
        // over.
        m_fixture.clock.advance(OnboardingOverlay::pageAnimationDuration);
        QCoreApplication::processEvents();
        m_fixture.clock.drain();
        EXPECT_FALSE(overlay.isCrossFading());
        const QColor after = shown();
        // With equal colours the comparisons below would prove nothing about the blend.
        ASSERT_NE(before, after);
        if (c.fades) {
            // Half-way the two pages blend: every channel between its two ends, and neither end.
            for (auto channel : { &QColor::red, &QColor::green, &QColor::blue }) {
                // The allowance of 2 levels covers rounding in the blend and in the grabbed image.
                EXPECT_GE((halfway.*channel)(), std::min((before.*channel)(), (after.*channel)()) - 2);
                EXPECT_LE((halfway.*channel)(), std::max((before.*channel)(), (after.*channel)()) + 2);
            }
            EXPECT_NE(halfway, before);
            EXPECT_NE(halfway, after);
        } else {
            // Without a fade the new page is already fully drawn at the first look.
            EXPECT_EQ(halfway, after);
        }
    }
}

TEST_F(OverlayTest, AForcedStepIsInert)
{
    // The login item and the module are set to present, so any refresh would turn the two states
    // checked at the end from false to true.
    m_fixture.loginEnabled = true;
    m_fixture.setModuleInstalled(true);
    OnboardingOverlay &overlay = show(OnboardingStepID::screenSaver);
    EXPECT_FALSE(overlay.isInteractive());
    EXPECT_EQ(overlay.stepIndex(), 4);
    // The counter starts at one, so step index 4 reads as 5.
    EXPECT_EQ(panel()->counterText(), QStringLiteral("5 of 7"));

    // Tries each way of moving on or out in turn: direct calls, keys, buttons, a dot and the
    // pane's action. None may change the step or reach the presenter.
    overlay.next();
    overlay.goToPage(2);
    press(Qt::Key_Return);
    press(Qt::Key_Escape);
    clickCapsule(overlay.card()->topChrome()->skipButton());
    clickCapsule(panel()->primaryButton());
    clickDot(0);
    ToviraPlainButtonStyle *install = panel()->detailPane()->actionButton();
    ASSERT_NE(install, nullptr);
    EXPECT_FALSE(install->isEnabled());
    QTest::mouseClick(install, Qt::LeftButton, {}, install->rect().center());

    EXPECT_EQ(overlay.currentStep(), OnboardingStepID::screenSaver);
    EXPECT_TRUE(m_exits.empty());
    EXPECT_EQ(m_installs, 0);
    // Nothing refreshed: neither the login state nor the installed check.
    EXPECT_FALSE(m_fixture.launchAtLogin.isEnabled().get());
    EXPECT_FALSE(overlay.card()->isScreenSaverInstalled());
    // Counts the look-ups themselves, so even a check whose result was thrown away would be
    // noticed.
    EXPECT_EQ(m_fixture.fileSystem->existsCalls, 0);
}

TEST_F(OverlayTest, ShowingRefreshesLaunchAtLoginAndTheInstallReachesThePresenter)
{
    m_fixture.loginEnabled = true;
    OnboardingOverlay &overlay = show();
    EXPECT_TRUE(m_fixture.launchAtLogin.isEnabled().get());

    setReduceMotion(true);
    overlay.setPageIndex(4);
    ToviraPlainButtonStyle *install = panel()->detailPane()->actionButton();
    ASSERT_NE(install, nullptr);
    QTest::mouseClick(install, Qt::LeftButton, {}, install->rect().center());
    EXPECT_EQ(m_installs, 1);
    // The tutorial stays usable while the action runs.
    overlay.next();
    EXPECT_EQ(overlay.pageIndex(), 5);
    // The module has to be there before the completion runs, because the card looks for it again
    // after the install.
    m_fixture.setModuleInstalled(true);
    // The completion arrives while page 5 is shown and the pane that started it is gone. Going
    // back must show an idle button and the installed state.
    m_pendingInstall();
    overlay.back();
    EXPECT_FALSE(panel()->detailPane()->isActionSpinning());
    EXPECT_TRUE(overlay.card()->isScreenSaverInstalled());
}

TEST(OnboardingOverlayFactory, MakesTheOverlayAndKeepsTheOtherFactories)
{
    // A copy, not a reference, because setFactories replaces the shared set and the original is
    // needed at the end.
    const AppViewOverlaySource::Factories saved = AppViewOverlaySource::shared().factories();
    AppViewOverlaySource::Factories others;
    int abouts = 0;
    others.makeAbout = [&](std::function<void()>) {
        ++abouts;
        return std::unique_ptr<QWidget>();
    };
    AppViewOverlaySource::shared().setFactories(others);
    installOnboardingOverlay();
    const AppViewOverlaySource::Factories &factories = AppViewOverlaySource::shared().factories();
    ASSERT_TRUE(factories.makeOnboarding);
    // The earlier factory must still be the one called: installing the overlay may fill in its own
    // entry but not reset the rest.
    factories.makeAbout({});
    EXPECT_EQ(abouts, 1);

    // Declared before the overlay, so the clock is in place when the overlay is made and lasts
    // until it is gone.
    kit::TestClock clock;
    std::vector<OnboardingExitReason> exits;
    // The install callback is left empty, as this test only pages forward and never starts an
    // install.
    std::unique_ptr<QWidget> made = factories.makeOnboarding({ {}, [&](OnboardingExitReason r) { exits.push_back(r); } });
    auto *overlay = dynamic_cast<OnboardingOverlay *>(made.get());
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->forcedStep(), std::nullopt);
    EXPECT_EQ(overlay->pageIndex(), 0);
    overlay->card()->panelSection()->triggerPrimary();
    EXPECT_EQ(overlay->pageIndex(), 1);
    made.reset();
    // The test's about factory refers to a local counter, so it must not stay in the shared source
    // after the test returns.
    AppViewOverlaySource::shared().setFactories(saved);
}

} // namespace
