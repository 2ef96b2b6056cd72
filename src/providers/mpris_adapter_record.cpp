/*
 * Turns a player's last read state, or the lack of a player, into the JSON line that a consumer
 * reads. Artwork is fetched first, by its URL, and handed to the record as raw bytes; the finished
 * object is then written out as one line. No state is kept here, and equal records give equal
 * bytes, so a caller can compare lines to find changes.
 */
#include "providers/mpris_adapter_record.h"

#include "kit/regular_file.h"

#include <QJsonDocument>
#include <QUrl>

namespace MprisAdapterRecord {

QJsonObject record(const MprisPlayerState &player, const std::optional<QByteArray> &artwork)
{
    QJsonObject record;
    record.insert(QStringLiteral("bundleIdentifier"), player.bundleIdentifier());
    record.insert(QStringLiteral("title"), player.title);
    record.insert(QStringLiteral("artist"), player.artist);
    if (!player.trackId.isEmpty())
        record.insert(QStringLiteral("uniqueIdentifier"), player.trackId);
    record.insert(QStringLiteral("playing"), player.isPlaying());
    // Position 0 is a real position and is kept. It goes out together with the moment it was read,
    // since a playing position is stale without it. 1500000 microseconds become 1.5 seconds.
    if (player.positionMicroseconds >= 0 && player.positionReadAt.isValid()) {
        record.insert(QStringLiteral("elapsedTime"), double(player.positionMicroseconds) / 1e6);
        record.insert(QStringLiteral("timestamp"), player.positionReadAt.toUTC().toString(Qt::ISODateWithMs));
    }
    if (player.lengthMicroseconds > 0)
        record.insert(QStringLiteral("duration"), double(player.lengthMicroseconds) / 1e6);
    if (artwork)
        record.insert(QStringLiteral("artworkData"), QString::fromLatin1(artwork->toBase64()));
    return record;
}

QJsonObject emptyRecord(const QString &reason)
{
    QJsonObject record { { QStringLiteral("playing"), false } };
    if (!reason.isEmpty())
        record.insert(QStringLiteral("unavailable"), reason);
    return record;
}

std::optional<QByteArray> readArtwork(const QString &artUrl)
{
    const QUrl url(artUrl);
    if (!url.isLocalFile())
        return std::nullopt;
    // The player names the path: a pipe or a device there, or put there after a look at the path, must not
    // hold the adapter up.
    std::optional<QByteArray> bytes = kit::RegularFile::read(url.toLocalFile(), maxArtworkBytes);
    if (!bytes || bytes->isEmpty())
        return std::nullopt;
    return bytes;
}

QByteArray line(const QJsonObject &record)
{
    // Compact JSON escapes line breaks inside strings, so the line feed added here is the one that
    // ends the record.
    return QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n';
}

} // namespace MprisAdapterRecord
