#pragma once

#include <QChar>
#include <QList>
#include <QLocale>
#include <QMap>
#include <QSet>

#include <optional>

// One word of a word-clock grid: a run of columns `firstColumn`…`lastColumn` (inclusive) in one row.
// Rows and columns count from 0, row 0 at the top.
struct WordClockPosition
{
    int row = 0;
    int firstColumn = 0;
    int lastColumn = 0;

    friend bool operator==(const WordClockPosition &, const WordClockPosition &) = default;
};

// A word clock's letter grid for one language and the words it lights for each part of the time. Six
// grids are built in (English, French, German, Spanish, Japanese, Korean); each is made once, on first
// use, and then only copied (the members share their data, so copies are cheap). A value type; the
// built-in values are safe to ask for from any thread.
//
// A time is said in five-minute steps: `roundedMinute` is the minute rounded down to a multiple of 5;
// the steps in `minuteToNextHour` are said relative to the coming hour and light its word.
struct WordClockGrid
{
    // The letters, row 0 at the top; every row of a grid has the same length (fewer than 100).
    QList<QList<QChar>> characters;
    // Words lit at every time.
    QList<WordClockPosition> alwaysOn;
    // Words lit when the rounded minute is 0.
    QList<WordClockPosition> onTheHour;
    // Words lit for each five-minute step 5…55 (no entry 0).
    QMap<int, QList<WordClockPosition>> minutes;
    // The word of each hour 1…12.
    QMap<int, WordClockPosition> hours;
    // The steps said relative to the coming hour (English TO, German VOR and HALB, …).
    QSet<int> minuteToNextHour;

    friend bool operator==(const WordClockGrid &, const WordClockGrid &) = default;

    static WordClockGrid english();
    static WordClockGrid french();
    static WordClockGrid german();
    static WordClockGrid spanish();
    static WordClockGrid japanese();
    static WordClockGrid korean();

    // The grid of the locale's language: French for "fr", German for "de", Spanish for "es", Japanese
    // for "ja", Korean for "ko"; English for any other language and for a locale without a language
    // code (the C locale). The region plays no part.
    static WordClockGrid forLocale(const QLocale &locale);
    // The locale's two-letter (ISO 639-1) language code; none for the C locale and a locale without one.
    static std::optional<QString> languageCode(const QLocale &locale);

    // A cell's identifier: row × 100 + column.
    static int cell(int row, int column) { return row * 100 + column; }
    // `minute` (0…59) rounded down to a multiple of 5.
    static int roundedMinute(int minute) { return minute / 5 * 5; }
    // The 12-hour value (1…12) said at `hour` (0…23) and the step `roundedMinute`: the coming hour for
    // the steps in minuteToNextHour; 0 and 12 are said as 12.
    int hour12(int hour, int roundedMinute) const;
    // The cells lit at a step and 12-hour value: alwaysOn, then onTheHour at step 0 or the step's words
    // otherwise, then the hour's word. A missing entry lights nothing.
    QSet<int> litCells(int roundedMinute, int hour12) const;
};
