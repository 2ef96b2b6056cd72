#pragma once

#include <QDBusMessage>
#include <QDateTime>
#include <QString>
#include <QVariantMap>

// One MPRIS media player on the session bus ("org.mpris.MediaPlayer2.<name>") as last read. A value.
struct MprisPlayerState
{
    static const QString busNamePrefix; // "org.mpris.MediaPlayer2."
    static const QString objectPath; // "/org/mpris/MediaPlayer2"
    static const QString rootInterface; // "org.mpris.MediaPlayer2"
    static const QString playerInterface; // "org.mpris.MediaPlayer2.Player"

    QString busName;
    QString identity; // the player's own name ("VLC media player")
    QString desktopEntry; // its desktop id ("vlc"), when it says
    QString playbackStatus; // "Playing", "Paused", "Stopped"; empty until read
    QString title; // xesam:title
    QString artist; // xesam:artist, joined by ", "
    QString trackId; // mpris:trackid; empty for none and for the NoTrack path
    qint64 lengthMicroseconds = -1; // mpris:length; < 0 unknown
    QString artUrl; // mpris:artUrl
    qint64 positionMicroseconds = -1; // Position at positionReadAt; < 0 unknown
    QDateTime positionReadAt;

    static bool isPlayerBusName(const QString &name) { return name.startsWith(busNamePrefix); }

    bool isPlaying() const { return playbackStatus == QLatin1String("Playing"); }
    bool isPaused() const { return playbackStatus == QLatin1String("Paused"); }
    // The desktop entry, else the bus name without its prefix ("spotify").
    QString bundleIdentifier() const;

    // The property map of a Properties.GetAll reply; empty for an error or an unexpected answer.
    static QVariantMap propertiesOfReply(const QDBusMessage &reply);

    // Takes the properties of the player interface that are present (PlaybackStatus, Metadata,
    // Position read at `readAt`), as a Properties.GetAll answer or a PropertiesChanged signal carries them.
    void applyPlayerProperties(const QVariantMap &properties, const QDateTime &readAt);
    // Takes Identity and DesktopEntry of the root interface when present.
    void applyRootProperties(const QVariantMap &properties);

    // The player script's answer: five lines (identity, bundle identifier, title, artist, "1" playing or
    // "2" paused), line breaks inside a value turned into spaces; the empty text when neither plays nor
    // pauses.
    QString scriptText() const;

    friend bool operator==(const MprisPlayerState &, const MprisPlayerState &) = default;
};
