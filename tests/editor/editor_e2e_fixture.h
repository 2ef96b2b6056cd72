#pragma once

// The desktop editor over the real platform, as the application wires it, beside the application launched
// on a real display (scripts/e2e-session, openbox, two monitors, the test face). A test's fixture names
// the root views it needs and whether a compositor runs; edit mode is not begun here.
#include "app/launched_app_e2e_fixture.h"

#include "app/application_activity.h"
#include "editor/desktop_editor_controller.h"
#include "editor/editor_platform.h"
#include "kit/platform/window_activity.h"

#include <QCoreApplication>

#include <memory>

class EditorE2E : public LaunchedAppE2E
{
protected:
    struct Options
    {
        // picom runs from before the editor is made until after it is gone.
        bool compositor = false;
        // The application's activity notices follow the window activity, as in the app.
        bool applicationActivity = true;
    };

    EditorE2E() = default;
    explicit EditorE2E(Options options, TestFaceOptions face = {})
        : LaunchedAppE2E(std::move(face))
        , m_options(options)
    {
    }

    // The root views of the editor's windows; those left empty are the controller's defaults.
    virtual void addRootViews(DesktopEditorRootViews &) { }

    void SetUp() override
    {
        LaunchedAppE2E::SetUp();
        if (HasFatalFailure())
            return;
        if (m_options.compositor) {
            picom = e2e::startPicom();
            ASSERT_TRUE(picom && picom->isRunning());
        }
        windowActivity = kit::WindowActivity::create();
        if (m_options.applicationActivity)
            applicationActivity = std::make_unique<ApplicationActivity>(*windowActivity);
        platform = EditorPlatform::makeSystem(windowActivity.get());
        DesktopEditorController::Environment environment;
        environment.settings = &settings;
        environment.platform = platform.get();
        addRootViews(environment.rootViews);
        editor = std::make_unique<DesktopEditorController>(std::move(environment));
    }

    void TearDown() override
    {
        closeEditor();
        picom.reset();
        LaunchedAppE2E::TearDown();
    }

    // Ends edit mode and lets the editor's windows go; they read the settings until they are gone, a turn
    // after the editor. Once is enough; later calls do nothing.
    void closeEditor()
    {
        if (!editor)
            return;
        editor->endEditing(false);
        editor.reset();
        e2e::waitUntil([] { return false; }, 200);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::unique_ptr<e2e::Background> picom;
    std::unique_ptr<kit::WindowActivity> windowActivity;
    std::unique_ptr<ApplicationActivity> applicationActivity;
    std::unique_ptr<EditorPlatform> platform;
    std::unique_ptr<DesktopEditorController> editor;

private:
    Options m_options;
};
