/*
 * Ranks players by a counter instead of a clock. A change takes the next number of m_sequence, and
 * an entry keeps the numbers of its last change and its last start of playback. observe writes
 * them and chosen compares them; players there from the start keep 0, below any later number.
 */
#include "providers/mpris_player_choice.h"

#include <QSet>

namespace {

// A read that differs only in when the position was read is no change.
bool sameReading(const MprisPlayerState &a, const MprisPlayerState &b)
{
    MprisPlayerState aligned = b;
    aligned.positionReadAt = a.positionReadAt;
    return a == aligned;
}

} // namespace

// Say A and B both play at the first read, with rank 0 each. B pauses (changed 1) and resumes
// (changed 2, startedPlaying 2), so B is chosen. A new title on A then sets its changed to 3 but
// leaves its startedPlaying at 0, so B stays chosen.
void MprisPlayerChoice::observe(const MprisPlayerState &player, bool firstRead)
{
    auto found = m_entries.find(player.busName);
    if (found == m_entries.end()) {
        Entry entry { player, 0, 0 };
        if (!firstRead) {
            entry.changed = ++m_sequence;
            if (player.isPlaying())
                entry.startedPlaying = entry.changed;
        }
        m_entries.insert(player.busName, entry);
        return;
    }
    Entry &entry = *found;
    if (sameReading(entry.last, player))
        return;
    entry.changed = ++m_sequence;
    if (player.isPlaying() && !entry.last.isPlaying())
        entry.startedPlaying = entry.changed;
    entry.last = player;
}

void MprisPlayerChoice::remove(const QString &busName)
{
    m_entries.remove(busName);
}

void MprisPlayerChoice::observeAll(const std::vector<MprisPlayerState> &players)
{
    QSet<QString> present;
    for (const MprisPlayerState &player : players)
        present.insert(player.busName);
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (present.contains(it.key()))
            ++it;
        else
            it = m_entries.erase(it);
    }
    for (const MprisPlayerState &player : players)
        observe(player, !m_observedAll);
    // Set after the loop, so the whole first list ranks 0. An empty first list sets it too: a
    // player that comes later then counts as a change.
    m_observedAll = true;
}

std::optional<QString> MprisPlayerChoice::chosen() const
{
    // Greater rank wins; equal ranks go to the smaller name.
    const auto best = [this](bool playing) -> std::optional<QString> {
        std::optional<QString> name;
        quint64 bestRank = 0;
        for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it) {
            const bool eligible = playing ? it->last.isPlaying() : it->last.isPaused();
            if (!eligible)
                continue;
            const quint64 rank = playing ? it->startedPlaying : it->changed;
            // Rank 0 is valid but not above the initial bestRank, hence the test for a missing
            // name. The hash has no fixed order; comparing names makes ties repeatable.
            if (!name || rank > bestRank || (rank == bestRank && it.key() < *name)) {
                name = it.key();
                bestRank = rank;
            }
        }
        return name;
    };
    if (std::optional<QString> playing = best(true))
        return playing;
    return best(false);
}
