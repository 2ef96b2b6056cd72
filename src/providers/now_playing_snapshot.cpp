/*
 * Turns a stored playback snapshot into what is displayed at a given moment: a time text, a
 * progress share and the text lines. The snapshot holds a position and the time it was taken, so
 * both time methods extrapolate to the date passed in and then limit the result. Nothing here
 * changes the snapshot, so it can be asked again for each new date.
 */
#include "providers/now_playing_snapshot.h"

#include "kit/localization.h"

#include <algorithm>
#include <cmath>

namespace {

// Longer than a day: a live stream, whose position means nothing.
constexpr double kLiveDuration = 86400.0;

} // namespace

std::optional<NowPlayingPlaybackState> nowPlayingPlaybackState(qint64 rawValue)
{
    switch (rawValue) {
    case 0:
        return NowPlayingPlaybackState::stopped;
    case 1:
        return NowPlayingPlaybackState::playing;
    case 2:
        return NowPlayingPlaybackState::paused;
    case 3:
        return NowPlayingPlaybackState::interrupted;
    case -1:
        return NowPlayingPlaybackState::unknown;
    default:
        return std::nullopt;
    }
}

QString NowPlayingSnapshot::formatPlaybackTime(double seconds)
{
    // Positions are finite and at least 0 where they come from; anything else shows as 0.
    const qint64 whole = std::isfinite(seconds) && seconds > 0 && seconds < 1e15 ? qint64(seconds) : 0;
    // Minutes are not split into hours: 3725 seconds gives "62:05".
    return QStringLiteral("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

namespace {

// The position at `date`, not yet limited: moving on from the time stamp only while playing.
double positionAt(const NowPlayingSnapshot &snapshot, const QDateTime &date)
{
    // Callers must have checked that elapsedTime is present. 30 s stamped ten seconds before
    // `date` gives 40 while playing and 30 when paused.
    double position = *snapshot.elapsedTime;
    if (snapshot.playbackState == NowPlayingPlaybackState::playing && snapshot.timestamp)
        position += double(snapshot.timestamp->msecsTo(date)) / 1000.0;
    return position;
}

} // namespace

std::optional<QString> NowPlayingSnapshot::elapsedText(const QDateTime &date) const
{
    // Written as a negated comparison so that a NaN duration is refused along with zero and
    // negative ones.
    if (!duration || !(*duration > 0))
        return std::nullopt;
    if (*duration > kLiveDuration)
        return kit::tr("LIVE");
    if (!elapsedTime)
        return std::nullopt;
    // The limits cover a stamp later than `date`, which could give a negative position, and a
    // track that has run past its end.
    const double position = std::min(std::max(positionAt(*this, date), 0.0), *duration);
    return formatPlaybackTime(position) + QLatin1Char('/') + formatPlaybackTime(*duration);
}

std::optional<double> NowPlayingSnapshot::progress(const QDateTime &date) const
{
    if (!duration || !(*duration > 0))
        return std::nullopt;
    if (*duration > kLiveDuration)
        return 1.0;
    if (!elapsedTime)
        return std::nullopt;
    const double share = positionAt(*this, date) / *duration;
    if (std::isnan(share))
        return 0.0;
    return std::clamp(share, 0.0, 1.0);
}

NowPlayingSnapshot::Lines NowPlayingSnapshot::displayLines() const
{
    if (!hasCurrentItem)
        return { QString(), kit::tr("Not Playing") };
    if (!title.isEmpty() && !artist.isEmpty())
        return { artist, title };
    // A single text goes to the main line, whichever of the two it is.
    return { QString(), title.isEmpty() ? artist : title };
}

QString NowPlayingSnapshot::joinedLine() const
{
    const Lines lines = displayLines();
    if (!lines.leading.isEmpty() && !lines.main.isEmpty())
        return lines.leading + QStringLiteral(" · ") + lines.main;
    return lines.leading.isEmpty() ? lines.main : lines.leading;
}
