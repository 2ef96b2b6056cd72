/*
 * Holds the letter grids of six languages and turns a time into the cells to light. Each make
 * function writes its letters as rows and its words as runs of columns in those rows; hour12
 * decides which hour is named, and litCells joins the runs for that hour and the step. Letters and
 * runs are tied by column numbers alone and nothing here checks them, so a changed row means
 * recounting the runs in it. forLocale picks a grid by language code and hands out a copy of a
 * static one.
 */
#include "faces/prose/word_clock_grid.h"

#include <initializer_list>

using namespace Qt::StringLiterals;

namespace {

using P = WordClockPosition;
using Words = QList<WordClockPosition>;

// Each UTF-16 unit becomes one column, and the column numbers below count these units. A character
// outside the Basic Multilingual Plane would take two columns and shift the rest of its row.
QList<QList<QChar>> letters(std::initializer_list<QStringView> rows)
{
    QList<QList<QChar>> result;
    for (QStringView row : rows)
        result.append(QList<QChar>(row.begin(), row.end()));
    return result;
}

WordClockGrid makeEnglish()
{
    WordClockGrid grid;
    grid.characters = letters({
        u"ITLISASAMPM",
        u"ACQUARTERDC",
        u"TWENTYFIVEX",
        u"HALFBTENFTO",
        u"PASTERUNINE",
        u"ONESIXTHREE",
        u"FOURFIVETWO",
        u"EIGHTELEVEN",
        u"SEVENTWELVE",
        u"TENSEOCLOCK",
    });
    // FIVE and TEN appear twice, here as minutes and in rows 6 and 9 as hours, so that 5:05 can
    // light both: FIVE PAST FIVE.
    const P five { 2, 6, 9 }, ten { 3, 5, 7 }, quarter { 1, 2, 8 }, twenty { 2, 0, 5 },
        twentyFive { 2, 0, 9 }, half { 3, 0, 3 }, past { 4, 0, 3 }, to { 3, 9, 10 };
    grid.alwaysOn = { { 0, 0, 1 }, { 0, 3, 4 } };
    grid.onTheHour = { { 9, 5, 10 } };
    grid.minutes = {
        { 5, { five, past } },
        { 10, { ten, past } },
        { 15, { quarter, past } },
        { 20, { twenty, past } },
        { 25, { twentyFive, past } },
        { 30, { half, past } },
        { 35, { twentyFive, to } },
        { 40, { twenty, to } },
        { 45, { quarter, to } },
        { 50, { ten, to } },
        { 55, { five, to } },
    };
    grid.hours = {
        { 1, { 5, 0, 2 } },
        { 2, { 6, 8, 10 } },
        { 3, { 5, 6, 10 } },
        { 4, { 6, 0, 3 } },
        { 5, { 6, 4, 7 } },
        { 6, { 5, 3, 5 } },
        { 7, { 8, 0, 4 } },
        { 8, { 7, 0, 4 } },
        { 9, { 4, 7, 10 } },
        { 10, { 9, 0, 2 } },
        { 11, { 7, 5, 10 } },
        { 12, { 8, 5, 10 } },
    };
    // TO needs the coming hour: 2:35 is TWENTYFIVE TO THREE, and without 35 in this set it would
    // read TO TWO.
    grid.minuteToNextHour = { 35, 40, 45, 50, 55 };
    return grid;
}

WordClockGrid makeFrench()
{
    WordClockGrid grid;
    grid.characters = letters({
        u"ILNESTRDEUX",
        u"QUATRETROIS",
        u"HUITBUNEDIX",
        u"NEUFSIXSEPT",
        u"ONZEDOUZERB",
        u"MIDIHEURESA",
        u"MOINSETRLES",
        u"VINGTDCINQA",
        u"DIXCDEMIERB",
        u"CINQAQUARTB",
    });
    const P cinq { 7, 6, 9 }, dix { 8, 0, 2 }, et { 6, 5, 6 }, quart { 9, 5, 9 }, vingt { 7, 0, 4 },
        demie { 8, 4, 8 }, moins { 6, 0, 4 }, le { 6, 8, 9 };
    // HEURES stays lit at every hour, one o'clock included.
    grid.alwaysOn = { { 0, 0, 1 }, { 0, 3, 5 }, { 5, 4, 9 } };
    // The minutes follow HEURES: 2:35 lights IL EST TROIS HEURES MOINS VINGT CINQ. There is no
    // onTheHour list, so 3:00 is just IL EST TROIS HEURES.
    grid.minutes = {
        { 5, { cinq } },
        { 10, { dix } },
        { 15, { et, quart } },
        { 20, { vingt } },
        { 25, { vingt, cinq } },
        { 30, { et, demie } },
        { 35, { moins, vingt, cinq } },
        { 40, { moins, vingt } },
        { 45, { moins, le, quart } },
        { 50, { moins, dix } },
        { 55, { moins, cinq } },
    };
    // Noon and midnight are both DOUZE; MIDI in row 5 belongs to no run and stays dark.
    grid.hours = {
        { 1, { 2, 5, 7 } },
        { 2, { 0, 7, 10 } },
        { 3, { 1, 6, 10 } },
        { 4, { 1, 0, 5 } },
        { 5, { 9, 0, 3 } },
        { 6, { 3, 4, 6 } },
        { 7, { 3, 7, 10 } },
        { 8, { 2, 0, 3 } },
        { 9, { 3, 0, 3 } },
        { 10, { 2, 8, 10 } },
        { 11, { 4, 0, 3 } },
        { 12, { 4, 4, 8 } },
    };
    grid.minuteToNextHour = { 35, 40, 45, 50, 55 };
    return grid;
}

WordClockGrid makeGerman()
{
    WordClockGrid grid;
    // EIN and ZWEI overlap by two letters in row 5, which works because only one hour is lit at a
    // time.
    grid.characters = letters({
        u"ESKISTAFÜNF",
        u"ZEHNZWANZIG",
        u"DREIVIERTEL",
        u"VORFUNKNACH",
        u"HALBQZWÖLFP",
        u"ZWEINSIEBEN",
        u"KDREIRHFÜNF",
        u"ELFNEUNVIER",
        u"WACHTZEHNRS",
        u"BSECHSUHRYA",
    });
    // FÜNF and ZEHN here are the minutes; as hours they have runs of their own in rows 6 and 8.
    const P fuenf { 0, 7, 10 }, zehn { 1, 0, 3 }, viertel { 2, 4, 10 }, zwanzig { 1, 4, 10 },
        nach { 3, 7, 10 }, vor { 3, 0, 2 }, halb { 4, 0, 3 };
    grid.alwaysOn = { { 0, 0, 1 }, { 0, 3, 5 } };
    grid.onTheHour = { { 9, 6, 8 } };
    // From :25 to :35 the anchor is HALB, not the full hour, so VOR and NACH are measured from the
    // half: 2:25 is FÜNF VOR HALB DREI and 2:35 is FÜNF NACH HALB DREI, while 2:20 is still
    // ZWANZIG NACH ZWEI.
    grid.minutes = {
        { 5, { fuenf, nach } },
        { 10, { zehn, nach } },
        { 15, { viertel, nach } },
        { 20, { zwanzig, nach } },
        { 25, { fuenf, vor, halb } },
        { 30, { halb } },
        { 35, { fuenf, nach, halb } },
        { 40, { zwanzig, vor } },
        { 45, { viertel, vor } },
        { 50, { zehn, vor } },
        { 55, { fuenf, vor } },
    };
    // One is EIN, with and without UHR.
    grid.hours = {
        { 1, { 5, 2, 4 } },
        { 2, { 5, 0, 3 } },
        { 3, { 6, 1, 4 } },
        { 4, { 7, 7, 10 } },
        { 5, { 6, 7, 10 } },
        { 6, { 9, 1, 5 } },
        { 7, { 5, 5, 10 } },
        { 8, { 8, 1, 4 } },
        { 9, { 7, 3, 6 } },
        { 10, { 8, 5, 8 } },
        { 11, { 7, 0, 2 } },
        { 12, { 4, 5, 9 } },
    };
    // The half hour counts towards the coming hour (HALB DREI at 2:30).
    grid.minuteToNextHour = { 25, 30, 35, 40, 45, 50, 55 };
    return grid;
}

WordClockGrid makeSpanish()
{
    WordClockGrid grid;
    grid.characters = letters({
        u"ESONELASUNA",
        u"DOSITRESORE",
        u"CUATROCINCO",
        u"SEISASIETEN",
        u"OCHONUEVERM",
        u"LADABORDIEZ",
        u"ONCEADOCEYP",
        u"MENOSBVEINT",
        u"EDIEZMCUART",
        u"YMEDIAOPUNT",
    });
    // VEINT, CUART and PUNT end at the last column, and a run cannot leave its row, so they light
    // without their final letter.
    const P y { 9, 0, 0 }, menos { 7, 0, 4 }, cinco { 2, 6, 10 }, diez { 8, 1, 4 }, cuart { 8, 6, 10 },
        veint { 7, 6, 10 }, media { 9, 1, 5 };
    // Only ES opens the sentence; SON, LA and LAS stay dark.
    grid.alwaysOn = { { 0, 0, 1 } };
    grid.onTheHour = { { 9, 7, 10 } };
    // Twenty-five has no single run: VEINT and CINCO together say it, so that :25 and :35 differ from
    // :20 and :40.
    grid.minutes = {
        { 5, { y, cinco } },
        { 10, { y, diez } },
        { 15, { y, cuart } },
        { 20, { y, veint } },
        { 25, { y, veint, cinco } },
        { 30, { y, media } },
        { 35, { menos, veint, cinco } },
        { 40, { menos, veint } },
        { 45, { menos, cuart } },
        { 50, { menos, diez } },
        { 55, { menos, cinco } },
    };
    grid.hours = {
        { 1, { 0, 8, 10 } },
        { 2, { 1, 0, 2 } },
        { 3, { 1, 4, 7 } },
        { 4, { 2, 0, 5 } },
        { 5, { 2, 6, 10 } },
        { 6, { 3, 0, 3 } },
        { 7, { 3, 5, 9 } },
        { 8, { 4, 0, 3 } },
        { 9, { 4, 4, 8 } },
        { 10, { 5, 7, 10 } },
        { 11, { 6, 0, 3 } },
        { 12, { 6, 5, 8 } },
    };
    // 12:40 counts towards one o'clock and reads ES UNA MENOS VEINT.
    grid.minuteToNextHour = { 35, 40, 45, 50, 55 };
    return grid;
}

WordClockGrid makeJapanese()
{
    // alwaysOn and onTheHour stay empty in this grid, so 7:00 lights 七時 alone.
    WordClockGrid grid;
    // A word list wrapped every six characters: a word that runs past the end of a row lights only
    // where it can be read, except the minute numbers below, which light both parts.
    grid.characters = letters({
        u"十二時三時半",
        u"一時四時五分",
        u"六時七時八時",
        u"九時十時十一",
        u"時十二時前過",
        u"ぎ五分十分十",
        u"五分二十分二",
        u"十五分三十分",
    });
    const P gofun { 5, 1, 2 }, juppun { 5, 3, 4 }, nijuppun { 6, 2, 4 }, jugofun { 7, 0, 2 },
        after { 4, 5, 5 }, before { 4, 4, 4 };
    // 十五分 wraps from the end of row 5 into row 6; 二十五分 from the end of row 6 into row 7: without
    // their first parts :15 and :25 would read alike.
    const P fifteenHead { 5, 5, 5 }, fifteenTail { 6, 0, 1 }, twentyFiveHead { 6, 5, 5 };
    // Steps after the hour add 過 and steps before it add 前, except the half, which is 半 alone.
    // 2:45 lights 三時, 前 and the two parts 十 and 五分.
    grid.minutes = {
        { 5, { gofun, after } },
        { 10, { juppun, after } },
        { 15, { fifteenHead, fifteenTail, after } },
        { 20, { nijuppun, after } },
        { 25, { twentyFiveHead, jugofun, after } },
        { 30, { { 0, 5, 5 } } },
        { 35, { twentyFiveHead, jugofun, before } },
        { 40, { nijuppun, before } },
        { 45, { fifteenHead, fifteenTail, before } },
        { 50, { juppun, before } },
        { 55, { gofun, before } },
    };
    // Five is 五 alone (the grid holds no 五時); eleven is 十一 without the 時 that wraps into row 4.
    grid.hours = {
        { 1, { 1, 0, 1 } },
        { 2, { 0, 1, 2 } },
        { 3, { 0, 3, 4 } },
        { 4, { 1, 2, 3 } },
        { 5, { 1, 4, 4 } },
        { 6, { 2, 0, 1 } },
        { 7, { 2, 2, 3 } },
        { 8, { 2, 4, 5 } },
        { 9, { 3, 0, 1 } },
        { 10, { 3, 2, 3 } },
        { 11, { 3, 4, 5 } },
        { 12, { 4, 1, 3 } },
    };
    // Step 30 is left out because 半 belongs to the hour already struck: 3:30 is 三時 with 半.
    grid.minuteToNextHour = { 35, 40, 45, 50, 55 };
    return grid;
}

WordClockGrid makeKorean()
{
    WordClockGrid grid;
    grid.characters = letters({
        u"지금한시두시",
        u"세시네시정각",
        u"다섯시여섯시",
        u"일곱시여덟시",
        u"아홉시열시반",
        u"열한시열두시",
        u"오분십분전에",
        u"십오분이십분",
        u"이십오분서도",
    });
    // Each minute number has an unbroken run of its own, so twenty-five needs no joining of parts
    // as in the Japanese grid.
    const P obun { 6, 0, 1 }, sipbun { 6, 2, 3 }, sipobun { 7, 0, 2 }, isipbun { 7, 3, 5 },
        isipobun { 8, 0, 3 }, jeon { 6, 4, 4 };
    grid.alwaysOn = { { 0, 0, 1 } };
    grid.onTheHour = { { 1, 4, 5 } };
    // No word marks the minutes after the hour; 전 marks those before it. 11:55 lights 지금, 열두시, 오분
    // and 전.
    grid.minutes = {
        { 5, { obun } },
        { 10, { sipbun } },
        { 15, { sipobun } },
        { 20, { isipbun } },
        { 25, { isipobun } },
        { 30, { { 4, 5, 5 } } },
        { 35, { isipobun, jeon } },
        { 40, { isipbun, jeon } },
        { 45, { sipobun, jeon } },
        { 50, { sipbun, jeon } },
        { 55, { obun, jeon } },
    };
    // The run of 열시 stops at column 4, just before 반 in the same row: 10:00 must leave 반 dark, and
    // 10:30 lights columns 3 to 5.
    grid.hours = {
        { 1, { 0, 2, 3 } },
        { 2, { 0, 4, 5 } },
        { 3, { 1, 0, 1 } },
        { 4, { 1, 2, 3 } },
        { 5, { 2, 0, 2 } },
        { 6, { 2, 3, 5 } },
        { 7, { 3, 0, 2 } },
        { 8, { 3, 3, 5 } },
        { 9, { 4, 0, 2 } },
        { 10, { 4, 3, 4 } },
        { 11, { 5, 0, 2 } },
        { 12, { 5, 3, 5 } },
    };
    grid.minuteToNextHour = { 35, 40, 45, 50, 55 };
    return grid;
}

} // namespace

// Function-local statics: built on first use, once, even when threads ask at the same moment.
WordClockGrid WordClockGrid::english()
{
    static const WordClockGrid grid = makeEnglish();
    return grid;
}

WordClockGrid WordClockGrid::french()
{
    static const WordClockGrid grid = makeFrench();
    return grid;
}

WordClockGrid WordClockGrid::german()
{
    static const WordClockGrid grid = makeGerman();
    return grid;
}

WordClockGrid WordClockGrid::spanish()
{
    static const WordClockGrid grid = makeSpanish();
    return grid;
}

WordClockGrid WordClockGrid::japanese()
{
    static const WordClockGrid grid = makeJapanese();
    return grid;
}

WordClockGrid WordClockGrid::korean()
{
    static const WordClockGrid grid = makeKorean();
    return grid;
}

std::optional<QString> WordClockGrid::languageCode(const QLocale &locale)
{
    const QLocale::Language language = locale.language();
    // Qt gives the C language the code "C", which names no real language, so it is turned away
    // before the lookup.
    if (language == QLocale::C || language == QLocale::AnyLanguage)
        return std::nullopt;
    // Asks for two-letter codes alone: a language that has only a three-letter one, such as
    // Hawaiian, comes back empty and counts as having none.
    const QString code = QLocale::languageToCode(language, QLocale::ISO639Part1);
    if (code.isEmpty())
        return std::nullopt;
    return code;
}

WordClockGrid WordClockGrid::forLocale(const QLocale &locale)
{
    const QString code = languageCode(locale).value_or(QString());
    if (code == "fr"_L1)
        return french();
    if (code == "de"_L1)
        return german();
    if (code == "es"_L1)
        return spanish();
    if (code == "ja"_L1)
        return japanese();
    if (code == "ko"_L1)
        return korean();
    return english();
}

int WordClockGrid::hour12(int hour, int roundedMinute) const
{
    // The step up comes before the modulo so that it can wrap: 23:55 goes from 23 to 24 to 0 and
    // is said as 12, and 12:35 goes to 13 and is said as 1.
    if (minuteToNextHour.contains(roundedMinute))
        ++hour;
    const int value = hour % 12;
    return value == 0 ? 12 : value;
}

QSet<int> WordClockGrid::litCells(int roundedMinute, int hour12) const
{
    // A copy: the appends below detach it, so the grid's own alwaysOn stays as it was.
    QList<WordClockPosition> words = alwaysOn;
    // The minutes map has no entry 0, so the full hour takes its own list. value() yields an empty
    // list for a step that is not in the map.
    if (roundedMinute == 0)
        words += onTheHour;
    else
        words += minutes.value(roundedMinute);
    // Searched with constFind because a default WordClockPosition is row 0, column 0: value()
    // would light the top left letter for an unknown hour.
    if (const auto hour = hours.constFind(hour12); hour != hours.cend())
        words.append(*hour);
    // A set, so a cell that two runs share counts once. English at 2:40 gives 0, 1, 3, 4, 200 to
    // 205, 309, 310 and 506 to 510: IT IS TWENTY TO THREE.
    QSet<int> cells;
    for (const WordClockPosition &word : std::as_const(words))
        for (int column = word.firstColumn; column <= word.lastColumn; ++column)
            cells.insert(cell(word.row, column));
    return cells;
}
