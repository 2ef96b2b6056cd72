/*
 * Holds what is known of one player and turns loosely typed D-Bus values into plain fields. A
 * reply passes through propertiesOfReply, and its map, or one from a change signal, is merged by
 * the apply methods. Text of an unexpected type becomes empty and an unreadable number becomes -1,
 * instead of an error. bundleIdentifier and scriptText are worked out from the fields on each
 * call.
 */
#include "providers/mpris_player_state.h"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QRegularExpression>

namespace {

const QString kNoTrack = QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack");

// D-Bus values arrive either already converted or, when nested in a variant, still marshalled.
QVariant unwrapped(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<QDBusVariant>())
        return value.value<QDBusVariant>().variant();
    return value;
}

QVariantMap mapValue(const QVariant &value)
{
    const QVariant plain = unwrapped(value);
    if (plain.metaType() == QMetaType::fromType<QDBusArgument>())
        return qdbus_cast<QVariantMap>(plain.value<QDBusArgument>());
    return plain.toMap();
}

// A track id may come as an object path or as a string; both are taken. Other types give empty
// text, so a number is not turned into a title.
QString textValue(const QVariant &value)
{
    const QVariant plain = unwrapped(value);
    if (plain.metaType() == QMetaType::fromType<QDBusObjectPath>())
        return plain.value<QDBusObjectPath>().path();
    if (plain.metaType() == QMetaType::fromType<QString>())
        return plain.toString();
    return {};
}

QStringList textListValue(const QVariant &value)
{
    const QVariant plain = unwrapped(value);
    if (plain.metaType() == QMetaType::fromType<QDBusArgument>())
        return qdbus_cast<QStringList>(plain.value<QDBusArgument>());
    if (plain.metaType() == QMetaType::fromType<QStringList>())
        return plain.toStringList();
    if (plain.metaType() == QMetaType::fromType<QString>())
        return { plain.toString() };
    return {};
}

// Accepts whatever converts to a 64-bit integer, whatever its width on the bus. The -1 for a
// failed conversion is the fields' own mark for an unknown value.
qint64 integerValue(const QVariant &value)
{
    bool ok = false;
    const qint64 integer = unwrapped(value).toLongLong(&ok);
    return ok ? integer : -1;
}

// A run of breaks becomes one space, so a carriage return with a line feed does not leave two.
// scriptText depends on this: a break left in a value would shift the lines after it.
QString oneLine(const QString &text)
{
    static const QRegularExpression lineBreaks(QStringLiteral("[\\r\\n\\x{2028}\\x{2029}]+"));
    return QString(text).replace(lineBreaks, QStringLiteral(" ")).trimmed();
}

} // namespace

const QString MprisPlayerState::busNamePrefix = QStringLiteral("org.mpris.MediaPlayer2.");
const QString MprisPlayerState::objectPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString MprisPlayerState::rootInterface = QStringLiteral("org.mpris.MediaPlayer2");
const QString MprisPlayerState::playerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

QString MprisPlayerState::bundleIdentifier() const
{
    // An entry of nothing but spaces counts as missing.
    if (!desktopEntry.trimmed().isEmpty())
        return desktopEntry.trimmed();
    return busName.mid(busNamePrefix.size());
}

QVariantMap MprisPlayerState::propertiesOfReply(const QDBusMessage &reply)
{
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return mapValue(reply.arguments().constFirst());
}

// Properties missing from the map keep their old values, since a change signal may carry just a
// few. Metadata is taken as a whole: a new track without an artist clears the artist of the one
// before.
void MprisPlayerState::applyPlayerProperties(const QVariantMap &properties, const QDateTime &readAt)
{
    if (properties.contains(QStringLiteral("PlaybackStatus")))
        playbackStatus = textValue(properties.value(QStringLiteral("PlaybackStatus")));
    if (properties.contains(QStringLiteral("Metadata"))) {
        const QVariantMap metadata = mapValue(properties.value(QStringLiteral("Metadata")));
        title = textValue(metadata.value(QStringLiteral("xesam:title")));
        artist = textListValue(metadata.value(QStringLiteral("xesam:artist"))).join(QStringLiteral(", "));
        trackId = textValue(metadata.value(QStringLiteral("mpris:trackid")));
        if (trackId == kNoTrack)
            trackId.clear();
        lengthMicroseconds = metadata.contains(QStringLiteral("mpris:length"))
            ? integerValue(metadata.value(QStringLiteral("mpris:length")))
            : -1;
        artUrl = textValue(metadata.value(QStringLiteral("mpris:artUrl")));
    }
    if (properties.contains(QStringLiteral("Position"))) {
        positionMicroseconds = integerValue(properties.value(QStringLiteral("Position")));
        positionReadAt = readAt;
    }
}

void MprisPlayerState::applyRootProperties(const QVariantMap &properties)
{
    if (properties.contains(QStringLiteral("Identity")))
        identity = textValue(properties.value(QStringLiteral("Identity")));
    if (properties.contains(QStringLiteral("DesktopEntry")))
        desktopEntry = textValue(properties.value(QStringLiteral("DesktopEntry")));
}

QString MprisPlayerState::scriptText() const
{
    if (!isPlaying() && !isPaused())
        return {};
    // A missing value leaves its line empty, so the playing state stays on the fifth line.
    return QStringList { oneLine(identity), oneLine(bundleIdentifier()), oneLine(title), oneLine(artist),
        isPlaying() ? QStringLiteral("1") : QStringLiteral("2") }
        .join(QLatin1Char('\n'));
}
