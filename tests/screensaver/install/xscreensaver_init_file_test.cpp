// ~/.xscreensaver as the record of the chosen screen saver: what a write keeps and changes, what a read
// answers, and that no install path can change the command XScreenSaver runs.
#include "support/log_capture.h"

#include "screensaver/install/xscreensaver_init_file.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

namespace {

using Program = XScreenSaverInitFile::Program;

// Decodes as UTF-8 rather than Latin-1 because table names such as "Jürgen" pass through here as
// well and must reach the paths with the right characters.
QString qs(const char *text)
{
    return QString::fromUtf8(text);
}

// Holds nothing but plain path characters, so its command needs no quoting. The folder is not
// expected to exist: the tests that use this path compare text and start nothing.
const QString moduleFolder = qs("/home/ada/.local/share/tovira/screensavers/Tovira.saver");

// The fields of a Program are, in order, the enabled flag, the visual, the name and the command.
// The optional is dereferenced unchecked, so the folder must be one that moduleCommand can carry:
// a path with a tab or a line break gives nullopt there.
Program ours(const QString &folder = moduleFolder)
{
    return { true, {}, qs("Tovira"), *XScreenSaverInitFile::moduleCommand(folder) };
}

// Entries in the list end with a literal backslash-n, and the backslash after it continues the
// setting on the next line. The qix entry lacks that last backslash, which ends the list and makes
// "lock:" a setting again. Counted from 0, "selected: 1" is Moebius and our outdated entry is 2,
// so a write has to change the mode, the selection and our command together.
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

// Each case is checked three ways: the raw lines of the result, the result parsed again, and a
// second write over the first one.
TEST(XScreenSaverInitFileTest, WriteSelectsOurEntryAndKeepsEverythingElse)
{
    struct Case
    {
        const char *name;
        // nullopt stands for a file that does not exist, which is created. An existing empty file
        // is another matter and is refused, as FilesThatAreNoSettingsFileAreNotRewritten shows.
        std::optional<QByteArray> contents;
        QList<Program> defaults;
        QList<Program> programs;
        // Zero-based position of our entry in programs. In the first case maze is 0 and Moebius is
        // 1, so ours is 2.
        int selected;
        // Compared as whole lines, tabs included, so a setting that is merely reformatted counts
        // as lost.
        QStringList keptLines;
    };
    // These count only for a missing file: the first case passes them along with an existing file,
    // and neither entry turns up in its expected list.
    const QList<Program> defaults
        = { { true, {}, {}, qs("maze --root") }, { false, qs("GL"), {}, qs("superquadrics --root") } };
    // Our entries are known by the program they run, not by their name or options: "T" without
    // --root is ours too. In that case the list is ours, maze, ours. The first is replaced in
    // place, the second goes, and the selection is 0. Without an entry of ours, as with "maze
    // -root" alone, the new one is appended and the selection is the former length of the list,
    // here 1.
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
        { "two old entries of ours become one",
            QByteArray("timeout: 0:05:00\n"
                       "programs: \"Tovira\" /a/Tovira.saver/tovira-saver --root \\n\\\n"
                       " maze -root \\n\\\n"
                       " \"T\" '/b/Tovira.saver/tovira-saver' \\n\n"),
            {}, { ours(), { true, {}, {}, qs("maze -root") } }, 0, { qs("timeout: 0:05:00") } },
        // Entries that run nothing are not written back: the selection counts only the others.
        { "entries without a command are dropped",
            QByteArray("timeout: 0:05:00\n"
                       "programs: \"\" \\n\\\n"
                       " \" \\n\\\n"
                       " : \\n\\\n"
                       " maze -root \\n\\\n"
                       " \"\\n\\\n"
                       " qix -root \\n\n"),
            {}, { { true, {}, {}, qs("maze -root") }, { true, {}, {}, qs("qix -root") }, ours() }, 2,
            { qs("timeout: 0:05:00") } },
        // A last line ending in a backslash would continue into the lines appended after it.
        { "a last line ending in a backslash",
            QByteArray("timeout: 0:05:00\nprograms: maze -root \\n\nlock: False\\"), {},
            { { true, {}, {}, qs("maze -root") }, ours() }, 1, { qs("lock: False") } },
        { "the same, with its line break", QByteArray("programs: maze -root \\n\nlock: False\\\n"), {},
            { { true, {}, {}, qs("maze -root") }, ours() }, 1, { qs("lock: False") } },
        // An entry whose command alone would read back as another entry keeps an empty name.
        { "commands that look like a visual, a name or a disabled mark",
            QByteArray("mode: random\nprograms: \"\" a:b --root \\n\\\n"
                       " \"\" -dash \\n\\\n"
                       " GL: \"\" \"quoted\" x \\n\n"),
            {},
            { { true, {}, {}, qs("a:b --root") }, { true, {}, {}, qs("-dash") },
                { true, qs("GL"), {}, qs("\"quoted\" x") }, ours() },
            3, {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QByteArray> written
            = XScreenSaverInitFile::withSelection(c.contents, c.defaults, ours());
        // Fatal on purpose: the lines below dereference the result.
        ASSERT_TRUE(written.has_value());
        // Splits at physical line breaks, so the continued lines of the programs list become items
        // of their own, and the anchored patterns below match at the start of a line.
        const QStringList lines = QString::fromUtf8(*written).split(QLatin1Char('\n'));
        for (const QString &line : c.keptLines)
            EXPECT_TRUE(lines.contains(line)) << line.toStdString();
        // Comparing with a one-item list checks the value and also that the key occurs once: a
        // second "mode:" line added below the user's would fail. Contents without any mode line
        // must gain one.
        EXPECT_EQ(lines.filter(QRegularExpression(qs("^mode:"))), QStringList { qs("mode:\t\tone") });
        EXPECT_EQ(lines.filter(QRegularExpression(qs("^selected:"))),
            QStringList { qs("selected:\t%1").arg(c.selected) });

        // Read back as XScreenSaver would: the list, and our entry as the choice.
        const std::optional<QVariantMap> dict = XScreenSaverInitFile::moduleDictOf(*written);
        ASSERT_TRUE(dict.has_value());
        // The type is present because the write has set the mode to one; under random it would be
        // absent. The path is the folder around the program, without "/tovira-saver".
        EXPECT_EQ(*dict,
            (QVariantMap {
                { qs("moduleName"), qs("Tovira") }, { qs("path"), moduleFolder }, { qs("type"), 0 } }));
        // The app-defaults parser serves for the user's file too: it takes "programs:" with or
        // without the leading star.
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
        // nullopt means that the file gives no answer. That differs from a map with empty strings,
        // which says that something else than a module in a folder is selected.
        std::optional<QVariantMap> expected;
    };
    // Index 0 is maze and index 1 is ours. The quotes around our path belong to the command, so
    // the expected folder has the blank but no quotes.
    const QByteArray list
        = "programs: maze -root \\n\\\n \"Tovira\" '/x y/Tovira.saver/tovira-saver' --root \\n\n";
    // The list has two entries, so "selected: 2" is the first index past its end. One line that is
    // no setting, or one byte that is not UTF-8, makes the whole file unanswerable, even though
    // mode, selection and list would be complete without it.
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

// Only XScreenSaver's own file is rewritten: any "word: text" file is not one.
TEST(XScreenSaverInitFileTest, FilesThatAreNoSettingsFileAreNotRewritten)
{
    // Several of these hold a usable programs list, so having one is not enough: "Name" and "Exec"
    // are keys XScreenSaver does not have, and the blank in "hello world" rules out a file whose
    // other keys are fine.
    const struct
    {
        const char *name;
        QByteArray contents;
    } cases[] = {
        { "prose", "this is no settings file\n" },
        { "not UTF-8", "mode: one\n\xfe\xff\nprograms: maze \\n\n" },
        { "password database", "root:x:0:0:root:/root:/bin/bash\nada:x:1000:1000:Ada:/home/ada:/bin/bash\n" },
        { "keys of another program", "Name: x\nExec: y\nprograms: maze \\n\n" },
        { "a key that is no resource name", "timeout: 1\nhello world: 2\nprograms: maze \\n\n" },
        { "no programs list", "timeout:\t0:05:00\nlock: False\n" },
        { "a programs list that runs nothing", "timeout: 1\nprograms: \"\" \\n\\\n : \\n\n" },
        { "empty", "" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The defaults are empty and the contents are present, so nullopt here is a refusal and
        // cannot be confused with a missing file.
        EXPECT_EQ(XScreenSaverInitFile::withSelection(c.contents, {}, ours()), std::nullopt);
    }
}

TEST(XScreenSaverInitFileTest, AppDefaultsProgramListIsRead)
{
    // In this format keys begin with a star, and lines starting with "!" or "#" are skipped. "-
    // GL:" marks an entry as disabled and names its visual. The "*hacks" line follows the list
    // directly, to show that the list ends at the line without a trailing backslash.
    const QByteArray appDefaults = "! comment\n"
                                   "#error Do not run app-defaults files through xrdb!\n"
                                   "*mode:\t\t\trandom\n"
                                   "*programs:\t\t\t\t\t\t\t\t      \\\n"
                                   "\t\t\t\tmaze --root\t\t\t\t    \\n\\\n"
                                   "- GL: \t\t\t\tsuperquadrics --root\t\t\t    \\n\\\n"
                                   "\t\t\t\tattraction --root\t\t\t    \\n\n"
                                   "*hacks.maze.name:\tMaze\n";
    // The tabs and blanks used to align the columns are trimmed from both ends of a command, while
    // the blank inside it stays.
    EXPECT_EQ(XScreenSaverInitFile::programsOfAppDefaults(appDefaults),
        (QList<Program> { { true, {}, {}, qs("maze --root") },
            { false, qs("GL"), {}, qs("superquadrics --root") },
            { true, {}, {}, qs("attraction --root") } }));
}

// The command reaches a shell (XScreenSaver runs commands with quotes through /bin/sh): whatever the
// home folder's name, it must start exactly our program with the one option.
TEST(XScreenSaverInitFileTest, ModuleCommandRunsExactlyTheModuleWhateverThePath)
{
    // The folders are real because the commands are really run, and whatever a stray command might
    // create is deleted along with them.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // "two  spaces" is aimed at the folding of blanks: a run of two written as it is would shrink
    // to one, even inside quotes, and the path would name another folder.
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
        // printf repeats its format for each argument, so the script prints its own path and then
        // one line per argument. A path split in two or an additional option would appear as a
        // different set of lines.
        script.write("#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\"\n");
        script.close();
        // exec needs the execute bit, and the shell that interprets the script needs to read it.
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        const std::optional<QString> command = XScreenSaverInitFile::moduleCommand(module);
        ASSERT_TRUE(command.has_value());
        // commandProgram has to undo the quoting that moduleCommand applied and give back the
        // exact path.
        EXPECT_EQ(XScreenSaverInitFile::commandProgram(*command), program);

        // Through the file: written, read back as XScreenSaver reads it, folded as it folds blanks.
        const std::optional<QByteArray> file
            = XScreenSaverInitFile::withSelection(std::nullopt, {}, ours(module));
        ASSERT_TRUE(file.has_value());
        const QList<Program> listed = XScreenSaverInitFile::programsOfAppDefaults(*file);
        ASSERT_EQ(listed.size(), 1);
        QString folded = listed.at(0).command;
        // Any run of blanks or tabs becomes one blank, in quoted parts as well, so the command has
        // to survive this without relying on its quotes.
        folded.replace(QRegularExpression(qs("[ \\t]+")), qs(" "));

        QProcess shell;
        // The "touch pwned" in one of the names would create its file in the working directory,
        // which is where the last check of the loop looks for it.
        shell.setWorkingDirectory(folder.path());
        // QProcess passes the arguments on as they are, so the command is parsed by this one
        // shell. exec replaces the shell with the program.
        shell.start(qs("/bin/sh"), { qs("-c"), qs("exec ") + folded });
        ASSERT_TRUE(shell.waitForFinished(5000));
        EXPECT_EQ(QString::fromUtf8(shell.readAllStandardOutput()), program + qs("\n--root\n"));
        EXPECT_FALSE(QFile::exists(folder.filePath(qs("pwned"))));
    }
    // A line break or a tab in the path yields no command at all, rather than one that would name
    // a different path once written and read.
    EXPECT_EQ(XScreenSaverInitFile::moduleCommand(qs("/home/a\nb/Tovira.saver")), std::nullopt);
    EXPECT_EQ(XScreenSaverInitFile::moduleCommand(qs("/home/a\tb/Tovira.saver")), std::nullopt);
}

// GoogleTest builds a new fixture for each test, so every test starts with an empty home folder
// and its own app-defaults.
class InitFileOnDiskTest : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running. The defaults reach the disk when the
    // local QFile is destroyed at the end of the function.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QDir().mkpath(folder.filePath(qs("app-defaults")));
        QFile defaults(folder.filePath(qs("app-defaults/XScreenSaver")));
        ASSERT_TRUE(defaults.open(QIODevice::WriteOnly));
        defaults.write("*programs: maze --root \\n\\\n qix --root \\n\n");
    }

    // Builds a new object on each call, so a read after a write takes its answer from the disk and
    // not from anything an earlier object may remember.
    XScreenSaverInitFile file() const
    {
        return XScreenSaverInitFile(
            folder.filePath(qs(".xscreensaver")), folder.filePath(qs("app-defaults")));
    }

    // Used both as what is written and as what is expected back, so it has the exact keys a read
    // gives in mode one.
    QVariantMap dict() const
    {
        return { { qs("moduleName"), qs("Tovira") }, { qs("path"), moduleFolder }, { qs("type"), 0 } };
    }

    QTemporaryDir folder;
};

TEST_F(InitFileOnDiskTest, MissingFileIsCreatedFromTheAppDefaultsAndReadsBack)
{
    // The app-defaults exist already, yet a read finds nothing: they supply programs for a write
    // and do not count as a selection.
    EXPECT_EQ(file().readModuleDict(), std::nullopt);
    // The return value is the failure, so nullopt means that the write succeeded.
    ASSERT_EQ(file().writeModuleDict(dict()), std::nullopt);
    EXPECT_EQ(file().readModuleDict(), dict());
    QFile written(file().path());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QList<Program> listed = XScreenSaverInitFile::programsOfAppDefaults(written.readAll());
    // The two default entries and then ours.
    ASSERT_EQ(listed.size(), 3);
    EXPECT_EQ(listed.at(1).command, qs("qix --root"));
}

TEST_F(InitFileOnDiskTest, UnreadableOrUnparsableFileIsLeftUntouched)
{
    struct Case
    {
        const char *name;
        QByteArray contents;
        // When false, the file is replaced by a folder of the same name before the write.
        bool readable;
    };
    const Case cases[] = {
        { "unparsable", "no settings here\n", true },
        { "unreadable", "mode: random\n", false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile target(file().path());
        // The result is ignored because no file exists yet in the first round.
        target.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(target.open(QIODevice::WriteOnly | QIODevice::Truncate));
        target.write(c.contents);
        target.close();
        if (!c.readable) {
            // Root reads any file: a folder in its place is what it cannot read as a file.
            ASSERT_TRUE(QFile::remove(file().path()));
            ASSERT_TRUE(QDir().mkpath(file().path()));
        }
        // Created after the setup and anew in each round, so the count below belongs to this one
        // write.
        LogCapture log("tovira.ScreenSaverInstall");

        EXPECT_TRUE(file().writeModuleDict(dict()).has_value());

        EXPECT_EQ(log.messages().size(), 1);
        if (c.readable) {
            ASSERT_TRUE(target.open(QIODevice::ReadOnly));
            EXPECT_EQ(target.readAll(), c.contents);
            target.close();
        } else {
            EXPECT_TRUE(QFileInfo(file().path()).isDir());
            // QFile::remove does not delete a folder, hence QDir.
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
    // Set after the content is written, to fix a known mode whatever the umask gave the new file.
    ASSERT_TRUE(target.setPermissions(QFile::ReadOwner | QFile::WriteOwner));

    ASSERT_EQ(file().writeModuleDict(dict()), std::nullopt);

    struct stat info
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(file().path()).constData(), &info), 0);
    // The mask drops the file type bits. If the rewrite put a newly created file in place without
    // copying the mode, a umask of 022 would typically leave 0644 here.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Shows that the file was really rewritten; an untouched file would pass the permission check
    // too.
    EXPECT_EQ(file().readModuleDict(), dict());
}

// What is found at ~/.xscreensaver decides whether it is written: a device or a FIFO is refused at once
// (neither read without bound nor waited on), another program's file is left byte for byte even through a
// link, a read-only file is left alone, and a link to a settings file of the user's is followed.
TEST_F(InitFileOnDiskTest, HostileFilesAreRefusedAtOnceAndLeftAsTheyAre)
{
    using WriteFailure = XScreenSaverInitFile::WriteFailure;
    const QByteArray settings = "timeout: 0:10:00\nprograms: maze -root \\n\n";
    const QByteArray passwd = "root:x:0:0:root:/root:/bin/bash\nada:x:1000:1000:Ada:/home/ada:/bin/bash\n";
    const QString elsewhere = folder.filePath(qs("elsewhere"));
    // An ASSERT inside a lambda returns from the lambda and not from the test, so a failed setup
    // is recorded but the case goes on. The permissions come last because a read-only file could
    // not be opened for writing.
    const auto write = [](const QString &path, const QByteArray &contents, QFile::Permissions permissions) {
        QFile target(path);
        target.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(target.open(QIODevice::WriteOnly | QIODevice::Truncate));
        target.write(contents);
        target.close();
        ASSERT_TRUE(target.setPermissions(permissions));
    };
    const QFile::Permissions writable = QFile::ReadOwner | QFile::WriteOwner;
    struct Case
    {
        const char *name;
        std::function<void(const QString &)> make;
        // nullopt marks a case in which the write must succeed.
        std::optional<WriteFailure> failure;
        // The file whose contents must be unchanged (the link's target for a link), and what it holds.
        QString kept;
        QByteArray keptContents;
    };
    const Case cases[] = {
        { "a link to /dev/zero", [](const QString &path) { ASSERT_TRUE(QFile::link(qs("/dev/zero"), path)); },
            WriteFailure::Unreadable, {}, {} },
        { "a FIFO",
            [](const QString &path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); },
            WriteFailure::Unreadable, {}, {} },
        { "a link to a FIFO",
            [&](const QString &path) {
                ASSERT_EQ(::mkfifo(QFile::encodeName(elsewhere).constData(), 0600), 0);
                ASSERT_TRUE(QFile::link(elsewhere, path));
            },
            WriteFailure::Unreadable, {}, {} },
        { "a dangling link", [&](const QString &path) { ASSERT_TRUE(QFile::link(elsewhere, path)); },
            WriteFailure::Unreadable, {}, {} },
        { "larger than 1 MiB",
            [&](const QString &path) {
                // Begins with valid settings, so the size alone is the reason for refusal: the
                // total exceeds maxFileSize by the length of settings.
                write(path, settings + QByteArray(XScreenSaverInitFile::maxFileSize, '#'), writable);
            },
            WriteFailure::Unreadable, {}, {} },
        { "a link to a password file",
            [&](const QString &path) {
                write(elsewhere, passwd, writable);
                ASSERT_TRUE(QFile::link(elsewhere, path));
            },
            WriteFailure::NotASettingsFile, elsewhere, passwd },
        { "garbage", [&](const QString &path) { write(path, "\x01\x02garbage\n", writable); },
            WriteFailure::NotASettingsFile, file().path(), "\x01\x02garbage\n" },
        { "read-only", [&](const QString &path) { write(path, settings, QFile::ReadOwner); },
            WriteFailure::ReadOnly, file().path(), settings },
        { "a link to a settings file of the user's",
            [&](const QString &path) {
                write(elsewhere, settings, writable);
                ASSERT_TRUE(QFile::link(elsewhere, path));
            },
            std::nullopt, {}, {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = file().path();
        // Removing a link deletes the link and not what it points to, so /dev/zero is not touched
        // and elsewhere has to be removed separately. Either may be absent, so the results are
        // ignored.
        QFile::remove(path);
        QFile::remove(elsewhere);
        c.make(path);
        LogCapture log("tovira.ScreenSaverInstall");

        EXPECT_EQ(file().writeModuleDict(dict()), c.failure);

        // Left empty where there is nothing sensible to compare: opening a FIFO without a writer
        // would block, and /dev/zero has no end.
        if (!c.kept.isEmpty()) {
            QFile kept(c.kept);
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.readAll(), c.keptContents);
        }
        if (c.failure) {
            EXPECT_EQ(log.messages().size(), 1) << "the reason is logged";
        } else {
            // Replacing the path itself would turn the link into a plain file and leave the user's
            // real settings outdated, so the target is also read directly below.
            EXPECT_TRUE(QFileInfo(path).isSymLink()) << "the link stays a link";
            EXPECT_EQ(file().readModuleDict(), dict());
            EXPECT_EQ(XScreenSaverInitFile(elsewhere).readModuleDict(), dict());
        }
        // Reading refuses the same files without blocking.
        if (c.failure == WriteFailure::Unreadable) {
            EXPECT_EQ(file().readModuleDict(), std::nullopt);
        }
    }
}

// XScreenSaver Settings shows an entry as installed when the command's text up to its first blank is a
// file that exists (or a program on the search path); XScreenSaver runs a command without shell
// characters by splitting it at blanks. A plain path is written bare; any other is handed to /bin/sh.
TEST(XScreenSaverInitFileTest, TheModuleIsWrittenSoXScreenSaverSettingsFindsIt)
{
    // The bare cases also need the temporary folder's own path to consist of plain characters,
    // since it is part of the command.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const struct
    {
        const char *name;
        bool bare;
    } cases[] = {
        { "plain", true },
        { "dots.dashes-and_under+plus,comma@at%pct", true },
        { "Jürgen", true },
        { "with space", false },
        { "colon:in", false },
        { "quote'", false },
        { "dollar$HOME", false },
        { "star*", false },
        { "equals=", false },
        { "tab\tin", false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The folder is not created: the command follows from the text of the path.
        const QString module = folder.filePath(qs(c.name) + qs("/Tovira.saver"));
        const QString program = module + qs("/tovira-saver");
        const std::optional<QString> command = XScreenSaverInitFile::moduleCommand(module);
        if (QString::fromUtf8(c.name).contains(QLatin1Char('\t'))) {
            EXPECT_EQ(command, std::nullopt) << "a control character cannot be carried";
            // Going on would make ours() dereference an empty optional.
            continue;
        }
        ASSERT_TRUE(command.has_value());
        EXPECT_EQ(XScreenSaverInitFile::commandProgram(*command), program);
        // The text up to the first blank, which is what the settings window looks up. A bare "with
        // space" would give a path ending in "/with", which does not exist.
        const QString firstWord = command->section(QLatin1Char(' '), 0, 0);
        if (c.bare) {
            EXPECT_EQ(*command, program + qs(" --root"));
            EXPECT_EQ(firstWord, program);
        } else {
            EXPECT_EQ(firstWord, qs("/bin/sh"));
            // The inner script is fixed text. The quoted path after it arrives as $0 and --root as
            // "$@", so the path is handed over as data and is not parsed a second time.
            EXPECT_TRUE(command->startsWith(qs("/bin/sh -c 'exec \"$0\" \"$@\"' '")));
        }
        // Read back from the file as the list's entry, with our name and the program's folder.
        const std::optional<QByteArray> file
            = XScreenSaverInitFile::withSelection(std::nullopt, {}, ours(module));
        ASSERT_TRUE(file.has_value());
        const std::optional<QVariantMap> dict = XScreenSaverInitFile::moduleDictOf(*file);
        ASSERT_TRUE(dict.has_value());
        // Passes through quoting, the file format and unquoting, and must come out as the same
        // folder.
        EXPECT_EQ(dict->value(qs("path")).toString(), module);
    }
}

} // namespace
