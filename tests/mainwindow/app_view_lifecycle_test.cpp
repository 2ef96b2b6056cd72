// The root view's lifecycle: the debounced preview refresh after wallpaper and workspace changes (bursts
// and spacing), observers that go with the window and come back with it, the refresh token, the
// tutorial's exit flags, the requests to edit a face on the desktop and to focus the search field, and
// the colour flush when the window goes away.
#include "app_view_fixture.h"

#include "faces/core/clock_face.h"
#include "kit/main_queue.h"
#include "kit/notification_center.h"
#include "mainwindow/gallery_preview_refresh.h"
#include "services/app_notifications.h"
#include "services/desktop_editor_controller_source.h"

namespace {

// Adds to the shared fixture a view that is shown and settled, posts for the two kinds of change,
// and a log of the requests that reach the desktop editor.
class LifecycleTest : public AppViewTest
{
protected:
    // The handlers sit in a process-wide object and capture this fixture, so they are taken out
    // before editorRequests is destroyed. Left in place, a later request would write to a list
    // that is gone.
    ~LifecycleTest() override { DesktopEditorControllerSource::shared().setHandlers({}); }

    AppView &shownView(const std::optional<QString> &displayId = std::nullopt)
    {
        AppView &view = makeView(displayId);
        view.show();
        clock.drain();
        return view;
    }

    static void postWallpaperChange()
    {
        kit::NotificationCenter::defaultCenter().post(AppNotifications::wallpaperStoreDidChange);
    }
    // Posted on the workspace centre, whereas the wallpaper change goes through the default one,
    // so the tests that use both cover observers on two centres.
    static void postSpaceChange()
    {
        kit::NotificationCenter::workspace().post(AppNotifications::activeSpaceDidChange);
    }

    // The editor's requests, as text: "begin <face> on <display>" or "end, reopen <bool>".
    QStringList editorRequests;
    void recordEditor()
    {
        DesktopEditorControllerSource::Handlers handlers;
        // A null face and a missing display are both written as a dash, so their absence shows in
        // the compared text.
        handlers.beginEditing = [this](const ClockFace *face, const std::optional<QString> &display) {
            editorRequests.append(QStringLiteral("begin %1 on %2")
                    .arg(face ? face->id() : QStringLiteral("-"), display.value_or(QStringLiteral("-"))));
        };
        handlers.endEditing = [this](bool reopen) {
            editorRequests.append(QStringLiteral("end, reopen %1").arg(reopen ? "true" : "false"));
        };
        DesktopEditorControllerSource::shared().setHandlers(handlers);
    }
};

TEST_F(LifecycleTest, ABurstOfChangesRefreshesOnceAfterTheLastAndRefreshesAreSpaced)
{
    AppView &view = shownView();
    const quint64 start = view.previewRefresh().state().refreshToken;
    for (int i = 0; i < 3; ++i) {
        postWallpaperChange();
        clock.advance(0.05);
    }
    // The posts fall at 0, 0.05 and 0.10 s and the loop ends at 0.15 s. This step reaches 0.279 s,
    // just short of 0.10 + 0.18 = 0.28 s, where the refresh is due; the next one reaches 0.281 s.
    clock.advance(0.18 - 0.05 - 0.001);
    EXPECT_EQ(view.previewRefresh().state().refreshToken, start) << "0.18 s after the third, not before";
    clock.advance(0.002);
    EXPECT_EQ(view.previewRefresh().state().refreshToken, start + 1);

    // A workspace change 0.3 s after the refresh (which ran 0.001 s ago) waits until 0.75 s after it.
    clock.advance(0.299);
    postSpaceChange();
    // The post falls at 0.58 s, so the 0.18 s debounce alone would fire at 0.76 s. Spacing moves
    // it to 0.28 + 0.75 = 1.03 s: this step stops at 1.029 s and the next at 1.031 s.
    clock.advance(0.45 - 0.001);
    EXPECT_EQ(view.previewRefresh().state().refreshToken, start + 1);
    clock.advance(0.002);
    EXPECT_EQ(view.previewRefresh().state().refreshToken, start + 2);
}

TEST_F(LifecycleTest, ARefreshForgetsWhenWallpaperAddressesWereChecked)
{
    AppView &view = shownView();
    // Both times are seeded first, since the expectations would pass on an untouched state too.
    settings.desktopSamplingState().desktopWallpaperURLValidationByDisplayID.insert(idOf(0), clock.now());
    settings.desktopSamplingState().globalDesktopWallpaperURLValidationDate = clock.now();
    view.previewRefresh().refresh();
    EXPECT_TRUE(settings.desktopSamplingState().desktopWallpaperURLValidationByDisplayID.isEmpty());
    EXPECT_FALSE(settings.desktopSamplingState().globalDesktopWallpaperURLValidationDate);
}

TEST_F(LifecycleTest, HidingCancelsThePendingRefreshAndShowingInstallsTheObserversAgain)
{
    AppView &view = shownView();
    EXPECT_TRUE(view.previewRefresh().isObserving());
    const quint64 start = view.previewRefresh().state().refreshToken;
    postWallpaperChange();
    // No time passes between the post and the hide, so the refresh is still waiting when the
    // window goes.
    view.hide();
    EXPECT_FALSE(view.previewRefresh().isObserving());
    clock.advance(2.0);
    // The two waits check different things: the first that the waiting refresh was cancelled, the
    // one after this post that no observer is left to start another. Each wait of 2 s is far
    // beyond both the debounce and the spacing.
    postSpaceChange();
    clock.advance(2.0);
    EXPECT_EQ(view.previewRefresh().state().refreshToken, start) << "never ran, and nothing listens";

    view.show();
    clock.drain();
    EXPECT_TRUE(view.previewRefresh().isObserving());
    postSpaceChange();
    clock.advance(0.2);
    EXPECT_EQ(view.previewRefresh().state().refreshToken, start + 1);
}

TEST_F(LifecycleTest, EveryOpenAdvancesTheTokenAndRecordsTheFirst)
{
    AppView &view = makeView();
    EXPECT_EQ(view.previewRefresh().state(), GalleryPreviewRefresh::State {});
    // The view is never shown here, so counting opens does not depend on showing. The flag stays
    // true on the second post while the token reaches 2.
    kit::NotificationCenter::defaultCenter().post(AppNotifications::mainWindowDidOpen);
    kit::NotificationCenter::defaultCenter().post(AppNotifications::mainWindowDidOpen);
    EXPECT_EQ(view.previewRefresh().state(), (GalleryPreviewRefresh::State { true, 2 }));
}

TEST_F(LifecycleTest, TheTutorialsExitWritesItsFlags)
{
    struct Case
    {
        const char *name;
        OnboardingExitReason reason;
        bool completed;
        bool dismissed;
        bool launchedBefore; // set to false before the exit
    };
    const QList<Case> cases {
        { "completed", OnboardingExitReason::completed, true, false, true },
        { "skipped leaves launched-before alone", OnboardingExitReason::skipped, false, true, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        defaults.set(QStringLiteral("tovira_has_launched_before"), false);
        // Seeded with the opposite of what is expected, so the check passes only if the flag is
        // written after this point. The completed flag is not seeded: the first case leaves it
        // true, and the second, expecting false, needs it cleared again.
        defaults.set(QStringLiteral("tovira_onboarding_dismissed"), !c.dismissed);
        AppView &view = makeView();
        view.handleShowOnboarding();
        EXPECT_TRUE(view.showOnboarding());
        view.finishOnboarding(c.reason);
        EXPECT_FALSE(view.showOnboarding());
        EXPECT_EQ(defaults.boolValue(QStringLiteral("tovira_onboarding_completed")), c.completed);
        EXPECT_EQ(defaults.boolValue(QStringLiteral("tovira_onboarding_dismissed")), c.dismissed);
        EXPECT_EQ(defaults.boolValue(QStringLiteral("tovira_has_launched_before")), c.launchedBefore);
    }
}

TEST_F(LifecycleTest, ShowingTheTutorialRefreshesTheLoginSwitch)
{
    AppView &view = makeView();
    *loginStatus = LoginItemService::Status::enabled;
    // The login status changed after the view was made, so the switch is on only if this post
    // makes it read the status again.
    kit::NotificationCenter::defaultCenter().post(QString(AppView::showOnboardingNotification));
    EXPECT_TRUE(view.showOnboarding());
    EXPECT_TRUE(launchAtLogin.isEnabled().get());
}

TEST_F(LifecycleTest, EditCurrentFacePicksTheFirstFaceTheRegistryHolds)
{
    struct Case
    {
        const char *name;
        QVariant object; // the user info's face id
        std::optional<QString> editing; // the face the editor is on
        std::optional<QString> windowDisplay;
        QString expected;
    };
    const QString first = idOf(0);
    const QList<Case> cases {
        { "a registry face", QStringLiteral("type-blocks"), std::nullopt, first,
            QStringLiteral("begin type-blocks on ") + first },
        { "padded", QStringLiteral("  type-blocks\n"), std::nullopt, first, QStringLiteral("begin type-blocks on ") + first },
        { "the face being edited", QStringLiteral("type-blocks"), QStringLiteral("type-blocks"), first, QString() },
        { "unknown: the target's face", QStringLiteral("serif-nothing"), std::nullopt, first,
            QStringLiteral("begin xlarge-right on ") + first },
        { "not text: the target's face", QVariant(42), std::nullopt, first, QStringLiteral("begin xlarge-right on ") + first },
        { "none, no window display: the target's", QVariant(), std::nullopt, std::nullopt,
            QStringLiteral("begin xlarge-right on ") + first },
        { "the sentinel, padded", QStringLiteral(" __demo_close__ \n"), std::nullopt, first,
            QStringLiteral("end, reopen false") },
    };
    recordEditor();
    // The display gets a face other than the global one, so a fallback to the target's face can be
    // told from a fallback to the global face, flip-type.
    settings.setFaceForDisplay(QStringLiteral("xlarge-right"), first);
    defaults.set(QString::fromLatin1(AppView::displayApplyTargetKey), QStringLiteral("display:") + first);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        editorRequests.clear();
        editingFaceId = c.editing;
        makeView(c.windowDisplay);
        QVariantMap info;
        // An invalid variant stands for a user info without the key, not for a key with an empty
        // value.
        if (c.object.isValid())
            info.insert(QString(AppView::editCurrentFaceIdKey), c.object);
        kit::NotificationCenter::defaultCenter().post(QString(AppView::editCurrentFaceNotification), nullptr, info);
        EXPECT_EQ(editorRequests, c.expected.isEmpty() ? QStringList() : QStringList { c.expected });
        // A view answers the notification without being shown, so one left from this case would
        // add its own request to the next case's list.
        views.clear();
    }
}

TEST_F(LifecycleTest, EditCurrentFaceWithoutAWindowDisplayOnTheGlobalTargetLeavesTheDisplayToTheEditor)
{
    recordEditor();
    makeView();
    kit::NotificationCenter::defaultCenter().post(QString(AppView::editCurrentFaceNotification));
    EXPECT_EQ(editorRequests, QStringList { QStringLiteral("begin flip-type on -") }) << "the global face";
}

TEST_F(LifecycleTest, FocusSearchRequestsTheSearchField)
{
    AppView &view = makeView();
    EXPECT_FALSE(view.isSearchFocused());
    // The view is never shown, so what is checked is the request the view keeps, not the keyboard
    // focus of a field on screen.
    kit::NotificationCenter::defaultCenter().post(AppNotifications::focusSearch);
    EXPECT_TRUE(view.isSearchFocused());
}

TEST_F(LifecycleTest, GoingAwayWritesAWaitingColourEditAtOnceAndStopsTheWarmup)
{
    AppView &view = makeView();
    bool pending = true;
    int flushes = 0;
    // The first callback tells whether an edit is waiting, the second writes it. The flush clears
    // the flag itself, which is why the second hide finds nothing to do and the count stays at 1.
    view.setColorCommit({ [&] { return pending; }, [&] {
                             ++flushes;
                             pending = false;
                         } });
    bool warmedUp = false;
    view.setGalleryPreviewWarmup([&] {
        kit::WorkItem item([&] { warmedUp = true; });
        // The item that is queued is also the one handed back, which gives the view the means to
        // cancel it. It is due after 0.3 s, so the 1 s wait at the end would have run it.
        kit::MainQueue::asyncAfter(0.3, item);
        return item;
    });
    view.show();
    clock.drain();
    view.hide();
    EXPECT_EQ(flushes, 1);
    view.show();
    clock.drain();
    view.hide();
    EXPECT_EQ(flushes, 1) << "nothing was waiting";
    clock.advance(1.0);
    EXPECT_FALSE(warmedUp);
}

} // namespace
