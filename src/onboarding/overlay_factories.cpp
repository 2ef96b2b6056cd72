/*
 * Registers functions that build the overlay widgets, so that their source can create them on
 * demand without naming the concrete classes. Each installer takes the current set of factories,
 * replaces its own entries and stores the whole set again, which lets the two run in either order.
 * The callbacks are moved into the overlay, and the caller owns the returned widget.
 */
#include "onboarding/overlay_factories.h"

#include "onboarding/about_overlay.h"
#include "onboarding/onboarding_overlay.h"
#include "onboarding/whats_new_overlay.h"
#include "services/app_view_overlay_source.h"

void installReleaseNotesAndAboutOverlays()
{
    AppViewOverlaySource::Factories factories = AppViewOverlaySource::shared().factories();
    factories.makeWhatsNew = [](const QString &version, bool showAllVersions, std::function<void()> onDismiss) {
        return std::unique_ptr<QWidget>(new WhatsNewOverlay(version, showAllVersions, std::move(onDismiss)));
    };
    factories.makeAbout = [](std::function<void()> onDismiss) {
        return std::unique_ptr<QWidget>(new AboutOverlay(std::move(onDismiss)));
    };
    AppViewOverlaySource::shared().setFactories(std::move(factories));
}

void installOnboardingOverlay()
{
    AppViewOverlaySource::Factories factories = AppViewOverlaySource::shared().factories();
    factories.makeOnboarding = [](AppViewOverlaySource::OnboardingActions actions) {
        return std::unique_ptr<QWidget>(
            new OnboardingOverlay(std::nullopt, std::move(actions.onSetScreenSaver), std::move(actions.onExit)));
    };
    AppViewOverlaySource::shared().setFactories(std::move(factories));
}
