// The root view: when the tutorial is due, one evaluation pass for a burst of changes (and none for what
// it did not read), the overlays' order, fades and click pass-through, Reduce Motion, the automatic
// What's New, a new screen-saver alert per context, the columns and the installation into the shell.
#include "app_view_fixture.h"

#include "mainwindow/app_view_factory.h"
#include "mainwindow/app_view_overlay_layer.h"
#include "mainwindow/app_view_overlays.h"

#include "mainwindow/app_window_factory.h"
#include "services/app_view_overlay_source.h"
#include "services/main_window_content_source.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QDebug>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QWindow>

namespace {

// A panel that counts the clicks it gets and says whether it is the automatic What's New.
class Panel : public QWidget
{
public:
    explicit Panel(QString name)
        : m_name(std::move(name))
    {
        // The name doubles as the object name because the helpers below hand back plain widgets,
        // and the tests tell the panels apart by objectName().
        setObjectName(m_name);
    }
    int clicks = 0;

protected:
    // Accepting the press ends it here. An ignored press would go on to the parent widget, so one
    // click could be counted by a panel further up as well.
    void mousePressEvent(QMouseEvent *event) override
    {
        ++clicks;
        event->accept();
    }

private:
    QString m_name;
};

// A click at `point` of a top-level widget as the window system delivers it: to whatever lies there.
void clickAt(QWidget &top, QPoint point)
{
    // The window handle exists once the top-level widget has been created natively, so `top` must
    // have been shown before. Sending to the window instead of a child leaves the hit test to Qt,
    // which skips hidden widgets and those transparent for the mouse.
    const QPointF local(point);
    const QPointF global(top.mapToGlobal(point));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(top.windowHandle(), &press);
    // The last button argument is the state after the event: the left button is down after the
    // press and no button is held after the release.
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, {});
    QCoreApplication::sendEvent(top.windowHandle(), &release);
}

// Puts recording factories in place of the real panels. The callbacks that a panel would invoke to
// close itself are kept in members, so a test closes an overlay by calling the matching one.
class OverlayTest : public AppViewTest
{
protected:
    OverlayTest()
    {
        AppViewOverlaySource::Factories factories;
        factories.makeOnboarding = [this](AppViewOverlaySource::OnboardingActions actions) {
            onboardingExit = actions.onExit;
            return std::make_unique<Panel>(QStringLiteral("tutorial"));
        };
        factories.makeWhatsNew = [this](const QString &version, bool all, std::function<void()> onDismiss) {
            // One entry per panel built, such as "0 all" for version 0 with every version listed.
            // The length of the list therefore also shows whether a panel was built again.
            whatsNewCalls.append(QStringLiteral("%1 %2").arg(version, all ? "all" : "one"));
            whatsNewDismiss = std::move(onDismiss);
            return std::make_unique<Panel>(QStringLiteral("whatsNew"));
        };
        factories.makeAbout = [this](std::function<void()> onDismiss) {
            aboutDismiss = std::move(onDismiss);
            return std::make_unique<Panel>(QStringLiteral("about"));
        };
        AppViewOverlaySource::shared().setFactories(factories);
    }
    // The factories capture this fixture while the shared source lives on, so they are taken out
    // before the members they write to are destroyed.
    ~OverlayTest() override { AppViewOverlaySource::shared().setFactories({}); }

    // The panel drawn at `point` of the view (what a click there reaches).
    static QWidget *topAt(AppView &view, QPoint point)
    {
        // Gives null where no child lies at the point. The callers dereference the result, so they
        // use points that an open overlay covers.
        return view.childAt(point);
    }

    static QString shown(AppView &view, AppView::Overlay overlay)
    {
        // A closing overlay keeps its panel while it fades, so having a panel is not enough to
        // count as shown. An empty string stands for both no panel and one on its way out.
        QWidget *panel = view.overlays().overlayLayer(overlay)->panel();
        return panel && view.overlays().overlayLayer(overlay)->isPresented() ? panel->objectName()
                                                                             : QString();
    }

    // These three are empty until the matching factory has run, which happens in an evaluation
    // pass. A test has to turn the clock after opening an overlay before it calls one, and a panel
    // built again replaces the callback.
    std::function<void(OnboardingExitReason)> onboardingExit;
    std::function<void()> whatsNewDismiss;
    std::function<void()> aboutDismiss;
    QStringList whatsNewCalls;
};

TEST_F(AppViewTest, TheTutorialIsDueWithoutEitherFlagAfterTheLaunchStateMigration)
{
    struct Case
    {
        const char *name;
        // An empty optional leaves the key absent, which is a different state from a stored false.
        // The "both false" row checks that a stored false leaves the tutorial due as well.
        std::optional<bool> completed;
        std::optional<bool> dismissed;
        const char *launchedBeforeKey; // set true when given
        bool due;
    };
    const QList<Case> cases {
        { "first launch", std::nullopt, std::nullopt, nullptr, true },
        { "completed", true, std::nullopt, nullptr, false },
        { "dismissed", std::nullopt, true, nullptr, false },
        { "both false", false, false, nullptr, true },
        { "launched before", std::nullopt, std::nullopt, "tovira_has_launched_before", false },
        { "launched before, former name", std::nullopt, std::nullopt, "brivel_has_launched_before", false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts with the four keys absent. Otherwise the true stored by "completed"
        // would still be there for "dismissed", and that row would pass for the wrong reason.
        for (const char *flag : { "tovira_onboarding_completed", "tovira_onboarding_dismissed",
                 "tovira_has_launched_before", "brivel_has_launched_before" })
            defaults.remove(QString::fromLatin1(flag));
        if (c.completed)
            defaults.set(QStringLiteral("tovira_onboarding_completed"), *c.completed);
        if (c.dismissed)
            defaults.set(QStringLiteral("tovira_onboarding_dismissed"), *c.dismissed);
        if (c.launchedBeforeKey)
            defaults.set(QString::fromLatin1(c.launchedBeforeKey), true);
        // The view is made after the flags are written, since the check is on the state it has
        // right after construction, with no turn of the clock.
        EXPECT_EQ(makeView().showOnboarding(), c.due);
        views.clear();
    }
}

TEST_F(AppViewTest, ABurstOfChangesIsOnePassAndWhatWasNotReadIsNone)
{
    AppView &view = makeView();
    int passes = view.evaluationCount();
    // The burst mixes the sources a pass can depend on: two setters of the view, one setting and
    // one stored default. One drain has to merge the four into a single pass.
    view.setShowAbout(true);
    view.setSearchText(QStringLiteral("flip"));
    settings.setSelectedFaceId(QStringLiteral("type-blocks"));
    defaults.set(QString::fromLatin1(AppView::expandedSidebarSectionKey), QStringLiteral("general"));
    EXPECT_EQ(view.evaluationCount(), passes) << "on the next turn, not inside the setters";
    clock.drain();
    EXPECT_EQ(view.evaluationCount(), passes + 1);

    passes = view.evaluationCount();
    defaults.set(QString::fromLatin1(AppView::appColorTabKey), QStringLiteral("content"));
    clock.drain();
    EXPECT_EQ(view.evaluationCount(), passes + 1) << "a stored setting of the view";

    // The open section is read by the sidebar's sections alone: they follow without a pass.
    passes = view.evaluationCount();
    // The burst above stored "general", so "colors" is a real change, and the unchanged count
    // cannot come from writing an equal value.
    defaults.set(QString::fromLatin1(AppView::expandedSidebarSectionKey), QStringLiteral("colors"));
    clock.drain();
    EXPECT_EQ(view.evaluationCount(), passes);

    passes = view.evaluationCount();
    defaults.set(QStringLiteral("some_other_key"), 3);
    // (The sidebar reads the seconds setting; the screen saver's face is read by nothing here.)
    settings.setAssignedScreenSaverFaceId(QStringLiteral("type-blocks"));
    clock.drain();
    EXPECT_EQ(view.evaluationCount(), passes) << "neither was read by the view";
}

TEST_F(AppViewTest, ThePartsStepsRunInEveryPass)
{
    AppView &view = makeView();
    QStringList seen;
    // The step has run once by the end of the first drain, with the search text still empty, and
    // once more after the change. Exactly two entries also rule out a second run within either
    // drain.
    view.addEvaluationStep([&] { seen.append(view.searchText()); });
    clock.drain();
    view.setSearchText(QStringLiteral("orbit"));
    clock.drain();
    EXPECT_EQ(seen, (QStringList { QString(), QStringLiteral("orbit") }));
}

TEST_F(AppViewTest, TheColumnsAndTheirScrollViews)
{
    AppView &view = makeView();
    view.resize(1200, 800);
    view.show();
    clock.drain();
    EXPECT_EQ(view.minimumSize(), QSize(1040, 700));
    EXPECT_EQ(view.sidebarColumn()->width(), 352);
    EXPECT_EQ(view.sidebarColumn()->height(), 800);
    // The detail column takes what the sidebar leaves: 1200 - 352 = 848.
    EXPECT_EQ(view.detailColumn()->geometry(), QRect(352, 0, 848, 800));
    // QRect::bottom() is the last row inside the rectangle, one less than top plus height, so a
    // lower edge at 780 reads as 779.
    EXPECT_EQ(view.sidebarScrollArea()->geometry().bottom(), 800 - 20 - 1) << "20 points of clear space below";
    const QWidget *hairline = view.sidebarColumn()->findChild<QWidget *>(QStringLiteral("sidebarHairline"));
    ASSERT_TRUE(hairline);
    // QRect::right() likewise names the last column inside, which is 351 for a sidebar 352 wide.
    EXPECT_EQ(hairline->geometry().right(), 351) << "along the trailing edge";
    EXPECT_TRUE(hairline->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(AppViewTest, TheVersionIsTheApplicationsOrZero)
{
    // The version belongs to the whole process, and the What's New tests expect the "0" that comes
    // from an empty one, so it is put back at the end. The checks between are EXPECTs, which let
    // the test run on to that line.
    const QString saved = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(QString());
    EXPECT_EQ(AppViewOverlays::bundleShortVersion(), QStringLiteral("0"));
    QCoreApplication::setApplicationVersion(QStringLiteral("2.4.1"));
    EXPECT_EQ(AppViewOverlays::bundleShortVersion(), QStringLiteral("2.4.1"));
    QCoreApplication::setApplicationVersion(saved);
}

TEST_F(OverlayTest, LaterOverlaysDrawAboveEarlierOnesAndClosingOneLeavesTheOthers)
{
    AppView &view = makeView();
    view.show();
    view.handleShowOnboarding();
    view.setShowWhatsNewManual(true);
    view.setShowAbout(true);
    clock.advance(1.0);
    // The view is not resized here, but its minimum of 1040 by 700 already contains this point.
    EXPECT_EQ(topAt(view, QPoint(600, 400))->objectName(), QStringLiteral("about"));
    EXPECT_EQ(whatsNewCalls, QStringList { QStringLiteral("0 all") }) << "every version, opened by hand";

    // The overlays are closed from the top down, so each closing has to uncover the next one at
    // the same point.
    aboutDismiss();
    clock.advance(1.0);
    EXPECT_EQ(shown(view, AppView::Overlay::about), QString());
    EXPECT_EQ(topAt(view, QPoint(600, 400))->objectName(), QStringLiteral("whatsNew"));
    whatsNewDismiss();
    clock.advance(1.0);
    EXPECT_EQ(topAt(view, QPoint(600, 400))->objectName(), QStringLiteral("tutorial"));
    onboardingExit(OnboardingExitReason::completed);
    clock.advance(1.0);
    EXPECT_FALSE(view.overlays().overlayLayer(AppView::Overlay::tutorial)->isVisible());
}

TEST_F(OverlayTest, AShownOverlayTakesTheClickAndALeavingOneLetsItThrough)
{
    AppView &view = makeView();
    auto *below = new Panel(QStringLiteral("below"));
    below->setMinimumHeight(300);
    // The layout gives the panel to the widget it manages, so the view deletes it and the test
    // must not.
    view.galleryContentLayout()->addWidget(below);
    view.resize(1200, 800);
    view.show();
    clock.drain();
    ASSERT_TRUE(view.windowHandle());
    // Layout requests are posted events. They have to be handled before scrolling and mapping, or
    // the point would be computed from old geometry.
    QCoreApplication::sendPostedEvents();
    // Under the header's rows: scrolled into view.
    view.galleryScrollArea()->ensureWidgetVisible(below);
    // Mapped after the scrolling, because the offset of the scroll area is part of the result.
    const QPoint point = below->mapTo(&view, below->rect().center());
    ASSERT_EQ(view.childAt(point), below) << qPrintable(QDebug::toString(below->geometry()));

    // Shows first that the point reaches the panel with nothing above it. Without this the
    // unchanged count under the overlay would prove nothing.
    clickAt(view, point);
    EXPECT_EQ(below->clicks, 1);

    view.setShowAbout(true, 0.25);
    clock.advance(0.5);
    clickAt(view, point);
    EXPECT_EQ(below->clicks, 1) << "stopped by the overlay";
    // The cast holds because the factory of this fixture builds a Panel for About.
    auto *about = static_cast<Panel *>(view.overlays().overlayLayer(AppView::Overlay::about)->panel());
    EXPECT_EQ(about->clicks, 1);

    aboutDismiss();
    // Part of the way through the fade, so the layer is still drawn when the next click comes. The
    // count below must go from 1 to 2 all the same.
    clock.advance(0.1);
    EXPECT_GT(view.overlays().overlayLayer(AppView::Overlay::about)->opacity(), 0.0) << "still fading";
    clickAt(view, point);
    EXPECT_EQ(below->clicks, 2) << "a leaving overlay takes no click";
}

TEST_F(OverlayTest, ReduceMotionShowsAndHidesTheTutorialAtOnce)
{
    for (const bool reduce : { false, true }) {
        SCOPED_TRACE(reduce ? "reduced" : "animated");
        // Set before the view is made, so the whole round runs under one setting. Several checks
        // below compare with `reduce` itself: what is true at once with reduced motion must still
        // be false when animated.
        setReduceMotion(reduce);
        AppView &view = makeView();
        AppViewOverlayLayer *layer = view.overlays().overlayLayer(AppView::Overlay::tutorial);
        view.handleShowOnboarding();
        clock.drain();
        // Draining runs the queued pass without advancing the time by a step, so full opacity here
        // means that no fade was started.
        EXPECT_EQ(layer->opacity() == 1.0, reduce);
        clock.advance(0.3);
        EXPECT_EQ(layer->opacity(), 1.0);
        view.finishOnboarding(OnboardingExitReason::skipped);
        clock.drain();
        EXPECT_EQ(layer->panel() == nullptr, reduce) << "dropped at once only without motion";
        clock.advance(0.31);
        EXPECT_FALSE(layer->panel());

        // About closes without a fade under Reduce Motion, over 0.25 s otherwise.
        view.setShowAbout(true);
        clock.drain();
        aboutDismiss();
        clock.drain();
        EXPECT_EQ(view.overlays().overlayLayer(AppView::Overlay::about)->panel() == nullptr, reduce);
        views.clear();
    }
}

TEST_F(OverlayTest, TheAutomaticWhatsNewWaitsForTheTutorialWinsAndRemembersTheVersion)
{
    // With the flag gone the tutorial is due again, which the assertion after the construction
    // confirms.
    defaults.remove(QStringLiteral("tovira_onboarding_completed"));
    AppView &view = makeView();
    ASSERT_TRUE(view.showOnboarding());
    view.setShowWhatsNew(true);
    clock.drain();
    EXPECT_EQ(shown(view, AppView::Overlay::whatsNew), QString()) << "not over the tutorial";
    // The request made during the tutorial was held, not lost: nobody sets it again, and the exit
    // alone brings the panel up.
    onboardingExit(OnboardingExitReason::completed);
    clock.drain();
    EXPECT_EQ(whatsNewCalls, QStringList { QStringLiteral("0 one") });
    // This request is held in the same way. No second panel is built until the automatic one is
    // dismissed, and the list then gains "0 all".
    view.setShowWhatsNewManual(true);
    clock.drain();
    EXPECT_EQ(whatsNewCalls.size(), 1) << "the automatic one stays";
    whatsNewDismiss();
    clock.advance(0.5);
    EXPECT_EQ(defaults.string(QStringLiteral("tovira_last_seen_version")), QStringLiteral("0"));
    EXPECT_EQ(whatsNewCalls, (QStringList { QStringLiteral("0 one"), QStringLiteral("0 all") }))
        << "the one opened by hand shows next, fresh";
}

TEST_F(AppViewTest, EveryScreenSaverContextIsANewAlertAndDismissingClearsIt)
{
    QWidget window;
    // The window owns the view. It is built directly, not through makeView(), so that the view has
    // a window around it to which the alert's parent can be compared.
    auto *viewWidget = new AppView(std::nullopt, {}, viewEnvironment(), &window);
    AppView &view = *viewWidget;
    window.show();
    clock.drain();
    view.setScreenSaverAlertContext(AppView::ScreenSaverAlertContext { QUuid::createUuid(), QStringLiteral("Done"),
        QStringLiteral("Installed") });
    clock.drain();
    // A QPointer turns null when its object is destroyed, which is how the test sees later that
    // the old box was deleted and not just hidden.
    QPointer<QMessageBox> first = view.overlays().screenSaverAlert();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->text(), QStringLiteral("Installed"));
    EXPECT_EQ(first->windowModality(), Qt::WindowModal);
    EXPECT_EQ(first->parentWidget(), &window) << "over the main window";

    view.setScreenSaverAlertContext(AppView::ScreenSaverAlertContext { QUuid::createUuid(), QStringLiteral("Failed"),
        QStringLiteral("No module") });
    clock.drain();
    // Deferred deletions are not carried out by a plain sendPostedEvents() outside an event loop,
    // so they are asked for by type.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first) << "the old alert went";
    QPointer<QMessageBox> second = view.overlays().screenSaverAlert();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->text(), QStringLiteral("No module"));
    // Dismissing an alert clears the context, as the end of this test shows. Taking down the old
    // box for a replacement must not count as such a dismissal, or the new context would be lost
    // with it.
    ASSERT_TRUE(view.screenSaverAlertContext()) << "replacing the alert kept the new context";

    second->buttons().constFirst()->click();
    clock.drain();
    EXPECT_FALSE(view.screenSaverAlertContext());
    EXPECT_FALSE(view.overlays().screenSaverAlert());
}

TEST_F(AppViewTest, TheResetAllConfirmationShowsWhileItsFlagIsSetAndClearsItWhenAnswered)
{
    int made = 0;
    AppViewOverlaySource::Factories factories;
    // Counts the boxes built. The later pass over an unchanged flag must keep the existing box, so
    // the count stays at 1.
    factories.makeResetAllConfirmation = [&made](QWidget *parent) {
        ++made;
        auto *box = new QMessageBox(parent);
        box->setText(QStringLiteral("Reset everything?"));
        // The only button of the box, so the first one clicked below is Cancel: answering with it
        // clears the flag too.
        box->addButton(QMessageBox::Cancel);
        return box;
    };
    AppViewOverlaySource::shared().setFactories(factories);
    QWidget window;
    auto *view = new AppView(std::nullopt, {}, viewEnvironment(), &window);
    window.show();
    clock.drain();
    EXPECT_FALSE(view->overlays().resetAllAlert());
    view->setShowResetAllConfirmation(true);
    clock.drain();
    ASSERT_TRUE(view->overlays().resetAllAlert());
    EXPECT_EQ(view->overlays().resetAllAlert()->parentWidget(), &window);
    view->setSearchText(QStringLiteral("a pass that changes nothing of the alert"));
    clock.drain();
    EXPECT_EQ(made, 1);
    view->overlays().resetAllAlert()->buttons().constFirst()->click();
    clock.drain();
    EXPECT_FALSE(view->showResetAllConfirmation());
    EXPECT_FALSE(view->overlays().resetAllAlert());
    // The factory refers to the local counter, so it must not stay in the shared source after the
    // test.
    AppViewOverlaySource::shared().setFactories({});
}

TEST_F(AppViewTest, TheShellsWindowShowsAnAppViewAndKeepsTheOtherHandlers)
{
    bool released = false;
    // The handlers are shared by the whole process, so the ones found here are kept and put back
    // at the end.
    MainWindowContentSource::Handlers saved = MainWindowContentSource::shared().handlers();
    MainWindowContentSource::Handlers handlers;
    // Stands for a handler installed earlier by someone else. Installing the view factory has to
    // add to the set and leave this one in place.
    handlers.releaseGalleryPreviews = [&](QWidget *) { released = true; };
    MainWindowContentSource::shared().setHandlers(handlers);
    installAppViewFactory();
    // Calling an empty std::function throws, so its presence is asserted before the call.
    ASSERT_TRUE(MainWindowContentSource::shared().handlers().releaseGalleryPreviews);
    MainWindowContentSource::shared().handlers().releaseGalleryPreviews(nullptr);
    EXPECT_TRUE(released);
    std::unique_ptr<MainWindow> window = AppWindowFactory::makeMainWindow(idOf(1), {}, {});
    const AppView *view = window->findChild<AppView *>();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->appWindowDisplayId(), idOf(1));
    MainWindowContentSource::shared().setHandlers(saved);
}

} // namespace
