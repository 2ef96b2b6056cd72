#pragma once

#include "kit/notification_center.h"
#include "kit/observation_registrar.h"
#include "kit/published.h"
#include "providers/desktop_entry_lookup.h"
#include "providers/now_playing_snapshot.h"

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

class NowPlayingMediaRemoteBridge;

// The bridge's reading in value form, used inside the provider. Texts trimmed; timing absent when unknown.
struct NowPlayingBridgeState
{
    NowPlayingPlaybackState playbackState = NowPlayingPlaybackState::unknown;
    QString appDisplayName;
    QString bundleIdentifier;
    QString title;
    QString artist;
    QString itemIdentifier;
    std::optional<QByteArray> artworkData; // encoded image bytes
    bool hasCurrentItem = false;
    std::optional<double> elapsedTime; // seconds
    std::optional<double> duration; // seconds
    std::optional<QDateTime> timestamp;

    friend bool operator==(const NowPlayingBridgeState &, const NowPlayingBridgeState &) = default;
};

// The bridge's eleven readable fields as they stand at one moment, in the bridge's own types.
struct NowPlayingBridgeReading
{
    qint64 playbackState = -1;
    bool hasCurrentItem = false;
    std::optional<QString> appDisplayName;
    std::optional<QString> bundleIdentifier;
    std::optional<QString> title;
    std::optional<QString> artist;
    std::optional<QString> itemIdentifier;
    std::optional<QByteArray> artworkData;
    double elapsedTime = -1.0; // < 0 unknown
    double duration = -1.0; // < 0 unknown
    std::optional<QDateTime> timestamp;

    static NowPlayingBridgeReading of(const NowPlayingMediaRemoteBridge &bridge);
};

// The one source of the media that is playing for the whole program. It owns the now-playing bridge, reads
// it once at start and again on each of its change notifications, and publishes the result as one
// NowPlayingSnapshot. Reading `snapshot()` inside kit::withObservationTracking registers it, so views that
// read it are evaluated again when a new snapshot is published; `snapshotPublisher()` calls subscribers with
// each new one. A snapshot is published only when it differs from the current one.
//
// The two distributed notifications of the Music and Spotify applications are handled by
// handleDistributedPlayerInfo(); nothing on Linux broadcasts them, so no observer is installed for them.
//
// Main thread only. An identity with one owner.
class NowPlayingProvider final
{
public:
    // "com.apple.Music.playerInfo" and "com.spotify.client.PlaybackStateChanged".
    static const QString musicPlayerInfoNotification;
    static const QString spotifyPlaybackStateChangedNotification;
    // The side of every display image in points, and its corner radius as a share of the side.
    static constexpr int displayImageSide = 96;
    static constexpr double displayImageCornerRatio = 0.18;

    // The process-wide provider around a new bridge, created on first use and never released.
    static NowPlayingProvider &shared();

    // Starts `bridge` observing and reads it once; the bridge is owned and stopped on destruction.
    explicit NowPlayingProvider(std::unique_ptr<NowPlayingMediaRemoteBridge> bridge);
    ~NowPlayingProvider();
    NowPlayingProvider(const NowPlayingProvider &) = delete;
    NowPlayingProvider &operator=(const NowPlayingProvider &) = delete;

    // The current value; NowPlayingSnapshot::empty() until the first report with an item.
    const NowPlayingSnapshot &snapshot() const;
    kit::Published<NowPlayingSnapshot> &snapshotPublisher() { return m_snapshot; }
    NowPlayingMediaRemoteBridge &bridge() { return *m_bridge; }

    // Reads the bridge and publishes what it says (see applyBridgeState).
    void readBridge();
    // The bridge's fields as a state: negative timing absent; a read time stamp (`now`) for an elapsed time
    // without one; raw states 0…3 as their cases, every other one unknown; texts trimmed; an item when the
    // bridge says so or an artist, application name, identifier or artwork is there.
    static NowPlayingBridgeState bridgeState(const NowPlayingBridgeReading &reading, const QDateTime &now);
    // Publishes the merge of `state` into the current snapshot, except that a report without an item while
    // paused or interrupted leaves a shown item as it is.
    void applyBridgeState(const NowPlayingBridgeState &state);
    // `state` over `current`: empty without an item; else the state's fields with an image built anew, the
    // timing of `current` filling in what the state lacks for the same item.
    NowPlayingSnapshot mergedSnapshot(const NowPlayingSnapshot &current, const NowPlayingBridgeState &state);

    // One Music or Spotify player notification (other names are ignored; no user info does nothing). A
    // title or artist replaces the whole snapshot, keeping the image and missing timing of the same item;
    // with neither it is ignored while an item is shown.
    void handleDistributedPlayerInfo(const QString &name, const std::optional<QVariantMap> &userInfo);
    // The item identifier of a player notification: its identifier and chapter parts joined by "|",
    // resolved with the bundle identifier, title and artist.
    static QString distributedItemIdentifier(const QVariantMap &userInfo, const QString &bundleIdentifier,
        const QString &title, const QString &artist);

    // The trimmed candidate when not empty; else the non-empty trimmed bundle identifier, title and artist
    // joined by "|".
    static QString resolvedItemIdentifier(const QString &candidate, const QString &bundleIdentifier,
        const QString &title, const QString &artist);
    // The name of the application with that desktop id: its desktop entry's name; none without an entry.
    std::optional<QString> appDisplayName(const QString &bundleIdentifier);

    // The artwork ("artwork:<count>:<first 8 bytes in hex>"), else the application's icon
    // ("app-icon:<id>"), else the placeholder ("media-placeholder"); none without an item or when the
    // image cannot be made.
    std::optional<ComplicationInlineBitmapAsset> displayImage(const NowPlayingBridgeState &state);
    static QString artworkToken(const QByteArray &artworkData);
    // The icon of the desktop entry of `bundleIdentifier` (a theme icon name or an absolute path) at
    // 96 × 96 at most; none without an entry, an icon name or a readable icon.
    std::optional<QImage> applicationIcon(const QString &bundleIdentifier);
    // Two rounded squares and the "play.fill" symbol, 96 × 96 pixels.
    static QImage placeholderImage();
    // The centred square of `image`, drawn smoothly into a new side × side image; none for a null image.
    static std::optional<ComplicationInlineBitmapAsset> makeBitmapAsset(const QImage &image,
        const QString &token, int side = displayImageSide, double cornerRatio = displayImageCornerRatio);

private:
    void publish(const NowPlayingSnapshot &snapshot);
    void scheduleBridgeRead();

    kit::Published<NowPlayingSnapshot> m_snapshot;
    kit::ObservationRegistrar m_registrar;
    std::unique_ptr<NowPlayingMediaRemoteBridge> m_bridge;
    kit::NotificationCenter::Token m_bridgeObserver;
    DesktopEntryLookup m_desktopEntries;
    // Expires with the provider: queued bridge reads check it first.
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};
