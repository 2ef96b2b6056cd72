#include "providers/mpris_player_reader.h"

#include "providers/mpris_player_choice.h"

#include <QDBusMessage>

#include <algorithm>

namespace {

QDBusMessage call(const QDBusConnection &bus, const QDBusMessage &message, int timeoutMs)
{
    return QDBusConnection(bus).call(message, QDBus::Block, timeoutMs);
}

QVariantMap allProperties(
    const QDBusConnection &bus, const QString &busName, const QString &interface, int timeoutMs)
{
    QDBusMessage message = QDBusMessage::createMethodCall(busName, MprisPlayerState::objectPath,
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("GetAll"));
    message << interface;
    return MprisPlayerState::propertiesOfReply(call(bus, message, timeoutMs));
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

    std::vector<MprisPlayerState> players;
    for (const QString &name : names) {
        MprisPlayerState player;
        player.busName = name;
        player.applyRootProperties(allProperties(bus, name, MprisPlayerState::rootInterface, timeoutMs));
        const QVariantMap properties = allProperties(bus, name, MprisPlayerState::playerInterface, timeoutMs);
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
