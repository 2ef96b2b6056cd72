/*
 * Drives the tutorial card, its panel, footer, dots and detail pane, over fake services and checks
 * both what it shows and what it asks for. The card's callbacks do not act; they append a word to
 * a log, so a test compares the whole sequence of requests and changes the page itself through
 * setStep(). An install request also hands over a completion, which is kept until the test calls
 * it, so an install can end at any chosen moment: on its page, on another page or after the card
 * is gone. Further tests follow the cached installed flag and the preview colour that the
 * screen-saver step borrows.
 */
#include "onboarding/onboarding_card_content.h"
#include "onboarding/onboarding_card_controls_p.h"
#include "onboarding/onboarding_hero_section.h"
#include "onboarding/onboarding_panel_section.h"
#include "onboarding/onboarding_top_chrome.h"

#include "onboarding_card_test_support.h"
#include "overlay_test_support.h"
#include "ui/tovira_plain_button_style.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

using onboarding_card::CapsuleButton;
using onboarding_card::PageDot;

// What the card's callbacks were asked to do, in order.
struct Calls
{
    QStringList log;
    // Ends the install most recently asked for, when a test calls it. A later request replaces it.
    OnboardingPanelDetailContentView::Completion pendingInstall;
};

// Builds cards on a host of the card's design size. The callbacks capture the test object, so a
// card must not outlive it; the tests keep their cards in local variables for that reason.
class CardTest : public ::testing::Test
{
protected:
    // The step's raw value doubles as its zero-based page index, out of 7 pages. Events are
    // processed before returning, so what the card does on coming on screen has already happened
    // when the test gets it. The returned pointer owns the card although it has a parent: deleting
    // a child widget first takes it off its parent, so it is not deleted twice.
    std::unique_ptr<OnboardingCardContent> makeCard(OnboardingStepID step, bool interactive = true)
    {
        OnboardingCardContent::Callbacks callbacks;
        callbacks.onBack = [this] { m_calls.log << QStringLiteral("back"); };
        callbacks.onNext = [this] { m_calls.log << QStringLiteral("next"); };
        callbacks.onGoToPage = [this](int page) { m_calls.log << QStringLiteral("page %1").arg(page); };
        // Kept and not called, which leaves the card in its installing state until the test ends
        // the install.
        callbacks.onSetScreenSaver = [this](OnboardingPanelDetailContentView::Completion done) {
            m_calls.log << QStringLiteral("install");
            m_calls.pendingInstall = std::move(done);
        };
        callbacks.onSkip = [this] { m_calls.log << QStringLiteral("skip"); };
        callbacks.onComplete = [this] { m_calls.log << QStringLiteral("complete"); };
        auto card = std::make_unique<OnboardingCardContent>(step, OnboardingStep::rawValue(step), 7, interactive,
            m_fixture.services(), std::move(callbacks), m_host.get());
        card->show();
        QCoreApplication::processEvents();
        return card;
    }

    static void click(QWidget *widget, QPoint at)
    {
        QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    }
    static void clickCapsule(CapsuleButton *button)
    {
        // The capsule's rectangle is in the coordinates of the button's parent, while a click
        // needs the button's own, hence the subtraction. With the button at (600, 300) and the
        // capsule's centre at (680, 325), the click lands at (80, 25).
        click(button, (button->capsuleGeometry().center() - QPointF(button->pos())).toPoint());
    }
    static void key(QWidget *card, Qt::Key k) { QTest::keyClick(card, k); }
    // Shows another page and lets the page shown before go, as the event loop would.
    static void page(OnboardingCardContent &card, OnboardingStepID step)
    {
        card.setStep(step, OnboardingStep::rawValue(step));
        // Deferred deletes wait for an event loop, and a test body does not run one. Passing
        // nullptr sends them for all receivers, so pointers into the earlier page are dangling
        // after this call.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Declared first and so destroyed last: the cards hold plain pointers to its services.
    OnboardingCardFixture m_fixture;
    std::unique_ptr<QWidget> m_host = makeHost(QSize(OnboardingCardContent::designWidth, OnboardingCardContent::designHeight));
    Calls m_calls;
};

TEST_F(CardTest, EachPageShowsItsCounterDotsTitleAndFooter)
{
    for (OnboardingStepID step : OnboardingStep::allCases()) {
        const int index = OnboardingStep::rawValue(step);
        SCOPED_TRACE(index);
        auto card = makeCard(step);
        OnboardingPanelSection *panel = card->panelSection();
        // The index counts from 0 and the texts from 1, so index 2 reads "3 of 7" and its dot
        // "Step 3".
        EXPECT_EQ(panel->counterText(), QStringLiteral("%1 of 7").arg(index + 1));
        ASSERT_EQ(panel->dots().size(), 7);
        for (PageDot *dot : panel->dots()) {
            EXPECT_EQ(dot->isCurrent(), dot->position() == index);
            EXPECT_EQ(dot->accessibleName(), QStringLiteral("Step %1").arg(dot->position() + 1));
        }
        EXPECT_EQ(panel->titleText(), OnboardingStep::title(step));
        // No Back on the first page; the last page finishes instead of continuing.
        EXPECT_EQ(panel->backButton() != nullptr, index >= 1);
        EXPECT_EQ(panel->primaryButton()->text(), index == 6 ? QStringLiteral("Start Using Tovira") : QStringLiteral("Continue"));
        // The footer and the pane stay inside the panel, and the pane gets the height its rows need.
        const QRectF primary = panel->primaryButton()->capsuleGeometry();
        // 16 is the margin kept free at the bottom; the extra half pixel allows for the capsule's
        // fractional geometry.
        EXPECT_LE(primary.bottom(), panel->height() - 16 + 0.5);
        const QWidget *pane = panel->detailPane();
        EXPECT_LE(pane->geometry().bottom(), panel->height() - 16);
        EXPECT_GE(pane->height(), pane->heightForWidth(pane->width()));
        // At the card's design width no title may need shrinking.
        EXPECT_DOUBLE_EQ(panel->titleScale(), 1.0);
        EXPECT_EQ(card->heroSection()->step(), step);
    }
}

TEST_F(CardTest, TitlesShrinkToNoLessThanEightyFivePercentOnOneLine)
{
    // The panel laid out narrower than the card, so that the title must give way.
    const struct
    {
        // At 940 the title fits unscaled. At 400 it must have shrunk, hence a maximum just below
        // 1, but not past the floor. At 260 both bounds are 0.85, so the scale must stop there
        // even if the title would need less.
        int width;
        qreal minimumScale;
        qreal maximumScale;
    } cases[] = { { 940, 1.0, 1.0 }, { 400, 0.85, 0.999 }, { 260, 0.85, 0.85 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.width);
        // Built without a card, so that its width can be chosen freely. The installing flag is a
        // stub that reads false and ignores writes. The panel is a local with the host as parent
        // and goes at the end of each pass, before the host does.
        OnboardingPanelSection panel(OnboardingStepID::screenSaver, 4, 7, true, m_fixture.display.state,
            m_fixture.launchAtLogin, false, { [] { return false; }, [](const bool &) {} }, {}, nullptr, m_host.get());
        panel.setGeometry(0, 0, c.width, 379);
        panel.show();
        EXPECT_GE(panel.titleScale(), c.minimumScale - 1e-6);
        EXPECT_LE(panel.titleScale(), c.maximumScale + 1e-6);
    }
}

TEST_F(CardTest, ButtonsDotsAndKeysCallTheirCallbacks)
{
    auto card = makeCard(OnboardingStepID::colors);
    OnboardingPanelSection *panel = card->panelSection();
    clickCapsule(panel->backButton());
    clickCapsule(panel->primaryButton());
    // Dots are addressed from 0, and the callback receives that same index: dot 5 logs "page 5".
    click(panel->dots().at(5), QPoint(4, 4));
    // The dot of the page shown asks for the same page again.
    click(panel->dots().at(2), QPoint(4, 4));
    clickCapsule(card->topChrome()->skipButton());
    // Both Return and the keypad's Enter must continue, and Escape must go back. The log is
    // compared as a whole, so an extra or missing call fails as surely as a wrong one.
    key(card.get(), Qt::Key_Return);
    key(card.get(), Qt::Key_Enter);
    key(card.get(), Qt::Key_Escape);
    EXPECT_EQ(m_calls.log, (QStringList { "back", "next", "page 5", "page 2", "skip", "next", "next", "back" }));
}

TEST_F(CardTest, KeysOnTheFirstAndLastPages)
{
    {
        // The inner scopes destroy the first card before the second is made, while the log runs on
        // across both. Escape on the welcome page must leave no entry, so the log starts with
        // "next".
        auto card = makeCard(OnboardingStepID::welcome);
        key(card.get(), Qt::Key_Escape); // no Back on the first page
        key(card.get(), Qt::Key_Return);
    }
    {
        auto card = makeCard(OnboardingStepID::readyLogin);
        key(card.get(), Qt::Key_Return);
        clickCapsule(card->panelSection()->primaryButton());
        key(card.get(), Qt::Key_Escape);
    }
    EXPECT_EQ(m_calls.log, (QStringList { "next", "complete", "complete", "back" }));
}

TEST_F(CardTest, ANonInteractiveCardIsDisabledAndInert)
{
    // The module is put in place so that the false expected at the end can come only from the
    // check not being made.
    m_fixture.setModuleInstalled(true);
    auto card = makeCard(OnboardingStepID::screenSaver, false);
    OnboardingPanelSection *panel = card->panelSection();
    QList<QAbstractButton *> controls { panel->backButton(), panel->primaryButton(), card->topChrome()->skipButton() };
    for (PageDot *dot : panel->dots())
        controls << dot;
    // The pane may have no action button, so it joins the list only when there is one.
    if (panel->detailPane()->actionButton())
        controls << panel->detailPane()->actionButton();
    for (QAbstractButton *control : controls) {
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_FALSE(control->isEnabled());
        click(control, control->rect().center());
    }
    // Sent to the card itself, so this tests its own key handling and not just the disabled
    // buttons.
    key(card.get(), Qt::Key_Return);
    key(card.get(), Qt::Key_Escape);
    EXPECT_TRUE(m_calls.log.isEmpty()) << m_calls.log.join(u',').toStdString();
    // Display only: the install folder is never looked at.
    m_fixture.becomeActive();
    EXPECT_FALSE(card->isScreenSaverInstalled());
    EXPECT_EQ(m_fixture.fileSystem->existsCalls, 0);
}

TEST_F(CardTest, InstalledCheckRunsOnShowStepChangeAndActivation)
{
    m_fixture.setModuleInstalled(true);
    auto card = makeCard(OnboardingStepID::screenSaver);
    EXPECT_TRUE(card->isScreenSaverInstalled()) << "checked when the card comes on screen";
    EXPECT_TRUE(card->panelSection()->detailPane()->isScreenSaverInstalled());

    card->setStep(OnboardingStepID::energyPrivacy, 5);
    // The module is still in the folder here; leaving the step clears the flag all the same.
    EXPECT_FALSE(card->isScreenSaverInstalled()) << "only the screen-saver step can show true";

    // Removed elsewhere while another step shows, then back: the step change checks again.
    m_fixture.setModuleInstalled(false);
    card->setStep(OnboardingStepID::screenSaver, 4);
    EXPECT_FALSE(card->isScreenSaverInstalled());

    // Installed by another path while the application was in the background.
    m_fixture.setModuleInstalled(true);
    // The flag is a stored result: a change in the folder does not show until one of the triggers
    // runs the check again.
    EXPECT_FALSE(card->isScreenSaverInstalled());
    m_fixture.becomeActive();
    EXPECT_TRUE(card->isScreenSaverInstalled());
    EXPECT_TRUE(card->panelSection()->detailPane()->isScreenSaverInstalled());
}

TEST_F(CardTest, PreviewOverrideHoldsExactlyWhileTheScreenSaverStepShows)
{
    // The expected colour comes from the same settings and the same standing clock, so it can be
    // compared exactly.
    const QColor night = m_fixture.settings
                             .previewBackgroundRenderSpec(BackgroundPreset::gradientNight, std::nullopt, m_fixture.clock.now())
                             .color;
    UserSettingsPreviewOverrideState &overrides = m_fixture.settings.previewOverrideState();
    const struct
    {
        const char *name;
        std::optional<QColor> prior;
    } cases[] = { { "red", QColor(Qt::red) }, { "none", std::nullopt } };
    // Two starting values are needed: red shows that the earlier colour is put back and not merely
    // cleared, and none shows that the night colour is not left behind.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        overrides.setPreviewBackgroundOverride(c.prior);
        auto card = makeCard(OnboardingStepID::topBarSync);
        EXPECT_EQ(overrides.previewBackgroundOverride(), c.prior);
        card->setStep(OnboardingStepID::screenSaver, 4);
        EXPECT_EQ(overrides.previewBackgroundOverride(), night);
        // Going back restores the prior colour, tied to no display.
        card->setStep(OnboardingStepID::topBarSync, 3);
        EXPECT_EQ(overrides.previewBackgroundOverride(), c.prior);
        EXPECT_EQ(overrides.previewBackgroundOverrideDisplayId(), std::nullopt);
        // Entering a second time shows that the earlier colour is saved anew on each visit and not
        // used up by the first restore.
        card->setStep(OnboardingStepID::screenSaver, 4);
        EXPECT_EQ(overrides.previewBackgroundOverride(), night);
        // Skipping or completing removes the card with the illustration on screen.
        card.reset();
        EXPECT_EQ(overrides.previewBackgroundOverride(), c.prior);
    }
}

TEST_F(CardTest, AnInstallThatEndsAfterItsPageWentLeavesNoBusyState)
{
    auto card = makeCard(OnboardingStepID::screenSaver);
    ToviraPlainButtonStyle *action = card->panelSection()->detailPane()->actionButton();
    ASSERT_NE(action, nullptr);
    click(action, action->rect().center());
    ASSERT_EQ(m_calls.log, QStringList { "install" });
    EXPECT_TRUE(card->isInstallingScreenSaver());

    // Paged away and back while the install runs: the new pane shows it busy.
    page(*card, OnboardingStepID::energyPrivacy);
    page(*card, OnboardingStepID::screenSaver);
    EXPECT_TRUE(card->panelSection()->detailPane()->isActionSpinning());

    // The install ends after the pane that started it went: the pane on screen stops spinning.
    m_fixture.setModuleInstalled(true);
    // The completion carries no result. The card has to look at the folder again by itself, which
    // is why the module is put in place first and no activation is needed for the flag to turn
    // true.
    m_calls.pendingInstall();
    EXPECT_FALSE(card->isInstallingScreenSaver());
    EXPECT_FALSE(card->panelSection()->detailPane()->isActionSpinning());
    EXPECT_TRUE(card->isScreenSaverInstalled());

    // Ended while another page shows: coming back finds no spinner.
    m_fixture.setModuleInstalled(false);
    card->refreshInstalledState();
    // Fetched again because the earlier pointer belonged to a pane that page() has deleted.
    action = card->panelSection()->detailPane()->actionButton();
    click(action, action->rect().center());
    ASSERT_TRUE(card->isInstallingScreenSaver());
    page(*card, OnboardingStepID::readyLogin);
    // The module is absent this time, so the busy state must end whether or not the install left
    // anything behind.
    m_calls.pendingInstall();
    page(*card, OnboardingStepID::screenSaver);
    EXPECT_FALSE(card->isInstallingScreenSaver());
    EXPECT_FALSE(card->panelSection()->detailPane()->isActionSpinning());
}

TEST_F(CardTest, AnInstallEndingAfterTheCardWentTouchesNothing)
{
    auto card = makeCard(OnboardingStepID::screenSaver);
    ToviraPlainButtonStyle *action = card->panelSection()->detailPane()->actionButton();
    click(action, action->rect().center());
    // Moved out of the log so that the test alone holds the completion once the card is destroyed.
    OnboardingPanelDetailContentView::Completion done = std::move(m_calls.pendingInstall);
    card.reset();
    // There is no expectation to check afterwards: the test passes if the call returns without
    // reaching into the destroyed card.
    done();
}

} // namespace
