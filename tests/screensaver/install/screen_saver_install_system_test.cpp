// The installer's real side effects: outside tools run through runToolProcess, and the local file system's
// copy, exchange and removal in a temporary folder.
#include "screensaver/install/screen_saver_file_system.h"
#include "screensaver/install/screen_saver_install_manager.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using ToolResult = ScreenSaverInstallManager::ToolResult;

// Decoding as UTF-8 matters for the "café" case, where two bytes of the literal must become one
// character.
QString qs(const char *text)
{
    return QString::fromUtf8(text);
}

// An ASSERT in a void helper returns from the helper alone, so after a failed open the calling
// test still goes on with its next line.
void writeFile(const QString &path, const QByteArray &contents, QFile::Permissions permissions = {})
{
    // Opening a file does not create its folders. The tests rely on this step to make whole trees
    // such as source/Tovira.saver/resources/Fonts.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(contents);
    file.close();
    // Empty flags count as false and leave the mode the file was created with. Other flags replace
    // the whole mode, so group and others lose their access.
    if (permissions)
        file.setPermissions(permissions);
}

// A file that cannot be opened reads as an empty array, the same as an empty file, so callers
// compare with text that is not empty.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Write access stays in the set because a later test reopens the installed module's program for
// writing to change its time.
const QFile::Permissions executable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

TEST(RunToolProcess, ReportsStatusAndJoinedTrimmedOutput)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    struct Case
    {
        const char *name;
        QByteArray script;
        QStringList arguments;
        ToolResult expected;
    };
    // Each script pins one rule of the result. '  failing  ' comes back as "failing" with status
    // 3, and the final newline after "last" is dropped too. The bytes \377\376 cannot occur in
    // UTF-8, so that output is nullopt while status 1 is still reported; a silent tool gives an
    // empty string instead.
    const Case cases[] = {
        { "success, both channels in order", "echo out; echo err >&2; echo last", {},
            { true, 0, qs("out\nerr\nlast") } },
        { "exit status", "echo '  failing  '; exit 3", {}, { true, 3, qs("failing") } },
        { "arguments passed as they are", "printf '%s|' \"$@\"", { qs("a b"), qs("$HOME"), qs("'q'") },
            { true, 0, qs("a b|$HOME|'q'|") } },
        { "no output", "exit 0", {}, { true, 0, QString() } },
        { "invalid UTF-8", "printf 'ok \\377\\376'; exit 1", {}, { true, 1, std::nullopt } },
        { "non-ASCII UTF-8", "printf 'caf\\303\\251'", {}, { true, 0, qs("café") } },
    };
    int index = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The counter gives tool0, tool1 and so on, so no case writes over a script that has
        // already run.
        const QString tool = folder.filePath(qs("tool%1").arg(index++));
        writeFile(tool, "#!/bin/sh\n" + c.script + "\n", executable);
        const ToolResult result = ScreenSaverInstallManager::runToolProcess(tool, c.arguments);
        EXPECT_EQ(result.launched, c.expected.launched);
        EXPECT_EQ(result.exitStatus, c.expected.exitStatus);
        // This compares optionals, so nullopt and an empty string count as different results.
        EXPECT_EQ(result.output, c.expected.output);
    }
}

TEST(RunToolProcess, OutputLargerThanAPipeDoesNotBlockTheTool)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString tool = folder.filePath(qs("chatty"));
    // A megabyte on each channel, far beyond a pipe's 64 KiB, before exiting.
    writeFile(tool,
        "#!/bin/sh\nhead -c 1048576 /dev/zero | tr '\\0' a\nhead -c 1048576 /dev/zero | tr '\\0' b >&2\nexit "
        "5\n",
        executable);
    // The tool fills standard output completely before it writes to standard error. A caller that
    // waited for the exit before reading, or read one separate pipe to its end before the other,
    // would hang here instead of failing an expectation.
    const ToolResult result = ScreenSaverInstallManager::runToolProcess(tool, {});
    EXPECT_TRUE(result.launched);
    EXPECT_EQ(result.exitStatus, 5);
    ASSERT_TRUE(result.output.has_value());
    // The output is ASCII without whitespace, so each byte is one character and trimming takes
    // nothing away: 2 * 1048576 = 2097152. Counting the b's then shows that neither channel lost
    // data.
    EXPECT_EQ(result.output->size(), 2 * 1048576);
    EXPECT_EQ(result.output->count(QLatin1Char('b')), 1048576);
}

TEST(RunToolProcess, ToolsThatCannotStartAreNotLaunched)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString notExecutable = folder.filePath(qs("plain"));
    // The script itself is valid, so the absent execute permission is the one thing that can stop
    // it.
    writeFile(notExecutable, "#!/bin/sh\nexit 0\n", QFile::ReadOwner | QFile::WriteOwner);
    for (const QString &path : { folder.filePath(qs("missing")), notExecutable }) {
        SCOPED_TRACE(path.toStdString());
        const ToolResult result = ScreenSaverInstallManager::runToolProcess(path, {});
        EXPECT_FALSE(result.launched);
        // Status -1 goes with launched being false. The output still holds a text, so a caller has
        // something to show for a tool that never ran.
        EXPECT_EQ(result.exitStatus, -1);
        ASSERT_TRUE(result.output.has_value());
        EXPECT_FALSE(result.output->isEmpty());
    }
}

// The real system's wiring: the choice goes to ~/.xscreensaver below $HOME, the module to the data
// folder, and the real home comes from the password database whatever $HOME says.
TEST(SystemServices, ChoiceAndModuleGoWhereTheEnvironmentSays)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QByteArray savedHome = qgetenv("HOME");
    // HOME is process-wide, so it is changed just while the services and the manager are built.
    // The calls below run with the old value back, and the choice must still land in the temporary
    // home.
    qputenv("HOME", QFile::encodeName(home.path()));
    const ScreenSaverInstallManager subject(ScreenSaverInstallManager::systemServices());
    qputenv("HOME", savedHome);

    const ScreenSaverInstallManager::Services &services = subject.services();
    const QVariantMap dict { { qs("moduleName"), qs("Tovira") }, { qs("path"), qs("/opt/x/Tovira.saver") },
        { qs("type"), 0 } };
    ASSERT_EQ(services.writeCurrentHostModuleDict(dict), std::nullopt);
    EXPECT_TRUE(QFile::exists(home.filePath(qs(".xscreensaver"))));
    // Reading back must give an equal map, with the integer under "type" as well as the strings,
    // which ties the writer and the reader to one format.
    EXPECT_EQ(services.readCurrentHostModuleDict(), dict);

    // The expected path uses the variable as it stands in the test's environment: /data would give
    // /data/tovira/screensavers.
    EXPECT_EQ(subject.installDirectory(), qEnvironmentVariable("XDG_DATA_HOME") + qs("/tovira/screensavers"));
    const passwd *entry = ::getpwuid(::getuid());
    // getpwuid returns null when the user has no entry, so this must stop the test before pw_dir
    // is read.
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(services.realHomeDirectoryProvider(), QFile::decodeName(entry->pw_dir));
}

// Every test gets its own temporary folder with a fresh source module, so tests may change or
// delete files freely. A fatal failure in SetUp keeps the test body from running.
class LocalFileSystemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        module = folder.filePath(qs("source/Tovira.saver"));
        writeFile(module + qs("/tovira-saver"), "program", executable);
        writeFile(module + qs("/module.json"), "{}");
        writeFile(module + qs("/resources/Fonts/a.ttf"), "font");
        // The link text is relative, so a link copied as it is resolves inside the copy. An
        // absolute one would still lead back to the source.
        ASSERT_TRUE(QFile::link(qs("resources/Fonts/a.ttf"), module + qs("/font-link")));
    }

    QTemporaryDir folder;
    QString module;
    LocalScreenSaverFileSystem files;
};

TEST_F(LocalFileSystemTest, CopyKeepsContentsModesAndLinks)
{
    const QString copy = folder.filePath(qs("copy"));
    ASSERT_EQ(files.copyItem(module, copy), std::nullopt);

    EXPECT_EQ(readFile(copy + qs("/resources/Fonts/a.ttf")), "font");
    EXPECT_TRUE(files.isExecutableFile(copy + qs("/tovira-saver")));
    // The plain file guards against a copy that marks everything executable.
    EXPECT_FALSE(files.isExecutableFile(copy + qs("/module.json")));
    EXPECT_EQ(QFileInfo(copy + qs("/font-link")).symLinkTarget(), copy + qs("/resources/Fonts/a.ttf"));
    // The target exists: a copy never merges into an earlier item.
    EXPECT_NE(files.copyItem(module, copy), std::nullopt);
}

TEST_F(LocalFileSystemTest, ReplaceExchangesAndRemovesTheEarlierItem)
{
    const QString destination = folder.filePath(qs("install/Tovira.saver"));
    writeFile(destination + qs("/old-only.txt"), "old");
    // Staging sits beside the destination and so on the same file system, which a rename or an
    // exchange of two paths requires.
    const QString staging = folder.filePath(qs("install/.staging"));
    ASSERT_EQ(files.copyItem(module, staging), std::nullopt);

    ASSERT_EQ(files.replaceItem(destination, staging), std::nullopt);

    // After an exchange the earlier item is left under the staging name, so this path must be gone
    // as well.
    EXPECT_FALSE(files.exists(staging));
    EXPECT_FALSE(files.exists(destination + qs("/old-only.txt")));
    EXPECT_EQ(readFile(destination + qs("/tovira-saver")), "program");
    // QDir::Hidden is needed because .staging starts with a dot; without it a leftover would go
    // unnoticed.
    EXPECT_EQ(QDir(folder.filePath(qs("install")))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList { qs("Tovira.saver") });
}

TEST_F(LocalFileSystemTest, FailuresSayWhyAndLeaveItemsInPlace)
{
    const QString missing = folder.filePath(qs("missing"));
    const QString destination = folder.filePath(qs("Tovira.saver"));
    writeFile(destination + qs("/keep"), "keep");

    const auto replaced = files.replaceItem(destination, missing);
    ASSERT_TRUE(replaced.has_value());
    // The message has to name the path that failed, and the next line checks that the destination
    // was not touched before the failure.
    EXPECT_TRUE(replaced->contains(missing));
    EXPECT_EQ(readFile(destination + qs("/keep")), "keep");
    EXPECT_TRUE(files.moveItem(missing, folder.filePath(qs("elsewhere"))).has_value());
    // Removing something that is not there is an error, not a silent success.
    EXPECT_TRUE(files.removeItem(missing).has_value());
    // A file where a folder is asked for.
    EXPECT_TRUE(files.createDirectory(destination + qs("/keep/below")).has_value());
}

TEST_F(LocalFileSystemTest, CreateAndRemoveWholeTrees)
{
    const QString deep = folder.filePath(qs("a/b/c"));
    ASSERT_EQ(files.createDirectory(deep), std::nullopt);
    // Creating a folder that already exists succeeds, so callers need not check first.
    EXPECT_EQ(files.createDirectory(deep), std::nullopt);
    EXPECT_TRUE(QFileInfo(deep).isDir());

    // A link to a folder is removed, not followed.
    ASSERT_TRUE(QFile::link(module, deep + qs("/link")));
    ASSERT_EQ(files.removeItem(folder.filePath(qs("a"))), std::nullopt);
    EXPECT_FALSE(files.exists(folder.filePath(qs("a"))));
    EXPECT_TRUE(files.exists(module + qs("/tovira-saver")));

    // A dangling link is an item too.
    const QString dangling = folder.filePath(qs("dangling"));
    ASSERT_TRUE(QFile::link(folder.filePath(qs("nowhere")), dangling));
    // A check that follows links, as QFile::exists does, would answer false here.
    EXPECT_TRUE(files.exists(dangling));
}

// At every start of the application the installed copy is refreshed: copied only when a file of the
// application's module differs in size or time (or is added or gone), and the manager says whether it
// copied, so the daemon is restarted only then.
TEST_F(LocalFileSystemTest, AnUnchangedModuleIsNotCopiedAgain)
{
    ScreenSaverInstallManager::Services services;
    services.fileManager = std::make_shared<LocalScreenSaverFileSystem>();
    services.installDirectoryOverride = folder.filePath(qs("install"));
    // The module's path goes in through the services' own environment map, so the process
    // environment stays as it is.
    services.environment.insert(qs("TOVIRA_SCREENSAVER_MODULE_PATH"), module);
    const ScreenSaverInstallManager manager(services);
    const QString installed = folder.filePath(qs("install/Tovira.saver"));
    // The inode number tells a replaced file from one left alone, even when the contents are
    // equal. lstat looks at the path itself, and 0 stands for a file that could not be read.
    const auto inode = [](const QString &path) {
        struct stat info
        {
        };
        return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : ino_t(0);
    };

    EXPECT_FALSE(manager.isModuleInstalled());
    EXPECT_TRUE(manager.refreshInstalledModule()) << "a first copy";
    EXPECT_TRUE(manager.isModuleInstalled());
    EXPECT_TRUE(files.holdsSameItems(module, installed));
    const ino_t first = inode(installed + qs("/tovira-saver"));

    struct Step
    {
        const char *name;
        std::function<void()> change;
        bool copied;
    };
    // The steps build on one another and must keep their order: "nothing changed since" proves
    // something only because the step before it made a copy.
    const Step steps[] = {
        { "nothing changed", [] {}, false },
        { "a file rewritten with another size",
            [&] { writeFile(module + qs("/module.json"), "{ \"v\": 2 }"); }, true },
        { "nothing changed since", [] {}, false },
        { "a file touched",
            [&] {
                QFile file(module + qs("/tovira-saver"));
                ASSERT_TRUE(file.open(QIODevice::ReadWrite));
                // The size stays at 7 bytes, so the time alone differs. Sixty seconds ahead cannot
                // match the earlier time, however fast the test runs.
                file.setFileTime(
                    QDateTime::currentDateTimeUtc().addSecs(60), QFileDevice::FileModificationTime);
            },
            true },
        { "a file added", [&] { writeFile(module + qs("/resources/new.txt"), "new"); }, true },
        { "the copy changed by hand", [&] { writeFile(installed + qs("/module.json"), "hand"); }, true },
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        // This is read after the change and before the refresh, so a difference below comes from
        // the refresh.
        const ino_t before = inode(installed + qs("/tovira-saver"));
        EXPECT_EQ(manager.refreshInstalledModule(), step.copied);
        // The program's inode is checked even when another file changed, since a copy replaces the
        // whole module and not just the differing file.
        EXPECT_EQ(inode(installed + qs("/tovira-saver")) != before, step.copied);
        EXPECT_TRUE(files.holdsSameItems(module, installed));
        // The whole install flow's copy step skips the same way.
        const ino_t now = inode(installed + qs("/tovira-saver"));
        ASSERT_TRUE(manager.installModule().hasValue());
        EXPECT_EQ(inode(installed + qs("/tovira-saver")), now);
    }
    // The first reading must not be the lambda's failure value, or the comparisons of inodes would
    // mean nothing.
    EXPECT_NE(first, 0u);
}

} // namespace
