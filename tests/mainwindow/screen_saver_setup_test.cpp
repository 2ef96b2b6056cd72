// The screen-saver setup from the main window: the face of the apply target or the fallback face
// assigned and installed off the main thread, the three outcome alerts and their texts, the silent end
// without a face; through the view, the alert shown and the sidebar row's Install.
#include "app_view_fixture.h"
#include "status_row_fixtures.h"

#include "kit/serial_queue.h"
#include "mainwindow/collapsible_sidebar_section.h"
#include "mainwindow/screen_saver_setup.h"
#include "mainwindow/screen_saver_status_row.h"
#include "mainwindow/settings_sidebar.h"
#include "mainwindow/sidebar_status_rows.h"
#include "services/app_view_overlay_source.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QThread>

namespace {

using Outcome = ScreenSaverSetup::Outcome;
using InstallResult = ScreenSaverInstallManager::InstallResult;

// The steps depend on whether the settings program opened: this list leaves out the opening step,
// while the one below begins with it.
const QString inOpenSettings = QStringLiteral(
    "XScreenSaver Settings is open. To select Tovira there:\n\n1. Choose Display Modes\n2. Choose Tovira");
const QString manual = QStringLiteral(
    "To select Tovira:\n\n1. Open XScreenSaver Settings\n2. Choose Display Modes\n3. Choose Tovira");

TEST(ScreenSaverSetupTexts, EachOutcomeHasItsTitleAndMessage)
{
    // An Outcome holds either an install error or an InstallResult, whose flags after the path are
    // "selected" and "settings opened". The last case shows that an activation error outweighs
    // both flags: the files were copied and the settings opened, yet the title is the one used for
    // failures.
    const struct
    {
        const char *name;
        Outcome outcome;
        const char *title;
        QString message;
    } cases[] = {
        { "failure", Outcome(ScreenSaverInstallError::copyFailed(QStringLiteral("Disk full"))),
            "Screen Saver Setup",
            ScreenSaverInstallError::copyFailed(QStringLiteral("Disk full")).description() },
        { "missing module", Outcome(ScreenSaverInstallError::moduleMissing()), "Screen Saver Setup",
            ScreenSaverInstallError::moduleMissing().description() },
        // Each message says what the finished install did: nothing "will open", no step already done.
        { "selected, settings opened", Outcome(InstallResult { QStringLiteral("/x/Tovira.saver"), true, true, std::nullopt }),
            "Screen Saver Installed",
            QStringLiteral("Tovira is installed and selected as your screen saver.\n\nXScreenSaver Settings is "
                           "open, with Tovira chosen under Display Modes.") },
        { "selected, settings did not open",
            Outcome(InstallResult { QStringLiteral("/x/Tovira.saver"), true, false, std::nullopt }), "Screen Saver Installed",
            QStringLiteral("Tovira is installed and selected as your screen saver.\n\nXScreenSaver Settings "
                           "didn't open. Start it to preview Tovira under Display Modes.") },
        { "not selected, settings opened",
            Outcome(InstallResult { QStringLiteral("/x/Tovira.saver"), false, true, std::nullopt }), "Screen Saver Installed",
            QStringLiteral("Tovira is installed, but it could not be selected as your screen saver.\n\n")
                + inOpenSettings },
        { "not selected, settings did not open",
            Outcome(InstallResult { QStringLiteral("/x/Tovira.saver"), false, false, std::nullopt }), "Screen Saver Installed",
            QStringLiteral("Tovira is installed, but it could not be selected as your screen saver.\n\n")
                + manual },
        { "settings file left alone",
            Outcome(InstallResult { QStringLiteral("/x/Tovira.saver"), false, true,
                ScreenSaverInstallError::activationFailed(
                    XScreenSaverInitFile::WriteFailure::ReadOnly, QStringLiteral("~/.xscreensaver")) }),
            "Screen Saver Setup",
            QStringLiteral("Tovira was copied, but XScreenSaver does not list it yet: ~/.xscreensaver is "
                           "read-only, so it was not updated. Allow writing to it (chmod u+w), then set up "
                           "the screen saver again.") },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const AppView::ScreenSaverAlertContext context = ScreenSaverSetup::alertFor(c.outcome);
        EXPECT_EQ(context.title, QString::fromUtf8(c.title));
        EXPECT_EQ(context.message, c.message);
        // Some expected messages come from description() itself, so the comparison above would
        // also pass if both texts were empty.
        EXPECT_FALSE(context.message.isEmpty());
    }
}

// Runs a ScreenSaverSetup against a fake installer and a queue of the test's own, and collects the
// alerts in a list instead of showing them. No window is needed unless a test makes one.
class ScreenSaverSetupTest : public AppViewTest
{
protected:
    // The result keeps a pointer to the registry, so the faces passed in must outlive the setup
    // built from it.
    ScreenSaverSetup::Environment environment(const FaceRegistry &faces)
    {
        ScreenSaverSetup::Environment environment;
        // Reads the member when called, so a test may change currentFace after the environment is
        // built.
        environment.currentFaceId = [this] { return currentFace; };
        environment.registry = &faces;
        environment.settings = &settings;
        environment.manager = installer.manager.get();
        environment.queue = &queue;
        environment.present = [this](const AppView::ScreenSaverAlertContext &context) {
            // The install runs on the queue's thread, but an alert touches widgets, so the outcome
            // has to be back on the main thread by now.
            EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
            alerts.append(context);
        };
        return environment;
    }
    // Waits for the install, then delivers its outcome. The empty job runs behind whatever is
    // already queued, so sync returns once the install is done; draining before that could find
    // nothing to deliver.
    void settle()
    {
        queue.sync([] {});
        clock.drain();
    }

    FakeInstaller installer;
    kit::SerialQueue queue { QStringLiteral("test.screen-saver-install") };
    QString currentFace = QStringLiteral("flip-type");
    QList<AppView::ScreenSaverAlertContext> alerts;
    // Holds both the default target face and the fallback, so a test reaches the fallback just by
    // changing currentFace.
    FaceRegistry withFallback { { previewTestFaceEntry(
                                      QStringLiteral("flip-type"), faceLog, false, &settings),
        previewTestFaceEntry(QStringLiteral("minimal-analog"), faceLog, false, &settings) } };
};

TEST_F(ScreenSaverSetupTest, TheTargetsFaceIsAssignedAndInstalledAndTheCallerResumesAfterTheAlert)
{
    ScreenSaverSetup setup(environment(withFallback));
    bool done = false;
    setup.setUpScreenSaverForCurrentFace([&] {
        // Checked inside the callback to pin the order: the alert is presented before the caller
        // resumes.
        EXPECT_EQ(alerts.size(), 1);
        done = true;
    });
    // The face is assigned within the call itself, before the install has reported anything.
    EXPECT_EQ(settings.assignedScreenSaverFaceId(), QStringLiteral("flip-type"));
    // The main thread went on: the outcome comes back on a later turn.
    EXPECT_FALSE(done);
    settle();
    ASSERT_TRUE(done);
    EXPECT_TRUE(QFileInfo::exists(installer.modulePath()));
    EXPECT_EQ(alerts.at(0).title, QStringLiteral("Screen Saver Installed"));
    EXPECT_TRUE(alerts.at(0).message.startsWith(QStringLiteral("Tovira is installed")));
    EXPECT_FALSE(alerts.at(0).id.isNull());

    // A second run sets an alert of its own.
    setup.setUpScreenSaverForCurrentFace({});
    settle();
    ASSERT_EQ(alerts.size(), 2);
    EXPECT_NE(alerts.at(1).id, alerts.at(0).id);
}

TEST_F(ScreenSaverSetupTest, AFaceTheRegistryLacksFallsBackToMinimalAnalogAndWithoutThatNothingHappens)
{
    currentFace = QStringLiteral("no-such-face");
    {
        // The inner scope ends this setup before the second one, with its smaller registry, is
        // made.
        ScreenSaverSetup setup(environment(withFallback));
        setup.setUpScreenSaverForCurrentFace({});
        EXPECT_EQ(settings.assignedScreenSaverFaceId(), QStringLiteral("minimal-analog"));
        settle();
        EXPECT_EQ(alerts.size(), 1);
    }
    // The first run left a module and an alert behind; both must go, or the checks at the end
    // would see them instead of the second run's effects.
    QDir(installer.modulePath()).removeRecursively();
    alerts.clear();
    // Has neither the target face nor minimal-analog, so there is nothing to assign.
    const FaceRegistry without { { previewTestFaceEntry(
        QStringLiteral("flip-type"), faceLog, false, &settings) } };
    ScreenSaverSetup setup(environment(without));
    bool done = false;
    setup.setUpScreenSaverForCurrentFace([&] { done = true; });
    // With no face to install, the callback runs before the call returns, without a turn of the
    // queue.
    EXPECT_TRUE(done);
    // Gives any install that was queued after all the chance to finish, so that the two checks
    // below mean something.
    settle();
    EXPECT_TRUE(alerts.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(installer.modulePath()));
}

TEST_F(ScreenSaverSetupTest, AFailingInstallShowsTheInstallersMessage)
{
    // Takes away the folder the installer copies from, which it reports as a missing module.
    QDir(installer.home.filePath(QStringLiteral("source"))).removeRecursively();
    ScreenSaverSetup setup(environment(withFallback));
    setup.setUpScreenSaverForCurrentFace({});
    settle();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.at(0).title, QStringLiteral("Screen Saver Setup"));
    EXPECT_EQ(alerts.at(0).message, ScreenSaverInstallError::moduleMissing().description());
}

TEST_F(ScreenSaverSetupTest, ASetupWhoseWindowWentFirstStillEndsAndCallsBack)
{
    auto setup = std::make_unique<ScreenSaverSetup>(environment(withFallback));
    bool done = false;
    setup->setUpScreenSaverForCurrentFace([&] { done = true; });
    // The outcome needs a drain to get back to the main thread, so the setup is gone before it can
    // arrive, however fast the install was.
    setup.reset();
    settle();
    // The callback still runs, so a caller that waits for it is released, but no alert is
    // presented for a setup that has gone.
    EXPECT_TRUE(done);
    EXPECT_TRUE(alerts.isEmpty());
}

TEST_F(ScreenSaverSetupTest, TheViewsSetupShowsItsAlertOverTheWindowAndOkClearsIt)
{
    AppView &view = makeView();
    ScreenSaverSetup &setup = ScreenSaverSetup::of(view);
    // A second request for the same view gives the same setup rather than a new one.
    EXPECT_EQ(&ScreenSaverSetup::of(view), &setup);
    // A made-up outcome goes straight to the presenting step, so nothing is installed here.
    const Outcome outcome(InstallResult { installer.modulePath(), true, false, std::nullopt });
    setup.presentScreenSaverSetupResult(outcome);
    clock.drain();
    ASSERT_TRUE(view.screenSaverAlertContext());
    ASSERT_NE(view.overlays().screenSaverAlert(), nullptr);
    EXPECT_EQ(view.overlays().screenSaverAlert()->text(), ScreenSaverSetup::alertFor(outcome).message);
    // Goes through the alert's own button, so the path from the click to the cleared context is
    // covered too.
    view.overlays().screenSaverAlert()->buttons().first()->click();
    clock.drain();
    EXPECT_FALSE(view.screenSaverAlertContext());
}

} // namespace

namespace {

// Drives the setup a real window owns. Its parts are not passed in by the test, so the fake
// installer goes in through the sidebar's sources, and the tutorial's action is caught by a
// replacement factory.
class WindowSetupTest : public ScreenSaverSetupTest
{
protected:
    WindowSetupTest()
    {
        // Changes a copy and puts it back, so the sources already set for the other rows stay as
        // they were.
        SidebarStatusRows::Sources sources = SidebarStatusRows::sources();
        sources.screenSaver.manager = installer.manager.get();
        SidebarStatusRows::setSources(sources);
        AppViewOverlaySource::Factories factories;
        // Keeps the action the tutorial would be given and returns a bare widget in its place, so
        // a test can trigger the step without the real pages.
        factories.makeOnboarding = [this](AppViewOverlaySource::OnboardingActions actions) {
            onSetScreenSaver = actions.onSetScreenSaver;
            return std::make_unique<QWidget>();
        };
        AppViewOverlaySource::shared().setFactories(factories);
    }
    // The factory captures this fixture while the overlay source is shared, so it must be removed
    // before the fixture goes.
    ~WindowSetupTest() override { AppViewOverlaySource::shared().setFactories({}); }

    void settleInstall()
    {
        // The window's setup works on the shared install queue, not on the fixture's own, so
        // settle() would wait for the wrong one.
        ScreenSaverSetup::installQueue().sync([] {});
        clock.drain();
    }

    // Empty until the onboarding factory has run.
    std::function<void(std::function<void()>)> onSetScreenSaver;
};

TEST_F(WindowSetupTest, TheTutorialsStepAndTheSidebarsInstallBothRunTheWindowsSetup)
{
    AppView &view = makeView();
    view.setShowOnboarding(true);
    // The overlay is made on a later turn; without the drain the action would still be empty.
    clock.drain();
    ASSERT_TRUE(onSetScreenSaver);
    bool done = false;
    onSetScreenSaver([&] { done = true; });
    EXPECT_EQ(settings.assignedScreenSaverFaceId(), QStringLiteral("flip-type"));
    settleInstall();
    EXPECT_TRUE(done);
    ASSERT_TRUE(view.screenSaverAlertContext());
    EXPECT_EQ(view.screenSaverAlertContext()->title, QStringLiteral("Screen Saver Installed"));
    EXPECT_TRUE(QFileInfo::exists(installer.modulePath()));
    // Kept to tell the sidebar's alert from this one, since both may carry the same title and
    // text.
    const QUuid first = view.screenSaverAlertContext()->id;

    CollapsibleSidebarSection *section
        = view.sidebar().sidebarSection(SettingsSidebar::SidebarSection::screensaver);
    ASSERT_NE(section, nullptr);
    auto *row = section->body()->findChild<ScreenSaverInfoRow *>();
    ASSERT_NE(row, nullptr);
    // Starts the same setup from the sidebar. The row stays in its setting-up state until the
    // window's setup calls back, which settleInstall brings about.
    row->runSetup();
    EXPECT_TRUE(row->isSettingUp());
    settleInstall();
    EXPECT_FALSE(row->isSettingUp());
    EXPECT_TRUE(row->isInstalled());
    ASSERT_TRUE(view.screenSaverAlertContext());
    // A new id proves that the second run presented its own alert and the first was not simply
    // left standing.
    EXPECT_NE(view.screenSaverAlertContext()->id, first);
}

} // namespace
