/*
 * Pins the release-note table and the lookups over it: contents and order, exact texts, the tie to
 * the build's version, localized dates, the date fallback and the choice of notes to show. Several
 * tests index the table by position, with 0 the newest note (1.3) and 3 the oldest (1.0). Adding a
 * release therefore shifts the expectations in more than one test: the table, the texts, the dates
 * and the selections must be updated together.
 */
#include "onboarding/release_note.h"

#include <gtest/gtest.h>

namespace {

TEST(ReleaseNote, TableHoldsFourReleasesNewestFirstWithTheirEntryCounts)
{
    const QList<ReleaseNote> &all = ReleaseNote::all();
    // ASSERT rather than EXPECT: the loop below reads all[0] to all[3], so a shorter list has to
    // stop the test here.
    ASSERT_EQ(all.size(), 4);
    const struct
    {
        const char *version;
        int year;
        int month;
        int entries;
        const char *firstTitle;
        const char *lastTitle;
    } expected[] = {
        { "1.3", 2026, 4, 9, "Contrast on Every Wallpaper", "Portuguese & Brazilian Portuguese" },
        { "1.2", 2026, 4, 6, "Desktop Edit Mode", "UI Polish" },
        { "1.1", 2026, 3, 11, "New Editor", "Korean Localization" },
        { "1.0", 2026, 2, 4, "22 Clock Faces", "Per-Monitor Faces" },
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(expected[i].version);
        const ReleaseNote &note = all[i];
        EXPECT_EQ(note.version, QString::fromLatin1(expected[i].version));
        EXPECT_EQ(note.entries.size(), expected[i].entries);
        EXPECT_EQ(note.entries.first().title, QString::fromUtf8(expected[i].firstTitle));
        EXPECT_EQ(note.entries.last().title, QString::fromUtf8(expected[i].lastTitle));
        // The first local moment of the release month.
        EXPECT_EQ(note.date, QDateTime(QDate(expected[i].year, expected[i].month, 1), QTime(0, 0)));
        for (const ReleaseNote::Entry &entry : note.entries) {
            EXPECT_FALSE(entry.icon.isEmpty());
            EXPECT_FALSE(entry.detail.isEmpty());
        }
    }
    // The same table on every call: built once.
    EXPECT_EQ(&ReleaseNote::all(), &all);
}

TEST(ReleaseNote, TextsKeepTheirTypographicCharacters)
{
    const QList<ReleaseNote> &all = ReleaseNote::all();
    // Index 1 is 1.2 and entry 2 its third entry, so moving an entry breaks this check as surely
    // as rewording it.
    EXPECT_EQ(all[1].entries[2].detail,
        QString::fromUtf8("Ctrl+O opens the app and Ctrl+E edits on the desktop; Ctrl+Alt+Right and "
                          "Ctrl+Alt+Left change the face from anywhere."));
    EXPECT_EQ(all[0].entries[1].detail,
        QString::fromUtf8("Switch desktops, change wallpaper, or enter dark mode — each face catches up at once."));
    // Names the em dash by code point, so this check does not depend on how the literal above was
    // decoded.
    EXPECT_TRUE(all[0].entries[1].detail.contains(QChar(0x2014)));
    EXPECT_EQ(all[0].entries[7].title, QStringLiteral("Lighter on Your Computer"));
}

// QStringLiteral needs TOVIRA_VERSION to expand to a string literal. Raising the project version
// without adding a first note for it fails here.
TEST(ReleaseNote, TheNewestNoteIsTheVersionTheProgramCarries)
{
    // About shows the program's version (the build's project version): What's New must not run ahead of
    // it, nor lag behind.
    EXPECT_EQ(ReleaseNote::all().first().version, QStringLiteral(TOVIRA_VERSION));
}

TEST(ReleaseNote, FormattedDateIsMonthNameAndYearInTheLocale)
{
    const struct
    {
        const char *locale;
        // In table order: versions[i] is the text expected for the date of all()[i], so "März
        // 2026" at index 2 belongs to 1.1.
        const char *versions[4];
    } cases[] = {
        { "en_US", { "April 2026", "April 2026", "March 2026", "February 2026" } },
        { "de_DE", { "April 2026", "April 2026", "März 2026", "Februar 2026" } },
        { "fr_FR", { "avril 2026", "avril 2026", "mars 2026", "février 2026" } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.locale);
        const QLocale locale(QString::fromLatin1(c.locale));
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(ReleaseNote::all()[i].formattedDate(locale), QString::fromUtf8(c.versions[i]));
    }
}

TEST(ReleaseNote, MakeDateFallsBackToNowWhenTheMonthMakesNoDate)
{
    EXPECT_EQ(ReleaseNote::makeDate(2026, 4), QDateTime(QDate(2026, 4, 1), QTime(0, 0)));
    // Month 13 makes no date, so the result is the current time. Its exact value can't be
    // predicted, hence the two clock readings around the call.
    const QDateTime before = QDateTime::currentDateTime();
    const QDateTime fallback = ReleaseNote::makeDate(2026, 13);
    EXPECT_GE(fallback, before);
    EXPECT_LE(fallback, QDateTime::currentDateTime());
}

TEST(ReleaseNote, NotesToShowForKnownUnknownAndEveryVersion)
{
    const struct
    {
        const char *version;
        bool showAll;
        QStringList versions;
        // Entry count of the first note returned. It is compared only when there is a note, so the
        // 0 in the empty rows has no effect.
        int firstEntries;
    } cases[] = {
        { "1.3", false, { QStringLiteral("1.3") }, 9 },
        { "1.0", false, { QStringLiteral("1.0") }, 4 },
        { "1.3.1", false, {}, 0 },
        { "0", false, {}, 0 },
        { "", false, {}, 0 },
        { "1.3", true, { "1.3", "1.2", "1.1", "1.0" }, 9 },
        { "", true, { "1.3", "1.2", "1.1", "1.0" }, 9 },
        { "9.9", true, { "1.3", "1.2", "1.1", "1.0" }, 9 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.version) + (c.showAll ? " all" : " one"));
        // Without showAll the version must match exactly: "1.3.1" finds nothing and does not fall
        // back to "1.3". With showAll the version plays no part: "9.9" and "" still give all four
        // notes.
        const QList<ReleaseNote> notes = ReleaseNote::notesToShow(QString::fromLatin1(c.version), c.showAll);
        QStringList versions;
        for (const ReleaseNote &note : notes)
            versions << note.version;
        EXPECT_EQ(versions, c.versions);
        if (!notes.isEmpty()) {
            EXPECT_EQ(notes.first().entries.size(), c.firstEntries);
        }
    }
    // Versions match as text, not as numbers: "1.3.0" is not "1.3".
    EXPECT_FALSE(ReleaseNote::noteForVersion(QStringLiteral("1.3.0")).has_value());
    EXPECT_EQ(ReleaseNote::noteForVersion(QStringLiteral("1.1"))->entries.size(), 11);
}

} // namespace
