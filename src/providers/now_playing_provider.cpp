/*
 * Turns reports about playing media into one snapshot that views can observe. For a bridge change,
 * a read is queued on the main loop, the bridge's fields are copied and normalised into a state,
 * and that state is merged with the shown snapshot. Player notifications take a shorter path that
 * builds the next snapshot straight from the user info. Both paths share the current snapshot, the
 * item identifier rules and the image choice, and both publish only a result that differs. The
 * identifier decides whether earlier timing, and on the player path the image too, may be carried
 * over.
 */
#include "providers/now_playing_provider.h"

#include "kit/clock.h"
#include "kit/graphics/symbols.h"
#include "kit/main_queue.h"
#include "providers/now_playing_media_remote_bridge.h"

#include <QBuffer>
#include <QDir>
#include <QIcon>
#include <QImageReader>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>

#include <cmath>

namespace {

// snapshot() and publish() must pass the same key to the registrar, or a tracked read is not
// matched with the change that follows it.
const QString kSnapshotKey = QStringLiteral("snapshot");

// The player notifications: which application each one speaks for.
struct DistributedPlayer
{
    QString appDisplayName;
    QString bundleIdentifier;
};

// The match is exact. An empty result makes handleDistributedPlayerInfo() drop the notification.
std::optional<DistributedPlayer> distributedPlayer(const QString &name)
{
    if (name == NowPlayingProvider::musicPlayerInfoNotification)
        return DistributedPlayer { QStringLiteral("Music"), QStringLiteral("com.apple.Music") };
    if (name == NowPlayingProvider::spotifyPlaybackStateChangedNotification)
        return DistributedPlayer { QStringLiteral("Spotify"), QStringLiteral("com.spotify.client") };
    return std::nullopt;
}

// The stored type decides, not whether a conversion would work: QVariant would also turn a bool or
// the text "12" into a number, and neither is accepted here.
bool isNumber(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool isText(const QVariant &value)
{
    return value.metaType().id() == QMetaType::QString;
}

// A finite number; none for any other value (a text of digits included).
std::optional<double> numberValue(const QVariant &value)
{
    if (!isNumber(value))
        return std::nullopt;
    const double number = value.toDouble();
    if (!std::isfinite(number))
        return std::nullopt;
    return number;
}

// A number without a fractional part that fits in 64 bits.
std::optional<qint64> wholeNumberValue(const QVariant &value)
{
    const std::optional<double> number = numberValue(value);
    // 2^63 is about 9.223e18, so the limit of 9.2e18 keeps the cast below from overflowing. 3.0
    // passes as 3, while 3.5 is refused.
    if (!number || std::trunc(*number) != *number || std::abs(*number) >= 9.2e18)
        return std::nullopt;
    // A double holds whole numbers exactly only up to 2^53, so a 64-bit value is taken from the
    // variant itself: 9007199254740993 would otherwise come back as 9007199254740992.
    if (value.metaType().id() == QMetaType::LongLong)
        return value.toLongLong();
    return qint64(*number);
}

// The first of `keys` whose value `read` accepts.
template <typename Read>
auto firstOf(const QVariantMap &userInfo, std::initializer_list<const char *> keys, Read read)
    -> decltype(read(QVariant()))
{
    // The order of the keys is their priority. A missing key yields an invalid variant, which the
    // readers here refuse, so the search moves on just as it does for a value of the wrong type.
    // The test is for presence, not for truth: a position of 0 is accepted.
    for (const char *key : keys) {
        if (auto value = read(userInfo.value(QLatin1String(key))))
            return value;
    }
    return std::nullopt;
}

// Whole values are printed without a fraction or exponent, so 42 and 42.0 both give "42" and name
// the same item. 1.5 gives "1.5", the shortest text that reads back as the same double.
QString numberText(const QVariant &value)
{
    if (const std::optional<qint64> whole = wholeNumberValue(value))
        return QString::number(*whole);
    // Unsigned values from 9.2e18 upwards are refused by wholeNumberValue() and are printed from
    // their own type, which keeps all their digits.
    if (value.metaType().id() == QMetaType::ULongLong)
        return QString::number(value.toULongLong());
    return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
}

// The item identifier part: a text that is not empty once trimmed, or a number's decimal text.
std::optional<QString> identifierPart(const QVariant &value)
{
    if (isText(value)) {
        // A blank text counts as no identifier, so firstOf() goes on to the next key.
        const QString text = value.toString().trimmed();
        return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
    }
    if (numberValue(value) || value.metaType().id() == QMetaType::ULongLong)
        return numberText(value);
    return std::nullopt;
}

// A chapter: a number (its whole part), or a text that is a decimal integer with an optional sign.
std::optional<qint64> chapterNumber(const QVariant &value)
{
    if (const std::optional<double> number = numberValue(value)) {
        // The range is checked before the cast, which is undefined for a double outside 64 bits.
        // Truncation goes towards zero: 3.9 gives 3 and -3.9 gives -3.
        if (std::abs(*number) >= 9.2e18)
            return std::nullopt;
        return qint64(std::trunc(*number));
    }
    if (!isText(value))
        return std::nullopt;
    // Compiled once and reused. Texts are held to a stricter form than numbers: " +7 " gives 7
    // after trimming, but "3.5" is refused although the number 3.5 would give 3.
    static const QRegularExpression integer(QStringLiteral(R"(^[+-]?\d+$)"));
    const QString text = value.toString().trimmed();
    if (!integer.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 chapter = text.toLongLong(&ok);
    // The pattern sets no limit on the digits, so a text too long for 64 bits is caught here by
    // `ok`.
    return ok ? std::optional<qint64>(chapter) : std::nullopt;
}

// The comparison is case-sensitive. A missing or non-text value becomes an empty string, matches
// no case and ends as unknown.
NowPlayingPlaybackState distributedPlaybackState(const QVariant &value)
{
    const QString state = isText(value) ? value.toString() : QString();
    if (state == QLatin1String("Playing"))
        return NowPlayingPlaybackState::playing;
    if (state == QLatin1String("Paused"))
        return NowPlayingPlaybackState::paused;
    if (state == QLatin1String("Stopped"))
        return NowPlayingPlaybackState::stopped;
    return NowPlayingPlaybackState::unknown;
}

// Maps the bridge's "negative means unknown" to an absent value and drops NaN and infinity as
// well. 0 is a valid time and stays.
std::optional<double> presentTime(double seconds)
{
    if (std::isfinite(seconds) && seconds >= 0.0)
        return seconds;
    return std::nullopt;
}

std::optional<QImage> decodedImage(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return std::nullopt;
    QImageReader reader(&buffer);
    // Must be set before read(): it applies the orientation stored in the image's metadata, so
    // that a rotated picture comes out upright.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    return image;
}

} // namespace

const QString NowPlayingProvider::musicPlayerInfoNotification = QStringLiteral("com.apple.Music.playerInfo");
const QString NowPlayingProvider::spotifyPlaybackStateChangedNotification
    = QStringLiteral("com.spotify.client.PlaybackStateChanged");

// The values fill the struct by position, so they must follow the order in which
// NowPlayingBridgeReading declares its fields. Swapping two neighbours of the same type, such as
// title and artist or elapsed time and duration, would still compile.
NowPlayingBridgeReading NowPlayingBridgeReading::of(const NowPlayingMediaRemoteBridge &bridge)
{
    return { bridge.playbackState(), bridge.hasCurrentItem(), bridge.appDisplayName(),
        bridge.bundleIdentifier(), bridge.title(), bridge.artist(), bridge.itemIdentifier(),
        bridge.artworkData(), bridge.elapsedTime(), bridge.duration(), bridge.timestamp() };
}

NowPlayingProvider &NowPlayingProvider::shared()
{
    // Held by a plain pointer, so the destructor does not run at program exit, when other static
    // objects may already be gone.
    static auto *instance = new NowPlayingProvider(std::make_unique<NowPlayingMediaRemoteBridge>());
    return *instance;
}

NowPlayingProvider::NowPlayingProvider(std::unique_ptr<NowPlayingMediaRemoteBridge> bridge)
    : m_snapshot(NowPlayingSnapshot::empty())
    , m_bridge(std::move(bridge))
{
    // The observer is in place before the bridge starts, so a change announced during the start is
    // not lost. The direct read at the end supplies the first value without waiting for a
    // notification.
    m_bridgeObserver = kit::NotificationCenter::defaultCenter().addObserver(
        NowPlayingMediaRemoteBridge::didChangeNotification, m_bridge.get(),
        [this](const kit::Notification &) { scheduleBridgeRead(); });
    m_bridge->startObserving();
    readBridge();
}

NowPlayingProvider::~NowPlayingProvider()
{
    // The observer goes first, so nothing the bridge posts while stopping can queue another read.
    // Reads queued earlier are stopped by m_lifetime, which expires as the members are destroyed.
    m_bridgeObserver.cancel();
    m_bridge->stopObserving();
}

const NowPlayingSnapshot &NowPlayingProvider::snapshot() const
{
    // Registers the read with the tracking in progress. Without it a view would show the value but
    // not be evaluated again on a change.
    m_registrar.access(kSnapshotKey);
    return m_snapshot.get();
}

void NowPlayingProvider::publish(const NowPlayingSnapshot &snapshot)
{
    // Announced while m_snapshot still holds the old value, so code that reads the snapshot during
    // this call sees the previous one. Callers compare first; publish() itself does not filter out
    // equal snapshots.
    m_registrar.willSet(kSnapshotKey);
    m_snapshot.set(snapshot);
}

void NowPlayingProvider::scheduleBridgeRead()
{
    // One read per notification, each on a later turn of the main loop.
    kit::MainQueue::async([this, alive = std::weak_ptr<int>(m_lifetime)] {
        // The weak pointer does not keep the provider alive, it only tells whether it still
        // exists, so it is tested before `this` is used. With everything on the main thread, the
        // provider cannot vanish between the test and the read.
        if (!alive.expired())
            readBridge();
    });
}

void NowPlayingProvider::readBridge()
{
    applyBridgeState(bridgeState(NowPlayingBridgeReading::of(*m_bridge), kit::Clock::current().now()));
}

// Depends on its arguments alone: the time comes in as `now`, so the same reading and time give
// the same state.
NowPlayingBridgeState NowPlayingProvider::bridgeState(
    const NowPlayingBridgeReading &reading, const QDateTime &now)
{
    NowPlayingBridgeState state;
    state.elapsedTime = presentTime(reading.elapsedTime);
    state.duration = presentTime(reading.duration);
    state.timestamp = reading.timestamp;
    // An elapsed time needs a moment it belongs to, since the snapshot moves the position on from
    // its time stamp while playing. Without an elapsed time no stamp is invented.
    if (!state.timestamp && state.elapsedTime)
        state.timestamp = now;
    // Taken as unsigned, -1 is no case either.
    switch (quint64(reading.playbackState)) {
    case 0:
        state.playbackState = NowPlayingPlaybackState::stopped;
        break;
    case 1:
        state.playbackState = NowPlayingPlaybackState::playing;
        break;
    case 2:
        state.playbackState = NowPlayingPlaybackState::paused;
        break;
    case 3:
        state.playbackState = NowPlayingPlaybackState::interrupted;
        break;
    default:
        state.playbackState = NowPlayingPlaybackState::unknown;
        break;
    }
    state.appDisplayName = NowPlayingMediaRemoteBridge::sanitizedString(reading.appDisplayName);
    state.bundleIdentifier = NowPlayingMediaRemoteBridge::sanitizedString(reading.bundleIdentifier);
    state.title = NowPlayingMediaRemoteBridge::sanitizedString(reading.title);
    state.artist = NowPlayingMediaRemoteBridge::sanitizedString(reading.artist);
    const QString itemIdentifier = NowPlayingMediaRemoteBridge::sanitizedString(reading.itemIdentifier);
    state.artworkData = reading.artworkData;
    // The bridge's own flag is not the only sign of an item: a reading with the flag false but an
    // artist present still counts as one.
    state.hasCurrentItem = reading.hasCurrentItem || !state.artist.isEmpty()
        || !state.appDisplayName.isEmpty() || !itemIdentifier.isEmpty() || state.artworkData.has_value();
    // With an item but no identifier from the bridge, one is built from the bundle identifier,
    // title and artist, so that later reports can still be recognised as the same item.
    state.itemIdentifier = state.hasCurrentItem
        ? resolvedItemIdentifier(itemIdentifier, state.bundleIdentifier, state.title, state.artist)
        : QString();
    return state;
}

void NowPlayingProvider::applyBridgeState(const NowPlayingBridgeState &state)
{
    const NowPlayingSnapshot &current = m_snapshot.get();
    const bool holding = state.playbackState == NowPlayingPlaybackState::paused
        || state.playbackState == NowPlayingPlaybackState::interrupted;
    // A paused player that reports no item keeps the last one shown.
    if (!state.hasCurrentItem && holding && current.hasCurrentItem)
        return;
    NowPlayingSnapshot merged = mergedSnapshot(current, state);
    // The merge is made in a separate value because `current` refers to the live snapshot. An
    // unchanged result ends here and wakes no observer.
    if (merged != current)
        publish(merged);
}

NowPlayingSnapshot NowPlayingProvider::mergedSnapshot(
    const NowPlayingSnapshot &current, const NowPlayingBridgeState &state)
{
    if (!state.hasCurrentItem)
        return NowPlayingSnapshot::empty();
    NowPlayingSnapshot merged;
    merged.playbackState = state.playbackState;
    merged.hasCurrentItem = true;
    merged.bundleIdentifier = state.bundleIdentifier.trimmed();
    merged.title = state.title.trimmed();
    merged.artist = state.artist.trimmed();
    merged.appDisplayName = state.appDisplayName.trimmed();
    // The bridge's name wins; the desktop entry is looked up only when that name is blank, and
    // without an entry the name stays empty.
    if (merged.appDisplayName.isEmpty())
        merged.appDisplayName = appDisplayName(merged.bundleIdentifier).value_or(QString());
    merged.itemIdentifier
        = resolvedItemIdentifier(state.itemIdentifier, merged.bundleIdentifier, merged.title, merged.artist);
    merged.displayImage = displayImage(state);
    const bool sameItem = current.hasCurrentItem && current.itemIdentifier == state.itemIdentifier;
    // Chooses each timing value on its own: the reported one, else the shown one for the same
    // item, else none. If the same item is reported without a duration while 200 s is shown, 200 s
    // stays; for a new item the old length must not appear under the new title. A reported 0
    // counts as present. The explicit return type lets one lambda serve both the seconds and the
    // time stamp.
    const auto timing
        = [sameItem](const auto &reported, const auto &shown) -> std::decay_t<decltype(reported)> {
        if (reported)
            return reported;
        if (sameItem)
            return shown;
        return std::nullopt;
    };
    merged.elapsedTime = timing(state.elapsedTime, current.elapsedTime);
    merged.duration = timing(state.duration, current.duration);
    merged.timestamp = timing(state.timestamp, current.timestamp);
    return merged;
}

void NowPlayingProvider::handleDistributedPlayerInfo(
    const QString &name, const std::optional<QVariantMap> &userInfo)
{
    const std::optional<DistributedPlayer> player = distributedPlayer(name);
    if (!player || !userInfo)
        return;
    const QVariantMap &info = *userInfo;
    const NowPlayingSnapshot &current = m_snapshot.get();

    const NowPlayingPlaybackState state
        = distributedPlaybackState(info.value(QStringLiteral("Player State")));
    // A missing or non-text entry reads as an empty string, so the checks below need to test for
    // emptiness only.
    const auto text = [&info](const char *key) {
        const QVariant value = info.value(QLatin1String(key));
        return isText(value) ? value.toString().trimmed() : QString();
    };
    const QString title = text("Name");
    const QString artist = text("Artist");
    std::optional<double> elapsed = firstOf(info, { "Player Position", "Playback Position" }, numberValue);
    std::optional<double> duration;
    // The notification gives the length in whole milliseconds and the snapshot keeps seconds:
    // 215000 becomes 215.0. A value with a fraction is refused, and the next key is tried.
    if (const auto milliseconds = firstOf(info, { "Total Time", "Duration" }, wholeNumberValue))
        duration = double(*milliseconds) / 1000.0;

    if (title.isEmpty() && artist.isEmpty() && current.hasCurrentItem)
        return;
    // Without a title and an artist this point is reached only while no item is shown. The next
    // snapshot then carries the player's name, icon and state but no item.
    const bool hasItem = !title.isEmpty() || !artist.isEmpty();
    const QString candidate = distributedItemIdentifier(info, player->bundleIdentifier, title, artist);

    // Equal identifiers are not enough when both lengths are known: they must also lie less than a
    // second apart. 215.0 and 215.4 are the same item, 215.0 and 216.5 are not. A length missing
    // on either side does not count against a match.
    const bool sameItem = hasItem && current.itemIdentifier == candidate
        && (!duration || !current.duration || std::abs(*duration - *current.duration) < 1.0);
    std::optional<ComplicationInlineBitmapAsset> image;
    if (sameItem) {
        // No image is read from the user info, so artwork found earlier through the bridge is kept
        // for the same item instead of giving way to the application's icon.
        image = current.displayImage;
        if (!elapsed)
            elapsed = current.elapsedTime;
        if (!duration)
            duration = current.duration;
    }
    std::optional<QDateTime> timestamp;
    if (elapsed) {
        if (state == NowPlayingPlaybackState::playing)
            timestamp = kit::Clock::current().now();
        else if (sameItem)
            timestamp = current.timestamp;
    }
    // Goes through displayImage() with a state that has no artwork, which leads to the icon or the
    // placeholder. hasCurrentItem has to be true even when the notification names no item, because
    // displayImage() returns nothing otherwise.
    if (!image) {
        NowPlayingBridgeState iconState;
        iconState.appDisplayName = player->appDisplayName;
        iconState.bundleIdentifier = player->bundleIdentifier;
        iconState.hasCurrentItem = true;
        image = displayImage(iconState);
    }

    NowPlayingSnapshot next;
    next.playbackState = state;
    next.hasCurrentItem = hasItem;
    next.appDisplayName = player->appDisplayName;
    next.bundleIdentifier = player->bundleIdentifier;
    next.title = title;
    next.artist = artist;
    next.displayImage = image;
    // `candidate` is already resolved and comes back unchanged, so the stored identifier equals
    // the one that the next notification for this item is compared with.
    next.itemIdentifier
        = hasItem ? resolvedItemIdentifier(candidate, player->bundleIdentifier, title, artist) : QString();
    next.elapsedTime = elapsed;
    next.duration = duration;
    next.timestamp = timestamp;
    if (next != current)
        publish(next);
}

QString NowPlayingProvider::distributedItemIdentifier(
    const QVariantMap &userInfo, const QString &bundleIdentifier, const QString &title, const QString &artist)
{
    // A persistent identifier "A1" with chapter 3 gives "A1|chapter:3", so the chapters of one
    // recording count as different items. With neither part the joined text is empty and the
    // bundle identifier, title and artist take over.
    QStringList parts;
    if (const auto identifier = firstOf(userInfo,
            { "PersistentID", "Persistent ID", "Track ID", "TrackID", "UniqueIdentifier",
                "Content Item Identifier", "ContentItemIdentifier" },
            identifierPart)) {
        parts << *identifier;
    }
    if (const auto chapter = firstOf(userInfo, { "Chapter Number", "ChapterNumber" }, chapterNumber))
        parts << QStringLiteral("chapter:") + QString::number(*chapter);
    return resolvedItemIdentifier(parts.join(QLatin1Char('|')), bundleIdentifier, title, artist);
}

QString NowPlayingProvider::resolvedItemIdentifier(
    const QString &candidate, const QString &bundleIdentifier, const QString &title, const QString &artist)
{
    // Resolving a result again returns it unchanged, so callers may pass an identifier that has
    // already been through here. Without a candidate, "com.spotify.client", "Song" and an empty
    // artist give "com.spotify.client|Song"; if all are blank, the result is empty.
    const QString trimmed = candidate.trimmed();
    if (!trimmed.isEmpty())
        return trimmed;
    QStringList parts;
    for (const QString &part : { bundleIdentifier.trimmed(), title.trimmed(), artist.trimmed() }) {
        if (!part.isEmpty())
            parts << part;
    }
    return parts.join(QLatin1Char('|'));
}

std::optional<QString> NowPlayingProvider::appDisplayName(const QString &bundleIdentifier)
{
    const QString identifier = bundleIdentifier.trimmed();
    // The entry is checked before its name is asked for, so a missing entry gives an absent result
    // and not whatever text the lookup would return.
    if (identifier.isEmpty() || m_desktopEntries.entryPath(identifier).isEmpty())
        return std::nullopt;
    return m_desktopEntries.displayName(identifier);
}

std::optional<ComplicationInlineBitmapAsset> NowPlayingProvider::displayImage(
    const NowPlayingBridgeState &state)
{
    if (!state.hasCurrentItem)
        return std::nullopt;
    // Artwork bytes that cannot be decoded are no failure: control falls through to the icon and
    // then to the placeholder. The token records which of the three sources was used.
    if (state.artworkData) {
        if (const std::optional<QImage> artwork = decodedImage(*state.artworkData))
            return makeBitmapAsset(*artwork, artworkToken(*state.artworkData));
    }
    if (!state.bundleIdentifier.isEmpty()) {
        if (const std::optional<QImage> icon = applicationIcon(state.bundleIdentifier))
            return makeBitmapAsset(*icon, QStringLiteral("app-icon:") + state.bundleIdentifier);
    }
    return makeBitmapAsset(placeholderImage(), QStringLiteral("media-placeholder"));
}

QString NowPlayingProvider::artworkToken(const QByteArray &artworkData)
{
    // Three bytes 01 02 0a give "artwork:3:01020a". Fewer than eight bytes are simply all used,
    // and the image need not be decoded.
    return QStringLiteral("artwork:%1:%2")
        .arg(artworkData.size())
        .arg(QString::fromLatin1(artworkData.left(8).toHex()));
}

std::optional<QImage> NowPlayingProvider::applicationIcon(const QString &bundleIdentifier)
{
    const QString identifier = bundleIdentifier.trimmed();
    if (identifier.isEmpty() || m_desktopEntries.entryPath(identifier).isEmpty())
        return std::nullopt;
    const QString iconName = m_desktopEntries.iconName(identifier);
    if (iconName.isEmpty())
        return std::nullopt;
    // An entry names its icon by theme name, or by an absolute path outside any theme.
    const QIcon icon = QDir::isAbsolutePath(iconName) ? QIcon(iconName) : QIcon::fromTheme(iconName);
    if (icon.isNull())
        return std::nullopt;
    // The ratio of 1.0 makes a point equal a pixel whatever the screen. The pixmap may be smaller
    // than asked for, which makeBitmapAsset() evens out by scaling. An icon that is not null can
    // still yield an empty pixmap, hence the second check.
    const QImage image = icon.pixmap(QSize(displayImageSide, displayImageSide), 1.0).toImage();
    if (image.isNull())
        return std::nullopt;
    return image;
}

QImage NowPlayingProvider::placeholderImage()
{
    // The insets and the symbol's box are fixed numbers laid out for a side of 96: 13.44 is 0.14 ×
    // 96, and the box, from 31.68 to 64.32 across and 29.76 to 66.24 down, is centred on 48. They
    // do not follow a change of displayImageSide.
    QImage image(displayImageSide, displayImageSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds(0, 0, displayImageSide, displayImageSide);
    QPainterPath outer;
    outer.addRoundedRect(bounds, 18, 18);
    painter.fillPath(outer, QColor::fromRgbF(0.12f, 0.14f, 0.18f));
    QPainterPath inner;
    inner.addRoundedRect(bounds.adjusted(13.44, 13.44, -13.44, -13.44), 14, 14);
    painter.fillPath(inner, QColor::fromRgbF(0.2f, 0.24f, 0.31f));
    // A light symbol, so that it reads on the dark squares.
    kit::Symbols::draw(painter, QStringLiteral("play.fill"), QRectF(31.68, 29.76, 32.64, 36.48),
        { 26.88, kit::FontWeight::semibold, QColor::fromRgbF(0.92f, 0.93f, 0.95f) });
    return image;
}

std::optional<ComplicationInlineBitmapAsset> NowPlayingProvider::makeBitmapAsset(
    const QImage &image, const QString &token, int side, double cornerRatio)
{
    if (image.isNull() || side <= 0)
        return std::nullopt;
    // The longer side loses the same amount at both ends: 300 × 200 is cut to 200 × 200 starting
    // at x = 50, y = 0. As the cut is square, the scaling below cannot distort it although it
    // ignores the aspect ratio.
    const int square = std::min(image.width(), image.height());
    const QImage centre
        = image.copy((image.width() - square) / 2, (image.height() - square) / 2, square, square);
    if (centre.isNull())
        return std::nullopt;
    const QImage scaled = centre.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage result(side, side, QImage::Format_ARGB32_Premultiplied);
    if (scaled.isNull() || result.isNull())
        return std::nullopt;
    // A new QImage has undefined pixels, and drawing with SourceOver blends with what is there, so
    // transparent parts of the source would show garbage without this fill.
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(0, 0, side, side), scaled);
    // Painting is finished before the image is copied into the asset. The corners are not cut
    // here; cornerRatio only travels along with the pixels.
    painter.end();
    return ComplicationInlineBitmapAsset { token, result, cornerRatio };
}
