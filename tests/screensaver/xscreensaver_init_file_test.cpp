// ~/.xscreensaver as the record of the chosen screen saver: what a write keeps and changes, what a read
// answers, and that no install path can change the command XScreenSaver runs.
#include "support/log_capture.h"

#include "screensaver/xscreensaver_init_file.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using Program = XScreenSaverInitFile::Program;

QString qs(const char *text)
{
    return QString::fromUtf8(text);
}

// The folder differs from the /old/place one in userFile, so an entry that was replaced can be
// told from one that was merely kept.
const QString moduleFolder = qs("/home/ada/.local/share/tovira/screensavers/Tovira.saver");

// Builds the entry a write is expected to leave: switched on, no visual, our title, and the
// command for the folder. The result of moduleCommand is dereferenced unchecked, so the folder
// must hold no tab or line break; for those moduleCommand answers nullopt.
Program ours(const QString &folder = moduleFolder)
{
    return { true, {}, qs("Tovira"), *XScreenSaverInitFile::moduleCommand(folder) };
}

// Four entries, ours at index 2, while the file selects 1 in random mode, so a write has to change
// both settings. Each entry ends in a literal \n; the backslash after it carries the list on to
// the next line. The qix line has no such backslash, which ends the list and makes "lock:" a
// setting again. The leading "- GL:" marks an entry that is switched off and bound to a visual.
const QByteArray userFile = "# XScreenSaver Preferences File\n"
                            "timeout:\t0:10:00\n"
                            "mode:\t\trandom\n"
                            "selected:\t1\n"
                            "! a comment\n"
                            "\n"
                            "programs:\t\t\\\n"
                            "\t\tmaze -root\t\\n\\\n"
                            "- GL:\t\"Moebius\"  moebius -root\t\\n\\\n"
                            "\t\t\"Tovira\"  '/old/place/Tovira.saver/tovira-saver' --root\t\\n\\\n"
                            "\t\tqix -root -solid\t\\n\n"
                            "lock:\t\tFalse\n";

TEST(XScreenSaverInitFileTest, WriteSelectsOurEntryAndKeepsEverythingElse)
{
    struct Case
    {
        const char *name;
        // nullopt stands for a file that does not exist, which is not the same as a file with no
        // program list.
        std::optional<QByteArray> contents;
        QList<Program> defaults;
        QList<Program> programs;
        int selected;
        // Compared as whole lines, so the tabs inside them have to survive too.
        QStringList keptLines;
    };
    // Two entries, so ours lands at index 2 when it is appended to them.
    const QList<Program> defaults
        = { { true, {}, {}, qs("maze --root") }, { false, qs("GL"), {}, qs("superquadrics --root") } };
    // The expected index is the place of our entry in the resulting list. In userFile the old
    // entry sits at 2 and the new one takes over that place; the defaults are ignored because the
    // file has a list. In the last case the entries at 0 and 2 are both ours, though the second is
    // titled "T", so the title cannot be what identifies them: the first is replaced, the other
    // dropped, and maze ends up at 1.
    const Case cases[] = {
        { "our old entry replaced where it was", userFile, defaults,
            { { true, {}, {}, qs("maze -root") }, { false, qs("GL"), qs("Moebius"), qs("moebius -root") },
                ours(), { true, {}, {}, qs("qix -root -solid") } },
            2,
            { qs("# XScreenSaver Preferences File"), qs("timeout:\t0:10:00"), qs("! a comment"),
                qs("lock:\t\tFalse") } },
        { "missing file starts from the defaults", std::nullopt, defaults,
            defaults + QList<Program> { ours() }, 2, {} },
        { "missing file without defaults holds ours alone", std::nullopt, {}, { ours() }, 0, {} },
        { "file without a list starts from the defaults", QByteArray("timeout:\t0:05:00\n"), defaults,
            defaults + QList<Program> { ours() }, 2, { qs("timeout:\t0:05:00") } },
        { "two old entries of ours become one",
            QByteArray("programs: \"Tovira\" /a/Tovira.saver/tovira-saver --root \\n\\\n"
                       " maze -root \\n\\\n"
                       " \"T\" '/b/Tovira.saver/tovira-saver' \\n\n"),
            {}, { ours(), { true, {}, {}, qs("maze -root") } }, 0, {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QByteArray> written
            = XScreenSaverInitFile::withSelection(c.contents, c.defaults, ours());
        ASSERT_TRUE(written.has_value());
        const QStringList lines = QString::fromUtf8(*written).split(QLatin1Char('\n'));
        for (const QString &line : c.keptLines)
            EXPECT_TRUE(lines.contains(line)) << line.toStdString();
        // Comparing with a list of one line checks the new value and also that no second "mode:"
        // line was added beside the old one.
        EXPECT_EQ(lines.filter(QRegularExpression(qs("^mode:"))), QStringList { qs("mode:\t\tone") });
        EXPECT_EQ(lines.filter(QRegularExpression(qs("^selected:"))),
            QStringList { qs("selected:\t%1").arg(c.selected) });

        // Read back as XScreenSaver would: the list, and our entry as the choice.
        const std::optional<QVariantMap> dict = XScreenSaverInitFile::moduleDictOf(*written);
        ASSERT_TRUE(dict.has_value());
        EXPECT_EQ(*dict,
            (QVariantMap {
                { qs("moduleName"), qs("Tovira") }, { qs("path"), moduleFolder }, { qs("type"), 0 } }));
        // The app-defaults reader accepts "programs:" without the leading star as well, so it
        // serves here to list the user's file.
        const QList<Program> listed = XScreenSaverInitFile::programsOfAppDefaults(*written);
        EXPECT_EQ(listed, c.programs);
        // Writing again changes nothing.
        EXPECT_EQ(XScreenSaverInitFile::withSelection(written, c.defaults, ours()), written);
    }
}

TEST(XScreenSaverInitFileTest, ReadAnswersTheSelectedEntry)
{
    struct Case
    {
        const char *name;
        QByteArray contents;
        // nullopt means no answer at all, unlike a map whose strings are empty.
        std::optional<QVariantMap> expected;
    };
    // Two entries, so 0 and 1 are the valid selections. The blank in the quoted folder must not
    // split the path.
    const QByteArray list
        = "programs: maze -root \\n\\\n \"Tovira\" '/x y/Tovira.saver/tovira-saver' --root \\n\n";
    // The path is the folder that holds the program, so a bare "maze" gives empty strings while
    // the keys stay present. The type appears only when one saver is fixed, not in random mode.
    // The last two cases have a valid selection, yet a single line without a colon, or a byte that
    // cannot occur in UTF-8, makes the whole file unanswerable.
    const Case cases[] = {
        { "mode one", "mode: one\nselected: 1\n" + list,
            QVariantMap { { qs("moduleName"), qs("Tovira") }, { qs("path"), qs("/x y/Tovira.saver") },
                { qs("type"), 0 } } },
        { "random mode has no type", "mode: random\nselected: 1\n" + list,
            QVariantMap { { qs("moduleName"), qs("Tovira") }, { qs("path"), qs("/x y/Tovira.saver") } } },
        { "program found on the search path has no folder", "mode: one\nselected: 0\n" + list,
            QVariantMap { { qs("moduleName"), QString() }, { qs("path"), QString() }, { qs("type"), 0 } } },
        { "index past the list", "mode: one\nselected: 2\n" + list, std::nullopt },
        { "no selection", "mode: one\n" + list, std::nullopt },
        { "a line that is no setting", "mode: one\nselected: 0\nnonsense\n" + list, std::nullopt },
        { "not UTF-8", "mode: one\nselected: 0\n\xff\n" + list, std::nullopt },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(XScreenSaverInitFile::moduleDictOf(c.contents), c.expected);
    }
}

TEST(XScreenSaverInitFileTest, UnparsableFilesAreNotRewritten)
{
    // nullopt leaves the caller with nothing to save, so the user's text cannot be lost to a
    // half-understood rewrite. The second file starts with a proper setting, which does not rescue
    // it.
    for (const QByteArray &contents :
        { QByteArray("this is no settings file\n"), QByteArray("mode: one\n\xfe\xff\n") }) {
        EXPECT_EQ(XScreenSaverInitFile::withSelection(contents, {}, ours()), std::nullopt);
    }
}

TEST(XScreenSaverInitFileTest, AppDefaultsProgramListIsRead)
{
    // Comment lines and the "#error" line are skipped, and the tabs and blanks padding each
    // command before its \n are not part of the command. The list stops after attraction, whose
    // line has no continuation, so the "*hacks" resource is not taken for a program.
    const QByteArray appDefaults = "! comment\n"
                                   "#error Do not run app-defaults files through xrdb!\n"
                                   "*mode:\t\t\trandom\n"
                                   "*programs:\t\t\t\t\t\t\t\t      \\\n"
                                   "\t\t\t\tmaze --root\t\t\t\t    \\n\\\n"
                                   "- GL: \t\t\t\tsuperquadrics --root\t\t\t    \\n\\\n"
                                   "\t\t\t\tattraction --root\t\t\t    \\n\n"
                                   "*hacks.maze.name:\tMaze\n";
    EXPECT_EQ(XScreenSaverInitFile::programsOfAppDefaults(appDefaults),
        (QList<Program> { { true, {}, {}, qs("maze --root") },
            { false, qs("GL"), {}, qs("superquadrics --root") },
            { true, {}, {}, qs("attraction --root") } }));
}

// The command reaches a shell (XScreenSaver runs commands with quotes through /bin/sh): whatever the
// home folder's name, it must start exactly our program with the one option.
TEST(XScreenSaverInitFileTest, ModuleCommandRunsExactlyTheModuleWhateverThePath)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Each name breaks a different kind of careless quoting: splitting at blanks, folding of
    // blanks, command substitution, an early closing quote, and glob, tilde or comment characters.
    const QString names[] = {
        qs("plain"),
        qs("with space"),
        qs("two  spaces"),
        qs("quote'in $(touch pwned) `x` ; rm -rf"),
        qs("double\"quote && back\\slash"),
        qs("*glob? [x] ~tilde #hash"),
    };
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString module = folder.filePath(name + qs("/Tovira.saver"));
        ASSERT_TRUE(QDir().mkpath(module));
        const QString program = module + qs("/tovira-saver");
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // printf repeats its format for each argument, so the program's path and every argument
        // come out on a line of their own. A path split into words would show up as additional
        // lines.
        script.write("#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\"\n");
        // Closing flushes the script and must come before it is run: Linux refuses to execute a
        // file that is still open for writing.
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        const std::optional<QString> command = XScreenSaverInitFile::moduleCommand(module);
        ASSERT_TRUE(command.has_value());
        // commandProgram has to undo the quoting that moduleCommand applied.
        EXPECT_EQ(XScreenSaverInitFile::commandProgram(*command), program);

        // Through the file: written, read back as XScreenSaver reads it, folded as it folds blanks.
        const std::optional<QByteArray> file
            = XScreenSaverInitFile::withSelection(std::nullopt, {}, ours(module));
        ASSERT_TRUE(file.has_value());
        const QList<Program> listed = XScreenSaverInitFile::programsOfAppDefaults(*file);
        ASSERT_EQ(listed.size(), 1);
        QString folded = listed.at(0).command;
        // After this fold "two  spaces" would name a different folder if both blanks stood side by
        // side in the command, so moduleCommand must write them in a form that survives.
        folded.replace(QRegularExpression(qs("[ \\t]+")), qs(" "));

        QProcess shell;
        // A relative "touch pwned" run by mistake would leave its file here, where the check below
        // looks for it.
        shell.setWorkingDirectory(folder.path());
        shell.start(qs("/bin/sh"), { qs("-c"), qs("exec ") + folded });
        ASSERT_TRUE(shell.waitForFinished(5000));
        EXPECT_EQ(QString::fromUtf8(shell.readAllStandardOutput()), program + qs("\n--root\n"));
        EXPECT_FALSE(QFile::exists(folder.filePath(qs("pwned"))));
    }
    // Such a path is refused, not quoted: entries are separated by lines, and the fold above would
    // turn a tab into a blank.
    EXPECT_EQ(XScreenSaverInitFile::moduleCommand(qs("/home/a\nb/Tovira.saver")), std::nullopt);
    EXPECT_EQ(XScreenSaverInitFile::moduleCommand(qs("/home/a\tb/Tovira.saver")), std::nullopt);
}

// Runs the class against real files in a temporary folder. The user's file does not exist at
// first, while the app-defaults offer two programs, so a first write yields a list of three.
class InitFileOnDiskTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The folder has to exist before the file is opened, since QFile creates no folders.
        QDir().mkpath(folder.filePath(qs("app-defaults")));
        QFile defaults(folder.filePath(qs("app-defaults/XScreenSaver")));
        ASSERT_TRUE(defaults.open(QIODevice::WriteOnly));
        defaults.write("*programs: maze --root \\n\\\n qix --root \\n\n");
    }

    // Every call makes a new object, so a read after a write has to get its answer from the disk
    // and not from something the writer remembered.
    XScreenSaverInitFile file() const
    {
        return XScreenSaverInitFile(
            folder.filePath(qs(".xscreensaver")), folder.filePath(qs("app-defaults")));
    }

    // The same map serves as the input of a write and the expected answer of a read; type 0
    // matches the mode "one" that a write sets.
    QVariantMap dict() const
    {
        return { { qs("moduleName"), qs("Tovira") }, { qs("path"), moduleFolder }, { qs("type"), 0 } };
    }

    QTemporaryDir folder;
};

TEST_F(InitFileOnDiskTest, MissingFileIsCreatedFromTheAppDefaultsAndReadsBack)
{
    // Reading a missing file gives no answer, even though the app-defaults are there.
    EXPECT_EQ(file().readModuleDict(), std::nullopt);
    ASSERT_TRUE(file().writeModuleDict(dict()));
    EXPECT_EQ(file().readModuleDict(), dict());
    QFile written(file().path());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QList<Program> listed = XScreenSaverInitFile::programsOfAppDefaults(written.readAll());
    // maze and qix from the app-defaults, then ours at index 2.
    ASSERT_EQ(listed.size(), 3);
    EXPECT_EQ(listed.at(1).command, qs("qix --root"));
}

TEST_F(InitFileOnDiskTest, UnreadableOrUnparsableFileIsLeftUntouched)
{
    struct Case
    {
        const char *name;
        QByteArray contents;
        bool readable;
    };
    const Case cases[] = {
        { "unparsable", "no settings here\n", true },
        { "unreadable", "mode: random\n", false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile target(file().path());
        // In the first round there is no file yet and this call simply fails, which is why its
        // result is not checked.
        target.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(target.open(QIODevice::WriteOnly | QIODevice::Truncate));
        target.write(c.contents);
        target.close();
        if (!c.readable) {
            // Root reads any file: a folder in its place is what it cannot read as a file.
            ASSERT_TRUE(QFile::remove(file().path()));
            ASSERT_TRUE(QDir().mkpath(file().path()));
        }
        // Created after the preparation, so the one message counted below comes from the write.
        LogCapture log("tovira.ScreenSaverInstall");

        EXPECT_FALSE(file().writeModuleDict(dict()));

        EXPECT_EQ(log.messages().size(), 1);
        if (c.readable) {
            // Opened again by name, so a new file put in place of the old one would be noticed
            // too.
            ASSERT_TRUE(target.open(QIODevice::ReadOnly));
            EXPECT_EQ(target.readAll(), c.contents);
            target.close();
        } else {
            EXPECT_TRUE(QFileInfo(file().path()).isDir());
            QDir(file().path()).removeRecursively();
        }
    }
}

TEST_F(InitFileOnDiskTest, RewriteKeepsThePermissions)
{
    QFile target(file().path());
    ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    target.write(userFile);
    target.close();
    // Owner-only on purpose: a file created anew usually gets wider permissions, such as 0644
    // under a umask of 022, so a rewrite that forgot to carry them over would show.
    ASSERT_TRUE(target.setPermissions(QFile::ReadOwner | QFile::WriteOwner));

    ASSERT_TRUE(file().writeModuleDict(dict()));

    // The keyword is required, because the function stat hides the type of the same name.
    struct stat info
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(file().path()).constData(), &info), 0);
    // The mask drops the file-type bits that st_mode also holds.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(file().readModuleDict(), dict());
}

} // namespace
