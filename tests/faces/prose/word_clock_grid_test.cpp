/*
 * Checks the built-in letter grids and the rules that turn a time into lit cells, without any
 * drawing. A time passes through three steps in a fixed order: roundedMinute gives the five-minute
 * step, hour12 uses that step to choose the hour to name, and litCells joins the cells for both.
 * The helper reading turns cells back into text, so the expectations show the words as they stand
 * in the grid, not as they are spoken.
 */
#include "faces/prose/word_clock_grid.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

// The size is written out by hand beside each grid, so a row lost from the grid data shows up as a
// mismatch.
struct NamedGrid
{
    const char *name;
    WordClockGrid grid;
    int rows;
    int columns;
};

std::vector<NamedGrid> allGrids()
{
    return {
        { "en", WordClockGrid::english(), 10, 11 },
        { "fr", WordClockGrid::french(), 10, 11 },
        { "de", WordClockGrid::german(), 10, 11 },
        { "es", WordClockGrid::spanish(), 10, 11 },
        { "ja", WordClockGrid::japanese(), 8, 6 },
        { "ko", WordClockGrid::korean(), 9, 6 },
    };
}

// The lit letters in reading order (row by row from the top, left to right), a space between runs that
// are not side by side in one row.
QString reading(const WordClockGrid &grid, const QSet<int> &cells)
{
    QStringList runs;
    // Asks only for positions inside the grid, so a lit cell beyond its edge would go unnoticed
    // here; the bounds have a test of their own.
    for (int row = 0; row < grid.characters.size(); ++row) {
        QString run;
        for (int column = 0; column < grid.characters[row].size(); ++column) {
            if (cells.contains(WordClockGrid::cell(row, column))) {
                run += grid.characters[row][column];
            } else if (!run.isEmpty()) {
                runs.append(run);
                run.clear();
            }
        }
        // A word may end in the last column, with no dark letter after it to close the run.
        if (!run.isEmpty())
            runs.append(run);
    }
    return runs.join(u' ');
}

TEST(WordClockGridTest, everyRowHasTheSameLengthAndEveryWordLiesInsideItsGrid)
{
    for (const NamedGrid &named : allGrids()) {
        SCOPED_TRACE(named.name);
        const WordClockGrid &grid = named.grid;
        ASSERT_EQ(grid.characters.size(), named.rows);
        for (const QList<QChar> &row : grid.characters)
            EXPECT_EQ(row.size(), named.columns);

        QList<WordClockPosition> words = grid.alwaysOn + grid.onTheHour;
        // Step 0 has no entry: its words, such as OCLOCK, are in onTheHour. A missing step would
        // cause no error but simply leave its words dark.
        EXPECT_EQ(grid.minutes.keys(), (QList<int> { 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55 }));
        for (const QList<WordClockPosition> &step : grid.minutes)
            words += step;
        EXPECT_EQ(grid.hours.keys(), (QList<int> { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 }));
        words += grid.hours.values();
        // as_const keeps the loop from detaching the list, which a range-for over a non-const Qt
        // container may do.
        for (const WordClockPosition &word : std::as_const(words)) {
            EXPECT_GE(word.row, 0);
            EXPECT_LT(word.row, named.rows);
            EXPECT_GE(word.firstColumn, 0);
            // Both columns belong to the word, so equal ones mean a word of one letter, and the
            // last must stay below the column count.
            EXPECT_LE(word.firstColumn, word.lastColumn);
            EXPECT_LT(word.lastColumn, named.columns);
        }
    }
}

// Grids compare by value, which the checks against expected grids in the locale test rely on.
TEST(WordClockGridTest, builtInGridsAreTheSameValueAtEveryRequest)
{
    EXPECT_EQ(WordClockGrid::german(), WordClockGrid::german());
    EXPECT_FALSE(WordClockGrid::english() == WordClockGrid::french());
}

TEST(WordClockGridTest, timesLightTheirWords)
{
    struct Case
    {
        const char *name;
        WordClockGrid grid;
        int hour;
        int minute;
        QString expected;
    };
    const WordClockGrid en = WordClockGrid::english(), fr = WordClockGrid::french(),
                        de = WordClockGrid::german(), es = WordClockGrid::spanish(),
                        ja = WordClockGrid::japanese(), ko = WordClockGrid::korean();
    // The text follows the grid from top to bottom, so Spanish 3:15 gives CUART before Y, and
    // neighbours in one row run together, as in CUATROCINCO. The change to the next hour depends
    // on the language: English still says THREE at 3:34, while German already says DREI at 2:25.
    const Case cases[] = {
        { "en on the hour", en, 3, 0, u"IT IS THREE OCLOCK"_s },
        { "en rounds down", en, 3, 7, u"IT IS FIVE PAST THREE"_s },
        { "en quarter past", en, 3, 15, u"IT IS QUARTER PAST THREE"_s },
        { "en half", en, 3, 34, u"IT IS HALF PAST THREE"_s },
        { "en to the next hour", en, 3, 35, u"IT IS TWENTYFIVE TO FOUR"_s },
        { "en quarter to", en, 3, 45, u"IT IS QUARTER TO FOUR"_s },
        { "en to one", en, 12, 58, u"IT IS FIVE TO ONE"_s },
        { "en midnight", en, 0, 3, u"IT IS TWELVE OCLOCK"_s },
        { "en to midnight", en, 23, 58, u"IT IS FIVE TO TWELVE"_s },
        { "en to noon", en, 11, 58, u"IT IS FIVE TO TWELVE"_s },
        { "fr on the hour", fr, 1, 0, u"IL EST UNE HEURES"_s },
        { "fr quarter past", fr, 2, 15, u"IL EST DEUX HEURES ET QUART"_s },
        { "fr half", fr, 2, 30, u"IL EST DEUX HEURES ET DEMIE"_s },
        { "fr to the next hour", fr, 2, 35, u"IL EST TROIS HEURES MOINS VINGT CINQ"_s },
        { "fr quarter to noon", fr, 11, 45, u"IL EST DOUZE HEURES MOINS LE QUART"_s },
        { "fr midnight", fr, 0, 0, u"IL EST DOUZE HEURES"_s },
        { "fr noon", fr, 12, 0, u"IL EST DOUZE HEURES"_s },
        { "de one o'clock", de, 1, 0, u"ES IST EIN UHR"_s },
        { "de quarter past", de, 2, 15, u"ES IST VIERTEL NACH ZWEI"_s },
        { "de five to half", de, 2, 25, u"ES IST FÜNF VOR HALB DREI"_s },
        { "de half", de, 2, 30, u"ES IST HALB DREI"_s },
        { "de five past half", de, 2, 35, u"ES IST FÜNF NACH HALB DREI"_s },
        { "de quarter to", de, 2, 45, u"ES IST VIERTEL VOR DREI"_s },
        { "de midnight", de, 0, 0, u"ES IST ZWÖLF UHR"_s },
        { "de half to one", de, 12, 30, u"ES IST HALB EIN"_s },
        { "es on the hour", es, 3, 0, u"ES TRES PUNT"_s },
        { "es quarter past", es, 3, 15, u"ES TRES CUART Y"_s },
        { "es twenty-five past", es, 3, 25, u"ES TRES CINCO VEINT Y"_s },
        { "es half", es, 3, 30, u"ES TRES YMEDIA"_s },
        { "es twenty-five to", es, 3, 35, u"ES CUATROCINCO MENOS VEINT"_s },
        { "es quarter to", es, 3, 45, u"ES CUATRO MENOS CUART"_s },
        { "es one o'clock", es, 13, 0, u"ES UNA PUNT"_s },
        { "es midnight", es, 0, 0, u"ES DOCE PUNT"_s },
        { "ja on the hour", ja, 3, 0, u"三時"_s },
        { "ja quarter past", ja, 3, 15, u"三時 過 十 五分"_s },
        { "ja twenty-five past", ja, 3, 25, u"三時 過 二 十五分"_s },
        { "ja half", ja, 3, 30, u"三時半"_s },
        { "ja twenty-five to", ja, 3, 35, u"四時 前 二 十五分"_s },
        { "ja quarter to", ja, 3, 45, u"四時 前 十 五分"_s },
        { "ja five past five", ja, 5, 5, u"五 過 五分"_s },
        { "ja eleven", ja, 11, 0, u"十一"_s },
        { "ja midnight", ja, 0, 0, u"十二時"_s },
        { "ko on the hour", ko, 1, 0, u"지금한시 정각"_s },
        { "ko quarter past", ko, 1, 15, u"지금한시 십오분"_s },
        { "ko half", ko, 1, 30, u"지금한시 반"_s },
        { "ko twenty-five to", ko, 1, 35, u"지금 두시 전 이십오분"_s },
        { "ko quarter to", ko, 1, 45, u"지금 두시 전 십오분"_s },
        { "ko noon", ko, 12, 0, u"지금 정각 열두시"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int step = WordClockGrid::roundedMinute(c.minute);
        // hour12 gets the rounded step, not the raw minute. 12:58 becomes step 55 and hour 1,
        // which reads IT IS FIVE TO ONE; 0:03 becomes step 0 and hour 12.
        const QSet<int> cells = c.grid.litCells(step, c.grid.hour12(c.hour, step));
        EXPECT_EQ(reading(c.grid, cells), c.expected);
    }
}

// roundedMinute needs no grid, while hour12 is asked of one, because languages go on to the next
// hour at different steps: 13:30 gives 1 in English but 2 in German. At 23:55 the hour after 23
// comes out as 12, not 24 or 0.
TEST(WordClockGridTest, roundedMinuteAndTwelveHourValue)
{
    const WordClockGrid en = WordClockGrid::english();
    EXPECT_EQ(WordClockGrid::roundedMinute(7), 5);
    EXPECT_EQ(WordClockGrid::roundedMinute(59), 55);
    EXPECT_EQ(en.hour12(0, 0), 12);
    EXPECT_EQ(en.hour12(12, 0), 12);
    EXPECT_EQ(en.hour12(23, 55), 12);
    EXPECT_EQ(en.hour12(13, 30), 1);
    EXPECT_EQ(WordClockGrid::german().hour12(13, 30), 2);
}

TEST(WordClockGridTest, aMissingEntryLightsNothingForItsPart)
{
    // This is a copy, so the removals do not touch the grid that other tests get. The step and the
    // hour removed are the very ones asked for below; the words that are always on must still
    // light.
    WordClockGrid grid = WordClockGrid::english();
    grid.minutes.remove(20);
    grid.hours.remove(4);
    EXPECT_EQ(reading(grid, grid.litCells(20, 4)), u"IT IS"_s);
}

TEST(WordClockGridTest, forLocaleGoesByTheLanguageCodeOnly)
{
    struct Case
    {
        QLocale locale;
        WordClockGrid expected;
        // Empty when the locale names no language, as with the C locale. For pt and it the code
        // remains the locale's own although the grid falls back to English, so the code does not
        // tell which grid is in use.
        std::optional<QString> code;
    };
    const Case cases[] = {
        { QLocale(u"fr_FR"_s), WordClockGrid::french(), u"fr"_s },
        { QLocale(u"fr_CA"_s), WordClockGrid::french(), u"fr"_s },
        { QLocale(u"de_AT"_s), WordClockGrid::german(), u"de"_s },
        { QLocale(u"es_MX"_s), WordClockGrid::spanish(), u"es"_s },
        { QLocale(u"ja_JP"_s), WordClockGrid::japanese(), u"ja"_s },
        { QLocale(u"ko_KR"_s), WordClockGrid::korean(), u"ko"_s },
        { QLocale(u"en_GB"_s), WordClockGrid::english(), u"en"_s },
        { QLocale(u"pt_BR"_s), WordClockGrid::english(), u"pt"_s },
        { QLocale(u"it_IT"_s), WordClockGrid::english(), u"it"_s },
        { QLocale::c(), WordClockGrid::english(), std::nullopt },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        EXPECT_EQ(WordClockGrid::forLocale(c.locale), c.expected);
        EXPECT_EQ(WordClockGrid::languageCode(c.locale), c.code);
    }
}

} // namespace
