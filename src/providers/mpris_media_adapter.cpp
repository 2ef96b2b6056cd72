/*
 * Reports the player to show, either as a stream of lines or as one record on request. When
 * streaming, the watcher's player signals first update the ranking and then reach publish, which
 * builds the record and writes it if it differs from the last line. The one-shot query shares none
 * of that state: it reads the bus itself and ranks with a choice of its own.
 */
#include "providers/mpris_media_adapter.h"

#include "providers/mpris_adapter_record.h"
#include "providers/mpris_player_reader.h"
#include "providers/mpris_player_watcher.h"

#include <algorithm>

namespace {

const QString kNoBus = QStringLiteral("no session bus");
const QString kNoPlayer = QStringLiteral("no media player on the session bus");

} // namespace

MprisMediaAdapter::MprisMediaAdapter(const QDBusConnection &bus, Writer writer, QObject *parent)
    : QObject(parent)
    , m_bus(bus)
    , m_writer(std::move(writer))
{
}

MprisMediaAdapter::~MprisMediaAdapter() = default;

void MprisMediaAdapter::stream()
{
    if (!m_bus.isConnected()) {
        m_writer(MprisAdapterRecord::line(MprisAdapterRecord::emptyRecord(kNoBus)));
        return;
    }
    m_watcher = new MprisPlayerWatcher(m_bus, this);
    // Connected before start(), so that no report is missed. Reads that come in before the watcher
    // is ready still reach m_choice, though publish writes nothing yet.
    connect(m_watcher, &MprisPlayerWatcher::ready, this, &MprisMediaAdapter::publish);
    connect(
        m_watcher, &MprisPlayerWatcher::playerChanged, this, [this](const QString &busName, bool firstRead) {
            m_choice.observe(m_watcher->players().value(busName), firstRead);
            publish();
        });
    connect(m_watcher, &MprisPlayerWatcher::playerRemoved, this, [this](const QString &busName) {
        m_choice.remove(busName);
        publish();
    });
    m_watcher->start();
}

void MprisMediaAdapter::publish()
{
    // Nothing before the players already there are read: a first record without them would be wrong.
    if (!m_watcher->isReady())
        return;
    QJsonObject record;
    const std::optional<QString> chosen = m_choice.chosen();
    if (chosen) {
        const MprisPlayerState player = m_watcher->players().value(*chosen);
        // The file is read again only when the URL changes, not for each new title or position.
        // URL and bytes both start empty, so a player without a URL costs no read.
        if (player.artUrl != m_artUrl) {
            m_artUrl = player.artUrl;
            m_artwork = MprisAdapterRecord::readArtwork(m_artUrl);
        }
        record = MprisAdapterRecord::record(player, m_artwork);
    } else {
        // The reason is given only when there is no player at all; players that neither play nor
        // pause give a plain empty record.
        record = MprisAdapterRecord::emptyRecord(m_watcher->players().isEmpty() ? kNoPlayer : QString());
    }
    const QByteArray line = MprisAdapterRecord::line(record);
    if (line == m_lastLine)
        return;
    m_lastLine = line;
    m_writer(line);
}

QJsonObject MprisMediaAdapter::snapshot(const QDBusConnection &bus)
{
    if (!bus.isConnected())
        return MprisAdapterRecord::emptyRecord(kNoBus);
    const std::vector<MprisPlayerState> players = MprisPlayerReader::readPlayers(bus);
    // A fresh choice has no history: every player ranks 0, so of two playing ones the smaller bus
    // name wins.
    MprisPlayerChoice choice;
    choice.observeAll(players);
    const std::optional<QString> chosen = choice.chosen();
    const auto player = std::find_if(players.begin(), players.end(),
        [&chosen](const MprisPlayerState &candidate) { return chosen && candidate.busName == *chosen; });
    if (player == players.end())
        return MprisAdapterRecord::emptyRecord(players.empty() ? kNoPlayer : QString());
    return MprisAdapterRecord::record(*player, MprisAdapterRecord::readArtwork(player->artUrl));
}
