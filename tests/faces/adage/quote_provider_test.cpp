/*
 * Checks how a quote is picked for a day, remembered and read from JSON. Each test writes its list
 * to a fresh file, opens a provider over it and asks for the quote of a date. The pick, its
 * author, its day and the history of shown texts go into a defaults file in a temporary directory,
 * and that file is what providers of one test share. The tests read the same keys back, or set
 * them by hand, to see both sides of the exchange.
 */
#include "faces/adage/quote_provider.h"

#include "kit/defaults.h"
#include "kit/notification_center.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Day 1 is 1 January, hence the day - 1; day 40 of 2026 is 9 February. Noon leaves room to add an
// hour without reaching another date.
QDateTime dayOfYear(int year, int day)
{
    return QDateTime(QDate(year, 1, 1).addDays(day - 1), QTime(12, 0), QTimeZone("Europe/Berlin"));
}

// A provider over a defaults file and a quotes file of its own.
class QuoteProviderTest : public testing::Test
{
protected:
    // The counter gives each call its own file, so a second provider in a test does not overwrite
    // the list of the first. The QFile goes out of scope on return, which flushes and closes it
    // before the path is used.
    QString writeQuotes(const QByteArray &json)
    {
        const QString path = m_dir.filePath(QStringLiteral("quotes-%1.json").arg(++m_files));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(json);
        return path;
    }
    std::unique_ptr<QuoteProvider> provider(const QByteArray &json)
    {
        return std::make_unique<QuoteProvider>(m_defaults, writeQuotes(json));
    }
    // An absent history reads as an empty list, the same as one that holds nothing.
    QStringList history() const
    {
        return m_defaults.stringArray(QString(QuoteProvider::historyKey)).value_or(QStringList());
    }

    // Declared before m_defaults, whose initialiser asks it for a path; the reverse order would
    // use the directory before it is constructed.
    QTemporaryDir m_dir;
    kit::Defaults m_defaults { m_dir.filePath(QStringLiteral("defaults.plist")) };
    int m_files = 0;
};

const QByteArray abc = R"([{"text": "A", "author": "Ann"}, {"text": "B", "author": "Bo"}, {"text": "C", "author": "Cy"}])";

TEST_F(QuoteProviderTest, PicksByDayAmongTheQuotesNotShownAndStartsOverWhenAllWereShown)
{
    struct Step
    {
        int day;
        const char *pick;
        QStringList history;
    };
    const Step steps[] = {
        { 5, "C", { "C" } }, // 5 mod 3
        { 6, "A", { "C", "A" } }, // 6 mod 2 among A, B
        { 7, "B", { "C", "A", "B" } }, // the one left
        { 8, "C", { "C" } }, // history cleared: 8 mod 3
    };
    // One provider serves all the steps, so each step's history is the previous one plus the new
    // pick, until day 8 starts again.
    const auto quotes = provider(abc);
    for (const Step &step : steps) {
        SCOPED_TRACE(step.day);
        const Quote quote = quotes->quoteOfTheDay(dayOfYear(2026, step.day));
        EXPECT_EQ(quote.text, QString::fromLatin1(step.pick));
        EXPECT_EQ(history(), step.history);
        EXPECT_EQ(m_defaults.string(QString(QuoteProvider::cachedDayKey)), QStringLiteral("2026-%1").arg(step.day));
        EXPECT_EQ(m_defaults.string(QString(QuoteProvider::cachedAuthorKey)), quote.author);
    }
}

TEST_F(QuoteProviderTest, TheSameDayGivesTheStoredPickToEveryInstanceAndWritesNothing)
{
    // This provider is gone at the end of the statement, so the next one can learn of the pick
    // only through the defaults.
    const Quote first = provider(abc)->quoteOfTheDay(dayOfYear(2026, 40));
    int changes = 0;
    // Registered after the first pick, so the writes of that pick are not counted and a repeated
    // request must leave the count at 0.
    const kit::NotificationCenter::Token token = kit::NotificationCenter::defaultCenter().addObserver(
        QString(kit::Defaults::didChangeNotification), &m_defaults, [&](const kit::Notification &) { ++changes; });
    // Another instance, as another display or a restart; a different list does not change the day's pick.
    const auto second = provider(R"([{"text": "Z", "author": "Zed"}])");
    EXPECT_EQ(second->quoteOfTheDay(dayOfYear(2026, 40).addSecs(3600)), first);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(history(), QStringList { first.text });

    // The same ordinal in another year is another day.
    EXPECT_EQ(second->quoteOfTheDay(dayOfYear(2027, 40)).text, QStringLiteral("Z"));
    EXPECT_EQ(m_defaults.string(QString(QuoteProvider::cachedDayKey)), QStringLiteral("2027-40"));
}

TEST_F(QuoteProviderTest, HistoryKeepsTheLastSixtyAndExcludesRepeatedTexts)
{
    const auto quotes = provider(abc);
    // One more than the limit: the oldest entry, "1", drops out and "2" becomes the first.
    for (int i = 1; i <= 61; ++i)
        quotes->appendHistory(QString::number(i));
    const QStringList kept = history();
    ASSERT_EQ(kept.size(), QuoteProvider::maxHistory);
    EXPECT_EQ(kept.first(), QStringLiteral("2"));
    EXPECT_EQ(kept.last(), QStringLiteral("61"));

    // A text twice in the history is excluded once; the pick is appended even if present.
    m_defaults.set(QString(QuoteProvider::historyKey), QStringList { "A", "A" });
    EXPECT_EQ(quotes->quoteOfTheDay(dayOfYear(2026, 3)).text, QStringLiteral("C")); // 3 mod 2 among B, C
    EXPECT_EQ(history(), (QStringList { "A", "A", "C" }));

    // A stored history of another kind counts as empty.
    m_defaults.set(QString(QuoteProvider::historyKey), QVariantList { 1, 2 });
    EXPECT_EQ(quotes->quoteOfTheDay(dayOfYear(2026, 4)).text, QStringLiteral("B")); // 4 mod 3
}

TEST_F(QuoteProviderTest, ReadsOnlyArraysOfAllStringObjects)
{
    struct Case
    {
        const char *name;
        QByteArray json;
        QList<Quote> quotes;
    };
    // Skipping and rejecting differ: a missing key costs that one object, while a value or element
    // of the wrong kind costs the whole list, valid entries before it included. An empty author is
    // a string and is kept.
    const Case cases[] = {
        { "objects without a text or an author are skipped",
            R"([{"text": "A", "author": ""}, {"text": "B"}, {}, {"author": "C"}, {"text": "D", "author": "E", "x": "y"}])",
            { Quote { "A", "" }, Quote { "D", "E" } } },
        { "a number makes the whole file unusable", R"([{"text": "A", "author": "B"}, {"text": "C", "author": 3}])", {} },
        { "an element that is no object", R"([{"text": "A", "author": "B"}, "C"])", {} },
        { "not an array", R"({"text": "A", "author": "B"})", {} },
        { "not JSON", "[{", {} },
        { "empty", "[]", {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QuoteProvider::loadQuotes(writeQuotes(c.json)), c.quotes);
    }
    EXPECT_TRUE(QuoteProvider::loadQuotes(m_dir.filePath(QStringLiteral("missing.json"))).isEmpty());
    EXPECT_TRUE(QuoteProvider::loadQuotes(QString()).isEmpty());
}

TEST_F(QuoteProviderTest, WithoutQuotesEveryDayYieldsTheFallbackStoredLikeAnyPick)
{
    const auto quotes = provider("[]");
    const Quote quote = quotes->quoteOfTheDay(dayOfYear(2026, 9));
    EXPECT_EQ(quote, QuoteProvider::fallbackQuote());
    EXPECT_TRUE(quote.author.isEmpty());
    // The fallback has to be found again under the same day, so it takes the same path through
    // cache and history as a listed quote.
    EXPECT_EQ(quotes->cachedQuote(dayOfYear(2026, 9)), quote);
    EXPECT_EQ(history(), QStringList { quote.text });
}

TEST_F(QuoteProviderTest, DayKeyIsTheYearAndTheDayOfTheLocalDate)
{
    // Days are not padded with zeros, and a leap year runs to 366. The UTC case needs the date
    // converted to Berlin time before year and day are read.
    EXPECT_EQ(QuoteProvider::dayKey(QDateTime(QDate(2026, 1, 7), QTime(9, 0), QTimeZone("Europe/Berlin"))),
        QStringLiteral("2026-7"));
    EXPECT_EQ(QuoteProvider::dayKey(QDateTime(QDate(2024, 12, 31), QTime(23, 30), QTimeZone("Europe/Berlin"))),
        QStringLiteral("2024-366"));
    // 23:30 UTC on 31 December is already New Year's Day in Berlin.
    EXPECT_EQ(QuoteProvider::dayKey(QDateTime(QDate(2025, 12, 31), QTime(23, 30), QTimeZone::utc())),
        QStringLiteral("2026-1"));
}

TEST_F(QuoteProviderTest, TheShippedQuotesAreUsable)
{
    const QList<Quote> quotes = QuoteProvider::shared().allQuotes();
    EXPECT_GE(quotes.size(), 20);
    for (const Quote &quote : quotes) {
        EXPECT_FALSE(quote.text.isEmpty());
        // The loader accepts an empty author, so the shipped list is checked for one here; the
        // text in the message tells which quote is meant.
        EXPECT_FALSE(quote.author.isEmpty()) << quote.text.toStdString();
    }
}

} // namespace
