// The installer against a fake system: where the module comes from and goes, the copy through a staging
// name, the clean-up of earlier installs, the tool loops, and the flow's waits and attempts on a test clock.
#include "fake_screen_saver_file_system.h"
#include "support/log_capture.h"

#include "kit/test_clock.h"
#include "screensaver/install/screen_saver_install_manager.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>


using ::testing::ElementsAre;
using Kind = FakeScreenSaverFileSystem::Kind;

namespace {

QString qs(const char *text)
{
    return QString::fromUtf8(text);
}

// The three module paths are the places searched, in the order lib, program folder, resources. The
// install paths are what `home` leads to when no data folder is set.
const QString appDirectory = qs("/opt/tovira/bin");
const QString libModule = qs("/opt/tovira/lib/tovira/Tovira.saver");
const QString appModule = qs("/opt/tovira/bin/Tovira.saver");
const QString resourcesDirectory = qs("/opt/tovira/share/tovira");
const QString resourcesModule = qs("/opt/tovira/share/tovira/Tovira.saver");
const QString home = qs("/home/ada");
const QString installDir = qs("/home/ada/.local/share/tovira/screensavers");
const QString installed = qs("/home/ada/.local/share/tovira/screensavers/Tovira.saver");

// Tests steer the fake system through the members below and read back what the installer did from
// `events`, `written`, `sleeps` and the file system's `calls`. Time moves only when the installer
// sleeps, so the waits cost nothing and can be compared exactly.
class InstallManagerTest : public ::testing::Test
{
protected:
    // A module folder with its program and description.
    void addModule(const QString &path)
    {
        files->addFile(path + qs("/tovira-saver"), Kind::Executable);
        files->addFile(path + qs("/module.json"));
    }

    // Builds a new manager from the present state. The lambdas read the fixture's members when
    // they are called, so later changes to those reach an existing manager; `files` and
    // `environment` are handed over here, so a test that replaces them must call this again.
    ScreenSaverInstallManager manager()
    {
        ScreenSaverInstallManager::Services services;
        services.fileManager = files;
        services.environment = environment;
        // The event is noted before the answer is asked for, so failed attempts to open show up in
        // `events` too.
        services.openURL = [this](const QString &entry) {
            events << qs("open ") + entry;
            return openAnswer(entry);
        };
        services.realHomeDirectoryProvider = [this] { return realHome; };
        // A refused write is still recorded in `events` and `written`, but `stored` keeps its
        // former value, as a settings file left alone would. An empty optional is the answer for
        // success.
        services.writeCurrentHostModuleDict = [this](const QVariantMap &dict) {
            events << qs("write");
            written.append(dict);
            if (writeSucceeds)
                stored = dict;
            return writeSucceeds ? std::nullopt
                                 : std::optional(XScreenSaverInitFile::WriteFailure::NotASettingsFile);
        };
        services.readCurrentHostModuleDict = [this] {
            events << qs("read");
            return stored;
        };
        services.restartScreenSaverRuntime = [this] { events << qs("restart"); };
        // The settings program has no state of its own: it counts as running while the test clock
        // is before `settingsRunningUntil`.
        services.isSystemSettingsRunning = [this] { return clock.uptime() < settingsRunningUntil; };
        services.quitSystemSettings = [this] {
            events << qs("quit");
            // Taking the smaller time means a quit can bring the exit forward but never start a
            // stopped program again. Running until 1000 and asked at 3.8 with a delay of 0.5, it
            // is gone at 4.3.
            if (quitAccepted)
                settingsRunningUntil = std::min(settingsRunningUntil, clock.uptime() + settingsExitDelay);
            return quitAccepted;
        };
        // Advancing the clock here is what lets loops that wait for the settings program come to
        // an end.
        services.sleep = [this](double seconds) {
            sleeps.push_back(seconds);
            clock.advance(seconds);
        };
        services.applicationDirectory = appDirectory;
        services.resourcesDirectory = resourcesDirectory;
        return ScreenSaverInstallManager(std::move(services));
    }

    kit::TestClock clock;
    std::shared_ptr<FakeScreenSaverFileSystem> files = std::make_shared<FakeScreenSaverFileSystem>();
    QHash<QString, QString> environment;
    // The fake can have no home (`nullopt`) or an empty one; the tests expect both to fail the
    // install when no data folder is given.
    std::optional<QString> realHome = home;
    // Decides whether opening an entry succeeds; by default it does. Tests replace it to make the
    // first or all attempts fail.
    std::function<bool(const QString &)> openAnswer = [](const QString &) { return true; };
    QStringList events;
    QList<QVariantMap> written;
    // What the read-back returns: the last dictionary written with success, or nothing.
    std::optional<QVariantMap> stored;
    bool writeSucceeds = true;
    double settingsRunningUntil = -1;
    // Seconds between an accepted quit and the program's exit.
    double settingsExitDelay = 0;
    bool quitAccepted = true;
    std::vector<double> sleeps;
};

// ---- Where the module comes from and where it goes ------------------------------------------------------

TEST_F(InstallManagerTest, InstallLogsEachStepAndCopiesTheWholeModule)
{
    addModule(appModule);
    // A file two folders down shows that the copy takes the whole tree and not just the files at
    // the top.
    files->addFile(appModule + qs("/resources/Fonts/a.ttf"));
    LogCapture log("tovira.ScreenSaverInstall");

    const auto result = manager().installModule();

    ASSERT_TRUE(result.hasValue());
    EXPECT_EQ(result.value(), installed);
    // `tree()` gives paths relative to its argument, so source and copy compare equal although
    // they lie in different places.
    EXPECT_EQ(files->tree(installed), files->tree(appModule));
    // The match is exact: these four messages in this order, with no others in the category.
    EXPECT_THAT(log.messages(),
        ElementsAre(qs("Located bundled screensaver module: ") + appModule,
            qs("Resolved install directory: ") + installDir,
            qs("Installing screensaver from %1 to %2").arg(appModule, installed),
            qs("Installed screensaver module to ") + installed));
    // Nothing of the staging name is left beside the module.
    EXPECT_TRUE(files->tree(installDir).filter(qs(".staging.")).isEmpty());
}

// Each case takes away the candidate that won the case before, so the next one in the order has to
// be found.
TEST_F(InstallManagerTest, CandidatesAreSearchedInOrder)
{
    struct Case
    {
        const char *name;
        QStringList present;
        QString expected;
    };
    const Case cases[] = {
        { "installed layout first", { libModule, appModule, resourcesModule }, libModule },
        { "beside the program next", { appModule, resourcesModule }, appModule },
        { "resources last", { resourcesModule }, resourcesModule },
        { "none", {}, QString() },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        files = std::make_shared<FakeScreenSaverFileSystem>();
        for (const QString &path : c.present)
            addModule(path);
        // Finding nothing is turned into a null string, so one comparison serves the last case as
        // well.
        EXPECT_EQ(manager().locateModuleInAppBundle().value_or(QString()), c.expected);
    }
}

// An override that is missing or empty must not stop the install: the search goes on to the usual
// places. Only the missing one is worth a message, since an empty value counts as not set.
TEST_F(InstallManagerTest, OverrideVariableReplacesTheSearchWhenItNamesAnItem)
{
    struct Case
    {
        const char *name;
        QString value;
        QString expected;
        QStringList messages;
    };
    const QString custom = qs("/srv/custom/Tovira.saver");
    // The expected path is built from the folder the test runs in, because a relative override is
    // resolved against it.
    const QString relative = QDir::current().absoluteFilePath(qs("custom/Tovira.saver"));
    const Case cases[] = {
        { "existing", custom, custom, { qs("Using override screensaver module path: ") + custom } },
        { "relative to the working folder", qs("custom/Tovira.saver"), relative,
            { qs("Using override screensaver module path: ") + relative } },
        { "missing", qs("/srv/missing/Tovira.saver"), appModule,
            { qs("Override screensaver module path does not exist: /srv/missing/Tovira.saver"),
                qs("Located bundled screensaver module: ") + appModule } },
        { "empty", QString(), appModule, { qs("Located bundled screensaver module: ") + appModule } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        files = std::make_shared<FakeScreenSaverFileSystem>();
        // The module beside the program is there in all cases, so getting `custom` or `relative`
        // back proves that the override won over it.
        addModule(appModule);
        addModule(custom);
        addModule(relative);
        // Inserting replaces the value of the case before. In the last case the variable is
        // present but empty.
        environment.insert(qs("TOVIRA_SCREENSAVER_MODULE_PATH"), c.value);
        LogCapture log("tovira.ScreenSaverInstall");
        EXPECT_EQ(manager().locateModuleInAppBundle(), c.expected);
        EXPECT_EQ(log.messages(), c.messages);
    }
}

// An explicit override comes first, then an absolute XDG_DATA_HOME, then the real home.
// `installDirectory()` always has an answer and falls back to the file system's own home, whereas
// `resolveInstallDirectory()` refuses that fallback, so an install cannot land in a home that was
// only guessed.
TEST_F(InstallManagerTest, InstallDirectoryFollowsTheDataFolderThenTheRealHome)
{
    struct Case
    {
        const char *name;
        std::optional<QString> override;
        QString dataHome;
        std::optional<QString> realHome;
        QString installDirectory;
        // None: the install fails for want of a home.
        std::optional<QString> resolved;
    };
    // The relative "data" is ignored and gives the same result as no data folder. An absolute data
    // folder needs no home at all, so the third case resolves even though the home is missing.
    const Case cases[] = {
        { "override", qs("/tmp/savers"), qs("/data"), home, qs("/tmp/savers"), qs("/tmp/savers") },
        { "data folder", {}, qs("/data"), home, qs("/data/tovira/screensavers"),
            qs("/data/tovira/screensavers") },
        { "data folder without a home", {}, qs("/data"), {}, qs("/data/tovira/screensavers"),
            qs("/data/tovira/screensavers") },
        { "relative data folder", {}, qs("data"), home, installDir, installDir },
        { "real home", {}, QString(), home, installDir, installDir },
        { "no home", {}, QString(), {}, qs("/home/fallback/.local/share/tovira/screensavers"), {} },
        { "empty home", {}, QString(), QString(), qs("/home/fallback/.local/share/tovira/screensavers"), {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        environment.insert(qs("XDG_DATA_HOME"), c.dataHome);
        realHome = c.realHome;
        // The override is not among the fixture's services, so a set is taken from a built
        // manager, changed, and used for a second one.
        ScreenSaverInstallManager::Services services = manager().services();
        services.installDirectoryOverride = c.override;
        const ScreenSaverInstallManager subject(services);
        EXPECT_EQ(subject.installDirectory(), c.installDirectory);
        const auto resolved = subject.resolveInstallDirectory();
        // Turning the outcome into an optional lets one comparison cover both a resolved folder
        // and the expected failure.
        EXPECT_EQ(resolved.hasValue() ? std::optional<QString>(resolved.value()) : std::nullopt, c.resolved);
    }
}

TEST_F(InstallManagerTest, NoHomeFailsTheInstallWithoutTouchingTheFileSystem)
{
    addModule(appModule);
    // An empty home is present but of no use, and must end like a missing one.
    realHome = QString();
    LogCapture log("tovira.ScreenSaverInstall");

    const auto result = manager().installModule();

    ASSERT_FALSE(result.hasValue());
    EXPECT_EQ(
        result.error(), ScreenSaverInstallError::copyFailed(qs("Could not resolve user home directory")));
    // `calls` holds only operations that change something, so looking for the module is allowed
    // here while creating a folder is not.
    EXPECT_TRUE(files->calls.isEmpty());
    EXPECT_TRUE(log.messages().contains(qs("Could not resolve real user home directory via getpwuid().")));
}

TEST_F(InstallManagerTest, MissingModuleFailsWithoutTouchingTheFileSystem)
{
    // No module was added, so all the candidates are absent and the install must stop before it
    // creates the target folder.
    const auto result = manager().installModule();
    ASSERT_FALSE(result.hasValue());
    EXPECT_EQ(result.error(), ScreenSaverInstallError::moduleMissing());
    EXPECT_EQ(result.error().description(), qs("The Tovira screensaver module could not be found."));
    EXPECT_TRUE(files->calls.isEmpty());
}

// ---- The copy through a staging name ------------------------------------------------------------------

TEST_F(InstallManagerTest, CopyGoesThroughAStagingNameAndSwapsAnEarlierModuleInOneStep)
{
    // The staging name lies in the install directory itself, begins with a dot and ends in a UUID
    // in upper case without braces. The folder is escaped because its dots would otherwise match
    // any character.
    const QRegularExpression stagingName(
        qs("^%1/\\.Tovira\\.saver\\.staging\\.[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$")
            .arg(QRegularExpression::escape(installDir)));
    struct Case
    {
        const char *name;
        bool earlier;
        bool replaceFails;
        // The calls after the copy into the staging name, with S for that name.
        QStringList after;
    };
    // With nothing installed a plain move is enough. Over an earlier module one replace does the
    // swap, and only when that is refused does the installer remove and then move. The refused
    // replace is still listed, because the fake records a call before it fails it.
    const Case cases[] = {
        { "fresh", false, false, { qs("moveItem S ") + installed } },
        { "over an earlier module", true, false, { qs("replaceItem %1 S").arg(installed) } },
        { "exchange refused", true, true,
            { qs("replaceItem %1 S").arg(installed), qs("removeItem ") + installed,
                qs("moveItem S ") + installed } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        files = std::make_shared<FakeScreenSaverFileSystem>();
        addModule(appModule);
        // This file exists only in the earlier module, so the tree comparison below fails if old
        // contents are merged with new ones.
        if (c.earlier)
            files->addFile(installed + qs("/old-only.txt"));
        if (c.replaceFails)
            files->failing.insert(qs("replaceItem"));
        LogCapture log("tovira.ScreenSaverInstall");

        ASSERT_TRUE(manager().installModule().hasValue());

        // Guards the two `at()` calls that follow, which must not go past the end of the list.
        ASSERT_GE(files->calls.size(), 2);
        EXPECT_EQ(files->calls.at(0), qs("createDirectory ") + installDir);
        // None of the paths holds a space, so the call splits into exactly three parts: operation,
        // source, destination.
        const QStringList copy = files->calls.at(1).split(QLatin1Char(' '));
        ASSERT_EQ(copy.size(), 3);
        EXPECT_EQ(copy.at(1), appModule);
        EXPECT_TRUE(stagingName.match(copy.at(2)).hasMatch()) << copy.at(2).toStdString();
        QStringList after = files->calls.mid(2);
        // The UUID differs from run to run, so the name actually used is read from the copy call
        // and replaced by S before comparing.
        after.replaceInStrings(copy.at(2), qs("S"));
        EXPECT_EQ(after, c.after);
        EXPECT_EQ(files->tree(installed), files->tree(appModule));
        // The fallback must be logged when it is used, and must not be logged when the replace
        // worked or was not needed.
        EXPECT_EQ(log.messages().contains(
                      qs("Atomic replace failed, using remove+move fallback: replaceItem refused")),
            c.replaceFails);
    }
}

// A file step can fail openly, or report success and leave nothing behind. Both must reach the
// caller as a copy failure, which is why the installer looks for the destination after the move.
TEST_F(InstallManagerTest, FailedFileStepsBecomeACopyFailure)
{
    struct Case
    {
        const char *name;
        QString failing;
        bool moveLosesItem;
        // The text inside the error, which can differ from the text in the log.
        QString message;
        QString logged;
    };
    // A refused step is logged with its own text. The missing destination is logged through the
    // error's description, so its line carries the "Failed to install screensaver" wording twice,
    // once with and once without "module".
    const Case cases[] = {
        { "folder", qs("createDirectory"), false, qs("createDirectory refused"),
            qs("createDirectory refused") },
        { "copy", qs("copyItem"), false, qs("copyItem refused"), qs("copyItem refused") },
        { "move", qs("moveItem"), false, qs("moveItem refused"), qs("moveItem refused") },
        { "nothing arrives", QString(), true, qs("Destination does not exist after install"),
            qs("Failed to install screensaver: Destination does not exist after install") },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        files = std::make_shared<FakeScreenSaverFileSystem>();
        addModule(appModule);
        // The last case adds a null name, which matches no operation, so only `moveLosesItem` is
        // at work there.
        files->failing.insert(c.failing);
        files->moveLosesItem = c.moveLosesItem;
        LogCapture log("tovira.ScreenSaverInstall");

        const auto result = manager().installModule();

        ASSERT_FALSE(result.hasValue());
        EXPECT_EQ(result.error(), ScreenSaverInstallError::copyFailed(c.message));
        EXPECT_EQ(log.messages().last(), qs("Failed to install screensaver module: ") + c.logged);
    }
}

// The clean-up returns nothing: a refused removal shows only in the log, and one refusal must not
// keep the second copy from being tried.
TEST_F(InstallManagerTest, LegacyCopiesAreRemovedAndFailuresOnlyLogged)
{
    const QString sandboxed = qs("/home/ada/.var/app/quenbar.Tovira/data/tovira/screensavers/Tovira.saver");
    const QString legacyNamed = installDir + qs("/ToviraScreenSaver.saver");
    struct Case
    {
        const char *name;
        std::optional<QString> realHome;
        bool removalFails;
        QStringList messages;
        // The old copies that should still exist afterwards.
        QStringList left;
    };
    const Case cases[] = {
        { "both removed", home, false,
            { qs("Removed legacy container-installed screensaver at ") + sandboxed,
                qs("Removed legacy-named screensaver bundle at ") + legacyNamed },
            {} },
        { "removals refused", home, true,
            { qs("Failed to remove legacy container-installed screensaver at %1: removeItem refused")
                    .arg(sandboxed),
                qs("Failed to remove legacy-named screensaver bundle: removeItem refused") },
            { sandboxed, legacyNamed } },
        // Without a real home the sandboxed copy is not looked for; the legacy name is looked for in the
        // data folder.
        { "no home", std::nullopt, false, {}, { sandboxed, legacyNamed } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        files = std::make_shared<FakeScreenSaverFileSystem>();
        addModule(sandboxed);
        addModule(legacyNamed);
        addModule(installed);
        if (c.removalFails)
            files->failing.insert(qs("removeItem"));
        realHome = c.realHome;
        LogCapture log("tovira.ScreenSaverInstall");

        manager().removeLegacyInstalls();

        EXPECT_EQ(log.messages(), c.messages);
        // Both old paths are checked in all cases: present when listed in `left`, gone otherwise.
        for (const QString &path : { sandboxed, legacyNamed })
            EXPECT_EQ(files->exists(path), c.left.contains(path)) << path.toStdString();
        // The current module lies in the same folder as the legacy-named one and must survive the
        // clean-up.
        EXPECT_TRUE(files->exists(installed));
    }
}

// ---- The install flow ----------------------------------------------------------------------------------

TEST_F(InstallManagerTest, FlowWaitsAndAttemptsDependOnTheInstallAndTheSettingsProgram)
{
    struct Case
    {
        const char *name;
        bool earlier;
        // Counted from the start of the case, since the clock runs on from one case to the next;
        // -1 is already past, so the program is not running.
        double settingsRunningUntil;
        bool quitAccepted;
        double exitDelay;
        // The number of opens that fail before the first one succeeds.
        int openerFailures;
        std::vector<double> sleeps;
        QStringList events;
        bool openedSettings;
    };
    const QString settings = qs("open xscreensaver-settings");
    const QString demo = qs("open xscreensaver-demo");
    // Every case starts with these: the choice is written and read back, and the runtime
    // restarted, before the settings are opened.
    const QStringList head = { qs("write"), qs("read"), qs("restart") };
    // In the third case the quit comes at 3.8 s and the exit at 4.3 s. Polls at 4.0 and 4.2 still
    // find the program running and the one at 4.4 does not, which gives three waits of 0.2 and
    // then 0.8 before reopening. When the quit is refused there is no second open and the result
    // says the settings were not opened. With all opens failing, three attempts of two names make
    // six events and two pauses.
    const Case cases[] = {
        { "reinstall: one open, no restart of the settings", true, 1000, true, 0, 0, { 1.0 },
            head + QStringList { settings }, true },
        { "fresh, settings not running: reopened directly", false, -1, true, 0, 0, { 3.0, 0.8 },
            head + QStringList { settings, settings }, true },
        { "fresh, settings running: quit, wait, reopen", false, 1000, true, 0.5, 0,
            { 3.0, 0.8, 0.2, 0.2, 0.2, 0.8 }, head + QStringList { settings, qs("quit"), settings }, true },
        { "fresh, quit refused", false, 1000, false, 0, 0, { 3.0, 0.8 },
            head + QStringList { settings, qs("quit") }, false },
        { "first opener fails, the older name opens", true, -1, true, 0, 1, { 1.0 },
            head + QStringList { settings, demo }, true },
        { "every opener fails", true, -1, true, 0, 100, { 1.0, 0.8, 0.8 },
            head + QStringList { settings, demo, settings, demo, settings, demo }, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        files = std::make_shared<FakeScreenSaverFileSystem>();
        addModule(appModule);
        if (c.earlier)
            addModule(installed);
        settingsRunningUntil = clock.uptime() + c.settingsRunningUntil;
        quitAccepted = c.quitAccepted;
        settingsExitDelay = c.exitDelay;
        int failures = c.openerFailures;
        // With a count of 1 the first call compares 1 and fails, the second compares 0 and
        // succeeds. The lambda refers to a local of this pass, so it has to be set anew for each
        // case.
        openAnswer = [&failures](const QString &) { return failures-- <= 0; };
        events.clear();
        sleeps.clear();
        // Forgets the choice of the case before, so the read-back can only return what this run
        // wrote.
        stored.reset();

        const auto result = manager().installAndActivate();

        ASSERT_TRUE(result.hasValue());
        // Settings that could not be opened do not make the flow fail: the module is installed and
        // activated in all cases, and only `openedSettings` varies.
        EXPECT_EQ(result.value(),
            (ScreenSaverInstallManager::InstallResult { installed, true, c.openedSettings, std::nullopt }));
        EXPECT_EQ(events, c.events);
        // The waits are compared with a small tolerance but must agree in number, so a missing or
        // additional wait fails the test.
        EXPECT_THAT(sleeps, ::testing::Pointwise(::testing::DoubleNear(1e-9), c.sleeps));
    }
}

TEST_F(InstallManagerTest, SettingsThatDoNotExitAreAwaitedFiveSecondsAtMost)
{
    addModule(appModule);
    settingsRunningUntil = 1000;
    // Far longer than the installer is willing to wait, so the wait has to end by its own limit.
    settingsExitDelay = 100;

    const auto result = manager().installAndActivate();

    ASSERT_TRUE(result.hasValue());
    EXPECT_FALSE(result.value().openedSettings);
    // The first three events are the write, the read and the restart. No second open follows,
    // since the old program never went away.
    EXPECT_EQ(events.mid(3), (QStringList { qs("open xscreensaver-settings"), qs("quit") }));
    ASSERT_GE(sleeps.size(), 2u);
    // The wait before the first open and the pause after it are checked apart from the polls.
    EXPECT_THAT(std::vector<double>(sleeps.begin(), sleeps.begin() + 2),
        ::testing::Pointwise(::testing::DoubleNear(1e-9), std::vector<double> { 3.0, 0.8 }));
    const std::vector<double> polls(sleeps.begin() + 2, sleeps.end());
    EXPECT_THAT(polls, ::testing::Each(::testing::DoubleNear(0.2, 1e-9)));
    // Polled every 0.2 s until 5.0 s have passed.
    EXPECT_GE(polls.size() * 0.2, 5.0 - 1e-6);
    // Five seconds are 25 polls of 0.2 s. The upper bound admits a 26th, because adding 0.2
    // repeatedly may stop just short of 5.0.
    EXPECT_LT(polls.size() * 0.2, 5.2 + 1e-6);
}

// The times count from before the first wait: 3000 ms after the 3.0 s delay, then 800 ms more for
// each pause. They come out exact because nothing but the sleeps moves the clock.
TEST_F(InstallManagerTest, FlowLogsElapsedTimesFromTheNavigationStart)
{
    addModule(appModule);
    // No open succeeds, so the flow uses up its three attempts and never gets to the quit and
    // reopen of a fresh install.
    openAnswer = [](const QString &) { return false; };
    LogCapture log("tovira.ScreenSaverInstall");

    ASSERT_TRUE(manager().installAndActivate().hasValue());

    const QStringList attempts = log.messages().filter(qs("Settings navigation attempt"));
    EXPECT_EQ(attempts,
        (QStringList {
            qs("Settings navigation attempt attempt=1 freshInstall=true afterRuntimeRestart=true "
               "elapsedMs=3000 opened=false"),
            qs("Settings navigation attempt attempt=2 freshInstall=true afterRuntimeRestart=true "
               "elapsedMs=3800 opened=false"),
            qs("Settings navigation attempt attempt=3 freshInstall=true afterRuntimeRestart=true "
               "elapsedMs=4600 opened=false"),
        }));
    EXPECT_TRUE(log.messages().contains(qs("Starting settings navigation flow freshInstall=true "
                                           "afterRuntimeRestart=true initialDelaySec=3.000000 attempts=3")));
}

TEST_F(InstallManagerTest, FailedInstallEndsTheFlowBeforeAnythingIsSelected)
{
    addModule(appModule);
    files->failing.insert(qs("copyItem"));

    const auto result = manager().installAndActivate();

    ASSERT_FALSE(result.hasValue());
    EXPECT_EQ(result.error(), ScreenSaverInstallError::copyFailed(qs("copyItem refused")));
    // No event at all means that nothing was written, no runtime restarted and no program opened
    // or quit; without the copied files a selection would name a module that is not there.
    EXPECT_TRUE(events.isEmpty());
    EXPECT_TRUE(sleeps.empty());
}

// The copy succeeded but the choice was not written: the result carries why, and the module counts as
// installed only when its folder holds what runs.
TEST_F(InstallManagerTest, ASettingsFileLeftAloneIsReportedAndOnlyARunnableModuleIsInstalled)
{
    addModule(appModule);
    // Only the settings file refuses; the copy itself goes through, so the flow still returns a
    // value and not an error.
    writeSucceeds = false;

    const auto result = manager().installAndActivate();

    ASSERT_TRUE(result.hasValue());
    EXPECT_FALSE(result.value().activated);
    // The reason given by the writer is passed on together with the file name as the user knows
    // it.
    EXPECT_EQ(result.value().activationFailure,
        ScreenSaverInstallError::activationFailed(
            XScreenSaverInitFile::WriteFailure::NotASettingsFile, qs("~/.xscreensaver")));
    // This manager shares the file system with the one that installed, so it sees the files just
    // copied.
    EXPECT_TRUE(manager().isModuleInstalled());

    struct Case
    {
        const char *name;
        QList<std::pair<QString, Kind>> files;
        bool installed;
    };
    // Both files are needed, and the program must be executable: a plain file of the right name
    // does not count.
    const Case cases[] = {
        { "program and description",
            { { qs("tovira-saver"), Kind::Executable }, { qs("module.json"), Kind::File } }, true },
        { "the folder alone", {}, false },
        { "no description", { { qs("tovira-saver"), Kind::Executable } }, false },
        { "a program that does not run",
            { { qs("tovira-saver"), Kind::File }, { qs("module.json"), Kind::File } }, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        files = std::make_shared<FakeScreenSaverFileSystem>();
        // The folder exists in all cases, so a check for the folder alone would wrongly accept the
        // last three.
        files->addFolder(installed);
        for (const auto &[name, kind] : c.files)
            files->addFile(installed + qs("/") + name, kind);
        EXPECT_EQ(manager().isModuleInstalled(), c.installed);
    }
}

// With both flags false there is no first wait and no quit and reopen. Three failed attempts
// therefore leave just the two pauses of 0.8 s between them.
TEST_F(InstallManagerTest, StatusRowNavigationTriesAtOnceAndNeverQuitsTheSettings)
{
    struct Case
    {
        const char *name;
        bool opens;
        std::vector<double> sleeps;
        bool result;
    };
    const Case cases[] = {
        { "opens", true, {}, true },
        { "three failed attempts", false, { 0.8, 0.8 }, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The settings program is running on purpose: were it not, the absence of a quit would
        // prove nothing.
        settingsRunningUntil = clock.uptime() + 1000;
        openAnswer = [&c](const QString &) { return c.opens; };
        events.clear();
        sleeps.clear();

        EXPECT_EQ(manager().navigateToScreenSaverSettings(false, false), c.result);

        EXPECT_FALSE(events.contains(qs("quit")));
        // `value()` gives an empty string for a missing entry, so a run without events fails the
        // comparison and does not stop the test program.
        EXPECT_EQ(events.value(0), qs("open xscreensaver-settings"));
        EXPECT_THAT(sleeps, ::testing::Pointwise(::testing::DoubleNear(1e-9), c.sleeps));
    }
}

// ---- Activation ----------------------------------------------------------------------------------------

TEST_F(InstallManagerTest, ActivationWritesTheChoiceAndComparesItsReadBack)
{
    struct Case
    {
        const char *name;
        bool moduleExists;
        bool writeSucceeds;
        // Makes the read-back out of the dictionary that was written, so a case can return it
        // unchanged, altered or not at all.
        std::function<std::optional<QVariantMap>(const QVariantMap &)> readBack;
        bool activated;
        QString lastMessage;
    };
    const auto same = [](const QVariantMap &written) { return std::optional<QVariantMap>(written); };
    // The refused write is paired with a read-back that would match, so the refusal alone must
    // make the activation fail. The missing module has willing services for the same reason.
    const Case cases[] = {
        { "read back equal", true, true, same, true,
            qs("Activation readback matches expected moduleDict: true") },
        { "another saver read back", true, true,
            [](const QVariantMap &written) {
                QVariantMap other = written;
                other.insert(qs("moduleName"), qs("Maze"));
                return std::optional<QVariantMap>(other);
            },
            false, qs("Activation readback matches expected moduleDict: false") },
        { "nothing read back", true, true, [](const QVariantMap &) { return std::optional<QVariantMap>(); },
            false, qs("Failed to read current-host moduleDict.") },
        { "write refused", true, false, same, false, qs("Failed to write current-host moduleDict.") },
        { "module missing", false, true, same, false,
            qs("Screensaver activation skipped; module does not exist at ") + installed },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        files = std::make_shared<FakeScreenSaverFileSystem>();
        if (c.moduleExists)
            addModule(installed);
        writeSucceeds = c.writeSucceeds;
        written.clear();
        ScreenSaverInstallManager::Services services = manager().services();
        // Replaces the fixture's reader, which could only return the stored dictionary. It refers
        // to `c` and `written`, so it sees the write made during the activation.
        services.readCurrentHostModuleDict
            = [&] { return written.isEmpty() ? std::nullopt : c.readBack(written.last()); };
        LogCapture log("tovira.ScreenSaverInstall");

        EXPECT_EQ(ScreenSaverInstallManager(services).activateModule(installed, qs("Tovira")), c.activated);

        EXPECT_EQ(log.messages().last(), c.lastMessage);
        // A refused write counts here because the fixture records the attempt. With the module
        // missing nothing may be written.
        EXPECT_EQ(written.size(), c.moduleExists ? 1 : 0);
    }
}

// The display name is preferred, then the bundle name, then the fallback passed in. An entry that
// is empty or no string is passed over.
TEST(ScreenSaverModuleDict, NameComesFromTheModuleDescription)
{
    struct Case
    {
        const char *name;
        std::optional<QVariantMap> info;
        QString moduleName;
    };
    // The number 4 is a case of its own because a `QVariant` would readily convert it to the text
    // "4"; it must count as no name.
    const Case cases[] = {
        { "display name",
            QVariantMap {
                { qs("CFBundleDisplayName"), qs("Tovira Clock") }, { qs("CFBundleName"), qs("T") } },
            qs("Tovira Clock") },
        { "empty display name, bundle name",
            QVariantMap { { qs("CFBundleDisplayName"), QString() }, { qs("CFBundleName"), qs("T") } },
            qs("T") },
        { "names that are no strings",
            QVariantMap { { qs("CFBundleDisplayName"), 4 }, { qs("CFBundleName"), QVariantList() } },
            qs("Fallback") },
        { "empty display name, no bundle name", QVariantMap { { qs("CFBundleDisplayName"), QString() } },
            qs("Fallback") },
        { "no description", std::nullopt, qs("Fallback") },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The path goes in with a trailing slash and is expected without one, so the stored path
        // always has the same form and compares equal later.
        const QVariantMap dict
            = ScreenSaverInstallManager::expectedModuleDict(installed + qs("/"), c.info, qs("Fallback"));
        EXPECT_EQ(dict,
            (QVariantMap {
                { qs("moduleName"), c.moduleName }, { qs("path"), installed }, { qs("type"), 0 } }));
    }
}

// Name and path must be equal strings, and the type an equal number of whatever numeric kind. Keys
// beyond these three are ignored.
TEST(ScreenSaverModuleDict, ReadBackMatchesOnNamePathAndNumericType)
{
    const QVariantMap expected { { qs("moduleName"), qs("Tovira") }, { qs("path"), installed },
        { qs("type"), 0 } };
    struct Case
    {
        const char *name;
        QVariantMap readBack;
        bool matches;
    };
    // Returns a copy of the expected dictionary with one entry changed; an invalid value removes
    // the entry, which is how the "missing" cases are made.
    const auto with = [&](const char *key, QVariant value) {
        QVariantMap dict = expected;
        if (value.isValid())
            dict.insert(qs(key), value);
        else
            dict.remove(qs(key));
        return dict;
    };
    // 0.0 equals the expected integer 0 as a number though it is held as another type.
    QVariantMap extra = with("type", 0.0);
    extra.insert(qs("selected"), 4);
    // The string "0" is refused although it could be converted to 0: only values that are numbers
    // already are compared as such.
    const Case cases[] = {
        { "equal", expected, true },
        { "type a stored double, extra keys", extra, true },
        { "type a 64-bit number", with("type", qint64(0)), true },
        { "type as a string", with("type", qs("0")), false },
        { "type another number", with("type", 1), false },
        { "type missing", with("type", QVariant()), false },
        { "name as a number", with("moduleName", 7), false },
        { "other path", with("path", qs("/elsewhere/Tovira.saver")), false },
        { "name missing", with("moduleName", QVariant()), false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ScreenSaverInstallManager::moduleDictMatches(c.readBack, expected), c.matches);
    }
    // Both sides without an entry match on it.
    QVariantMap noType = expected;
    noType.remove(qs("type"));
    EXPECT_TRUE(ScreenSaverInstallManager::moduleDictMatches(noType, noType));
}

// The description is read from the real disk here, with services left at their defaults, so a
// temporary folder stands in for the installed module.
TEST(ScreenSaverModuleDict, DescriptionIsReadFromTheInstalledModule)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const ScreenSaverInstallManager subject(ScreenSaverInstallManager::Services {});
    // The file is closed when the lambda returns, so its contents are on disk before the next
    // read. Truncating keeps the tail of a longer earlier text from staying behind.
    const auto write = [&](const QByteArray &contents) {
        QFile file(folder.filePath(qs("module.json")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(contents);
    };
    // Nothing has been written yet: a missing file gives no description.
    EXPECT_EQ(subject.readInstalledInfoPlist(folder.path()), std::nullopt);

    write(R"({"CFBundleName": "Tovira"})");
    EXPECT_EQ(subject.readInstalledInfoPlist(folder.path()),
        (QVariantMap { { qs("CFBundleName"), qs("Tovira") } }));

    // This is valid JSON but not an object, so there are no named entries to return.
    write("[1, 2]");
    EXPECT_EQ(subject.readInstalledInfoPlist(folder.path()), std::nullopt);

    // Capturing starts only now, so the single message counted below belongs to the broken text
    // and not to the reads before it.
    LogCapture log("tovira.ScreenSaverInstall");
    write("{ not json");
    EXPECT_EQ(subject.readInstalledInfoPlist(folder.path()), std::nullopt);
    ASSERT_EQ(log.messages().size(), 1);
    // Only the beginning is compared, since the rest is the cause of the failure in words the test
    // does not fix.
    EXPECT_TRUE(log.messages().at(0).startsWith(qs("Failed to read installed screensaver module.json: ")));
}

TEST(ScreenSaverInstallErrorTest, DescriptionsAndEquality)
{
    EXPECT_EQ(ScreenSaverInstallError::copyFailed(qs("disk full")).description(),
        qs("Failed to install screensaver: disk full"));
    EXPECT_EQ(ScreenSaverInstallError::copyFailed(qs("a")), ScreenSaverInstallError::copyFailed(qs("a")));
    // The message takes part in the comparison, which is what lets the tests above check the cause
    // and not merely the kind of error.
    EXPECT_NE(ScreenSaverInstallError::copyFailed(qs("a")), ScreenSaverInstallError::copyFailed(qs("b")));
    EXPECT_NE(
        ScreenSaverInstallError::activationFailed(), ScreenSaverInstallError::settingsNavigationFailed());
    EXPECT_FALSE(ScreenSaverInstallError::activationFailed().description().isEmpty());
    // A settings file left alone: the text says the file was not updated and why, never that all is set.
    using WriteFailure = XScreenSaverInitFile::WriteFailure;
    // One row for each reason a write can be refused, with a piece of text that tells it from the
    // others.
    const struct
    {
        WriteFailure why;
        const char *reason;
    } reasons[] = {
        { WriteFailure::NotASettingsFile, "is not an XScreenSaver settings file" },
        { WriteFailure::ReadOnly, "is read-only" },
        { WriteFailure::Unreadable, "could not be read" },
        { WriteFailure::Unwritable, "could not be saved" },
        { WriteFailure::UnlistablePath, "control character" },
    };
    for (const auto &r : reasons) {
        const QString text
            = ScreenSaverInstallError::activationFailed(r.why, qs("~/.xscreensaver")).description();
        // The whole text is the trace, so a failed check shows the wording that was produced.
        SCOPED_TRACE(text.toStdString());
        EXPECT_TRUE(text.contains(qs(r.reason)));
        EXPECT_TRUE(text.contains(qs("does not list it yet")));
        EXPECT_TRUE(text.contains(qs("set up the screen")));
        EXPECT_FALSE(text.contains(qs("Tovira is installed")));
    }
    // Same file, different reason: the two must not be equal, or a wrong reason would pass
    // unnoticed in the flow's tests.
    EXPECT_NE(ScreenSaverInstallError::activationFailed(WriteFailure::ReadOnly, qs("a")),
        ScreenSaverInstallError::activationFailed(WriteFailure::NotASettingsFile, qs("a")));
    EXPECT_FALSE(ScreenSaverInstallError::settingsNavigationFailed().description().isEmpty());
}

} // namespace
