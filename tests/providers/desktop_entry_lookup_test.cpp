/*
 * Checks how a desktop entry id becomes a path, a display name and an icon name, using entry files
 * that DesktopEntriesFixture writes for each test. The first tests cover folder order, parsing and
 * the choice of a localized name. The later ones cover the cache inside a DesktopEntryLookup,
 * which keeps misses as well as hits and has a size limit, and an entry path that is not a regular
 * file. Because answers are kept per object, a test that needs a fresh read makes a new lookup.
 */
#include "providers/desktop_entry_lookup.h"

#include "now_playing_test_support.h"

#include <QFile>
#include <QLocale>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

TEST(DesktopEntryLookupTest, NamesAndPaths)
{
    DesktopEntriesFixture entries;
    entries.write(QStringLiteral("player"), "[Desktop Entry]\nType=Application\nName=Player\n");
    // The same id in both folders with different names, so the answer shows which folder was read.
    entries.write(
        QStringLiteral("player"), "[Desktop Entry]\nName=System Player\n", QStringLiteral("system"));
    entries.write(
        QStringLiteral("system-only"), "[Desktop Entry]\nName=Only In System\n", QStringLiteral("system"));
    entries.write(QStringLiteral("nameless"), "[Desktop Entry]\nExec=nameless\n");
    entries.write(QStringLiteral("escaped"), "[Desktop Entry]\nName=Tab\\tand\\sspace\\\\\n");
    // Two decoys come before the real name: a commented line and the Name of an action group. The
    // spaces around the equals sign and at the line's end must be trimmed.
    entries.write(QStringLiteral("grouped"),
        "# Name=Comment\n[Desktop Action play]\nName=Action\n[Desktop Entry]\nName = Grouped \n");

    struct Case
    {
        const char *name;
        const char *id;
        // Empty means no entry was found. An entry that exists but has no Name gives its id
        // instead, as "nameless" does.
        const char *expected;
    };
    const Case cases[] = {
        { "the home folder comes first", "player", "Player" },
        { "then the system folders", "system-only", "Only In System" },
        { "no Name: the file name", "nameless", "nameless" },
        { "escapes", "escaped", "Tab\tand space\\" },
        { "only the main group counts", "grouped", "Grouped" },
        { "no entry", "missing", "" },
        { "an id is no path", "../home/applications/player", "" },
        { "empty", "", "" },
    };
    DesktopEntryLookup lookup;
    for (const Case &c : cases)
        EXPECT_EQ(lookup.displayName(QString::fromUtf8(c.id)), QString::fromUtf8(c.expected)) << c.name;
    EXPECT_TRUE(lookup.entryPath(QStringLiteral("player"))
                    .endsWith(QStringLiteral("/home/applications/player.desktop")));
    EXPECT_EQ(lookup.entryPath(QStringLiteral("missing")), QString());
}

TEST(DesktopEntryLookupTest, NameInTheLocale)
{
    DesktopEntriesFixture entries;
    // The most specific name wins: de_AT takes Name[de_AT], while de_DE has no line of its own and
    // falls back to Name[de].
    entries.write(QStringLiteral("full"), "[Desktop Entry]\nName=Music\nName[de]=Musik\nName[de_AT]=Musi\n");
    // The localized line stands before the plain one, so a reader that keeps the last name it
    // meets would fail.
    entries.write(QStringLiteral("language"), "[Desktop Entry]\nName[de]=Musik\nName=Music\n");
    entries.write(QStringLiteral("plain"), "[Desktop Entry]\nName=Music\nName[fr]=Musique\n");
    // An empty localized value counts as missing, so the plain Name is used and not an empty text.
    entries.write(QStringLiteral("empty-localized"), "[Desktop Entry]\nName[de_DE]=\nName=Music\n");

    struct Case
    {
        const char *id;
        const char *locale;
        const char *expected;
    };
    const Case cases[] = {
        { "full", "de_AT", "Musi" },
        { "full", "de_DE", "Musik" },
        { "language", "de_DE", "Musik" },
        { "plain", "de_DE", "Music" },
        { "plain", "C", "Music" },
        { "empty-localized", "de_DE", "Music" },
    };
    DesktopEntryLookup lookup;
    for (const Case &c : cases) {
        const QString path = lookup.entryPath(QString::fromUtf8(c.id));
        // Static, with path and locale passed in, so neither the cache nor the machine's locale
        // affects the result.
        EXPECT_EQ(DesktopEntryLookup::localizedName(path, QString::fromUtf8(c.locale)),
            QString::fromUtf8(c.expected))
            << c.id << " " << c.locale;
    }
}

TEST(DesktopEntryLookupTest, AnswersAreKeptPerId)
{
    DesktopEntriesFixture entries;
    DesktopEntryLookup lookup;
    EXPECT_EQ(lookup.displayName(QStringLiteral("late")), QString());
    entries.write(QStringLiteral("late"), "[Desktop Entry]\nName=Late\n");
    // The file exists by now, but the earlier miss was kept. The new lookup on the next line has
    // no kept answers and finds it.
    EXPECT_EQ(lookup.displayName(QStringLiteral("late")), QString());
    EXPECT_EQ(DesktopEntryLookup().displayName(QStringLiteral("late")), QStringLiteral("Late"));
}

TEST(DesktopEntryLookupTest, APlayerNamingEndlessIdsKeepsTheCacheBounded)
{
    DesktopEntriesFixture entries;
    entries.write(QStringLiteral("player"), "[Desktop Entry]\nName=Player\n");
    DesktopEntryLookup lookup;
    EXPECT_EQ(lookup.displayName(QStringLiteral("player")), QStringLiteral("Player"));
    // With "player" this asks for 1001 different ids. None of these thousand has a file, so misses
    // must count towards the limit too.
    for (int id = 0; id < 1000; ++id)
        lookup.displayName(QStringLiteral("player-%1").arg(id));
    EXPECT_EQ(lookup.cachedCount(), DesktopEntryLookup::maxCachedEntries);
    // An id that made room is looked up again.
    EXPECT_EQ(lookup.displayName(QStringLiteral("player")), QStringLiteral("Player"));
}

TEST(DesktopEntryLookupTest, APipeInAnEntrysPlaceIsReadAsNothing)
{
    DesktopEntriesFixture entries;
    const QString path
        = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/applications/piped.desktop");
    // Opening a pipe for reading normally waits for a writer, and none ever comes here. A lookup
    // that opened it like a plain file would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    DesktopEntryLookup lookup;
    EXPECT_EQ(DesktopEntryLookup::localizedName(path, QStringLiteral("de_DE")), QString());
    EXPECT_EQ(lookup.iconName(QStringLiteral("piped")), QString());
}

} // namespace
