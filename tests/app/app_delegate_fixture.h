#pragma once

// An application delegate over the desktop window controller's fixture: fake screens, the test faces,
// settings of its own and the test clock.
#include "app/app_delegate.h"
#include "app/tovira_app.h"
#include "desktop/wallpaper_window_controller_fixture.h"
#include "services/app_activation.h"

class AppDelegateTest : public ControllerTest
{
protected:
    AppDelegateTest()
    {
        DisplayDescriptor::setScreenSource([this] { return screens; });
        AppActivation::setPolicy(AppActivation::Policy::regular);
    }
    ~AppDelegateTest() override
    {
        delegate.reset();
        DisplayDescriptor::setScreenSource({});
    }

    AppDelegate &launch(const FaceRegistry &faces, const QStringList &arguments = { QStringLiteral("tovira") })
    {
        AppDelegate::Environment environment;
        environment.settings = &settings;
        environment.defaults = &defaults;
        environment.registry = &faces;
        environment.arguments = arguments;
        environment.wallpaperController.settings = &settings;
        environment.wallpaperController.registry = &faces;
        environment.wallpaperController.screens = [this] { return screens; };
        environment.wallpaperController.makeWindow = [](const kit::ScreenInfo &info) {
            auto window = std::make_unique<kit::LayerWindow>();
            window->setWindowFlag(Qt::FramelessWindowHint); // as the desktop windows are
            window->placeOnScreen(info);
            return window;
        };
        environment.wallpaperController.appearance = &appearance;
        // The fixture's faked location service: the shared one would start the platform's on a thread that
        // can outlive this test's clock.
        environment.wallpaperController.location = &location;
        delegate = std::make_unique<AppDelegate>(environment);
        delegate->applicationDidFinishLaunching();
        return *delegate;
    }

    std::unique_ptr<AppDelegate> delegate;
};
