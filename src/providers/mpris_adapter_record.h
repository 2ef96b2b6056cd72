#pragma once

#include "providers/mpris_player_state.h"

#include <QByteArray>
#include <QJsonObject>

#include <optional>

// The media adapter's records: one JSON object per line, the fields the now-playing bridge reads.
namespace MprisAdapterRecord {

// Artwork files larger than this are not sent.
constexpr qint64 maxArtworkBytes = 4 * 1024 * 1024;

// The record of `player`: bundleIdentifier, title, artist, uniqueIdentifier (the track id, when there is
// one), playing, elapsedTime and duration in seconds (when known), timestamp of the position read (ISO 8601
// in UTC with milliseconds) and artworkData (base64 of `artwork`, when given).
QJsonObject record(const MprisPlayerState &player, const std::optional<QByteArray> &artwork);

// A record without an item. `reason`, when not empty, says why no player can be read ("unavailable").
QJsonObject emptyRecord(const QString &reason = {});

// The bytes of a "file://" art URL when it is a regular file of at most maxArtworkBytes; none for other
// schemes and for missing, unreadable, larger or empty files, pipes and devices (never waiting for them:
// see kit::RegularFile).
std::optional<QByteArray> readArtwork(const QString &artUrl);

// The record as one line of compact JSON ending in a line feed.
QByteArray line(const QJsonObject &record);

} // namespace MprisAdapterRecord
