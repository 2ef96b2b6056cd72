// Face selection in the root view: where a click applies with one and two displays, the 16 ms delay
// that keeps only the last of a quick series, a target switched before the pick settled, a window that
// goes away before the apply, the face in effect, the normalisation of the stored target and the display
// upkeep with its diagnostics.
#include "app_view_fixture.h"

#include "kit/notification_center.h"
#include "mainwindow/face_selection.h"
#include "services/app_notifications.h"

namespace {

using SelectionTest = AppViewTest;

TEST_F(SelectionTest, AClickAppliesToTheTargetResolvedAtTheClick)
{
    // What a click does depends on how the stored target resolves against the connected displays
    // at that moment. With one display, even a stored global target means that display; with two,
    // a target that is missing or unreadable counts as global.
    struct Case
    {
        const char *name;
        int displays;
        QString stored; // "display:#0" names the first display
        bool global; // applied through the shell's callback
        int ownFaceOn; // the display whose record gets the face; -1: none
        QString normalized; // with no preferred display
    };
    const QList<Case> cases {
        { "one display, stored global", 1, QStringLiteral("global"), false, 0, QStringLiteral("display:#0") },
        { "two displays, stored global", 2, QStringLiteral("global"), true, -1, QStringLiteral("global") },
        { "two displays, stored second", 2, QStringLiteral("display:#1"), false, 1, QStringLiteral("display:#1") },
        { "two displays, a missing display stored", 2, QStringLiteral("display:gone"), true, -1,
            QStringLiteral("global") },
        { "two displays, display: alone", 2, QStringLiteral("display:"), true, -1, QStringLiteral("global") },
        { "two displays, unreadable text", 2, QStringLiteral("Global"), true, -1, QStringLiteral("global") },
    };
    // The fixture's list is cut down for each case, so the full one is kept to start from.
    const QList<kit::ScreenInfo> allScreens = screens;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        screens = allScreens.mid(0, c.displays);
        // Turns #0 and #1 into the ids of the displays connected in this case, for the stored and
        // the expected text alike, so it has to be used after the list is cut. Text without such a
        // mark stays as it is.
        const auto named = [this](QString text) {
            for (int i = 0; i < screens.size(); ++i)
                text.replace(QStringLiteral("#%1").arg(i), idOf(i));
            return text;
        };
        // Faces applied by the previous case would otherwise be taken for this one's.
        settings.setDisplaySettingsById({});
        settings.setSelectedFaceId(QStringLiteral("flip-type"));
        globalPicks.clear();
        defaults.set(QString::fromLatin1(AppView::displayApplyTargetKey), named(c.stored));
        AppView &view = makeView();

        view.selection().selectFace(QStringLiteral("type-blocks"));
        EXPECT_EQ(view.selection().displayedSelectedFaceId(), QStringLiteral("type-blocks")) << "shown at once";
        EXPECT_TRUE(globalPicks.isEmpty()) << "not yet applied";
        clock.advance(FaceSelection::applyDelay);
        EXPECT_EQ(globalPicks, c.global ? QStringList { QStringLiteral("type-blocks") } : QStringList());
        // Every connected display is checked, so a face written to the wrong record shows up, and
        // a global pick must leave all of them without a face of their own.
        for (int i = 0; i < screens.size(); ++i)
            EXPECT_EQ(ownFace(idOf(i)), i == c.ownFaceOn ? QStringLiteral("type-blocks") : QString()) << i;
        EXPECT_EQ(view.selection().currentFaceIdForTarget(), QStringLiteral("type-blocks"));
        EXPECT_FALSE(view.selection().optimisticFaceSelection()) << "settled once applied";

        view.selection().normalizeApplyTarget(descriptors(), std::nullopt);
        EXPECT_EQ(view.displayApplyTargetStorage(), named(c.normalized));
        views.clear();
    }
}

TEST_F(SelectionTest, OnlyTheLastOfQuickClicksIsAppliedOnce)
{
    AppView &view = makeView();
    // The first and last picks are the same face, so a single entry in the log also proves that
    // the first was replaced and not applied as well.
    for (const char *face : { "xlarge-right", "type-blocks", "xlarge-right" }) {
        view.selection().selectFace(QString::fromLatin1(face));
        EXPECT_EQ(view.selection().displayedSelectedFaceId(), QString::fromLatin1(face)) << "each pick shows at once";
        clock.advance(0.005);
    }
    EXPECT_TRUE(globalPicks.isEmpty());
    // The clicks fall at 0, 5 and 10 ms and the time is now 15 ms. The last pick is due at 10 + 16
    // = 26 ms, and this step reaches 31 ms.
    clock.advance(FaceSelection::applyDelay);
    EXPECT_EQ(globalPicks, QStringList { QStringLiteral("xlarge-right") });
    clock.advance(1.0);
    EXPECT_EQ(globalPicks.size(), 1);
}

TEST_F(SelectionTest, ATargetSwitchedBeforeTheApplyKeepsTheClicksTargetAndHidesTheStalePick)
{
    settings.setFaceForDisplay(QStringLiteral("xlarge-right"), idOf(0));
    AppView &view = makeView();
    view.selection().selectFace(QStringLiteral("type-blocks"));
    // The pick was made for the global target. The switch changes what is shown at once, because a
    // pick is shown only for the target it was made for, but it does not redirect the waiting
    // apply.
    view.setDisplayApplyTargetStorage(QStringLiteral("display:") + idOf(0));
    EXPECT_EQ(view.selection().displayedSelectedFaceId(), QStringLiteral("xlarge-right"))
        << "the new target's face, not the pick made for another target";
    clock.advance(FaceSelection::applyDelay);
    EXPECT_EQ(globalPicks, QStringList { QStringLiteral("type-blocks") }) << "applied where it was clicked";
    EXPECT_EQ(ownFace(idOf(0)), QStringLiteral("xlarge-right"));
    EXPECT_FALSE(view.selection().optimisticFaceSelection()) << "stale, dropped";
}

TEST_F(SelectionTest, AnAppliedPickStaysUntilTheFaceInEffectCatchesUp)
{
    // A shell that stores the global face later than it is asked to.
    AppView view(std::nullopt, [](const QString &) {}, viewEnvironment());
    // As the callback stores nothing, the apply leaves the old face in effect and the pick has to
    // bridge the gap; dropping it now would make the selection jump back.
    view.selection().selectFace(QStringLiteral("type-blocks"));
    clock.advance(FaceSelection::applyDelay);
    ASSERT_TRUE(view.selection().optimisticFaceSelection()) << "applied, not yet in effect";
    EXPECT_EQ(view.selection().displayedSelectedFaceId(), QStringLiteral("type-blocks"));
    // An unrelated setting changes while the face in effect still differs from the pick, which
    // must not drop it.
    settings.setShowsSeconds(false);
    clock.drain();
    EXPECT_TRUE(view.selection().optimisticFaceSelection()) << "another change leaves it";
    // Plays the part of the late store: now the face in effect equals the pick.
    settings.selectFace(QStringLiteral("type-blocks"));
    clock.drain();
    EXPECT_FALSE(view.selection().optimisticFaceSelection()) << "settled by the next pass";
}

TEST_F(SelectionTest, AWindowThatGoesAwayBeforeTheApplyDropsTheClick)
{
    AppView &view = makeView();
    view.show();
    clock.drain();
    view.selection().selectFace(QStringLiteral("type-blocks"));
    // Hiding both cancels the waiting apply and drops the pick, so the wait that follows finds
    // nothing to run.
    view.hide();
    clock.advance(1.0);
    EXPECT_TRUE(globalPicks.isEmpty());
    EXPECT_FALSE(view.selection().optimisticFaceSelection());
    EXPECT_EQ(settings.selectedFaceId(), QStringLiteral("flip-type"));

    // A window destroyed with a pick pending: the pick never runs against it.
    AppView &closing = makeView();
    closing.show();
    clock.drain();
    closing.selection().selectFace(QStringLiteral("type-blocks"));
    // Destroys both views, so the references to them are not used from here on; only the fixture's
    // log and settings are read.
    views.clear();
    clock.advance(1.0);
    EXPECT_TRUE(globalPicks.isEmpty());
    EXPECT_EQ(settings.selectedFaceId(), QStringLiteral("flip-type"));
}

TEST_F(SelectionTest, TheFaceInEffectFollowsTheTargetsRecord)
{
    struct Case
    {
        const char *name;
        std::optional<QString> ownFace; // none: the record follows the global face
        QString expected;
    };
    const QList<Case> cases {
        { "follows the global face", std::nullopt, QStringLiteral("flip-type") },
        { "its own face", QStringLiteral("type-blocks"), QStringLiteral("type-blocks") },
        { "a face the registry lost", QStringLiteral("serif-quote"), QStringLiteral("flip-type") },
    };
    defaults.set(QString::fromLatin1(AppView::displayApplyTargetKey), QStringLiteral("display:") + idOf(1));
    AppView &view = makeView();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The records are copied, changed and stored back as a whole. The flag and the face are
        // set together: with no face of its own the record follows the global one.
        UserSettings::DisplaySettingsById records = settings.displaySettingsById();
        DisplaySettings record = records.value(idOf(1));
        record.useGlobalFace = !c.ownFace;
        record.faceId = c.ownFace;
        records.insert(idOf(1), record);
        settings.setDisplaySettingsById(records);
        // The view is made once before the loop and nothing is drained, so the selection has to
        // follow the changed records without being rebuilt or waited for.
        EXPECT_EQ(view.selection().currentFaceIdForTarget(), c.expected);
        EXPECT_EQ(view.selection().displayedSelectedFaceId(), c.expected);
    }
}

TEST_F(SelectionTest, AnUnknownFaceIsRecordedAndChangesNothing)
{
    defaults.set(QString::fromLatin1(AppView::displayApplyTargetKey), QStringLiteral("display:") + idOf(0));
    AppView &view = makeView();
    // The target is one display, so a wrongly accepted face would appear in these records.
    const UserSettings::DisplaySettingsById before = settings.displaySettingsById();
    view.selection().selectFace(QStringLiteral("no-such-face"));
    clock.advance(FaceSelection::applyDelay);
    EXPECT_EQ(settings.displaySettingsById(), before);
    ASSERT_FALSE(diagnostics.events().isEmpty());
    EXPECT_EQ(diagnostics.events().constLast().fields.value(QStringLiteral("code")), QStringLiteral("invalid_face_id"));
    EXPECT_EQ(view.selection().displayedSelectedFaceId(), QStringLiteral("no-such-face")) << "the pick stays until replaced";
}

TEST_F(SelectionTest, NormalisationPrefersTheWindowsDisplayAndWritesOnlyAChange)
{
    struct Case
    {
        const char *name;
        int displays;
        QString stored;
        std::optional<QString> preferred;
        QString expected;
    };
    // The choice runs in a fixed order: no display gives global, a single display gives that
    // display even if another is preferred, then come the preferred display if connected, the
    // stored one if connected, and finally global.
    const QList<Case> cases {
        { "no display", 0, QStringLiteral("display:#1"), std::nullopt, QStringLiteral("global") },
        { "one display", 1, QStringLiteral("global"), QStringLiteral("gone"), QStringLiteral("display:#0") },
        { "preferred connected", 2, QStringLiteral("global"), QStringLiteral("#1"), QStringLiteral("display:#1") },
        { "preferred over stored", 2, QStringLiteral("display:#0"), QStringLiteral("#1"),
            QStringLiteral("display:#1") },
        { "preferred missing, stored kept", 2, QStringLiteral("display:#0"), QStringLiteral("gone"),
            QStringLiteral("display:#0") },
        { "stored missing", 2, QStringLiteral("display:gone"), std::nullopt, QStringLiteral("global") },
    };
    const QList<kit::ScreenInfo> allScreens = screens;
    AppView &view = makeView();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Reads the full list and not the cut one, so #1 still becomes a real id in the case where
        // no display is connected.
        const auto named = [&](QString text) {
            for (int i = 0; i < allScreens.size(); ++i)
                text.replace(QStringLiteral("#%1").arg(i), DisplayDescriptor::displayIdForScreen(allScreens.at(i)));
            return text;
        };
        screens = allScreens.mid(0, c.displays);
        view.setDisplayApplyTargetStorage(named(c.stored));
        view.selection().normalizeApplyTarget(descriptors(), c.preferred ? std::optional(named(*c.preferred)) : std::nullopt);
        EXPECT_EQ(view.displayApplyTargetStorage(), named(c.expected));
    }
    // An unchanged target is not written again.
    int writes = 0;
    // The last case left two displays and the target at global, which is already what normalising
    // gives, so any write counted here would be a needless one.
    const kit::Subscription observer = defaults.addChangeObserver([&writes] { ++writes; });
    view.selection().normalizeApplyTarget(descriptors(), std::nullopt);
    EXPECT_EQ(writes, 0);
}

TEST_F(SelectionTest, TheWindowMovingToAnotherDisplayMovesTheTarget)
{
    AppView &view = makeView(idOf(0));
    EXPECT_EQ(view.displayApplyTargetStorage(), QStringLiteral("global")) << "the first value changes nothing";
    // A change of the window's display moves the target; the value given at construction did not,
    // so global lasts until here.
    view.setAppWindowDisplayId(idOf(1));
    clock.drain();
    EXPECT_EQ(view.displayApplyTargetStorage(), QStringLiteral("display:") + idOf(1));
}

TEST_F(SelectionTest, EachUpkeepRecordsOneSyncAndScreenChangesCountOnlyWhileTheSidebarShows)
{
    AppView &view = makeView(idOf(0));
    // Read after the view is made, so that showing it is what has to add exactly one sync.
    const int before = syncEvents();
    *loginStatus = LoginItemService::Status::enabled;
    view.show();
    clock.drain();
    EXPECT_EQ(syncEvents(), before + 1);
    EXPECT_TRUE(launchAtLogin.isEnabled().get()) << "refreshed when the sidebar shows";
    EXPECT_EQ(view.displayApplyTargetStorage(), QStringLiteral("display:") + idOf(0)) << "normalised to the window's";

    screens.append(screen(13, "DP-2", QRectF(3200, 0, 1920, 1080)));
    kit::NotificationCenter::defaultCenter().post(AppNotifications::screenParametersDidChange);
    // No drain is needed after the post: the sync is recorded and the new display's record made
    // before post returns.
    EXPECT_EQ(syncEvents(), before + 2);
    EXPECT_TRUE(settings.displaySettingsById().contains(idOf(2))) << "a record for the new display";
    const MultiDisplayDiagnosticEvent &sync = diagnostics.events().constLast();
    EXPECT_EQ(sync.fields.value(QStringLiteral("display_count")), QStringLiteral("3"));
    EXPECT_EQ(sync.fields.value(QStringLiteral("schema_version")), QStringLiteral("2"));

    view.hide();
    // Posted again after hiding: if the view still acted on screen changes, this would record a
    // third sync.
    kit::NotificationCenter::defaultCenter().post(AppNotifications::screenParametersDidChange);
    EXPECT_EQ(syncEvents(), before + 2) << "not while the sidebar is off screen";
}

} // namespace
