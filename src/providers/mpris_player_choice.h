#pragma once

#include "providers/mpris_player_state.h"

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

// Which of several players the now-playing record describes: the one that started playing last; with
// none playing, the paused one that changed last; with neither, none. Ties (players seen at the same
// moment, as in the first read) go to the first bus name in alphabetical order.
//
// Fed with every read of a player; not thread-safe (one owner at a time, any thread).
class MprisPlayerChoice
{
public:
    // Records a read of `player`. `firstRead` marks players that were already there when reading began,
    // whose history is unknown: they rank as if they started and changed at the same moment.
    void observe(const MprisPlayerState &player, bool firstRead);
    // Forgets a player that left the bus.
    void remove(const QString &busName);
    // Records a read of every player on the bus, forgetting those not in it. The first such read is a
    // first read for every player (see observe); later ones see players come and change.
    void observeAll(const std::vector<MprisPlayerState> &players);

    std::optional<QString> chosen() const;

private:
    struct Entry
    {
        MprisPlayerState last;
        quint64 startedPlaying = 0;
        quint64 changed = 0;
    };

    QHash<QString, Entry> m_entries;
    quint64 m_sequence = 0;
    bool m_observedAll = false;
};
