#pragma once

// The application launched inside an end-to-end test: settings of its own in a temporary folder and one
// test face, "e2e-face", whose instances report to `log`. The caller sets the screen source first.
#include "app/app_delegate.h"
#include "kit/defaults.h"
#include "settings/user_settings.h"
#include "support/test_face.h"

#include <QTemporaryDir>

#include <memory>

struct LaunchedApp
{
    // `face` adds to the test face's options (slots, say); the store is always the app's.
    explicit LaunchedApp(TestFaceOptions face = {})
        : registry { { testFaceEntry(QStringLiteral("e2e-face"), log, withStore(std::move(face))) } }
    {
    }
    LaunchedApp(const LaunchedApp &) = delete;
    LaunchedApp &operator=(const LaunchedApp &) = delete;
    ~LaunchedApp() { terminate(); }

    // Selects the test face and runs the launch sequence.
    void launch()
    {
        settings.setSelectedFaceId(QStringLiteral("e2e-face"));
        // Not a first run: the main window opens only when a test asks for it.
        defaults.set(QStringLiteral("tovira_onboarding_completed"), true);
        environment.settings = &settings;
        environment.defaults = &defaults;
        environment.registry = &registry;
        environment.wallpaperController.settings = &settings;
        environment.wallpaperController.registry = &registry;
        delegate = std::make_unique<AppDelegate>(environment);
        delegate->applicationDidFinishLaunching();
    }
    void terminate()
    {
        if (delegate)
            delegate->applicationWillTerminate();
        delegate.reset();
    }

    QTemporaryDir dir;
    kit::Defaults defaults { dir.filePath(QStringLiteral("settings.json")) };
    UserSettings settings { defaults };
    std::shared_ptr<TestFaceLog> log = std::make_shared<TestFaceLog>();
    FaceRegistry registry;
    AppDelegate::Environment environment;
    std::unique_ptr<AppDelegate> delegate;

private:
    TestFaceOptions withStore(TestFaceOptions face)
    {
        face.settings = &settings;
        face.paintsInContentColor = true;
        return face;
    }
};
