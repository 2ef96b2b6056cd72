#pragma once

#include "providers/complication_inline_segment.h"

#include <QDateTime>
#include <QString>

#include <optional>

// The state of the player that a now-playing snapshot describes, with the platform's raw values.
enum class NowPlayingPlaybackState : int {
    stopped = 0,
    playing = 1,
    paused = 2,
    interrupted = 3,
    unknown = -1,
};

// The case of `rawValue`; none for any other integer.
std::optional<NowPlayingPlaybackState> nowPlayingPlaybackState(qint64 rawValue);

// The media that is playing, as the now-playing provider publishes it: an immutable value. Texts are
// trimmed. Equal when every field is equal, the display images by token and corner-radius ratio only.
struct NowPlayingSnapshot
{
    NowPlayingPlaybackState playbackState = NowPlayingPlaybackState::unknown;
    bool hasCurrentItem = false; // a track, episode or video is loaded
    QString appDisplayName; // the application that plays
    QString bundleIdentifier; // that application's identifier (its desktop id here)
    QString title;
    QString artist;
    // 96 × 96 points, corner ratio 0.18: the artwork, else the application's icon, else a placeholder.
    std::optional<ComplicationInlineBitmapAsset> displayImage;
    QString itemIdentifier; // equal identifiers mean the same item
    std::optional<double> elapsedTime; // seconds into the item at `timestamp`
    std::optional<double> duration; // seconds
    std::optional<QDateTime> timestamp; // when `elapsedTime` was true

    // Unknown state, no item, empty texts and identifier, no image and no timing: before the first report
    // and after a report without an item.
    static NowPlayingSnapshot empty() { return {}; }

    // "m:ss" of the whole seconds (truncated); minutes are not wrapped into hours (3725 gives "62:05").
    static QString formatPlaybackTime(double seconds);

    // The position at `date`, as "elapsed/duration"; "LIVE" (localized) for a duration over a day; none
    // without a positive duration or without an elapsed time. While playing the position moves on from
    // `timestamp`; it stays within 0…duration.
    std::optional<QString> elapsedText(const QDateTime &date) const;
    // The position at `date` as a share of the duration in 0…1; 1 for a duration over a day; none without a
    // positive duration or without an elapsed time.
    std::optional<double> progress(const QDateTime &date) const;

    struct Lines
    {
        QString leading;
        QString main;
        friend bool operator==(const Lines &, const Lines &) = default;
    };
    // Artist over title; one of them alone as the main line; without an item "Not Playing" (localized).
    Lines displayLines() const;
    // The non-empty display lines joined by " · ".
    QString joinedLine() const;

    friend bool operator==(const NowPlayingSnapshot &, const NowPlayingSnapshot &) = default;
};
