/*
 * Turns a date into that day's quote, using a list fixed at construction and state kept in the
 * defaults. quoteOfTheDay asks cachedQuote first; on a miss it drops the quotes whose text is in
 * the history, indexes the rest by the day of the year, then passes the pick to storeCache and
 * appendHistory. The next call for that day then ends at the cache. No randomness is involved: the
 * same list, history and date give the same pick.
 */
#include "faces/adage/quote_provider.h"

#include "kit/defaults.h"
#include "kit/log.h"
#include "kit/resources.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>

namespace {

const QLoggingCategory &quoteLog()
{
    return kit::Log::category("Faces");
}

// The day of the year of the local date, 1 for the first.
int dayOfYear(const QDateTime &date)
{
    // The floor of 0 keeps the index built from this in quoteOfTheDay from going negative; Qt
    // gives 0 for an invalid date.
    return std::max(date.toLocalTime().date().dayOfYear(), 0);
}

} // namespace

QuoteProvider &QuoteProvider::shared()
{
    static QuoteProvider *provider = new QuoteProvider(
        kit::Defaults::standard(), kit::Resources::path(QStringLiteral("quotes"), QStringLiteral("json")));
    return *provider;
}

QuoteProvider::QuoteProvider(kit::Defaults &defaults, const QString &quotesPath)
    : m_defaults(defaults)
    , m_allQuotes(loadQuotes(quotesPath))
{
}

Quote QuoteProvider::fallbackQuote()
{
    return Quote { QStringLiteral("Time is the most valuable thing a man can spend."), QString() };
}

QList<Quote> QuoteProvider::loadQuotes(const QString &path)
{
    if (path.isEmpty()) {
        qCWarning(quoteLog) << "no quotes: the quotes resource is missing";
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(quoteLog) << "no quotes: cannot read" << path << file.errorString();
        return {};
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray()) {
        qCWarning(quoteLog) << "no quotes:" << path << "is not a JSON array" << error.errorString();
        return {};
    }
    // Decoded as a whole: one element of another shape makes the whole file unusable.
    QList<Quote> quotes;
    const QJsonArray array = document.array();
    for (const QJsonValue &element : array) {
        if (!element.isObject()) {
            qCWarning(quoteLog) << "no quotes:" << path << "holds an element that is not an object";
            return {};
        }
        const QJsonObject object = element.toObject();
        // Every member is checked, not just the two that are used, so a numeric "year" beside a
        // valid text and author rejects the file. An object that merely lacks one of the two is
        // skipped below.
        for (auto member = object.begin(); member != object.end(); ++member) {
            if (!member.value().isString()) {
                qCWarning(quoteLog) << "no quotes:" << path << "holds a value that is not a string:" << member.key();
                return {};
            }
        }
        if (object.contains(QLatin1String("text")) && object.contains(QLatin1String("author")))
            quotes.append(Quote { object.value(QLatin1String("text")).toString(),
                object.value(QLatin1String("author")).toString() });
    }
    return quotes;
}

QString QuoteProvider::dayKey(const QDateTime &date)
{
    return QStringLiteral("%1-%2").arg(date.toLocalTime().date().year()).arg(dayOfYear(date));
}

std::optional<Quote> QuoteProvider::cachedQuote(const QDateTime &date) const
{
    const std::optional<QString> day = m_defaults.string(QString(cachedDayKey));
    if (!day || *day != dayKey(date))
        return std::nullopt;
    const std::optional<QString> text = m_defaults.string(QString(cachedTextKey));
    const std::optional<QString> author = m_defaults.string(QString(cachedAuthorKey));
    if (!text || !author)
        return std::nullopt;
    return Quote { *text, *author };
}

void QuoteProvider::storeCache(const Quote &quote, const QDateTime &date)
{
    m_defaults.set(QString(cachedTextKey), quote.text);
    m_defaults.set(QString(cachedAuthorKey), quote.author);
    // The day goes last because cachedQuote compares it first: until it is written, the new day
    // finds no match and a pick is still made.
    m_defaults.set(QString(cachedDayKey), dayKey(date));
}

void QuoteProvider::appendHistory(const QString &text)
{
    QStringList history = m_defaults.stringArray(QString(historyKey)).value_or(QStringList());
    history.append(text);
    // Drops from the front, the oldest: 61 entries lose one. With 100 distinct quotes at least 40
    // therefore stay eligible.
    if (history.size() > maxHistory)
        history.remove(0, history.size() - maxHistory);
    m_defaults.set(QString(historyKey), history);
}

Quote QuoteProvider::quoteOfTheDay(const QDateTime &date)
{
    if (std::optional<Quote> cached = cachedQuote(date))
        return *cached;

    const QStringList history = m_defaults.stringArray(QString(historyKey)).value_or(QStringList());
    // Only the text counts, so two entries with the same text and different authors share one
    // turn.
    const QSet<QString> shown(history.begin(), history.end());
    QList<Quote> candidates;
    for (const Quote &quote : m_allQuotes) {
        if (!shown.contains(quote.text))
            candidates.append(quote);
    }
    // Also true when no quotes were loaded; the candidates then stay empty and the fallback is
    // taken below.
    if (candidates.isEmpty()) {
        // Every quote had its turn: the cycle starts over.
        m_defaults.remove(QString(historyKey));
        candidates = m_allQuotes;
    }
    // The emptiness test must come first, since a modulo by zero is undefined. On 7 January with 3
    // candidates, 7 % 3 = 1 takes the second.
    const Quote pick = candidates.isEmpty() ? fallbackQuote() : candidates.at(dayOfYear(date) % candidates.size());
    storeCache(pick, date);
    // Reads the history again from the defaults, so after a reset the new cycle starts with this
    // pick alone.
    appendHistory(pick.text);
    return pick;
}
