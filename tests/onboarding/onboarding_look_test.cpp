// How each step's illustration and detail pane look at the card's design size, and a hovered action
// button, against approved images.
#include "onboarding/onboarding_hero_detail_view.h"
#include "onboarding/onboarding_panel_detail_content_view.h"

#include "facehost/face_preview_view.h"
#include "facehost/preview_build_scheduler.h"
#include "kit/test_clock.h"
#include "onboarding_test_support.h"
#include "overlay_test_support.h"
#include "services/launch_at_login.h"
#include "services/login_item_service.h"
#include "settings/user_settings.h"
#include "support/approved_image.h"
#include "ui/tovira_plain_button_style.h"

#include <QApplication>
#include <QEnterEvent>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// The hero area of the card: the step's gradient, the illustration inset as the card insets it.
class HeroArea : public QWidget
{
public:
    explicit HeroArea(OnboardingStepID step)
        : m_step(step)
    {
        resize(940, 340);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const OnboardingStep::HeroGradient colours = OnboardingStep::heroGradient(m_step);
        // Runs from the top left to the bottom right corner, so its slope depends on the widget's
        // proportions; another size changes the approved images.
        QLinearGradient gradient(QPointF(0, 0), QPointF(width(), height()));
        gradient.setColorAt(0, colours.first);
        gradient.setColorAt(1, colours.second);
        painter.fillRect(rect(), gradient);
    }

private:
    OnboardingStepID m_step;
};

// Answers with a fixed status and registers nothing, so the images don't depend on the login items
// of the machine and the test leaves none behind.
class NoLoginItem final : public LoginItemService
{
public:
    Status status() const override { return Status::notRegistered; }
    QString registerItem() override { return {}; }
    QString unregisterItem() override { return {}; }
};

QImage render(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    // DrawChildren alone leaves out the widget's own window background, so whatever the widget
    // doesn't paint shows this opaque colour. Changing it changes every pane image.
    image.fill(QColor(0x1C, 0x1C, 0x22));
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The step's raw value is the index, so the names must stay in the order of the steps and a new
// step needs an entry here. They become part of the approved images' file names.
QString stepName(OnboardingStepID step)
{
    static const char *names[] = { "welcome", "clock-faces", "colors", "menu-bar", "screen-saver", "energy-privacy",
        "ready-login" };
    return QString::fromLatin1(names[OnboardingStep::rawValue(step)]);
}

class OnboardingLookTest : public ::testing::Test
{
protected:
    // Face previews are built from a queue on a timer. Each pass moves the test clock just past
    // the drain interval, the extra microsecond keeping rounding from leaving the timer not yet
    // due. The limit of 40 passes ends the loop if the queue never empties, and the last second
    // lets running animations finish.
    void settle()
    {
        for (int i = 0; i < 40 && !m_scheduler.queuedOwners().isEmpty(); ++i)
            m_clock.advance(m_scheduler.drainTimerInterval() + 1e-6);
        m_clock.advance(1);
    }

    kit::TestClock m_clock;
    PreviewBuildScheduler m_scheduler { [] { return false; } };
    DisplayStateFixture m_display { true };
    LaunchAtLogin m_launchAtLogin { std::make_unique<NoLoginItem>() };
};

TEST_F(OnboardingLookTest, EachStepsIllustrationAndPane)
{
    for (OnboardingStepID step : OnboardingStep::allCases()) {
        SCOPED_TRACE(stepName(step).toStdString());
        HeroArea hero(step);
        auto *illustration = new OnboardingHeroDetailView(step, m_display.state, false, {}, {},
            FacePreviewEnvironment { &UserSettings::shared(), nullptr, &m_scheduler, nullptr, 1.0 }, &hero);
        // Leaves 20 points at the left and right, 56 above and 16 below within the 940 by 340
        // area.
        illustration->setGeometry(20, 56, 900, 268);
        hero.show();
        settle();
        EXPECT_TRUE(matchesApprovedImage(render(hero), approvedOnboardingImage(QStringLiteral("hero-%1.png").arg(stepName(step)))));

        QWidget panel;
        panel.resize(868, 200);
        // The braces hold a getter that returns false and a setter that drops the value, so the
        // pane shows a fixed switch. The pane is a child of the stack's panel and is deleted with
        // it.
        auto *pane = new OnboardingPanelDetailContentView(step, true, m_display.state, m_launchAtLogin, false,
            { [] { return false; }, [](const bool &) {} }, {}, {}, nullptr, &panel);
        pane->setGeometry(panel.rect());
        panel.show();
        settle();
        EXPECT_TRUE(matchesApprovedImage(render(panel), approvedOnboardingImage(QStringLiteral("pane-%1.png").arg(stepName(step)))));
    }
}

TEST_F(OnboardingLookTest, HoveredActionButtonGrowsAndGlows)
{
    QWidget panel;
    panel.resize(868, 200);
    auto *pane = new OnboardingPanelDetailContentView(OnboardingStepID::topBarSync, true, m_display.state,
        m_launchAtLogin, false, { [] { return false; }, [](const bool &) {} }, {}, {}, nullptr, &panel);
    pane->setGeometry(panel.rect());
    panel.show();
    // The previews and any appearing animation must be over before the pointer enters, so that the
    // hover is the only thing that differs from the resting image.
    settle();
    QWidget *button = pane->actionButton();
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    QApplication::sendEvent(button, &enter);
    // Long enough for the hover animation to run out, so the image holds its final state rather
    // than a frame in between.
    m_clock.advance(0.3);
    EXPECT_TRUE(matchesApprovedImage(render(panel), approvedOnboardingImage(QStringLiteral("pane-menu-bar-hovered.png"))));
}

} // namespace
