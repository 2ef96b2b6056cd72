/*
 * Checks that installing the release notes and About factories into the shared overlay source adds
 * those two and keeps the onboarding factory set before. The test then builds both overlays
 * through the factories and dismisses them.
 */
#include "onboarding/overlay_factories.h"

#include "onboarding/about_overlay.h"
#include "onboarding/whats_new_overlay.h"
#include "services/app_view_overlay_source.h"

#include <gtest/gtest.h>

namespace {

TEST(OverlayFactories, MakeTheWindowsWhatsNewAndAboutAndKeepItsOtherFactories)
{
    // A copy, not a reference: the source is shared by the whole process, and the last line puts
    // this value back.
    const AppViewOverlaySource::Factories saved = AppViewOverlaySource::shared().factories();
    AppViewOverlaySource::Factories others;
    others.makeOnboarding = [](AppViewOverlaySource::OnboardingActions) { return std::make_unique<QWidget>(); };
    AppViewOverlaySource::shared().setFactories(others);

    installReleaseNotesAndAboutOverlays();
    const AppViewOverlaySource::Factories &factories = AppViewOverlaySource::shared().factories();
    EXPECT_TRUE(factories.makeOnboarding);
    int dismissals = 0;
    const std::unique_ptr<QWidget> whatsNew
        = factories.makeWhatsNew(QStringLiteral("1.2"), false, [&dismissals] { ++dismissals; });
    auto *notes = qobject_cast<WhatsNewOverlay *>(whatsNew.get());
    ASSERT_TRUE(notes);
    EXPECT_EQ(notes->version(), QStringLiteral("1.2"));
    EXPECT_FALSE(notes->showAllVersions());
    notes->dismiss();
    const std::unique_ptr<QWidget> about = factories.makeAbout([&dismissals] { ++dismissals; });
    ASSERT_TRUE(qobject_cast<AboutOverlay *>(about.get()));
    qobject_cast<AboutOverlay *>(about.get())->dismiss();
    // Both overlays were given the same counter, so 2 means that each dismissal reached its
    // callback once.
    EXPECT_EQ(dismissals, 2);

    AppViewOverlaySource::shared().setFactories(saved);
}

} // namespace
