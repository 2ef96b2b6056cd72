// How the tutorial looks over the main window: every step at the window's usual size, and a step at the
// window's minimum size, where the card is scaled down, against approved images.
#include "onboarding/onboarding_overlay.h"

#include "facehost/face_preview_view.h"
#include "facehost/preview_build_scheduler.h"
#include "kit/accessibility_settings.h"
#include "onboarding_card_test_support.h"
#include "overlay_test_support.h"
#include "support/approved_image.h"

#include <QCoreApplication>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Stands for the gallery under the tutorial: light stripes, so the backdrop and the material show.
class Gallery : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(52, 70, 96));
        // Stripes of 40 points start every 80, so half of the width is light and half dark, and
        // blur or dimming over them is visible.
        for (int x = 0; x < width(); x += 80)
            painter.fillRect(QRect(x, 0, 40, height()), QColor(120, 150, 180));
    }
};

QString stepName(OnboardingStepID step)
{
    // Indexed by the step's raw value, so the order must match the steps; the entries end up in
    // the approved images' file names.
    static const char *names[] = { "welcome", "clock-faces", "colors", "menu-bar", "screen-saver", "energy-privacy",
        "ready-login" };
    return QString::fromLatin1(names[OnboardingStep::rawValue(step)]);
}

class OverlayLookTest : public ::testing::Test
{
protected:
    OverlayLookTest()
    {
        // The motion setting is shared by the whole process. The source it replaces is kept and
        // put back in the destructor, so later tests find what they had before.
        m_previousMotion = kit::AccessibilitySettings::setSource(std::make_unique<kit::FakeReduceMotionSource>(true));
    }
    ~OverlayLookTest() override { kit::AccessibilitySettings::setSource(std::move(m_previousMotion)); }

    // Builds a new gallery and overlay for every picture, so no page, focus or animation carries
    // over. The overlay is a child of the gallery on the stack and goes with it before the image
    // is returned.
    QImage render(QSize window, std::optional<OnboardingStepID> forced, int page)
    {
        Gallery gallery;
        gallery.resize(window);
        OnboardingCardContent::Services services = m_fixture.services();
        // The previews read the shared settings, as in the app.
        services.settings = &UserSettings::shared();
        // Only the address is passed on, so the environment has to be a member that outlives the
        // gallery.
        services.previewEnvironment = &m_environment;
        auto *overlay = new OnboardingOverlay(forced, {}, {}, services, &gallery);
        overlay->setGeometry(gallery.rect());
        // Set before the gallery is shown, so the overlay appears on this page and no page change
        // happens on screen.
        overlay->setPageIndex(page);
        gallery.show();
        settle();
        QImage image(window, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        gallery.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }

    // Steps the clock until the queued previews are built, 40 passes at most, then a second more
    // for animations. Posted events are delivered last, so that pending layout and update requests
    // are handled before rendering.
    void settle()
    {
        for (int i = 0; i < 40 && !m_scheduler.queuedOwners().isEmpty(); ++i)
            m_fixture.clock.advance(m_scheduler.drainTimerInterval() + 1e-6);
        m_fixture.clock.advance(1);
        QCoreApplication::processEvents();
    }

    OnboardingCardFixture m_fixture;
    std::unique_ptr<kit::ReduceMotionSource> m_previousMotion;
    PreviewBuildScheduler m_scheduler { [] { return false; } };
    // Holds the scheduler's address and is therefore declared after it.
    FacePreviewEnvironment m_environment { &UserSettings::shared(), nullptr, &m_scheduler, nullptr, 1.0 };
};

TEST_F(OverlayLookTest, EveryStepOverTheGallery)
{
    for (OnboardingStepID step : OnboardingStep::allCases()) {
        SCOPED_TRACE(stepName(step).toStdString());
        // A step's raw value serves as its page index here.
        const QImage image = render(QSize(1200, 800), std::nullopt, OnboardingStep::rawValue(step));
        EXPECT_TRUE(matchesApprovedImage(image, approvedOnboardingImage(QStringLiteral("tutorial-%1.png").arg(stepName(step)))));
    }
}

TEST_F(OverlayLookTest, ScaledAtTheWindowsMinimumSizeAndDimmedWhenForced)
{
    // The room for the card is 992 by 668, so the height decides and the scale is 668 / 720, about
    // 0.93. Page 3 is the menu bar step.
    EXPECT_TRUE(matchesApprovedImage(render(QSize(1040, 700), std::nullopt, 3),
        approvedOnboardingImage(QStringLiteral("tutorial-minimum-size.png"))));
    // The page is 0, yet the last step is expected: a forced step decides what is shown, whatever
    // the page.
    EXPECT_TRUE(matchesApprovedImage(render(QSize(1200, 800), OnboardingStepID::readyLogin, 0),
        approvedOnboardingImage(QStringLiteral("tutorial-forced.png"))));
}

} // namespace
