/*
 * Reads the players of a bus in one pass, for callers that may block. The names are listed first,
 * then the property questions go out together, and the answers are collected in the order of the
 * names. playerScriptText feeds such a read to a choice that the caller keeps between polls, which
 * is how it can tell who started playing last.
 */
#include "providers/mpris_player_reader.h"

#include "providers/mpris_player_choice.h"

#include <QDBusMessage>
#include <QDBusPendingCall>

#include <algorithm>

namespace {

QDBusMessage call(const QDBusConnection &bus, const QDBusMessage &message, int timeoutMs)
{
    return QDBusConnection(bus).call(message, QDBus::Block, timeoutMs);
}

// Sends the question and returns before the answer, which propertiesOf waits for later. Keeping
// the two apart lets the waiting times overlap.
QDBusPendingCall askAllProperties(
    const QDBusConnection &bus, const QString &busName, const QString &interface, int timeoutMs)
{
    QDBusMessage message = QDBusMessage::createMethodCall(busName, MprisPlayerState::objectPath,
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("GetAll"));
    message << interface;
    return bus.asyncCall(message, timeoutMs);
}

// A time-out or an error gives an empty map, so the player keeps its default values and stays in
// the list.
QVariantMap propertiesOf(QDBusPendingCall &call)
{
    call.waitForFinished();
    return MprisPlayerState::propertiesOfReply(call.reply());
}

} // namespace

std::vector<MprisPlayerState> MprisPlayerReader::readPlayers(const QDBusConnection &bus, int timeoutMs)
{
    const QDBusMessage listNames = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
        QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"),
        QStringLiteral("ListNames"));
    const QDBusMessage reply = call(bus, listNames, timeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    QStringList names = reply.arguments().constFirst().toStringList();
    names.erase(std::remove_if(names.begin(), names.end(),
                    [](const QString &name) { return !MprisPlayerState::isPlayerBusName(name); }),
        names.end());
    names.sort();

    // Every player is asked at once, each call with its own time-out: players that do not answer cost one
    // time-out together, not one per call.
    struct Questions
    {
        QDBusPendingCall root;
        QDBusPendingCall player;
    };
    std::vector<Questions> questions;
    questions.reserve(size_t(names.size()));
    // With the default of 500 ms, three silent players mean six calls that run out at about the
    // same time, not 3 s one after another.
    for (const QString &name : std::as_const(names)) {
        questions.push_back({ askAllProperties(bus, name, MprisPlayerState::rootInterface, timeoutMs),
            askAllProperties(bus, name, MprisPlayerState::playerInterface, timeoutMs) });
    }

    std::vector<MprisPlayerState> players;
    players.reserve(questions.size());
    // The questions were added in the order of the names, so one index serves both.
    for (qsizetype index = 0; index < names.size(); ++index) {
        Questions &asked = questions[size_t(index)];
        MprisPlayerState player;
        player.busName = names.at(index);
        player.applyRootProperties(propertiesOf(asked.root));
        // Fetched in a statement of its own: as arguments of one call, the clock could be read
        // before the wait for the answer ends.
        const QVariantMap properties = propertiesOf(asked.player);
        player.applyPlayerProperties(properties, QDateTime::currentDateTimeUtc());
        players.push_back(player);
    }
    return players;
}

QString MprisPlayerReader::playerScriptText(
    const QDBusConnection &bus, MprisPlayerChoice &choice, int timeoutMs)
{
    const std::vector<MprisPlayerState> players = readPlayers(bus, timeoutMs);
    choice.observeAll(players);
    const std::optional<QString> chosen = choice.chosen();
    if (!chosen)
        return {};
    const auto player = std::find_if(players.begin(), players.end(),
        [&chosen](const MprisPlayerState &candidate) { return candidate.busName == *chosen; });
    return player == players.end() ? QString() : player->scriptText();
}
