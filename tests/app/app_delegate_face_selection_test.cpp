// Face selection routing: the global path clears every display's own face, persists once and shows the
// face; the panel's path stores one display's face; the steps wrap around the registry's order.
#include "app/app_commands.h"
#include "app_delegate_fixture.h"
#include "kit/signpost.h"
#include "services/desktop_editor_controller_source.h"
#include "services/desktop_editor_state_source.h"

#include <gtest/gtest.h>

#include <QAction>

namespace {

// Faces under identifiers the settings know, in this order.
class FaceSelectionTest : public AppDelegateTest
{
protected:
    // The global face is set before the launch to the first of the three registered faces, so
    // every test starts at index 0 of the order.
    FaceSelectionTest()
    {
        defaults.set(QStringLiteral("tovira_onboarding_completed"), true);
        settings.setSelectedFaceId(QStringLiteral("flip-type"));
        launch(faces);
        clock.drain();
    }
    ~FaceSelectionTest() override
    {
        // The editor sources outlive the test, so the active state and the handlers, whose lambdas
        // refer to a test's local variables, are cleared here.
        DesktopEditorStateSource::shared().setActive(false);
        DesktopEditorControllerSource::shared().setHandlers({});
    }

    // True when the display is set to use the global face and also keeps no face of its own.
    // Checking the flag alone would miss a leftover face id.
    bool followsGlobal(const QString &displayId) const
    {
        const DisplaySettings record = settings.displaySettingsById().value(displayId);
        return record.useGlobalFace && !record.faceId;
    }

    // Counts how often persisting began while the capture was alive. A test therefore creates its
    // capture after its preparations and just before the call it measures.
    static int persists(const kit::Signpost::Capture &capture)
    {
        return capture.count(kit::Signpost::Kind::Begin, QStringLiteral("persistMultiDisplaySettings"));
    }

    // Declared before the registry because the entries below take it while the members are
    // initialised. Both are ready before the constructor body runs and passes the registry to
    // launch().
    std::shared_ptr<TestFaceLog> faceLog = std::make_shared<TestFaceLog>();
    FaceRegistry faces { { testFaceEntry(QStringLiteral("flip-type"), faceLog, { .settings = &settings }),
        testFaceEntry(QStringLiteral("xlarge-right"), faceLog, { .settings = &settings }),
        testFaceEntry(QStringLiteral("type-blocks"), faceLog, { .settings = &settings }) } };
};

TEST_F(FaceSelectionTest, AGlobalStepClearsEveryDisplaysOwnFacePersistsOnceAndShowsTheFace)
{
    // Display 1 gets a face of its own so that the global step has something to clear. The drain
    // finishes this preparation before the capture starts, which keeps it out of the count.
    settings.setFaceForDisplay(QStringLiteral("type-blocks"), idOf(1));
    clock.drain();
    const kit::Signpost::Capture log;
    // No display id means the global path. One step forward from index 0, flip-type, gives index
    // 1, xlarge-right.
    delegate->selectAdjacentFace(true, std::nullopt);
    EXPECT_EQ(settings.selectedFaceId(), QStringLiteral("xlarge-right"));
    // Read from the defaults without draining the clock, so the value has to be stored before the
    // call returns.
    EXPECT_EQ(defaults.string(QStringLiteral("tovira_selected_face")), QStringLiteral("xlarge-right"))
        << "written at once";
    EXPECT_TRUE(followsGlobal(idOf(1)));
    EXPECT_EQ(persists(log), 1) << "one persist, at the end";
    EXPECT_FALSE(settings.isBatchingUpdates());
    EXPECT_EQ(delegate->wallpaperController().currentFaceId(), QStringLiteral("xlarge-right"));
}

TEST_F(FaceSelectionTest, ThePanelsStepStoresOnlyItsDisplaysFace)
{
    // Display 0 has no face of its own yet, so the step starts from the global flip-type at index
    // 0. One step back wraps to index 2, type-blocks.
    delegate->selectAdjacentFace(false, idOf(0));
    EXPECT_EQ(settings.faceIdForDisplay(idOf(0)), QStringLiteral("type-blocks")) << "from the global face, wrapped";
    EXPECT_TRUE(followsGlobal(idOf(1)));
    EXPECT_EQ(settings.selectedFaceId(), QStringLiteral("flip-type"));
    EXPECT_EQ(delegate->wallpaperController().currentFaceId(), QStringLiteral("flip-type"))
        << "the windows follow their settings, not a start";
}

TEST_F(FaceSelectionTest, StepsWrapAroundTheOrderAndAnUnknownFaceStartsAtAnEnd)
{
    struct Case
    {
        const char *name;
        const char *from;
        bool forward;
        const char *to;
    };
    // With three faces, a step forward from index 2 comes back to 0, and a step back from 0 goes
    // to 2.
    const Case cases[] = {
        { "next of the last", "type-blocks", true, "flip-type" },
        { "previous of the first", "flip-type", false, "type-blocks" },
        { "next of an unknown face", "no-such-face", true, "flip-type" },
        { "previous of an unknown face", "no-such-face", false, "type-blocks" },
    };
    for (const Case &test : cases) {
        settings.setSelectedFaceId(QString::fromLatin1(test.from));
        delegate->selectAdjacentFace(test.forward, std::nullopt);
        EXPECT_EQ(settings.selectedFaceId(), QString::fromLatin1(test.to)) << test.name;
    }
}

TEST_F(FaceSelectionTest, PickingAFaceForAllDisplays)
{
    settings.setFaceForDisplay(QStringLiteral("type-blocks"), idOf(0));
    // Taken before the unknown id is selected, so that the later comparison shows a new event
    // whatever was recorded during launch.
    const qsizetype errors = diagnostics.events().size();
    {
        // The block ends this capture before the display's face is set again, so each count
        // belongs to one selectFace() call.
        const kit::Signpost::Capture log;
        delegate->selectFace(QStringLiteral("no-such-face"));
        EXPECT_EQ(settings.selectedFaceId(), QStringLiteral("flip-type")) << "unknown: unchanged";
        EXPECT_GT(diagnostics.events().size(), errors) << "invalid_face_id recorded";
        EXPECT_TRUE(followsGlobal(idOf(0))) << "still cleared";
        EXPECT_EQ(persists(log), 1);
    }
    // The call above cleared this display's face. It is set again, as otherwise the next check
    // would hold without anything having been cleared.
    settings.setFaceForDisplay(QStringLiteral("type-blocks"), idOf(0));
    {
        const kit::Signpost::Capture log;
        delegate->selectFace(QStringLiteral("flip-type"));
        EXPECT_TRUE(followsGlobal(idOf(0))) << "the current face clears too";
        EXPECT_EQ(persists(log), 2) << "the current face persists, then the one persist at the end";
    }
    delegate->selectFace(QStringLiteral("type-blocks"));
    EXPECT_EQ(settings.selectedFaceId(), QStringLiteral("type-blocks"));
    EXPECT_EQ(delegate->wallpaperController().currentFaceId(), QStringLiteral("type-blocks"));
}

TEST_F(FaceSelectionTest, APanelStepDuringEditingRetargetsTheEditor)
{
    QStringList refreshed;
    DesktopEditorControllerSource::Handlers handlers;
    handlers.beginEditing = [](const ClockFace *, const std::optional<QString> &) { };
    handlers.refreshEditingFace = [&](const ClockFace &face) { refreshed.append(face.id()); };
    DesktopEditorControllerSource::shared().setHandlers(handlers);
    // The editor has a display but is not active yet. The first refresh below must therefore do
    // nothing, even after a drain.
    DesktopEditorStateSource::shared().setActiveDisplayId(idOf(0));

    delegate->refreshEditorAfterFaceChange();
    clock.drain();
    EXPECT_TRUE(refreshed.isEmpty()) << "no edit mode";

    DesktopEditorStateSource::shared().setActive(true);
    // The step is made on the display being edited and moves it from flip-type to xlarge-right,
    // the face the editor must then receive.
    delegate->selectAdjacentFace(true, idOf(0));
    delegate->refreshEditorAfterFaceChange();
    EXPECT_TRUE(refreshed.isEmpty()) << "on a later turn";
    clock.drain();
    // The whole list is compared, so a second refresh in the same turn would fail as well as a
    // wrong face.
    EXPECT_EQ(refreshed, QStringList { QStringLiteral("xlarge-right") });
}

TEST_F(FaceSelectionTest, TheCommandsStepTheGlobalFace)
{
    // A face of its own on display 1 shows that the menu command takes the global path: after the
    // step the display must follow the global face again.
    settings.setFaceForDisplay(QStringLiteral("type-blocks"), idOf(1));
    AppCommands commands(*delegate, [](const QUrl &) { });
    // The clock is not drained between trigger and check, so the step has to be done when
    // trigger() returns. Next goes from index 0 to 1, and previous goes back to 0.
    commands.nextFace()->trigger();
    EXPECT_EQ(settings.selectedFaceId(), QStringLiteral("xlarge-right"));
    EXPECT_TRUE(followsGlobal(idOf(1)));
    commands.previousFace()->trigger();
    EXPECT_EQ(settings.selectedFaceId(), QStringLiteral("flip-type"));
}

} // namespace
