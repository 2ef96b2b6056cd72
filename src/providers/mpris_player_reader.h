#pragma once

#include "providers/mpris_player_state.h"

#include <QDBusConnection>

#include <vector>

class MprisPlayerChoice;

// One blocking read of the MPRIS players on a bus: for the adapter's one-shot query and the player
// script's poll, never on the main thread of the application. The players are asked all at once and each
// call waits at most `timeoutMs`, so a read takes about two time-outs (the listing, then the players)
// however many players never answer; such a player is read as far as it answered. Any thread.
class MprisPlayerReader
{
public:
    static constexpr int defaultTimeoutMs = 500;

    // Every player on the bus, in bus-name order.
    static std::vector<MprisPlayerState> readPlayers(
        const QDBusConnection &bus, int timeoutMs = defaultTimeoutMs);
    // Reads the players, records them in `choice` and answers the chosen one's script text (see
    // MprisPlayerState::scriptText); the empty text when none is chosen.
    static QString playerScriptText(
        const QDBusConnection &bus, MprisPlayerChoice &choice, int timeoutMs = defaultTimeoutMs);
};
