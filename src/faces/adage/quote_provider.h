#pragma once

#include <QDateTime>
#include <QLatin1StringView>
#include <QList>
#include <QString>

#include <optional>

namespace kit {
class Defaults;
}

// A quotation and the person quoted (the author may be empty).
struct Quote
{
    QString text; // without quotation marks
    QString author;

    friend bool operator==(const Quote &, const Quote &) = default;
};

// Chooses one quote per calendar day for the Adage face. The day's pick is kept in the defaults, so every
// display, preview and restart on that day shows the same quote; a history of the last 60 picks keeps a
// quote from coming back before the others had their turn (cleared once it covers every quote).
//
// The quotes are read once, at construction, from a JSON array of objects whose values are all strings;
// each object with both "text" and "author" gives one quote, in array order. A file that is missing,
// unreadable or of another shape gives none (logged), and every new day then yields fallbackQuote().
//
// Main thread only; every defaults read and write happens in place on it.
class QuoteProvider
{
public:
    static constexpr QLatin1StringView cachedTextKey { "SerifQuote_cachedText" }; // string
    static constexpr QLatin1StringView cachedAuthorKey { "SerifQuote_cachedAuthor" }; // string
    static constexpr QLatin1StringView cachedDayKey { "SerifQuote_cachedDay" }; // string: a dayKey()
    static constexpr QLatin1StringView historyKey { "SerifQuote_history" }; // string array, oldest first
    static constexpr int maxHistory = 60;

    // The process-wide provider over the standard defaults and the resource "quotes.json", created on
    // first use and never released.
    static QuoteProvider &shared();

    // Over `defaults` (which must outlive it), with the quotes of the file at `quotesPath`.
    QuoteProvider(kit::Defaults &defaults, const QString &quotesPath);

    const QList<Quote> &allQuotes() const { return m_allQuotes; }

    // The quote of the day of `date` (local time): the stored pick when it was made for that day,
    // nothing written; otherwise a new pick, stored with its day and appended to the history.
    Quote quoteOfTheDay(const QDateTime &date);

    // The steps of quoteOfTheDay.
    static QList<Quote> loadQuotes(const QString &path);
    // The stored pick when it was made for the day of `date` (also when no longer among the quotes).
    std::optional<Quote> cachedQuote(const QDateTime &date) const;
    void storeCache(const Quote &quote, const QDateTime &date);
    // Appends `text` (also when present already), keeping the last maxHistory entries.
    void appendHistory(const QString &text);
    // "<year>-<day of the year>" of the local date, without leading zeros: 7 January 2026 is "2026-7".
    static QString dayKey(const QDateTime &date);

    // What a day shows when there are no quotes at all.
    static Quote fallbackQuote();

private:
    kit::Defaults &m_defaults;
    QList<Quote> m_allQuotes;
};
