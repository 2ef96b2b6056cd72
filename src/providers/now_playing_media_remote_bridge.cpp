/*
 * Turns media records and player-script text into the bridge's now-playing fields. Stream bytes
 * are cut into lines, a line that parses as a JSON object is reduced to plain values, and a
 * comparison with the stored fields decides between doing nothing and storing them with one
 * notification. Script text takes a shorter path to the same fields and, carrying no artwork or
 * timing, clears both when it changes anything. The two paths share their members without a lock,
 * so they must run on one thread, and records must be applied in the order they arrive because
 * each is judged against the last one stored.
 */
#include "providers/now_playing_media_remote_bridge.h"

#include "kit/clock.h"
#include "kit/log.h"
#include "kit/notification_center.h"

#include <QJsonDocument>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace {

const QLoggingCategory &logCategory()
{
    return kit::Log::category("NowPlaying");
}

// Takes JSON numbers only: a number written as a string, a null or a missing key gives none, which
// callers turn into their own "unknown".
std::optional<double> finiteNumber(const QJsonValue &value)
{
    if (!value.isDouble() || !std::isfinite(value.toDouble()))
        return std::nullopt;
    return value.toDouble();
}

QString numberText(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// An internet date-time with fractional seconds and a zone ("2025-01-15T09:00:00.250Z"); anything else is
// no time stamp.
std::optional<QDateTime> internetDateTime(const QJsonValue &value)
{
    static const QRegularExpression form(
        QStringLiteral(R"(^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d+(Z|[+-]\d{2}:\d{2})$)"));
    if (!value.isString() || !form.match(value.toString()).hasMatch())
        return std::nullopt;
    // The pattern checks digits, not the calendar, so month 13 gets this far and is turned away by
    // isValid() below.
    const QDateTime date = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

// A missing key, a null or a string, even "true", counts as false.
bool truthValue(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool();
    if (value.isDouble())
        return value.toDouble() != 0.0;
    return false;
}

// The integer a text starts with, after white space and an optional sign; 0 when it starts with none.
qint64 leadingInteger(const QString &text)
{
    static const QRegularExpression form(QStringLiteral(R"(^\s*([+-]?\d+))"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return 0;
    bool ok = false;
    const qint64 value = match.captured(1).toLongLong(&ok);
    if (ok)
        return value;
    // The captured text is a sign and digits, so the conversion fails only when out of range. The
    // result is then clamped towards the sign instead of becoming 0, which would read as
    // "stopped".
    return match.captured(1).startsWith(QLatin1Char('-')) ? std::numeric_limits<qint64>::min()
                                                          : std::numeric_limits<qint64>::max();
}

} // namespace

const QString NowPlayingMediaRemoteBridge::didChangeNotification
    = QStringLiteral("NowPlayingMediaRemoteBridgeDidChangeNotification");

QString NowPlayingMediaRemoteBridge::sanitizedString(const std::optional<QString> &string)
{
    return string ? string->trimmed() : QString();
}

QString NowPlayingMediaRemoteBridge::resolvedItemIdentifier(const QString &bundleIdentifier,
    const QString &title, const QString &artist, const QString &uniqueIdentifier,
    const QString &contentItemIdentifier, std::optional<double> chapterNumber)
{
    const QString bundle = sanitizedString(bundleIdentifier);
    const QString unique = sanitizedString(uniqueIdentifier);
    const QString content = sanitizedString(contentItemIdentifier);
    QStringList parts;
    if (!bundle.isEmpty())
        parts << bundle;
    if (!unique.isEmpty())
        parts << QStringLiteral("unique:") + unique;
    if (!content.isEmpty())
        parts << QStringLiteral("content:") + content;
    if (chapterNumber)
        parts << QStringLiteral("chapter:") + numberText(*chapterNumber);
    // With a bundle and a unique or content identifier, the title and artist play no part, so a
    // retitled item keeps its identity.
    if (parts.size() >= 2)
        return parts.join(QLatin1Char('|'));
    // The chapter is appended last, so a single part together with a chapter number must be the
    // chapter.
    if (parts.size() == 1 && chapterNumber)
        return parts.first();

    // A lone bundle, unique or content identifier ends here. Bundle "org.a", title "Song" and
    // artist "Band" give "org.a|Song|Band"; a lone unique identifier is left out in favour of
    // title and artist.
    QStringList fallback;
    for (const QString &part : { bundle, sanitizedString(title), sanitizedString(artist) }) {
        if (!part.isEmpty())
            fallback << part;
    }
    return fallback.join(QLatin1Char('|'));
}

bool NowPlayingMediaRemoteBridge::isBrowserBundleIdentifier(const QString &bundleIdentifier)
{
    // The match is exact and case-sensitive.
    static const QSet<QString> browsers = {
        QStringLiteral("com.google.Chrome"),
        QStringLiteral("com.google.Chrome.canary"),
        QStringLiteral("com.apple.Safari"),
        QStringLiteral("org.mozilla.firefox"),
        QStringLiteral("org.mozilla.firefoxdeveloperedition"),
        QStringLiteral("com.microsoft.edgemac"),
        QStringLiteral("com.brave.Browser"),
        QStringLiteral("com.operasoftware.Opera"),
        QStringLiteral("company.thebrowser.Browser"),
        QStringLiteral("com.vivaldi.Vivaldi"),
        QStringLiteral("com.apple.WebKit.GPU"),
    };
    return !bundleIdentifier.isEmpty() && browsers.contains(bundleIdentifier);
}

QString NowPlayingMediaRemoteBridge::adapterString(const QJsonValue &value)
{
    if (value.isString())
        return value.toString().trimmed();
    if (value.isDouble())
        return numberText(value.toDouble());
    return {};
}

std::optional<QString> NowPlayingMediaRemoteBridge::adapterAppDisplayName(const QString &bundleIdentifier)
{
    const QString name = m_desktopEntries.displayName(bundleIdentifier);
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

void NowPlayingMediaRemoteBridge::processAdapterData(const QByteArray &data)
{
    m_adapterBuffer.append(data);
    qsizetype lineFeed;
    // Chunks may end anywhere. After one complete record and the first half of another, the first
    // is applied and the half stays in the buffer until its line feed arrives.
    while ((lineFeed = m_adapterBuffer.indexOf('\n')) >= 0) {
        const QByteArray line = m_adapterBuffer.left(lineFeed);
        // The line leaves the buffer before it is applied, so the buffer holds only unread bytes
        // whatever the applying leads to.
        m_adapterBuffer.remove(0, lineFeed + 1);
        if (line.isEmpty())
            continue;
        // A line that is not valid JSON gives a null document and is skipped; the lines after it
        // are still read.
        const QJsonDocument document = QJsonDocument::fromJson(line);
        if (document.isObject())
            applyAdapterJSON(document.object());
    }
}

void NowPlayingMediaRemoteBridge::applyAdapterJSON(const QJsonObject &record)
{
    QJsonObject fields = record;
    if (record.value(QLatin1String("type")) == QLatin1String("data")
        && record.value(QLatin1String("payload")).isObject()) {
        fields = record.value(QLatin1String("payload")).toObject();
    }
    const auto text = [&fields](const char *key) { return adapterString(fields.value(QLatin1String(key))); };

    // Logging does not end the work: a record holding nothing but a reason goes on as one without
    // an item and clears the fields.
    if (const QString reason = text("unavailable"); !reason.isEmpty())
        logOnce(reason);

    const QString title = text("title");
    const QString artist = text("artist");
    const QString bundleIdentifier = text("bundleIdentifier");
    const QString uniqueIdentifier = text("uniqueIdentifier");
    const QString contentItemIdentifier = text("contentItemIdentifier");
    const QString parentBundleIdentifier = text("parentApplicationBundleIdentifier");
    const std::optional<double> chapterNumber = finiteNumber(fields.value(QLatin1String("chapterNumber")));
    const bool playing = truthValue(fields.value(QLatin1String("playing")));
    std::optional<QByteArray> artwork;
    if (const QString base64 = text("artworkData"); !base64.isEmpty()) {
        // Decoding stops at the first bad character, so damaged artwork counts as absent rather
        // than as a shortened image.
        const auto decoded
            = QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (decoded && !decoded.decoded.isEmpty())
            artwork = decoded.decoded;
    }
    double elapsed = finiteNumber(fields.value(QLatin1String("elapsedTime"))).value_or(-1.0);
    double duration = finiteNumber(fields.value(QLatin1String("duration"))).value_or(-1.0);
    std::optional<QDateTime> time = internetDateTime(fields.value(QLatin1String("timestamp")));
    const std::optional<double> queueIndex = finiteNumber(fields.value(QLatin1String("queueIndex")));

    const QString appName = bundleIdentifier.isEmpty()
        ? QString()
        : adapterAppDisplayName(bundleIdentifier).value_or(QString());
    // A known application is enough for an item, even without title and artist; a bundle
    // identifier no application answers to is not.
    const bool hasItem = !title.isEmpty() || !artist.isEmpty() || !appName.isEmpty();
    // Done ahead of the comparison, so that sees -1 and not a browser's moving position.
    if (isBrowserBundleIdentifier(bundleIdentifier) || isBrowserBundleIdentifier(parentBundleIdentifier)) {
        elapsed = -1.0;
        duration = -1.0;
        time.reset();
    }
    const QString itemIdentifier = hasItem ? resolvedItemIdentifier(bundleIdentifier, title, artist,
                                       uniqueIdentifier, contentItemIdentifier, chapterNumber)
                                           : QString();
    // Playing wins even without an item. Not playing is 2 (paused) with an item and 0 (stopped)
    // without; -1 comes only from the script path.
    const qint64 state = playing ? 1 : (hasItem ? 2 : 0);

    // The item identifier, time stamp and queue index alone are no change.
    const bool unchanged = state == m_playbackState && hasItem == m_hasCurrentItem && m_title == title
        && m_artist == artist && m_bundleIdentifier == bundleIdentifier && m_appDisplayName == appName
        && (!artwork || m_artworkData == *artwork) && elapsed == m_elapsedTime && duration == m_duration;
    // Returning here also leaves the stored identifier, time stamp and queue index alone, so the
    // next record is compared with the last one applied, not the last one seen. A record without
    // artwork does not count as a change for that reason.
    if (unchanged)
        return;

    // A new identifier under the same title is the same track seen from another angle.
    const bool sameTitle = m_hasCurrentItem && m_title == title;
    // Needs an index on both sides, so the first index seen is no move. Going from 3 to 4 is one,
    // and marks a new track even when both have the same title.
    const bool queueMoved = hasItem && queueIndex && m_lastQueueIndex && *queueIndex != *m_lastQueueIndex;
    const bool trackChanged = (hasItem && m_itemIdentifier != itemIdentifier && !sameTitle) || queueMoved;
    // Taken before the fields are overwritten; the timing rules below need to know whether an
    // earlier item was there.
    const bool had = m_hasCurrentItem;

    // Position, duration and artwork of the old track must not outlive it. After this, a negative
    // m_elapsedTime also tells the code below that the current item has no position yet.
    if (!hasItem || trackChanged) {
        m_elapsedTime = -1.0;
        m_duration = -1.0;
        m_timestamp.reset();
        m_artworkData.reset();
    }
    m_playbackState = state;
    m_hasCurrentItem = hasItem;
    m_title = title;
    m_artist = artist;
    m_itemIdentifier = itemIdentifier;
    m_bundleIdentifier = bundleIdentifier;
    m_appDisplayName = appName;
    m_lastQueueIndex = queueIndex;
    // A record for the same track may lack artwork; the image already stored then stays.
    if (artwork)
        m_artworkData = artwork;

    bool keepTiming = false;
    if (playing && elapsed >= 0.0 && duration > 0.0 && elapsed >= duration) {
        // A report at or past the end while playing: the stored position stays; with none, the item
        // starts now.
        if (m_elapsedTime >= 0.0) {
            // With 150 of 200 seconds stored, a report of 200 of 200 changes nothing here:
            // position, duration and time stamp all stay, as they belong together.
            keepTiming = true;
        } else {
            // A new track reported at 240 of 240 seconds arrives here, since its position was just
            // cleared. It is stored as 0 seconds, measured now.
            elapsed = 0.0;
            time = kit::Clock::current().now();
        }
    }
    if (!keepTiming) {
        if (elapsed >= 0.0) {
            // While playing, such a position has been handled above, so this turns away only a
            // track that is not playing, follows another item and is reported at or past its end.
            // Its timing stays unknown.
            if (!(trackChanged && had && duration > 0.0 && elapsed >= duration)) {
                m_elapsedTime = elapsed;
                if (duration >= 0.0)
                    m_duration = duration;
                if (time)
                    m_timestamp = time;
            }
        } else if (!(trackChanged && had)) {
            // Without a position, duration and time stamp are still taken, but not when the track
            // has just replaced another; they then stay cleared.
            if (duration >= 0.0)
                m_duration = duration;
            if (time)
                m_timestamp = time;
        }
    }
    postDidChange();
}

void NowPlayingMediaRemoteBridge::parseAppleScriptOutput(const QString &output)
{
    const QStringList lines = output.split(QLatin1Char('\n'));
    // Empty text splits into one empty line, so "no player" takes the else branch. A fifth line is
    // optional; without it the state is -1.
    if (lines.size() >= 4) {
        const QString appName = lines.at(0).trimmed();
        const QString bundleIdentifier = lines.at(1).trimmed();
        const QString title = lines.at(2).trimmed();
        const QString artist = lines.at(3).trimmed();
        const qint64 state = lines.size() >= 5 ? leadingInteger(lines.at(4)) : -1;
        const bool hasItem = !title.isEmpty() || !artist.isEmpty() || !appName.isEmpty();
        const QString itemIdentifier = hasItem
            ? resolvedItemIdentifier(bundleIdentifier, title, artist, QString(), QString(), std::nullopt)
            : QString();
        // Repeated polls of the same player end here without a notification, and before the
        // clearing further down, so artwork and timing already stored survive.
        if (state == m_playbackState && hasItem == m_hasCurrentItem && m_appDisplayName == appName
            && m_bundleIdentifier == bundleIdentifier && m_title == title && m_artist == artist
            && m_itemIdentifier == itemIdentifier) {
            return;
        }
        m_playbackState = state;
        m_hasCurrentItem = hasItem;
        m_appDisplayName = appName;
        m_bundleIdentifier = bundleIdentifier;
        m_title = title;
        m_artist = artist;
        m_itemIdentifier = itemIdentifier;
    } else {
        // Read before the fields are reset. A bridge that starts out empty posts nothing for an
        // empty poll, while a stopped state of 0 turning into -1 is posted once.
        const bool alreadyEmpty = m_playbackState == -1 && !m_hasCurrentItem;
        m_playbackState = -1;
        m_hasCurrentItem = false;
        if (alreadyEmpty)
            return;
        m_appDisplayName = QString();
        m_bundleIdentifier = QString();
        m_title = QString();
        m_artist = QString();
        m_itemIdentifier = QString();
    }
    // Reached by both branches after a change: the stored artwork and timing belong to what was
    // there before.
    m_artworkData.reset();
    m_elapsedTime = -1.0;
    m_duration = -1.0;
    m_timestamp.reset();
    postDidChange();
}

void NowPlayingMediaRemoteBridge::postDidChange()
{
    kit::NotificationCenter::defaultCenter().post(didChangeNotification, this);
}

void NowPlayingMediaRemoteBridge::logOnce(const QString &reason)
{
    // The set is kept as long as the bridge lives, so a reason repeated in each record or restart
    // gives one log line.
    if (m_loggedReasons.contains(reason))
        return;
    m_loggedReasons.insert(reason);
    qCInfo(logCategory()) << "now playing:" << reason;
}
