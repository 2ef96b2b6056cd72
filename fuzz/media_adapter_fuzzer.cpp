// What the media helper takes in and what the application takes from it: MPRIS properties as players
// send them (any values, any types, nested in variants), turned into the helper's records and lines, and
// the helper's output as the bridge reads it (JSON lines cut anywhere).

#include "fuzz_support.h"

#include "providers/mpris_adapter_record.h"
#include "providers/mpris_player_choice.h"
#include "providers/mpris_player_state.h"
#include "providers/now_playing_media_remote_bridge.h"

#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::initialize(argc, argv);
    return 0;
}

namespace {

const char *const knownKeys[] = { "PlaybackStatus", "Metadata", "Position", "Identity", "DesktopEntry",
    "xesam:title", "xesam:artist", "mpris:trackid", "mpris:length", "mpris:artUrl" };

QString key(FuzzedDataProvider &input)
{
    if (input.ConsumeBool())
        return QString::fromLatin1(
            knownKeys[input.ConsumeIntegralInRange<size_t>(0, std::size(knownKeys) - 1)]);
    return fuzz::interestingString(input, 24);
}

QVariant value(FuzzedDataProvider &input, int depth)
{
    // Cases 7 and 8 recurse, and from depth 3 on the range ends at 6, so nesting stops: a map in a
    // variant in a map holds only plain values.
    switch (input.ConsumeIntegralInRange(0, depth > 2 ? 6 : 8)) {
    case 0:
        return fuzz::interestingString(input, 64);
    case 1:
        return QVariant::fromValue(input.ConsumeIntegral<qint64>());
    case 2:
        return fuzz::interestingDouble(input);
    case 3:
        return input.ConsumeBool();
    case 4:
        return QStringList { fuzz::interestingString(input, 16), fuzz::interestingString(input, 16) };
    case 5: {
        // Object paths are checked by D-Bus; here only well-formed ones arrive.
        const QString path
            = QStringLiteral("/org/mpris/MediaPlayer2/Track/%1").arg(input.ConsumeIntegral<quint32>());
        return QVariant::fromValue(QDBusObjectPath(path));
    }
    case 6:
        return QVariant::fromValue(input.ConsumeIntegral<int>());
    case 7:
        return QVariant::fromValue(QDBusVariant(value(input, depth + 1)));
    default: {
        QVariantMap map;
        const int count = input.ConsumeIntegralInRange(0, 6);
        for (int index = 0; index < count; ++index)
            map.insert(key(input), value(input, depth + 1));
        return map;
    }
    }
}

QVariantMap properties(FuzzedDataProvider &input)
{
    // A key drawn twice keeps its last value, so the map may hold fewer than count entries.
    QVariantMap map;
    const int count = input.ConsumeIntegralInRange(0, 6);
    for (int index = 0; index < count; ++index)
        map.insert(key(input), value(input, 0));
    return map;
}

void checkRecord(const MprisPlayerState &player)
{
    const QJsonObject record = MprisAdapterRecord::record(player, std::nullopt);
    const QByteArray line = MprisAdapterRecord::line(record);
    // The newline is what separates records, so one inside a title has to come out escaped, as a
    // backslash and an n.
    if (!line.endsWith('\n') || line.count('\n') != 1)
        fuzz::fail("a record that is not one line", QString::fromUtf8(line));
    const QJsonDocument back = QJsonDocument::fromJson(line);
    if (!back.isObject())
        fuzz::fail("a record line that is no JSON object", QString::fromUtf8(line));
    // Looked at in the record, not in the parsed line: a QJsonValue can hold NaN, but Qt writes it
    // to JSON text as null, which would hide it.
    for (const char *number : { "elapsedTime", "duration" }) {
        const QJsonValue field = record.value(QLatin1String(number));
        if (!field.isUndefined() && !std::isfinite(field.toDouble()))
            fuzz::fail("a time that is no finite number");
    }
    // After the split no line feed can be left, so the carriage return is the other break to look
    // for.
    for (const QString &line : player.scriptText().split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1Char('\r')))
            fuzz::fail("a script line with a line break in it");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The draws below take numbers, which come off the end of the input, and
    // ConsumeRemainingBytesAsString then takes what is left from the front. A seed that holds
    // helper output therefore reaches the bridge with only its tail used up.
    FuzzedDataProvider input(data, size);

    // The helper's side: a few players and a few reads of each.
    std::vector<MprisPlayerState> players(input.ConsumeIntegralInRange(1, 3));
    // Distinct names, ending in p0, p1 and so on, let the chosen name be traced to one player.
    for (size_t index = 0; index < players.size(); ++index)
        players[index].busName = MprisPlayerState::busNamePrefix + QStringLiteral("p%1").arg(index);
    MprisPlayerChoice choice;
    const int reads = input.ConsumeIntegralInRange(0, 6);
    // A constant rather than the current time, so that a saved input gives the same run again.
    const QDateTime readAt = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000, Qt::UTC);
    for (int read = 0; read < reads; ++read) {
        // A reference, so what one read leaves in a player is still there when a later read picks
        // the same one.
        MprisPlayerState &player = players[input.ConsumeIntegralInRange<size_t>(0, players.size() - 1)];
        if (input.ConsumeBool())
            player.applyRootProperties(properties(input));
        else
            player.applyPlayerProperties(properties(input), readAt);
        // The flag is true for the first read of the run only, whichever player that is.
        choice.observe(player, read == 0);
        checkRecord(player);
    }
    if (const std::optional<QString> chosen = choice.chosen()) {
        if (std::none_of(players.begin(), players.end(),
                [&](const MprisPlayerState &p) { return p.busName == *chosen; }))
            fuzz::fail("a chosen player that is not on the bus", *chosen);
    }

    // The application's side: the rest of the input as the helper's output, cut into pieces.
    const QByteArray output = QByteArray::fromStdString(input.ConsumeRemainingBytesAsString());
    // The path names no program to run; the loop below hands the bytes to processAdapterData
    // directly.
    NowPlayingMediaRemoteBridge bridge(
        { QStringLiteral("/nonexistent/tovira-media-adapter"), [] { return QString(); } });
    qsizetype offset = 0;
    // Pieces grow as 1, 4, 13, 40, so cuts can fall inside tokens and multi-byte characters, while
    // large inputs need few calls. For 30 bytes the offsets are 0, 1, 5 and 18, and mid shortens
    // the last piece to 12.
    qsizetype piece = 1;
    while (offset < output.size()) {
        bridge.processAdapterData(output.mid(offset, piece));
        offset += piece;
        piece = piece * 3 + 1;
    }
    // Checked once, after the last piece, on whatever state the bytes left behind.
    if (bridge.playbackState() < -1 || bridge.playbackState() > 2)
        fuzz::fail("a playback state outside -1…2");
    if (!std::isfinite(bridge.elapsedTime()) || !std::isfinite(bridge.duration()))
        fuzz::fail("a time that is no finite number");
    return 0;
}
