// The overlays in German and Japanese, as a user of those languages first sees them: About, What's New
// and the tutorial's Top Bar Match step (on this desktop, with no settings button), against approved
// images. A text left in English, cut or overflowing shows in the picture.
//
// Each language is one test: ctest runs every test in a process of its own, so texts that are made once
// per process (the release notes) are made in that language.
#include "facehost/face_preview_view.h"
#include "facehost/preview_build_scheduler.h"
#include "kit/accessibility_settings.h"
#include "kit/localization.h"
#include "kit/localization_p.h"
#include "onboarding/about_overlay.h"
#include "onboarding/onboarding_overlay.h"
#include "onboarding/release_note.h"
#include "onboarding/whats_new_overlay.h"
#include "onboarding_card_test_support.h"
#include "overlay_test_support.h"
#include "support/approved_image.h"

#include <QCoreApplication>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Stands for the gallery under the tutorial, as in the English pictures.
class Gallery : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(52, 70, 96));
        for (int x = 0; x < width(); x += 80)
            painter.fillRect(QRect(x, 0, 40, height()), QColor(120, 150, 180));
    }
};

class OverlayTranslationsLookTest : public ::testing::Test
{
protected:
    OverlayTranslationsLookTest()
    {
        m_previousMotion = kit::AccessibilitySettings::setSource(std::make_unique<kit::FakeReduceMotionSource>(true));
        m_previousVersion = QCoreApplication::applicationVersion();
        QCoreApplication::setApplicationVersion(QStringLiteral("1.3"));
    }
    ~OverlayTranslationsLookTest() override
    {
        kit::localization_detail::setSystemLanguage({});
        QLocale::setDefault(m_previousLocale);
        QCoreApplication::setApplicationVersion(m_previousVersion);
        kit::AccessibilitySettings::setSource(std::move(m_previousMotion));
    }

    // Speaks `language` from here on; false when texts made earlier in this process speak another one.
    bool speak(const char *language)
    {
        kit::localization_detail::setSystemLanguage(QString::fromLatin1(language));
        QLocale::setDefault(QLocale(QString::fromLatin1(language)));
        return ReleaseNote::all().first().entries.first().title == kit::tr("Contrast on Every Wallpaper");
    }

    void looksAsApproved(const QString &language)
    {
        {
            auto host = makeHost(QSize(480, 800));
            auto *about = new AboutOverlay([] { }, [](const QUrl &) { }, host.get());
            about->setGeometry(host->rect());
            about->show();
            QCoreApplication::processEvents();
            EXPECT_TRUE(matchesApprovedImage(
                renderOverBackdrop(*about, 1.0), approvedOnboardingImage(QStringLiteral("about-%1.png").arg(language))));
        }
        {
            auto host = makeHost(QSize(480, 600));
            auto *whatsNew = new WhatsNewOverlay(QStringLiteral("1.3"), true, [] { }, host.get());
            whatsNew->setGeometry(host->rect());
            whatsNew->show();
            QCoreApplication::processEvents();
            EXPECT_TRUE(matchesApprovedImage(renderOverBackdrop(*whatsNew, 1.0),
                approvedOnboardingImage(QStringLiteral("whats-new-all-%1.png").arg(language))));
        }
        EXPECT_TRUE(matchesApprovedImage(renderTopBarStep(),
            approvedOnboardingImage(QStringLiteral("tutorial-menu-bar-%1.png").arg(language))));
    }

    QImage renderTopBarStep()
    {
        // This desktop's own workspace: the top bar has no settings pane, so the step offers no button.
        kit::NotificationCenter center;
        bool background = false;
        AccessibilityDisplayState desktop(center, center, std::make_unique<LiveAccessibilityDisplayWorkspace>(),
            std::make_unique<FlagMenuBarBackgroundSource>(background), 0.0);
        Gallery gallery;
        gallery.resize(1200, 800);
        OnboardingCardContent::Services services = m_fixture.services();
        services.accessibilityDisplayState = &desktop;
        services.settings = &UserSettings::shared();
        services.previewEnvironment = &m_environment;
        auto *overlay = new OnboardingOverlay(std::nullopt, {}, {}, services, &gallery);
        overlay->setGeometry(gallery.rect());
        overlay->setPageIndex(OnboardingStep::rawValue(OnboardingStepID::topBarSync));
        gallery.show();
        for (int i = 0; i < 40 && !m_scheduler.queuedOwners().isEmpty(); ++i)
            m_fixture.clock.advance(m_scheduler.drainTimerInterval() + 1e-6);
        m_fixture.clock.advance(1);
        QCoreApplication::processEvents();
        QImage image(gallery.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        gallery.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }

    OnboardingCardFixture m_fixture;
    std::unique_ptr<kit::ReduceMotionSource> m_previousMotion;
    QString m_previousVersion;
    QLocale m_previousLocale;
    PreviewBuildScheduler m_scheduler { [] { return false; } };
    FacePreviewEnvironment m_environment { &UserSettings::shared(), nullptr, &m_scheduler, nullptr, 1.0 };
};

TEST_F(OverlayTranslationsLookTest, German)
{
    if (!speak("de_DE"))
        GTEST_SKIP() << "the release notes were made in another language earlier in this process; run alone";
    looksAsApproved(QStringLiteral("de"));
}

TEST_F(OverlayTranslationsLookTest, Japanese)
{
    if (!speak("ja_JP"))
        GTEST_SKIP() << "the release notes were made in another language earlier in this process; run alone";
    looksAsApproved(QStringLiteral("ja"));
}

} // namespace
